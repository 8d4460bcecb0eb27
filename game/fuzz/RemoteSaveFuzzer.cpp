// Arbitrary bytes as a saved run's two texts, read as the saved-run record reads them, and as a received
// remote save text, decoded and merged into a fixed local save. Nothing may crash; the record's reading hands
// on only fields of their position's kind; the merged flag texts hold digits only and every merged score
// table has ten rows.
#include "game/services/RemoteSaveMerge.h"
#include "game/services/RunRecordFields.h"
#include "game/services/ServiceTexts.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "game/state/TokenText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
namespace Texts = Morrowcart::ServiceTexts;
namespace StateTexts = Morrowcart::StateTexts;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool HoldsKind(const Morrowcart::RecordFieldValue& value, Morrowcart::RecordFieldKind kind)
{
    using Kind = Morrowcart::RecordFieldKind;
    switch (kind)
    {
    case Kind::kInt:
        return std::holds_alternative<int32_t>(value);
    case Kind::kBool:
        return std::holds_alternative<bool>(value);
    case Kind::kFloat:
        return std::holds_alternative<float>(value);
    case Kind::kText:
        return std::holds_alternative<std::string>(value);
    case Kind::kIgnored:
        break;
    }
    return false;
}

void CheckRecordText(std::string_view text, Morrowcart::RecordFieldKinds kinds)
{
    size_t last = 0;
    bool any = false;
    const std::optional<size_t> failed =
        Morrowcart::ReadRecordFields(text, kinds,
                                     [&](size_t position, Morrowcart::RecordFieldValue&& value)
                                     {
                                         Require(HoldsKind(value, kinds(position)));
                                         Require(!any || position > last);
                                         last = position;
                                         any = true;
                                     });
    if (failed)
        Require(kinds(*failed) != Morrowcart::RecordFieldKind::kIgnored && (!any || *failed > last));
}

Morrowcart::StoredValues FixedLocal()
{
    Morrowcart::StoredValues local;
    local.Set(StateTexts::kUsedTextMarksKey, std::string("0101"));
    local.Set(StateTexts::kFlagSetCKey, std::string("1"));
    local.Set(StateTexts::kScoreNamesKeys[0], std::string("Ada|Bram|"));
    local.Set(StateTexts::kScoreValuesKeys[0], std::string("40|7|"));
    std::string counts;
    for (int key = 0; key < 28; ++key)
        counts += std::to_string(key) + ";";
    local.Set(Texts::kCountsKey, counts);
    return local;
}

void CheckMerge(std::string_view text)
{
    static const Morrowcart::StoredValues local = FixedLocal();
    Morrowcart::StoredValues remote;
    std::string refusal;
    Morrowcart::ParseSaveText(text, "remote", Morrowcart::ParseReports::kSilent, remote, refusal);
    const Morrowcart::MergedValues merged = Morrowcart::MergeRemoteValues(local, remote);
    Require(merged.failure == Morrowcart::MergeFailure::kNone);
    for (std::string_view key : Texts::kRemoteFlagKeys)
    {
        const Morrowcart::StoredValue* value = merged.values.Find(key);
        Require(value != nullptr);
        const std::string& flags = std::get<std::string>(*value);
        Require(std::all_of(flags.begin(), flags.end(), [](char c) { return c >= '0' && c <= '9'; }));
    }
    for (size_t table = 0; table < 5; ++table)
        for (std::string_view key : {StateTexts::kScoreNamesKeys[table], StateTexts::kScoreValuesKeys[table]})
        {
            const Morrowcart::StoredValue* value = merged.values.Find(key);
            Require(value != nullptr && Morrowcart::SplitTokens(std::get<std::string>(*value)).size() == 10);
        }
    Require(merged.values.Contains(Texts::kCountsKey));
    Require(!merged.values.Contains(Texts::kRemoteUnmergedKey));
}
} // namespace

// The bytes up to the first record separator (0x1e) are the run text, up to the second its companion; the
// whole input is also the received remote save.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t first = bytes.find('\x1e');
    const std::string_view runText = bytes.substr(0, first);
    const std::string_view rest =
        first == std::string_view::npos ? std::string_view() : bytes.substr(first + 1);
    const std::string_view companion = rest.substr(0, rest.find('\x1e'));
    CheckRecordText(runText, Morrowcart::RunTextFieldKind);
    CheckRecordText(companion, Morrowcart::CompanionFieldKind);
    CheckMerge(bytes);
    return 0;
}
