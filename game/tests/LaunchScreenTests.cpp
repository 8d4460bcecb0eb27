/*
 * Runs the launch screens in frames of 1/8 s and checks the way from a touch or a stick through
 * aim, launch, shot timer and outcome to the scene loaded next. LaunchScreenTest builds the shared
 * world and hands out closed screens; the dare and rescue fixtures add what kinds 10 and 2 read
 * and set the matching OutcomeRecord before the screen opens. Much of the state is static (the
 * store, SceneController, FirstShooterReady, the touch table), so tests set what they depend on.
 * The engine's AddForce is replaced by a recorder, so a launch leaves a number to check instead of
 * a moving body.
 */
#include "Runtime/player/input/InputManager.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "game/field/GridAimLine.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/input/InputHub.h"
#include "game/screens/LaunchResultScreens.h"
#include "game/screens/LaunchScreen.h"
#include "game/screens/LaunchTexts.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/StateTexts.h"
#include "game/state/ValueRecord.h"
#include "script_api/meshes/MeshComponents.h"
#include "sprite_ui/controls/UISlider.h"
#include "support/FieldShotFixture.h"
#include "support/LoaderPrefab.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

// A namespace of its own: the test files compile in batches, where helpers of an unnamed one could meet.
namespace launch_screen_test
{
using field_shot_test::FieldShotTest;
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using Morrowcart::LaunchScreen;
using Morrowcart::LaunchScreenKind10;
using Morrowcart::LaunchScreenKind2;
namespace LaunchScreenTexts = Morrowcart::LaunchTexts;

constexpr float kThreshold = 10.0f;
// The recorded force is the direction times this times 100, so a launch along one axis gives 200.
constexpr float kForce = 2.0f;
constexpr int32_t kTouchBegan = 0;
constexpr int32_t kTouchMoved = 1;
constexpr int32_t kTouchEnded = 3;
// The key that is player 1's confirm and its any-button.
constexpr int32_t kRightShift = 303;

// A function-local static, because the override takes a plain function that cannot reach the
// fixture's members. It outlives a test, so SetUp empties it.
std::vector<api::Vector3>& Forces()
{
    static std::vector<api::Vector3> forces;
    return forces;
}
// Takes the place of the engine's AddForce, so its parameters follow that call, with the vector by
// reference. It only notes the force: the launched body gets no speed and stays where the launch
// put it.
void RecordForce(api::Rigidbody*, api::Vector3& force, api::ForceMode)
{
    Forces().push_back(force);
}
ScriptingString* Str(const std::string& text)
{
    return Morrowcart::NewString(text);
}
std::string Txt(const ScriptingString* text)
{
    return Morrowcart::Utf8(text);
}

// Kept between tests like Forces; the test that reads it clears it first.
std::vector<std::string>& OpenedLinks()
{
    static std::vector<std::string> links;
    return links;
}
void RecordLink(ScriptingString* url)
{
    OpenedLinks().push_back(Morrowcart::Utf8(url));
}

// The launch screens over the shots' field (FieldShotTest: physics, a screen of 400 × 300 units, the life
// cycle with its achievement registry): a party of five named members with member 2 selected, 5 shot, the
// vehicle 2, the named flags of both boosts (clear), the input hub, no touch, a loader prefab, the force
// of every launch recorded. A screen is made closed below "Launch Root": a badge, a shot prefab (a dynamic
// body without gravity, a trigger sphere, the shot's flag and a relay of mode 0), the shot label, a reload
// meter, two aimers from the origin of length 9 on a grid of 3, threshold 10, force 2, reload 4 a second.
class LaunchScreenTest : public FieldShotTest
{
protected:
    void SetUp() override
    {
        FieldShotTest::SetUp();
        InstallLoaderPrefab();
        Store::Supply8 = 5;
        Store::StoreIntA = 2;
        Store::ScriptedRun = false;
        // The records have to exist before their names are written and one of them is selected.
        // Slot 0 (Ada) appears as the leader in the texts below, slot 2 (Cole) is the member whose
        // fate the screens decide.
        Store::EnsureMembers();
        const char* names[] = {"Ada", "Bram", "Cole", "Dov", "Eli"};
        for (uint64_t slot = 0; slot < 5; ++slot)
            Store::MemberInSlot(slot)->Name = Str(names[slot]);
        Morrowcart::SceneController::SelectedMember = Store::MemberInSlot(2);
        // An empty key means that no event is pending. A pending one changes the exit scene and
        // lets a screen launch without supply, so a test that wants it sets a key itself.
        Morrowcart::SceneController::PendingEventKey = Str("");
        LaunchScreen::InitializeStatics();
        Morrowcart::TouchInput::InitializeStatics();

        // The list sits on an inactive object and Instance is set by hand below. Entry 0 is the
        // reload boost and entry 1 the force boost, an order the test of the start relies on when
        // it sets entry 1.
        auto* flags =
            GameBehaviour<Morrowcart::NamedFlagList>(NewGameObject("Flags", false), "NamedFlagList");
        flags->entries = Morrowcart::NewArray<Morrowcart::NamedFlag*>(2);
        const std::string_view flagNames[] = {LaunchScreenTexts::kReloadBoostFlag,
                                              LaunchScreenTexts::kForceBoostFlag};
        for (uint64_t i = 0; i < 2; ++i)
        {
            auto* flag = script_runtime::New<Morrowcart::NamedFlag>();
            flag->name = Morrowcart::NewString(flagNames[i]);
            (*flags->entries)[i] = flag;
        }
        Morrowcart::NamedFlagList::Instance = flags;
        {
            // The capture lasts for this block only, so the same reports later in a test are not
            // excused.
            ReportCapture reports;
            reports.Ignore("No input hub in the scene", "the hub is made on demand");
            reports.Ignore("Binding joystick", "the hub binds its default joysticks");
            reports.Ignore("No joystick profile", "the test has no joystick profiles");
            reports.IgnoreMode(kReportScriptLog, "the hub is made on demand and binds its joystick maps");
            // The hub's statics come before the first get_Instance, which makes the hub.
            Morrowcart::InputHub::InitializeStatics();
            hub = Morrowcart::InputHub::get_Instance();
        }
        root = Handle<api::GameObject>(NewGameObject("Launch Root"));
        font = NewTestFontAsset("Font");
        Forces().clear();
        // The optional lets TearDown end the override at a chosen moment, before the base fixture
        // takes its world down.
        forces.emplace(
            "OxlenEngine.Rigidbody::INTERNAL_CALL_AddForce(OxlenEngine.Rigidbody,OxlenEngine.Vector3&,"
            "OxlenEngine.ForceMode)",
            &RecordForce);
    }
    void TearDown() override
    {
        forces.reset();
        // A failed ASSERT leaves a test before its own release of the key, and the input manager
        // is shared between tests, so the key is released here as well.
        GetInputManager().SetKeyState(kRightShift, false);
        FieldShotTest::TearDown();
    }

