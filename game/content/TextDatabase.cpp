/*
 * Builds the event texts when the database awakes and then picks events from them. Fill turns the
 * content rows into two lists: snippets, which hold the conditions, and records, which hold the
 * texts with their choices. PickUnusedRecord draws a snippet position whose condition MatchesState
 * accepts, turns that position into a record key and searches the records for it, so the order of
 * the snippet rows and the numbering of the keys have to agree. The lists exist from Awake on, and
 * the used-text marks live in the game state store rather than here.
 */
#include "game/content/TextDatabase.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/strings/ParseInteger.h"
#include "game/content/ContentTexts.h"
#include "game/content/EventContent.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/StateTextTable.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Morrowcart
{
namespace
{

// Stands in for the kind of an unknown supply name, so that such a clause is still compared after
// its error line.
constexpr int32_t kNoSupply = 11;
// The supply kind a condition's supply name stands for; the table is built on the first use.
std::optional<int32_t> ConditionSupplyKind(const std::string& name)
{
    static const std::unordered_map<std::string, int32_t> kKinds = []
    {
        std::unordered_map<std::string, int32_t> kinds;
        // Names and kinds are parallel arrays and the names set the loop's bound, so a name added
        // needs its kind at the same position. Of a repeated name the first entry stays, since
        // emplace does not overwrite.
        for (size_t i = 0; i < std::size(ContentTexts::kConditionSupplyNames); ++i)
            kinds.emplace(ContentTexts::kConditionSupplyNames[i], ContentTexts::kConditionSupplyKinds[i]);
        return kinds;
    }();
    const auto found = kKinds.find(name);
    if (found == kKinds.end())
        return std::nullopt;
    return found->second;
}

// The object, or the null-reference error for none (a database used before Awake or after Teardown).
template <typename Object> Object* Checked(Object* object)
{
    if (object == nullptr)
        RaiseNullReference();
    return object;
}

bool HasText(const ScriptingString* text)
{
    return text != nullptr && text->length > 0;
}

// A content text with each stage-word slot filled by the stage text of this moment.
ScriptingString* JoinedText(std::string_view text)
{
    // The view shrinks from the front while the result grows. With a slot at index 4 of a
    // 10-character text, 4 characters are copied, the stage text follows, and 5 characters are
    // dropped, which leaves 5 to search. The slot therefore has to be one character wide, and the
    // inserted stage text is not itself searched for slots.
    std::string joined;
    for (size_t slot = text.find(ContentTexts::kStageSlot); slot != std::string_view::npos;
         slot = text.find(ContentTexts::kStageSlot))
    {
        joined += text.substr(0, slot);
        joined += Utf8(StateTextTable::GetStageText());
        text.remove_prefix(slot + 1);
    }
    joined += text;
    return NewString(joined);
}

} // namespace

void TextRecord::Construct()
{
    choices = script_runtime::New<ScriptingList<ScriptingString*>>();
    outcomes = script_runtime::New<ScriptingList<ScriptingString*>>();
}

void TextDatabase::InitializeStatics()
{
    Instance = nullptr;
}

void TextDatabase::Awake()
{
    Instance = this;
    snippets = script_runtime::New<ScriptingList<TextSnippet*>>();
    records = script_runtime::New<ScriptingList<TextRecord*>>();
    tokens = script_runtime::New<ScriptingList<ScriptingString*>>();
    // Has to come last, since it adds to the lists created above.
    Fill();
}

void TextDatabase::Teardown()
{
    Instance = nullptr;
    snippets = nullptr;
    records = nullptr;
}

int32_t TextDatabase::PickUnusedRecord()
{
    const int32_t count = Checked(snippets)->GetCount();
    // Indexed by snippet position, not by record index; the two differ as soon as an event has
    // more than one record.
    ScriptingArrayOf<bool>* marks = GameStateStore::CoverUsedTextMarks(count);
    std::vector<int32_t> candidates;
    for (int32_t position = 0; position < count; ++position)
    {
        // A used position is skipped before its condition is tested, so it writes no log lines
        // here.
        if (!(*marks)[static_cast<uint64_t>(position)] && MatchesState((*snippets)[position]))
            candidates.push_back(position);
    }
    // Second round, once every eligible event is used: the marks are ignored but not reset, so
    // later picks come through here as well until an unused event becomes eligible.
    if (count > 0 && candidates.empty())
        for (int32_t position = 0; position < count; ++position)
            if (MatchesState((*snippets)[position]))
                candidates.push_back(position);
    // Also reached with no snippets at all, where both rounds have nothing to walk.
    if (candidates.empty())
    {
        LogErrorLine(ContentTexts::kNoCandidateError);
        return 0;
    }
    const int32_t position = candidates[static_cast<size_t>(
        OxlenEngine::Random::RandomRangeInt(0, static_cast<int32_t>(candidates.size())))];
    // Keys count from 1 while positions count from 0: position 0 looks for "1" plus the suffix,
    // position 41 for "42" plus the suffix.
    const std::string key = std::to_string(position + 1) + std::string(ContentTexts::kEntrySuffix);
    for (int32_t index = 0; index < Checked(records)->GetCount(); ++index)
    {
        if (Utf8((*records)[index]->id) != key)
            continue;
        (*marks)[static_cast<uint64_t>(position)] = true;
        // The mark is set only once the record is found, so an event without its first record
        // stays unused and can be drawn again.
        GameStateStore::SaveUsedTextMarks(true);
        return index;
    }
    LogErrorLine(std::string(ContentTexts::kMissingEntryError) + key);
    LogErrorLine(ContentTexts::kMissingEntryNote);
    return 0;
}

bool TextDatabase::MatchesState(TextSnippet* snippet)
{
    // The scratch list is a member shared by all tests, so a test must not start while another is
    // still consuming its tokens.
    Checked(tokens)->Clear();
    if (!HasText(Checked(snippet)->condition))
        return true;
    // Clauses and their operands are split by the same separator, so the tokens form one flat row
    // and the keyword decides how many belong to a clause. A party keyword followed by a supply
    // keyword, a name and "5" gives four tokens: the first clause takes one, the second three.
    std::string rest = Utf8(snippet->condition);
    for (size_t separator = rest.find(ContentTexts::kConditionSeparator); separator != std::string::npos;
         separator = rest.find(ContentTexts::kConditionSeparator))
    {
        LogLine(rest);
        tokens->Add(NewString(rest.substr(0, separator)));
        rest.erase(0, separator + 1);
    }
    // The part after the last separator; a condition without separators becomes this single token.
    tokens->Add(NewString(rest));

    bool ok = true;
    while (tokens->GetCount() > 0)
    {
        // Logs what is still left on each pass, so the tokens of later clauses appear more than
        // once.
        for (int32_t i = 0; i < tokens->GetCount(); ++i)
            LogLine(Utf8((*tokens)[i]));
        const std::string first = Utf8((*tokens)[0]);
        if (first == ContentTexts::kPartyKeyword)
        {
            // Met when the store finds an active member other than the one in slot 0. The earlier
            // result stands last in the expression, so the lookup runs even after a clause has
            // failed.
            ok = GameStateStore::PickActiveMemberExcept(GameStateStore::MemberInSlot(0)) != nullptr && ok;
            tokens->RemoveAt(0);
        }
        else if (first == ContentTexts::kSupplyKeyword && tokens->GetCount() >= 3)
        {
            const std::string name = Utf8((*tokens)[1]);
            const std::optional<int32_t> kind = ConditionSupplyKind(name);
            if (!kind)
                LogErrorLine(std::string(ContentTexts::kUnknownSupplyError) + name);
            // The sign of the amount is dropped: "-5" and "5" both ask for a supply of at least 5.
            // INT32_MIN is refused because its absolute value does not fit an int32_t.
            const std::optional<int32_t> amount = ParseInteger<int32_t>(Utf8((*tokens)[2]));
            // A need of |amount| that a counter can compare with; an amount that is not a decimal number
            // fails the clause.
            ok = amount && *amount != INT32_MIN &&
                 OutcomeRoller::GetSupply(kind.value_or(kNoSupply)) >= std::abs(*amount) && ok;
            for (int32_t i = 0; i < 3; ++i)
                tokens->RemoveAt(0);
        }
        else
        {
            // A clause with neither keyword, or a supply clause without its operands, fails and is consumed.
            ok = false;
            // The length of such a clause is not known, so the rest of the row goes with it: the
            // loop ends and clauses further back are not tested.
            tokens->Clear();
        }
    }
    return ok;
}

int32_t TextDatabase::FindRecordIndex(ScriptingString* key)
{
    Checked(records);
    // A null key and a key nobody has both give 0, which is also the index of the first record.
    if (key == nullptr)
        return 0;
    const std::string wanted = Utf8(key);
    for (int32_t index = 0; index < records->GetCount(); ++index)
        if (HasText((*records)[index]->id) && Utf8((*records)[index]->id) == wanted)
            return index;
    return 0;
}

void TextDatabase::TestAllConditions()
{
    for (int32_t position = 0; position < Checked(snippets)->GetCount(); ++position)
        MatchesState((*snippets)[position]);
}

void TextDatabase::Fill()
{
    // The choices of all records form one flat sequence, and each record row takes its own from
    // the front. With rows of 2 and then 3 choices, the first gets choices 0 and 1, the second 2
    // to 4. Rows and choices must therefore stay in the same order, and a wrong count shifts every
    // later record.
    std::span<const ContentChoice> choices = EventContentChoices();
    for (const ContentRow& row : EventContentRows())
    {
        if (row.kind == kSnippetRow)
        {
            TextSnippet* snippet = script_runtime::New<TextSnippet>();
            // An empty text leaves the condition unset, which MatchesState accepts in any game
            // state.
            if (!row.text.empty())
                snippet->condition = NewString(row.text);
            Checked(snippets)->Add(snippet);
            continue;
        }
        TextRecord* record = script_runtime::New<TextRecord>();
        // Creates the two lists that the choice loop fills.
        record->Construct();
        record->id = NewString(row.key);
        record->text = JoinedText(row.text);
        for (const ContentChoice& choice : choices.first(static_cast<size_t>(row.choiceCount)))
        {
            // Captions get the stage words like the body does, while the outcome script is stored
            // unchanged. Both lists grow together, which keeps a caption and its outcome at the
            // same position.
            record->choices->Add(JoinedText(choice.caption));
            record->outcomes->Add(NewString(choice.outcome));
        }
        choices = choices.subspan(static_cast<size_t>(row.choiceCount));
        Checked(records)->Add(record);
    }
}

void RegisterTextDatabase(script_runtime::ImageBuilder& image)
{
    image.Class<TextSnippet, ScriptingObject>("", "TextSnippet")
        .Field<&TextSnippet::condition>("condition")
        .Constructor<&TextSnippet::Construct>();
    image.Class<TextRecord, ScriptingObject>("", "TextRecord")
        .Field<&TextRecord::id>("id")
        .Field<&TextRecord::text>("text")
        .Field<&TextRecord::choices>("choices")
        .Field<&TextRecord::outcomes>("outcomes")
        .Constructor<&TextRecord::Construct>();
    // Teardown is registered as OnDestroy, so a search for the registered name does not lead to
    // the method directly.
    image.Class<TextDatabase, OxlenEngine::MonoBehaviour>("", "TextDatabase")
        .StaticField("Instance", &TextDatabase::Instance)
        .Field<&TextDatabase::snippets>("snippets")
        .Field<&TextDatabase::records>("records")
        .Field<&TextDatabase::tokens>("tokens")
        .Method<&TextDatabase::get_Instance>("get_Instance")
        .Method<&TextDatabase::Awake>("Awake")
        .Method<&TextDatabase::Teardown>("OnDestroy")
        .Method<&TextDatabase::PickUnusedRecord>("PickUnusedRecord")
        .Method<&TextDatabase::MatchesState>("MatchesState")
        .Method<&TextDatabase::FindRecordIndex>("FindRecordIndex")
        .Method<&TextDatabase::TestAllConditions>("TestAllConditions")
        .Method<&TextDatabase::Fill>("Fill");
    // No database before the first one awakes.
    TextDatabase::InitializeStatics();
}
} // namespace Morrowcart
