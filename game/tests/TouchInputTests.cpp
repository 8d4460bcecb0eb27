#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/input/KeyNames.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "Runtime/testsupport/sprite_ui/EnginePhysics.h"
#include "game/flow/SceneController.h"
#include "game/screens/TouchInput.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/input/Input.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ServicesFixture.h"

#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Vector2 = api::Vector2;
using Vector3 = api::Vector3;

// The touches the engine publishes, as the fake natives below answer them.
std::vector<api::Touch>& EngineTouches()
{
    static std::vector<api::Touch> touches;
    return touches;
}
int32_t FakeTouchCount()
{
    return static_cast<int32_t>(EngineTouches().size());
}
api::Touch FakeTouch(int32_t index)
{
    return EngineTouches()[static_cast<size_t>(index)];
}
api::Touch TouchOf(int32_t finger, Vector2 position, Vector2 delta, int32_t phase)
{
    api::Touch touch{};
    touch.m_FingerId = finger;
    touch.m_Position = position;
    touch.m_PositionDelta = delta;
    touch.m_Phase = phase;
    return touch;
}

// The slots keep what they resolved; the fake natives must not outlive the test.
void ResetTouchBindingSlots()
{
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

// The touch table from its initial state, the mouse up; the scene controller's main camera is a real
// perspective camera at (0, 0, -10) on a 640 × 480 screen, its rays meeting the engine's colliders. Its field
// of view puts the screen's centre 100 pixels from the eye: the ray through the screen point kCentre + (x, y)
// runs along (x / 100, y / 100, 1).
class TouchInputTest : public ServicesTest
{
protected:
    static constexpr Vector2 kCentre{320.0f, 240.0f};

    TouchInputTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void RegisterClasses() override
    {
        ServicesTest::RegisterClasses();
        RegisterEnginePhysicsClasses();
        RegisterEngineCameraClasses();
    }
    void SetUp() override
    {
        ServicesTest::SetUp();
        physics.emplace();
        cameras.Start();
        Morrowcart::TouchInput::InitializeStatics();
        Morrowcart::SceneController::InitializeStatics();
        auto* controllerObject = script_runtime::New<api::GameObject>();
        controllerObject->ConstructWithName(S("Scene Controller"));
        controllerObject->SetActive(false);
        Morrowcart::SceneController::Instance = controllerObject->AddComponent<Morrowcart::SceneController>();
        camera = cameras.NewCamera("Camera", Vector3f(-kCentre.x, -kCentre.y, -10.0f));
        cameras.SetPerspective(camera, 2.0f * std::atan(kCentre.y / 100.0f) * 180.0f / 3.14159265f);
        Morrowcart::SceneController::Instance->mainCamera = camera;
        GetInputManager().SetKeyState(kFirstMouseButtonKeyCode, false);
        GetInputManager().EndFrame();
    }
    void TearDown() override
    {
        ResetTouchBindingSlots();
        EngineTouches().clear();
        GetInputManager().SetKeyState(kFirstMouseButtonKeyCode, false);
        GetInputManager().EndFrame();
        Morrowcart::SceneController::Instance = nullptr;
        ServicesTest::TearDown();
        physics.reset();
    }

    // The transform of a new game object at the position.
    static api::Component* NewTransform(const char* name, Vector3 position = {0.0f, 0.0f, 0.0f})
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        gameObject->get_transform()->set_position(position);
        return gameObject->get_transform();
    }
    static api::BoxCollider* NewBox(const char* name, Vector3 position, Vector3 size)
    {
        auto* box = NewTransform(name, position)->get_gameObject()->AddComponent<api::BoxCollider>();
        box->set_size(size);
        return box;
    }
    // A frame of the mouse: the button's change (if any) at the position, then the poll.
    static int32_t MouseFrame(Vector2 position, int button = -1)
    {
        GetInputManager().EndFrame();
        GetInputManager().SetMousePosition({position.x, position.y});
        if (button >= 0)
            GetInputManager().SetKeyState(kFirstMouseButtonKeyCode, button == 1);
        return Morrowcart::TouchInput::PollMouse();
    }
    struct Reading
    {
        int32_t count;
        int32_t phase;
        Vector2 delta;
    };
    static Reading Read()
    {
        Reading reading{Morrowcart::TouchInput::get_Count(), 0, {}};
        Morrowcart::TouchInput::GetPhase(0, reading.phase);
        Morrowcart::TouchInput::GetDelta(0, reading.delta);
        return reading;
    }
    static void ExpectReading(const Reading& reading, int32_t count, int32_t phase, Vector2 delta)
    {
        EXPECT_EQ(reading.count, count);
        EXPECT_EQ(reading.phase, phase);
        EXPECT_EQ(reading.delta.x, delta.x);
        EXPECT_EQ(reading.delta.y, delta.y);
    }

    // A frame of the mouse at kCentre + (x, y).
    static int32_t MouseFrameOffCentre(Vector2 offset, int button = -1)
    {
        return MouseFrame({kCentre.x + offset.x, kCentre.y + offset.y}, button);
    }

    EngineCameras cameras;
    std::optional<EnginePhysics> physics;
    api::Camera* camera = nullptr;
};

