/*
 * Plays scene changes, panel fades, save restores and title-menu frames through the game's own
 * components, with the engine's level loads recorded instead of carried out. A shared fixture
 * wires two fake natives into the script bindings, wakes the life cycle and sets the scene clock
 * to 10; a second fixture builds a title menu on top of it. The tests then either call a
 * component's methods by hand or run frames, and read the results back from fields, statics, the
 * recorded loads and the captured logs. Much of the state lives in statics such as the scene clock
 * and the active loader, so tests that loop over several cases put back what a pass has changed.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "game/field/FieldPools.h"
#include "game/field/ShotTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RemoteValueTable.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/SceneCleaner.h"
#include "game/screens/SceneLinkButton.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/SlotRestoreLoader.h"
#include "game/screens/TimedPanelAdvance.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/services/AchievementRegistry.h"
#include "game/state/ValueRecord.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <span>
#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;

// Level names passed to the engine's load, as UTF-8 and in call order. It is emptied in SetUp but
// not between the passes of a loop, so a check inside a loop sees the loads of earlier passes too.
std::vector<std::string> g_EngineLoads;
// What the fake loaded-level native answers. It is read at each call, so a test can change the
// reported level after the bindings are registered.
std::string g_TransitionLoadedLevel;

// Stands in for the engine's asynchronous level load. It is registered through a cast to a plain
// pointer, so the compiler cannot check that its parameters match what the binding calls; a change
// of signature has to be made here by hand. It returns null, so the caller gets no load operation
// to follow.
ScriptingObject* RecordEngineLoad(BindingString name, int32_t, bool, bool)
{
    g_EngineLoads.push_back(BindingString::ToUtf8(name).c_str());
    return nullptr;
}

ScriptingString* TransitionLoadedLevel()
{
    return ScriptingStringNew(g_TransitionLoadedLevel.c_str());
}

// The slots keep what they resolved; the recording natives must not outlive the test.
void ForgetEngineBindings()
{
    // Walks every slot of every table, not just the two this fixture registers, so a pointer
    // resolved from any other binding is dropped as well.
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

// The life cycle awake over the scripted back end, a loader prefab for the scene controller's level changes
// and panel fades, and the engine's own level loads and loaded level the test's; the scene clock is set by
// the tests.
class SceneTransitionTest : public lifecycle_test::LifecycleTest
{
protected:
    // The order matters: the slots are emptied before the fakes are registered, so no pointer kept
    // from an earlier test is called in their place, and the life cycle wakes last, when the fakes
    // can already be found.
    void SetUp() override
    {
        lifecycle_test::LifecycleTest::SetUp();
        ForgetEngineBindings();
        g_EngineLoads.clear();
        g_TransitionLoadedLevel = "Hub";
        RegisterBinding("OxlenEngine.Application::LoadLevelAsync",
                        reinterpret_cast<const void*>(&RecordEngineLoad));
        RegisterBinding("OxlenEngine.Application::get_loadedLevelName",
                        reinterpret_cast<const void*>(&TransitionLoadedLevel));
        Awaken();
        loaderPrefab = NewObject("Loader");
        // Switched off before the component is added, because the engine does not wake components
        // on an inactive object; the prefab itself must not begin a fade.
        loaderPrefab->SetActive(false);
        loaderPrefab->AddComponent<Morrowcart::SceneLoader>();
        Morrowcart::SceneController::LoaderPrefab = loaderPrefab;
        // The base for the clock values in the tests: a delay of 7 seconds that starts here ends
        // at 17.
        Morrowcart::SceneController::GameTime = 10.0f;
        // Throws away what waking the life cycle noted, so a test's first TakeLog holds its own
        // calls.
        TakeLog();
    }
    // The slots are emptied after the base has torn down, so anything resolved during that
    // tear-down is forgotten too.
    void TearDown() override
    {
        lifecycle_test::LifecycleTest::TearDown();
        ForgetEngineBindings();
    }

    // An inactive object lets a test add components and fill in their fields before any of their
    // wake-up callbacks run. Those callbacks come with SetActive(true), or not at all when the
    // test calls Start and Update by hand.
    static api::GameObject* Hidden(const char* name)
    {
        api::GameObject* gameObject = NewObject(name);
        gameObject->SetActive(false);
        return gameObject;
    }
    // Gives null both when no loader is set and when the object carries no SceneLoader. The check
    // compares the pointer and does not ask whether the engine object is still alive, so a test
    // that needs a clean start has to reset the static itself.
    static Morrowcart::SceneLoader* ActiveLoader()
    {
        return Morrowcart::SceneController::ActiveLoader != nullptr
                   ? Morrowcart::SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>()
                   : nullptr;
    }
    // A switcher over the panels, the first its default.
    static Morrowcart::ScreenSwitcher* NewSwitcher(std::initializer_list<api::GameObject*> panels)
    {
        // The switcher's object stays inactive, so its own frame callbacks do not run and the
        // current panel changes when a test or another component changes it.
        Morrowcart::ScreenSwitcher* switcher = Hidden("Switcher")->AddComponent<Morrowcart::ScreenSwitcher>();
        switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(panels.size());
        size_t index = 0;
        for (api::GameObject* panel : panels)
        {
            auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
            entry->panelObject = panel;
            (*switcher->entries)[index++] = entry;
        }
        return switcher;
    }

    // The same object as SceneController::LoaderPrefab, kept here so a test can also hand it
    // straight to a component.
    api::GameObject* loaderPrefab = nullptr;
};

// Covers both ways in which a restore ends without a slot: the fetch is skipped, or it is tried
// and fails. Either way the game must not stay frozen at time scale 0 or behind the resume prompt.
TEST_F(SceneTransitionTest, ARestoreWithoutAFetchRunsTimeAgainAndHidesThePromptAfterOneRemoteLoad)
{
    for (const bool skip : {true, false})
    {
        SCOPED_TRACE(skip);
        // Shown again in each pass, since the pass before has hidden it.
        controller->resumePrompt->SetActive(true);
        auto* loader = NewComponent<Morrowcart::SlotRestoreLoader>("Restore");
        loader->skipSlotFetch = skip;
        ReportCapture reports;
        loader->Start();
        EXPECT_EQ(api::Time::get_timeScale(), 0.0f);
        EXPECT_TRUE(loader->busy);
        // A second start while it runs starts nothing.
        loader->Start();
        // The pass that fetches makes two slot loads, the store's own slot and then the whole
        // save, so the run has to last longer than a single service call.
        RunFrames(4 * ScriptedService::kFrames);
        EXPECT_FALSE(loader->busy);
        EXPECT_FALSE(loader->awaitingSlot);
        EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
        EXPECT_FALSE(controller->resumePrompt->get_activeSelf());
        // Taking the log also empties it; otherwise the second pass would count the first pass's
        // "LoadSlot -1" again and find two.
        const std::vector<std::string> notes = TakeLog();
        // The whole save is the facade's slot -1.
        EXPECT_EQ(std::count(notes.begin(), notes.end(), "LoadSlot -1"), 1)
            << ::testing::PrintToString(notes);
        // With the fetch skipped the store's own slot is not asked for, so the count is 0; without
        // the skip it is asked for once.
        EXPECT_EQ(std::count(notes.begin(), notes.end(),
                             "LoadSlot " + std::to_string(Morrowcart::GameStateStore::StoreIntD)),
                  skip ? 0 : 1);
        // A skipped fetch logs both the skip and the failure. In the other pass the two matchers
        // are the same, so only the failure text is required.
        EXPECT_TRUE(
            reports.ExpectTexts(::testing::AllOf(Contains(skip ? Morrowcart::TitleTexts::kRestoreSkipLog
                                                               : Morrowcart::TitleTexts::kRestoreFailedLog),
                                                 Contains(Morrowcart::TitleTexts::kRestoreFailedLog))));
        // A restore without a slot stays in the current scene: nothing has reached the engine's
        // load.
        EXPECT_TRUE(g_EngineLoads.empty());
    }
}

// Starts in the middle of a restore by setting the waiting flag and the frozen time scale, then
// delivers the answer by calling OnSlotFetched directly. That keeps the service and its frames out
// of the test.
TEST_F(SceneTransitionTest, ARestoredSlotResumesHandsBothVersionsOverAndLoadsTheRestoreScene)
{
    api::GameObject* root = NewObject("Pause Menu");
    root->AddComponent<Morrowcart::PauseMenu>();
    controller->pauseMenuRoot = root;
    Morrowcart::SceneController::pauseMenuOpen = true;
    Morrowcart::SceneController::CurrentLevelName = S("Run");
    Morrowcart::RemoteValueTable* local = Morrowcart::RemoteValueTable::New();
    // Both tables use the same key with different values, so handing them over in the wrong order
    // would show in the last two checks.
    local->Set(S("RunText1"), S("local"));
    Morrowcart::RemoteValueTable* remote = Morrowcart::RemoteValueTable::New();
    remote->Set(S("RunText1"), S("remote"));
    // A drop handed out by the scene's pool goes back under it before the restore scene loads.
    api::GameObject* poolObject = NewObject("Drop Pool");
    // The pool is switched off while its copy count and prefab are set, and wakes afterwards with
    // both in place. The frame that follows lets it start before Spawn is called.
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<Morrowcart::DropPool>();
    pool->copies = 1;
    pool->prefab = NewObject("Drop");
    poolObject->SetActive(true);
    RunFrames(1);
    api::GameObject* drop = Morrowcart::DropPool::Spawn({}, api::Quaternion::get_identity());
    ASSERT_NE(drop, nullptr);
    // Taken out from under the pool, so the parent found later can only come from the release.
    drop->get_transform()->set_parent(nullptr);
    auto* loader = NewComponent<Morrowcart::SlotRestoreLoader>("Restore");
    loader->awaitingSlot = true;
    api::Time::set_timeScale(0.0f);
    ReportCapture reports;
    loader->OnSlotFetched(true, local, remote);
    // The match is exact and ordered: the answer, the load, then the two release lines. The 1 at
    // the end of both release lines goes with the single drop that was handed out.
    EXPECT_TRUE(reports.ExpectTexts(ElementsAre(Morrowcart::TitleTexts::kRestoreAnsweredLog,
                                                Morrowcart::TitleTexts::kRestoreLoadLog,
                                                std::string(Morrowcart::ShotTexts::kReleaseLog) + "1",
                                                std::string(Morrowcart::ShotTexts::kReleasedLog) + "1")));
    EXPECT_EQ(drop->get_transform()->get_parent(), poolObject->get_transform());
    EXPECT_FALSE(drop->get_activeSelf());
    EXPECT_FALSE(loader->awaitingSlot);
    EXPECT_FALSE(root->get_activeSelf());
    EXPECT_FALSE(Morrowcart::SceneController::pauseMenuOpen);
    EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), "");
    EXPECT_THAT(g_EngineLoads, ElementsAre(Morrowcart::TitleTexts::kRestoreScene));
    // The first table passed to OnSlotFetched comes out of A and the second out of B, each with
    // its own value.
    EXPECT_EQ(TableText(Morrowcart::AppLifecycle::TakeRemoteValuesA()), "{RunText1=local}");
    EXPECT_EQ(TableText(Morrowcart::AppLifecycle::TakeRemoteValuesB()), "{RunText1=remote}");
}

// The cleaner runs once under an ordinary level and once under the clean-up scene. Both passes
// must destroy the other object and keep the cleaner, but only "GameOver" may create a loader.
TEST_F(SceneTransitionTest, TheCleanerDestroysEveryOtherObjectAndSendsTheClean_upSceneToTheTitle)
{
    for (const char* level : {"Hub", "GameOver"})
    {
        SCOPED_TRACE(level);
        g_TransitionLoadedLevel = level;
        Morrowcart::SceneController::ActiveLoader = nullptr;
        // The controller's own level name is "Hub" in both passes while the engine's answer
        // changes, so the second pass shows that the title is chosen from the engine's loaded
        // level and not from this field.
        Morrowcart::SceneController::CurrentLevelName = S("Hub");
        api::GameObject* other = NewObject("Other");
        auto* cleaner = NewComponent<Morrowcart::SceneCleaner>("Cleaner");
        cleaner->Start();
        RunFrames(1);
        // The pointer itself is still set after the object is destroyed; op_Implicit asks whether
        // the engine object behind it is alive.
        EXPECT_FALSE(api::Object::op_Implicit(other));
        EXPECT_TRUE(api::Object::op_Implicit(cleaner->get_gameObject()));
        if (std::string(level) == "GameOver")
        {
            ASSERT_NE(ActiveLoader(), nullptr);
            EXPECT_EQ(Text(ActiveLoader()->levelName), Morrowcart::TitleTexts::kTitleScene);
        }
        else
        {
            EXPECT_EQ(ActiveLoader(), nullptr);
        }
        // Removed at once, so this pass's cleaner is not around when the next one runs.
        api::Object::DestroyImmediateNow(cleaner->get_gameObject());
    }
}

// The advance's object stays inactive and Start, OnEnable and Update are called by hand, so each
// step happens at a clock value the test has chosen.
TEST_F(SceneTransitionTest, ThePanelAdvanceShowsTheSetUpsPanelAndFadesOncePerEnableStrictlyAfterItsDelay)
{
    api::GameObject* panelA = Hidden("A");
    api::GameObject* panelB = Hidden("B");
    api::GameObject* target = Hidden("Target");
    Morrowcart::ScreenSwitcher* switcher = NewSwitcher({panelA, panelB, target});
    // Of these steps only 9 makes Start choose a panel, and it chooses panel B; 100 and 0 leave
    // the current panel null. The timed fade afterwards is the same for all three.
    for (const int32_t point : {9, 100, 0})
    {
        SCOPED_TRACE(point);
        Morrowcart::GameStateStore::ScriptedRun = true;
        Morrowcart::GameStateStore::ScriptedStep = point;
        switcher->currentPanel = nullptr;
        api::GameObject* advanceObject = Hidden("Advance");
        auto* advance = advanceObject->AddComponent<Morrowcart::TimedPanelAdvance>();
        advance->switcher = switcher;
        advance->targetPanel = target;
        advance->resumePanelA = panelA;
        advance->resumePanelB = panelB;
        advance->loaderPrefab = loaderPrefab;
        advance->Start();
        EXPECT_EQ(switcher->currentPanel, point == 9 ? panelB : nullptr);
        EXPECT_EQ(advance->delay, 7.0f);
        // Exactly 7 seconds after 10. The delay has to be exceeded, not just reached, so nothing
        // fires yet; at 17.01 the elapsed 7.01 is enough.
        Morrowcart::SceneController::GameTime = 17.0f;
        advance->Update();
        EXPECT_FALSE(advance->triggered);
        Morrowcart::SceneController::GameTime = 17.01f;
        advance->Update();
        ASSERT_TRUE(advance->triggered);
        ASSERT_NE(advance->loader, nullptr);
        EXPECT_EQ(advance->loader->panelToShow, target);
        EXPECT_EQ(advance->loader->panelSwitcher, switcher);
        Morrowcart::SceneLoader* first = advance->loader;
        // A new enable counts again, but the loader it made blocks a second fade until it is gone.
        advance->OnEnable();
        // The second count began at 17.01, so 12.99 seconds have passed and the delay no longer
        // holds the fade back. What holds it back is the first loader, which is still alive.
        Morrowcart::SceneController::GameTime = 30.0f;
        advance->Update();
        EXPECT_EQ(advance->loader, first);
        EXPECT_FALSE(advance->triggered);
        // Destroyed immediately, so the very next Update, at the same clock value, finds the way
        // free and makes a new loader.
        api::Object::DestroyImmediateNow(first->get_gameObject());
        advance->Update();
        EXPECT_TRUE(advance->triggered);
        EXPECT_NE(advance->loader, first);
        // Back to the base, so the next pass's Start counts its 7 seconds from 10 again.
        Morrowcart::SceneController::GameTime = 10.0f;
    }
}

// A small scene run frame by frame: the advance on an object of its own, its loader prefab below a closed
// holder as a scene keeps its prefabs, the scene clock set by the test, the switcher's first panel shown.
// Seven seconds after its start nothing has changed; once they have passed, its loader's fade covers the
// screen and then has the switcher show the target panel in place of the first.
TEST_F(SceneTransitionTest, TheTimedAdvanceShowsItsPanelThroughAFadeOnceSevenSecondsOfSceneClockHavePassed)
{
    // The prefab is active itself but inactive through its closed holder, so it does not run in
    // the scene, while a copy made outside the holder does.
    api::GameObject* prefab = NewObject("Fade");
    prefab->get_transform()->set_parent(Hidden("Prefabs")->get_transform());
    prefab->AddComponent<Morrowcart::SceneLoader>()->stripCount = 0;
    api::GameObject* first = NewObject("First");
    api::GameObject* target = Hidden("Target");
    Morrowcart::ScreenSwitcher* switcher = NewSwitcher({first, target});
    switcher->currentPanel = first;
    // Without a scripted run the advance has no step to resume at, so the first panel stays
    // current until the fade.
    Morrowcart::GameStateStore::ScriptedRun = false;
    api::GameObject* advanceObject = Hidden("Advance");
    auto* advance = advanceObject->AddComponent<Morrowcart::TimedPanelAdvance>();
    advance->switcher = switcher;
    advance->targetPanel = target;
    advance->loaderPrefab = prefab;
    // Switched on after its fields are filled in; the frame that follows starts it with the clock
    // at 10.
    advanceObject->SetActive(true);
    RunFrames(1);
    // 2 seconds and then exactly 7 have passed, and neither is more than the delay. Running frames
    // at each value lets the engine call Update, unlike the test that calls it by hand.
    for (const float clock : {12.0f, 17.0f})
    {
        Morrowcart::SceneController::GameTime = clock;
        RunFrames(2);
        EXPECT_EQ(advance->loader, nullptr) << clock;
        EXPECT_EQ(switcher->currentPanel, first) << clock;
    }
    // 7.05 seconds have passed, so the loader appears in this frame. The first panel must still be
    // current, because the switch waits until the fade covers the screen.
    Morrowcart::SceneController::GameTime = 17.05f;
    RunFrames(1);
    ASSERT_NE(advance->loader, nullptr);
    EXPECT_EQ(switcher->currentPanel, first);
    // 1.05 seconds after the fade began. These frames have to take it through the switch and on to
    // its own removal.
    Morrowcart::SceneController::GameTime = 18.1f;
    RunFrames(4);
    EXPECT_EQ(switcher->currentPanel, target);
    EXPECT_FALSE(first->get_activeSelf());
    // The fade is done and gone; the advance does not fade again.
    EXPECT_FALSE(api::Object::op_Implicit(advance->loader));
    // The flag stays set after the loader is gone, and that is what prevents another fade;
    // OnEnable is what clears it.
    EXPECT_TRUE(advance->triggered);
    Morrowcart::SceneController::GameTime = 10.0f;
}

// One link is taken through its three outcomes in turn, and a second button then shows when Start
// leaves the wiring alone.
TEST_F(SceneTransitionTest, ALinkButtonLoadsItsSceneOrEndsTheRunOrDoesNothing)
{
    api::GameObject* buttonObject = Hidden("Link");
    auto* button = buttonObject->AddComponent<SpriteUI::UIButton>();
    auto* link = buttonObject->AddComponent<Morrowcart::SceneLinkButton>();
    // The button has no target yet, so Start points it at the link and its Activate method.
    link->Start();
    EXPECT_EQ(button->invokeTarget, link);
    EXPECT_EQ(Text(button->invokeMethod), "Activate");

    // Nothing named and no run to end: nothing.
    link->Activate();
    EXPECT_EQ(ActiveLoader(), nullptr);
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord, nullptr);

    link->sceneName = S("Camp");
    link->Activate();
    ASSERT_NE(ActiveLoader(), nullptr);
    EXPECT_EQ(Text(ActiveLoader()->levelName), "Camp");

    // With the scene name cleared, endsRun decides what Activate does: it fills the outcome record
    // instead of loading the named scene.
    link->sceneName = S("");
    link->endsRun = true;
    ReportCapture reports;
    // Ending the run writes script logs that are not the subject here, so the capture is told to
    // let them pass.
    reports.IgnoreMode(kReportScriptLog, "the run's end saves and logs its run text and hand-off");
    link->Activate();
    Morrowcart::ValueRecord* record = Morrowcart::GameStateStore::OutcomeRecord;
    ASSERT_NE(record, nullptr);
    // The checks compare the record's fields exactly, floats included, so a changed run-end value
    // has to be changed here as well.
    EXPECT_EQ(record->Kind, 0);
    EXPECT_EQ(record->IntC, 4);
    EXPECT_EQ(record->IntA, 6);
    EXPECT_EQ(record->IntB, 16);
    EXPECT_EQ(record->FloatF, 40.0f);
    EXPECT_EQ(record->FloatA, 0.2f);
    EXPECT_EQ(record->FloatB, 0.05f);
    EXPECT_EQ(record->FloatC, 5.0f);
    EXPECT_EQ(record->FloatD, 35.0f);
    EXPECT_EQ(record->FloatE, 1.0f);
    EXPECT_EQ(Text(record->Text), Morrowcart::TitleTexts::kRunEndText);

    // A button that names its own target keeps it.
    api::GameObject* other = Hidden("Other");
    auto* ownButton = other->AddComponent<SpriteUI::UIButton>();
    auto* ownTarget = Hidden("Target")->AddComponent<Morrowcart::SceneLinkButton>();
    // The target and method are set before the link's Start, which must then overwrite neither of
    // them.
    ownButton->invokeTarget = ownTarget;
    ownButton->invokeMethod = S("Elsewhere");
    other->AddComponent<Morrowcart::SceneLinkButton>()->Start();
    EXPECT_EQ(ownButton->invokeTarget, ownTarget);
    EXPECT_EQ(Text(ownButton->invokeMethod), "Elsewhere");
}

// The title menu over its five buttons at their homes (x 0, y 100 to 500), the panels it shows and the slot
// screen whose message panel shows the pending messages.
class TitleMenuTest : public SceneTransitionTest
{
protected:
    // Each object begins in the state opposite to the one a test expects: the main panel, sub
    // panel and flash are on so that waking the menu has to hide them, and the extra object is off
    // so that the menu has to show it. The menu's own object stays off until a test has changed
    // what it needs.
    void SetUp() override
    {
        SceneTransitionTest::SetUp();
        // Both pending messages are statics, so they are cleared here to keep one test's message
        // from showing up in another.
        Morrowcart::AchievementRegistry::loadStatus = S("");
        Morrowcart::ProgressTracker::PendingMessage = S("");
        menuObject = Hidden("Title");
        menu = menuObject->AddComponent<Morrowcart::TitleMenu>();
        menu->mainPanel = NewObject("Main");
        menu->subPanel = NewObject("Sub");
        menu->flash = NewObject("Flash");
        menu->extraObject = Hidden("Extra");
        menu->introCover = NewObject("Cover");
        menu->startHidden = NewObject("Start hidden");
        menu->leftButton = NewObject("Left");
        menu->rightButton = NewObject("Right");
        menu->menuButtons = Morrowcart::NewArray<api::GameObject*>(5);
        for (uint64_t i = 0; i < 5; ++i)
        {
            api::GameObject* button = Hidden("Button");
            // The homes the menu slides back to: button 0 at y 100, button 4 at y 500.
            button->get_transform()->set_position({0.0f, 100.0f * static_cast<float>(i + 1), 0.0f});
            (*menu->menuButtons)[i] = button;
        }
        auto* slots = Hidden("Slots")->AddComponent<Morrowcart::SaveSlotScreen>();
        slots->messagePanel = Hidden("Message");
        slots->messageText = NewTestLabel("Message text", NewTestFontAsset("Font"));
        menu->slotScreen = slots;
    }
    api::Vector3 Position(uint64_t button) const
    {
        return (*menu->menuButtons)[button]->get_transform()->get_position();
    }

    api::GameObject* menuObject = nullptr;
    Morrowcart::TitleMenu* menu = nullptr;
};

TEST_F(TitleMenuTest, TheButtonsSlideInFromTheirOffsetsAndAFullFrameHomesThemFlashesAndShowsTheMainPanel)
{
    // Waking the menu reads the homes and moves each button away from its own. Button 0 goes from
    // (0, 100) to (300, -200), an offset of (300, -300); button 4 goes from (0, 500) to (0, -700),
    // an offset of (0, -1200).
    menuObject->SetActive(true);
    EXPECT_EQ(Morrowcart::TitleMenu::get_Instance(), menu);
    EXPECT_FALSE(menu->mainPanel->get_activeSelf());
    EXPECT_FALSE(menu->subPanel->get_activeSelf());
    EXPECT_FALSE(menu->flash->get_activeSelf());
    EXPECT_EQ(menu->slideSpeed, 6.0f);
    const api::Vector3 expected[] = {{300.0f, -200.0f, 0.0f},
                                     {-300.0f, -400.0f, 0.0f},
                                     {0.0f, -600.0f, 0.0f},
                                     {0.0f, -500.0f, 0.0f},
                                     {0.0f, -700.0f, 0.0f}};
    for (uint64_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Position(i).x, expected[i].x) << i;
        EXPECT_EQ(Position(i).y, expected[i].y) << i;
    }
    // Frames of 1/8 s: a speed of 8 makes the factor 1.
    menu->slideSpeed = 8.0f;
    // 8 times 1/8 is 1, so one frame brings every button exactly home and the positions can be
    // compared without a tolerance. At the default speed of 6 the factor would be 0.75 and the
    // buttons would fall short.
    RunFrames(1);
    EXPECT_TRUE(menu->extraObject->get_activeSelf());
    EXPECT_EQ(menu->leftButton->get_transform()->get_position().x, -123.76f);
    EXPECT_EQ(menu->rightButton->get_transform()->get_position().x, 123.76f);
    for (uint64_t i = 0; i < 5; ++i)
    {
        EXPECT_TRUE((*menu->menuButtons)[i]->get_activeSelf());
        EXPECT_EQ(Position(i).y, 100.0f * static_cast<float>(i + 1)) << i;
        EXPECT_EQ(Position(i).x, 0.0f) << i;
    }
    EXPECT_TRUE(menu->flash->get_activeSelf());
    EXPECT_TRUE(menu->mainPanel->get_activeSelf());
    EXPECT_FALSE(menu->introCover->get_activeSelf());
    // The flash is timed on the scene clock, not on frame time, so it stays up until the test
    // moves that clock.
    EXPECT_EQ(menu->flashStart, 10.0f);
    EXPECT_FALSE(menu->introDone);
    // 0.2 seconds after the flash began, which is long enough for the next frame to hide it and
    // mark the intro as done.
    Morrowcart::SceneController::GameTime = 10.2f;
    RunFrames(1);
    EXPECT_FALSE(menu->flash->get_activeSelf());
    EXPECT_TRUE(menu->introDone);
}

// Two messages are pending at once but the screen has a single message panel, so the test follows
// which one is shown, when its source is cleared and what the other one waits for.
TEST_F(TitleMenuTest, TheRegistrysMessageComesFirstAndTheTrackersOnceTheMessagePanelIsClosed)
{
    menuObject->SetActive(true);
    // Marks the intro as done by hand, so the messages can be tested without playing the slide and
    // the flash first.
    menu->introDone = true;
    Morrowcart::SaveSlotScreen* slots = menu->slotScreen;
    menu->slotScreen = nullptr;
    Morrowcart::AchievementRegistry::loadStatus = S("Registry");
    Morrowcart::ProgressTracker::PendingMessage = S("Tracker");
    RunFrames(1);
    // Without the slot screen both wait.
    EXPECT_EQ(Text(Morrowcart::AchievementRegistry::loadStatus), "Registry");
    menu->slotScreen = slots;
    ReportCapture reports;
    RunFrames(1);
    EXPECT_TRUE(slots->messagePanel->get_activeSelf());
    EXPECT_EQ(Text(slots->messageText->get_Text()), "Registry");
    EXPECT_EQ(Text(Morrowcart::AchievementRegistry::loadStatus), "");
    // The panel is still open from the registry's message, so this frame must leave the tracker's
    // text where it is. Replacing it now would take the first message away before it was closed.
    RunFrames(1);
    EXPECT_EQ(Text(Morrowcart::ProgressTracker::PendingMessage), "Tracker");
    slots->messagePanel->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(Text(slots->messageText->get_Text()), "Tracker");
    EXPECT_EQ(Text(Morrowcart::ProgressTracker::PendingMessage), "");
    // Two lines per message, in the order shown. The exact match also proves that the frame spent
    // waiting on the open panel logged nothing.
    EXPECT_TRUE(
        reports.ExpectTexts(ElementsAre(std::string(Morrowcart::TitleTexts::kPendingMessageLog) + "Registry",
                                        Morrowcart::TitleTexts::kPendingMessageShownLog,
                                        std::string(Morrowcart::TitleTexts::kPendingMessageLog) + "Tracker",
                                        Morrowcart::TitleTexts::kPendingMessageShownLog)));
}
} // namespace
} // namespace lifecycle_test
