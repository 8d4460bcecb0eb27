// Lookups by name: the supply kind of a supply name and the run's outcome of an outcome name, each through a
// table built on the first call.
#include "game/flow/OutcomeRoller.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace Morrowcart
{
namespace
{

constexpr int32_t kLookupNoSupply = 11;
constexpr int32_t kSupplyKinds[16] = {1, 12, 2, 3, 3, 8, 9, 9, 7, 7, 6, 6, 5, 5, 0, 11};

// An outcome's record: a factory's without parameters, or the general factory's with these arguments (in its
// order: kind, IntC, IntA, IntB, Variant, then FloatF, FloatA to FloatE) and the name as text.
struct OutcomeRow
{
    ValueRecord* (*factory)();
    int32_t kind;
    int32_t a, b, c, d;
    float f[6];
};

using Record = ValueRecord;
const OutcomeRow kOutcomeRows[28] = {
    {nullptr, 17, 4, 6, 4, 0, {60, 0, 1, 5, 60, 1}},
    {nullptr, 16, 0, 0, 50, 0, {40, 0, 0, 5, 35, 1}},
    {nullptr, 18, 0, 6, 12, 0, {60, 0, 1, 0, 60, 1}},
    {nullptr, 4, 4, 6, 12, 0, {60, 0, 1, 5, 35, 1}},
    {nullptr, 12, 0, 0, 20, 0, {0, 0, 0, 5, 25, 1}},
    {Record::MakeKind3, 3, 0, 0, 0, 0, {}},
    {nullptr, 1, 8, 20, 900, 1, {0, 0.1f, 0, 0, 0, 2.5f}},
    {nullptr, 5, 0, 0, 20, 0, {40, 0, 0, 5, 35, 1}},
    {nullptr, 9, 0, 0, 15, 0, {0, 0.2f, 0, 0, 0, 1}},
    {nullptr, 6, 4, 6, 12, 0, {60, 0, 1, 5, 35, 1}},
    {nullptr, 15, 0, 0, 0, 0, {0, 0, 0, 0, 0, 1}},
    {Record::MakePreset9B, 9, 0, 0, 0, 0, {}},
    {Record::MakePreset11B, 11, 0, 0, 0, 0, {}},
    {Record::MakePreset7B, 7, 0, 0, 0, 0, {}},
    {Record::MakeKind14, 14, 0, 0, 0, 0, {}},
    {nullptr, 13, 100, 0, 50, 0, {40, 0, 0, 5, 35, 1}},
    {Record::MakeKind10, 10, 0, 0, 0, 0, {}},
    {Record::MakeKind20, 20, 0, 0, 0, 0, {}},
    {Record::MakePreset9A, 9, 0, 0, 0, 0, {}},
    {Record::MakePreset11A, 11, 0, 0, 0, 0, {}},
    {Record::MakePreset7A, 7, 0, 0, 0, 0, {}},
    {Record::MakeKind19, 19, 0, 0, 0, 0, {}},
    {Record::MakeKind2, 2, 0, 0, 0, 0, {}},
    {nullptr, 0, 4, 6, 16, 0, {40, 0.2f, 0.05f, 5, 35, 1}},
    {nullptr, 11, 0, 0, 4, 0, {0, 0, 0, 5, 35, 1}},
    {nullptr, 0, 0, 6, 18, 0, {40, 0.2f, 0, 5, 35, 1}},
    {nullptr, 7, 0, 12, 30, 0, {0, 0.2f, 0, 5, 35, 3}},
    {nullptr, 8, 0, 0, 12, 0, {0, 0.2f, 0, 0, 0, 1}},
};
// An unknown name gets this row, with its name as the text.
constexpr size_t kDefaultOutcome = 23;

using NameTable = std::unordered_map<std::string_view, size_t>;

// The row of each name.
template <size_t Count> NameTable BuildTable(const std::string_view (&names)[Count])
{
    NameTable rows;
    rows.reserve(Count);
    for (size_t i = 0; i < Count; ++i)
        rows.emplace(names[i], i);
    return rows;
}

// The tables are built on their first use and kept for the process.
const NameTable& SupplyTable()
{
    static const NameTable table = BuildTable(LookupTexts::kSupplyNames);
    return table;
}

const NameTable& OutcomeTable()
{
    static const NameTable table = BuildTable(LookupTexts::kOutcomeNames);
    return table;
}

std::optional<size_t> NameRowOf(const NameTable& table, ScriptingString* text)
{
    if (text == nullptr)
        return std::nullopt;
    const auto found = table.find(Utf8(text));
    return found == table.end() ? std::nullopt : std::optional<size_t>(found->second);
}
} // namespace

int32_t GameStateStore::SupplyKindFromText(ScriptingString* text)
{
    if (const std::optional<size_t> row = NameRowOf(SupplyTable(), text))
        return kSupplyKinds[*row];
    LogErrorLine(std::string(LookupTexts::kUnknownSupplyError) +
                 (text != nullptr ? Utf8(text) : std::string()));
    return kLookupNoSupply;
}

ScriptingString* GameStateStore::SupplyText(int32_t kind)
{
    return OutcomeRoller::GetUnitNoun(kind, 1.0f);
}

void GameStateStore::SetOutcomeByName(ScriptingString* name)
{
    std::optional<size_t> found = NameRowOf(OutcomeTable(), name);
    if (!found)
        LogErrorLine(LookupTexts::kUnknownOutcomeError);
    const size_t index = found.value_or(kDefaultOutcome);
    const OutcomeRow& row = kOutcomeRows[index];
    ValueRecord* record = row.factory != nullptr
                              ? row.factory()
                              : ValueRecord::Make(row.kind, row.a, row.b, row.c, row.d,
                                                  NewString(LookupTexts::kOutcomeNames[index]), row.f[0],
                                                  row.f[1], row.f[2], row.f[3], row.f[4], row.f[5]);
    OutcomeRecord = record;
    const int32_t kind = record->Kind;
    SceneController::LoadLevelSimple(NewString(
        kind == 3 || kind == 10 || kind == 2 || kind == 14 ? LookupTexts::kLevelL1 : LookupTexts::kLevelL3));
}
} // namespace Morrowcart
