/*
 * Checks what happens when a run ends: tally lines and score, their timed reveal, score
 * submission, phrase awards, achievements and sharing. The base fixture fills the static game
 * store with a named party and replaces engine calls with recorders. A typical test sets store
 * counters, calls BuildTally, moves the scene clock, steps RevealTick, then compares sounds,
 * service log lines and stored values. A derived fixture adds a window and loopback server for the
 * feed dialog. The store, singletons and recording lists are static, so set-up must reset them
 * before a test acts. The last test compares supply texts from several screens with their
 * counters.
 */
#include "Assets/Plugins/iOS/SocialFeedIntegration.h"
#include "Assets/Plugins/iOS/SocialFeedSettings.h"
#include "Platform/SocialNetwork/LoginRedirect.h"
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/OpenURL.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/AvatarList.h"
#include "game/screens/PhraseList.h"
#include "game/screens/RepairGame.h"
#include "game/screens/RunEndScreens.h"
#include "game/screens/RunEndTexts.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/screens/ScoreTableTexts.h"
#include "game/screens/TradePanelTexts.h"
#include "game/screens/TravelPanels.h"
#include "game/screens/WaitPanel.h"
#include "game/services/StubPlatformService.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/StateTexts.h"
#include "script_api/audio/Audio.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/MenuPanelFixture.h"

#include <gmock/gmock.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using Tally = Morrowcart::ScoreTallyScreen;
namespace RunEndScreenTexts = Morrowcart::RunEndTexts;

// The list is a function-local static because the binding override takes a plain function pointer,
// which cannot reach the fixture's members. It outlives a test, so SetUp has to clear it.
std::vector<ScriptingObject*>& OneShots()
{
    static std::vector<ScriptingObject*> clips;
    return clips;
}
void RecordTallyOneShot(ScriptingObject*, ScriptingObject* clip, float)
{
    OneShots().push_back(clip);
}
std::vector<std::string>& Opened()
{
    static std::vector<std::string> urls;
    return urls;
}
void RecordTallyURL(ScriptingString* url)
{
    // The script string is turned into a std::string here, so the recorded address does not depend
    // on the script object staying alive.
    Opened().push_back(ServicesTest::Text(url));
}

