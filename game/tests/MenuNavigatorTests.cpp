/*
 * Runs the menu navigator with the control kit, the input hub and the physics, and checks which
 * control takes the focus, where a move leads and when a click goes through. A click is not seen
 * at the button: the navigator aims the kit manager's ray at the focused control and sets the
 * manager's ray state, and the tests read that state. Controls are registered by hand where their
 * order matters, or left for the navigator to find by its own scan. Some tests call the navigator
 * directly, while those that depend on its update run frames. Its static state is reset before and
 * after each test.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/tags/TagManager.h"
#include "game/flow/EncounterScreen.h"
#include "game/input/InputHub.h"
#include "game/input/MenuNavigator.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UISliderKnob.h"
#include "support/InputFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using SpriteUI::RayButtonState;
using SpriteUI::SpriteControlBase;
using SpriteButton = SpriteUI::UIButton;

// Named because the expected ray offsets are worked out from it as well.
constexpr float kCameraZ = -10.0f;

// A button of the test image whose availability is its own answer, whatever its input switch says.
struct AnsweringButton : SpriteButton
{
    // Set by the test independently of inputEnabled, so that the two can be made to disagree.
    bool answer;

    void Construct() { SpriteButton::Construct(); }
    bool IsAvailable() override { return answer; }
};

// Makes the subclass known to the script runtime, so that it can be created by its name.
// IsAvailable is entered as a virtual method so that a call through the base type can reach the
// override.
void RegisterNavigatorTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<AnsweringButton, SpriteButton>("Tests", "AnsweringButton")
        .Field<&AnsweringButton::answer>("answer")
        .Constructor<&AnsweringButton::Construct>()
        .VirtualMethod<&AnsweringButton::IsAvailable>("IsAvailable");
}

// A navigator with the hub and the kit's manager, whose ray camera sits at (0, 0, -10) looking along +z;
// buttons are made navigable with an invoke method, 40 units square at their position, over the engine's
// physics (their own fitted boxes).
class MenuNavigatorTest : public InputSceneTest
{
protected:
    MenuNavigatorTest() : InputSceneTest(&RegisterNavigatorTestImage) {}

    void SetUp() override
    {
        InputSceneTest::SetUp();
        // The tag manager goes into its slot before any object is made, and TearDown empties the
        // slot again.
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        // Clears what an earlier test may have left in the navigator's statics before a new
        // navigator is made.
        Morrowcart::MenuNavigator::InitializeStatics();
        ReportCapture reports;
        reports.Ignore("Binding joystick", "the hub binds its joystick maps");
        reports.Ignore("No input hub in the scene: one was made on demand", "the hub is made on demand");
        reports.IgnoreMode(kReportScriptLog,
                           "the hub is made on demand; the kit's manager starts without cameras");
        GameObject* cameraObject = NewGameObject("Ray Camera");
        cameraObject->GetTransformComponent()->SetPosition(Vector3f(0.0f, 0.0f, kCameraZ));
        // Made inactive and activated once the manager is attached. The ray settings are filled in
        // after that.
        GameObject* managerObject = NewGameObject("UI", false);
        manager =
            AddBehaviour<SpriteUI::UIManager>(managerObject, "", "UIManager", SpriteUI::kSpriteUIImageName);
        managerObject->Activate();
        manager->rayTransform = Handle<api::GameObject>(cameraObject)->get_transform();
        // A depth of 1000 reaches well past the controls at z = 0, and a mask of -1 has all bits
        // set, so no layer is left out.
        manager->rayDepth = 1000.0f;
        manager->rayMask = -1;
        // Made last, when the kit's manager is ready, and still inside the report capture, which
        // accepts the reports of a hub made on demand.
        navigator = GameBehaviour<Morrowcart::MenuNavigator>(NewGameObject("Navigator"), "MenuNavigator");
    }
    // The base runs last, once the statics and the tag slot have been cleared.
    void TearDown() override
    {
        Morrowcart::MenuNavigator::InitializeStatics();
        SetManagerInSlot(kTagManagerSlot, nullptr);
        InputSceneTest::TearDown();
    }

    // Makes a control without registering it, which leaves it to the navigator's scan or to an
    // explicit Register. The control is filled in while its object is inactive, so its activation
    // sees the final position and fields. Plain buttons also get an invoke method, because a
    // button with an empty one is not navigable; other kinds, such as the slider, do without.
    template <typename Control = SpriteButton>
    static Control* MakeControl(const char* name, float x, float y, const char* className = "UIButton")
    {
        GameObject* gameObject = NewGameObject(name, false);
        gameObject->GetTransformComponent()->SetPosition(Vector3f(x, y, 0.0f));
        auto* control = AddBehaviour<Control>(gameObject, "", className, SpriteUI::kSpriteUIImageName);
        control->navSelectable = true;
        control->height = 40.0f;
        if constexpr (std::is_same_v<Control, SpriteButton>)
            control->invokeMethod = Morrowcart::NewString("OnClick");
        gameObject->Activate();
        return control;
    }
    // Registers at once, so the order of these calls is the order of the navigator's list, and
    // that order decides ties.
    SpriteButton* Button(const char* name, float x, float y)
    {
        SpriteButton* button = MakeControl(name, x, y);
        navigator->Register(button);
        return button;
    }
    // Forgets earlier clicks, so the next one is judged afresh. Comparisons of order with NaN are
    // false, so no previous click counts as too recent, and a hold-off ending at 0 is already
    // over. The ray state goes back to Up, so that a later Once must come from a new click.
    void ResetClicks()
    {
        navigator->lastClickTime = std::numeric_limits<float>::quiet_NaN();
        navigator->holdOffEnd = 0.0f;
        manager->rayActive = RayButtonState::Up;
    }
    // Once is the mark a click leaves on the manager. It stays until something resets it, so the
    // tests clear it before the click they check.
    bool Clicked() const { return manager->rayActive == RayButtonState::Once; }

    SpriteUI::UIManager* manager = nullptr;
    Morrowcart::MenuNavigator* navigator = nullptr;
};

TEST_F(MenuNavigatorTest, WithOneNavigableControlConfirmLikeActionsAndBackSelectAndPressIt)
{
    SpriteButton* only = Button("Only", 100.0f, 20.0f);
    // Neither registered nor shown, so it must not count as a second navigable control.
    MakeControl("Hidden", 0.0f, 0.0f)->get_gameObject()->SetActive(false);
    struct Case
    {
        Morrowcart::ButtonAction action;
        bool presses;
    };
    // Back presses here too, because there is just one control to go to; Up and Menu neither
    // select nor press.
    const Case cases[] = {
        {Morrowcart::ButtonAction::Button5, true},       {Morrowcart::ButtonAction::Confirm, true},
        {Morrowcart::ButtonAction::Button8, true},       {Morrowcart::ButtonAction::ShoulderLeft, true},
        {Morrowcart::ButtonAction::ShoulderRight, true}, {Morrowcart::ButtonAction::Back, true},
        {Morrowcart::ButtonAction::Up, false},           {Morrowcart::ButtonAction::Menu, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.action));
        // The focus is dropped for each row, so a row has to select the control again and cannot
        // rely on the row before.
        navigator->current = nullptr;
        ResetClicks();
        navigator->OnButton(c.action, Morrowcart::ButtonState::Pressed, nullptr, 0);
        EXPECT_EQ(Clicked(), c.presses);
        EXPECT_EQ(navigator->current, c.presses ? only : nullptr);
        if (c.presses)
        {
            // The ray comes from the control, 100 units in front of it.
            EXPECT_EQ(manager->rayOffset.x, 100.0f);
            // The ray aims at the control's own y of 20, not at the lowered pointer that the moves
            // measure from.
            EXPECT_EQ(manager->rayOffset.y, 20.0f);
            // The offset is relative to the camera: 10 - 100 = -90, and from z = -10 that is z =
            // -100 in the world.
            EXPECT_EQ(manager->rayOffset.z, -kCameraZ - 100.0f);
        }
    }
    ResetClicks();
    // The release of a button that presses must do nothing.
    navigator->OnButton(Morrowcart::ButtonAction::Confirm, Morrowcart::ButtonState::Released, nullptr, 0);
    EXPECT_FALSE(Clicked());
}

TEST_F(MenuNavigatorTest, BackPressesTheOnlyControlThenTheBackControl)
{
    SpriteButton* back = Button("Back", 0.0f, 0.0f);
    // This flag marks the control that Back goes to when there is more than one.
    back->navFirstSelection = true;
    // A second control, so that the rule for a single control does not apply.
    Button("Other", 100.0f, 0.0f);
    navigator->Select(nullptr);
    ResetClicks();
    navigator->OnButton(Morrowcart::ButtonAction::Back, Morrowcart::ButtonState::Pressed, nullptr, 0);
    EXPECT_EQ(navigator->current, back);
    EXPECT_TRUE(Clicked());
    // A second click within the interval of real time is refused.
    manager->rayActive = RayButtonState::Up;
    // The ray state alone was put back by hand. ResetClicks would also forget the time of the
    // first click, which is what has to refuse this one.
    navigator->Click();
    EXPECT_FALSE(Clicked());
}

TEST_F(MenuNavigatorTest, MovesTakeTheNearestInTheDirectionAndTheEarlierOnTies)
{
    // With pointers 10 below the positions, Start is at (0, 0), Upper at (100, 50) and Lower at
    // (100, -50), so a move to the right finds a tie, which Upper wins as the earlier. Above is at
    // (0, 60), nearer than Upper at about 112, so it wins the move up. Nothing lies to the left,
    // so that move stays on Start.
    SpriteButton* start = Button("Start", 0.0f, 10.0f);
    SpriteButton* upper = Button("Upper", 100.0f, 60.0f);
    SpriteButton* lower = Button("Lower", 100.0f, -40.0f);
    SpriteButton* above = Button("Above", 0.0f, 70.0f);
    struct Case
    {
        float h, v;
        SpriteButton* expected;
    };
    // The pointer of a 40-high control is 10 below its position: Start's is (0, 0).
    const Case cases[] = {
        {1.0f, 0.0f, upper}, {0.0f, 1.0f, above}, {0.0f, -1.0f, lower}, {-1.0f, 0.0f, start}};
    for (const Case& c : cases)
    {
        navigator->Select(start);
        navigator->MoveByDirection(c.h, c.v);
        EXPECT_EQ(navigator->current, c.expected) << c.h << ", " << c.v;
        EXPECT_TRUE(navigator->moved);
    }
    // Registered the other way round, the lower one wins the tie.
    navigator->controls->Clear();
    for (SpriteButton* button : {start, lower, upper, above})
        navigator->Register(button);
    navigator->Select(start);
    navigator->MoveByDirection(1.0f, 0.0f);
    EXPECT_EQ(navigator->current, lower);
}

TEST_F(MenuNavigatorTest, ALevelCandidateIsChosenOnlyWhenAloneAndAHiddenLinkFallsBackToTheSearch)
{
    SpriteButton* start = Button("Start", 0.0f, 0.0f);
    // It has the same x as Start, so for a sideways move it lies on neither side.
    SpriteButton* level = Button("Level", 0.0f, 200.0f);
    navigator->Select(start);
    navigator->MoveByDirection(1.0f, 0.0f);
    // Start is still shown, so Level is not the sole candidate and the focus stays.
    EXPECT_EQ(navigator->current, start);

    // Hiding Start leaves Level as the one candidate, and the same move now takes it.
    start->get_gameObject()->SetActive(false);
    navigator->MoveByDirection(1.0f, 0.0f);
    EXPECT_EQ(navigator->current, level);

    start->get_gameObject()->SetActive(true);
    SpriteButton* right = Button("Right", 300.0f, 0.0f);
    // Not registered, so the link from Start is the one way to it. While it is hidden, the move
    // must ignore the link and search, which finds Right.
    SpriteButton* hidden = MakeControl("HiddenLink", 50.0f, 0.0f);
    hidden->get_gameObject()->SetActive(false);
    start->navRight = hidden;
    navigator->Select(start);
    navigator->MoveByDirection(1.0f, 0.0f);
    EXPECT_EQ(navigator->current, right);
    // A visible link wins over nearer controls.
    start->navRight = level;
    navigator->Select(start);
    navigator->MoveByDirection(1.0f, 0.0f);
    EXPECT_EQ(navigator->current, level);
}

TEST_F(MenuNavigatorTest, AKeyHeldMovesOneStepUntilReleasedAndBlockersStopEventsButNotTheRefresh)
{
    SpriteButton* left = Button("Left", 0.0f, 0.0f);
    SpriteButton* middle = Button("Middle", 100.0f, 0.0f);
    Button("Right", 200.0f, 0.0f);
    navigator->Select(left);
    Press(kRightArrow);
    // The key stays down for four frames, yet the focus goes one step, to Middle and not on to
    // Right.
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    EXPECT_EQ(navigator->current, middle);
    Release(kRightArrow);
    // Frames with the key up let the release be noticed, so that the next press counts as a new
    // step.
    RunFrame();
    RunFrame();
    Press(kRightArrow);
    RunFrame();
    Release(kRightArrow);
    EXPECT_STREQ(Morrowcart::Utf8(navigator->current->get_name()).c_str(), "Right");

    navigator->Select(middle);
    // Any object can serve as a blocker; Left's is simply at hand.
    Morrowcart::MenuNavigator::AddBlocker(left->get_gameObject());
    ResetClicks();
    navigator->OnAxis(Morrowcart::AxisAction::MoveX, nullptr, 0, 1.0f);
    navigator->OnButton(Morrowcart::ButtonAction::Confirm, Morrowcart::ButtonState::Pressed, nullptr, 0);
    EXPECT_EQ(navigator->current, middle);
    EXPECT_FALSE(Clicked());
    // The state is spoiled by hand. The next update must set the focused control back to 1 even
    // while the blocker stands.
    middle->SetControlState(0);
    RunFrame();
    EXPECT_EQ(middle->get_ControlState(), 1);
    // Blockers are static, so the one added here is taken away again.
    Morrowcart::MenuNavigator::RemoveBlocker(left->get_gameObject());
    EXPECT_FALSE(Morrowcart::MenuNavigator::HasBlockers());
}

TEST_F(MenuNavigatorTest, AnEmptyInvokeNameOrAnOccludingControlKeepsAButtonFromTheFocus)
{
    SpriteButton* silent = Button("Silent", 0.0f, 0.0f);
    silent->invokeMethod = Morrowcart::NewString("");
    EXPECT_FALSE(Morrowcart::MenuNavigator::IsNavigable(silent));
    // The priority makes it the candidate for the default selection, so a focus that stays null
    // shows that the empty invoke name ruled it out.
    silent->navPriority = 1;
    navigator->SelectDefault();
    EXPECT_EQ(navigator->current, nullptr);

    // The buttons' own fitted boxes: the nearer one covers the other; a box on a plain object covers both.
    SpriteButton* covered = Button("Covered", 100.0f, 0.0f);
    covered->width = 40.0f;
    // The frame gives the kit the chance to fit the button's box, and the next line makes sure the
    // box exists: the cover test needs something to hit.
    RunFrame();
    ASSERT_NE(covered->get_gameObject()->GetComponent<api::BoxCollider>(), nullptr);
    EXPECT_TRUE(Morrowcart::MenuNavigator::IsNavigable(covered));
    SpriteButton* cover = Button("Cover", 100.0f, 0.0f);
    cover->width = 40.0f;
    // One unit nearer to the camera at z = -10, so a ray towards Covered meets this box first.
    cover->get_transform()->set_position({100.0f, 0.0f, -1.0f});
    RunFrame();
    EXPECT_FALSE(Morrowcart::MenuNavigator::IsNavigable(covered));
    EXPECT_TRUE(Morrowcart::MenuNavigator::IsNavigable(cover));
    GameObject* plainObject = NewGameObject("Plain");
    // Nearer still, at z = -2. It has no control on it, yet its box covers the button behind.
    plainObject->GetTransformComponent()->SetPosition(Vector3f(100.0f, 0.0f, -2.0f));
    Handle<api::GameObject>(plainObject)->AddComponent<api::BoxCollider>()->set_size({40.0f, 40.0f, 1.0f});
    EXPECT_FALSE(Morrowcart::MenuNavigator::IsNavigable(cover));
}

// A slider's bar takes no ray: over a backdrop the cover test meets its knob wherever the value puts it, and
// a control over the knob covers the slider.
TEST_F(MenuNavigatorTest, ASliderOverABackdropIsUncoveredByItsKnobWhereverItStandsAndCoveredOverIt)
{
    // Not registered: IsNavigable is static and is asked about the slider directly.
    auto* slider = MakeControl<SpriteUI::UISlider>("Slider", 0.0f, 0.0f, "UISlider");
    slider->width = 200.0f;
    GameObject* backdrop = NewGameObject("Backdrop");
    // It stands behind the slider and is wider than the bar, 400 against 200. A ray that missed
    // the knob would hit it, and the slider would count as covered.
    backdrop->GetTransformComponent()->SetPosition(Vector3f(0.0f, 0.0f, 1.0f));
    Handle<api::GameObject>(backdrop)->AddComponent<api::BoxCollider>()->set_size({400.0f, 100.0f, 1.0f});
    RunFrame();
    ASSERT_NE(slider->get_Knob(), nullptr);
    for (float value : {0.0f, 0.5f, 1.0f})
    {
        slider->set_Value(value);
        // The knob follows the new value during the frame, so the question has to come after it.
        RunFrame();
        EXPECT_TRUE(Morrowcart::MenuNavigator::IsNavigable(slider)) << value;
    }
    // The loop ended at value 1, so the knob is at the right end. The assertion keeps the cover
    // from being placed near the middle, where it would prove less.
    const api::Vector3 knob = slider->get_Knob()->get_transform()->get_position();
    ASSERT_GT(knob.x, 50.0f) << "the full slider's knob stands at its right end";
    SpriteButton* cover = MakeControl("Cover", knob.x, knob.y);
    cover->width = 40.0f;
    // One unit in front of the knob, towards the camera.
    cover->get_transform()->set_position({knob.x, knob.y, knob.z - 1.0f});
    RunFrame();
    EXPECT_FALSE(Morrowcart::MenuNavigator::IsNavigable(slider));
}

TEST_F(MenuNavigatorTest, AButtonWhoseInputIsOffIsSkippedByTheDefaultSelection)
{
    // Its input switched off, as the button's disabled state leaves it.
    SpriteButton* off = MakeControl("Off", 0.0f, 0.0f);
    // The higher priority would win the default selection if the input switch were not looked at.
    off->navPriority = 2;
    // The field is written directly, so the switch is the one thing that changes.
    off->inputEnabled = false;
    SpriteButton* on = MakeControl("On", 100.0f, 0.0f);
    on->navPriority = 1;
    navigator->Register(off);
    navigator->Register(on);
    EXPECT_FALSE(Morrowcart::MenuNavigator::IsNavigable(off));
    navigator->SelectDefault();
    EXPECT_EQ(navigator->current, on);
    off->inputEnabled = true;
    EXPECT_TRUE(Morrowcart::MenuNavigator::IsNavigable(off));
}

TEST_F(MenuNavigatorTest, ASubclassOfTheButtonAnswersItsAvailabilityItself)
{
    GameObject* gameObject = NewGameObject("Answering", false);
    auto* button = AddBehaviour<AnsweringButton>(gameObject, "Tests", "AnsweringButton", kTestImageName);
    button->navSelectable = true;
    button->height = 40.0f;
    // Set by hand, since this button does not come from MakeControl and would otherwise fail for
    // lack of an invoke name.
    button->invokeMethod = Morrowcart::NewString("OnClick");
    gameObject->Activate();
    // All four combinations are tried. Those where the switch and the answer disagree show that
    // the navigator goes by IsAvailable and not by inputEnabled.
    for (const bool inputOn : {true, false})
        for (const bool answer : {true, false})
        {
            button->inputEnabled = inputOn;
            button->answer = answer;
            EXPECT_EQ(Morrowcart::MenuNavigator::IsNavigable(button), answer) << inputOn;
        }
}

TEST_F(MenuNavigatorTest, ClearSwitchesTheKitsRayPointerOffAndTheCursorOrAPressOnAgain)
{
    SpriteButton* button = Button("Button", 0.0f, 0.0f);
    navigator->Select(button);
    navigator->Clear();
    EXPECT_FALSE(manager->get_RayPointerOn());
    navigator->ShowCursor();
    EXPECT_TRUE(manager->get_RayPointerOn());

    navigator->Clear();
    ResetClicks();
    // Button is not selected again after Clear. The click itself has to switch the ray pointer
    // back on, because it reaches the control through that ray.
    navigator->Click();
    EXPECT_TRUE(Clicked());
    EXPECT_TRUE(manager->get_RayPointerOn());
}

// At the player's exit the hub, kept across loads, can go before the navigator: the navigator's unsubscribe
// then makes no hub while everything shuts down.
TEST_F(MenuNavigatorTest, ANavigatorDestroyedAfterTheHubMakesNoHubAndReportsNothing)
{
    // Destroyed at once, with no frame in between, so the navigator has had no update in which to
    // notice that the hub is gone.
    api::Object::DestroyImmediateNow(Morrowcart::InputHub::get_Instance()->get_gameObject());
    ASSERT_FALSE(api::Object::op_Implicit(Morrowcart::InputHub::instance));
    // The capture starts once the hub is gone. A hub made on demand would be reported, so a count
    // of zero also speaks against one.
    ReportCapture reports;
    api::Object::DestroyImmediateNow(navigator->get_gameObject());
    EXPECT_TRUE(reports.ExpectReportCount(0));
    EXPECT_FALSE(api::Object::op_Implicit(Morrowcart::InputHub::instance));
    EXPECT_EQ(Morrowcart::MenuNavigator::get_Instance(), nullptr);
}

TEST_F(MenuNavigatorTest, SliderModeAtFullDeflectionRaisesTheValueByHalfPerSecondOfRealTimeAndStops)
{
    auto* slider = MakeControl<SpriteUI::UISlider>("Slider", 0.0f, 0.0f, "UISlider");
    RunFrame();
    ASSERT_NE(slider->get_Knob(), nullptr);
    slider->set_Value(0.0f);
    navigator->Register(slider);
    navigator->Select(slider);
    ResetClicks();
    // A click on a slider does not press it but enters slider mode, in which the horizontal axis
    // changes the value.
    navigator->Click();
    ASSERT_EQ(navigator->get_Mode(), 1);
    EXPECT_FALSE(Clicked());
    std::vector<float> values;
    for (int frame = 1; frame <= 20; ++frame)
    {
        RunFrame();
        // The axis is fed once per frame, as the hub would do while a stick is held.
        navigator->OnAxis(Morrowcart::AxisAction::MoveX, nullptr, 0, 1.0f);
        if (frame == 15 || frame == 16 || frame == 20)
            values.push_back(slider->get_Value());
    }
    // Half per second gives 0.0625 a frame if a frame lasts 1/8 second: 15 frames make 0.9375, the
    // 16th reaches 1, and the value then stays there. These numbers are exact in binary, so plain
    // equality will do.
    EXPECT_EQ(values, (std::vector<float>{0.9375f, 1.0f, 1.0f}));
    // Any action 5 to 17 leaves slider mode.
    navigator->OnButton(Morrowcart::ButtonAction::Back, Morrowcart::ButtonState::Pressed, nullptr, 0);
    EXPECT_EQ(navigator->get_Mode(), 0);
}

TEST_F(MenuNavigatorTest, TheFirstPressAfterADefaultSelectionWaitsTheHoldOff)
{
    SpriteButton* first = MakeControl("First", 0.0f, 0.0f);
    first->navPriority = 1;
    navigator->Register(first);
    // Set before the frames that make the default selection, because the hold-off is counted from
    // there.
    navigator->holdOffTime = 0.3f;
    RunFrame();
    RunFrame();
    RunFrame();
    // Nothing was pressed, so this focus comes from the navigator's own update.
    ASSERT_EQ(navigator->current, first);
    navigator->Click();
    EXPECT_FALSE(Clicked());
    // Three frames of 1/8 second, the step implied by the slider test, make 0.375 seconds, which
    // is past the hold-off of 0.3.
    RunFrame();
    RunFrame();
    RunFrame();
    navigator->Click();
    EXPECT_TRUE(Clicked());
}
} // namespace

namespace
{
TEST_F(MenuNavigatorTest, OnceTheFirstScenesControlsAreDestroyedTheNextScenesAreScannedAndFocused)
{
    SpriteButton* old = MakeControl("Old", 0.0f, 0.0f);
    old->navPriority = 1;
    // Nothing is registered, so the move first scans the scene and finds Old.
    navigator->MoveByDirection(1.0f, 0.0f);
    ASSERT_EQ(navigator->current, old);
    ASSERT_EQ(navigator->controls->GetCount(), 1);

    api::Object::DestroyNow(old->get_gameObject());
    SpriteButton* fresh = MakeControl("Fresh", 100.0f, 0.0f);
    fresh->navPriority = 1;
    RunFrame();
    // The destroyed control has left both lists, and Fresh is not in them yet. The empty list is
    // what lets the next move scan again.
    EXPECT_EQ(navigator->controls->GetCount(), 0);
    EXPECT_EQ(navigator->priorityControls->GetCount(), 0);
    navigator->MoveByDirection(1.0f, 0.0f);
    RunFrame();
    EXPECT_EQ(navigator->current, fresh);
}

TEST_F(MenuNavigatorTest, APanelShownLaterHasItsControlsRegisteredAndItsFirstControlOfTheTopPriorityFocused)
{
    SpriteButton* shownFirst = MakeControl("Shown First", 0.0f, 0.0f);
    GameObject* panel = NewGameObject("Panel");
    SpriteButton* plain = MakeControl("Plain", 0.0f, 100.0f);
    SpriteButton* first = MakeControl("First", 100.0f, 100.0f);
    SpriteButton* second = MakeControl("Second", 200.0f, 100.0f);
    SpriteButton* hidden = MakeControl("Hidden", 300.0f, 100.0f);
    api::GameObject* panelObject = Handle<api::GameObject>(panel);
    for (SpriteButton* button : {plain, first, second, hidden})
        button->get_transform()->SetParent(panelObject->get_transform());
    // First and Second share the top priority among the shown controls, and First wins as the
    // earlier one. Hidden has a higher priority but must be passed over while it is not shown.
    first->navPriority = 2;
    second->navPriority = 2;
    hidden->navPriority = 3;
    hidden->get_gameObject()->SetActive(false);
    panelObject->SetActive(false);
    // The first scan registers the controls then shown.
    navigator->MoveByDirection(1.0f, 0.0f);
    // Just Shown First, as the panel and its children are hidden.
    ASSERT_EQ(navigator->controls->GetCount(), 1);

    panelObject->SetActive(true);
    Morrowcart::MenuNavigator::FocusPanel(panelObject);
    EXPECT_EQ(navigator->current, first);
    // One from the scan and four from the panel. Hidden is registered too, which is why it can be
    // reached later without another scan.
    EXPECT_EQ(navigator->controls->GetCount(), 5);
    // Shown again, nothing is registered twice; its hidden control is reached once it shows.
    Morrowcart::MenuNavigator::FocusPanel(panelObject);
    EXPECT_EQ(navigator->controls->GetCount(), 5);
    navigator->MoveByDirection(1.0f, 0.0f);
    EXPECT_EQ(navigator->current, second);
    hidden->get_gameObject()->SetActive(true);
    navigator->Select(second);
    navigator->MoveByDirection(1.0f, 0.0f);
    EXPECT_EQ(navigator->current, hidden);

    // With none registered (the earlier scene's controls gone), the scene's shown controls are registered
    // as well as the panel's.
    navigator->controls->Clear();
    navigator->priorityControls->Clear();
    Morrowcart::MenuNavigator::FocusPanel(panelObject);
    EXPECT_EQ(navigator->controls->GetCount(), 5);
    navigator->Select(plain);
    // Shown First lies outside the panel, so a move can reach it only if FocusPanel registered the
    // scene's controls as well.
    navigator->MoveByDirection(0.0f, -1.0f);
    EXPECT_EQ(navigator->current, shownFirst);
}

// A panel shown over the screen keeps the focus among its controls while it shows: moves, the default
// selection, a lost focus and Back stay inside it; once it hides, the screen's controls are reached again.
TEST_F(MenuNavigatorTest, APanelHeldOnTopKeepsTheFocusAmongItsControlsUntilItHides)
{
    // This control has everything that would attract the focus: the priority, the back flag, a
    // registration and, further down, a link from First. If the hold leaked anywhere, it would be
    // chosen.
    SpriteButton* outside = MakeControl("Outside", -200.0f, 0.0f);
    outside->navPriority = 1;
    outside->navFirstSelection = true;
    navigator->Register(outside);
    GameObject* panel = NewGameObject("Panel");
    SpriteButton* first = MakeControl("First", 0.0f, 0.0f);
    SpriteButton* second = MakeControl("Second", 100.0f, 0.0f);
    api::GameObject* panelObject = Handle<api::GameObject>(panel);
    for (SpriteButton* button : {first, second})
        button->get_transform()->SetParent(panelObject->get_transform());
    // The outside control's link leads out of the panel as well.
    first->navLeft = outside;

    // First and Second have not been registered by hand; holding the focus in the panel takes care
    // of that and focuses First.
    Morrowcart::MenuNavigator::HoldFocusIn(panelObject);
    ASSERT_EQ(navigator->current, first);
    navigator->MoveByDirection(-1.0f, 0.0f);
    EXPECT_EQ(navigator->current, first) << "neither the link nor the search leaves the panel";
    navigator->MoveByDirection(1.0f, 0.0f);
    EXPECT_EQ(navigator->current, second);
    // The outside control is the default (priority 1) and the back control: neither is taken.
    navigator->SelectDefault();
    EXPECT_EQ(navigator->current, second);
    // The panel has no back control of its own, and the one outside is not offered while the panel
    // holds the focus.
    EXPECT_EQ(Morrowcart::MenuNavigator::FindBackControl(), nullptr);
    // A focus lost (its control hidden for a moment) falls back inside the panel, not to the default.
    second->get_gameObject()->SetActive(false);
    RunFrame();
    RunFrame();
    EXPECT_EQ(navigator->current, first);
    // Focused from outside, the panel takes the focus back at the next update.
    navigator->Select(outside);
    // Selecting a control directly is not refused; the navigator's update corrects it afterwards,
    // which is why frames are run before the check.
    RunFrame();
    RunFrame();
    EXPECT_EQ(navigator->current, first);

    // Hiding the panel is enough to end the hold; no call is needed to release it.
    panelObject->SetActive(false);
    RunFrame();
    RunFrame();
    EXPECT_EQ(navigator->current, outside);
    EXPECT_EQ(Morrowcart::MenuNavigator::FindBackControl(), outside);
}

TEST_F(MenuNavigatorTest, ADestroyedNavigatorLeavesTheHubAndTheInstanceToTheNextOne)
{
    Morrowcart::InputHub* hub = Morrowcart::InputHub::get_Instance();
    // Makes sure the navigator had subscribed, since the null checks below would otherwise prove
    // nothing.
    ASSERT_NE(hub->buttonEvent, nullptr);
    api::Object::DestroyNow(navigator->get_gameObject());
    RunFrame();
    EXPECT_EQ(hub->buttonEvent, nullptr);
    EXPECT_EQ(hub->axisEvent, nullptr);
    EXPECT_EQ(Morrowcart::MenuNavigator::get_Instance(), nullptr);
    // The next navigator can become the instance because the destroyed one gave it up.
    auto* next = GameBehaviour<Morrowcart::MenuNavigator>(NewGameObject("Next"), "MenuNavigator");
    EXPECT_EQ(Morrowcart::MenuNavigator::get_Instance(), next);
}
} // namespace

namespace
{
TEST_F(MenuNavigatorTest, OnTheEncounterScreenTheAimsVerticalAxisMovesOnlyForTheSecondaryStickMode)
{
    // The screen's object stays inactive; what the navigator looks at here is whether Instance is
    // set.
    GameObject* screenObject = NewGameObject("Encounter", false);
    Morrowcart::EncounterScreen::Instance =
        GameBehaviour<Morrowcart::EncounterScreen>(screenObject, "EncounterScreen");
    SpriteButton* low = Button("Low", 0.0f, 0.0f);
    SpriteButton* high = Button("High", 0.0f, 100.0f);
    struct Case
    {
        int32_t device;
        int32_t mode;
        bool moves;
    };
    // Devices 0 and 1 have separate mode fields, and mode 2 is the one that lets the aim axis move
    // the focus.
    const Case cases[] = {{0, 0, false}, {0, 1, false}, {0, 2, true}, {0, 3, false},
                          {1, 0, false}, {1, 1, false}, {1, 2, true}};
    for (const Case& c : cases)
    {
        (c.device == 0 ? Morrowcart::GameStateStore::InputSchemeA
                       : Morrowcart::GameStateStore::InputSchemeB) = c.mode;
        navigator->Select(low);
        // Cleared by hand because the axis does not return to rest between rows, and a step
        // already taken would hold back the next.
        navigator->moved = false;
        // Up is negative on the raw axis.
        navigator->OnAxis(Morrowcart::AxisAction::AimY, nullptr, c.device, -1.0f);
        EXPECT_EQ(navigator->current, c.moves ? high : low) << c.device << " " << c.mode;
        // Both modes go back to 0, so that a row for one device cannot pass because of the mode
        // left for the other.
        Morrowcart::GameStateStore::InputSchemeA = 0;
        Morrowcart::GameStateStore::InputSchemeB = 0;
    }
    // Without the encounter screen the same axis moves the focus even in mode 0. Clearing the
    // static also keeps the screen from affecting later tests.
    Morrowcart::EncounterScreen::Instance = nullptr;
    navigator->Select(low);
    navigator->moved = false;
    navigator->OnAxis(Morrowcart::AxisAction::AimY, nullptr, 0, -1.0f);
    EXPECT_EQ(navigator->current, high);
}
} // namespace
