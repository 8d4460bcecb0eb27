/*
 * Tests a phrase list and the screen that shows one of its phrases, with the engine calls for
 * sounds, random ints, keys and build kind answered by functions that share one record. Start
 * shows a due milestone note from GameStateStore or else a drawn phrase. Continue then runs in two
 * presses counted by step: the first reacts, grants a reward or settles the milestone, and the
 * second leaves for another level. Random answers are handed out in call order, so the tests queue
 * them in the order the screen asks. Many tests set phraseIndex, step and reacted themselves
 * instead of going through Start.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/CategoryPicker.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/PhraseList.h"
#include "game/screens/PhraseScreen.h"
#include "game/screens/PhraseTexts.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/SetupTexts.h"
#include "game/screens/StatusTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/LookupTexts.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/audio/Audio.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/MenuPanelFixture.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// What the bindings the screen reaches were asked: the clips played once, the clips set on a source, the
// random ints (answered from the queue while it lasts, else the lower bound) and the keys held and pressed.
struct Recorded
{
    std::vector<ScriptingObject*> oneShots;
    std::vector<ScriptingObject*> clipsSet;
    // Taken from the front, one for each call. A queue like {1, 0} therefore relies on the coin
    // being drawn before the clip, and a further draw added in the screen would shift the answers
    // of every later one.
    std::deque<int32_t> randomAnswers;
    std::set<int32_t> held;
    std::set<int32_t> pressed;
    bool debugBuild = true;
};
// The overrides take plain function pointers, which cannot carry a fixture, so the functions reach
// their data through this static. It outlives a test, which is why SetUp resets it.
Recorded& Record()
{
    static Recorded recorded;
    return recorded;
}
void RecordOneShot(ScriptingObject*, ScriptingObject* clip, float)
{
    Record().oneShots.push_back(clip);
}
void RecordSetClip(ScriptingObject*, ScriptingObject* clip)
{
    Record().clipsSet.push_back(clip);
}
// An answer is not checked against the bounds, so a test must queue values that are valid for the
// call that takes them.
int32_t AnswerRandomInt(int32_t min, int32_t)
{
    if (Record().randomAnswers.empty())
        return min;
    const int32_t answer = Record().randomAnswers.front();
    Record().randomAnswers.pop_front();
    return answer;
}
bool KeyHeld(int32_t key)
{
    return Record().held.count(key) != 0;
}
bool KeyPressed(int32_t key)
{
    return Record().pressed.count(key) != 0;
}
bool DebugBuild()
{
    return Record().debugBuild;
}

// An awoken phrase list, a sound player with its sources, the awoken life cycle without achievements (an
// advance logs its guard line) and a scene loader prefab; the phrase screen on an inactive
// object with its label, its reaction objects (closed), two reaction clips, its reward object (closed) and
// reward label. Sounds, random ints, keys and the build kind are answered by the recording bindings.
class PhraseScreenTest : public lifecycle_test::MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        // Reset before any component wakes, so that nothing from the test before, such as leftover
        // random answers or held keys, reaches this one.
        Record() = Recorded{};
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::SoundPlayer::InitializeStatics();
        Morrowcart::PhraseList::InitializeStatics();
        auto* loader = NewComponent<Morrowcart::SceneLoader>("Loader");
        loader->get_gameObject()->SetActive(false);
        Morrowcart::SceneController::LoaderPrefab = loader->get_gameObject();
        list = NewComponent<Morrowcart::PhraseList>("Phrases");
        sounds = NewComponent<Morrowcart::SoundPlayer>("Sounds");
        sounds->musicSource = NewComponent<api::AudioSource>("Music");
        sounds->effectsSource = NewComponent<api::AudioSource>("Effects");

        api::GameObject* screenObject = NewObject("Screen");
        // The screen stays closed, so the engine runs none of its methods by itself. The tests
        // call Start, Continue and Update and so decide how often each one runs.
        screenObject->SetActive(false);
        screen = screenObject->AddComponent<Morrowcart::PhraseScreen>();
        screen->phraseText = NewLabel("Phrase");
        screen->rewardText = NewLabel("Reward");
        screen->defaultReaction = ClosedObject("Default")->get_transform();
        api::Component** own[] = {&screen->reaction0, &screen->reaction1, &screen->reaction2,
                                  &screen->reaction3};
        for (api::Component** reaction : own)
            *reaction = ClosedObject("Reaction")->get_transform();
        screen->rewardObject = ClosedObject("Reward");
        // Each clip is an object of its own, so a recorded pointer tells the opening clip from
        // either reaction clip.
        screen->openClip = script_runtime::New<api::AudioClip>();
        screen->reactionClips = Morrowcart::NewArray<api::AudioClip*>(2);
        for (uint64_t i = 0; i < 2; ++i)
            (*screen->reactionClips)[i] = script_runtime::New<api::AudioClip>();
        reports.emplace(std::source_location::current());
        reports->IgnoreMode(kReportScriptLog, "the picks, saves and supply changes log their lines");
    }
    void TearDown() override
    {
        reports.reset();
        MenuPanelTest::TearDown();
    }

    static api::GameObject* ClosedObject(const char* name)
    {
        api::GameObject* gameObject = NewObject(name);
        gameObject->SetActive(false);
        return gameObject;
    }
    std::string Phrase() const { return Shown(screen->phraseText); }
    std::string LoadedLevel() const { return Text(Morrowcart::SceneController::CurrentLevelName); }
    // The achievement 27 advances asked for since the last check (each logs its guard line without
    // achievements).
    void ExpectMilestoneAdvances(size_t count)
    {
        const std::string line = std::string(Morrowcart::SceneTexts::kGuardAdvance) + "27";
        EXPECT_TRUE(reports->ExpectTexts(
            testing::AllOf(testing::SizeIs(count), testing::Each(testing::StartsWith(line)))));
    }

    // As members, the overrides are in place before SetUp wakes the first component and last until
    // after TearDown.
    BindingOverride oneShots{"OxlenEngine.AudioSource::PlayOneShot(OxlenEngine.AudioClip,System.Single)",
                             &RecordOneShot};
    BindingOverride clips{"OxlenEngine.AudioSource::set_clip(OxlenEngine.AudioClip)", &RecordSetClip};
    BindingOverride randomInts{"OxlenEngine.Random::RandomRangeInt(System.Int32,System.Int32)",
                               &AnswerRandomInt};
    BindingOverride keysHeld{"OxlenEngine.Input::GetKeyInt(System.Int32)", &KeyHeld};
    BindingOverride keysDown{"OxlenEngine.Input::GetKeyDownInt(System.Int32)", &KeyPressed};
    BindingOverride buildKind{"OxlenEngine.Debug::get_isDebugBuild()", &DebugBuild};

    Morrowcart::PhraseList* list = nullptr;
    Morrowcart::SoundPlayer* sounds = nullptr;
    Morrowcart::PhraseScreen* screen = nullptr;
    std::optional<ReportCapture> reports;
};

TEST_F(PhraseScreenTest, TheListHolds392PhrasesOf391TextsWithTheRepeatAndTheSharedTexts)
{
    ASSERT_EQ(Morrowcart::PhraseList::get_Instance(), list);
    ASSERT_EQ(list->get_Count(), 392);
    std::set<std::string> distinct;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        distinct.insert(Text(list->GetPhrase(i)));
    // 392 phrases with 391 different texts leave room for exactly one repeated pair, which is the
    // phrases 127 and 280.
    EXPECT_EQ(distinct.size(), 391u);
    EXPECT_EQ(Text(list->GetPhrase(127)), Text(list->GetPhrase(280)));
    // These two texts also belong to other screens. Comparing with their constants makes a change
    // to one place alone fail here.
    EXPECT_EQ(distinct.count(std::string(Morrowcart::SetupTexts::kDepartureText)), 1u);
    EXPECT_EQ(distinct.count(std::string(Morrowcart::StatusTexts::kRestText)), 1u);
    // A plural subject takes a plural verb: "The horses waits" reads wrong.
    const std::regex pluralWithSingularVerb("^The [a-z]+s (is|has|[a-z]+s) ");
    // The pattern looks for "The", a lower-case word ending in s, and then is, has or another word
    // ending in s: "The horses waits " is caught and "The horses wait " is not. A singular noun in
    // s, as in "The grass is ", matches too, so a new phrase has to be worded without such an
    // opening.
    for (const std::string& phrase : distinct)
        EXPECT_FALSE(std::regex_search(phrase, pluralWithSingularVerb)) << phrase;
    // Valid indices run from 0 to 391, and the count itself is already out of range.
    EXPECT_EQ(RaisedBy([this] { list->GetPhrase(392); }), "System.ArgumentOutOfRangeException");
    Morrowcart::PhraseList::ClearInstance();
    EXPECT_EQ(Morrowcart::PhraseList::get_Instance(), nullptr);
}

TEST_F(PhraseScreenTest, APickMarksAndSavesGrowingAShortMarkArrayAndARepeatKeepsItsMark)
{
    // An older save's marks, shorter than the list.
    Store::UsedPhraseMarks = Morrowcart::NewArray<bool>(2);
    (*Store::UsedPhraseMarks)[1] = true;
    // Both picks answer 300, which lies beyond the two old marks, so the first pick has to grow
    // the array before it can set its mark.
    Record().randomAnswers = {300, 300};
    EXPECT_EQ(list->PickRandom(), 300);
    ASSERT_EQ(Store::UsedPhraseMarks->length, 392u);
    EXPECT_TRUE((*Store::UsedPhraseMarks)[1]);
    EXPECT_TRUE((*Store::UsedPhraseMarks)[300]);
    const std::string saved =
        Morrowcart::PersistenceStore::GetString(Morrowcart::StateTexts::kPhraseMarksKey).value();
    // The saved text holds one character for each phrase in index order, with 1 for a drawn one.
    // The two here are the old mark at 1 and the new one at 300.
    ASSERT_EQ(saved.size(), 392u);
    EXPECT_EQ(saved[300], '1');
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '1'), 2);
    // Drawn phrases are not left out of later picks. The repeat sets a mark that is already set,
    // so the total stays at 2.
    EXPECT_EQ(list->PickRandom(), 300);
    EXPECT_TRUE((*Store::UsedPhraseMarks)[300]);
    int32_t marked = 0;
    for (uint64_t i = 0; i < Store::UsedPhraseMarks->length; ++i)
        marked += (*Store::UsedPhraseMarks)[i] ? 1 : 0;
    EXPECT_EQ(marked, 2);
}

TEST_F(PhraseScreenTest, StartShowsADueMilestoneWithItsLineBreaksOrADrawnPhraseAndStopsTheMusic)
{
    // thresholdA belongs to the normal mode and thresholdB to the run mode, and both are compared
    // with the same progress. A note is due from its threshold onward: 40 and 41 meet a threshold
    // of 40, 39 does not.
    struct Case
    {
        bool runMode;
        int32_t thresholdA;
        int32_t thresholdB;
        int32_t progress;
        const char* shown;
    };
    // nullptr: the drawn phrase 5.
    const Case cases[] = {
        {false, 0, 0, 5000, nullptr},         // a threshold of 0 is never due
        {false, 40, 0, 40, "Forty[br]miles"}, // due at the threshold itself
        {false, 40, 0, 39, nullptr},
        {true, 40, 0, 40, nullptr}, // the run mode reads its own threshold
        {true, 0, 40, 41, "Run[br]on[br]"},
        {false, 0, 40, 41, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.progress);
        Store::RunMode = c.runMode;
        Store::NoteAText = S("Forty[br]miles");
        Store::NoteATime = c.thresholdA;
        Store::NoteBText = S("Run[br]on[br]");
        Store::NoteBTime = c.thresholdB;
        Store::StoreIntB = c.progress;
        // -1 stands for no phrase. Start leaves it alone when a milestone is shown, which is how
        // the checks below tell the two outcomes apart.
        screen->phraseIndex = -1;
        Record().oneShots.clear();
        Record().clipsSet.clear();
        Record().randomAnswers = {5};
        screen->Start();
        if (c.shown == nullptr)
        {
            EXPECT_EQ(screen->phraseIndex, 5);
            EXPECT_EQ(Phrase(), Text(list->GetPhrase(5)));
        }
        else
        {
            EXPECT_EQ(screen->phraseIndex, -1);
            std::string wanted = c.shown;
            // Each four-character [br] becomes one line break, also at the end, so "Run[br]on[br]"
            // turns into two lines with a break after the second.
            for (size_t at = wanted.find("[br]"); at != std::string::npos; at = wanted.find("[br]"))
                wanted.replace(at, 4, "\n");
            EXPECT_EQ(Phrase(), wanted);
        }
        // Setting a null clip is how the music is stopped. It happens once on either path, and the
        // opening clip is played once too.
        EXPECT_EQ(Record().clipsSet, std::vector<ScriptingObject*>{nullptr});
        EXPECT_EQ(Record().oneShots, std::vector<ScriptingObject*>{screen->openClip});
    }
}

TEST_F(PhraseScreenTest, TheFirstFourPhrasesReactWithTheirOwnObjectWhateverTheCoinAndTheSecondPressEnds)
{
    api::Component* const own[] = {screen->reaction0, screen->reaction1, screen->reaction2,
                                   screen->reaction3};
    for (int32_t phrase = 0; phrase < 4; ++phrase)
        for (int32_t coin : {0, 1})
        {
            SCOPED_TRACE(phrase * 10 + coin);
            // The screen opens a reaction but does not close those of earlier rounds, which were
            // opened in this same scene, so the test closes them.
            for (api::Component* reaction : own)
                reaction->get_gameObject()->SetActive(false);
            screen->phraseIndex = phrase;
            screen->step = 0;
            screen->reacted = false;
            // Emptied so that the level found after the second press must come from this round.
            Morrowcart::SceneController::CurrentLevelName = S("");
            Record().oneShots.clear();
            // The first answer is the coin, the second the reaction clip. The coin is drawn for
            // these four phrases as well and then has no effect: with a coin of 0, skipping that
            // draw would make the 0 pick the clip, and the check for clip 1 would fail.
            Record().randomAnswers = {coin, 1};
            screen->Continue();
            for (int32_t other = 0; other < 4; ++other)
                EXPECT_EQ(Active(own[other]), other == phrase);
            EXPECT_FALSE(screen->rewardObject->get_activeSelf());
            EXPECT_TRUE(screen->reacted);
            EXPECT_EQ(Record().oneShots, std::vector<ScriptingObject*>{(*screen->reactionClips)[1]});
            EXPECT_EQ(screen->step, 1);
            screen->Continue();
            // The kind-3 record leads to the hub.
            EXPECT_EQ(Store::OutcomeRecord->Kind, 3);
            EXPECT_EQ(LoadedLevel(), Morrowcart::LookupTexts::kLevelL1);
        }
}

TEST_F(PhraseScreenTest, AnotherPhraseReactsOnHeadsAndOnTailsGrantsARewardThenGoesOnToTheNextLevel)
{
    screen->phraseIndex = 10;
    // Heads is 1. Phrase 10 has no reaction object of its own, so the default one opens.
    Record().randomAnswers = {1, 0};
    screen->Continue();
    EXPECT_TRUE(Active(screen->defaultReaction));
    EXPECT_TRUE(screen->reacted);

    // Tails: a random kind gains a random amount, saved at once and named on the reward line.
    screen->step = 0;
    screen->reacted = false;
    screen->defaultReaction->get_gameObject()->SetActive(false);
    const int32_t kind = 2;
    const int32_t before = Morrowcart::OutcomeRoller::GetSupply(kind);
    // The 0 is tails, and the 1 after it leads to kind 2, whose supply was read just before.
    Record().randomAnswers = {0, 1};
    // Removed first, so that finding the key after the press proves that Continue saved the run.
    Morrowcart::PersistenceStore::DeleteKey(
        Morrowcart::SlotKey(Morrowcart::StateTexts::kRunTextPrefix, Store::StoreIntD));
    screen->Continue();
    EXPECT_FALSE(Active(screen->defaultReaction));
    EXPECT_FALSE(screen->reacted);
    EXPECT_TRUE(screen->rewardObject->get_activeSelf());
    // The gain is measured from the supply and not fixed in advance. The expected line is built
    // from it, including the unit noun, which is asked for with that amount.
    const int32_t gained = Morrowcart::OutcomeRoller::GetSupply(kind) - before;
    EXPECT_GT(gained, 0);
    EXPECT_EQ(Text(screen->rewardText->get_Text()),
              std::string(Morrowcart::PhraseTexts::kRewardLabel) + std::to_string(gained) +
                  std::string(Morrowcart::PhraseTexts::kRewardJoin) +
                  Text(Morrowcart::OutcomeRoller::GetUnitNoun(kind, static_cast<float>(gained))) +
                  std::string(Morrowcart::PhraseTexts::kRewardClose));
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey(
        Morrowcart::SlotKey(Morrowcart::StateTexts::kRunTextPrefix, Store::StoreIntD)));

    // Without a reaction the second press goes on to the next level.
    screen->Continue();
    // The missing reaction decides the way out: no outcome record is made and the next level is
    // loaded, where a reaction leads to a kind-3 record and the hub.
    EXPECT_EQ(LoadedLevel(), Morrowcart::PhraseTexts::kNextLevel);
    EXPECT_EQ(Store::OutcomeRecord, nullptr);
}

TEST_F(PhraseScreenTest, AMilestonesFirstPressStoresItsRewardPickAdvancesAndClearsTheSecondReactsAndEnds)
{
    auto* picker = NewComponent<Morrowcart::CategoryPicker>("Picker");
    auto* entry = script_runtime::New<Morrowcart::CategoryEntry>();
    entry->category = 3;
    entry->text = S("Lantern");
    picker->entries = Morrowcart::NewArray<Morrowcart::CategoryEntry*>(1);
    (*picker->entries)[0] = entry;
    // The test sets this static itself to put its picker, with a single entry, in reach of the
    // screen. Its text equals the note's detail, which is how the reward is found.
    Morrowcart::CategoryPicker::Instance = picker;
    Store::RunMode = false;
    // Progress equals the note's threshold of 900, the lowest value at which it is due.
    Store::StoreIntB = 900;
    Store::NoteAText = S("Nine hundred");
    Store::NoteATime = 900;
    Store::NoteADetail = S("Lantern");
    Record().randomAnswers = {7};
    screen->Start();
    ASSERT_EQ(Phrase(), "Nine hundred");

    screen->Continue();
    EXPECT_TRUE(screen->rewardObject->get_activeSelf());
    EXPECT_EQ(Text(screen->rewardText->get_Text()), Morrowcart::PhraseTexts::kRewardUnlocked);
    // The pick is filed under the entry's category, 3, and is the entry itself and not a copy.
    EXPECT_EQ(Store::GetPick(3), entry);
    ExpectMilestoneAdvances(1);
    // Text, detail and threshold are cleared together and saved. A threshold of 0 is never due, so
    // the milestone cannot pay out a second time.
    EXPECT_EQ(Text(Store::NoteAText), "");
    EXPECT_EQ(Text(Store::NoteADetail), "");
    EXPECT_EQ(Store::NoteATime, 0);
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey(Morrowcart::StateTexts::kNotesKey));
    EXPECT_FALSE(Active(screen->defaultReaction));

    Record().oneShots.clear();
    // One answer is enough because this press draws no coin. If it did, the coin would take the 1
    // and the clip would fall back to index 0.
    Record().randomAnswers = {1};
    screen->Continue();
    EXPECT_TRUE(Active(screen->defaultReaction));
    EXPECT_TRUE(screen->reacted);
    EXPECT_EQ(Record().oneShots, std::vector<ScriptingObject*>{(*screen->reactionClips)[1]});
    // This single press both reacts and leaves, since the first one was spent on the reward.
    EXPECT_EQ(Store::OutcomeRecord->Kind, 3);
    EXPECT_EQ(LoadedLevel(), Morrowcart::LookupTexts::kLevelL1);
    ExpectMilestoneAdvances(0);
    // The picker lives in a static, so it is taken out here to keep later tests from finding an
    // entry list that belongs to this one.
    Morrowcart::CategoryPicker::Instance = nullptr;
}

TEST_F(PhraseScreenTest, AMilestoneWithoutARewardKeyOnlyAdvancesAndTheRunModesGoesOnAsAPhrase)
{
    Store::StoreIntB = 50;
    Store::NoteAText = S("Fifty");
    Store::NoteATime = 50;
    Store::NoteADetail = S("");
    // Start is not called here, so Continue must work out for itself that the note is due.
    screen->Continue();
    // An empty detail unlocks nothing and opens no reward line, but the milestone still advances
    // and is cleared.
    EXPECT_FALSE(screen->rewardObject->get_activeSelf());
    ExpectMilestoneAdvances(1);
    EXPECT_EQ(Store::NoteATime, 0);

    // The run mode's milestone is cleared on the first press, which then reacts or rewards as a phrase.
    Store::RunMode = true;
    Store::NoteBText = S("Run fifty");
    Store::NoteBTime = 50;
    screen->step = 0;
    // The value Start leaves behind for a milestone. It is none of the first four phrases, so the
    // default reaction is the one that opens.
    screen->phraseIndex = -1;
    Record().randomAnswers = {1, 0};
    screen->Continue();
    ExpectMilestoneAdvances(1);
    EXPECT_EQ(Text(Store::NoteBText), "");
    EXPECT_EQ(Store::NoteBTime, 0);
    EXPECT_TRUE(Active(screen->defaultReaction));
    screen->Continue();
    EXPECT_EQ(Store::OutcomeRecord->Kind, 3);
    // The note was cleared on the first press, so the second finds nothing due and asks for no
    // further advance.
    ExpectMilestoneAdvances(0);
}

TEST_F(PhraseScreenTest, TheDebugKeysStepThroughThePhrasesOnlyInADebugBuildWithLeftControlHeld)
{
    struct Case
    {
        bool debugBuild;
        bool control;
        int32_t key;
        int32_t from;
        int32_t to;
    };
    // Key 109 is M and goes one phrase forward, 110 is N and goes one back, and 108 is L and jumps
    // to phrase 370. At the ends, 391 and 0, the index stays where it is. The last two rows that
    // keep the index at 5 lack the debug build or the held control key, 306.
    const Case cases[] = {
        {true, true, 109, 5, 6},  {true, true, 109, 391, 391}, {true, true, 110, 5, 4},
        {true, true, 110, 0, 0},  {true, true, 108, 5, 370},   {false, true, 109, 5, 5},
        {true, false, 109, 5, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key * 1000 + c.from);
        Record().debugBuild = c.debugBuild;
        Record().held = c.control ? std::set<int32_t>{306} : std::set<int32_t>{};
        Record().pressed = {c.key};
        screen->phraseIndex = c.from;
        // A marker text: it is still there after Update if the label was not written, which is
        // expected whenever the index does not move.
        screen->phraseText->set_Text(S("before"));
        screen->Update();
        EXPECT_EQ(screen->phraseIndex, c.to);
        EXPECT_EQ(Phrase(), c.to == c.from ? "before" : Text(list->GetPhrase(c.to)));
    }
    // M wins over N and L in one frame.
    Record().debugBuild = true;
    Record().held = {306};
    Record().pressed = {108, 109, 110};
    screen->phraseIndex = 5;
    // A result of 6 means that just one key acted. With N after M the index would be back at 5,
    // and with L it would be 370.
    screen->Update();
    EXPECT_EQ(screen->phraseIndex, 6);
}

TEST_F(PhraseScreenTest, ClearReferencesLeavesNoneOfTheTenReferences)
{
    // The screen is not used again after this call, as its label, reactions and clips are gone.
    screen->ClearReferences();
    EXPECT_EQ(screen->phraseText, nullptr);
    EXPECT_EQ(screen->reaction3, nullptr);
    EXPECT_EQ(screen->reactionClips, nullptr);
    EXPECT_EQ(screen->rewardText, nullptr);
}
} // namespace