// The run's end over an awoken life cycle (without achievements: an advance logs its guard line), a sound
// player whose one-shots are recorded, a scene loader prefab, an awoken phrase list, the score table and an
// avatar list; a party of five named members; the tally screen on a closed object with its label, after,
// award and reveal objects, share controls and clips, twenty characters a line.
class RunEndTest : public lifecycle_test::MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        // Both recording lists still hold what the previous test left in them, so they are emptied
        // before anything here can play a sound or open an address.
        OneShots().clear();
        Opened().clear();
        Morrowcart::SoundPlayer::InitializeStatics();
        Morrowcart::PhraseList::InitializeStatics();
        Morrowcart::AvatarList::InitializeStatics();
        Morrowcart::ScoreTablePanel::InitializeStatics();
        auto* loader = NewComponent<Morrowcart::SceneLoader>("Loader");
        // The loader serves as a prefab, so its object is switched off before SceneController gets
        // hold of it. Continue needs the prefab when it changes the scene.
        loader->get_gameObject()->SetActive(false);
        Morrowcart::SceneController::LoaderPrefab = loader->get_gameObject();
        sounds = NewComponent<Morrowcart::SoundPlayer>("Sounds");
        sounds->musicSource = NewComponent<api::AudioSource>("Music");
        sounds->effectsSource = NewComponent<api::AudioSource>("Effects");
        phrases = NewComponent<Morrowcart::PhraseList>("Phrases");
        auto* avatars = NewComponent<Morrowcart::AvatarList>("Avatars");
        // An empty array rather than null: the list has no avatars to look through, but its
        // entries can still be walked.
        avatars->entries = Morrowcart::NewArray<Morrowcart::AvatarEntry*>(0);
        // A popup on screen: the unlocks' popups wait in the queue.
        avatars->currentMilestone = 3;
        avatars->currentStage = 3;
        avatars->currentAchievement = 3;
        Morrowcart::AvatarList::Instance = avatars;
        // Marks and score tables come before the new run, and the members are ensured after it,
        // because the loop below writes names straight into the five member slots.
        Store::LoadProgressMarks();
        Store::EnsureScoreTables();
        Store::NewRun(false);
        Store::EnsureMembers();
        const char* names[] = {"Ada", "Bram", "Cato", "Dina", "Esk"};
        for (uint64_t i = 0; i < 5; ++i)
            (*Store::Members)[i]->Name = S(names[i]);

        api::GameObject* screenObject = NewObject("Tally");
        // The object is closed before the component is added, and Construct is then called by
        // hand, so the fields below are filled in on a screen that is not running in the scene.
        screenObject->SetActive(false);
        tally = screenObject->AddComponent<Tally>();
        tally->Construct();
        tally->tallyLabel = NewLabel("Tally");
        tally->afterObject = NewObject("After");
        tally->revealObject = NewObject("Reveal");
        tally->awardPanel = NewObject("Awards");
        tally->awardPanel->SetActive(false);
        tally->awardLabel = NewLabel("Award");
        tally->firstShareControl = NewObject("Share");
        // The odd x and z values are there to be changed: the reveal's last step sets both to 0
        // and keeps y, which a control starting at the origin could not show.
        tally->firstShareControl->get_transform()->set_localPosition({7.0f, 3.0f, 2.0f});
        tally->secondShareControl = NewObject("Post");
        // The four clips are separate objects, so comparing pointers in OneShots tells which sound
        // was played, not merely that one was.
        for (api::AudioClip** clip : {&tally->clickA, &tally->clickB, &tally->finalSound, &tally->awardSound})
            *clip = script_runtime::New<api::AudioClip>();
        // The expected pad counts rest on this width. A label, its dots and its number fill 19
        // characters, the twentieth being the one the pad sum leaves out.
        tally->lineWidth = 20;
        // The capture starts last, so reports from building the fixture are not in it, and
        // Advanced counts from an empty list.
        reports.emplace(std::source_location::current());
        reports->IgnoreMode(kReportScriptLog, "the saves, scores and tallies log their lines");
        reports->Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        reports->Ignore("cannot show its text: the scene has no UIManager",
                        "the controls' scene has no kit manager");
        reports->Ignore("No secret service answers", "the game's tests run without a session bus");
    }
    void TearDown() override
    {
        // The capture ends before the base fixture takes its objects apart, so reports made during
        // that work do not reach it.
        reports.reset();
        MenuPanelTest::TearDown();
    }

    // Copies the tally's script strings into plain ones, label and value texts in turn. An even
    // index is thus a label and an odd index its value, which the index checks in the tests rely
    // on.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < tally->lines->GetCount(); ++i)
            lines.push_back(Text((*tally->lines)[i]));
        return lines;
    }
    // The two texts of a line as the tally makes them: the separator, label and pads; the value's text.
    static std::vector<std::string> Line(const std::string& label, float value, int width = 20)
    {
        const std::string number = Tally::NumberText(value);
        // Worked example: "Distance" with 120 gives 20 - 1 - 8 - 3 = 8 dots. The sizes are cast to
        // int so that a label that is too long gives a negative count, which the max below turns
        // into no dots.
        const int pads = width - 1 - static_cast<int>(label.size()) - static_cast<int>(number.size());
        return {"\n" + label + std::string(std::max(0, pads), '.'), number};
    }
    static void Append(std::vector<std::string>& lines, const std::vector<std::string>& more)
    {
        lines.insert(lines.end(), more.begin(), more.end());
    }
    // Every text revealed, one per half second of scene clock.
    void RevealAll()
    {
        // The cap of 200 rounds ends the loop if a tick stops moving nextLine, so a broken reveal
        // fails the test's checks instead of hanging it.
        for (int i = 0; i < 200 && tally->nextLine < tally->lines->GetCount(); ++i)
        {
            // Slightly more than the half second between texts, so float rounding in the clock
            // cannot leave a tick just short of the interval.
            Morrowcart::SceneController::GameTime += 0.51f;
            tally->RevealTick();
        }
        // The loop stops once the last text is out. This extra tick runs the closing step, which
        // submits the score, resets the run and decides on sharing.
        tally->RevealTick();
    }
    // The achievement keys advanced since the last call (each logs its guard line without achievements).
    std::vector<int> Advanced()
    {
        // Each advance shows up as a guard text followed by its key, so the number is parsed from
        // what follows the guard. The keys keep the order of the advances, and the tests compare
        // that order too.
        std::vector<int> keys;
        const std::string guard(Morrowcart::SceneTexts::kGuardAdvance);
        const std::vector<ReportCapture::Report>& all = reports->Reports();
        // Starts at the count seen by the previous call, so a test can call this once to discard
        // earlier keys and again to get those of a single step.
        for (size_t i = seenReports; i < all.size(); ++i)
            if (all[i].text.starts_with(guard))
                keys.push_back(std::stoi(all[i].text.substr(guard.size())));
        seenReports = all.size();
        // The wildcard accepts whatever has been reported up to now. The returned keys are what
        // the test checks, not the wording of the log.
        reports->ExpectTexts(testing::_);
        return keys;
    }
    // Reading the log also empties it: lines without the prefix are dropped for good, and a second
    // call sees just what was logged in between.
    std::vector<std::string> ServiceCalls(std::string_view prefix)
    {
        std::vector<std::string> calls;
        for (const std::string& line : TakeLog())
            if (line.starts_with(prefix))
                calls.push_back(line);
        return calls;
    }

    // The overrides are members with initializers, so they are in place before SetUp runs and last
    // until the fixture is destroyed, after TearDown.
    BindingOverride oneShots{"OxlenEngine.AudioSource::PlayOneShot(OxlenEngine.AudioClip,System.Single)",
                             &RecordTallyOneShot};
    BindingOverride urls{"OxlenEngine.Application::OpenURL(System.String)", &RecordTallyURL};
    Morrowcart::SoundPlayer* sounds = nullptr;
    Morrowcart::PhraseList* phrases = nullptr;
    Tally* tally = nullptr;
    // Optional, so that the capture can begin late in SetUp and end early in TearDown instead of
    // living as long as the fixture.
    std::optional<ReportCapture> reports;
    size_t seenReports = 0;
};

TEST_F(RunEndTest, TallyLinesPadToTheWidthAndRoundHalvesToEven)
{
    // PadFor and AddProductLine are called here without BuildTally, so the test supplies the list
    // that the lines are added to.
    tally->lines = script_runtime::New<ScriptingList<ScriptingString*>>();
    EXPECT_EQ(tally->PadFor("Distance", 120.0f), "........");
    // The label alone has 20 characters: 20 - 1 - 20 - 1 = -2, so no dots. The next label has 18
    // and hits the boundary exactly: 20 - 1 - 18 - 1 = 0.
    EXPECT_EQ(tally->PadFor("Twenty characters ok", 5.0f), "");
    EXPECT_EQ(tally->PadFor("Eighteen character", 5.0f), "");
    struct Case
    {
        float count;
        float factor;
        float value;
    };
    // The halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4, 1.5 becomes 2 and 4.5
    // becomes 4. The last case, 1.3, is an ordinary rounding down to 1.
    for (const Case& c : {Case{5.0f, 0.5f, 2.0f}, Case{7.0f, 0.5f, 4.0f}, Case{3.0f, 0.5f, 2.0f},
                          Case{9.0f, 0.5f, 4.0f}, Case{4.0f, 0.25f, 1.0f}, Case{13.0f, 0.1f, 1.0f}})
        EXPECT_EQ(tally->AddProductLine("Label", c.count, c.factor), c.value) << c.count << " x " << c.factor;
    const std::vector<std::string> lines = Lines();
    // Six products at two texts each make twelve, so the value line added next takes indexes 12
    // and 13.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), Line("Label", 2.0f));
    // A plain value is returned unchanged, and a label that fills the width is kept whole, without
    // dots and without being cut.
    EXPECT_EQ(tally->AddValueLine("Twenty characters ok", 250.0f), 250.0f);
    EXPECT_EQ(Lines()[13], "250");
    EXPECT_EQ(Lines()[12], "\nTwenty characters ok");
}

