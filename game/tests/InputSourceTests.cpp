/*
 * Tests two input sources, one for a console pad and one for named buttons and axes, by comparing
 * the events they raise with lists of expected ones. A recorder is hooked to a source as button
 * and axis handler; the tests set pad values, inject keys or press fake ones, run a frame and take
 * what was recorded. Taking also empties the recorder, so events must be taken or thrown away
 * before the part under test. The order of the events counts, since whole lists are compared.
 */
#include "Runtime/player/input/InputAxis.h"
#include "game/input/InputTexts.h"
#include "support/InputFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using B = Morrowcart::ButtonAction;
using A = Morrowcart::AxisAction;
using S = Morrowcart::ButtonState;

// The recorder lives in the fixture, so a test can hook it to whichever source it makes.
class InputSourceTest : public InputSceneTest
{
protected:
    Morrowcart::ConsolePadSource* MakePadSource()
    {
        // The handlers go on after the source exists, so the recorder hears what is raised from
        // here on and nothing from the source's creation.
        Morrowcart::ConsolePadSource* source =
            GameBehaviour<Morrowcart::ConsolePadSource>(NewGameObject("Pad"), "ConsolePadSource");
        source->AddButtonHandler(recorder.ButtonHandler());
        source->AddAxisHandler(recorder.AxisHandler());
        return source;
    }
    // Left and right share one action, as do up and down, so a frame brings two events for each of
    // the two actions. A pressed left shows as -1 in the first event and a pressed down as 1 in
    // the last.
    static std::vector<RecordedInputEvent> DirectionPad(float left, float right, float up, float down)
    {
        const std::string device(Morrowcart::InputTexts::kPadSourceDevice);
        return {AxisEvent(A::AltMoveX, left, device, 1), AxisEvent(A::AltMoveX, right, device, 1),
                AxisEvent(A::AltMoveY, up, device, 1), AxisEvent(A::AltMoveY, down, device, 1)};
    }

    InputEventRecorder recorder;
};

TEST_F(InputSourceTest, PadValuesAreShapedThroughTheirHalfwayPoints)
{
    // The shaping is odd (-0.25 gives -0.353535) and input beyond 1 or -1 is clamped, so 2 gives 1
    // and -3 gives -1. The tolerance of 1e-6 is tight enough to tell 0.353535 from the square root
    // of 0.125, which is 0.353553.
    const std::pair<float, float> cases[] = {{0.25f, 0.353535f},   {0.75f, 0.853535f},   {0.5f, 0.5f},
                                             {-0.25f, -0.353535f}, {-0.75f, -0.853535f}, {0.0f, 0.0f},
                                             {2.0f, 1.0f},         {-3.0f, -1.0f}};
    for (const auto& [raw, shaped] : cases)
        EXPECT_NEAR(Morrowcart::ConsolePadSource::ShapeAxis(raw), shaped, 1e-6f) << raw;
    // NaN passes through the shaping. It needs its own check because a comparison with NaN fails
    // even against NaN.
    EXPECT_TRUE(std::isnan(Morrowcart::ConsolePadSource::ShapeAxis(std::numeric_limits<float>::quiet_NaN())));
}

