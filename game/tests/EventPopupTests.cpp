/*
 * Drives the event popup and the ending popup through opening, sharing, confirming and closing,
 * and checks the state they leave behind. Much of that state is static: the store's values, the
 * run controller's popup flag and instance, the scene clock and level name, and the platform
 * service. SetUp therefore puts these in place before a test builds its popups. Popups are built
 * inactive, so their members can be filled in before anything wakes, and several tests call a
 * popup's method without waking it at all. A closed popup is checked for destruction only after a
 * further frame has run.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/EventPopup.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TravelScreen.h"
#include "game/state/ScriptValues.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ScriptedService.h"
#include "support/ServicesFixture.h"
#include "support/TestFont.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// The recording native is installed as a plain function address and cannot carry a reference to a
// test's own list, so the links go into this shared one. It lives as long as the process, and a
// test that reads it has to clear it first.
std::vector<std::string>& PopupOpenedLinks()
{
    static std::vector<std::string> links;
    return links;
}

// Stands in for the native behind Application::OpenURL, so its signature must match what the
// binding calls. The text is copied into a std::string, which keeps the record independent of the
// script string.
void RecordPopupOpen(BindingString url)
{
    PopupOpenedLinks().push_back(BindingString::ToUtf8(url).c_str());
}

// The slots keep what they resolved; the recording native must not outlive the test.
void ResetPopupBindingSlots()
{
    // Goes through every table rather than just the slot for OpenURL, so a further native
    // registered by a test needs no change here.
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

// Handed to the ServicesTest constructor as a function pointer. It adds ScriptedService to the
// script image, which the sharing test creates as a component to act as the second kind of
// platform service.
void RegisterPopupTestImage(script_runtime::ImageBuilder& image)
{
    services_test::RegisterScriptedService(image);
}

// Event and ending popups on inactive objects (woken by Wake) with their message labels; a run controller
// (not started) whose clock is the scene clock at 50, a scene loader prefab and the stub platform service.
class EventPopupTest : public ServicesTest
{
protected:
    EventPopupTest() : ServicesTest(&RegisterPopupTestImage) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        // The statics are initialised before the assignments that follow, because those write
        // members of the same classes; the other way round, the initialisation could overwrite the
        // loader prefab, the clock or the instance.
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        auto* loader = NewComponent<Morrowcart::SceneLoader>("Loader");
        loader->get_gameObject()->SetActive(false);
        Morrowcart::SceneController::LoaderPrefab = loader->get_gameObject();
        // Tests recognise a resumed run by finding this 50 in lastTurnTime.
        Morrowcart::SceneController::GameTime = 50.0f;
        auto* runObject = script_runtime::New<api::GameObject>();
        runObject->ConstructWithName(S("Run"));
        // Switched off before the component is added, so adding the controller does not wake it.
        // That is why the instance is assigned by hand below.
        runObject->SetActive(false);
        run = runObject->AddComponent<Morrowcart::RunController>();
        Morrowcart::RunController::instance = run;
        font = NewTestFontAsset("Font");
    }
    void TearDown() override
    {
        ResetPopupBindingSlots();
        ServicesTest::TearDown();
    }

    // Makes a popup of either type with its label, and a share button on request. The object is
    // inactive before the component is added, so the caller can still set the owner, the kind or
    // the text; call Wake when the popup has to start. Without the flag, shareButton is not
    // assigned.
    template <typename Popup> Popup* NewPopup(bool withShareButton = false)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S("Popup"));
        gameObject->SetActive(false);
        auto* popup = gameObject->AddComponent<Popup>();
        popup->messageText = NewTestLabel("Message", font);
        // The label sits below the popup in the hierarchy, as the share button does, so that a
        // popup used as a prefab is one complete tree.
        popup->messageText->get_transform()->set_parent(gameObject->get_transform());
        if (withShareButton)
        {
            popup->shareButton = script_runtime::New<api::GameObject>();
            popup->shareButton->ConstructWithName(S("Share"));
            popup->shareButton->get_transform()->set_parent(gameObject->get_transform());
        }
        return popup;
    }
    // The popup wakes and starts.
    void Wake(Morrowcart::EventPopup* popup)
    {
        popup->get_gameObject()->SetActive(true);
        RunFrames(1);
    }

    // Set anew by SetUp for each test; font has to exist before NewPopup is called, since the
    // label is made with it.
    Morrowcart::RunController* run = nullptr;
    api::TextAsset* font = nullptr;
};

TEST_F(EventPopupTest, TheShareButtonShowsOnlyWithSharingOfferedSwitchedOnAndOutsidePractice)
{
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::FlowTexts::kNoSoundPlayer),
                   "the popups start without a sound player");
    struct Case
    {
        bool serviceShares;
        bool shareOption;
        bool practice;
        bool shown;
    };
    // The first row meets all three conditions and each later row breaks exactly one, so a
    // condition that was dropped from the decision would fail its own row.
    const Case cases[] = {{true, true, false, true},
                          {false, true, false, false},
                          {true, false, false, false},
                          {true, true, true, false}};
    for (const Case& c : cases)
    {
        // The stub is the service that offers sharing here, and the scripted one is the service
        // that does not.
        if (c.serviceShares)
            Morrowcart::PlatformServices::service =
                Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        else
            Morrowcart::PlatformServices::service =
                Morrowcart::AsPlatformService(NewComponent<services_test::ScriptedService>("scripted"));
        // OptionFlagA is the player's sharing switch in this test, and ScriptedRun marks a
        // practice run. Both are set before Wake, because the button's state is read straight
        // after the popup's first frame.
        Store::OptionFlagA = c.shareOption;
        Store::ScriptedRun = c.practice;
        auto* popup = NewPopup<Morrowcart::EventPopup>(true);
        Wake(popup);
        EXPECT_EQ(popup->shareButton->get_activeSelf(), c.shown)
            << c.serviceShares << c.shareOption << c.practice;
    }
    // A popup without a share button starts as well.
    Wake(NewPopup<Morrowcart::EventPopup>());
}

TEST_F(EventPopupTest, SharingOpensThePrefixAsItStandsWithTheMessageAndSuffixEscaped)
{
    RegisterBinding("OxlenEngine.Application::OpenURL", reinterpret_cast<const void*>(&RecordPopupOpen));
    // Drops whatever an earlier test in the same process recorded.
    PopupOpenedLinks().clear();
    // The prefix is static, so it is kept here and put back right after the call; otherwise the
    // test value would reach later tests.
    ScriptingString* const linkPrefix = Morrowcart::AppLifecycle::linkPrefix;
    // The space and the ampersand are there on purpose: escaping the whole link instead of just
    // the message and suffix would change them and fail the comparison.
    Morrowcart::AppLifecycle::linkPrefix = S("https://share.test/?t=a b&");
    auto* popup = NewPopup<Morrowcart::EventPopup>();
    popup->messageText->set_Text(S("Rain: 3 days"));
    popup->ShareMessage();
    Morrowcart::AppLifecycle::linkPrefix = linkPrefix;
    // In the message the colon becomes %3A and each space %20, so "Rain: 3 days" turns into
    // "Rain%3A%203%20days". The suffix is run through EscapeDataText for the expected value, so
    // its wording can change without breaking this test.
    EXPECT_EQ(PopupOpenedLinks(),
              std::vector<std::string>{"https://share.test/?t=a b&Rain%3A%203%20days" +
                                       Morrowcart::EscapeDataText(Morrowcart::TimeSkipTexts::kShareSuffix)});
}

TEST_F(EventPopupTest, CloseClearsItsOwnersFlagAndTheScenesPopupFlag)
{
    auto* panel = NewComponent<Morrowcart::TimeSkipPanel>("Time Skip");
    panel->get_gameObject()->SetActive(false);
    auto* popup = NewPopup<Morrowcart::EventPopup>();
    popup->ownerPanel = panel;
    // Both flags start raised, so finding them lowered afterwards proves that Close did it.
    panel->popupOpen = true;
    Morrowcart::RunController::popupOpen = true;
    popup->Close();
    EXPECT_FALSE(panel->popupOpen);
    EXPECT_FALSE(Morrowcart::RunController::popupOpen);
    // Destruction is not expected to be complete when Close returns; the frame gives it time to
    // happen.
    RunFrames(1);
    // The pointer itself is still non-null, so the engine's own conversion is what tells whether
    // the object is alive.
    EXPECT_FALSE(api::Object::op_Implicit(popup));

    // CloseAndResume resumes the run's timer.
    auto* other = NewPopup<Morrowcart::EventPopup>();
    // This popup was given no ownerPanel, so the closing path is also run without an owner to
    // notify.
    Morrowcart::RunController::popupOpen = true;
    other->CloseAndResume();
    EXPECT_FALSE(Morrowcart::RunController::popupOpen);
    // The scene clock set by the fixture, copied into the run as the time of its last turn.
    EXPECT_EQ(run->lastTurnTime, 50.0f);
    RunFrames(1);
    EXPECT_FALSE(api::Object::op_Implicit(other));
}

TEST_F(EventPopupTest, TheSceneControllerOpensAnEventPopupOnlyWhileTheTravelViewIsActive)
{
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::FlowTexts::kNoSoundPlayer),
                   "the popups start without a sound player");
    reports.Ignore("has no font texture", "the test font has no texture");
    auto* prefab = NewPopup<Morrowcart::EventPopup>();
    prefab->get_gameObject()->SetActive(true);
    run->messagePopupPrefab = prefab->get_gameObject();
    auto* viewObject = script_runtime::New<api::GameObject>();
    viewObject->ConstructWithName(S("Travel"));
    viewObject->SetActive(false);
    auto* view = viewObject->AddComponent<Morrowcart::TravelScreen>();
    // The view is assigned but still inactive, so the first call below shows that having a view is
    // not enough.
    run->travelView = view;
    Morrowcart::SceneController::ShowEventPopup(S("A storm"));
    EXPECT_FALSE(Morrowcart::RunController::popupOpen);
    view->get_gameObject()->SetActive(true);
    Morrowcart::SceneController::ShowEventPopup(S("A storm"));
    EXPECT_TRUE(Morrowcart::RunController::popupOpen);
    std::vector<std::string> messages;
    // The search returns an untyped array, and the cast is sound because the type asked for is the
    // element type.
    auto* found = static_cast<ScriptingArrayOf<Morrowcart::EventPopup*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::EventPopup>()));
    for (uint64_t i = 0; i < found->length; ++i)
        messages.push_back(Text((*found)[i]->messageText->get_Text()));
    // The prefab is active too and may be among the results. Exactly one match shows that the
    // opened popup writes to a label of its own and leaves the prefab's text alone.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "A storm"), 1);
    // Without a run nothing opens.
    Morrowcart::RunController::instance = nullptr;
    // The successful opening above left the flag raised; without lowering it, the last expectation
    // could not tell whether this call opened anything.
    Morrowcart::RunController::popupOpen = false;
    Morrowcart::SceneController::ShowEventPopup(S("A storm"));
    EXPECT_FALSE(Morrowcart::RunController::popupOpen);
}

TEST_F(EventPopupTest, TheRunsChoicePopupIsAnEndingPopupWithTheEventsTextAndKind)
{
    ReportCapture reports;
    reports.Ignore("has no font texture", "the test font has no texture");
    run->choicePopupPrefab = NewPopup<Morrowcart::EndingPopup>()->get_gameObject();
    run->ShowChoicePopup(S("A stranger waves"), 4);
    EXPECT_TRUE(Morrowcart::RunController::popupOpen);
    // Nothing else has been parented to the run object, so its first child is the popup that was
    // just opened.
    api::Transform* shown = run->get_transform()->GetChild(0);
    auto* choice = shown->GetComponent<Morrowcart::EndingPopup>();
    // Stops the test here, since the next lines dereference the pointer.
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->endingKind, 4);
    EXPECT_EQ(Text(choice->messageText->get_Text()), "A stranger waves");
}

// The endings with a life-cycle object without an achievement registry (each advance logs the guard's line
// with its key), a tracker in the endless mode holding goal 7 (target 5), and a sound player with a real
// music source.
class EndingPopupTest : public EventPopupTest
{
protected:
    void SetUp() override
    {
        // Comes first because it initialises the statics and creates the run and the font that the
        // ending popups use.
        EventPopupTest::SetUp();
        auto* lifecycleObject = script_runtime::New<api::GameObject>();
        lifecycleObject->ConstructWithName(S("App"));
        lifecycleObject->SetActive(false);
        Morrowcart::AppLifecycle::Instance = lifecycleObject->AddComponent<Morrowcart::AppLifecycle>();
        Store::RunMode = true;
        tracker = NewComponent<Morrowcart::ProgressTracker>("Tracker");
        tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(1);
        auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
        goal->id = 7;
        goal->text = S("goal 7");
        goal->target = 5.0f;
        (*tracker->goals)[0] = goal;
        // Called once the goal is in its array; the tests then read its progress through
        // tracker->entries.
        tracker->LoadProgress(false);
        sounds = NewComponent<Morrowcart::SoundPlayer>("Sounds");
        sounds->musicSource = NewComponent<api::AudioSource>("Music");
    }
    void TearDown() override
    {
        // The instance is static and EventPopupTest does not set it, so a pointer left here would
        // reach tests that expect no life-cycle object of this fixture.
        Morrowcart::AppLifecycle::Instance = nullptr;
        EventPopupTest::TearDown();
    }
    Morrowcart::ProgressTracker* tracker = nullptr;
    Morrowcart::SoundPlayer* sounds = nullptr;
};

TEST_F(EndingPopupTest, Kind3LoadsTheEncounterKind4TheInterludeWithTheGoalAndTheFadeAndOthersNothing)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves' lines");
    reports.Ignore(std::string(Morrowcart::SceneTexts::kGuardAdvance), "the advances asked for, read below");
    reports.Ignore("Coroutine couldn't be started because the the game object 'App' is inactive!",
                   "the fixture's life-cycle object is inactive: its fade does not start");
    struct Case
    {
        int32_t kind;
        std::vector<std::string> advanced;
        const char* level;
        int32_t goalCount;
    };
    // The tracker is shared by the rows, so goalCount is a running total: kind 3 leaves it at 0,
    // kind 4 raises it to 1, and kind 5 still finds that 1.
    const Case cases[] = {{3, {"10"}, "Encounter", 0}, {4, {"0"}, "Interlude", 1}, {5, {}, "", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Morrowcart::SceneController::CurrentLevelName = S("");
        Morrowcart::RunController::popupOpen = true;
        // A value the clock never has here, so an untouched time (-1) and a resumed one (50)
        // cannot be confused.
        run->lastTurnTime = -1.0f;
        // Reports pile up over the loop; this count marks where the current case's own ones begin.
        const size_t before = reports.ReadAllTexts().size();
        auto* popup = NewPopup<Morrowcart::EndingPopup>();
        popup->endingKind = c.kind;
        popup->Confirm();
        std::vector<ReportCapture::Report> made(reports.Reports().begin() + static_cast<long>(before),
                                                reports.Reports().end());
        std::vector<std::string> advanced;
        const std::string guard(Morrowcart::SceneTexts::kGuardAdvance);
        // Keeps the reports that begin with the guard's text and cuts the key that follows it. The
        // key is two characters for kind 3 ("10") and one for the others ("0" for kind 4), so a
        // new case with a longer key needs this length changed.
        for (const ReportCapture::Report& report : made)
            if (report.text.rfind(guard, 0) == 0)
                advanced.push_back(report.text.substr(guard.size(), c.kind == 3 ? 2 : 1));
        EXPECT_EQ(advanced, c.advanced);
        EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), c.level);
        EXPECT_EQ((*tracker->entries)[0]->count, c.goalCount);
        const bool ended = c.kind == 3 || c.kind == 4;
        EXPECT_EQ(Morrowcart::RunController::popupOpen, !ended);
        EXPECT_EQ(run->lastTurnTime, ended ? 50.0f : -1.0f);
        // Nothing in the loop resets fading, so kind 5 may simply find it as kind 4 left it; the
        // order of the rows matters.
        EXPECT_EQ(sounds->fading, c.kind != 3);
        RunFrames(1);
        EXPECT_FALSE(api::Object::op_Implicit(popup));
    }
}

TEST_F(EndingPopupTest, ClosingKind4ForgetsThePendingMilestoneInAndOutOfTheRunMode)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves' lines");
    reports.Ignore(std::string(Morrowcart::SceneTexts::kGuardAdvance), "the advances asked for, read below");
    reports.Ignore("Coroutine couldn't be started because the the game object 'App' is inactive!",
                   "the fixture's life-cycle object is inactive: its fade does not start");
    // Run mode decides which note is forgotten: NoteB while it is on, NoteA while it is off. Both
    // are filled on each pass, so clearing the wrong one or both would show.
    for (bool runMode : {true, false})
    {
        SCOPED_TRACE(runMode);
        Store::RunMode = runMode;
        Store::NoteAText = S("milestone");
        Store::NoteATime = 300;
        Store::NoteADetail = S("reward");
        Store::NoteBText = S("run milestone");
        Store::NoteBTime = 500;
        Morrowcart::RunController::popupOpen = true;
        auto* popup = NewPopup<Morrowcart::EndingPopup>();
        popup->endingKind = 4;
        popup->CloseAndResume();
        EXPECT_EQ(Text(Store::NoteAText), runMode ? "milestone" : "");
        EXPECT_EQ(Store::NoteATime, runMode ? 300 : 0);
        EXPECT_EQ(Text(Store::NoteADetail), runMode ? "reward" : "");
        EXPECT_EQ(Text(Store::NoteBText), runMode ? "" : "run milestone");
        EXPECT_EQ(Store::NoteBTime, runMode ? 0 : 500);
        EXPECT_FALSE(Morrowcart::RunController::popupOpen);
        // The group is saved: a load reads the cleared values back.
        Store::NoteATime = 1;
        // The 1 is none of the expected values (0, 300, 500), so LoadNotes has to replace it from
        // what was saved.
        Store::NoteBTime = 1;
        Store::LoadNotes();
        EXPECT_EQ(Store::NoteATime, runMode ? 300 : 0);
        EXPECT_EQ(Store::NoteBTime, runMode ? 0 : 500);
        RunFrames(1);
    }
    // Kind 3 keeps the milestone.
    Store::NoteATime = 300;
    // RunMode is still false from the last pass, the mode in which kind 4 cleared NoteATime, so
    // the 300 that survives is due to the kind.
    auto* popup = NewPopup<Morrowcart::EndingPopup>();
    popup->endingKind = 3;
    popup->CloseAndResume();
    EXPECT_EQ(Store::NoteATime, 300);
    RunFrames(1);
}
} // namespace