TEST_F(RunEndTest, ANormalRunThatArrivedGivesEveryLineOfItsScore)
{
    Store::RunMode = false;
    Store::StartOption = 3;
    Store::EntryHistory->Add(4);
    // Entry 20 in the history is what makes this run count as arrived. Without it BuildTally
    // leaves success false and the score rests on the miles alone.
    Store::EntryHistory->Add(20);
    Store::StoreIntB = 2345;
    Store::Condition = 67;
    Store::Supply1 = 12.5f;
    Store::Supply12 = 9;
    Store::Supply3 = 4;
    Store::Supply8 = 150;
    Store::Supply2 = 37;
    Store::Supply9 = 11;
    Store::HoursElapsed = 118;
    Store::ExtraConsumption = true;
    (*Store::Members)[1]->Status = Morrowcart::MemberRecord::kDown;
    (*Store::Members)[2]->Status = Morrowcart::MemberRecord::kDead;
    (*Store::Members)[3]->Status = Morrowcart::MemberRecord::kUnderCondition;
    (*Store::Members)[4]->RoleFlag = true;
    // The party gives one healthy, one weakened and one marked traveller. The dead member gets no
    // line, and neither does the last one, whose RoleFlag keeps him out of the healthy count
    // although his status was left alone.
    tally->BuildTally();
    EXPECT_TRUE(tally->success);
    EXPECT_FALSE(tally->afterObject->get_activeSelf());
    EXPECT_EQ(Text(tally->leaderName), "Ada");

    std::vector<std::string> expected;
    float score = 0.0f;
    // Rebuilds a product line on its own. The value is rounded before it is added, as in the
    // tally, so the score is a sum of whole numbers: 2345 miles at 0.5 give 1172.5, shown and
    // counted as 1172.
    auto product = [&](const std::string& label, float count, float factor)
    {
        const float value = std::nearbyint(count * factor);
        Append(expected, Line(label, value));
        score += value;
    };
    product("Miles travelled 2345", 2345.0f, 0.5f);
    product("Healthy travellers 1", 1.0f, 500.0f);
    product("Weakened travellers 1", 1.0f, 400.0f);
    product("Marked travellers 1", 1.0f, 300.0f);
    product(Text(Morrowcart::StateTextTable::GetStageTextB()) + " cart at 67%", 0.67f, 500.0f);
    product("Water " + Tally::NumberText(12.5f), 12.5f, 4.0f);
    product("Tools 9", 9.0f, 0.5f);
    product("Cloth 4", 4.0f, 2.0f);
    product("Shot 150", 150.0f, 0.02f);
    product("Food: 37 rations", 37.0f, 0.04f);
    product("Money 11", 11.0f, 0.2f);
    Append(expected, Line("Hunger survived", 250.0f));
    score += 250.0f;
    // The arrival bonus is 1000 less the elapsed count: 1000 - 118 = 882.
    product("Arrived in 118 days", 882.0f, 1.0f);
    // The mode line is written out by hand because its pad count allows one character for the
    // value: 19 - 9 - 1 = 9 dots, followed by "3x".
    expected.push_back("\nRoad hard" + std::string(std::max(0, 19 - 9 - 1), '.'));
    expected.push_back("3x");
    // The factor applies to the whole sum, after the last product. Here the lines add up to 3907,
    // and 3907 x 3 = 11721.
    score *= 3.0f;
    const std::string total = Tally::NumberText(score);
    expected.push_back("\nFinal score" +
                       std::string(std::max(0, 19 - 11 - static_cast<int>(total.size())), '.'));
    expected.push_back(total);
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(tally->score, score);
}

TEST_F(RunEndTest, AModeOutsideOneToFourScoresNothingAndSubmitsNothing)
{
    Store::RunMode = false;
    Store::StartOption = 5;
    // 800 miles would be worth 400 points, so a score of 0 can only come from the mode's factor
    // and not from an empty run.
    Store::StoreIntB = 800;
    tally->BuildTally();
    EXPECT_FALSE(tally->success);
    EXPECT_EQ(tally->score, 0.0f);
    // The list ends with the mode label, its factor, the final label and the total, so the factor
    // is third from the end.
    EXPECT_EQ(Lines()[Lines().size() - 3], "0x");
    // Set-up and BuildTally may have logged service calls already. Emptying the log makes the
    // check below speak for the reveal alone.
    TakeLog();
    RevealAll();
    EXPECT_TRUE(ServiceCalls("ReportScore").empty());
    for (auto* values : {Store::ScoreValues1, Store::ScoreValues2, Store::ScoreValues3, Store::ScoreValues4,
                         Store::ScoreValues5})
        EXPECT_EQ((*values)[0], 0);
}

TEST_F(RunEndTest, AnEndlessRunNeverEndsBelowZero)
{
    auto* toggles = NewComponent<Morrowcart::NamedToggleList>("Toggles");
    toggles->entries = Morrowcart::NewArray<Morrowcart::NamedToggleEntry*>(3);
    const std::pair<const char*, float> values[] = {{"Bold", 20.0f}, {"Frail", -250.0f}, {"Off", 90.0f}};
    for (uint64_t i = 0; i < 3; ++i)
    {
        auto* entry = script_runtime::New<Morrowcart::NamedToggleEntry>();
        entry->name = S(values[i].first);
        entry->value = values[i].second;
        // Two entries are on. "Off" carries 90 but must not count: adding it to the bonus would
        // change the 3 expected further down.
        entry->on = i < 2;
        (*toggles->entries)[i] = entry;
    }
    Morrowcart::NamedToggleList::Instance = toggles;
    Store::RunMode = true;
    // The tallies are 10, 20, 30, 40 and 50, and each is worth a tenth: 1 + 2 + 3 + 4 + 5 = 15
    // points.
    for (int32_t i = 0; i < 5; ++i)
        (*Store::EndlessTallies)[static_cast<uint64_t>(i)] = 10 * (i + 1);
    Store::HoursElapsed = 2;
    tally->BuildTally();
    // 15 points, a 20% bonus of 3 and a 250% penalty of 37 clamp to 0; the turns cannot go below it.
    const std::vector<std::string> lines = Lines();
    // Five tally lines fill indexes 0 to 9. After them come the subtotal at 11, the bonus at 13,
    // the penalty at 15, the clamped sum at 17 and the turns at 19.
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[11], "15\n");
    EXPECT_EQ(lines[13], "3");
    // 250% of 15 is 37.5 and the fraction is dropped, unlike the product lines, where 37.5 would
    // round to the even 38.
    EXPECT_EQ(lines[15], "-37");
    EXPECT_EQ(lines[17], "0");
    EXPECT_EQ(lines[19], "-10");
    EXPECT_EQ(tally->score, 0.0f);
    EXPECT_EQ(lines.back(), "0");

    // Without the penalty the turns take five points each.
    (*toggles->entries)[1]->on = false;
    tally->BuildTally();
    // The penalty line stays in the list with a 0, so the later indexes do not move. The score is
    // 15 + 3 - 2 x 5 = 8.
    EXPECT_EQ(Lines()[15], "0");
    EXPECT_EQ(tally->score, 8.0f);
}

