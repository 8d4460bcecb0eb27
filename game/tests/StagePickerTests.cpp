/*
 * Exercises the stage picker and the links that begin a run: which stage is shown and stored, when
 * stage 4 opens, which scene a run starts in and which panel a link brings up. The tests talk to
 * that code mostly through the static fields of GameStateStore and SceneController, setting them
 * before a call and reading them after it. The picker sits on an inactive object, so its Start,
 * Refresh, Next and Previous run when a test calls them. Scene changes are seen in the current
 * level's name, and the one asynchronous load in a recording function registered as the native
 * binding.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/AvatarList.h"
#include "game/screens/RunStartLinks.h"
#include "game/screens/SetupTexts.h"
#include "game/screens/StagePicker.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "support/AvatarListFixture.h"
#include "support/LifecycleFixture.h"
#include "support/LoaderPrefab.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;

// A global, because the recorder is registered as a plain function pointer and has no object to
// keep its results in. Clear it before a load that is to be checked.
std::vector<std::string> g_AsyncLoads;

// The registration casts this to an untyped pointer, so the compiler does not compare the
// parameters with those of the native it replaces: they have to be kept equal by hand. It returns
// null, so the caller gets no load operation to follow.
ScriptingObject* RecordAsyncLoad(BindingString name, int32_t, bool, bool)
{
    g_AsyncLoads.push_back(BindingString::ToUtf8(name).c_str());
    return nullptr;
}

// The recording native must not outlive the test.
void ForgetStagePickerBindings()
{
    // Empties the slots of all the tables and not just the loader's, so no list of the bindings a
    // test touched is needed.
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

std::vector<std::string> PictureAnimations()
{
    std::vector<std::string> names;
    // The order fixes the picture's indices: open stage n is at n and closed stage n at 5 + n, so
    // closed 3 is animation 8. Stage 0 has no closed picture because it always counts as open.
    for (int stage = 0; stage <= 5; ++stage)
        names.push_back("open " + std::to_string(stage));
    for (int stage = 1; stage <= 5; ++stage)
        names.push_back("closed " + std::to_string(stage));
    return names;
}

// The stage picker on a closed object: its picture (six open pictures, then five closed), labels in the test
// font, three kit bars, its open, start and lock objects. Only stage 0 is marked open.
class StagePickerTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        // The base set-up and Awaken come before any object is made here. The picker's object is
        // closed before the component is added, so the component does not start by itself with its
        // fields still null.
        LifecycleTest::SetUp();
        Awaken();
        font = NewTestFontAsset("Font");
        // The store is static and outlives a test, so new arrays keep marks set by an earlier test
        // out of this one. FlagSetB has one mark for each stage from 0 to 5.
        Store::FlagSetA = Morrowcart::NewArray<bool>(17);
        Store::FlagSetB = Morrowcart::NewArray<bool>(6);
        api::GameObject* pickerObject = NewObject("Stages");
        pickerObject->SetActive(false);
        picker = pickerObject->AddComponent<Morrowcart::StagePicker>();
        picker->picture = NewNamedAnimationSprite("Picture", PictureAnimations());
        picker->openObjectA = NewObject("Open A");
        picker->openObjectB = NewObject("Open B");
        picker->startObject = NewObject("Start");
        picker->lockObject = NewObject("Lock");
        picker->stageNameText = NewTestLabel("Name", font);
        picker->descriptionText = NewTestLabel("Description", font);
        picker->lockText = NewTestLabel("Lock text", font);
        picker->bar1 = NewComponent<SpriteUI::UIProgressBar>("Bar 1");
        picker->bar2 = NewComponent<SpriteUI::UIProgressBar>("Bar 2");
        picker->bar3 = NewComponent<SpriteUI::UIProgressBar>("Bar 3");
    }

    // All four objects have to agree. This is not the plain opposite of ShownClosed: a
    // half-updated picker, say with the start and the lock both visible, fails both.
    bool ShownOpen()
    {
        return picker->openObjectA->get_activeSelf() && picker->openObjectB->get_activeSelf() &&
               picker->startObject->get_activeSelf() && !picker->lockObject->get_activeSelf();
    }
    bool ShownClosed()
    {
        return !picker->openObjectA->get_activeSelf() && !picker->openObjectB->get_activeSelf() &&
               !picker->startObject->get_activeSelf() && picker->lockObject->get_activeSelf();
    }
    // The tests compare these floats exactly, so a bar has to give back the value it was set to,
    // without rounding it to steps.
    std::vector<float> Bars()
    {
        return {picker->bar1->get_Value(), picker->bar2->get_Value(), picker->bar3->get_Value()};
    }

    api::TextAsset* font = nullptr;
    Morrowcart::StagePicker* picker = nullptr;
};

// The selection and the stored stage part on closed stages: the selection follows each step, while
// StageIndex changes only when an open stage is shown. Going back from 0 gives selection 5 with
// StageIndex still 0, and going on from open 2 gives selection 3 with StageIndex still 2.
TEST_F(StagePickerTest, OpenStagesAreStoredAndShownWhileClosedOnesKeepTheLastOpenStage)
{
    (*Store::FlagSetB)[0] = false;
    (*Store::FlagSetB)[2] = true;
    picker->Refresh();
    // Stage 0 is open whatever its mark says.
    EXPECT_TRUE(ShownOpen());
    EXPECT_EQ(Store::StageIndex, 0);
    EXPECT_EQ(CurrentAnimationName(picker->picture), "open 0");
    EXPECT_EQ(Text(picker->stageNameText->get_Text()), Morrowcart::SetupTexts::kStageNames[0]);
    EXPECT_EQ(Bars(), (std::vector<float>{0.6f, 0.6f, 0.6f}));

    // Back from 0 is stage 5, closed; on from 5 is 0 again.
    picker->Previous();
    EXPECT_EQ(picker->selection, 5);
    EXPECT_TRUE(ShownClosed());
    EXPECT_EQ(CurrentAnimationName(picker->picture), "closed 5");
    EXPECT_EQ(Store::StageIndex, 0);
    EXPECT_EQ(Text(picker->lockText->get_Text()), Morrowcart::SetupTexts::kStageLockTexts[5]);
    EXPECT_EQ(Text(picker->stageNameText->get_Text()), Morrowcart::SetupTexts::kStageNames[5]);
    picker->Next();
    EXPECT_EQ(picker->selection, 0);
    EXPECT_TRUE(ShownOpen());

    // Open stage 2, then closed stage 3: the index stays 2, picture animation 8 shows.
    picker->Next();
    picker->Next();
    EXPECT_TRUE(ShownOpen());
    EXPECT_EQ(Store::StageIndex, 2);
    EXPECT_EQ(Text(picker->descriptionText->get_Text()), Morrowcart::SetupTexts::kStageDescriptions[2]);
    picker->Next();
    EXPECT_TRUE(ShownClosed());
    EXPECT_EQ(Store::StageIndex, 2);
    EXPECT_EQ(picker->picture->GetCurAnim(), (*picker->picture->animations)[8]);

    // Every stage open in a scene that opens every option, each stored as it shows.
    Morrowcart::SceneController::AllOptionsOpen = true;
    // The picker stands on 3 here, so four steps lead to 4, 5, round to 0 and on to 1. Of these
    // FlagSetB marks none, so the scene's switch alone opens 4, 5 and 1.
    for (int32_t stage : {4, 5, 0, 1})
    {
        picker->Next();
        EXPECT_TRUE(ShownOpen()) << stage;
        EXPECT_EQ(Store::StageIndex, stage);
    }
    // The loop ends on stage 1, whose bars differ from each other, unlike the three equal ones of
    // stage 0. A mix-up of the bars would show here and not there.
    EXPECT_EQ(Bars(), (std::vector<float>{0.2f, 1.0f, 0.6f}));
    // Stage 1's name is compared with an entry of StateTextContent, while those of stages 0 and 5
    // are compared with kStageNames.
    EXPECT_EQ(Text(picker->stageNameText->get_Text()), Morrowcart::StateTextContent::kTexts[1]);
}

TEST_F(StagePickerTest, StartOpensStageFourOnceEveryGoalIsDone)
{
    Morrowcart::AvatarList::InitializeStatics();
    // The second Start below brings up a stage popup, so the avatar list and its popups have to
    // exist by then.
    NewAvatarListWithPopups();
    auto* tracker = NewComponent<Morrowcart::ProgressTracker>("Tracker");
    // Start takes no tracker as an argument, so the shared instance has to be set before the call.
    Morrowcart::ProgressTracker::instance = tracker;
    tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(1);
    (*tracker->goals)[0] = script_runtime::New<Morrowcart::ProgressGoal>();
    // The only goal is not done yet, so this Start leaves stage 4's mark alone. The same call
    // after the goal is done sets it, which ties the change to the goal.
    picker->Start();
    EXPECT_FALSE((*Store::FlagSetB)[4]);

    (*tracker->goals)[0]->done = true;
    {
        ReportCapture reports;
        reports.Ignore("has no font texture", "the stage popup's labels have no font texture");
        reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        reports.IgnoreMode(kReportScriptLog, "the popup and the save log their steps");
        picker->Start();
    }
    EXPECT_TRUE((*Store::FlagSetB)[4]);
    // The selection is set directly, without stepping, so Refresh has to find stage 4 open from
    // the mark that Start has just stored.
    picker->selection = 4;
    picker->Refresh();
    EXPECT_TRUE(ShownOpen());
    EXPECT_EQ(Store::StageIndex, 4);
}

// The run mode is looked at before the step: with it on, the travel scene loads and step 3 stays
// 3. With it off, step 100 goes to the set-up scene and stays 100, while steps 0 and 15 get a
// record, load the record scene and become 81.
TEST_F(StagePickerTest, StartRunTravelsGoesToTheSetUpOrStartsTheStagesRecordThenSaves)
{
    InstallLoaderPrefab();
    struct Case
    {
        bool endless;
        int32_t step;
        std::string_view scene;
        int32_t stepAfter;
    };
    // Each case saves values of its own, so that each save has something to hand on.
    const Case cases[] = {{true, 3, Morrowcart::SetupTexts::kTravelScene, 3},
                          {false, 0, Morrowcart::SetupTexts::kRecordScene, 81},
                          {false, 100, Morrowcart::SetupTexts::kSetupScene, 100},
                          {false, 15, Morrowcart::SetupTexts::kRecordScene, 81}};
    for (const Case& c : cases)
    {
        Store::RunMode = c.endless;
        Store::ScriptedStep = c.step;
        // Record and level name are cleared for each case, so what is found afterwards comes from
        // this call and not from the case before.
        Store::OutcomeRecord = nullptr;
        Morrowcart::SceneController::CurrentLevelName = S("");
        {
            ReportCapture reports;
            reports.IgnoreMode(kReportScriptLog, "the save and the load log their steps");
            // StartRun is static: it takes the run mode and the step from the store and needs
            // nothing from the fixture's picker.
            Morrowcart::StagePicker::StartRun(0);
        }
        EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), c.scene) << c.step;
        EXPECT_EQ(Store::ScriptedStep, c.stepAfter) << c.step;
        // Comparing two truths checks both directions: a record has to exist where the step became
        // 81, and must not exist in the travel and set-up cases.
        EXPECT_EQ(Store::OutcomeRecord != nullptr, c.stepAfter == 81) << c.step;
        // The save went out to the remote save.
        const std::vector<std::string> log = TakeLog();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                [](const std::string& line) { return line.starts_with("SaveAll"); }))
            << c.step;
    }
    // This is the record of the last case, step 15, since each round starts with the record
    // cleared.
    Morrowcart::ValueRecord* record = Store::OutcomeRecord;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Kind, 7);
    EXPECT_EQ(record->IntC, 0);
    EXPECT_EQ(record->IntA, 12);
    EXPECT_EQ(record->IntB, 0);
    EXPECT_EQ(record->Variant, 1);
    EXPECT_EQ(Text(record->Text), Morrowcart::SetupTexts::kStageStartText);
    EXPECT_EQ(record->FloatF, 0.0f);
    EXPECT_EQ(record->FloatA, 0.0f);
    EXPECT_EQ(record->FloatB, 0.0f);
    EXPECT_EQ(record->FloatC, 5.0f);
    EXPECT_EQ(record->FloatD, 35.0f);
    EXPECT_EQ(record->FloatE, 1.5f);
}

TEST_F(StagePickerTest, TheRunStartLinksSetTheStoreAndShowTheirPanelOrLoadTheirScene)
{
    InstallLoaderPrefab();
    api::GameObject* first = NewObject("First");
    api::GameObject* next = NewObject("Next");
    auto* switcher = NewComponent<Morrowcart::ScreenSwitcher>("Switcher");
    switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(2);
    uint64_t index = 0;
    // Entries get nothing but their panel object, so the names "First" and "Next" that the links
    // ask for are matched against the objects' own names.
    for (api::GameObject* panel : {first, next})
    {
        auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
        entry->panelObject = panel;
        (*switcher->entries)[index++] = entry;
    }
    auto* options = NewComponent<Morrowcart::StartOptionPanel>("Start options");
    options->switcher = switcher;
    options->panelName = S("Next");
    options->ChooseOption4();
    EXPECT_EQ(Store::StartOption, 4);
    EXPECT_EQ(switcher->currentPanel, next);
    // The Next panel is already up, yet the choice still has to replace the stored 4 with 2.
    options->ChooseOption2();
    EXPECT_EQ(Store::StartOption, 2);

    auto* link = NewComponent<Morrowcart::PanelLink>("Link");
    link->switcher = switcher;
    link->panelName = S("First");
    // Going back to First also gives the picker's ShowPanel below a visible change to make.
    link->Show();
    EXPECT_EQ(switcher->currentPanel, first);
    picker->switcher = switcher;
    picker->panelName = S("Next");
    picker->ShowPanel();
    EXPECT_EQ(switcher->currentPanel, next);

    // The slots are emptied before the recorder is registered, so that the load looks the binding
    // up anew and finds it, and again straight after the load, so that the links below do not run
    // into it.
    ForgetStagePickerBindings();
    g_AsyncLoads.clear();
    RegisterBinding("OxlenEngine.Application::LoadLevelAsync",
                    reinterpret_cast<const void*>(&RecordAsyncLoad));
    // Starting low makes the refill visible. The list of loads compared below has one name, so a
    // second load would fail as well.
    Store::Supply8 = 3;
    NewComponent<Morrowcart::RefillLoader>("Refill")->Load();
    ForgetStagePickerBindings();
    EXPECT_EQ(Store::Supply8, 100);
    EXPECT_EQ(g_AsyncLoads, std::vector<std::string>{std::string(Morrowcart::SetupTexts::kOutcomeScene)});

    auto* links = NewComponent<Morrowcart::RunSceneLinks>("Run links");
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves and the loads log their steps");
    Morrowcart::SceneController::CurrentLevelName = S("");
    links->ToSetup();
    EXPECT_EQ(Store::ScriptedStep, 14);
    EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), Morrowcart::SetupTexts::kSetupScene);
    // The level name still holds the set-up scene from the call before, so a link that loaded
    // nothing would be noticed.
    links->ToTravel();
    EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), Morrowcart::SetupTexts::kTravelScene);
    links->EndWithRecord();
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    // Kind 2 tells this record from the one that StartRun makes, which has Kind 7.
    EXPECT_EQ(Store::OutcomeRecord->Kind, 2);
}
} // namespace
} // namespace lifecycle_test
