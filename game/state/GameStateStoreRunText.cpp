// The run text: the run's values as one text of 105 tokens under the slot's run-text key, written and read
// back by SyncAll, and the helpers only the run text uses.
#include "Platform/script_runtime/Strings.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/RunController.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/TokenText.h"

#include <optional>
#include <string>
#include <vector>

namespace Morrowcart
{
namespace
{
using Store = GameStateStore;

constexpr size_t kRunTextTokens = 105;
// A run text of at most this many tokens is of the older, shorter form without the entry history.
constexpr size_t kShortRunTextTokens = 93;
// The rebuild of the route progress places the party among the route's entries 1 to this one.
constexpr int32_t kRebuiltRouteEntries = 20;

std::string_view FillerToken()
{
    return StateTexts::kFillerText.substr(1, StateTexts::kFillerText.size() - 2);
}

CategoryEntry*& PickAt(int index)
{
    switch (index)
    {
    case 0:
        return Store::Pick0;
    case 1:
        return Store::Pick1;
    case 2:
        return Store::Pick2;
    case 3:
        return Store::Pick3;
    default:
        return Store::Pick4;
    }
}

// Every member slot filled and every pick present, so that each token has a target.
void PrepareTargets()
{
    Store::EnsureMembers();
    for (int i = 0; i < 5; ++i)
        if (PickAt(i) == nullptr)
        {
            PickAt(i) = script_runtime::New<CategoryEntry>();
            PickAt(i)->Construct();
        }
}

void ClearEmptyPicks()
{
    for (int i = 0; i < 5; ++i)
        if (PickAt(i) != nullptr && (PickAt(i)->name == nullptr || PickAt(i)->name->length == 0))
            PickAt(i) = nullptr;
}

// The run text's tokens in order. Lists (the entry history, the named flag text) are passed as they stand.
template <typename Visitor>
void VisitRunText(Visitor& v, int32_t& currentEntry, std::string& history, std::string& flags)
{
    v.Int(Store::ScriptedStep);
    v.Bool(Store::ScriptedRun);
    v.Text(Store::SavedMemberName);
    for (uint64_t k = 0; k < 5; ++k)
    {
        MemberRecord* member = (*Store::Members)[k];
        v.Text(member->Name);
        v.Int(member->Health);
        v.Int(member->Status);
        v.Text(member->ConditionText);
        v.Int(member->ConditionCountdown);
        v.Bool(member->RoleFlag);
    }
    v.Float(Store::Supply1);
    v.Int(Store::Supply12);
    v.Int(Store::Supply2);
    v.Int(Store::Supply3);
    v.Bool(Store::Supply5Flag);
    v.Int(Store::Supply5);
    v.Bool(Store::Supply6Flag);
    v.Int(Store::Supply6);
    v.Bool(Store::Supply7Flag);
    v.Int(Store::Supply7);
    v.Int(Store::Supply8);
    v.Int(Store::Supply9);
    v.Int(Store::TravelLevel);
    v.Int(Store::ConsumptionLevel);
    v.Int(Store::StoreIntB);
    v.Int(Store::StoreIntC);
    v.Int(Store::StartOption);
    v.Int(Store::Condition);
    v.Int(Store::EffectKind);
    v.Int(Store::EffectHours);
    v.Int(Store::TurnState);
    v.Constant(FillerToken());
    v.Constant("0");
    v.Constant(FillerToken());
    v.Bool(Store::ExtraConsumption);
    v.Bool(Store::StoreFlagB);
    v.Bool(Store::StoreFlagC);
    v.Bool(Store::StoreFlagD);
    v.Bool(Store::FieldEventSeen0);
    v.Bool(Store::FieldEventSeen1);
    v.Bool(Store::FieldEventSeen2);
    v.Text(Store::StoreTextC);
    for (int p = 0; p < 5; ++p)
    {
        CategoryEntry* pick = PickAt(p);
        v.Int(pick->category);
        v.Text(pick->name);
        v.Text(pick->text);
        v.Int(pick->frame);
    }
    v.Int(Store::HoursElapsed);
    v.Constant("False");
    for (uint64_t k = 0; k < 5; ++k)
        v.Int((*Store::Members)[k]->SecondMeter);
    v.Int(Store::StoreIntE);
    v.Int(currentEntry);
    v.List(history);
    v.Int(Store::StageIndex);
    v.Int(Store::StoreIntA);
    v.Bool(Store::FieldEventSeen3);
    v.Bool(Store::FieldEventSeen4);
    v.Bool(Store::FieldEventSeen5);
    v.Text(Store::StoreTextB);
    v.List(flags);
    v.Int(Store::SupplyFlagClears);
    v.Int(Store::StoreIntI);
    v.Int(Store::StoreIntJ);
}

class RunTextWriter
{
public:
    void Int(int32_t& value) { AppendToken(m_Text, std::to_string(value)); }
    void Bool(bool& value) { AppendToken(m_Text, value ? "True" : "False"); }
    void Float(float& value) { AppendToken(m_Text, ValueText(value)); }
    void Text(ScriptingString*& value)
    {
        AppendToken(m_Text, EscapeToken(script_runtime::StringToUtf8(value)));
    }
    void List(std::string& value) { AppendToken(m_Text, value); }
    void Constant(std::string_view token) { AppendToken(m_Text, token); }