    api::GameObject* NewShotPrefab()
    {
        GameObject* shotObject = NewPrefabObject("Launch Shot");
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        // Without gravity, and with the force only recorded, a launched shot keeps its place. The
        // border and timer tests need that. Reset comes before the setters so that these are the
        // last values written.
        rigidbody->SetUseGravity(false);
        shotObject->AddComponentInternal(rigidbody);
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(4.0f);
        sphere->SetIsTrigger(true);
        shotObject->AddComponentInternal(sphere);
        GameBehaviour<Morrowcart::LaunchShot>(shotObject, "LaunchShot");
        GameBehaviour<Morrowcart::ShotContactRelay>(shotObject, "ShotContactRelay");
        shotObject->Activate();
        return Handle<api::GameObject>(shotObject);
    }
    // Both ends start at the origin and the aimer's object stays inactive, as the screen's own
    // Tick moves the reticle. The length of 9 is the distance at which the tests expect the
    // reticle and a fresh shot.
    Morrowcart::GridAimLine* NewAimer(const char* name)
    {
        auto* aimer = GameBehaviour<Morrowcart::GridAimLine>(NewGameObject(name, false), "GridAimLine");
        aimer->startObject = Handle<api::GameObject>(NewGameObject("Anchor"));
        aimer->endObject = Handle<api::GameObject>(NewGameObject("Reticle"));
        aimer->length = 9.0f;
        aimer->grid = 3;
        return aimer;
    }
    // A meter below an inactive holder: the kit's control never wakes.
    SpriteUI::UISlider* NewMeter(const char* name)
    {
        // One holder serves all meters of a test. A meter below it still has its own active flag,
        // which is why the tests read get_activeSelf to see it shown or hidden. The parent is set
        // before the control is added, or the control would wake on an active object.
        if (meterHolder == nullptr)
            meterHolder = Handle<api::GameObject>(NewGameObject("Meters", false));
        api::GameObject* meter = Handle<api::GameObject>(NewGameObject(name));
        meter->get_transform()->SetParent(meterHolder->get_transform());
        return meter->AddComponent<SpriteUI::UISlider>();
    }
    // Leaves the screen closed so that a test can still set what the start reads, such as a result
    // panel, a flag or the record. Any Screen must offer the fields written here. The screen's
    // parent is the root, where a launched shot is placed too.
    template <typename Screen> Screen* NewScreen(const char* className)
    {
        GameObject* screenObject = NewGameObject(className, false);
        auto* screen = GameBehaviour<Screen>(screenObject, className);
        screen->get_transform()->set_parent(root->get_transform());
        screen->badgeSprite = NewNamedAnimationSprite("Badge", {"Badge"});
        screen->shotPrefab = NewShotPrefab();
        screen->ammoLabel = NewTestLabel("Shot Label", font);
        screen->firstMeter = NewMeter("First Meter");
        screen->firstAimer = NewAimer("First Aimer");
        screen->secondAimer = NewAimer("Second Aimer");
        screen->aimThreshold = kThreshold;
        screen->launchForce = kForce;
        screen->reloadRate = 4.0f;
        screen->exitScene = Str("Run");
        return screen;
    }
    // The screen started and its first frame run: the meter full, the shooter ready.
    template <typename Screen> Screen* StartedScreen(const char* className)
    {
        Screen* screen = NewScreen<Screen>(className);
        screen->get_gameObject()->SetActive(true);
        RunFrame();
        return screen;
    }
    // Writes the first touch of the table and nothing else. No code here removes it again, so a
    // test that is done with it calls NoTouch.
    static void Touch(int32_t phase, api::Vector2 delta = {})
    {
        Morrowcart::TouchInput::count = 1;
        (*Morrowcart::TouchInput::table)[0].phase = phase;
        (*Morrowcart::TouchInput::table)[0].delta = delta;
    }
    static void NoTouch() { Morrowcart::TouchInput::count = 0; }
    // A tracker of the endless mode whose first entries count the goals (none of them reachable); the mode's
    // loss stamps free.
    Morrowcart::ProgressTracker* NewTracker(std::initializer_list<int32_t> goals)
    {
        // The statics are set up before the tracker is made. Its goal list is empty, so counts can
        // rise without a goal being reached. Each given goal takes one entry, so the list must not
        // be longer than the tracker's entries.
        Morrowcart::ProgressTracker::InitializeStatics();
        Store::RunMode = true;
        Store::LossStamps = Morrowcart::NewArray<int32_t>(5);
        for (uint64_t i = 0; i < 5; ++i)
            (*Store::LossStamps)[i] = -1;
        auto* tracker =
            GameBehaviour<Morrowcart::ProgressTracker>(NewGameObject("Progress"), "ProgressTracker");
        tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(0);
        int32_t slot = 0;
        for (int32_t goal : goals)
            (*tracker->entries)[slot++]->id = goal;
        return tracker;
    }
    // Returns the count of the first entry with this id. The -1 says that no entry carries the
    // goal, which sets it apart from a goal counted zero times.
    static int32_t GoalCount(Morrowcart::ProgressTracker* tracker, int32_t goal)
    {
        for (int32_t i = 0; i < tracker->entries->GetCount(); ++i)
            if ((*tracker->entries)[i]->id == goal)
                return (*tracker->entries)[i]->count;
        return -1;
    }
    static std::string Label(SpriteUI::SpriteText* label) { return Txt(label->text); }
    static Morrowcart::MemberRecord* Member(uint64_t slot) { return Store::MemberInSlot(slot); }

