/*
 * Drives a key map with simulated keys, joystick axes and frames, and compares the events it
 * raises and the flags it sets with expected values. Input is set up first, then an update call
 * evaluates the map for the current frame and hands events to a recorder, which the test drains
 * before the next step. Presses and releases belong to a frame, so tests run a frame between a
 * press and its release. The joystick tests register a small profile of their own before binding,
 * because binding looks the profile up by the joystick's name.
 */
#include "Runtime/player/input/InputAxis.h"
#include "game/input/InputTexts.h"
#include "game/input/PlayerKeyMap.h"
#include "support/InputFixture.h"

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace
{
using B = Morrowcart::ButtonAction;
using A = Morrowcart::AxisAction;
using S = Morrowcart::ButtonState;

class PlayerKeyMapTest : public InputSceneTest
{
protected:
    // A map of keyboard profile 1.
    Morrowcart::PlayerKeyMap* KeyboardMap()
    {
        // Every call builds a fresh map, so flags and sums from an earlier case cannot leak in.
        // The profile's bindings are shared between maps, though, and a test must not alter them.
        Morrowcart::PlayerKeyMap* map = Morrowcart::PlayerKeyMap::New();
        map->LoadProfile(Morrowcart::InputProfiles::get_KeyboardProfile1());
        return map;
    }
    // The map after one update with the keys held (pressed this frame).
    Morrowcart::PlayerKeyMap* AfterUpdate(std::initializer_list<int32_t> keys)
    {
        // The keys go down before the updates and no frame runs in between, so the map still sees
        // them as pressed this frame. Buttons are updated before axes, which puts button events
        // first in the recorder.
        Morrowcart::PlayerKeyMap* map = KeyboardMap();
        for (int32_t key : keys)
            Press(key);
        map->UpdateButtons(recorder.ButtonHandler());
        map->UpdateAxes(recorder.AxisHandler());
        return map;
    }

    // A joystick profile under the family "xbox": Confirm on "joystick button 0", and Back on both halves
    // of the input axis "Test Axis" (joystick axis 0 of every joystick).
    void RegisterPadProfile()
    {
        // Confirm and AimX both name "Joy Axis 3", without a joystick number, so that a test can
        // watch the number being filled in when the profile is bound.
        auto* profile = script_runtime::New<Morrowcart::InputProfile>();
        profile->name = Morrowcart::NewString("Pad");
        profile->buttonBindings = Morrowcart::NewArray<Morrowcart::ButtonBinding*>(2);
        (*profile->buttonBindings)[0] =
            Morrowcart::ButtonBinding::New(B::Confirm, 330, Morrowcart::NewString("Joy Axis 3"), 2, 0);
        (*profile->buttonBindings)[1] =
            Morrowcart::ButtonBinding::New(B::Back, 0, Morrowcart::NewString("Test Axis"), 2, 0);
        profile->axisBindings = Morrowcart::NewArray<Morrowcart::AxisBinding*>(1);
        (*profile->axisBindings)[0] =
            Morrowcart::AxisBinding::New(A::AimX, Morrowcart::NewString("Joy Axis 3"), 2, true, 0, 0);
        // The family name and its profile go into two separate lists, so the two additions belong
        // together.
        Morrowcart::InputProfiles::joystickFamilies->Add(Morrowcart::NewString("xbox"));
        Morrowcart::InputProfiles::joystickProfiles->Add(profile);
        // The axis is added by copy, so it must be set up completely before push_back; later
        // changes to the local would not reach the input manager.
        InputAxis axis("Test Axis");
        axis.MakeJoystickAxis(0);
        GetInputManager().GetAxes().push_back(axis);
    }
    // The test axis reads the value from the next frame on.
    void SetTestAxis(float value)
    {
        GetInputManager().SetJoystickAxis(1, 0, value);
        RunFrame();
    }

    // Taking the events also empties the recorder, so a comparison covers just what was raised
    // since the previous Take.
    InputEventRecorder recorder;
};

TEST_F(PlayerKeyMapTest, TheKeyboardProfilesHoldTheirBindingsInOrder)
{
    const Morrowcart::InputProfile* profile = Morrowcart::InputProfiles::get_KeyboardProfile1();
    EXPECT_EQ(Morrowcart::Utf8(profile->name), Morrowcart::InputTexts::kKeyboardProfile1);
    // Action, key and alternate key, where 0 means no alternate. Key 27 stands both at Back and at
    // Menu, and this order is the order in which one press of Escape raises its two events.
    const std::vector<std::tuple<B, int32_t, int32_t>> buttons = {
        {B::Confirm, 32, 0}, {B::Back, 27, 0},     {B::Up, 119, 273}, {B::Left, 97, 276},
        {B::Down, 115, 274}, {B::Right, 100, 275}, {B::Menu, 27, 0}};
    // An assertion rather than an expectation, since the loop below indexes the profile by the
    // size of the expected list.
    ASSERT_EQ(profile->buttonBindings->length, buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const Morrowcart::ButtonBinding* binding = (*profile->buttonBindings)[i];
        EXPECT_EQ(std::make_tuple(binding->action, binding->keyCode, binding->alternateKeyCode), buttons[i])
            << i;
        EXPECT_EQ(binding->direction, 2);
        EXPECT_EQ(Morrowcart::Utf8(binding->axisName), "");
    }
    // Action, direction, key and second key. Direction 0 adds to the axis and 1 subtracts: D (100)
    // gives +1 and W (119) gives -1. The arrow keys occur in the AltMove rows alone.
    const std::vector<std::tuple<A, int32_t, int32_t, int32_t>> axes = {
        {A::AltMoveX, 1, 97, 276},  {A::AltMoveX, 0, 100, 275}, {A::AltMoveY, 0, 115, 274},
        {A::AltMoveY, 1, 119, 273}, {A::MoveX, 0, 100, 0},      {A::MoveX, 1, 97, 0},
        {A::MoveY, 0, 115, 0},      {A::MoveY, 1, 119, 0}};
    ASSERT_EQ(profile->axisBindings->length, axes.size());
    for (size_t i = 0; i < axes.size(); ++i)
    {
        const Morrowcart::AxisBinding* binding = (*profile->axisBindings)[i];
        EXPECT_EQ(
            std::make_tuple(binding->action, binding->direction, binding->keyCode, binding->secondKeyCode),
            axes[i])
            << i;
        EXPECT_FALSE(binding->invert);
    }
    const Morrowcart::InputProfile* second = Morrowcart::InputProfiles::get_KeyboardProfile2();
    EXPECT_EQ(Morrowcart::Utf8(second->name), Morrowcart::InputTexts::kKeyboardProfile2);
    EXPECT_EQ(second->buttonBindings->length, 6u);
    EXPECT_EQ((*second->buttonBindings)[1]->keyCode, 305);

    // The map keeps the profile's own binding objects; Escape's later binding (Menu) has a list of its own.
    Morrowcart::PlayerKeyMap* map = KeyboardMap();
    // Compares pointers, not contents: changing a binding through the map would change the profile
    // too.
    EXPECT_EQ((*map->buttonBindings)[0], (*profile->buttonBindings)[0]);
    // Key and alternate key share the action's one list, so Up holds 119 and 273.
    EXPECT_EQ((*map->keysByAction)[static_cast<size_t>(B::Up)]->GetCount(), 2);
    EXPECT_EQ((*(*map->keysByAction)[static_cast<size_t>(B::Menu)])[0], kEscape);
    EXPECT_EQ(map->joystickIndex, 0);
}

// The move vector takes the longer of the MoveX/MoveY and AltMoveX/AltMoveY sums and does not add
// them: D alone feeds both with 1 and yields 1, not 2. Its y has the opposite sign of the axis
// events, so W raises -1 but moves by +1.
TEST_F(PlayerKeyMapTest, KeysMakeTheMoveVectorFromTheLongerSumsAndRaiseTheirAxisEvents)
{
    struct Case
    {
        std::vector<int32_t> keys;
        OxlenEngine::Vector2 move;
        std::vector<RecordedInputEvent> axes;
    };
    const std::string device(Morrowcart::InputTexts::kKeyboardProfile1);
    // D with the right arrow shows that a sum is not clamped: both keys feed AltMoveX, giving 2,
    // while MoveX stays at 1.
    const std::vector<Case> cases = {
        {{kD}, {1, 0}, {AxisEvent(A::AltMoveX, 1, device), AxisEvent(A::MoveX, 1, device)}},
        {{kRightArrow}, {1, 0}, {AxisEvent(A::AltMoveX, 1, device)}},
        {{kD, kRightArrow}, {2, 0}, {AxisEvent(A::AltMoveX, 2, device), AxisEvent(A::MoveX, 1, device)}},
        {{kW}, {0, 1}, {AxisEvent(A::AltMoveY, -1, device), AxisEvent(A::MoveY, -1, device)}},
    };
    for (const Case& c : cases)
    {
        Morrowcart::PlayerKeyMap* map = KeyboardMap();
        for (int32_t key : c.keys)
            Press(key);
        map->UpdateAxes(recorder.AxisHandler());
        EXPECT_EQ(map->moveVector.x, c.move.x) << c.keys[0];
        EXPECT_EQ(map->moveVector.y, c.move.y) << c.keys[0];
        EXPECT_EQ(recorder.Take(), c.axes) << c.keys[0];
        // UpdateButtons is not called here, so the axis pass alone marks the map used.
        EXPECT_TRUE(map->usedThisFrame);
        EXPECT_EQ(map->aimVector.get_sqrMagnitude(), 0.0f);
        // Releasing the keys and running a frame keeps them out of the next case's sums.
        for (int32_t key : c.keys)
            Release(key);
        RunFrame();
    }
}

TEST_F(PlayerKeyMapTest, EscapeRaisesBackThenMenuAndTheQueriesAnswerTheFrame)
{
    Morrowcart::PlayerKeyMap* map = AfterUpdate({kEscape});
    const std::string device(Morrowcart::InputTexts::kKeyboardProfile1);
    const std::vector<RecordedInputEvent> pressed = {ButtonEvent(B::Back, S::Pressed, device),
                                                     ButtonEvent(B::Menu, S::Pressed, device)};
    EXPECT_EQ(recorder.Take(), pressed);
    EXPECT_TRUE(map->GetActionDown(B::Back));
    EXPECT_TRUE(map->GetAction(B::Menu));
    EXPECT_FALSE(map->GetActionDown(B::Confirm));
    EXPECT_FALSE(map->GetActionDown(Morrowcart::ButtonAction(11)));

    RunFrame();
    Release(kEscape);
    // Clearing the flag first makes the check below speak for the release alone; a value left from
    // the press would hide the result.
    map->ClearUsed();
    map->UpdateButtons(recorder.ButtonHandler());
    EXPECT_TRUE(map->GetActionUp(B::Menu));
    EXPECT_FALSE(map->usedThisFrame) << "a release does not mark the map used";
    const std::vector<RecordedInputEvent> released = {ButtonEvent(B::Back, S::Released, device),
                                                      ButtonEvent(B::Menu, S::Released, device)};
    EXPECT_EQ(recorder.Take(), released);

    // Without a handler nothing is evaluated.
    Press(kSpace);
    // Space is bound to Confirm, so with a handler this press would count as use.
    map->UpdateButtons(nullptr);
    EXPECT_FALSE(map->usedThisFrame);
}

// Traces the flags over four updates at 0.5: the first presses without holding, the second holds,
// the third presses again while still held, the fourth only holds. The threshold lies somewhere
// between 0.05 and 0.5.
TEST_F(PlayerKeyMapTest, TheAimStickHeldOutPressesOnEverySecondUpdate)
{
    Morrowcart::PlayerKeyMap* map = Morrowcart::PlayerKeyMap::New();
    map->aimVector = {0.5f, 0.0f};
    std::vector<bool> pressed;
    std::vector<bool> held;
    for (int update = 0; update < 4; ++update)
    {
        map->UpdateStickButton();
        pressed.push_back(map->stickPressed);
        held.push_back(map->stickHeld);
    }
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, true}));
    map->aimVector = {0.05f, 0.0f};
    map->UpdateStickButton();
    EXPECT_TRUE(map->stickReleased);
    EXPECT_FALSE(map->stickHeld);
    // The release flag lasts for a single update, even though the stick stays at rest.
    map->UpdateStickButton();
    EXPECT_FALSE(map->stickReleased);

    // Player 1 in another mode: the first joystick's map keeps its flags.
    Morrowcart::GameStateStore::InputSchemeA = 1;
    // From rest, this same deflection pressed on the first update above, so an unset flag shows
    // that the mode stopped the evaluation.
    map->aimVector = {0.5f, 0.0f};
    map->UpdateStickButton();
    EXPECT_FALSE(map->stickPressed);
}

