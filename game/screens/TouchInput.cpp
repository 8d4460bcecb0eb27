/*
 * Keeps a small static table of touch points and answers questions about them. Poll fills the
 * table from either the engine's touches or the mouse, building each point in the shared scratch
 * record before copying it to a slot. The queries read what the last poll left, and each of them
 * goes through IsValid before it touches a slot. The collider tests all end in HitsColliderAt, and
 * the spin methods in GetSpinScaled, so a change to either reaches every variant.
 */
#include "game/screens/TouchInput.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/elements/GUIElements.h"
#include "script_api/input/Input.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/support/KitCameras.h"

#include <limits>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kMouseButton = 0;
constexpr int32_t kBegan = 0;
constexpr int32_t kMoved = 1;
constexpr int32_t kEnded = 3;

// The ray from the main camera through the screen position; without the kit's camera interface or a main
// camera the null-reference error.
api::Ray MainCameraRay(api::Vector2 position)
{
    return Required(SpriteUI::CameraOf(SceneController::get_MainObject()))
        ->ScreenPointToRay({position.x, position.y, 0.0f});
}

// Does no range check of its own: callers must pass 0 to 4, either after IsValid or after reducing
// a finger id.
TouchPoint& Slot(int32_t index)
{
    return (*TouchInput::table)[static_cast<uint64_t>(index)];
}
} // namespace

void TouchInput::InitializeStatics()
{
    table = NewArray<TouchPoint>(kSlots);
    count = 0;
    mouseHeld = false;
    scratch = {};
}

int32_t TouchInput::Poll()
{
    // The editor takes the mouse path even when the platform value is the phone's.
    const bool phone = static_cast<int32_t>(api::Application::get_platform()) == kPhonePlatform;
    return phone && !api::Application::get_isEditor() ? PollTouches() : PollMouse();
}

int32_t TouchInput::PollTouches()
{
    count = api::Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        api::Touch touch = api::Input::GetTouch(i);
        // The finger id, not the loop index, picks the slot. Ids of 5 and more wrap around: id 7
        // goes to slot 7 % 5 = 2.
        int32_t slot = touch.get_fingerId();
        if (slot >= kSlots)
            slot %= kSlots;
        // A negative finger id names no slot.
        if (slot < 0)
            continue;
        scratch.delta = touch.get_deltaPosition();
        scratch.position = touch.get_position();
        // A phase outside 0 to 4 is not taken over; scratch then keeps the phase it held before.
        if (touch.get_phase() >= kBegan && touch.get_phase() <= kCanceled)
            scratch.phase = touch.get_phase();
        Slot(slot) = scratch;
    }
    return count;
}

int32_t TouchInput::PollMouse()
{
    // Cleared first, so that the early return for an idle mouse leaves no valid index.
    count = 0;
    int32_t phase = kMoved;
    // The held flag makes a press count once. If Poll runs again in the same frame the button
    // still reads as down, but the touch goes on as moved instead of beginning anew.
    if (api::Input::GetMouseButtonDown(kMouseButton) && !mouseHeld)
    {
        mouseHeld = true;
        const api::Vector3 mouse = api::Input::get_mousePosition();
        // Storing the press position with a zero delta gives TrackMouse its starting point, so the
        // first movement is measured from the press and not from an earlier drag.
        scratch = {{mouse.x, mouse.y}, {0.0f, 0.0f}, kBegan};
        Slot(0) = scratch;
        count = 1;
        return count;
    }
    // The release is reported as one last touch with phase 3. As the flag is now clear, the next
    // poll without a new press returns 0.
    if (api::Input::GetMouseButtonUp(kMouseButton) && mouseHeld)
    {
        mouseHeld = false;
        phase = kEnded;
    }
    else if (!mouseHeld)
        return 0;
    // A held button gives phase 1 even if the mouse rests; the mouse path never produces phase 2.
    scratch.phase = phase;
    TrackMouse();
    Slot(0) = scratch;
    count = 1;
    return count;
}