TEST_F(RunEndTest, TheRevealClicksAlternatelyAndTheLastTextSubmitsResetsAndOffersSharing)
{
    Store::RunMode = false;
    Store::StartOption = 2;
    Store::StoreIntD = 2;
    Store::StoreIntB = 40;
    Store::OptionFlagA = true;
    Store::Save(false, false);
    const std::string runKey = Morrowcart::SlotKey(Morrowcart::StateTexts::kRunTextPrefix, 2);
    // The saved run has to exist first, or the later check that its key is gone would pass without
    // proving a deletion.
    ASSERT_TRUE(Morrowcart::PersistenceStore::HasKey(runKey));
    tally->BuildTally();
    // The count is taken before the reveal, since it says which sound belongs to the last text.
    const int32_t count = tally->lines->GetCount();
    // At 0.4 nothing is due yet. At 0.6 one text is, and the second tick at the same time adds
    // none, because a new half second has to pass first.
    Morrowcart::SceneController::GameTime = 0.4f;
    tally->RevealTick();
    EXPECT_EQ(tally->nextLine, 0);
    Morrowcart::SceneController::GameTime = 0.6f;
    tally->RevealTick();
    tally->RevealTick();
    EXPECT_EQ(tally->nextLine, 1);
    EXPECT_EQ(Shown(tally->tallyLabel), Text((*tally->lines)[0]));
    TakeLog();
    RevealAll();
    // The text index picks the click: even ones play clickA, odd ones clickB, and the last text
    // plays finalSound instead. The closing tick adds no sound of its own.
    std::vector<ScriptingObject*> expected;
    for (int32_t i = 0; i + 1 < count; ++i)
        expected.push_back(i % 2 == 0 ? tally->clickA : tally->clickB);
    expected.push_back(tally->finalSound);
    EXPECT_EQ(OneShots(), expected);

    // 40 miles x 0.5 = 20, times 2 for the mode, gives 40. Mode 2 uses category index 1 and local
    // table 2, so the identifier index is one less than the mode.
    EXPECT_EQ(ServiceCalls("ReportScore"),
              std::vector<std::string>{"ReportScore " +
                                       std::string(Morrowcart::ScoreTableTexts::kCategoryIdentifiers[1]) +
                                       " 40"});
    EXPECT_EQ((*Store::ScoreValues2)[0], 40);
    EXPECT_EQ(Text((*Store::ScoreNames2)[0]), "Ada");
    // The closing step resets the store, so the tally keeps its own copy of the kind of run and
    // the mode. ShowScoreTable chooses the board from these two fields afterwards.
    EXPECT_TRUE(tally->normalRun);
    EXPECT_EQ(tally->modeNumber, 2);
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey(runKey));
    // The score row already holds "Ada" although the member's name is now empty, so the submission
    // has to come before the reset.
    EXPECT_EQ(Text((*Store::Members)[0]->Name), "");
    EXPECT_EQ(Store::StoreIntB, 0);
    EXPECT_TRUE(tally->afterObject->get_activeSelf());
    EXPECT_FALSE(tally->revealObject->get_activeSelf());
    // The scripted back end answers no for web links: no sharing.
    EXPECT_FALSE(tally->firstShareControl->get_activeSelf());
    EXPECT_FALSE(tally->secondShareControl->get_activeSelf());
    // Hiding the control does not spare it the move: x and z go from 7 and 2 to 0, while y stays
    // at 3.
    const api::Vector3 position = tally->firstShareControl->get_transform()->get_localPosition();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 3.0f);
    EXPECT_EQ(position.z, 0.0f);
}

TEST_F(RunEndTest, ShareControlsShowOnlyWithTheWebLinksAnswerAndTheOptionFlag)
{
    // The stub replaces the scripted back end, whose refusal would hide the controls whatever the
    // option says. With the stub in place the option flag alone decides.
    Morrowcart::PlatformServices::service =
        Morrowcart::AsPlatformService(NewComponent<Morrowcart::StubPlatformService>("Stub"));
    for (const bool option : {false, true})
    {
        Store::OptionFlagA = option;
        tally->afterObject->SetActive(false);
        // An empty list with nextLine at 0 counts as fully revealed, so a single tick goes
        // straight to the closing step.
        tally->lines = script_runtime::New<ScriptingList<ScriptingString*>>();
        tally->nextLine = 0;
        tally->RevealTick();
        // The false round comes first, the true round second. Both controls must follow the flag
        // in either direction, not just stay as they were.
        EXPECT_EQ(tally->firstShareControl->get_activeSelf(), option);
        EXPECT_EQ(tally->secondShareControl->get_activeSelf(), option);
    }
}

