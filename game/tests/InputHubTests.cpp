#include "Runtime/serialization/scenes/SceneManager.h"
#include "game/field/FieldController.h"
#include "game/input/InputSourceRegistry.h"
#include "game/input/InputTexts.h"
#include "game/state/ValueRecord.h"
#include "support/InputFixture.h"

#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Morrowcart;
using B = ButtonAction;
using A = AxisAction;
using S = ButtonState;

class InputHubTest : public InputSceneTest
{
protected:
    // The made hub with the recorder subscribed through the registry.
    InputHub* SubscribedHub()
    {
        InputHub* hub = MadeHub();
        InputSourceRegistry::SubscribeAll(recorder.ButtonHandler(), recorder.AxisHandler());
        return hub;
    }
    InputEventRecorder recorder;
};

TEST_F(InputHubTest, TheFirstFetchMakesOneHubWithOneWarningKeptForLaterFetches)
{
    InputHub* hub = nullptr;
    {
        ReportCapture reports;
        reports.Ignore("joystick", "the pad maps' binding lines");
        hub = InputHub::get_Instance();
        ASSERT_TRUE(reports.ExpectReportCount(5));
        EXPECT_EQ(reports.Reports()[4].text, InputTexts::kHubMadeOnDemand);
        EXPECT_EQ(InputHub::get_Instance(), hub);
        RunFrame();
        EXPECT_EQ(InputHub::get_Instance(), hub);
        EXPECT_TRUE(reports.ExpectReportCount(5));
    }
    EXPECT_EQ(Utf8(hub->get_gameObject()->get_name()), InputTexts::kHubObjectName);
    std::set<int32_t> survivors;
    GetSceneManager().CollectDontDestroyOnLoadObjects(survivors);
    EXPECT_EQ(survivors.count(hub->get_gameObject()->GetInstanceID()), 1u) << "kept across scene loads";
    EXPECT_EQ(Utf8((*hub->keyMaps)[1]->deviceName), InputTexts::kKeyboardProfile2);
    EXPECT_EQ(Utf8((*hub->padMaps)[1]->deviceName), InputTexts::kDefaultJoystick);
    EXPECT_EQ((*hub->padMaps)[1]->joystickIndex, 1);
    EXPECT_EQ(InputSourceRegistry::GetSources()->GetCount(), 1);
    EXPECT_EQ(static_cast<IInputSource*>(hub), (*InputSourceRegistry::GetSources())[0]);
}

TEST_F(InputHubTest, AHubPlacedInASceneBuildsItsMapsButIsNotTheInstance)
{
    InputHub* placed = nullptr;
    {
        ReportCapture reports;
        reports.Ignore("joystick", "the pad maps' binding lines");
        placed = GameBehaviour<InputHub>(NewGameObject("Placed Hub"), "InputHub");
    }
    ASSERT_NE(placed->keyMaps, nullptr);
    EXPECT_EQ(InputHub::instance, nullptr);
    InputHub* made = MadeHub();
    EXPECT_NE(made, placed);

    // One more placed hub now destroys its object.
    GameObject* second = NewGameObject("Second Hub", false);
    GameBehaviour<InputHub>(second, "InputHub");
    auto* secondHandle = Handle<OxlenEngine::GameObject>(second);
    {
        ReportCapture reports;
        second->Activate();
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, InputTexts::kSecondInstance);
    }
    RunFrame();
    EXPECT_FALSE(OxlenEngine::Object::op_Implicit(secondHandle));
}

TEST_F(InputHubTest, AFrameRaisesButtonsBeforeAxesAndTheDeviceIsTheFirstPlayersKeyboard)
{
    InputHub* hub = SubscribedHub();
    RunFrame();
    EXPECT_EQ(hub->lastDevice, 0) << "no activity";
    EXPECT_TRUE(recorder.Take().empty());

    Press(kJ);
    hub->Update();
    EXPECT_TRUE((*hub->keyMaps)[1]->usedThisFrame);
    EXPECT_EQ(hub->lastDevice, 0) << "player 2's keys never count";
    const std::string second(InputTexts::kKeyboardProfile2);
    const std::vector<RecordedInputEvent> playerTwo = {ButtonEvent(B::Left, S::Pressed, second),
                                                       AxisEvent(A::AltMoveX, -1, second),
                                                       AxisEvent(A::MoveX, -1, second)};
    EXPECT_EQ(recorder.Take(), playerTwo);
    RunFrame();
    recorder.Take();
    Release(kJ);
    RunFrame();
    recorder.Take();

    Press(kD);
    hub->Update();
    EXPECT_EQ(hub->lastDevice, 3);
    EXPECT_TRUE(hub->keyInputSeen);
    EXPECT_EQ(hub->get_ActiveDevice(), 0);
    const std::string first(InputTexts::kKeyboardProfile1);
    const std::vector<RecordedInputEvent> playerOne = {ButtonEvent(B::Right, S::Pressed, first),
                                                       AxisEvent(A::AltMoveX, 1, first),
                                                       AxisEvent(A::MoveX, 1, first)};
    EXPECT_EQ(recorder.Take(), playerOne);
    RunFrame();
    EXPECT_FALSE(hub->keyInputSeen) << "cleared after the frame's update";
    EXPECT_EQ(hub->lastDevice, 3);
    EXPECT_EQ(hub->GetPrimaryVector(0).x, 1.0f);

    Release(kD);
    GetInputManager().SetMousePosition({40.0f, 30.0f});
    RunFrame();
    EXPECT_EQ(hub->lastDevice, 1) << "the mouse moved";
    RunFrame();
    EXPECT_EQ(hub->lastDevice, 0);
}