void TouchInput::TrackMouse()
{
    const api::Vector3 mouse = api::Input::get_mousePosition();
    const api::Vector2 position{mouse.x, mouse.y};
    // The delta must be taken before the position is overwritten. From (100, 50) to (110, 45) it
    // is (10, -5).
    scratch.delta = api::Vector2::op_Subtraction(position, scratch.position);
    scratch.position = position;
}

bool TouchInput::IsValid(int32_t index)
{
    // PollTouches stores the engine's touch count without a cap, so count may exceed the table;
    // the last test keeps the index within the five slots.
    return index >= 0 && index < count && index < kSlots;
}

bool TouchInput::GetPosition(int32_t index, api::Vector2& position)
{
    position = IsValid(index) ? Slot(index).position : api::Vector2{0.0f, 0.0f};
    return IsValid(index);
}

bool TouchInput::GetDelta(int32_t index, api::Vector2& delta)
{
    delta = IsValid(index) ? Slot(index).delta : api::Vector2{0.0f, 0.0f};
    return IsValid(index);
}

bool TouchInput::GetPhase(int32_t index, int32_t& phase)
{
    phase = kCanceled;
    if (!IsValid(index))
        return false;
    phase = Slot(index).phase;
    return true;
}

bool TouchInput::HitsColliderAt(int32_t index, api::Collider* collider, api::Vector2& screenPosition,
                                api::Vector3& hitPoint, float maxDistance)
{
    // Cleared before any test, so a miss leaves a zero point. The screen position, by contrast, is
    // filled in for a valid touch even when the ray misses.
    hitPoint = {0.0f, 0.0f, 0.0f};
    if (!GetPosition(index, screenPosition))
        return false;
    const api::Ray ray = MainCameraRay(screenPosition);
    api::RaycastHit hit{};
    // The ray reports one hit, which must be this very collider; another one in front of it makes
    // the test fail.
    if (!api::Physics::Raycast(ray, hit, maxDistance) ||
        !api::Object::op_Equality(hit.get_collider(), collider))
        return false;
    hitPoint = hit.get_point();
    return true;
}

bool TouchInput::HitsCollider(int32_t index, api::Collider* collider)
{
    // An infinite distance means the ray's length sets no limit.
    return HitsColliderWithin(index, collider, std::numeric_limits<float>::infinity());
}

bool TouchInput::HitsColliderWithin(int32_t index, api::Collider* collider, float maxDistance)
{
    api::Vector2 screenPosition{};
    api::Vector3 hitPoint{};
    return HitsColliderAt(index, collider, screenPosition, hitPoint, maxDistance);
}

bool TouchInput::HitsColliderFrom(int32_t index, api::Collider* collider, api::Vector2& screenPosition,
                                  float maxDistance)
{
    api::Vector3 hitPoint{};
    return HitsColliderAt(index, collider, screenPosition, hitPoint, maxDistance);
}

bool TouchInput::HitsColliderPoint(int32_t index, api::Collider* collider, api::Vector3& hitPoint,
                                   float maxDistance)
{
    api::Vector2 screenPosition{};
    return HitsColliderAt(index, collider, screenPosition, hitPoint, maxDistance);
}

bool TouchInput::HitsGuiElementAt(int32_t index, api::GUIElement* element, api::Vector2& screenPosition)
{
    // The touch is checked before the element, so a null element raises the error only when there
    // is a touch to test.
    if (!GetPosition(index, screenPosition))
        return false;
    api::Vector3 point{screenPosition.x, screenPosition.y, 0.0f};
    return api::GUIElement::INTERNAL_CALL_HitTest(Required(element), point, nullptr);
}

bool TouchInput::HitsGuiElement(int32_t index, api::GUIElement* element)
{
    api::Vector2 screenPosition{};
    return HitsGuiElementAt(index, element, screenPosition);
}