TEST_F(RunEndTest, ASubmittedScoreEntersItsLocalTableAndReachesTheBoardWhileAnUnknownBoardOnlyLogs)
{
    TakeLog();
    Tally::SubmitScore(S(std::string(Morrowcart::ScoreTableTexts::kOverallIdentifier)), S("Ada"), 1234);
    // A frame passes before the log is read, so a report that goes out on the next frame is caught
    // too. That matters most for the unknown board, where the log must hold none.
    RunFrames(1);
    EXPECT_EQ((*Store::ScoreValues5)[0], 1234);
    EXPECT_EQ(ServiceCalls("ReportScore"),
              std::vector<std::string>{
                  "ReportScore " + std::string(Morrowcart::ScoreTableTexts::kOverallIdentifier) + " 1234"});
    Tally::SubmitScore(S("no such board"), S("Ada"), 99);
    RunFrames(1);
    EXPECT_TRUE(ServiceCalls("ReportScore").empty());
    for (auto* values : {Store::ScoreValues1, Store::ScoreValues2, Store::ScoreValues3, Store::ScoreValues4})
        EXPECT_EQ((*values)[0], 0);
    // The overall table already has 1234 in its first row, so a stray 99 would turn up in the
    // second.
    EXPECT_EQ((*Store::ScoreValues5)[1], 0);
    // BoardIndex counts from zero in the order of the category identifiers.
    EXPECT_EQ(Tally::BoardIndex(Morrowcart::ScoreTableTexts::kCategoryIdentifiers[3]), 3);
}

TEST_F(RunEndTest, ContinueAwardsUpToFiftyPhrasesOrMovesOn)
{
    tally->success = true;
    // The marks are fetched once and changed in place; Continue works on the same array, so its
    // awards can be read back through this pointer.
    ScriptingArrayOf<bool>* marks = Store::CoverPhraseMarks(phrases->get_Count());
    ASSERT_EQ(phrases->get_Count(), 392);
    struct Case
    {
        int32_t unearned;
        int32_t awarded;
    };
    // 60 unearned leave 10, 120 leave 70, and 7 are fewer than the limit of fifty, so all of them
    // are awarded and none is left.
    for (const Case& c : {Case{60, 50}, Case{120, 50}, Case{7, 7}})
    {
        // Sets the first unearned marks to false and the remaining ones to true, which gives an
        // exact number of open phrases whatever the previous round did.
        for (uint64_t i = 0; i < marks->length; ++i)
            (*marks)[i] = i >= static_cast<uint64_t>(c.unearned);
        tally->awardPanel->SetActive(false);
        OneShots().clear();
        tally->Continue();
        int32_t left = 0;
        for (uint64_t i = 0; i < marks->length; ++i)
            left += (*marks)[i] ? 0 : 1;
        EXPECT_EQ(left, c.unearned - c.awarded) << c.unearned;
        EXPECT_TRUE(tally->awardPanel->get_activeSelf());
        EXPECT_EQ(Shown(tally->awardLabel), std::string(RunEndScreenTexts::kAwardText1) +
                                                std::to_string(c.awarded) +
                                                std::string(RunEndScreenTexts::kAwardText2));
        EXPECT_EQ(OneShots(), std::vector<ScriptingObject*>{tally->awardSound});
        // Saved: the stored marks read back as they are.
        const std::optional<std::string> saved =
            Morrowcart::PersistenceStore::GetString(Morrowcart::StateTexts::kPhraseMarksKey);
        ASSERT_TRUE(saved.has_value());
        // The stored text has a false mark for each phrase not yet earned, so counting that
        // character must give the same number as the array.
        EXPECT_EQ(std::count(saved->begin(), saved->end(), Morrowcart::StateTexts::kFalseMark[0]), left);
    }
    // From 60 unearned the first 50 are taken in order.
    for (uint64_t i = 0; i < 60; ++i)
        (*marks)[i] = false;
    // The award panel is still open from the last round, and Continue awards again all the same:
    // it does not treat an open panel as a reason to stop.
    tally->Continue();
    for (uint64_t i = 0; i < 60; ++i)
        EXPECT_EQ((*marks)[i], i < 50) << i;

    // With no phrase left to award, Continue skips the panel and changes the scene at once.
    for (uint64_t i = 0; i < marks->length; ++i)
        (*marks)[i] = true;
    tally->awardPanel->SetActive(false);
    tally->Continue();
    EXPECT_FALSE(tally->awardPanel->get_activeSelf());
    // The won run is over: it ends on the title, not in the hub that would send a reset party on.
    EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), RunEndScreenTexts::kSceneLinkNameB);
    EXPECT_EQ(RunEndScreenTexts::kSceneLinkNameB, RunEndScreenTexts::kTitleSceneName);

    tally->success = false;
    tally->Continue();
    EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), RunEndScreenTexts::kTitleSceneName);
}

TEST_F(RunEndTest, EvaluateGrantsTheLivingLeadersAchievementsAndUnlocks)
{
    api::GameObject* successObject = NewObject("Success");
    api::GameObject* failureObject = NewObject("Failure");
    successObject->SetActive(false);
    failureObject->SetActive(false);
    auto* screen = NewComponent<Morrowcart::RunEndScreen>("Run End");
    screen->successObject = successObject;
    screen->failureObject = failureObject;
    Store::StartOption = 4;
    Store::StoreIntE = 4;
    Store::StoreFlagB = true;
    Store::StoreFlagC = false;
    Store::StoreFlagD = true;
    (*Store::Members)[2]->Name = S("Old Morrowind");
    // Throws away keys logged while the test was being prepared, so the next call returns those of
    // Evaluate alone.
    Advanced();
    // The leader at index 0 is alive, and that decides for the success object. The mode, the flags
    // and the member names set above select the achievements.
    screen->Evaluate();
    EXPECT_TRUE(successObject->get_activeSelf());
    EXPECT_FALSE(failureObject->get_activeSelf());
    EXPECT_EQ(Advanced(), (std::vector<int>{2, 6, 21, 25, 26}));
    EXPECT_TRUE((*Store::FlagSetA)[11]);
    EXPECT_TRUE((*Store::FlagSetB)[1]);
    EXPECT_TRUE((*Store::FlagSetB)[2]);
    EXPECT_TRUE(Store::StoreFlagA);
    // The flag is read back from storage as well as from memory, since Evaluate has to save it and
    // not merely set it.
    EXPECT_TRUE(
        Morrowcart::PersistenceStore::GetBool(std::string(Morrowcart::StateTexts::kStoreFlagAKey), false));

    // One living member, the special one dead: achievements 20 and 18.
    for (uint64_t i = 1; i < 5; ++i)
        (*Store::Members)[i]->Status = Morrowcart::MemberRecord::kDead;
    Store::StartOption = 1;
    Store::StoreFlagB = false;
    Store::StoreFlagD = false;
    screen->Evaluate();
    // With the mode, two flags and four members changed, keys 2, 6, 21 and 25 no longer come. Key
    // 26 comes both times.
    EXPECT_EQ(Advanced(), (std::vector<int>{20, 18, 26}));
}

