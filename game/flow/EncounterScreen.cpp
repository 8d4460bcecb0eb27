/*
 * Shows a text record as a list of header, body and option buttons, and runs the word script
 * behind the chosen option. Building the list expands the texts and reads each option's script to
 * decide whether it appears and can be paid for; choosing an option splits the script again and
 * runs it command by command. The tokens list is shared working state that each Split refills. The
 * event's kind, amount, member and pick carry over between texts and commands, and reach a later
 * screen through SceneController's pending fields.
 */
#include "game/flow/EncounterScreen.h"
#include "game/flow/LevelWithoutRun.h"

#include "Platform/script_runtime/Registration.h"
#include "game/content/ContentTexts.h"
#include "game/content/TextDatabase.h"
#include "game/flow/CategoryPicker.h"
#include "game/flow/EncounterTexts.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScreenUtilities.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/debug/Debug.h"
#include "script_api/input/Input.h"
#include "script_api/math/Color.h"
#include "script_api/random/Random.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace Morrowcart
{
namespace api = OxlenEngine;
namespace Words = ContentTexts;
using Store = GameStateStore;

namespace
{
constexpr api::Color kEncounterDisabledGrey{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};
// Member indices in scripts run from 0 to 4.
constexpr int32_t kMemberSlots = 5;
constexpr int32_t kAilmentCode = 1;
constexpr int32_t kAilmentTurns = 6;
constexpr float kBottomMargin = 80.0f;
constexpr int32_t kDebugKeyN = 110;

// The whole text must be one number: an empty text, trailing characters or a value beyond 32 bits
// give none. A leading minus is accepted.
std::optional<int32_t> ParseInt(std::string_view text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A decimal integer, or two joined by the range word: a uniform draw between them, both included.
std::optional<int32_t> ParseAmount(std::string_view text)
{
    const size_t range = text.find(Words::kScriptRange);
    if (range == std::string_view::npos)
        return ParseInt(text);
    // Both halves must be numbers by themselves, so a missing half fails the whole amount.
    const std::optional<int32_t> low = ParseInt(text.substr(0, range));
    const std::optional<int32_t> high = ParseInt(text.substr(range + 1));
    // The draw leaves its upper bound out, so high + 1 is passed; for INT32_MAX that sum would
    // overflow. A range from 5 to 9 calls the draw with 5 and 10.
    if (!low || !high || *high == INT32_MAX)
        return std::nullopt;
    return api::Random::RandomRangeInt(*low, *high + 1);
}

// The kind of a kind word; a random kind for any other word.
int32_t KindOfWord(std::string_view word)
{
    // The names and kinds are parallel tables: the same index must mean the same supply in both.
    for (size_t i = 0; i < std::size(Words::kConditionSupplyNames); ++i)
        if (Words::kConditionSupplyNames[i] == word)
            return Words::kConditionSupplyKinds[i];
    return OutcomeRoller::RandomSupplyKind();
}

// The outcome of a scene word; none for another word.
ValueRecord* SceneOutcome(std::string_view word)
{
    // Makes the string when a case asks for it, so just the chosen scene's text is created.
    auto text = [](size_t i) { return NewString(Words::kSceneTexts[i]); };
    // Starts one past the last index, so a word that is not found reaches the default case.
    size_t scene = std::size(Words::kSceneWords);
    for (size_t i = 0; i < std::size(Words::kSceneWords); ++i)
        if (Words::kSceneWords[i] == word)
            scene = i;
    // The case number is the word's place in kSceneWords, so the order of that table must not
    // change alone. The text index runs separately, because scenes 2, 3 and 11 take no text: scene
    // 4 uses text 2.
    switch (scene)
    {
    case 0:
        return ValueRecord::MakeKind0(4, 6, 16, 0, text(0), 40, 0.2f, 0.05f, 5, 35, 1);
    case 1:
        return ValueRecord::MakeKind0B(0, 6, 18, 0, text(1), 40, 0.2f, 0, 5, 35, 1);
    case 2:
        return ValueRecord::MakeKind3();
    case 3:
        return ValueRecord::MakeKind10();
    case 4:
        return ValueRecord::MakeKind11(0, 0, 4, 0, text(2), 0, 0, 0, 5, 35, 1);
    case 5:
        return ValueRecord::MakeKind4(4, 6, 12, 0, text(3), 60, 0, 1, 5, 35, 1);
    case 6:
        return ValueRecord::MakeKind5(0, 0, 20, 0, text(4), 40, 0, 0, 5, 35, 1);
    case 7:
        return ValueRecord::MakeKind6(4, 6, 12, 0, text(5), 60, 0, 1, 5, 35, 1);
    case 8:
        return ValueRecord::MakeKind7B(0, 12, 30, 0, text(6), 0, 0.2f, 0, 5, 35, 3);
    case 9:
        return ValueRecord::MakeKind8(0, 0, 12, 0, text(7), 0, 0.2f, 0, 0, 0, 1);
    case 10:
        return ValueRecord::MakeKind9B(0, 0, 15, 0, text(8), 0, 0.2f, 0, 0, 0, 1);
    case 11:
        return ValueRecord::MakeKind2();
    default:
        return nullptr;
    }
}

std::string Replaced(std::string text, std::string_view placeholder, const std::string& value)
{
    // The search goes on behind the inserted value, so a value that contains the placeholder is
    // not expanded again and the loop ends.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

// None for a missing array or an index outside it; a slot inside it may be empty as well, so
// callers test the result.
MemberRecord* StoreMember(int32_t index)
{
    ScriptingArrayOf<MemberRecord*>* members = Store::Members;
    if (members == nullptr || index < 0 || static_cast<uint64_t>(index) >= members->length)
        return nullptr;
    return (*members)[static_cast<uint64_t>(index)];
}

// An unknown member or a missing name gives an empty text, which makes its placeholder vanish.
std::string MemberNameOf(const MemberRecord* member)
{
    return member != nullptr && member->Name != nullptr ? Utf8(member->Name) : std::string();
}

// Member 0 is passed as the one to leave out of the draw.
MemberRecord* RandomCompanion()
{
    return Store::PickRandomMemberExcept(StoreMember(0));
}

// The index of the record with the key, or none.
std::optional<int32_t> RecordOfKey(const std::string& key)
{
    TextDatabase* database = Required(TextDatabase::get_Instance());
    const int32_t index = database->FindRecordIndex(NewString(key));
    ScriptingList<TextRecord*>* records = Required(database->records);
    // The index alone is not taken as a match: the record's id must equal the key, otherwise a
    // jump could open another record.
    if (index < 0 || index >= records->GetCount() || (*records)[index] == nullptr ||
        (*records)[index]->id == nullptr || Utf8((*records)[index]->id) != key)
        return std::nullopt;
    return index;
}

// Stops at the words there are, so a log line may ask for more words than the script has left.
std::string Joined(ScriptingList<ScriptingString*>* words, int32_t count)
{
    std::string text;
    for (int32_t i = 0; i < count && i < words->GetCount(); ++i)
        text += (i > 0 ? std::string(1, Words::kScriptSeparator) : std::string()) + Utf8((*words)[i]);
    return text;
}
} // namespace

void EncounterScreen::Start()
{
    // Tested before anything is set up, so a level that is being left does not become the Instance
    // or take the pending event.
    if (LeaveLevelWithoutRun(this))
        return;
    Instance = this;
    tokens = script_runtime::New<ScriptingList<ScriptingString*>>();
    list = GetComponentInChildren<SpriteUI::UIScrollList>();
    TextDatabase* database = Required(TextDatabase::get_Instance());
    ScriptingString* pendingKey = SceneController::PendingEventKey;
    // No key means no event was handed over, and a record not used before is picked.
    if (pendingKey == nullptr || pendingKey->length == 0)
        recordIndex = database->PickUnusedRecord();
    else
    {
        recordIndex = database->FindRecordIndex(pendingKey);
        // Zero and null mean that nothing was handed over, and the field keeps its own value.
        if (SceneController::PendingKind != 0)
            eventKind = SceneController::PendingKind;
        if (SceneController::PendingAmount != 0)
            eventAmount = SceneController::PendingAmount;
        if (SceneController::PendingMember != nullptr)
            eventMember = SceneController::PendingMember;
        if (SceneController::PendingPick != nullptr)
            eventPick = SceneController::PendingPick;
        // Used up here. A key left behind would make the next screen show this record again.
        SceneController::PendingKind = 0;
        SceneController::PendingAmount = 0;
        SceneController::PendingMember = nullptr;
        SceneController::PendingPick = nullptr;
        SceneController::PendingEventKey = NewString("");
    }
    ShowRecord(recordIndex);
}

void EncounterScreen::OnDestroy()
{
    // Another screen may have become the Instance in its own Start by now, and must keep its
    // place.
    if (Instance == this)
        Instance = nullptr;
}

// The record is set before the list is built, since BuildList and Split read it from the field.
// The index must lie within the database's records.
void EncounterScreen::ShowRecord(int32_t index)
{
    recordIndex = index;
    record = (*Required(Required(TextDatabase::get_Instance())->records))[index];
    BuildList();
}

// Splits the scripts of the options while it builds, so afterwards tokens holds what the last
// check left there, not a script to run.
void EncounterScreen::BuildList()
{
    tokens->Clear();
    Required(list)->ClearList(true);
    list->AddItemObject(api::Object::Instantiate(headerPrefab));
    api::GameObject* body = api::Object::Instantiate(bodyPrefab);
    Required(Required(body)->GetComponentInChildren<SpriteUI::SpriteText>())
        ->set_Text(ExpandText(record->text));
    list->AddItemObject(body);
    int32_t shown = 0;
    ScriptingList<ScriptingString*>* labels = record->choices;
    // A button calls a handler method by its number, so choices beyond the handlers are left out.
    const int32_t count = labels != nullptr ? std::min(labels->GetCount(), kOptionHandlers) : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // A hidden option leaves the numbers as they are: when choice 0 is hidden, choice 1 still
        // calls handler 1 and so runs its own script.
        if (!IsOptionShown(i))
            continue;
        ++shown;
        api::GameObject* option = Required(api::Object::Instantiate(optionPrefab));
        auto* button = Required(option->GetComponentInChildren<SpriteUI::UIButton>());
        button->set_Text(ExpandText((*labels)[i]));
        button->invokeTarget = this;
        button->invokeMethod = NewString(std::string(EncounterTexts::kOptionPrefix) + std::to_string(i));
        // An option that can't be paid for stays visible, but grey and without input.
        if (!CanAfford(i))
        {
            button->set_InputEnabled(false);
            Required(button->GetComponentInChildren<SpriteUI::SpriteText>())
                ->SetColor(kEncounterDisabledGrey);
        }
        // The option's label fitter adds the option to the list at its first update.
        Required(option->GetComponentInChildren<LabelBoxFitter>())->list = list;
    }
    // Header and body plus the options shown: three options make 5. The options join the list
    // later, so Update waits for this count before it adds the footer.
    expectedItems = shown + 2;
}

ScriptingString* EncounterScreen::ExpandText(ScriptingString* source)
{
    std::string text = source != nullptr ? Utf8(source) : std::string();
    text = Replaced(text, Words::kPlaceholderAmount, std::to_string(eventAmount));
    if (text.find(Words::kPlaceholderNoun) != std::string::npos)
    {
        // The draw is kept in the fields, so the next text with this placeholder names the same
        // supply.
        if (eventKind == 0)
        {
            eventKind = OutcomeRoller::RandomSupplyKind();
            eventAmount = OutcomeRoller::RandomAmount(eventKind, 1.0f);
        }
        text = Replaced(text, Words::kPlaceholderNoun,
                        Utf8(OutcomeRoller::GetUnitNoun(eventKind, static_cast<float>(eventAmount))));
    }
    if (text.find(Words::kPlaceholderMember) != std::string::npos)
    {
        // Kept for the script too: a member command with the random selector takes the member
        // named here.
        if (eventMember == nullptr)
            eventMember = RandomCompanion();
        text = Replaced(text, Words::kPlaceholderMember, MemberNameOf(eventMember));
    }
    // The four numbered placeholders stand for members 1 to 4.
    for (int32_t i = 0; i < 4; ++i)
        text = Replaced(text, Words::kPlaceholderMembers[i], MemberNameOf(StoreMember(i + 1)));
    // One draw serves all places in this text, and a text without the placeholder costs no draw.
    // The bound of 10 needs at least ten words in the table.
    if (text.find(Words::kPlaceholderWordA) != std::string::npos)
        text = Replaced(text, Words::kPlaceholderWordA,
                        std::string(Words::kWordsA[api::Random::RandomRangeInt(0, 10)]));
    if (text.find(Words::kPlaceholderWordB) != std::string::npos)
        text = Replaced(text, Words::kPlaceholderWordB,
                        std::string(Words::kWordsB[api::Random::RandomRangeInt(0, 10)]));
    return NewString(text);
}

void EncounterScreen::Split(int32_t index)
{
    tokens->Clear();
    // A missing record, list or script counts as an empty script.
    ScriptingList<ScriptingString*>* scripts = record != nullptr ? record->outcomes : nullptr;
    const std::string script =
        scripts != nullptr && index >= 0 && index < scripts->GetCount() && (*scripts)[index] != nullptr
            ? Utf8((*scripts)[index])
            : std::string();
    LogLine(std::string(EncounterTexts::kSplitLog) + script);
    size_t start = 0;
    // The loop tests for the end after adding, so the last word, which has no separator behind it,
    // is added too. An empty script gives one empty word, not an empty list. With a separator at
    // position 4, the first word is characters 0 to 3 and the next starts at 5.
    for (size_t end = script.find(Words::kScriptSeparator);;
         end = script.find(Words::kScriptSeparator, start))
    {
        tokens->Add(NewString(std::string_view(script).substr(start, end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// Past the end the word is empty, which lets callers compare a word without testing the count
// first.
std::string EncounterScreen::Word(int32_t index)
{
    return index < tokens->GetCount() ? Utf8((*tokens)[index]) : std::string();
}

// On success the word itself is Word(0) and its arguments follow from Word(1); on failure the list
// is empty.
bool EncounterScreen::DropUntil(std::string_view word)
{
    while (tokens->GetCount() > 0 && Word(0) != word)
        tokens->RemoveAt(0);
    return tokens->GetCount() > 0;
}

// Looks at the first require word of the script. The option is hidden only when that names a
// member whose status is dead; a number that can't be read or an empty slot leaves it shown.
bool EncounterScreen::IsOptionShown(int32_t index)
{
    Split(index);
    if (!DropUntil(Words::kWordRequire) || Word(1) != Words::kWordMember)
        return true;
    const std::optional<int32_t> member = ParseInt(Word(2));
    const MemberRecord* required = member ? StoreMember(*member) : nullptr;
    return required == nullptr || required->Status != MemberRecord::kDead;
}

bool EncounterScreen::CanAfford(int32_t index)
{
    Split(index);
    // A script without a cost, or with its arguments missing, does not disable the option.
    if (!DropUntil(Words::kWordCost) || tokens->GetCount() < 3)
        return true;
    const int32_t kind = KindOfWord(Word(1));
    const std::optional<int32_t> amount = ParseInt(Word(2));
    // INT32_MIN has no positive counterpart in 32 bits, so abs must not see it.
    if (!amount || *amount == INT32_MIN)
        return true;
    // The sign is dropped: costs written as -20 and 20 both need a supply of 20.
    return OutcomeRoller::GetSupply(kind) >= std::abs(*amount);
}

// Runs the commands from the front of the list, each telling how many words it used. A command
// that fails returns 0 and ends the script, while the effects of those before it remain.
void EncounterScreen::ChooseOption(int32_t index)
{
    Split(index);
    while (tokens->GetCount() > 0)
    {
        const int32_t taken = RunCommand();
        if (taken == 0)
            return;
        // The count is tested again for each word, because a jump has already emptied the list
        // when it returns 2 and a require at the end may claim more words than are left.
        for (int32_t i = 0; i < taken && tokens->GetCount() > 0; ++i)
            tokens->RemoveAt(0);
    }
}

// Handles the command at the front and returns its number of words without removing them; 0 means
// that the script must stop. Arguments are checked before a command takes effect, so a malformed
// one changes nothing in the run.
int32_t EncounterScreen::RunCommand()
{
    const std::string word = Word(0);
    auto malformed = [&](int32_t words)
    {
        LogErrorLine(std::string(EncounterTexts::kMalformedError) + Joined(tokens, words));
        return 0;
    };
    auto step = [&](int32_t words)
    { LogLine(std::string(EncounterTexts::kStepLog) + Joined(tokens, words)); };
    if (word == Words::kWordJump || word == Words::kWordContinue)
    {
        if (tokens->GetCount() < 2)
            return malformed(1);
        step(2);
        // Copied out of the list, since showing the new record refills tokens.
        const std::string key = Word(1);
        const std::optional<int32_t> found = RecordOfKey(key);
        if (!found)
        {
            LogErrorLine(std::string(EncounterTexts::kUnknownKeyError) + key);
            return 0;
        }
        if (word == Words::kWordJump)
        {
            // Nothing after the key runs: the new record's list checks its options' words as it is built,
            // which leaves the last option's words behind, and they are dropped.
            ShowRecord(*found);
            tokens->Clear();
            return 2;
        }
        // Continue shows nothing now: it leaves the event for the next Start of an encounter
        // screen. Values still at zero or null are not written, so they do not replace something
        // already pending.
        if (eventKind != 0)
            SceneController::PendingKind = eventKind;
        if (eventAmount != 0)
            SceneController::PendingAmount = eventAmount;
        if (eventMember != nullptr)
            SceneController::PendingMember = eventMember;
        if (eventPick != nullptr)
            SceneController::PendingPick = eventPick;
        SceneController::PendingEventKey = NewString(key);
        return 2;
    }
    if (word == Words::kWordLeave)
    {
        step(1);
        const bool named = leaveScene != nullptr && leaveScene->length > 0;
        // The scene set on the object comes first; the default serves when the name is missing or
        // empty.
        SceneController::LoadLevelSimple(named ? leaveScene : NewString(EncounterTexts::kDefaultLeaveScene));
        // One word used, so commands behind this one are still run.
        return 1;
    }
    if (word == Words::kWordGain || word == Words::kWordCost)
        return RunSupplyChange();
    if (word == Words::kWordMember)
        return RunMember();
    if (word == Words::kWordCondition)
    {
        const std::optional<int32_t> amount =
            tokens->GetCount() >= 3 && Word(1) == Words::kWordHealth ? ParseAmount(Word(2)) : std::nullopt;
        if (!amount)
            return malformed(3);
        // Read once, beside its check, before the steps that follow.
        const int32_t change = *amount;
        step(3);
        // Kept so that a text shown later can name the amount, for instance after a jump.
        eventAmount = change;
        // Added in 64 bits and then limited, because the sum of two 32-bit values can overflow:
        // INT32_MAX plus 5 stays INT32_MAX.
        Store::set_Condition(static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{Store::get_Condition()} + change, INT32_MIN, INT32_MAX)));
        return 3;
    }
    if (word == Words::kWordSelect)
    {
        if (tokens->GetCount() < 3 || Word(1) != Words::kWordMember)
            return malformed(3);
        step(3);
        if (Word(2) == Words::kWordRandom)
        {
            // Draws anew even when a member was chosen before, unlike the random selector of a
            // member command.
            eventMember = RandomCompanion();
            return 3;
        }
        const std::optional<int32_t> member = ParseInt(Word(2));
        if (!member || *member < 0 || *member >= kMemberSlots)
        {
            LogErrorLine(std::string(EncounterTexts::kBadMemberError) + Word(2));
            return 0;
        }
        // An empty slot leaves no event member, and the next text or command that needs one draws
        // it.
        eventMember = StoreMember(*member);
        return 3;
    }
    if (word == Words::kWordScene)
    {
        if (tokens->GetCount() < 2)
            return malformed(1);
        step(2);
        // An unknown scene is logged but its two words still count as used, so the script goes on,
        // unlike after an unknown record key.
        if (ValueRecord* outcome = SceneOutcome(Word(1)))
            Store::EndRun(outcome, 0);
        else
            LogErrorLine(std::string(EncounterTexts::kUnknownSceneError) + Word(1) +
                         std::string(EncounterTexts::kUnknownNameEnd));
        return 2;
    }
    if (word == Words::kWordPick)
    {
        if (tokens->GetCount() < 2)
            return malformed(1);
        step(2);
        if (Word(1) == Words::kWordRandom)
            eventPick = Store::RandomUnpickedEntry();
        else
        {
            const std::optional<int32_t> entry = ParseInt(Word(1));
            CategoryPicker* picker = CategoryPicker::get_Instance();
            // The number indexes the picker's whole entries array, not one category, and is
            // checked here before the store is asked for the entry.
            if (!entry || *entry < 0 || picker == nullptr || picker->entries == nullptr ||
                static_cast<uint64_t>(*entry) >= picker->entries->length)
            {
                LogErrorLine(std::string(EncounterTexts::kBadPickError) + Word(1));
                return 0;
            }
            eventPick = Store::CategoryEntryAt(*entry);
        }
        // The random pick may find no entry; then nothing is stored and the script continues.
        if (eventPick != nullptr)
            Store::StorePickIfEmpty(eventPick);
        return 2;
    }
    if (word == Words::kWordFlag)
    {
        if (tokens->GetCount() < 2)
            return malformed(1);
        step(2);
        if (Word(1) == Words::kFlagName)
            Store::ExtraConsumption = true;
        else
            LogErrorLine(std::string(EncounterTexts::kUnknownFlagError) + Word(1) +
                         std::string(EncounterTexts::kUnknownNameEnd));
        return 2;
    }
    // No test here: the requirement was applied when the list was built. The command steps over
    // its three words so that those behind it run.
    if (word == Words::kWordRequire)
    {
        step(3);
        return 3;
    }
    // The number of words that belong to an unknown command can't be told, so the script can't go
    // on behind it.
    LogErrorLine(std::string(EncounterTexts::kUnknownWordError) + word);
    return 0;
}

// Gain and cost share this path and the word does not change the sign: the number goes on as the
// script gives it.
int32_t EncounterScreen::RunSupplyChange()
{
    const bool any = Word(1) == Words::kWordAnyKind;
    const std::optional<int32_t> number = tokens->GetCount() >= 3 ? ParseAmount(Word(2)) : std::nullopt;
    if (!number)
    {
        LogErrorLine(std::string(EncounterTexts::kMalformedError) + Joined(tokens, 3));
        return 0;
    }
    LogLine(std::string(EncounterTexts::kStepLog) + Joined(tokens, 3));
    // The kind and amount are stored before they are applied, so later texts can name what
    // changed.
    eventKind = KindOfWord(Word(1));
    // For the any-kind word the number is a factor for a random amount: 2 asks RandomAmount for
    // the drawn kind with 2.0. For a named kind it is the amount itself.
    eventAmount = any ? OutcomeRoller::RandomAmount(eventKind, static_cast<float>(*number)) : *number;
    OutcomeRoller::ApplySupplyChange(eventKind, true, static_cast<float>(eventAmount));
    return 3;
}

// Draws once and keeps the result, so texts and commands of one event speak of the same member.
MemberRecord* EncounterScreen::EnsureEventMember()
{
    if (eventMember == nullptr)
        eventMember = RandomCompanion();
    return eventMember;
}

int32_t EncounterScreen::RunMember()
{
    const std::string selector = Word(1);
    const std::string action = Word(2);
    // Health has an amount as its fourth word; the other actions end at the third.
    const int32_t words = action == Words::kWordHealth ? 4 : 3;
    const bool all = selector == Words::kWordAll;
    // Parsed once, before the members are visited: a range gives one draw, and with the all
    // selector each member gets the same change.
    const std::optional<int32_t> parsed =
        action == Words::kWordHealth && tokens->GetCount() >= 4 ? ParseAmount(Word(3)) : std::nullopt;
    const int32_t delta = parsed.value_or(0);
    // The ailment is accepted for a single member, not for all. An action that is not known here
    // is refused before a member is drawn, so a malformed command does not set the event member.
    const bool known = (action == Words::kWordHealth && parsed.has_value()) || action == Words::kWordKill ||
                       (action == Words::kWordAil && !all);
    if (tokens->GetCount() < words || !known)
    {
        LogErrorLine(std::string(EncounterTexts::kMalformedError) + Joined(tokens, words));
        return 0;
    }
    MemberRecord* member = nullptr;
    if (selector == Words::kWordRandom)
        member = EnsureEventMember();
    else if (!all)
    {
        const std::optional<int32_t> index = ParseInt(selector);
        if (!index || *index < 0 || *index >= kMemberSlots)
        {
            LogErrorLine(std::string(EncounterTexts::kBadMemberError) + selector);
            return 0;
        }
        // A member named by number becomes the event member as well, so the texts and random
        // selectors that follow mean this one.
        member = eventMember = StoreMember(*index);
    }
    LogLine(std::string(EncounterTexts::kStepLog) + Joined(tokens, words));
    auto apply = [&](MemberRecord* target)
    {
        // Slots can be empty, above all when all five are visited.
        if (target == nullptr)
            return;
        if (action == Words::kWordHealth)
            target->ChangeHealth(delta);
        else if (action == Words::kWordKill)
            target->Kill();
        else
        {
            // Status, text and countdown are set together, so the member does not keep the text or
            // the remaining turns of an earlier condition.
            target->Status = kAilmentCode;
            target->ConditionText = NewString(Words::kAilmentText);
            target->ConditionCountdown = kAilmentTurns;
        }
    };
    if (!all)
        apply(member);
    else
        for (int32_t i = 0; i < kMemberSlots; ++i)
            apply(StoreMember(i));
    return words;
}

void EncounterScreen::Update()
{
    // True once the last option has joined the list. The footer raises the count past the expected
    // number, which keeps a second one from being added.
    if (Required(list)->get_Count() == expectedItems)
        list->AddItemObject(api::Object::Instantiate(footerPrefab));
    const float content = list->get_ContentExtents();
    // More is shown while the list, less its bottom margin, fills the screen and is not scrolled
    // to that margin. With a content of 1000 the limit is (1000 - 80) / 1000 = 0.92. The height
    // test comes first, so for a screen with a height an empty list never reaches the division.
    const bool more = content - kBottomMargin >= SceneController::get_ScreenExtent().y &&
                      list->get_ScrollPosition() < (content - kBottomMargin) / content;
    if (moreIndicator != nullptr)
        moreIndicator->SetActive(more);
    if (api::Debug::get_isDebugBuild() && api::Input::GetKeyDownInt(kDebugKeyN))
    {
        ShowRecord(Required(TextDatabase::get_Instance())->PickUnusedRecord());
        LogLine(EncounterTexts::kDebugPickLog);
    }
}

void EncounterScreen::CycleAllRecords()
{
    StartCoroutine(api::EnumeratorOf(CycleRoutine()));
}

// Shows the records one after another and yields three times after each: options join the list at
// their first update and the footer follows, so a record needs some frames to be complete. The
// last record stays on the screen.
EncounterScreen::Iterator EncounterScreen::CycleRoutine()
{
    ScriptingList<TextRecord*>* records = Required(Required(TextDatabase::get_Instance())->records);
    for (int32_t i = 0; i < records->GetCount(); ++i)
    {
        ShowRecord(i);
        co_yield nullptr;
        co_yield nullptr;
        co_yield nullptr;
    }
}

void RegisterEncounterScreen(script_runtime::ImageBuilder& image)
{
    using E = EncounterScreen;
    // Buttons find their handlers by name, so the names Option0 to Option5 must match the prefix
    // and number that BuildList puts together, and a further handler must be registered here too.
    image.Class<E, api::MonoBehaviour>("", "EncounterScreen")
        .Field<&E::list>("list")
        .Field<&E::headerPrefab>("headerPrefab")
        .Field<&E::bodyPrefab>("bodyPrefab")
        .Field<&E::optionPrefab>("optionPrefab")
        .Field<&E::footerPrefab>("footerPrefab")
        .Field<&E::moreIndicator>("moreIndicator")
        .Field<&E::expectedItems>("expectedItems")
        .Field<&E::recordIndex>("recordIndex")
        .Field<&E::record>("record")
        .Field<&E::tokens>("tokens")
        .Field<&E::eventKind>("eventKind")
        .Field<&E::eventAmount>("eventAmount")
        .Field<&E::eventMember>("eventMember")
        .Field<&E::eventPick>("eventPick")
        .Field<&E::leaveScene>("leaveScene")
        .StaticField("Instance", &E::Instance)
        .Method<&E::get_Instance>("get_Instance")
        .Method<&E::set_Instance>("set_Instance")
        .Method<&E::Start>("Start")
        .Method<&E::OnDestroy>("OnDestroy")
        .Method<&E::Update>("Update")
        .Method<&E::BuildList>("BuildList")
        .Method<&E::ExpandText>("ExpandText")
        .Method<&E::IsOptionShown>("IsOptionShown")
        .Method<&E::CanAfford>("CanAfford")
        .Method<&E::ChooseOption>("ChooseOption")
        .Method<&E::CycleAllRecords>("CycleAllRecords")
        .Method<&E::Option<0>>("Option0")
        .Method<&E::Option<1>>("Option1")
        .Method<&E::Option<2>>("Option2")
        .Method<&E::Option<3>>("Option3")
        .Method<&E::Option<4>>("Option4")
        .Method<&E::Option<5>>("Option5");
    EncounterScreen::InitializeStatics();
}
} // namespace Morrowcart