    Morrowcart::InputHub* hub = nullptr;
    api::GameObject* root = nullptr;
    // Null until the first NewMeter of a test makes it.
    api::GameObject* meterHolder = nullptr;
    api::TextAsset* font = nullptr;
    std::optional<BindingOverride> forces;
};

TEST_F(LaunchScreenTest, TheStartTakesTheBoostsTheBadgeFrameTheFullMeterAndTheShotLabel)
{
    LaunchScreen* plain = NewScreen<LaunchScreen>("LaunchScreen");
    // Read before the screen opens: -1 stands for no shot in flight, and 3 is the default delay
    // that a kept kind-10 screen shortens to 2.
    EXPECT_EQ(plain->firstShotTimer, -1.0f);
    EXPECT_EQ(plain->secondShotTimer, -1.0f);
    EXPECT_EQ(plain->finishDelay, 3.0f);
    (*Morrowcart::NamedFlagList::Instance->entries)[1]->isSet = true;
    // Set while the screen is still closed, because the exit scene is chosen in the start.
    Morrowcart::SceneController::PendingEventKey = Str("some-event");
    plain->get_gameObject()->SetActive(true);
    RunFrame();
    EXPECT_EQ(plain->launchForce, 2.0f * kForce) << "the force boost";
    EXPECT_EQ(plain->reloadRate, 4.0f) << "no reload boost";
    EXPECT_EQ(Txt(plain->exitScene), LaunchScreenTexts::kEventScene) << "an event is pending";
    EXPECT_EQ(Label(plain->ammoLabel), "Shot: 5");
    EXPECT_TRUE(LaunchScreen::FirstShooterReady) << "the full meter sets the flag";
    EXPECT_FALSE(plain->firstMeter->get_gameObject()->get_activeSelf()) << "a full meter hides";

    // The special event key leads to the travel scene just as an empty key does, although it is
    // not empty; the other key above led to the event scene.
    for (const auto& [key, scene] : std::vector<std::pair<std::string, std::string_view>>{
             {"", LaunchScreenTexts::kTravelScene},
             {std::string(LaunchScreenTexts::kSpecialEventKey), LaunchScreenTexts::kTravelScene}})
    {
        Morrowcart::SceneController::PendingEventKey = Str(key);
        LaunchScreen* screen = StartedScreen<LaunchScreen>("LaunchScreen");
        EXPECT_EQ(Txt(screen->exitScene), scene) << key;
    }
}

struct TouchCase
{
    const char* what;
    // The moved frames before the end, each 0.01 × 5000 × 1/8 = 6.25 units along x.
    int movedFrames;
    // When false, the meter is emptied and the static flag cleared right before the touch ends.
    bool ready;
    bool fires;
};

TEST_F(LaunchScreenTest, ATouchFiresOnlyADragPastTheThresholdWhileReadyAndAlwaysClearsTheAim)
{
    // One moved frame adds 6.25 and stays below the threshold of 10, two add 12.5 and pass it. The
    // third case drags exactly as far as the fourth, so the ready flag alone decides between them.
    const TouchCase cases[] = {
        {"no movement", 0, true, false},
        {"not past the threshold", 1, true, false},
        {"not ready", 2, false, false},
        {"past the threshold and ready", 2, true, true},
    };
    for (const TouchCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The supply and the recorded forces are reset for each case, so the checks below can
        // compare whole values instead of differences.
        Store::Supply8 = 5;
        Forces().clear();
        LaunchScreen* screen = StartedScreen<LaunchScreen>("LaunchScreen");
        Touch(kTouchBegan);
        RunFrame();
        for (int i = 0; i < test.movedFrames; ++i)
        {
            Touch(kTouchMoved, {0.01f, 0.0f});
            RunFrame();
        }
        if (!test.ready)
        {
            // A meter that is not full yet keeps the flag clear through the frame's refill.
            screen->firstMeter->set_Value(0.0f);
            // Both steps are needed: a full meter would set the flag again during the Tick, and an
            // empty meter alone would leave the flag set from the start. One refill brings the
            // meter to 0.5, which is short of full.
            LaunchScreen::FirstShooterReady = false;
        }
        Touch(kTouchEnded);
        screen->Tick();
        EXPECT_EQ(screen->firstAim.x, 0.0f);
        EXPECT_EQ(screen->firstAim.y, 0.0f);
        EXPECT_EQ(screen->firstShot != nullptr, test.fires);
        EXPECT_EQ(Store::Supply8, test.fires ? 4 : 5);
        NoTouch();
        // Closed, because the touch table and FirstShooterReady are static and a screen left open
        // would share them with the screen of the next case.
        screen->get_gameObject()->SetActive(false);
        if (!test.fires)
        {
            EXPECT_FALSE(screen->firstPullActive);
            EXPECT_TRUE(Forces().empty());
            continue;
        }
        // Pulled along +x: the shot flies along -x from the reticle 9 units on that side of the anchor.
        ASSERT_EQ(Forces().size(), 1u);
        // The pull of 1 along x is turned round and scaled: -1 × 2 × 100 = -200.
        EXPECT_EQ(Forces()[0].x, -1.0f * kForce * 100.0f);
        EXPECT_EQ(Forces()[0].y, 0.0f);
        EXPECT_EQ(screen->firstShot->get_transform()->get_position().x, -9.0f);
        EXPECT_EQ(screen->firstShot->get_transform()->get_parent(), root->get_transform());
        // The timer and the meter are both still 0 after the Tick that launched. Within a Tick the
        // count and the refill therefore come before the touch is handled, or the values would be
        // 0.125 and 0.5.
        EXPECT_EQ(screen->firstShotTimer, 0.0f);
        EXPECT_EQ(Label(screen->ammoLabel), "Shot: 4");
        EXPECT_EQ(screen->firstMeter->get_Value(), 0.0f);
        EXPECT_FALSE(LaunchScreen::FirstShooterReady);
    }
}

TEST_F(LaunchScreenTest, TheMeterRefillsAtItsRateAndSetsTheReadyFlagWhenFull)
{
    LaunchScreen* screen = StartedScreen<LaunchScreen>("LaunchScreen");
    // The meter goes from 0 to 0.5 in the first frame and to 1 in the second, and the flag follows
    // in the third. Within a frame the check for a full meter comes before the refill, so
    // readiness lags one frame behind the filling.
    screen->firstMeter->set_Value(0.0f);
    LaunchScreen::FirstShooterReady = false;
    RunFrame();
    EXPECT_FLOAT_EQ(screen->firstMeter->get_Value(), 0.5f) << "4 a second for 1/8 s";
    EXPECT_TRUE(screen->firstMeter->get_gameObject()->get_activeSelf());
    RunFrame();
    EXPECT_FALSE(LaunchScreen::FirstShooterReady) << "full only now";
    RunFrame();
    EXPECT_TRUE(LaunchScreen::FirstShooterReady);
    EXPECT_FALSE(screen->firstMeter->get_gameObject()->get_activeSelf());
}

TEST_F(LaunchScreenTest, AStickAtTheDeadZoneIsIgnoredAndBeyondItAimsAtTwiceTheThreshold)
{
    LaunchScreen* screen = StartedScreen<LaunchScreen>("LaunchScreen");
    Morrowcart::PlayerKeyMap* pad = (*hub->padMaps)[0];
    // The limit still belongs to the dead zone: at exactly 0.2 there is no aim. Tick is called
    // directly so that it reads the vector just written into the pad map.
    pad->moveVector = {0.2f, 0.0f};
    screen->Tick();
    EXPECT_EQ(screen->firstAim.x, 0.0f);
    pad->moveVector = {0.0f, 0.5f};
    screen->Tick();
    // 0.5 × 2 × 10 = 10, so half a deflection reaches the threshold and a full one would give 20.
    EXPECT_EQ(screen->firstAim.y, 0.5f * 2.0f * kThreshold);
    // The reticle stands opposite the aim and at the aimer's length: an aim of +10 puts it at -9.
    EXPECT_EQ(screen->firstAimer->endObject->get_transform()->get_position().y, -9.0f)
        << "the reticle follows";
    screen->invertAim = true;
    screen->Tick();
    EXPECT_EQ(screen->firstAim.y, -0.5f * 2.0f * kThreshold);
    pad->moveVector = {};
}

TEST_F(LaunchScreenTest, AtNoShotOnlyTheSetUpOrAPendingEventLaunchesAndTheSupplyStaysAtZero)
{
    // 0 is a plain run, 1 the scripted run and 2 a pending event. With the supply at 0 the plain
    // run is refused and the other two launch.
    for (const int setup : {0, 1, 2})
    {
        SCOPED_TRACE(setup);
        Store::Supply8 = 0;
        Store::ScriptedRun = setup == 1;
        Morrowcart::SceneController::PendingEventKey = Str(setup == 2 ? "some-event" : "");
        LaunchScreen* screen = StartedScreen<LaunchScreen>("LaunchScreen");
        // Launch is called without a drag, so the pull and the direction that a drag would have
        // left are written by hand.
        screen->firstPullActive = true;
        screen->firstLaunchDirection = {0.0f, 1.0f, 0.0f};
        screen->Launch({0.0f, 0.0f, 0.0f});
        EXPECT_EQ(screen->firstShot != nullptr, setup != 0);
        EXPECT_EQ(screen->firstPullActive, setup != 0) << "a refused launch ends the pull";
        EXPECT_EQ(Store::Supply8, 0) << "the roller's -1 keeps the count at 0";
        screen->get_gameObject()->SetActive(false);
    }
}

TEST_F(LaunchScreenTest, AShotTouchingTheTopOrBottomBorderIsDestroyedButSidewaysItMustBeFullyOut)
{
    struct Place
    {
        api::Vector3 at;
        bool destroyed;
    };
    // The places fit a reach of 9 units around the shot's centre. At the top 141 + 9 meets the
    // border at 150 and destroys the shot, while 140.5 + 9 = 149.5 does not. On the left a shot at
    // -191 only touches the edge at -200 and stays; at -209 its right side is at -200 and it has
    // left the screen.
    const Place places[] = {{{0.0f, 150.0f - 9.0f, 0.0f}, true},
                            {{0.0f, -150.0f + 9.0f, 0.0f}, true},
                            {{-200.0f + 9.0f, 0.0f, 0.0f}, false},
                            {{-200.0f - 9.0f, 0.0f, 0.0f}, true},
                            {{0.0f, 150.0f - 9.5f, 0.0f}, false}};
    for (const Place& place : places)
    {
        // One of the two coordinates is 0 in every place, so the sum alone tells the places apart
        // in a failure message.
        SCOPED_TRACE(place.at.x + place.at.y);
        LaunchScreen* screen = StartedScreen<LaunchScreen>("LaunchScreen");
        screen->firstLaunchDirection = {0.0f, 1.0f, 0.0f};
        screen->Launch(place.at);
        // Set after the launch so that the Tick has a pull to end. Losing the shot ends the pull
        // and puts the timer back to -1.
        screen->firstPullActive = true;
        screen->Tick();
        EXPECT_EQ(screen->firstShot == nullptr, place.destroyed);
        EXPECT_EQ(screen->firstShotTimer == -1.0f, place.destroyed);
        EXPECT_EQ(screen->firstPullActive, !place.destroyed);
        screen->get_gameObject()->SetActive(false);
    }
}

TEST_F(LaunchScreenTest, AFinishedScreenFinishesOnceWhenTheShotsTimerPassesTheDelayAndNeverWithoutAShot)
{
    // The record has to be of kind 10 before the screens open, or their start would close them.
    Store::OutcomeRecord = Morrowcart::ValueRecord::MakeText(10, Str("dare"));
    LaunchScreenKind10* idle = NewScreen<LaunchScreenKind10>("LaunchScreenKind10");
    idle->resultPanel = Handle<api::GameObject>(NewGameObject("Idle Result"));
    idle->resultLabel = NewTestLabel("Idle Text", font)->get_gameObject();
    idle->characterSprite = NewNamedAnimationSprite("Idle Figure", {"Cheer"});
    idle->get_gameObject()->SetActive(true);
    RunFrame();
    // The flag alone does not finish the screen: without a shot the timer stays at -1. The 40
    // frames are 5 s, well past the delay of 2 s.
    idle->finished = true;
    for (int i = 0; i < 40; ++i)
        RunFrame();
    EXPECT_FALSE(idle->resultPanel->get_activeSelf()) << "no shot, no finish";

    LaunchScreenKind10* screen = NewScreen<LaunchScreenKind10>("LaunchScreenKind10");
    screen->resultPanel = Handle<api::GameObject>(NewGameObject("Result"));
    screen->resultLabel = NewTestLabel("Result Text", font)->get_gameObject();
    screen->characterSprite = NewNamedAnimationSprite("Figure", {"Cheer", "Tumble", "Crash"});
    screen->get_gameObject()->SetActive(true);
    RunFrame();
    EXPECT_EQ(screen->finishDelay, 2.0f);
    // Launched at the centre of the screen without a direction, the shot stays clear of the
    // borders, where it would be destroyed and its timer reset before the delay is over.
    screen->firstLaunchDirection = {0.0f, 0.0f, 0.0f};
    screen->Launch({0.0f, 0.0f, 0.0f});
    screen->SetOutcome(0, false);
    int frames = 0;
    // The bound of 40 frames ends the loop even if the panel never shows, and the frame count
    // below then fails.
    while (!screen->resultPanel->get_activeSelf() && frames < 40)
    {
        RunFrame();
        ++frames;
    }
    // The timer passes 2.0 at its seventeenth frame (2.125 s).
    EXPECT_EQ(frames, 17);
    EXPECT_TRUE(screen->finished);
    // The finished flag stays set after the finish, but the timer is back at -1, the value at
    // which the idle screen above did not finish either.
    EXPECT_EQ(screen->firstShotTimer, -1.0f);
    // Hidden by hand, so that a second finish within the next 5 s would show as the panel coming
    // back.
    screen->resultPanel->SetActive(false);
    for (int i = 0; i < 40; ++i)
        RunFrame();
    EXPECT_FALSE(screen->resultPanel->get_activeSelf()) << "once";
}

TEST_F(LaunchScreenTest, TheSecondShootersStickIsIgnoredInTheFrameItJoins)
{
    LaunchScreen* screen = NewScreen<LaunchScreen>("LaunchScreen");
    api::GameObject* panel = Handle<api::GameObject>(NewGameObject("Second Panel", false));
    screen->secondShooterPanel = panel->get_transform();
    screen->secondMeter = NewMeter("Second Meter");
    screen->get_gameObject()->SetActive(true);
    RunFrame();
    // Pad map 1 steers the second shooter, as pad map 0 steers the first. The stick is already
    // tilted when the key brings the shooter in.
    Morrowcart::PlayerKeyMap* pad = (*hub->padMaps)[1];
    pad->moveVector = {0.5f, 0.0f};
    GetInputManager().SetKeyState(kRightShift, true);
    RunFrame();
    // Written again right before the Tick, so that this call reads 0.5 whatever the frame left in
    // the map.
    pad->moveVector = {0.5f, 0.0f};
    screen->Tick();
    ASSERT_TRUE(panel->get_activeSelf()) << "the partner of the selected member joined";
    EXPECT_EQ(Txt(screen->secondShooterName), "Bram");
    EXPECT_EQ(screen->secondAim.x, 0.5f * 2.0f * kThreshold) << "the frame after the join";
    GetInputManager().SetKeyState(kRightShift, false);
    pad->moveVector = {};
}

TEST_F(LaunchScreenTest, EachKindKeepsItsScreenOnlyForItsRecordKind)
{
    // Kind 2 keeps only the rescue screen, kind 10 only the dare screen, and kind 3 neither.
    for (const int32_t kind : {2, 10, 3})
    {
        SCOPED_TRACE(kind);
        Store::OutcomeRecord = Morrowcart::ValueRecord::MakeText(kind, Str("record"));
        LaunchScreenKind10* dare = NewScreen<LaunchScreenKind10>("LaunchScreenKind10");
        dare->resultPanel = Handle<api::GameObject>(NewGameObject("Result"));
        LaunchScreenKind2* rescue = NewScreen<LaunchScreenKind2>("LaunchScreenKind2");
        rescue->get_gameObject()->SetActive(true);
        // The start is called by hand and the screen is closed before RunFrame, because this
        // rescue screen was given no characters and must not run a frame.
        rescue->StartScreen();
        EXPECT_EQ(rescue->get_gameObject()->get_activeSelf(), kind == 2);
        rescue->get_gameObject()->SetActive(false);
        dare->get_gameObject()->SetActive(true);
        RunFrame();
        EXPECT_EQ(dare->get_gameObject()->get_activeSelf(), kind == 10);
        // A screen that closes itself does so without shortening the delay, so the default of 3
        // stays.
        EXPECT_EQ(dare->finishDelay, kind == 10 ? 2.0f : 3.0f);
        if (kind == 10)
        {
            EXPECT_FALSE(dare->ammoLabel->get_gameObject()->get_activeSelf());
            EXPECT_FALSE(dare->resultPanel->get_activeSelf());
        }
        dare->get_gameObject()->SetActive(false);
    }
}

// A started kind-10 screen of a dare record with its result panel and label, a figure of the three outcome
// animations and the taunt, and a result button.
class DareScreenTest : public LaunchScreenTest
{
protected:
    void SetUp() override
    {
        LaunchScreenTest::SetUp();
        // Set before the screen opens, since the start compares the record's kind and closes the
        // screen on another one.
        Store::OutcomeRecord = Morrowcart::ValueRecord::MakeText(10, Str("dare"));
        screen = NewScreen<LaunchScreenKind10>("LaunchScreenKind10");
        screen->resultPanel = Handle<api::GameObject>(NewGameObject("Result"));
        screen->resultLabel = NewTestLabel("Result Text", font)->get_gameObject();
        screen->resultButton = Handle<api::GameObject>(NewGameObject("Share"));
        figure = NewNamedAnimationSprite("Figure", {"Cheer", "Tumble", "Crash", "Taunt"});
        screen->characterSprite = figure;
        screen->get_gameObject()->SetActive(true);
        RunFrame();
    }