TEST_F(RunEndTest, EvaluateForADeadLeaderShowsTheFailureAndAdvancesTheGoals)
{
    api::GameObject* successObject = NewObject("Success");
    api::GameObject* failureObject = NewObject("Failure");
    successObject->SetActive(false);
    failureObject->SetActive(false);
    auto* screen = NewComponent<Morrowcart::RunEndScreen>("Run End");
    screen->successObject = successObject;
    screen->failureObject = failureObject;
    Store::RunMode = true;
    tracker->entries = script_runtime::New<ScriptingList<Morrowcart::ProgressEntry*>>();
    // The tracker gets just the two goals under test, so index 0 is goal 28 and index 1 is goal 29
    // in the checks below.
    for (int32_t id : {28, 29})
    {
        auto* entry = script_runtime::New<Morrowcart::ProgressEntry>();
        entry->id = id;
        tracker->entries->Add(entry);
    }
    (*Store::Members)[0]->Health = 0;
    (*Store::Members)[0]->Status = Morrowcart::MemberRecord::kDead;
    (*Store::Members)[0]->RoleFlag = true;
    Advanced();
    struct Case
    {
        int32_t distance;
        int32_t goal29;
    };
    int32_t goal29 = 0;
    int32_t goal28 = 0;
    // Goal 29 counts from 5000 to 5200 with both ends included, and the cases sit on and just
    // outside those bounds. Goal 28 advances on each evaluation.
    for (const Case& c : {Case{4999, 0}, Case{5000, 1}, Case{5200, 1}, Case{5201, 0}})
    {
        Store::StoreIntB = c.distance;
        screen->Evaluate();
        // The counts are running totals, as the entries are not reset between the cases: goal 29
        // reads 0, 1, 2, 2 and goal 28 reads 1, 2, 3, 4.
        goal29 += c.goal29;
        ++goal28;
        EXPECT_EQ((*tracker->entries)[0]->count, goal28);
        EXPECT_EQ((*tracker->entries)[1]->count, goal29) << c.distance;
        EXPECT_EQ(Advanced(), std::vector<int>{24});
    }
    EXPECT_FALSE(successObject->get_activeSelf());
    EXPECT_TRUE(failureObject->get_activeSelf());
    // The flag is stored on the failure path too, not just after a success.
    EXPECT_TRUE(
        Morrowcart::PersistenceStore::GetBool(std::string(Morrowcart::StateTexts::kStoreFlagAKey), false));
}

TEST_F(RunEndTest, TheShareLinkEscapesTheTextBehindTheUnescapedPrefix)
{
    Morrowcart::AppLifecycle::linkPrefix = S("https://example.test/share?t=");
    // The name holds a space and an ampersand on purpose. Left as it is, the ampersand would end
    // the query value, and the shared text would stop after "Ada ".
    tally->leaderName = S("Ada & Co");
    tally->normalRun = true;
    tally->success = true;
    tally->score = 1200.0f;
    tally->OpenShareLink();
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0],
              "https://example.test/share?t=" +
                  Morrowcart::EscapeDataText("Ada & Co" + std::string(RunEndScreenTexts::kSuccessPiece) +
                                             "1200" + std::string(RunEndScreenTexts::kSentenceEnd) +
                                             std::string(RunEndScreenTexts::kShareSuffix)));
    // Spells out the escaped form, so the test does not rest on EscapeDataText alone, which also
    // produced the expected text above.
    EXPECT_NE(Opened()[0].find("Ada%20%26%20Co"), std::string::npos);
    // An endless run has its own sentence, which gives the distance from the store before the
    // score, so StoreIntB must still hold the run's value when the text is built.
    tally->normalRun = false;
    Store::StoreIntB = 930;
    EXPECT_EQ(tally->BuildShareText(), "Ada & Co" + std::string(RunEndScreenTexts::kEndlessPiece1) + "930" +
                                           std::string(RunEndScreenTexts::kEndlessPiece2) + "1200" +
                                           std::string(RunEndScreenTexts::kEndlessPiece3));
}

TEST_F(RunEndTest, ShowScoreTableChoosesTheBoardOfTheRun)
{
    api::GameObject* panelObject = NewObject("Score Table");
    auto* panel = panelObject->AddComponent<Morrowcart::ScoreTablePanel>();
    // Adding the panel closes its own object, so the screen has to open it explicitly.
    EXPECT_FALSE(panelObject->get_activeSelf());
    panel->boardMenu = NewObject("Boards");
    panel->scopeMenu = NewObject("Scopes");
    panel->onlineControls = NewObject("Online");
    panel->signInControl = NewButton("Sign in");
    // The loop goes over the addresses of the panel's fields, so that each one receives a button
    // of its own.
    for (SpriteUI::SpriteControlBase** control :
         {&panel->back100Control, &panel->back10Control, &panel->forward10Control, &panel->forward100Control,
          &panel->boardMenuControl, &panel->jumpControl})
        *control = NewButton("Control");
    panel->titleText = NewLabel("Title");
    panel->namesText = NewLabel("Names");
    panel->valuesText = NewLabel("Values");
    panel->messageText = NewLabel("Message");
    // The fourth category and the overall table get different names, so the first row shown is
    // enough to tell which board was opened.
    Tally::SubmitScore(S(std::string(Morrowcart::ScoreTableTexts::kCategoryIdentifiers[3])), S("Ada"), 321);
    Tally::SubmitScore(S(std::string(Morrowcart::ScoreTableTexts::kOverallIdentifier)), S("Bram"), 654);
    struct Case
    {
        bool normal;
        int32_t mode;
        std::string firstRow;
    };
    // Mode 4 opens the fourth board, and 7, which has no board of its own, falls back to the same
    // one. An endless run opens the overall board even though its mode is 2.
    for (const Case& c : {Case{true, 4, "Ada\n"}, Case{true, 7, "Ada\n"}, Case{false, 2, "Bram\n"}})
    {
        tally->normalRun = c.normal;
        tally->modeNumber = c.mode;
        // Closed again before each case, so that the check for an open panel proves this call and
        // not the one before it.
        panelObject->SetActive(false);
        tally->ShowScoreTable();
        EXPECT_TRUE(panelObject->get_activeSelf());
        EXPECT_EQ(Shown(panel->namesText).substr(0, c.firstRow.size()), c.firstRow) << c.mode;
    }
}