// A valid touch that has not moved still returns true, with an amount of 0. Callers that need a
// real drag must look at the amount.
bool TouchInput::GetSpinScaled(int32_t index, api::Vector3& axis, float& amount, float scale)
{
    axis = {0.0f, 0.0f, 0.0f};
    amount = 0.0f;
    api::Vector2 now{};
    if (!GetPosition(index, now))
        return false;
    const api::Ray current = MainCameraRay(now);
    api::Vector2 delta{};
    GetDelta(index, delta);
    // The earlier position is worked back from the delta: now (110, 45) with delta (10, -5) gives
    // (100, 50).
    const api::Vector2 before = api::Vector2::op_Subtraction(now, delta);
    const api::Ray previous = MainCameraRay(before);
    // The axis is not normalised, so its length also feeds into the torque that ApplySpinScaled
    // builds.
    axis = api::Vector3::Cross(current.get_direction(), previous.get_direction());
    // The length of the drag in pixels: a delta of (3, 4) gives 5, and with scale 2 the amount is
    // 10.
    amount = api::Vector2::op_Subtraction(before, now).get_magnitude() * scale;
    return true;
}

bool TouchInput::GetSpin(int32_t index, api::Vector3& axis, float& amount)
{
    return GetSpinScaled(index, axis, amount, 1.0f);
}

bool TouchInput::ApplySpinScaled(int32_t index, api::Rigidbody* body, float scale)
{
    api::Vector3 axis{};
    float amount = 0.0f;
    if (!GetSpinScaled(index, axis, amount, scale))
        return false;
    // The body is required only once there is a spin; without a valid touch a null body goes
    // unnoticed and the result is false.
    Required(body)->AddTorque(api::Vector3::op_MultiplyVectorScalar(axis, amount));
    return true;
}

bool TouchInput::ApplySpin(int32_t index, api::Rigidbody* body)
{
    return ApplySpinScaled(index, body, 1.0f);
}

void RegisterTouchInput(script_runtime::ImageBuilder& image)
{
    image.ValueType<TouchPoint>("", "TouchPoint")
        .Field<&TouchPoint::position>("position")
        .Field<&TouchPoint::delta>("delta")
        .Field<&TouchPoint::phase>("phase");
    // Several methods share one registered name, such as the five HitsCollider forms, and differ
    // only in their parameters.
    image.Class<TouchInput, api::MonoBehaviour>("", "TouchInput")
        .StaticField("table", &TouchInput::table)
        .StaticField("count", &TouchInput::count)
        .StaticField("mouseHeld", &TouchInput::mouseHeld)
        .StaticField("scratch", &TouchInput::scratch)
        .Method<&TouchInput::Update>("Update")
        .Method<&TouchInput::Poll>("Poll")
        .Method<&TouchInput::PollTouches>("PollTouches")
        .Method<&TouchInput::PollMouse>("PollMouse")
        .Method<&TouchInput::TrackMouse>("TrackMouse")
        .Method<&TouchInput::get_Count>("get_Count")
        .Method<&TouchInput::IsValid>("IsValid")
        .Method<&TouchInput::GetPosition>("GetPosition")
        .Method<&TouchInput::GetDelta>("GetDelta")
        .Method<&TouchInput::GetPhase>("GetPhase")
        .Method<&TouchInput::HitsColliderAt>("HitsCollider")
        .Method<&TouchInput::HitsCollider>("HitsCollider")
        .Method<&TouchInput::HitsColliderWithin>("HitsCollider")
        .Method<&TouchInput::HitsColliderFrom>("HitsCollider")
        .Method<&TouchInput::HitsColliderPoint>("HitsCollider")
        .Method<&TouchInput::HitsGuiElementAt>("HitsGuiElement")
        .Method<&TouchInput::HitsGuiElement>("HitsGuiElement")
        .Method<&TouchInput::GetSpinScaled>("GetSpin")
        .Method<&TouchInput::GetSpin>("GetSpin")
        .Method<&TouchInput::ApplySpinScaled>("ApplySpin")
        .Method<&TouchInput::ApplySpin>("ApplySpin");
    // Until this has run the table is null, so it must come before the first poll that stores a
    // touch.
    TouchInput::InitializeStatics();
}
} // namespace Morrowcart
