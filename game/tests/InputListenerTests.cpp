/*
 * Checks the listeners that turn input events into game actions: panning and aiming in the field,
 * scrolling pages and lists, steering a dialog and running the arcade pause menu. Many tests hand
 * an event straight to a listener and read the state of the object it drives; where waking,
 * updating or going away matters, the listener's object is activated and frames are run. Listeners
 * are made on inactive objects because their references must be set before they wake: activation
 * subscribes them, and the first subscription makes the input hub. Several effects take two steps,
 * with the event storing a value and a later frame applying it.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/AimingActor.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/field/PanTarget.h"
#include "game/field/SteeringBody.h"
#include "game/input/DialogInputAdapter.h"
#include "game/input/FieldAimInput.h"
#include "game/input/FieldPanInput.h"
#include "game/input/InputTexts.h"
#include "game/input/MenuNavigator.h"
#include "game/input/PageScrollInput.h"
#include "game/input/PauseMenuInput.h"
#include "game/input/ScrollListInput.h"
#include "game/screens/DialogScreen.h"
#include "game/screens/ScrollPage.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "support/InputFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using A = Morrowcart::AxisAction;
using B = Morrowcart::ButtonAction;
using S = Morrowcart::ButtonState;

// The smoothing and steering expectations multiply by this, so it must equal the time one test
// frame advances. As a power of two it is exact in a float.
constexpr float kFrameTime = 0.125f;

// An actor that notes the directions it lets go in and the angle it last faced.
struct ReleaseRecordingActor : Morrowcart::AimingActor
{
    // Points to a vector owned by the fixture and has no initial value, so it must be set before
    // the actor can shoot.
    std::vector<api::Vector2>* shots;
    float facedAngle;
    void Shoot(float dx, float dy) override { shots->push_back({dx, dy}); }
    void FaceByAngle(float degrees) override { facedAngle = degrees; }
};

void RegisterListenerTestImage(script_runtime::ImageBuilder& image)
{
    // Registered with its base class so that the runtime can create the actor by name and treat it
    // as an AimingActor.
    image.Class<ReleaseRecordingActor, Morrowcart::AimingActor>("Tests", "ReleaseRecordingActor");
}

// The listeners on game objects of their own, called directly unless a test enables them; a field
// controller of area kind 0 with its player actor (at (10, 10)) and its pan target (at the origin).
class InputListenerTest : public InputSceneTest
{
protected:
    InputListenerTest() : InputSceneTest(&RegisterListenerTestImage) {}

    void SetUp() override
    {
        InputSceneTest::SetUp();
        // Statics outlive a single test, and tests here change some of them, such as the flags
        // that open the aim input and the dialog input, so each test sets them up anew.
        Morrowcart::FieldController::InitializeStatics();
        Morrowcart::DialogScreen::InitializeStatics();
        Morrowcart::MenuNavigator::InitializeStatics();
        Morrowcart::FieldAimInput::InitializeStatics();
        // Not awake: the listeners need the controller's actor and area kind, not a started field.
        field = GameBehaviour<Morrowcart::FieldController>(NewGameObject("Field", false), "FieldController");
        // Inactive: the listener drives the actor, which runs no input of its own.
        actor = TestBehaviour<ReleaseRecordingActor>(NewGameObject("Actor", false), "ReleaseRecordingActor");
        actor->shots = &shots;
        actor->get_transform()->set_localPosition({10.0f, 10.0f, 0.0f});
        // The target starts at the actor's own position, so a later difference between the two
        // comes from the listener.
        actor->target = {10.0f, 10.0f, 0.0f};
        actor->aimRoot = Handle<api::GameObject>(NewGameObject("Marker", false));
        field->player = actor;
        GameObject* panObject = NewGameObject("Pan");
        pan = GameBehaviour<Morrowcart::PanTarget>(panObject, "PanTarget");
        field->panObject = Handle<api::GameObject>(panObject);
    }

    template <typename Listener> Listener* Listen(const char* className, GameObject*& object)
    {
        // Left inactive so that the caller can fill in the listener's fields before it wakes. The
        // one name serves both the object and the script class to create.
        object = NewGameObject(className, false);
        return GameBehaviour<Listener>(object, className);
    }
    // For tests that call the listener directly and have no need of its object.
    template <typename Listener> Listener* Listen(const char* className)
    {
        GameObject* object = nullptr;
        return Listen<Listener>(className, object);
    }
    // Enabled: the hub made on demand as it subscribes.
    static void Enable(GameObject* object)
    {
        // The capture covers just the activation, where making the hub logs its warning and its
        // joystick lines.
        ReportCapture reports;
        reports.Ignore("Binding joystick", "the hub binds its joystick maps");
        reports.Ignore("No input hub in the scene: one was made on demand", "the hub is made on demand");
        reports.IgnoreMode(kReportScriptLog, "the hub is made on demand and binds its joystick maps");
        object->Activate();
    }

    Morrowcart::FieldController* field = nullptr;
    ReleaseRecordingActor* actor = nullptr;
    Morrowcart::PanTarget* pan = nullptr;
    std::vector<api::Vector2> shots;
};

// Area kind 0 leaves the field free, so the pan ignores the axis there; 5, 12, 13 and 16 lock it
// and let the pan move.
TEST_F(InputListenerTest, ThePanMovesOnlyWhileTheFieldIsLockedByAtMostTheStepWithinThePanBounds)
{
    struct Case
    {
        int32_t areaKind;
        float step;
        api::Vector2 at;
        A action;
        float value;
        api::Vector2 expected;
    };
    // The vertical axes are flipped: 0.5 on AimY at step 1 moves y by -0.5. Moves end at the
    // bounds, x from -86 to 1300 and y from -280 to 200: from x = -80 a step of 500 to the left
    // stops at -86. A value of 0.04 lies in the dead zone, and Axis7 does not pan.
    const Case cases[] = {
        {0, 1.0f, {0.0f, 0.0f}, A::MoveX, 1.0f, {0.0f, 0.0f}},
        {5, 1.0f, {0.0f, 0.0f}, A::MoveX, 0.04f, {0.0f, 0.0f}},
        {5, 1.0f, {0.0f, 0.0f}, A::Axis7, 1.0f, {0.0f, 0.0f}},
        {5, 1.0f, {0.0f, 0.0f}, A::MoveX, 0.5f, {0.5f, 0.0f}},
        {12, 1.0f, {0.0f, 0.0f}, A::AimY, 0.5f, {0.0f, -0.5f}},
        {13, 1.0f, {1299.5f, 0.0f}, A::AltMoveX, 1.0f, {1300.0f, 0.0f}},
        {16, 1.0f, {0.0f, 199.8f}, A::MoveY, -1.0f, {0.0f, 200.0f}},
        {16, 500.0f, {-80.0f, -270.0f}, A::AimX, -1.0f, {-86.0f, -270.0f}},
        {16, 500.0f, {-80.0f, -270.0f}, A::AltMoveY, 1.0f, {-80.0f, -280.0f}},
    };
    for (const Case& c : cases)
    {
        // A new listener for each case keeps anything one event leaves behind out of the next
        // case.
        auto* listener = Listen<Morrowcart::FieldPanInput>("FieldPanInput");
        listener->fieldController = field;
        listener->step = c.step;
        field->areaKind = c.areaKind;
        pan->get_transform()->set_localPosition({c.at.x, c.at.y, 3.0f});
        pan->point = c.at;
        listener->OnAxis(c.action, nullptr, 0, c.value);
        EXPECT_FLOAT_EQ(pan->point.x, c.expected.x) << c.areaKind << " " << c.value;
        EXPECT_FLOAT_EQ(pan->point.y, c.expected.y) << c.areaKind << " " << c.value;
    }
    // The event changed only the pan's point; its transform follows in a frame. The last case left
    // y at -280, and z keeps its own 3.
    RunFrame();
    EXPECT_EQ(pan->get_transform()->get_localPosition().y, -280.0f);
    EXPECT_EQ(pan->get_transform()->get_localPosition().z, 3.0f);
}

// An event moves the target by at most 1 on its axis: a value of 3 from x = 10 gives 11, and -4 on
// the flipped vertical axis gives y = 11.
TEST_F(InputListenerTest, TheMoveAxesStepTheActorsTargetUnlessItAimsFreelyOrTheFieldIsLocked)
{
    struct Case
    {
        int32_t mode;
        bool aiming;
        int32_t areaKind;
        A action;
        float value;
        api::Vector2 expected;
    };
    const Case cases[] = {
        {0, false, 0, A::MoveX, 0.5f, {10.5f, 10.0f}},   {0, false, 0, A::MoveX, 3.0f, {11.0f, 10.0f}},
        {0, false, 0, A::AltMoveY, 0.5f, {10.0f, 9.5f}}, {0, false, 0, A::MoveY, -4.0f, {10.0f, 11.0f}},
        {0, false, 0, A::MoveX, 0.04f, {12.0f, 12.0f}},  {0, true, 0, A::MoveX, 0.5f, {10.0f, 10.0f}},
        {1, false, 0, A::MoveX, 0.5f, {12.0f, 12.0f}},   {0, false, 0, A::AimX, 0.5f, {12.0f, 12.0f}},
        {0, false, 5, A::MoveX, 0.5f, {12.0f, 12.0f}},
    };
    for (const Case& c : cases)
    {
        auto* listener = Listen<Morrowcart::FieldAimInput>("FieldAimInput");
        listener->fieldController = field;
        actor->mode = c.mode;
        actor->aimShown = c.aiming;
        // Cases that expect (12, 12) are those where the event must be ignored. Starting away from
        // the actor's (10, 10) tells an untouched target from one put back on the actor. The other
        // cases start at the actor's x and y.
        actor->target = {12.0f, 12.0f, 4.0f};
        if (c.expected.x != 12.0f || c.expected.y != 12.0f)
            actor->target = {10.0f, 10.0f, 4.0f};
        field->areaKind = c.areaKind;
        listener->OnAxis(c.action, nullptr, 0, c.value);
        EXPECT_FLOAT_EQ(actor->target.x, c.expected.x) << static_cast<int>(c.action) << " " << c.value;
        EXPECT_FLOAT_EQ(actor->target.y, c.expected.y) << static_cast<int>(c.action) << " " << c.value;
        // While aiming the target is the actor's position, its z as well; otherwise z stays.
        EXPECT_EQ(actor->target.z, c.aiming ? 0.0f : 4.0f);
    }
}

// The actor leaves its own key aim to an enabled listener that walks it: only while the listener is enabled,
// the actor walks by mode and the field is not locked.
TEST_F(InputListenerTest, AnEnabledListenerWalksTheActorItDrivesWhileItWalksByModeInAFreeField)
{
    GameObject* object = nullptr;
    auto* listener = Listen<Morrowcart::FieldAimInput>("FieldAimInput", object);
    listener->fieldController = field;
    actor->mode = 0;
    // The query is static and takes only the actor, so it finds a listener only once one has been
    // enabled.
    EXPECT_FALSE(Morrowcart::FieldAimInput::WalksActor(actor)) << "not enabled yet";
    Enable(object);
    EXPECT_TRUE(Morrowcart::FieldAimInput::WalksActor(actor));
    actor->mode = 1;
    EXPECT_FALSE(Morrowcart::FieldAimInput::WalksActor(actor)) << "aiming freely";
    actor->mode = 0;
    // Each condition is broken alone and then restored, so each false answer has a single cause.
    field->areaKind = 16;
    EXPECT_FALSE(Morrowcart::FieldAimInput::WalksActor(actor)) << "locked";
    field->areaKind = 0;
    object->SetActive(false);
    EXPECT_FALSE(Morrowcart::FieldAimInput::WalksActor(actor)) << "disabled";
}

// An aim builds up a smoothed velocity while the stick is held. Letting go fires one shot along
// that velocity, not along the last raw stick value.
TEST_F(InputListenerTest, AnAimHeldAndLetSpringBackIsReleasedOnceAlongTheSmoothedDirection)
{
    GameObject* object = nullptr;
    auto* listener = Listen<Morrowcart::FieldAimInput>("FieldAimInput", object);
    listener->fieldController = field;
    // The shot is a unit direction times this speed, so its length is 2 whatever the velocity was.
    listener->releaseSpeed = 2.0f;
    Enable(object);

    // Without the field's aim input open, an aim does nothing.
    Morrowcart::FieldController::AimInputOpen = false;
    // This aim must leave no velocity behind, as the sums below start from zero.
    listener->OnAxis(A::AimX, nullptr, 0, 1.0f);
    RunFrame();
    EXPECT_FALSE(actor->aimShown);
    Morrowcart::FieldController::AimInputOpen = true;

    // The share of the gap to the stick's value that one frame closes: smoothing 0.5 times 0.125
    // seconds gives 0.0625.
    const float t = 0.5f * kFrameTime;
    // The stick right, then up (its raw value negative); the velocity eases toward each in turn.
    listener->OnAxis(A::AimX, nullptr, 0, 1.0f);
    RunFrame();
    EXPECT_TRUE(actor->aimShown);
    EXPECT_TRUE(actor->aimRoot->get_activeSelf());
    EXPECT_FLOAT_EQ(actor->facedAngle, 180.0f) << "pointing toward +x";
    listener->OnAxis(A::AimY, nullptr, 0, -1.0f);
    listener->OnAxis(A::AimX, nullptr, 0, 0.01f);
    RunFrame();
    // In the first frame x goes from 0 to 0.0625. In the second it eases toward 0.01: 0.0625 +
    // (0.01 - 0.0625) * 0.0625 = 0.05921875. Meanwhile y makes its first step from 0 toward 1 and
    // reaches 0.0625.
    const api::Vector2 velocity{t + (0.01f - t) * t, t};
    EXPECT_FLOAT_EQ(listener->aimVelocity.x, velocity.x);
    EXPECT_FLOAT_EQ(listener->aimVelocity.y, velocity.y);
    // The stick is still held upward, so swinging it from one axis to the other must not count as
    // a release.
    EXPECT_TRUE(shots.empty());

    // No axis event arrives during these two frames, which the listener takes as the stick having
    // sprung back. The count of one shows that the second resting frame does not fire again.
    RunFrame();
    RunFrame();
    ASSERT_EQ(shots.size(), 1u);
    // The velocity from before the release is normalized to about (0.69, 0.73), so at speed 2 the
    // shot is about (1.38, 1.45).
    const api::Vector2 direction = velocity.get_normalized();
    EXPECT_FLOAT_EQ(shots[0].x, 2.0f * direction.x);
    EXPECT_FLOAT_EQ(shots[0].y, 2.0f * direction.y);
    EXPECT_FALSE(actor->aimShown);
    EXPECT_FALSE(actor->aimRoot->get_activeSelf());
    // The velocity is cleared with the shot, so the next aim does not inherit the old direction.
    EXPECT_EQ(listener->aimVelocity.x, 0.0f);

    // Flipping over on both axes at once releases too; locked, nothing is released.
    listener->OnAxis(A::AimX, nullptr, 0, 1.0f);
    listener->OnAxis(A::AimY, nullptr, 0, 1.0f);
    RunFrame();
    listener->OnAxis(A::AimX, nullptr, 0, -1.0f);
    listener->OnAxis(A::AimY, nullptr, 0, -1.0f);
    RunFrame();
    EXPECT_EQ(shots.size(), 2u);
    // Area kind 16 locks the field, so the same hold and spring back leaves the count at 2.
    field->areaKind = 16;
    listener->OnAxis(A::AimX, nullptr, 0, 1.0f);
    RunFrame();
    RunFrame();
    EXPECT_EQ(shots.size(), 2u);
}

// Press and release each change the smoothing by 0.005. From 0.5, two changes up and one down give
// 0.505; counting presses alone would end at 0.5. Confirm changes nothing.
TEST_F(InputListenerTest, TheShoulderButtonsChangeTheSmoothingOnPressAndOnRelease)
{
    auto* listener = Listen<Morrowcart::FieldAimInput>("FieldAimInput");
    listener->fieldController = field;
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::InputTexts::kAimSmoothingUp), "two changes up");
    reports.Ignore(std::string(Morrowcart::InputTexts::kAimSmoothingDown), "one change down");
    listener->OnButton(B::ShoulderRight, S::Pressed, nullptr, 0);
    listener->OnButton(B::ShoulderRight, S::Released, nullptr, 0);
    listener->OnButton(B::ShoulderLeft, S::Pressed, nullptr, 0);
    listener->OnButton(B::Confirm, S::Pressed, nullptr, 0);
    EXPECT_FLOAT_EQ(listener->aimSmoothing, 0.505f);
}

TEST_F(InputListenerTest, WithoutAFieldControllerOrAPageAListenerLogsAndStaysUnsubscribed)
{
    for (const char* className : {"FieldAimInput", "FieldPanInput", "PageScrollInput"})
    {
        GameObject* object = nullptr;
        // The base type is enough here: the class is picked by name and its references are left
        // unset, so activation finds nothing to drive.
        Listen<api::MonoBehaviour>(className, object);
        ReportCapture reports;
        object->Activate();
        ASSERT_TRUE(reports.ExpectReportCount(1)) << className;
        EXPECT_EQ(reports.Reports()[0].text, Morrowcart::InputTexts::kNothingToDrive);
        // Subscribing would have made a hub on demand, so a null instance shows that the listener
        // stopped before that.
        EXPECT_EQ(Morrowcart::InputHub::instance, nullptr)
            << className << ": nothing subscribed, so no hub was made";
    }
}

TEST_F(InputListenerTest, ThePageScrollsWithinItsBoundsAndTheFirstEventPressesTheFocusOnce)
{
    GameObject* navigatorObject = NewGameObject("Navigator", false);
    auto* navigator = GameBehaviour<Morrowcart::MenuNavigator>(navigatorObject, "MenuNavigator");
    Enable(navigatorObject);
    auto* page = GameBehaviour<Morrowcart::ScrollPage>(NewGameObject("Page"), "ScrollPage");
    page->content = Handle<api::GameObject>(NewGameObject("Content"));
    page->content->get_transform()->set_localPosition({4.0f, 100.0f, 7.0f});
    // Set so that the first event can be seen to clear it: that event takes over the content's
    // position without scrolling.
    page->changed = true;
    auto* listener = Listen<Morrowcart::PageScrollInput>("PageScrollInput");
    listener->page = page;
    listener->step = 50.0f;

    // The first event, even one below the dead zone, takes the content's position and presses the focus.
    listener->OnAxis(A::MoveY, nullptr, 0, 0.01f);
    EXPECT_FALSE(page->changed);
    EXPECT_EQ(page->storedPosition.y, 100.0f);
    // The click time is not a number until a click is made, so a real number shows that the focus
    // was pressed. It is then reset, to reveal a second press.
    EXPECT_FALSE(std::isnan(navigator->lastClickTime));
    navigator->lastClickTime = std::nanf("");

    struct Step
    {
        A action;
        float value;
        float contentY;
        float expected;
    };
    // Up (a negative raw value) by at most the step from the content, never above 110 or below -330.
    const Step steps[] = {{A::MoveY, -1.0f, 100.0f, 110.0f},     {A::AimY, 2.0f, 100.0f, 50.0f},
                          {A::AltMoveY, 9.0f, -300.0f, -330.0f}, {A::MoveX, 1.0f, -300.0f, -330.0f},
                          {A::MoveY, 0.04f, -300.0f, -330.0f},   {A::MoveY, -0.5f, -300.0f, -305.0f}};
    // A value moves the stored y by itself times 50, kept within 50 of the content and then within
    // the bounds. For 2.0 the stored 110 would fall to 10 but is held at 100 - 50 = 50. For -0.5
    // the stored -330 rises by 25 to -305, not counted from the content's -300. The steps
    // therefore depend on their order; MoveX and 0.04 leave the stored -330 alone.
    for (const Step& step : steps)
    {
        page->content->get_transform()->set_localPosition({4.0f, step.contentY, 7.0f});
        listener->OnAxis(step.action, nullptr, 0, step.value);
        EXPECT_FLOAT_EQ(page->storedPosition.y, step.expected) << step.value;
    }
    EXPECT_TRUE(page->changed);
    // Scrolling changes y only; x and z are those taken from the content at the first event.
    EXPECT_EQ(page->storedPosition.x, 4.0f);
    EXPECT_EQ(page->storedPosition.z, 7.0f);
    EXPECT_TRUE(std::isnan(navigator->lastClickTime)) << "pressed once only";
    // The page moves its content to the stored position in its own frame, not during the event.
    RunFrame();
    EXPECT_FLOAT_EQ(page->content->get_transform()->get_localPosition().y, -305.0f);
}

// The arcade run's pause menu: the run manager's end panels, the menu's panels and resume control, the
// vehicle (inactive: only its requests are read) and two screens.
class PauseMenuInputTest : public InputListenerTest
{
protected:
    void SetUp() override
    {
        InputListenerTest::SetUp();
        auto object = [](const char* name) { return Handle<api::GameObject>(NewGameObject(name)); };
        // The run manager's object stays inactive: only its end panels and dead count are read.
        game =
            GameBehaviour<Morrowcart::ArcadeRunManager>(NewGameObject("Arcade", false), "ArcadeRunManager");
        game->endPanel2 = object("Menu");
        // Starts hidden, because a visible game over panel forces the menu open.
        game->endPanel = Handle<api::GameObject>(NewGameObject("Game Over", false));
        body = GameBehaviour<Morrowcart::SteeringBody>(NewGameObject("Vehicle", false), "SteeringBody");
        GameObject* listenerObject = nullptr;
        menu = Listen<Morrowcart::PauseMenuInput>("PauseMenuInput", listenerObject);
        menu->game = game;
        menu->body = body;
        menu->panelA = object("Panel A");
        menu->panelB = object("Panel B");
        menu->resumeControl = Handle<api::GameObject>(NewGameObject("Resume", false));
        menu->screenD = object("Screen D")->get_transform();
        menu->screenE = object("Screen E")->get_transform();
        // Enabled last, because waking sets up the closed menu through the references filled in
        // above.
        Enable(listenerObject);
    }
    // These two feed the menu directly, without keys or the hub's update.
    void Press(B action) { menu->OnButton(action, S::Pressed, nullptr, 0); }
    void Release(B action) { menu->OnButton(action, S::Released, nullptr, 0); }
    bool Blocking() const
    {
        // The list may not exist yet, which counts as no blocker.
        if (Morrowcart::MenuNavigator::blockers == nullptr)
            return false;
        // Blockers are game objects, so the menu is found by its object and not by its component.
        for (int32_t i = 0; i < Morrowcart::MenuNavigator::blockers->GetCount(); ++i)
            if ((*Morrowcart::MenuNavigator::blockers)[i] == menu->get_gameObject())
                return true;
        return false;
    }
    bool Shown(api::Component* component) const { return component->get_gameObject()->get_activeSelf(); }

    Morrowcart::ArcadeRunManager* game = nullptr;
    Morrowcart::SteeringBody* body = nullptr;
    Morrowcart::PauseMenuInput* menu = nullptr;
};

// Waking starts the run: the menu is closed, its panel hidden although it began active, time runs,
// and the menu blocks the navigator so that it does not react to the same buttons.
TEST_F(PauseMenuInputTest, RunningThePushesFollowTheButtonsAndAnyReleaseStopsThem)
{
    EXPECT_TRUE(menu->running);
    EXPECT_FALSE(menu->menuOpen);
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
    EXPECT_FALSE(game->endPanel2->get_activeSelf());
    EXPECT_TRUE(menu->resumeControl->get_activeSelf());

    struct Step
    {
        B action;
        S state;
        float push;
    };
    // Each press replaces the push and adds nothing: Right gives 1, ShoulderRight then 2 rather
    // than 3, and Confirm 1 again. A release zeroes it whichever button it comes from: action 12
    // was not pressed before its release, yet it clears the -2.
    const Step steps[] = {{B::Right, S::Pressed, 1.0f},
                          {B::ShoulderRight, S::Pressed, 2.0f},
                          {B::Confirm, S::Pressed, 1.0f},
                          {B::ShoulderRight, S::Released, 0.0f},
                          {B::Left, S::Pressed, -1.0f},
                          {B::Up, S::Pressed, -1.0f},
                          {static_cast<B>(11), S::Pressed, -2.0f},
                          {static_cast<B>(12), S::Released, 0.0f}};
    for (const Step& step : steps)
    {
        menu->OnButton(step.action, step.state, nullptr, 0);
        EXPECT_EQ(menu->push, step.push) << static_cast<int>(step.action);
    }
    // A button only stores the push, and the next frame turns its sign into a request to the body:
    // -1 asks for left.
    Press(B::Left);
    RunFrame();
    EXPECT_TRUE(body->leftRequested);
    EXPECT_FALSE(body->rightRequested);
    menu->OnAxis(A::AltMoveX, nullptr, 0, 0.04f);
    EXPECT_FALSE(body->rightRequested);
    // An axis event reaches the body at once, without a frame. The dead zone ends between the two
    // values: 0.04 is ignored and 0.05 counts.
    menu->OnAxis(A::AltMoveX, nullptr, 0, 0.05f);
    EXPECT_TRUE(body->rightRequested);
}

TEST_F(PauseMenuInputTest, OpenTheMovementButtonsDoNothingAndMenuClosesItUnlessTheGameIsOver)
{
    // Opening stops time, shows the menu's panels and gives up the navigator block, so the menu
    // itself can be navigated; closing reverses this.
    Press(B::Menu);
    EXPECT_TRUE(menu->menuOpen);
    EXPECT_FALSE(menu->running);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);
    EXPECT_TRUE(game->endPanel2->get_activeSelf());
    EXPECT_TRUE(menu->panelB->get_activeSelf());
    EXPECT_FALSE(Shown(menu->screenD));
    EXPECT_FALSE(menu->resumeControl->get_activeSelf());

    Press(B::Right);
    menu->OnAxis(A::MoveX, nullptr, 0, 1.0f);
    EXPECT_EQ(menu->push, 0.0f);
    EXPECT_FALSE(body->rightRequested);

    Release(B::Menu);
    Press(B::Menu);
    EXPECT_FALSE(menu->menuOpen);
    EXPECT_TRUE(menu->running);
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
    EXPECT_TRUE(Shown(menu->screenE));
    EXPECT_TRUE(menu->resumeControl->get_activeSelf());

    // Closed from outside, the next button event is let go by.
    Press(B::Menu);
    // This close happens outside the listener's own button handling, and the one event skipped
    // afterwards is spent on the first Right, so only the second sets the push.
    menu->CloseIfOpen();
    EXPECT_FALSE(menu->menuOpen);
    Press(B::Right);
    EXPECT_EQ(menu->push, 0.0f);
    Press(B::Right);
    EXPECT_EQ(menu->push, 1.0f);
    Release(B::Right);

    // Game over forces the menu open, panel B hidden; Menu no longer closes it.
    game->endPanel->SetActive(true);
    // The panel is noticed by the listener's update, so the forced opening needs a frame.
    RunFrame();
    EXPECT_TRUE(menu->forced);
    EXPECT_TRUE(menu->menuOpen);
    EXPECT_FALSE(menu->panelB->get_activeSelf());
    // Both ways of closing are tried, the button and the direct toggle, and time stays stopped
    // after them.
    Press(B::Menu);
    menu->Toggle();
    EXPECT_TRUE(menu->menuOpen);
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);
}

TEST_F(PauseMenuInputTest, ACounterPastFiveStopsTheRunAndFreesTheNavigator)
{
    // A count of 5 still lets the run go on and 6 ends it, the same way the game over panel does.
    game->deadCount = 5;
    RunFrame();
    EXPECT_TRUE(menu->running);
    game->deadCount = 6;
    RunFrame();
    EXPECT_TRUE(menu->forced);
    EXPECT_FALSE(menu->running);
    EXPECT_FALSE(Blocking());
    EXPECT_FALSE(Shown(menu->screenD));
    // Marking the run as running or paused adds and removes the blocker directly, without a frame
    // or a button.
    menu->MarkRunning();
    EXPECT_TRUE(Blocking());
    menu->MarkPaused();
    EXPECT_FALSE(Blocking());
}

TEST_F(PauseMenuInputTest, ARunningListenerThatGoesLeavesNoBlockerAndBlocksOnceAgainWhenBack)
{
    ASSERT_TRUE(Blocking());
    // Going inactive must take the blocker out of the static list, which outlives the listener; a
    // leftover entry would keep the navigator blocked. Coming back adds it once, so the count is
    // 1.
    menu->get_gameObject()->SetActive(false);
    EXPECT_FALSE(Morrowcart::MenuNavigator::HasBlockers());
    menu->get_gameObject()->SetActive(true);
    EXPECT_TRUE(menu->running);
    ASSERT_EQ(Morrowcart::MenuNavigator::blockers->GetCount(), 1);
}

TEST_F(InputListenerTest, TheListScrollsOnTheAxesOfEachPlayersControlMode)
{
    struct Case
    {
        int32_t mode;
        std::vector<A> scrolling;
    };
    // Mode 1 adds the move axis to the two others, and mode 3 keeps it but drops the aim axis. In
    // mode 3 only the first player scrolls, so for the second player no axis does.
    const Case cases[] = {{0, {A::AimY, A::AltMoveY}},
                          {1, {A::MoveY, A::AimY, A::AltMoveY}},
                          {2, {A::AimY, A::AltMoveY}},
                          {3, {A::MoveY, A::AltMoveY}}};
    // Runs through 64 combinations, four modes with two players and axis codes 1 to 8, so an axis
    // that scrolls without being listed fails too.
    for (const Case& c : cases)
        for (int32_t player = 0; player < 2; ++player)
            for (int32_t code = 1; code <= 8; ++code)
            {
                const auto action = static_cast<A>(code);
                const bool listed =
                    std::find(c.scrolling.begin(), c.scrolling.end(), action) != c.scrolling.end();
                EXPECT_EQ(Morrowcart::ScrollListInput::Scrolls(player, c.mode, action),
                          listed && (c.mode != 3 || player == 0))
                    << c.mode << " " << player << " " << code;
            }
}

TEST_F(InputListenerTest, TheListScrollsByTheFactorAndBlocksTheNavigatorWhileItsPanelShows)
{
    GameObject* ownerObject = NewGameObject("Owner");
    auto* owner = GameBehaviour<Morrowcart::ScrollListOwner>(ownerObject, "ScrollListOwner");
    owner->panel = Handle<api::GameObject>(NewGameObject("Panel", false));
    owner->list = AddBehaviour<SpriteUI::UIScrollList>(NewGameObject("List", false), "", "UIScrollList",
                                                       SpriteUI::kSpriteUIImageName);
    owner->list->contentRoot = Handle<api::GameObject>(NewGameObject("Items"));
    // With a range and a wheel factor of 1, a value moves the list by a thousandth of itself: 100
    // takes 0.5 to 0.6, and -50 then gives 0.55.
    owner->list->scrollRange = 1.0f;
    owner->list->wheelScrollFactor = 1.0f;
    owner->list->scrollPosition = 0.5f;
    GameObject* object = nullptr;
    auto* listener = Listen<Morrowcart::ScrollListInput>("ScrollListInput", object);
    listener->owner = owner;
    Morrowcart::GameStateStore::InputSchemeA = 1;
    // Neither event may scroll: 0.24 is below this listener's threshold, and 2 is not the index of
    // one of the two players.
    listener->OnAxis(A::MoveY, nullptr, 0, 0.24f);
    listener->OnAxis(A::MoveY, nullptr, 2, 1.0f);
    EXPECT_FLOAT_EQ(owner->list->scrollPosition, 0.5f);
    listener->OnAxis(A::MoveY, nullptr, 0, 100.0f);
    EXPECT_FLOAT_EQ(owner->list->scrollPosition, 0.6f);
    listener->OnAxis(A::AimY, nullptr, 0, -50.0f);
    EXPECT_FLOAT_EQ(owner->list->scrollPosition, 0.55f);
    // Scheme A sets the first player's mode only; the second is still in mode 0, where MoveY does
    // not scroll.
    listener->OnAxis(A::MoveY, nullptr, 1, 100.0f);
    EXPECT_FLOAT_EQ(owner->list->scrollPosition, 0.55f) << "player 2 in the dual-stick mode";

    Enable(object);
    RunFrame();
    EXPECT_FALSE(Morrowcart::MenuNavigator::HasBlockers());
    // The listener compares the panel's state in its update, so a block begins or ends one frame
    // after the panel changes.
    owner->panel->SetActive(true);
    RunFrame();
    EXPECT_TRUE(Morrowcart::MenuNavigator::HasBlockers());
    owner->panel->SetActive(false);
    RunFrame();
    EXPECT_FALSE(Morrowcart::MenuNavigator::HasBlockers());
    // A listener that goes while its panel shows (its scene unloading) leaves no blocker behind.
    owner->panel->SetActive(true);
    RunFrame();
    ASSERT_TRUE(Morrowcart::MenuNavigator::HasBlockers());
    // No frame runs after this, so the blocker has to go as part of the disabling itself.
    object->SetActive(false);
    EXPECT_FALSE(Morrowcart::MenuNavigator::HasBlockers());
}

// The dialog and the list owner are left unset, and each way into a listener must notice it: an
// axis event, a button event or its own update. The list listener is not tried with a button,
// which leaves five cases of the six.
TEST_F(InputListenerTest, AListenerWhoseDialogOrListOwnerIsGoneDestroysItsObject)
{
    enum class Entry
    {
        Axis,
        Button,
        Update
    };
    for (Entry entry : {Entry::Axis, Entry::Button, Entry::Update})
        for (const char* className : {"DialogInputAdapter", "ScrollListInput"})
        {
            GameObject* object = nullptr;
            auto* listener = Listen<api::MonoBehaviour>(className, object);
            // Taken before the listener can destroy its object, to ask afterwards whether the
            // object still exists.
            auto* handle = Handle<api::GameObject>(object);
            if (entry == Entry::Update)
                Enable(object);
            else if (std::string(className) == "DialogInputAdapter")
                entry == Entry::Axis
                    ? static_cast<Morrowcart::DialogInputAdapter*>(listener)->OnAxis(A::MoveY, nullptr, 0,
                                                                                     1.0f)
                    : static_cast<Morrowcart::DialogInputAdapter*>(listener)->OnButton(B::Confirm, S::Pressed,
                                                                                       nullptr, 0);
            else if (entry == Entry::Axis)
                static_cast<Morrowcart::ScrollListInput*>(listener)->OnAxis(A::MoveY, nullptr, 0, 1.0f);
            else
                continue;
            RunFrame();
            EXPECT_FALSE(api::Object::op_Implicit(handle)) << className << " " << static_cast<int>(entry);
        }
}

TEST_F(InputListenerTest, TheDialogIsSteeredByTheVerticalInputAndCommittedByTheActionButtons)
{
    GameObject* dialogObject = NewGameObject("Dialog");
    auto* dialog = GameBehaviour<Morrowcart::DialogScreen>(dialogObject, "DialogScreen");
    // Large enough not to limit the aim, so the sums below show the plain steps.
    dialog->aimLimit = 1000.0f;
    GameObject* object = nullptr;
    auto* listener = Listen<Morrowcart::DialogInputAdapter>("DialogInputAdapter", object);
    listener->dialog = dialog;
    Enable(object);
    // Enabling steers with the frame time current at that moment, which need not be kFrameTime, so
    // it is read and kept as the base for the later sums.
    const float enableTime = api::Time::get_deltaTime();
    EXPECT_FLOAT_EQ(dialog->aim.x, enableTime) << "steered once, reversed, along (-1, 0)";
    EXPECT_EQ(dialog->aim.y, 0.0f);

    // Without the dialogs' input flag nothing is passed on.
    listener->OnAxis(A::MoveY, nullptr, 0, 1.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(dialog->aim.x, enableTime);
    Morrowcart::DialogScreen::InputEnabled = true;
    // Horizontal input counts only toward the dead zone: x is always -1.
    listener->OnAxis(A::MoveX, nullptr, 0, 5.0f);
    listener->OnAxis(A::AimY, nullptr, 0, 0.5f);
    RunFrame();
    EXPECT_FLOAT_EQ(dialog->aim.x, enableTime + kFrameTime);
    EXPECT_FLOAT_EQ(dialog->aim.y, 0.5f * kFrameTime);
    // Inside the dead zone the whole step is dropped, including the constant x part.
    listener->OnAxis(A::MoveY, nullptr, 0, 0.04f);
    RunFrame();
    EXPECT_FLOAT_EQ(dialog->aim.x, enableTime + kFrameTime) << "inside the dead zone";

    listener->OnButton(B::Button16, S::Pressed, nullptr, 0);
    EXPECT_FLOAT_EQ(dialog->aim.x, enableTime + kFrameTime);
    // The commit comes with the button's release and shows in the aim, which is brought to length
    // 1. Button16 before it leaves the aim as it was.
    listener->OnButton(B::Confirm, S::Released, nullptr, 0);
    EXPECT_FLOAT_EQ(dialog->aim.get_magnitude(), 1.0f);
}
} // namespace