TEST_F(PlayerKeyMapTest, AJoystickWithoutAProfileGetsTheDefaultNameAndRaisesNothing)
{
    Morrowcart::PlayerKeyMap* map = Morrowcart::PlayerKeyMap::New();
    {
        ReportCapture reports;
        map->SetJoystick(Morrowcart::NewString("Some Pad"), 1);
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[0].text, "Binding joystick Some Pad at index 1");
        EXPECT_EQ(reports.Reports()[1].text, std::string(Morrowcart::InputTexts::kNoJoystickProfile) + "1");
    }
    EXPECT_EQ(Morrowcart::Utf8(map->deviceName), Morrowcart::InputTexts::kDefaultJoystick);
    EXPECT_EQ(map->joystickIndex, 1);
    // Keyboard profile 1 binds both keys, so silence here shows that the map does not fall back to
    // keyboard bindings.
    Press(kEscape);
    Press(kD);
    map->UpdateButtons(recorder.ButtonHandler());
    map->UpdateAxes(recorder.AxisHandler());
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_FALSE(map->GetActionDown(B::Back));
    EXPECT_FALSE(map->usedThisFrame);
}

TEST_F(PlayerKeyMapTest, AJoystickFamilysProfileIsRenumberedForItsIndex)
{
    RegisterPadProfile();
    Morrowcart::PlayerKeyMap* map = Morrowcart::PlayerKeyMap::New();
    {
        ReportCapture reports;
        reports.Ignore("Binding joystick", "the binding's error-level line");
        // The family is found regardless of letter case, and its name, not the joystick's, becomes
        // the device name. Names count joysticks from 1, so index 0 turns "Joy Axis 3" into "Joy1
        // Axis 3".
        map->SetJoystick(Morrowcart::NewString("XBOX 360 Controller"), 0);
        // An ignored report is still captured and counted, hence two, with the profile's line at
        // position 1.
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[1].text, "Joystick profile xbox for the joystick at index 0");
    }
    EXPECT_EQ(Morrowcart::Utf8(map->deviceName), "xbox");
    const Morrowcart::ButtonBinding* confirm = (*map->buttonBindings)[0];
    EXPECT_EQ(KeyCodeToName(confirm->keyCode), std::string("joystick 1 button 0"));
    EXPECT_EQ(Morrowcart::Utf8(confirm->axisName), "Joy1 Axis 3");
    EXPECT_EQ(Morrowcart::Utf8((*map->axisBindings)[0]->axisName), "Joy1 Axis 3");
    EXPECT_TRUE((*map->axisBindings)[0]->invert);
    EXPECT_EQ((*map->axisButtonsByAction)[static_cast<size_t>(B::Back)], (*map->buttonBindings)[1]);
    // The query reads the key directly; no UpdateButtons call is needed before it.
    Press(confirm->keyCode);
    EXPECT_TRUE(map->GetActionDown(B::Confirm));
}