TEST_F(TouchInputTest, TheMouseIsOneTouchThatBeginsMovesEvenWhenStillEndsAndGoes)
{
    EXPECT_EQ(MouseFrame({100.0f, 50.0f}, 1), 1);
    ExpectReading(Read(), 1, 0, {0.0f, 0.0f});
    Vector2 position{};
    EXPECT_TRUE(Morrowcart::TouchInput::GetPosition(0, position));
    EXPECT_EQ(position.x, 100.0f);
    // A second poll in the press frame: the button still reads as pressed, the touch is held already.
    EXPECT_EQ(Morrowcart::TouchInput::PollMouse(), 1);
    ExpectReading(Read(), 1, 1, {0.0f, 0.0f});

    EXPECT_EQ(MouseFrame({110.0f, 50.0f}), 1);
    ExpectReading(Read(), 1, 1, {10.0f, 0.0f});
    EXPECT_EQ(MouseFrame({110.0f, 50.0f}), 1);
    ExpectReading(Read(), 1, 1, {0.0f, 0.0f});
    EXPECT_EQ(MouseFrame({110.0f, 60.0f}, 0), 1);
    ExpectReading(Read(), 1, 3, {0.0f, 10.0f});
    // A second poll in the release frame sees no touch.
    EXPECT_EQ(Morrowcart::TouchInput::PollMouse(), 0);
    EXPECT_EQ(MouseFrame({110.0f, 60.0f}), 0);

    // An invalid index answers the defaults.
    int32_t phase = 0;
    EXPECT_FALSE(Morrowcart::TouchInput::GetPhase(1, phase));
    EXPECT_EQ(phase, 4);
    EXPECT_FALSE(Morrowcart::TouchInput::GetPosition(0, position));
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_FALSE(Morrowcart::TouchInput::HitsGuiElement(0, nullptr));
}

TEST_F(TouchInputTest, TheEnginesTouchesFillTheSlotsOfTheirFingersAndIndicesPastTheTableAreInvalid)
{
    RegisterBinding("OxlenEngine.Input::get_touchCount()", reinterpret_cast<const void*>(&FakeTouchCount));
    RegisterBinding("OxlenEngine.Input::GetTouch(System.Int32)", reinterpret_cast<const void*>(&FakeTouch));
    (*Morrowcart::TouchInput::table)[1].phase = 2;
    EngineTouches() = {TouchOf(0, {1.0f, 2.0f}, {0.5f, 0.0f}, 1), TouchOf(7, {3.0f, 4.0f}, {0.0f, 0.0f}, 0)};
    // The phone player polls the touches.
    EXPECT_EQ(Morrowcart::TouchInput::Poll(), 2);
    EXPECT_EQ((*Morrowcart::TouchInput::table)[0].position.y, 2.0f);
    EXPECT_EQ((*Morrowcart::TouchInput::table)[2].position.x, 3.0f);
    EXPECT_EQ((*Morrowcart::TouchInput::table)[2].phase, 0);
    // Index 1 reads what slot 1 held.
    int32_t phase = 0;
    EXPECT_TRUE(Morrowcart::TouchInput::GetPhase(1, phase));
    EXPECT_EQ(phase, 2);

    // A phase the engine does not have leaves the work record's; six touches: index 5 is past the table.
    EngineTouches().clear();
    for (int32_t finger = 0; finger < 6; ++finger)
        EngineTouches().push_back(
            TouchOf(finger, {static_cast<float>(finger), 0.0f}, {}, finger == 4 ? 9 : 1));
    EXPECT_EQ(Morrowcart::TouchInput::PollTouches(), 6);
    EXPECT_EQ((*Morrowcart::TouchInput::table)[4].phase, 1);
    EXPECT_EQ((*Morrowcart::TouchInput::table)[0].position.x, 5.0f);
    EXPECT_TRUE(Morrowcart::TouchInput::IsValid(4));
    EXPECT_FALSE(Morrowcart::TouchInput::IsValid(5));
    EXPECT_FALSE(Morrowcart::TouchInput::IsValid(-1));
    Vector2 position{};
    EXPECT_FALSE(Morrowcart::TouchInput::GetPosition(5, position));
}