    LaunchScreenKind10* screen = nullptr;
    SpriteUI::StateSprite* figure = nullptr;
};

TEST_F(DareScreenTest, ADareSpendsNoShotAndEachOutcomeGivesItsTextAndFate)
{
    // A plain screen refuses to launch at 0, so the shot below shows that a dare does not ask for
    // supply.
    Store::Supply8 = 0;
    // The launch direction points along the pull and Launch turns it round: +1 along x gives a
    // force of -200.
    screen->firstLaunchDirection = {1.0f, 0.0f, 0.0f};
    screen->Launch({0.0f, 0.0f, 0.0f});
    EXPECT_NE(screen->firstShot, nullptr);
    EXPECT_EQ(Store::Supply8, 0);
    ASSERT_EQ(Forces().size(), 1u);
    EXPECT_EQ(Forces()[0].x, -kForce * 100.0f);

    struct Outcome
    {
        int32_t outcome;
        std::string text;
        bool killed;
    };
    // Outcome 0 counts goal 6 and outcome 1 counts goal 21. Both are read once after the loop, so
    // a count of 1 each also shows that no other outcome added to them.
    Morrowcart::ProgressTracker* tracker = NewTracker({6, 21});
    const Outcome outcomes[] = {{0, std::string(LaunchScreenTexts::kDarePrefix0) + "Cole.", false},
                                {1, std::string(LaunchScreenTexts::kDarePrefix1) + "Cole.", true},
                                {2, std::string(LaunchScreenTexts::kDareOutcome2Text), true}};
    for (const Outcome& outcome : outcomes)
    {
        SCOPED_TRACE(outcome.outcome);
        // Two of the outcomes kill the member, so each pass starts again from a living one with
        // full health.
        Member(2)->Status = Morrowcart::MemberRecord::kWell;
        Member(2)->Health = 100;
        // Cleared by hand, as the previous pass left it set and the check below would otherwise
        // pass without SetOutcome.
        screen->outcomeDecided = false;
        screen->SetOutcome(outcome.outcome, false);
        EXPECT_TRUE(screen->outcomeDecided);
        EXPECT_EQ(Txt(screen->resultText), outcome.text);
        EXPECT_EQ(Txt(screen->outcomeAnim), LaunchScreenTexts::kDareOutcomeAnims[outcome.outcome]);
        EXPECT_EQ(Member(2)->Status == Morrowcart::MemberRecord::kDead, outcome.killed);
    }
    EXPECT_EQ(GoalCount(tracker, 6), 1) << "outcome 0";
    EXPECT_EQ(GoalCount(tracker, 21), 1) << "outcome 1; outcome 2 counts no goal";
    screen->SetOutcome(7, false);
    EXPECT_EQ(Txt(screen->outcomeAnim), LaunchScreenTexts::kDareOutcomeAnims[2])
        << "another number keeps the animation";
}

TEST_F(DareScreenTest, TheResultPanelShowsTheTextAndTheShareButtonOnlyWithSharingAndItsOption)
{
    for (const bool option : {true, false})
    {
        SCOPED_TRACE(option);
        Store::OptionFlagA = option;
        screen->resultText = Str("A result");
        // Set again in each pass because Finish clears it; otherwise the second pass would check a
        // flag that was already false.
        LaunchScreen::FirstShooterReady = true;
        screen->Finish();
        EXPECT_TRUE(screen->resultPanel->get_activeSelf());
        EXPECT_FALSE(screen->firstMeter->get_gameObject()->get_activeSelf());
        // The platform is asked for its flag, so the check holds whether or not it offers web
        // links. With the option off the button must be hidden in either case.
        EXPECT_EQ(screen->resultButton->get_activeSelf(),
                  option && Morrowcart::PlatformServices::WebLinksFlag());
        EXPECT_FALSE(LaunchScreen::FirstShooterReady);
        EXPECT_EQ(Label(screen->resultLabel->GetComponent<SpriteUI::SpriteText>()), "A result");
        EXPECT_EQ(Txt(Store::get_ResumeText()), "");
    }
}

TEST_F(DareScreenTest, TheTauntWaitsItsCooldownAndStopsForGoodOnceAnOutcomeIsDecided)
{
    GetInputManager().SetKeyState(kRightShift, true);
    RunFrame();
    GetInputManager().SetKeyState(kRightShift, false);
    EXPECT_EQ(CurrentAnimationName(figure), LaunchScreenTexts::kTauntAnim);
    EXPECT_FALSE(screen->tauntAllowed);
    figure->StopAnim();
    RunFrame();
    RunFrame();
    EXPECT_FALSE(screen->tauntAllowed) << "0.25 s";
    RunFrame();
    RunFrame();
    EXPECT_TRUE(screen->tauntAllowed) << "0.5 s";

    GetInputManager().SetKeyState(kRightShift, true);
    RunFrame();
    GetInputManager().SetKeyState(kRightShift, false);
    screen->SetOutcome(0, false);
    // Six frames are 0.75 s, longer than the 0.5 s after which the taunt was allowed again above,
    // so the block no longer comes from the cooldown.
    for (int i = 0; i < 6; ++i)
        RunFrame();
    EXPECT_FALSE(screen->tauntAllowed) << "an outcome during the cooldown keeps it blocked";
}

TEST_F(DareScreenTest, TheShareLinkEscapesTheResultTextAndSuffixButNotThePrefix)
{
    // The prefix is static, so the old one is kept and put back before the ASSERT, which could
    // otherwise leave the test's prefix behind.
    ScriptingString* const prefix = Morrowcart::AppLifecycle::linkPrefix;
    Morrowcart::AppLifecycle::linkPrefix = Str("https://share.test/?t=");
    OpenedLinks().clear();
    {
        BindingOverride open("OxlenEngine.Application::OpenURL(System.String)", &RecordLink);
        screen->resultText = Str("Zoë & Ash");
        screen->OpenShareLink();
    }
    Morrowcart::AppLifecycle::linkPrefix = prefix;
    ASSERT_EQ(OpenedLinks().size(), 1u);
    // The ë is two bytes in UTF-8 and becomes %C3%AB, the space becomes %20 and the ampersand %26.
    // The prefix keeps its own colon, slashes and question mark, which escaping would turn into
    // plain text.
    EXPECT_EQ(OpenedLinks()[0], "https://share.test/?t=Zo%C3%AB%20%26%20Ash" +
                                    Morrowcart::EscapeDataText(LaunchScreenTexts::kShareSuffix));
}

// A kind-2 screen of a last-shot record with its four characters (each a figure of the four outcome
// animations and the special one, with a child carrying a collider), the hints, the result and name panels,
// the badge with a collider, a second-shooter panel and a result button; made closed.
class RescueScreenTest : public LaunchScreenTest
{
protected:
    void SetUp() override
    {
        LaunchScreenTest::SetUp();
        Store::OutcomeRecord = Morrowcart::ValueRecord::MakeText(2, Str("rescue"));
        screen = NewRescueScreen();
    }
    LaunchScreenKind2* NewRescueScreen()
    {
        auto* rescue = NewScreen<LaunchScreenKind2>("LaunchScreenKind2");
        // Holds the addresses of the four fields, so that the loop can write a new figure into
        // each of them.
        api::GameObject** characters[] = {&rescue->characterA, &rescue->characterB, &rescue->characterC,
                                          &rescue->characterD};
        for (api::GameObject** character : characters)
        {
            SpriteUI::StateSprite* figure =
                NewNamedAnimationSprite("Character", {"Miss", "Graze", "Hit", "Rescue", "Fade"});
            // At 500, 500 the part lies outside the screen, which reaches 200 to the side and 150
            // up, so its collider stays clear of the shots.
            api::GameObject* part = Handle<api::GameObject>(NewBall("Part", {500.0f, 500.0f, 0.0f}));
            part->get_transform()->SetParent(figure->get_transform());
            *character = figure->get_gameObject();
        }
        rescue->firstHint = Handle<api::GameObject>(NewGameObject("Hint A"));
        rescue->secondHint = Handle<api::GameObject>(NewGameObject("Hint B"));
        rescue->resultPanel = Handle<api::GameObject>(NewGameObject("Result"));
        rescue->namePanel = NewTestLabel("Names", font)->get_gameObject();
        rescue->resultButton = Handle<api::GameObject>(NewGameObject("Share"));
        // Resolving a shot switches this collider off, and the join of the selected member expects
        // it on, so the badge needs one.
        rescue->badgeSprite->get_gameObject()->AddComponent<api::BoxCollider>();
        rescue->secondShooterPanel =
            Handle<api::GameObject>(NewGameObject("Second Panel", false))->get_transform();
        return rescue;
    }
    // Kept apart from SetUp so that a test can first change names, flags and the store. It runs
    // one frame, so 0.125 s of the aiming delay have passed when it returns.
    void Start()
    {
        screen->get_gameObject()->SetActive(true);
        RunFrame();
    }
    api::Collider* BadgeCollider() { return screen->badgeSprite->GetComponent<api::Collider>(); }