TEST_F(PlayerKeyMapTest, AnAxisButtonRestingAtHalfNeitherPressesNorReleases)
{
    RegisterPadProfile();
    Morrowcart::PlayerKeyMap* map = Morrowcart::PlayerKeyMap::New();
    {
        ReportCapture reports;
        reports.Ignore("Binding joystick", "the hub binds its joystick maps");
        reports.IgnoreMode(kReportScriptLog, "the binding's lines");
        map->SetJoystick(Morrowcart::NewString("xinput pad"), 0);
    }
    // Axis value and the Back states expected from it, 1 for a press and 2 for a release. After
    // 0.8 presses, 0.5 changes nothing however often it repeats, and the release comes at 0. NaN
    // compares false with any threshold, so it raises nothing.
    const std::vector<std::pair<float, std::vector<int32_t>>> steps = {
        {0.8f, {1}}, {0.5f, {}}, {0.5f, {}}, {0.0f, {2}}, {std::numeric_limits<float>::quiet_NaN(), {}}};
    for (const auto& [value, states] : steps)
    {
        SetTestAxis(value);
        map->UpdateButtons(recorder.ButtonHandler());
        std::vector<int32_t> raised;
        for (const RecordedInputEvent& event : recorder.Take())
            if (event.action == static_cast<int32_t>(B::Back))
                raised.push_back(event.state);
        EXPECT_EQ(raised, states) << value;
        // The query must agree with the events: true in the step that raised the press, false
        // while the axis rests at 0.5.
        EXPECT_EQ(map->GetActionDown(B::Back), states == std::vector<int32_t>{1}) << value;
    }
}
} // namespace
