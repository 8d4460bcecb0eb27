/*
 * Checks opening, resuming and leaving the pause menu, its share link and its sub-panels. A key
 * press reaches the opener through the input hub's key maps during a frame; the opener then shows
 * the menu root, sets the shared open flag and stops time. The menu's own handlers are called
 * directly. Links and the debug-build question go through engine bindings, which the fixture
 * replaces with functions that record or answer from globals. Those bindings and the static state
 * must be reset around each test.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/FieldPools.h"
#include "game/field/ShotTexts.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/RunController.h"
#include "game/input/InputHub.h"
#include "game/input/InputProfiles.h"
#include "game/input/InputTexts.h"
#include "game/input/PlayerKeyMap.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PauseMenuOpener.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TitleTexts.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "support/LifecycleFixture.h"

#include <gmock/gmock.h>

#include <span>
#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Globals because the replacement natives are plain functions without access to the fixture; SetUp
// resets both.
std::vector<std::string> g_OpenedLinks;
bool g_DebugBuild = false;

// Stores its own UTF-8 copy of the address, so the test can compare it after the call has ended.
void RecordLink(BindingString url)
{
    g_OpenedLinks.push_back(BindingString::ToUtf8(url).c_str());
}

bool IsDebugBuild()
{
    return g_DebugBuild;
}

// The slots keep what they resolved; the recording natives must not outlive the test.
void ForgetBindings()
{
    // Clears every slot of every table, not just the two replaced here. An emptied slot has to
    // look its function up again at the next call.
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

// A scene with the pause menu root (closed) and its four sub-panels under the scene controller, an opener and
// the input hub, whose second player's keyboard pauses with P as well as with Escape; the opened links and
// the debug-build answer are the test's.
class PauseMenuTest : public lifecycle_test::LifecycleTest
{
protected:
    static constexpr int32_t kEscape = 27;
    // The ASCII code of the lower-case letter p.
    static constexpr int32_t kP = 112;

    void SetUp() override
    {
        lifecycle_test::LifecycleTest::SetUp();
        // Must come before the registrations: a slot resolved by an earlier test would go on
        // calling the function it found then.
        ForgetBindings();
        g_OpenedLinks.clear();
        g_DebugBuild = false;
        RegisterBinding("OxlenEngine.Application::OpenURL", reinterpret_cast<const void*>(&RecordLink));
        RegisterBinding("OxlenEngine.Debug::get_isDebugBuild", reinterpret_cast<const void*>(&IsDebugBuild));
        Morrowcart::PauseMenuOpener::InitializeStatics();
        Awaken();
        root = NewObject("Pause Menu");
        root->SetActive(false);
        controller->pauseMenuRoot = root;
        for (api::GameObject** panel : {&controller->menuPanel2, &controller->menuPanel4,
                                        &controller->menuPanel5, &controller->menuPanel6})
        {
            *panel = NewObject("Sub-panel");
            (*panel)->SetActive(false);
        }
        Morrowcart::SceneController::DebugOverlay = NewObject("Debug Overlay");
        Morrowcart::SceneController::DebugOverlay->SetActive(false);
        // At 0 the opener may react; the refusal test below uses -1 for a run that has not begun.
        Morrowcart::GameStateStore::StoreIntB = 0;
        {
            // The hub is created inside this block so that its creation report and the pad maps'
            // lines are consumed here and do not reach the exact log checks of the tests.
            ReportCapture reports;
            reports.Ignore("joystick", "the pad maps' binding lines");
            Morrowcart::InputHub::get_Instance();
            EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::InputTexts::kHubMadeOnDemand)}));
        }
        Morrowcart::InputHub* hub = Morrowcart::InputHub::get_Instance();
        auto* profile = script_runtime::New<Morrowcart::InputProfile>();
        profile->name = S("Second keyboard");
        profile->buttonBindings = Morrowcart::NewArray<Morrowcart::ButtonBinding*>(1);
        (*profile->buttonBindings)[0] =
            Morrowcart::ButtonBinding::New(Morrowcart::ButtonAction::Menu, kP, S(""), 2, kEscape);
        profile->axisBindings = Morrowcart::NewArray<Morrowcart::AxisBinding*>(0);
        // The second player's map is built from the profile and put at index 1 of the hub, so P
        // pauses through that map and Escape through both.
        Morrowcart::PlayerKeyMap* second = Morrowcart::PlayerKeyMap::New();
        second->LoadProfile(profile);
        (*hub->keyMaps)[1] = second;
        // Created last, so the menu root, the hub and both key maps are in place before the
        // opener's first frame.
        opener = NewComponent<Morrowcart::PauseMenuOpener>("Opener");
    }
    void TearDown() override
    {
        lifecycle_test::LifecycleTest::TearDown();
        // Runs after the base tear-down, so slots resolved during it are emptied as well.
        ForgetBindings();
    }

    // One frame with the keys going down in it.
    void FrameWithKeys(std::initializer_list<int32_t> keys)
    {
        // Keys are held for exactly one frame and then released for another, so a later call
        // counts as a new press. With an empty list this simply runs two frames.
        for (int32_t key : keys)
            GetInputManager().SetKeyState(key, true);
        RunFrames(1);
        for (int32_t key : keys)
            GetInputManager().SetKeyState(key, false);
        RunFrames(1);
    }
    // Open means three things together: the root is visible, the shared flag is set and time
    // stands still.
    bool MenuOpen() const
    {
        return root->get_activeSelf() && Morrowcart::SceneController::pauseMenuOpen &&
               api::Time::get_timeScale() == 0.0f;
    }
    // Undoes all three parts of an open menu by hand. Resume would not do here, since without a
    // run it leaves the time scale at 0.
    void CloseMenu()
    {
        root->SetActive(false);
        Morrowcart::SceneController::pauseMenuOpen = false;
        api::Time::set_timeScale(1.0f);
    }
    // Fills the slots from the front. The array has five places, so a shorter list leaves the
    // remaining ones null and a longer one would run past its end.
    static void NameMembers(std::initializer_list<const char*> names)
    {
        Morrowcart::GameStateStore::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
        size_t slot = 0;
        for (const char* name : names)
        {
            auto* member = script_runtime::New<Morrowcart::MemberRecord>();
            member->Construct();
            member->Name = S(name);
            (*Morrowcart::GameStateStore::Members)[slot++] = member;
        }
    }

    api::GameObject* root = nullptr;
    Morrowcart::PauseMenuOpener* opener = nullptr;
};

TEST_F(PauseMenuTest, EscapeOpensTheMenuAndStopsTimeOnlyWhenNothingHoldsItBack)
{
    struct Case
    {
        const char* what;
        int32_t distance;
        bool loading;
        bool paused;
        bool blocked;
    };
    // Each row sets one obstacle and leaves the other three clear, so a refusal can be traced to
    // that condition alone.
    const Case refusals[] = {
        {"before the first entry", -1, false, false, false},
        {"during a level change", 0, true, false, false},
        {"with the menu open", 0, false, true, false},
        {"while the blocking object shows", 0, false, false, true},
    };
    api::GameObject* blocker = NewObject("Blocker");
    opener->blockingObject = blocker;
    for (const Case& c : refusals)
    {
        SCOPED_TRACE(c.what);
        Morrowcart::GameStateStore::StoreIntB = c.distance;
        // A loader object in this static is what marks a level change; null means none is under
        // way.
        Morrowcart::SceneController::ActiveLoader = c.loading ? NewObject("Loader") : nullptr;
        Morrowcart::SceneController::pauseMenuOpen = c.paused;
        blocker->SetActive(c.blocked);
        ReportCapture reports;
        FrameWithKeys({kEscape});
        // The root was never shown, even in the row whose flag says the menu is open, so a visible
        // root would mean that the key had been obeyed.
        EXPECT_FALSE(root->get_activeSelf());
        EXPECT_EQ(Morrowcart::SceneController::pauseMenuOpen, c.paused);
        EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
        EXPECT_TRUE(reports.ExpectTexts(IsEmpty()));
    }
    // With every obstacle removed, the same key must work. This shows that the refusals above came
    // from the conditions and not from a key that does nothing.
    Morrowcart::GameStateStore::StoreIntB = 0;
    Morrowcart::SceneController::ActiveLoader = nullptr;
    Morrowcart::SceneController::pauseMenuOpen = false;
    blocker->SetActive(false);
    ReportCapture reports;
    FrameWithKeys({kEscape});
    EXPECT_TRUE(MenuOpen());
    // Escape is both players' key here: the menu opened once.
    EXPECT_TRUE(reports.ExpectTexts(ElementsAre(Morrowcart::TitleTexts::kPauseOpenedLog)));
}

TEST_F(PauseMenuTest, TheSecondPlayersKeyOpensItAndTheLifeCycleOpensItThroughTheInstance)
{
    ReportCapture reports;
    // P is bound in the second player's map, so this press tests that map on its own.
    FrameWithKeys({kP});
    EXPECT_TRUE(MenuOpen());
    // Needed between the two openings, because the opener refuses while the flag says the menu is
    // open.
    CloseMenu();
    EXPECT_EQ(Morrowcart::PauseMenuOpener::get_Instance(), opener);
    Morrowcart::AppLifecycle::OpenPauseMenus();
    EXPECT_TRUE(MenuOpen());
    EXPECT_TRUE(reports.ExpectTexts(
        ElementsAre(Morrowcart::TitleTexts::kPauseOpenedLog, Morrowcart::TitleTexts::kPauseOpenedLog)));

    // A destroyed opener gives the instance up: the life cycle opens nothing.
    CloseMenu();
    // Destroyed at once and not at the end of a frame, so the instance can be checked on the next
    // line.
    api::Object::DestroyImmediateNow(opener);
    EXPECT_EQ(Morrowcart::PauseMenuOpener::get_Instance(), nullptr);
    Morrowcart::AppLifecycle::OpenPauseMenus();
    EXPECT_FALSE(root->get_activeSelf());
}

TEST_F(PauseMenuTest, ResumeGoesThroughTheRunControllerWhenThereIsOne)
{
    FrameWithKeys({kEscape});
    ASSERT_TRUE(MenuOpen());
    {
        ReportCapture reports;
        Morrowcart::PauseMenu::Resume();
        EXPECT_TRUE(reports.ExpectTexts(IsEmpty()));
    }
    // Without a run only the menu closes: the time scale is the run's to set.
    EXPECT_FALSE(root->get_activeSelf());
    EXPECT_FALSE(Morrowcart::SceneController::pauseMenuOpen);
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);

    api::Time::set_timeScale(0.0f);
    // The open state is rebuilt by hand for the second half: flag set, root visible, time at 0.
    Morrowcart::SceneController::pauseMenuOpen = true;
    root->SetActive(true);
    Morrowcart::RunController::instance = script_runtime::New<Morrowcart::RunController>();
    Morrowcart::PauseMenu::Resume();
    EXPECT_FALSE(root->get_activeSelf());
    EXPECT_FALSE(Morrowcart::SceneController::pauseMenuOpen);
    // With a run controller present, Resume also sets time going again.
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, ReturnToTitleRunsTimeAgainLoadsTheTitleAndClosesTheMenu)
{
    api::GameObject* loaderPrefab = NewObject("Loader");
    loaderPrefab->SetActive(false);
    loaderPrefab->AddComponent<Morrowcart::SceneLoader>();
    Morrowcart::SceneController::LoaderPrefab = loaderPrefab;
    FrameWithKeys({kEscape});
    // Set away from 1 so that the check at the end proves that returning to the title restores it.
    Morrowcart::SceneController::set_RateFactor(0.0f);
    // A drop handed out by the scene's pool goes back under it, inactive.
    api::GameObject* poolObject = NewObject("Drop Pool");
    // The pool stays inactive until its count and prefab are set; enabling it and running frames
    // then makes its copy available to Spawn.
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<Morrowcart::DropPool>();
    pool->copies = 1;
    pool->prefab = NewObject("Drop");
    poolObject->SetActive(true);
    FrameWithKeys({});
    api::GameObject* drop = Morrowcart::DropPool::Spawn({}, api::Quaternion::get_identity());
    ASSERT_NE(drop, nullptr);
    // Taken out of the pool's hierarchy, so finding it under the pool again proves that
    // ReturnToTitle put it back.
    drop->get_transform()->set_parent(nullptr);
    auto* menu = root->AddComponent<Morrowcart::PauseMenu>();
    ReportCapture reports;
    menu->ReturnToTitle();
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::ShotTexts::kReleaseLog) + "1",
                                                 std::string(Morrowcart::ShotTexts::kReleasedLog) + "1")));
    EXPECT_EQ(drop->get_transform()->get_parent(), poolObject->get_transform());
    EXPECT_FALSE(drop->get_activeSelf());
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
    // An assertion and not an expectation, because the next statement reads through this pointer.
    ASSERT_NE(Morrowcart::SceneController::ActiveLoader, nullptr);
    EXPECT_EQ(
        Text(Morrowcart::SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>()->levelName),
        Morrowcart::TitleTexts::kTitleScene);
    EXPECT_FALSE(root->get_activeSelf());
    EXPECT_FALSE(Morrowcart::SceneController::pauseMenuOpen);
    EXPECT_EQ(Morrowcart::SceneController::get_RateFactor(), 1.0f);
}

TEST_F(PauseMenuTest, TheShareButtonShowsOnlyWithSharingAllowedAndTheOptionOn)
{
    struct Case
    {
        bool platformShares;
        bool option;
        bool shown;
    };
    // The two false rows switch off one condition each, so the button is shown to need both.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}})
    {
        // The stub service allows sharing; the fixture's own service does not.
        if (c.platformShares)
            Morrowcart::PlatformServices::service =
                Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        else
            Morrowcart::PlatformServices::service = Morrowcart::AsPlatformService(service);
        Morrowcart::GameStateStore::OptionFlagA = c.option;
        api::GameObject* menuObject = NewObject("Menu");
        menuObject->SetActive(false);
        auto* menu = menuObject->AddComponent<Morrowcart::PauseMenu>();
        menu->shareObject = NewObject("Share");
        // Starts in the opposite state to the expected one, so Start has to change it in every
        // row.
        menu->shareObject->SetActive(!c.shown);
        menu->startHiddenObject = NewObject("Hidden");
        // Called directly on an inactive object, so the result does not depend on a frame being
        // run.
        menu->Start();
        EXPECT_EQ(menu->shareObject->get_activeSelf(), c.shown) << c.platformShares << c.option;
        EXPECT_FALSE(menu->startHiddenObject->get_activeSelf());
    }
}

TEST_F(PauseMenuTest, TheMembersLinkEscapesTheNamesButNotThePrefix)
{
    NameMembers({"Ann Lee", "Zoé", "Bo", "", "Cy"});
    const std::string members = Text(Morrowcart::PauseMenu::BuildMembersText());
    // The first name leads, the next ones are joined by commas and the last follows "and". An
    // empty name is not skipped, which leaves two spaces after "Bo,".
    EXPECT_EQ(members, "Ann Lee leads Zoé, Bo,  and Cy along the road to Morrowcart.");
    auto* menu = NewComponent<Morrowcart::PauseMenu>("Menu");
    menu->OpenMembersShareLink();
    ASSERT_EQ(g_OpenedLinks.size(), 1u);
    // A space becomes %20, a comma %2C and the hash sign %23, while é becomes %C3%A9 because its
    // two UTF-8 bytes are escaped one by one. Full stops and letters stay as they are.
    EXPECT_EQ(g_OpenedLinks[0],
              std::string(Morrowcart::SceneTexts::kLinkPrefix) +
                  "Ann%20Lee%20leads%20Zo%C3%A9%2C%20Bo%2C%20%20and%20Cy%20along%20the%20road%20to%20"
                  "Morrowcart.%20%23Morrowcart");
    // The share suffix is joined to the sentence before escaping, so everything after the prefix
    // is one escaped text.
    EXPECT_EQ(Morrowcart::EscapeDataText(members + std::string(Morrowcart::TimeSkipTexts::kShareSuffix)),
              g_OpenedLinks[0].substr(Morrowcart::SceneTexts::kLinkPrefix.size()));
}

TEST_F(PauseMenuTest, TheSecondLinkShowsTheDebugPanelInADebugBuildAndTheSubPanelsReplaceTheMenu)
{
    auto* menu = NewComponent<Morrowcart::PauseMenu>("Menu");
    menu->OpenLinkOne();
    menu->OpenLinkTwo();
    EXPECT_THAT(g_OpenedLinks,
                ElementsAre(Morrowcart::TitleTexts::kFirstLink, Morrowcart::TitleTexts::kSecondLink));
    EXPECT_FALSE(Morrowcart::SceneController::DebugOverlay->get_activeSelf());
    g_DebugBuild = true;
    menu->OpenLinkTwo();
    // In a debug build the second link opens the overlay in place of an address, so the count
    // stays at two.
    EXPECT_EQ(g_OpenedLinks.size(), 2u);
    EXPECT_TRUE(Morrowcart::SceneController::DebugOverlay->get_activeSelf());

    using Handler = void (Morrowcart::PauseMenu::*)();
    // Pairs each handler with the panel it must open, so one loop covers all four.
    const std::pair<Handler, api::GameObject*> panels[] = {
        {&Morrowcart::PauseMenu::ShowOptions, controller->menuPanel2},
        {&Morrowcart::PauseMenu::ShowAchievements, controller->menuPanel4},
        {&Morrowcart::PauseMenu::ShowRecords, controller->menuPanel5},
        {&Morrowcart::PauseMenu::ShowHelp, controller->menuPanel6},
    };
    for (const auto& [show, panel] : panels)
    {
        // The previous handler hid the root, so it is shown again before each call; otherwise the
        // last check would pass without the handler doing anything.
        root->SetActive(true);
        (menu->*show)();
        EXPECT_TRUE(panel->get_activeSelf());
        EXPECT_FALSE(root->get_activeSelf());
    }
}
} // namespace
} // namespace lifecycle_test