    LaunchScreenKind2* screen = nullptr;
};

TEST_F(RescueScreenTest, TheCharacterFollowsTheSpecialNameTheSetUpAndADownedMember)
{
    struct Case
    {
        const char* what;
        std::string name;
        bool scripted;
        int32_t status;
        bool event;
        int character;
        std::string storedName;
    };
    const std::string special(LaunchScreenTexts::kSpecialName);
    // The cases show the order of precedence. The special name wins even over the set-up and a
    // downed member, and the set-up wins over a downed member. A downed member has a character of
    // its own only while no event is pending; otherwise the default one shows.
    const Case cases[] = {
        {"special name", "Cole" + special, true, 2, false, 3, "Cole"},
        {"a special name of twelve characters", special, false, 0, false, 3, ""},
        {"set-up", "Cole", true, 2, false, 0, "Cole"},
        {"down", "Cole", false, 2, false, 2, "Cole"},
        {"down with an event", "Cole", false, 2, true, 1, "Cole"},
        {"default", "Cole", false, 0, false, 1, "Cole"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Each case gets a new screen, because the start picks the character and also rewrites the
        // member's name. The old screen is closed first so that it does not run along.
        screen->get_gameObject()->SetActive(false);
        screen = NewRescueScreen();
        Member(2)->Name = Str(test.name);
        Member(2)->Status = test.status;
        Store::ScriptedRun = test.scripted;
        Morrowcart::SceneController::PendingEventKey = Str(test.event ? "some-event" : "");
        Start();
        api::GameObject* characters[] = {screen->characterA, screen->characterB, screen->characterC,
                                         screen->characterD};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(characters[i]->get_activeSelf(), i == test.character) << i;
        EXPECT_EQ(screen->characterSprite->get_gameObject(), characters[test.character]);
        // The special text is cut from the stored name. If the name held nothing else, an empty
        // one remains.
        EXPECT_EQ(Txt(Member(2)->Name), test.storedName);
        EXPECT_EQ(screen->namePanel->get_activeSelf(), test.character == 3);
        if (test.character == 3)
        {
            EXPECT_EQ(Label(screen->namePanel->GetComponent<SpriteUI::SpriteText>()),
                      std::string(LaunchScreenTexts::kLeaderLineLead) + "Ada.");
        }
        // The label counts shots, and neither the set-up nor an event needs any supply, so it
        // shows in the plain run only.
        EXPECT_EQ(screen->ammoLabel->get_gameObject()->get_activeSelf(), !test.scripted && !test.event);
        EXPECT_FALSE(screen->firstHint->get_activeSelf());
        EXPECT_FALSE(screen->resultPanel->get_activeSelf());
    }
}

TEST_F(RescueScreenTest, AimingWaitsItsFirstFifthOfASecondAndTheHintsShowAfterTenSeconds)
{
    Start();
    EXPECT_FALSE(screen->CanAim()) << "0.125 s";
    RunFrame();
    EXPECT_TRUE(screen->CanAim()) << "0.25 s";
    // Two frames have run, so 78 more make 80, which is exactly 10 s. The hints need more than
    // that and come with frame 81.
    for (int i = 0; i < 78; ++i)
        RunFrame();
    EXPECT_FALSE(screen->firstHint->get_activeSelf()) << "10 s";
    RunFrame();
    EXPECT_TRUE(screen->firstHint->get_activeSelf());
    EXPECT_TRUE(screen->secondHint->get_activeSelf());
    EXPECT_FALSE(screen->CanAim()) << "while the hint shows";
    screen->HideHints();
    EXPECT_FALSE(screen->firstHint->get_activeSelf());
    EXPECT_EQ(screen->hintTimer, 0.0f);
}

TEST_F(RescueScreenTest, ResolvingCountsTheLaunchUpToFourTheAchievementsAndKillsTheMember)
{
    Start();
    Store::LaunchCount = 3;
    // The count goes from 3 to 4 in the first pass and stays at 4 in the second, which shows the
    // upper limit.
    for (const int expected : {4, 4})
    {
        Member(2)->Status = Morrowcart::MemberRecord::kWell;
        Member(2)->Health = 100;
        // Resolving leaves the screen finished and the member dead, so both are reset for the
        // second pass.
        screen->finished = false;
        // Outcome 2 belongs to the third animation, Hit. The first shooter's subject is the leader
        // in slot 0.
        screen->SetOutcomeFirst(2);
        EXPECT_EQ(Txt(screen->subjectName), "Ada");
        screen->ResolveFirstShot();
        EXPECT_EQ(Store::LaunchCount, expected);
        EXPECT_EQ(Member(2)->Status, Morrowcart::MemberRecord::kDead);
        EXPECT_TRUE(screen->finished);
        EXPECT_EQ(CurrentAnimationName(static_cast<SpriteUI::StateSprite*>(screen->characterSprite)), "Hit");
    }
    EXPECT_FALSE(BadgeCollider()->get_enabled()) << "the contacts are off";
    api::Transform* character = screen->characterSprite->get_transform();
    // The collider sits on the character's child and not on the figure itself, so resolving has to
    // reach down to the children.
    EXPECT_FALSE(character->GetChild(0)->GetComponent<api::Collider>()->get_enabled());

    // A downed member with the role counts achievement 11 and no launch; the second shooter's outcome
    // mirrors the character of a member who is not down.
    Morrowcart::AchievementRegistry* registry = lifecycle->achievements;
    // Compared as a difference, so the check does not depend on what was counted before this call.
    const int32_t before = (*registry->counts)[11];
    Member(2)->Status = Morrowcart::MemberRecord::kDown;
    Member(2)->RoleFlag = true;
    screen->ResolveShot(true);
    EXPECT_EQ((*registry->counts)[11], before + 1);
    EXPECT_EQ(character->get_localScale().x, 1.0f) << "a downed member's figure is not mirrored";
    // The member in slot 3 is well, so the same call now mirrors the figure: its x scale goes from
    // 1 to -1 and its local x becomes 280.
    Member(3)->Status = Morrowcart::MemberRecord::kWell;
    Morrowcart::SceneController::SelectedMember = Member(3);
    screen->ResolveShot(true);
    EXPECT_EQ(character->get_localScale().x, -1.0f);
    EXPECT_EQ(character->get_localPosition().x, 280.0f) << "moved along its own x, unturned";

    // In the set-up the shot changes nothing of the run.
    Store::ScriptedRun = true;
    // Set back to 0, since at the limit of 4 a count that wrongly went up could not be seen.
    Store::LaunchCount = 0;
    Morrowcart::SceneController::SelectedMember = Member(4);
    screen->ResolveShot(false);
    EXPECT_EQ(Store::LaunchCount, 0);
    EXPECT_EQ(Member(4)->Status, Morrowcart::MemberRecord::kWell);
}

TEST_F(RescueScreenTest, ResolvingCountsTheRoleAndDownedGoalsAndTheComparedNameEarlyOnTheRoad)
{
    Start();
    Morrowcart::ProgressTracker* tracker = NewTracker({3, 4});
    Morrowcart::AchievementRegistry* registry = lifecycle->achievements;
    const int32_t before = (*registry->counts)[22];
    struct Case
    {
        bool role;
        int32_t status;
        const char* name;
        int32_t distance;
        int32_t goal3;
        int32_t goal4;
        int32_t achievement22;
    };
    // The expected counts are running totals over the rows. The first row, role and down, raises
    // both goals. The last, role without down, raises only goal 3, so goal 3 follows the role and
    // goal 4 the downed state. For achievement 22 the compared name at 229 adds one, and the row
    // at 230 adds nothing.
    const Case cases[] = {{true, 2, "Cole", 100, 1, 1, 0},
                          {false, 0, "Old Jory", 229, 1, 1, 1},
                          {false, 0, "OLD JORY", 230, 1, 1, 1},
                          {true, 0, "Cole", 0, 2, 1, 1}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Member(2)->RoleFlag = test.role;
        // The previous row killed the member, so status and health are written again before each
        // shot.
        Member(2)->Status = test.status;
        Member(2)->Health = 100;
        Member(2)->Name = Str(test.name);
        Store::StoreIntB = test.distance;
        screen->ResolveShot(false);
        EXPECT_EQ(GoalCount(tracker, 3), test.goal3);
        EXPECT_EQ(GoalCount(tracker, 4), test.goal4);
        EXPECT_EQ((*registry->counts)[22], before + test.achievement22);
        EXPECT_EQ(Member(2)->Status, Morrowcart::MemberRecord::kDead);
    }
}

TEST_F(RescueScreenTest, TheJoinTakesAPartnerOrWithTwoLivingTheSelectedMemberItself)
{
    Start();
    // Aiming, and with it the join, waits the first 0.2 s.
    RunFrame();
    GetInputManager().SetKeyState(kRightShift, true);
    RunFrame();
    EXPECT_EQ(Txt(screen->secondShooterName), "Bram");
    api::GameObject* panel = screen->secondShooterPanel->get_gameObject();
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_EQ(screen->secondShooterPanel->get_transform()->get_position().x, 0.0f);

    // Two living members, the selected one of them the only one left beside the leader.
    panel->SetActive(false);
    // Leaves the leader in slot 0 and the selected member in slot 2 alive, so no third member can
    // be the partner.
    for (uint64_t slot : {1u, 3u, 4u})
        Member(slot)->Status = Morrowcart::MemberRecord::kDead;
    // A frame with the key up lies between the two presses, so that the second one is a new press
    // and not the first still held.
    GetInputManager().SetKeyState(kRightShift, false);
    RunFrame();
    GetInputManager().SetKeyState(kRightShift, true);
    RunFrame();
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_EQ(Txt(screen->secondShooterName), "Cole");
    // The selected member joins for itself, so the panel moves from 0 to 344, and the figure that
    // showed this member is no longer drawn.
    EXPECT_EQ(screen->secondShooterPanel->get_transform()->get_position().x, 344.0f);
    EXPECT_FALSE(screen->characterSprite->GetComponent<api::Renderer>()->get_enabled());
    EXPECT_TRUE(BadgeCollider()->get_enabled());
    GetInputManager().SetKeyState(kRightShift, false);

    // Three living and no partner: nobody joins.
    panel->SetActive(false);
    // A downed member still counts as living but cannot be a partner. With three living, the
    // selected member does not step in either, so the join only writes its log line.
    Member(1)->Status = Morrowcart::MemberRecord::kDown;
    RunFrame();
    GetInputManager().SetKeyState(kRightShift, true);
    {
        // The expected log line is captured around the one frame that writes it.
        ReportCapture reports;
        RunFrame();
        reports.ExpectReports({std::string(LaunchScreenTexts::kNoPartnerLog)});
    }
    EXPECT_FALSE(panel->get_activeSelf());
    GetInputManager().SetKeyState(kRightShift, false);
}

TEST_F(RescueScreenTest, ContinueAfterAFieldLossGoesOnWithTheKindOneRecordWithoutAchievementFive)
{
    // Set before the start, which already fills the name panel for a field loss.
    Morrowcart::SceneController::FieldLossFlag = true;
    Start();
    EXPECT_EQ(Label(screen->namePanel->GetComponent<SpriteUI::SpriteText>()),
              std::string(LaunchScreenTexts::kNameLineLead) + "Cole" +
                  std::string(LaunchScreenTexts::kNameLineEnd));
    screen->SetOutcomeFirst(1);
    // Finish turns the flag into a pending result and lets go of the selected member, so the text
    // with both names has to be made before that.
    screen->Finish();
    EXPECT_TRUE(Morrowcart::SceneController::FieldLossResult);
    EXPECT_EQ(Txt(screen->resultText), "Ada" + std::string(LaunchScreenTexts::kFieldLossMiddle) + "Cole.");
    EXPECT_EQ(Morrowcart::SceneController::SelectedMember, nullptr);
    Morrowcart::AchievementRegistry* registry = lifecycle->achievements;
    // Read after Finish, so the comparison covers Continue alone.
    const int32_t before = (*registry->counts)[5];
    screen->Continue();
    EXPECT_FALSE(Morrowcart::SceneController::FieldLossResult);
    EXPECT_EQ((*registry->counts)[5], before);
    Morrowcart::ValueRecord* record = Store::OutcomeRecord;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Kind, 1);
    EXPECT_EQ(Txt(record->Text), LaunchScreenTexts::kFieldLossRecordText);
    // Compared as whole lists, so a failure prints all values of the record together. The order is
    // that of this list.
    EXPECT_EQ(std::vector<int32_t>({record->IntC, record->IntA, record->IntB, record->Variant}),
              std::vector<int32_t>({8, 20, 900, 1}));
    EXPECT_EQ(std::vector<float>({record->FloatF, record->FloatA, record->FloatB, record->FloatC,
                                  record->FloatD, record->FloatE}),
              std::vector<float>({0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 2.5f}));
    // Static, and a later screen would start as a field loss if it stayed set.
    Morrowcart::SceneController::FieldLossFlag = false;
}

TEST_F(RescueScreenTest, ContinueCountsAchievementFiveBringsTheMarkedMemberBackAndLeaves)
{
    // Written before Start, which cuts the special text off again and picks the fourth character.
    Member(2)->Name = Str("Cole" + std::string(LaunchScreenTexts::kSpecialName));
    Member(4)->Name = Str("Eli");
    Member(4)->Status = Morrowcart::MemberRecord::kDead;
    // Outside the set-up the saved name marks the member to bring back. Continue finds the dead
    // member of that name in slot 4, revives it with 20 health instead of the full 100, and
    // empties the name so that it works once.
    Store::SavedMemberName = Str("Eli");
    Start();
    Morrowcart::AchievementRegistry* registry = lifecycle->achievements;
    const int32_t before = (*registry->counts)[5];
    screen->Continue();
    EXPECT_EQ((*registry->counts)[5], before + 1);
    EXPECT_EQ(Member(4)->Status, Morrowcart::MemberRecord::kWell);
    EXPECT_EQ(Member(4)->Health, 20);
    EXPECT_EQ(Txt(Store::SavedMemberName), "");
    EXPECT_EQ(Txt(Morrowcart::SceneController::CurrentLevelName), "Run");
}

TEST_F(RescueScreenTest, LeavingWithoutAShotCostsTheLeaderTenKillsTheMemberAndLoadsTheExitScene)
{
    Start();
    // The leader pays 10 of 100 health, and both names have to go into the text before the
    // selected member is let go.
    screen->ResolveWithoutShot();
    EXPECT_EQ(Member(0)->Health, 90);
    EXPECT_EQ(Member(2)->Status, Morrowcart::MemberRecord::kDead);
    EXPECT_EQ(Txt(screen->resultText), "Cole" + std::string(LaunchScreenTexts::kNoShotMiddle) + "Ada" +
                                           std::string(LaunchScreenTexts::kNoShotEnd));
    EXPECT_EQ(Morrowcart::SceneController::SelectedMember, nullptr);
    EXPECT_EQ(Txt(Morrowcart::SceneController::CurrentLevelName), "Run");
    EXPECT_FALSE(BadgeCollider()->get_enabled());
}

TEST_F(RescueScreenTest, LeavingTheSetUpGivesMemberOneItsNameBackAndSetsTheEndFlag)
{
    Store::ScriptedRun = true;
    // In the set-up the saved name is the one that slot 1 gets back on leaving, not the mark of a
    // member to revive.
    Store::SavedMemberName = Str("Brannoc");
    Member(1)->RoleFlag = true;
    // A dead member with no health shows that leaving the set-up undoes its losses: the member
    // comes back with the full 100.
    Member(3)->Status = Morrowcart::MemberRecord::kDead;
    Member(3)->Health = 0;
    Start();
    screen->LeaveScreen();
    EXPECT_FALSE(Store::ScriptedRun);
    EXPECT_EQ(Txt(Member(1)->Name), "Brannoc");
    EXPECT_FALSE(Member(1)->RoleFlag);
    EXPECT_EQ(Member(3)->Status, Morrowcart::MemberRecord::kWell);
    EXPECT_EQ(Member(3)->Health, 100);
    EXPECT_TRUE(Store::StoreFlagA);
    EXPECT_EQ(Txt(Morrowcart::SceneController::CurrentLevelName), "Run");
}
} // namespace launch_screen_test