TEST_F(InputHubTest, AFocusedTextFieldStopsTheUpdate)
{
    InputHub* hub = SubscribedHub();
    Press(kD);
    hub->Update();
    recorder.Take();
    RunFrame();
    recorder.Take();
    FocusATextField();
    Press(kEscape);
    hub->Update();
    RunFrame();
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_TRUE((*hub->keyMaps)[0]->usedThisFrame) << "the used flags keep their values";
    EXPECT_EQ(hub->lastDevice, 3);
}

TEST_F(InputHubTest, VectorsAndFireFollowTheControlModes)
{
    InputHub* hub = MadeHub();
    PlayerKeyMap* keys1 = (*hub->keyMaps)[0];
    PlayerKeyMap* pad1 = (*hub->padMaps)[0];
    PlayerKeyMap* pad2 = (*hub->padMaps)[1];

    // Equal lengths give the keyboard's vector; a strictly longer pad vector wins.
    keys1->moveVector = {0.0f, 1.0f};
    pad1->moveVector = {1.0f, 0.0f};
    EXPECT_EQ(hub->GetPrimaryVector(0).y, 1.0f);
    pad1->moveVector = {1.5f, 0.0f};
    EXPECT_EQ(hub->GetPrimaryVector(0).x, 1.5f);

    // DualStick: the stick fires; FireReleased holds on every resting frame.
    pad1->aimVector = {0.05f, 0.0f};
    EXPECT_TRUE(hub->FireReleased(0));
    EXPECT_TRUE(hub->FireReleased(0));
    EXPECT_FALSE(hub->FireHeld(0));
    pad1->aimVector = {0.0f, 0.5f};
    EXPECT_TRUE(hub->FireHeld(0));
    pad1->stickPressed = true;
    EXPECT_TRUE(hub->FirePressed(0));

    // PrimaryStick: the aim follows movement.
    GameStateStore::InputSchemeA = 1;
    EXPECT_EQ(hub->GetSecondaryVector(0).x, 1.5f);
    EXPECT_FALSE(hub->FirePressed(0)) << "fire buttons now";

    // SharedPad: player 2 takes the first maps' aim vector both ways, and fires with pad 1's 7 and 10.
    GameStateStore::InputSchemeA = 3;
    pad2->moveVector = {0.0f, -1.0f};
    EXPECT_EQ(hub->GetPrimaryVector(1).y, 0.5f);
    EXPECT_EQ(hub->GetSecondaryVector(1).y, 0.5f);
    Press(kSpace);
    EXPECT_TRUE(hub->ButtonFirePressed(0)) << "player 1: the keyboard's Confirm";
    EXPECT_FALSE(hub->ButtonFirePressed(1)) << "player 2 fires on the first pad only";
    EXPECT_FALSE(hub->AnyButtonPressed(1));
    EXPECT_TRUE(hub->AnyButtonPressed(0));
    EXPECT_TRUE(hub->GetActionDown(0, B::Confirm));
    EXPECT_FALSE(hub->GetActionDown(1, B::Confirm));
    ButtonBinding* shoulder = ButtonBinding::New(B::ShoulderRight, 0, NewString("Shoulder"), 2, 0);
    shoulder->down = true;
    (*pad1->axisButtonsByAction)[static_cast<size_t>(B::ShoulderRight)] = shoulder;
    EXPECT_TRUE(hub->ButtonFirePressed(1)) << "the first pad's action 10";
    EXPECT_TRUE(hub->AnyButtonPressed(1));
    EXPECT_TRUE(pad1->usedThisFrame);
}

TEST_F(InputHubTest, TheFieldControlIsLockedByAnOutcomeRecordOfKind12)
{
    EXPECT_FALSE(InputSourceRegistry::IsFieldControlLocked(nullptr));
    auto* record = script_runtime::New<ValueRecord>();
    record->Kind = 12;
    GameStateStore::OutcomeRecord = record;
    EXPECT_TRUE(InputSourceRegistry::IsFieldControlLocked(nullptr));
    record->Kind = 11;
    EXPECT_FALSE(InputSourceRegistry::IsFieldControlLocked(nullptr));
}

TEST_F(InputHubTest, TheFieldControlIsLockedByTheFieldControllersAreaKinds5121316)
{
    auto* field = GameBehaviour<FieldController>(NewGameObject("Field", false), "FieldController");
    for (int32_t kind = 0; kind <= 20; ++kind)
    {
        field->areaKind = kind;
        const bool locked = kind == 5 || kind == 12 || kind == 13 || kind == 16;
        EXPECT_EQ(InputSourceRegistry::IsFieldControlLocked(field), locked) << kind;
    }
}

TEST_F(InputHubTest, UnsubscribingRemovesTheHandlers)
{
    InputHub* hub = SubscribedHub();
    InputSourceRegistry::UnsubscribeAll(recorder.ButtonHandler(), recorder.AxisHandler());
    EXPECT_EQ(hub->buttonEvent, nullptr);
    EXPECT_EQ(hub->axisEvent, nullptr);
}
} // namespace