// The browser's opener, captured: a post without a sign-in opens the network's login.
std::vector<std::vector<std::string>>& FeedOpened()
{
    static std::vector<std::vector<std::string>> opened;
    return opened;
}
bool CaptureFeedOpener(const std::vector<std::string>& arguments)
{
    FeedOpened().push_back(arguments);
    return true;
}

// The tally's feed post through the game's glue, whose network dialog address is a loopback server, with a
// key window for the dialog.
class RunEndFeedTest : public RunEndTest
{
protected:
    void SetUp() override
    {
        RunEndTest::SetUp();
        FeedOpened().clear();
        SetProgramStarterForOpenURL(&CaptureFeedOpener);
        // The server is a fixture member and thus already running here, which is why its address
        // can go into the settings.
        ConfigureSocialFeed(SocialFeedSettings{"4711", "https://pictures.example/cart.png",
                                               "https://login.example/oauth", server.Url("/dialog")});
        controller.SetView(&rootView);
        window.SetRootViewController(&controller);
        window.MakeKeyAndVisible();
        // The integration is a single shared object. Dropping its client here and again in
        // TearDown keeps one test's client and dialog out of the next.
        SocialFeedIntegration::Inst().SetClient(nullptr);
    }
    void TearDown() override
    {
        // This happens before the fixture's members are destroyed, so the window and the server
        // still exist while the client goes.
        SocialFeedIntegration::Inst().SetClient(nullptr);
        ConfigureSocialFeed(std::nullopt);
        SetProgramStarterForOpenURL(nullptr);
        RunEndTest::TearDown();
    }
    // Gives null both when there is no client yet and when the client shows no dialog, so a test
    // can use one check for either state.
    static SocialDialogView* Dialog()
    {
        SocialNetworkClient* client = SocialFeedIntegration::Inst().Client();
        return client != nullptr ? client->ShownDialog() : nullptr;
    }
    // A finger down and up on the middle of the button, through the key window's touch dispatch.
    void Tap(UIButton& button)
    {
        const CGPoint origin = button.OriginInWindow();
        // Half the size is added to the button's place in the window, not in its parent: a button
        // of 80 by 30 at (10, 20) is touched at (50, 35).
        const CGPoint middle{origin.x + button.Frame().size.width / 2.0,
                             origin.y + button.Frame().size.height / 2.0};
        fingers.ContactBegan(1, middle, 1.0);
        fingers.ContactEnded(1, middle, 1.05);
    }

    LoopbackHttpServer server{[](const HttpExchange&) { return HttpAnswer{}; }};
    UIWindow window{{{0.0, 0.0}, {320.0, 480.0}}};
    UIView rootView{{{0.0, 0.0}, {320.0, 480.0}}};
    UIViewController controller;
    TouchDispatcher fingers;
};

TEST_F(RunEndFeedTest, ThePostOpensTheDialogWithTheCaptionAndTheShareTextAndPostingSendsBothInOneRequest)
{
    // The two bytes are one UTF-8 letter outside ASCII, so the text also has to survive being
    // encoded into the request and read back.
    tally->leaderName = S("Ada \xC3\x9C");
    tally->normalRun = true;
    tally->score = 75.0f;
    // Taken before the post as the reference for both the dialog's description and the request.
    const std::string shared = tally->BuildShareText();
    tally->PostToFeed();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Caption(), RunEndScreenTexts::kFeedCaption);
    EXPECT_EQ(Dialog()->Description(), shared);
    // Opening the dialog must not send anything. The request may go out only once the post button
    // is tapped.
    EXPECT_TRUE(server.Exchanges().empty());

    Tap(Dialog()->PostButton());
    // The dialog closes with the tap itself, without waiting for the server's answer, because the
    // main loop has not run yet.
    EXPECT_EQ(Dialog(), nullptr);
    RunMainLoopUntil([&] { return !server.Exchanges().empty(); }, std::chrono::milliseconds(5000));
    // The condition is never true, so the loop runs for the full 150 ms. A second request would
    // arrive in this time and break the count of one.
    RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(150));
    const std::vector<HttpExchange> sent = server.Exchanges();
    ASSERT_EQ(sent.size(), 1u);
    const std::string& path = sent[0].path;
    // If the path had no question mark, find would return npos, and npos + 1 wraps to 0, so the
    // whole path would be read as the query and the checks below would fail.
    const QueryPairs query = ReadQueryPairs(path.substr(path.find('?') + 1));
    EXPECT_THAT(query,
                testing::Contains(testing::Pair("caption", std::string(RunEndScreenTexts::kFeedCaption))));
    EXPECT_THAT(query, testing::Contains(testing::Pair("description", shared)));
}
} // namespace