TEST_F(InputSourceTest, ThePadSourceRaisesItsAxesAndTheDirectionPadEveryFrame)
{
    Morrowcart::ConsolePadSource* source = MakePadSource();
    auto* scale = script_runtime::New<Morrowcart::PadAxisScale>();
    // The scale applies before the shaping: 1.5 * 0.5 = 0.75, which shapes to 0.853535. Shaping
    // first would clamp 1.5 to 1 and give another result.
    scale->padAxis = 2;
    scale->scale = 0.5f;
    source->axisScales = script_runtime::New<ScriptingList<Morrowcart::PadAxisScale*>>();
    source->axisScales->Add(scale);
    ConsolePad::Testing::SetAxisValue("Left Stick X", 1, 0.25f);
    ConsolePad::Testing::SetAxisValue("Right Stick X", 1, 1.5f);
    // Set for pad 2, while MoveY is expected as 0 on pad 1: a value of another pad must not leak
    // into the events.
    ConsolePad::Testing::SetAxisValue("Left Stick Y", 2, 0.9f);
    // The NaN must not reach a handler; the five axis events expected below all carry ordinary
    // numbers.
    ConsolePad::Testing::SetAxisValue("Left Trigger", 1, std::numeric_limits<float>::quiet_NaN());
    RunFrame();
    const std::string device(Morrowcart::InputTexts::kPadSourceDevice);
    std::vector<RecordedInputEvent> expected = {
        AxisEvent(A::MoveX, 0.353535f, device, 1), AxisEvent(A::MoveY, 0.0f, device, 1),
        AxisEvent(A::AimX, 0.853535f, device, 1), AxisEvent(A::AimY, 0.0f, device, 1),
        AxisEvent(A::Axis8, 0.0f, device, 1)};
    for (const RecordedInputEvent& event : DirectionPad(0, 0, 0, 0))
        expected.push_back(event);
    std::vector<RecordedInputEvent> raised = recorder.Take();
    // The loop below indexes both lists by the same i, so unequal sizes have to end the test here.
    ASSERT_EQ(raised.size(), expected.size());
    for (size_t i = 0; i < raised.size(); ++i)
    {
        EXPECT_NEAR(raised[i].value, expected[i].value, 1e-6f) << i;
        // Once the value has passed the near check it is overwritten with the expected one, so the
        // exact comparison after the loop judges the action, device and pad number without failing
        // on rounding.
        raised[i].value = expected[i].value;
    }
    EXPECT_EQ(raised, expected);

    // The direction pad's key events change its axes; other codes are button events.
    ConsolePad::Testing::InjectKeyEvent({21, ConsolePad::kKeyPressed, 0});
    ConsolePad::Testing::InjectKeyEvent({20, ConsolePad::kKeyPressed, 0});
    // The last number is the pad, which comes back as 3 in the event although the axes are read
    // from pad 1.
    ConsolePad::Testing::InjectKeyEvent({96, ConsolePad::kKeyReleased, 3});
    RunFrame();
    raised = recorder.Take();
    // One button event, five stick and trigger axes and four direction pad axes. The two direction
    // keys add no button events of their own.
    ASSERT_EQ(raised.size(), 10u);
    EXPECT_EQ(raised[0], ButtonEvent(B::Confirm, S::Released, device, 3));
    EXPECT_EQ(std::vector<RecordedInputEvent>(raised.end() - 4, raised.end()), DirectionPad(-1, 0, 0, 1));
}

TEST_F(InputSourceTest, PadCodesMapToActionsAndUnknownOnesToNone)
{
    MakePadSource();
    // The first frame raises axis events; taking them leaves the recorder empty, and with no
    // further frame run it then holds just the injected buttons.
    RunFrame();
    recorder.Take();
    ConsolePad::Testing::InjectButton(0, 98, ConsolePad::kKeyPressed);
    // The state 7 matches no known one and turns into S::None, yet the event is still raised with
    // its action and pad.
    ConsolePad::Testing::InjectButton(1, -2, 7);
    const std::string device(Morrowcart::InputTexts::kPadSourceDevice);
    const std::vector<RecordedInputEvent> expected = {ButtonEvent(B::None, S::Pressed, device, 0),
                                                      ButtonEvent(B::Menu, S::None, device, 1)};
    EXPECT_EQ(recorder.Take(), expected);
    EXPECT_EQ(Morrowcart::ConsolePadSource::ActionOfKey(107), B::StickRight);
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::ConsolePadSource::KeyName(104)), "Left Trigger");
    EXPECT_EQ(Morrowcart::ConsolePadSource::KeyName(98), nullptr);
    EXPECT_EQ(Morrowcart::ConsolePadSource::ActionOfAxis(5), A::Axis8);
    // Starts before the call with -1, which must return null without a report. The unknown axis 6
    // does report, with its number at the end of the text.
    ReportCapture reports;
    EXPECT_EQ(Morrowcart::ConsolePadSource::AxisName(-1), nullptr);
    reports.ExpectNoReports();
    EXPECT_EQ(Morrowcart::ConsolePadSource::ActionOfAxis(6), A::None);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::InputTexts::kUnknownPadAxis) + "6");
}