    const std::string& Result() const { return m_Text; }

private:
    std::string m_Text;
};

// Walks the tokens of a run text: first only checking that every token parses as its kind, then assigning.
class RunTextReader
{
public:
    RunTextReader(const std::vector<std::string_view>& tokens, bool assign)
        : m_Tokens(tokens), m_Assign(assign)
    {
    }

    void Int(int32_t& value) { Read(value, ParseIntText, StateTexts::kIntTag); }
    void Bool(bool& value) { Read(value, ParseBoolText, StateTexts::kBoolTag); }
    void Float(float& value) { Read(value, ParseFloatText, StateTexts::kFloatTag); }
    void Text(ScriptingString*& value)
    {
        const std::optional<std::string_view> token = Next();
        std::string text;
        if (!token || Failed())
            return;
        if (!UnescapeToken(*token, text))
            Fail(StateTexts::kStringTag);
        else if (m_Assign)
            value = script_runtime::NewStringFromUtf8(text.data(), text.size());
    }
    void List(std::string& value)
    {
        if (const std::optional<std::string_view> token = Next(); token && m_Assign)
            value = std::string(*token);
    }
    void Constant(std::string_view) { Next(); }

    bool Failed() const { return m_FailedToken.has_value(); }
    // "token N is not a valid T" of the first token that did not parse.
    std::string Problem() const
    {
        return std::string(StateTexts::kBadTokenLog1) + std::to_string(m_FailedToken.value_or(0)) +
               std::string(StateTexts::kBadTokenLog2) + std::string(m_FailedKind);
    }

private:
    std::optional<std::string_view> Next()
    {
        const size_t index = m_Index++;
        if (index >= m_Tokens.size())
            return std::nullopt;
        return m_Tokens[index];
    }
    void Fail(std::string_view kind)
    {
        m_FailedToken = m_Index - 1;
        m_FailedKind = kind;
    }
    template <typename T, typename Parser> void Read(T& value, Parser parse, std::string_view kind)
    {
        const std::optional<std::string_view> token = Next();
        if (!token || Failed())
            return;
        const std::optional<T> parsed = parse(*token);
        if (!parsed)
            Fail(kind);
        else if (m_Assign)
            value = *parsed;
    }