// Every text that names a supply names the counter its code reads, as the set-up's rows and the trade's icons
// name them: water is supply 1, food supply 2, tools supply 12, and the held units 7, 6 and 5 are the axles,
// the oxen and the powder. Each row drives the real code with its counter set apart from the others (water
// empty and food plenty, or the reverse) and reads the text it shows: that text holds its supply's name and
// no other supply's.
TEST_F(RunEndTest, EveryTextThatNamesASupplyNamesTheCounterItReads)
{
    auto* run = script_runtime::New<Morrowcart::RunController>();
    run->Construct();
    run->messages = script_runtime::New<Morrowcart::RunController::TextStack>();
    // A static pointer that outlives the test, so it is set back to null at the end.
    Morrowcart::RunController::instance = run;
    auto* status = NewObject("Party")->AddComponent<Morrowcart::PartyStatusPanel>();
    status->namesLabel = NewLabel("Names");
    // The panel keeps one label per party member in each of these arrays, so all five slots are
    // filled before Refresh can write to them.
    for (ScriptingArrayOf<SpriteUI::SpriteText*>** labels :
         {&status->statusLabels, &status->statusWordLabels, &status->statusNoteLabels,
          &status->meterWordLabels, &status->unflaggedMeterWordLabels})
    {
        *labels = Morrowcart::NewArray<SpriteUI::SpriteText*>(5);
        for (uint64_t i = 0; i < 5; ++i)
            (**labels)[i] = NewLabel();
    }
    status->runStatusLabel = NewLabel("Run");
    auto* wait = NewObject("Wait")->AddComponent<Morrowcart::WaitPanel>();
    wait->supplyLabel = NewLabel("Supply");
    auto* repair = NewObject("Repair")->AddComponent<Morrowcart::RepairGame>();
    repair->amountButtons = Morrowcart::NewArray<SpriteUI::SpriteControlBase*>(4);
    for (uint64_t i = 0; i < 4; ++i)
        (*repair->amountButtons)[i] = NewObject("Use")->AddComponent<SpriteUI::UIButton>();
    repair->statusLabel = NewLabel("Status");
    repair->partsLabel = NewLabel("Tools");
    repair->statusPanel = status;
    // Joins the messages and clears the stack, so a later row cannot read a notice left by an
    // earlier one.
    const auto taken = [run]
    {
        std::string texts;
        for (int32_t i = 0; i < run->messages->GetCount(); ++i)
            texts += Text((*run->messages)[i]);
        run->messages->Clear();
        return texts;
    };
    const auto tallyLine = [this](std::string_view number)
    {
        tally->BuildTally();
        const std::vector<std::string> lines = Lines();
        // Values sit at odd indexes with their label one before. The search matches the start of a
        // number: " 7" would also fit "Water 73", which is why the tools row sets water to 3.
        for (size_t i = 1; i < lines.size(); i += 2)
            if (lines[i - 1].find(std::string(" ") + std::string(number)) != std::string::npos)
                return lines[i - 1];
        return std::string("<no line>");
    };
    // Clears one held-unit flag for a single refresh and sets it back to true, so the other rows
    // still see that unit as held. Null means that no flag is touched.
    const auto runStatus = [status](bool* clearedFlag)
    {
        if (clearedFlag != nullptr)
            *clearedFlag = false;
        status->Refresh();
        if (clearedFlag != nullptr)
            *clearedFlag = true;
        return Text(status->runStatusLabel->get_Text());
    };
    struct Case
    {
        const char* what;
        float water;
        int32_t food;
        std::string_view name;
        std::function<std::string()> shown;
    };
    // The table just stores the functions. They run in the loop below, after the shared state and
    // the row's own water and food have been set.
    const Case cases[] = {
        {"the go notice", 0.0f, 250, "water",
         [&]
         {
             Morrowcart::TravelControls::PartyMayGo();
             return taken();
         }},
        {"the run status without water", 0.0f, 250, "water", [&] { return runStatus(nullptr); }},
        {"the run status without axles", 3.0f, 250, "axle", [&] { return runStatus(&Store::Supply7Flag); }},
        {"the run status without oxen", 3.0f, 250, "oxen", [&] { return runStatus(&Store::Supply6Flag); }},
        {"the run status without powder", 3.0f, 250, "powder",
         [&] { return runStatus(&Store::Supply5Flag); }},
        {"the water running out", 0.25f, 250, "water", [] { return Text(Store::UseSupply1()); }},
        {"the guided road's water running out", 0.25f, 250, "water",
         []
         {
             // The flag is set for this one call and cleared before returning, or the food rows
             // that follow would run as a guided road too.
             Store::ScriptedRun = true;
             const std::string text = Text(Store::UseSupply1());
             Store::ScriptedRun = false;
             return text;
         }},
        {"the food running out", 3.0f, 1, "food", [] { return Text(Store::UpdateSupply2()); }},
        {"the wait panel", 3.0f, 0, "food",
         [&]
         {
             wait->RefreshLabels();
             return Text(wait->supplyLabel->get_Text());
         }},
        {"the repair's tools", 3.0f, 250, "tools",
         [&]
         {
             repair->Refresh();
             return Text(repair->partsLabel->get_Text());
         }},
        {"the tally's water line", 73.0f, 250, "water", [&] { return tallyLine("73"); }},
        {"the tally's food line", 3.0f, 61, "food", [&] { return tallyLine("61"); }},
        {"the tally's tools line", 3.0f, 250, "tools", [&] { return tallyLine("7"); }},
    };
    // No row has "part" as its name, so it must be absent from every text. The search finds pieces
    // of words, so "party" would count as a hit as well.
    const std::string_view names[] = {"water", "food", "tools", "axle", "oxen", "powder", "part"};
    const auto lower = [](std::string text)
    {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes outside ASCII can have where char is signed.
        for (char& letter : text)
            letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        return text;
    };
    // An arrived normal run, whose tally has the supply lines.
    Store::RunMode = false;
    Store::EntryHistory->Add(20);
    Store::Condition = 80;
    Store::Supply12 = 7;
    // The three flags start as held, so a status text names a missing unit only where a row has
    // cleared its flag.
    Store::Supply5Flag = Store::Supply6Flag = Store::Supply7Flag = true;
    for (const Case& c : cases)
    {
        Store::Supply1 = c.water;
        Store::Supply2 = c.food;
        // The call comes after both counters are written, since the text is made from the store at
        // that moment. Lower case makes "Water" and "water" the same for the search.
        const std::string text = lower(c.shown());
        for (std::string_view name : names)
            EXPECT_EQ(text.find(name) != std::string::npos, name == c.name)
                << c.what << ", " << name << ": " << text;
    }
    Morrowcart::RunController::instance = nullptr;
}