TEST_F(InputSourceTest, ASecondPadSourceDestroysItself)
{
    Morrowcart::ConsolePadSource* first = MakePadSource();
    // Starts after the first source is made, so the one report counted comes from the second, and
    // the instance must still be the first.
    ReportCapture reports;
    GameBehaviour<Morrowcart::ConsolePadSource>(NewGameObject("Second Pad"), "ConsolePadSource");
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::InputTexts::kSecondPadSource);
    EXPECT_EQ(Morrowcart::ConsolePadSource::get_Instance(), first);
}

TEST_F(InputSourceTest, TheNamedSourceRaisesNamedButtonsAndEveryAxisValueUntilATextFieldHasFocus)
{
    InputAxis fire("Fire");
    fire.MakeButton(kSpace, 0);
    InputAxis stick("Test Axis");
    stick.MakeJoystickAxis(0);
    GetInputManager().GetAxes().push_back(fire);
    GetInputManager().GetAxes().push_back(stick);
    // Made inactive so that the bindings are in place before Activate wakes the source.
    GameObject* sourceObject = NewGameObject("Named", false);
    auto* source = GameBehaviour<Morrowcart::NamedInputSource>(sourceObject, "NamedInputSource");
    auto* button = script_runtime::New<Morrowcart::NamedButtonBinding>();
    button->buttonName = Morrowcart::NewString("Fire");
    button->action = B::Confirm;
    auto* axis = script_runtime::New<Morrowcart::NamedAxisBinding>();
    // Runs before the fields are assigned, so nothing it sets can replace the values of this test.
    axis->Construct();
    axis->axisName = Morrowcart::NewString("Test Axis");
    axis->action = A::AimY;
    axis->scale = 2.0f;
    source->buttonBindings = script_runtime::New<ScriptingList<Morrowcart::NamedButtonBinding*>>();
    source->buttonBindings->Add(button);
    source->axisBindings = script_runtime::New<ScriptingList<Morrowcart::NamedAxisBinding*>>();
    source->axisBindings->Add(axis);
    sourceObject->Activate();
    EXPECT_EQ(Morrowcart::NamedInputSource::get_Instance(), source);
    source->AddButtonHandler(recorder.ButtonHandler());
    source->AddAxisHandler(recorder.AxisHandler());

    const std::string device(Morrowcart::InputTexts::kNamedSourceDevice);
    RunFrame();
    // An axis is raised even at 0, whereas a button that has not changed raises nothing.
    EXPECT_EQ(recorder.Take(), std::vector<RecordedInputEvent>{AxisEvent(A::AimY, 0.0f, device)});
    Press(kSpace);
    // The full stick value 1 times the binding's scale 2 is expected as 2, so the named source
    // does not clamp to 1 as the pad's shaping does.
    GetInputManager().SetJoystickAxis(1, 0, 1.0f);
    RunFrame();
    const std::vector<RecordedInputEvent> expected = {ButtonEvent(B::Confirm, S::Pressed, device),
                                                      AxisEvent(A::AimY, 2.0f, device)};
    EXPECT_EQ(recorder.Take(), expected);

    // The stick still stands at 1 and the key is let go, either of which would raise an event
    // without the focus.
    FocusATextField();
    Release(kSpace);
    RunFrame();
    EXPECT_TRUE(recorder.Events().empty());

    // A pad key handed straight to the source is still raised while the text field has the focus.
    source->OnPadKey(2, 97, ConsolePad::kKeyPressed);
    EXPECT_EQ(recorder.Take(), std::vector<RecordedInputEvent>{ButtonEvent(B::Back, S::Pressed, device, 2)});
}
} // namespace