    const std::vector<std::string_view>& m_Tokens;
    bool m_Assign;
    size_t m_Index = 0;
    std::optional<size_t> m_FailedToken;
    std::string_view m_FailedKind;
};

void LogDirection(bool write)
{
    LogLine(std::string(StateTexts::kSyncLog1) + std::to_string(Store::StoreIntD) +
            std::string(StateTexts::kSyncLog2) + (write ? "True" : "False"));
}

// The ids of a history text, each followed by the list separator; nothing when one does not parse.
std::optional<std::vector<int32_t>> ParseHistory(std::string_view text)
{
    std::vector<int32_t> ids;
    for (std::string_view piece : SplitList(text))
    {
        const std::optional<int32_t> id = ParseIntText(piece);
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

// The party placed by the travelled distance: every entry from 1 to 20 that the distance has reached is
// passed; the first one it has not reached becomes the current entry, and the distance since the last entry
// is counted from the place of the entry before it. A route whose entries end before one the distance has not
// reached (the lookup logs the missing id) keeps the current entry and that distance, as when all 20 are
// passed.
void PlaceOnRouteByDistance()
{
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(0);
    // The last entry passed; the start entry until entry 1 is passed.
    RouteEntry* previous = nullptr;
    for (int32_t id = 1; id <= kRebuiltRouteEntries; ++id)
    {
        RouteEntry* entry = Store::GetEntryAt(id);
        if (entry == nullptr)
            return;
        if (Store::StoreIntB < entry->position)
        {
            Store::EntryIndex = id;
            if (previous == nullptr)
                previous = Required(Store::GetEntryAt(0));
            Store::StoreIntE = Store::StoreIntB - previous->position;
            return;
        }
        Store::EntryHistory->Add(id);
        previous = entry;
    }
}
} // namespace

void GameStateStore::Save(bool handOn, bool alsoReport)
{
    SyncAll(true);
    SaveTimeText(false);
    if (handOn)
        PersistenceStore::SyncRemote(alsoReport);
}

void GameStateStore::SyncAll(bool write)
{
    const std::string markKey(StateTexts::kScriptedRunMarkKey);
    if (write)
        PersistenceStore::SetInt(StateTexts::kSavePresentKey, 1);
    if (write)
        PersistenceStore::SetBool(markKey, ScriptedRunMark);
    else
        ScriptedRunMark = PersistenceStore::GetBool(markKey);
    PrepareTargets();

    const std::string runTextKey = SlotKey(StateTexts::kRunTextPrefix, Store::StoreIntD);
    if (write)
    {
        std::string history;
        if (EntryHistory != nullptr)
            for (int32_t i = 0; i < EntryHistory->GetCount(); ++i)
                history += std::to_string((*EntryHistory)[i]) + std::string(StateTexts::kListSeparator);
        // Without the run controller (the crossing's and the hub's scenes) the current entry is a default one
        // of id 0; the run keeps the store's own id, so that a run continued from such a save stands where it
        // was instead of back at the start.
        int32_t currentEntry = OxlenEngine::Object::op_Implicit(RunController::get_Instance())
                                   ? Required(GetCurrentEntry())->id
                                   : EntryIndex;
        NamedFlagList* flagList = NamedFlagList::get_Instance();
        std::string flags = flagList != nullptr ? Utf8(flagList->JoinSetNames()) : std::string();
        RunTextWriter writer;
        VisitRunText(writer, currentEntry, history, flags);
        LogDirection(true);
        PersistenceStore::SetString(runTextKey, writer.Result());
        ClearEmptyPicks();
        return;
    }

    LogDirection(false);
    const std::string runText = PersistenceStore::GetString(runTextKey).value_or(std::string());
    std::vector<std::string_view> tokens = SplitTokens(runText);
    if (tokens.size() > kRunTextTokens)
        tokens.resize(kRunTextTokens);
    std::string history;
    std::string flags;
    RunTextReader check(tokens, false);
    VisitRunText(check, EntryIndex, history, flags);
    if (check.Failed())
    {
        LogErrorLine(runTextKey + check.Problem());
        return;
    }
    RunTextReader reader(tokens, true);
    VisitRunText(reader, EntryIndex, history, flags);
    if (tokens.size() <= kShortRunTextTokens)
        LoadedSlot = StoreIntD;
    RestoreEntryHistory(script_runtime::NewStringFromUtf8(history.data(), history.size()));
    if (NamedFlagList* flagList = NamedFlagList::get_Instance())
        flagList->SetFromJoined(NewString(flags));
    ClearEmptyPicks();
}

void GameStateStore::SaveTimeText(bool flush)
{
    ScriptingString* text = PlatformServices::GetTimestampText();
    SyncString(NewString(SlotKey(StateTexts::kTimeKeyPrefix, StoreIntD)), text, true);
    if (flush)
        PersistenceStore::SyncRemote(false);
}

void GameStateStore::RestoreEntryHistory(ScriptingString* text)
{
    if (text == nullptr || text->length == 0)
        return;
    const std::string history = script_runtime::StringToUtf8(text);
    const std::optional<std::vector<int32_t>> ids = ParseHistory(history);
    if (!ids)
    {
        LogErrorLine(SlotKey(StateTexts::kRunTextPrefix, Store::StoreIntD) +
                     std::string(StateTexts::kBadTokenLog1) + "94" + std::string(StateTexts::kBadTokenLog2) +
                     std::string(StateTexts::kIntTag));
        return;
    }
    EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    for (int32_t id : *ids)
        EntryHistory->Add(id);
}

void GameStateStore::RebuildRouteProgress()
{
    if (!OxlenEngine::Object::op_Implicit(RunController::get_Instance()))
    {
        LogErrorLine(StateTexts::kNoRunControllerError);
        return;
    }
    if (RunMode)
    {
        LogErrorLine(StateTexts::kRunModeRebuildError);
        return;
    }
    if (ScriptedRun)
    {
        EntryIndex = 0;
        StoreIntE = 0;
    }
    else
        PlaceOnRouteByDistance();
    StoreIntA = 0;
    StageIndex = 0;
    LoadedSlot = -1;
}
} // namespace Morrowcart