TEST_F(TouchInputTest, TheRayHitsOnlyTheFrontColliderAndTheDragSpinsAboutTheCrossOfItsRays)
{
    api::BoxCollider* front = NewBox("Front", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 1.0f});
    api::BoxCollider* back = NewBox("Back", {0.0f, 0.0f, 5.0f}, {40.0f, 40.0f, 1.0f});
    EXPECT_FALSE(Morrowcart::TouchInput::HitsCollider(0, front));
    MouseFrameOffCentre({10.0f, 0.0f}, 1);
    MouseFrameOffCentre({20.0f, 0.0f});

    Vector2 screen{};
    Vector3 hit{};
    EXPECT_TRUE(Morrowcart::TouchInput::HitsColliderAt(0, front, screen, hit, 100.0f));
    EXPECT_EQ(screen.x, kCentre.x + 20.0f);
    EXPECT_NEAR(hit.z, -0.5f, 1e-4f);
    EXPECT_FALSE(Morrowcart::TouchInput::HitsCollider(0, back));
    // Out of reach.
    EXPECT_FALSE(Morrowcart::TouchInput::HitsColliderWithin(0, front, 5.0f));
    // Past the front box, the back one is the first the ray meets.
    MouseFrameOffCentre({100.0f, 0.0f});
    EXPECT_TRUE(Morrowcart::TouchInput::HitsCollider(0, back));
    EXPECT_FALSE(Morrowcart::TouchInput::HitsCollider(0, front));

    // The drag from (100, 0) to (100, 30): the axis is ray(p) × ray(q), the amount |q − p| × scale.
    MouseFrameOffCentre({100.0f, 30.0f});
    Vector3 axis{};
    float amount = 0.0f;
    EXPECT_TRUE(Morrowcart::TouchInput::GetSpinScaled(0, axis, amount, 2.0f));
    const Vector3 rayP = Vector3::NormalizeValue({1.0f, 0.3f, 1.0f});
    const Vector3 rayQ = Vector3::NormalizeValue({1.0f, 0.0f, 1.0f});
    const Vector3 expected = Vector3::Cross(rayP, rayQ);
    EXPECT_NEAR(axis.x, expected.x, 1e-5f);
    EXPECT_NEAR(axis.y, expected.y, 1e-5f);
    EXPECT_NEAR(axis.z, expected.z, 1e-5f);
    EXPECT_FLOAT_EQ(amount, 60.0f);
    // The torque turns a free body (a cube, the same inertia about every axis) about the spin's axis.
    api::Rigidbody* body = NewBox("Body", {0.0f, 50.0f, 0.0f}, {1.0f, 1.0f, 1.0f})
                               ->get_gameObject()
                               ->AddComponent<api::Rigidbody>();
    auto* nativeBody = static_cast<::Rigidbody*>(body->GetCachedPtr());
    nativeBody->SetUseGravity(false);
    EXPECT_TRUE(Morrowcart::TouchInput::ApplySpin(0, body));
    physics->manager->SimulateFixedStep();
    const Vector3f turn = nativeBody->GetAngularVelocity();
    ASSERT_GT(Magnitude(turn), 0.0f);
    const Vector3f along = turn / Magnitude(turn);
    const Vector3 unit = Vector3::NormalizeValue(expected);
    EXPECT_NEAR(along.x, unit.x, 1e-3f);
    EXPECT_NEAR(along.y, unit.y, 1e-3f);
    EXPECT_NEAR(along.z, unit.z, 1e-3f);

    // Without a touch no spin and no torque.
    MouseFrameOffCentre({100.0f, 30.0f}, 0);
    MouseFrameOffCentre({100.0f, 30.0f});
    EXPECT_FALSE(Morrowcart::TouchInput::GetSpin(0, axis, amount));
    EXPECT_EQ(amount, 0.0f);
    EXPECT_FALSE(Morrowcart::TouchInput::ApplySpin(0, body));
}
} // namespace
