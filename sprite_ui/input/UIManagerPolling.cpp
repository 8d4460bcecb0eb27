/*
 * Turns mouse, touch and ray state into pointer records that hold an event, a movement, a tap flag
 * and a ray. BeginPress opens a press with a new action number, the tap flag is withdrawn once the
 * pointer strays too far, and the end of the press reads that flag to choose between Tap and
 * Release. The mouse and ray pollers measure movement against the position stored by an earlier
 * poll, so the stored position and ray must be used before they are overwritten.
 */
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/input/Input.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/input/UIManagerTexts.h"

#include <algorithm>
#include <cmath>

// The three pollers of the input manager: each turns its device's state into the first input camera's
// records, and the mouse and touch pollers mirror the input state into the other cameras' records.
namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The scroll axis's name, made once per runtime (the static pointer is a root of the collector); the kit's
// image registration forgets it with the runtime that made it.
ScriptingString* g_ScrollAxisName = nullptr;

ScriptingString* ScrollAxisName()
{
    if (g_ScrollAxisName == nullptr)
        g_ScrollAxisName = ScriptingStringNew(UIManagerTexts::kScrollAxis);
    return g_ScrollAxisName;
}

api::Vector3 Subtract(api::Vector3 a, api::Vector3 b)
{
    return api::Vector3::op_Subtraction(a, b);
}
} // namespace

// Both pointers refer to objects of the runtime that is going away. With the name reset to null,
// the next ScrollAxisName call makes a new string in the new runtime.
void ForgetUIManagerStatics()
{
    UIManager::instance = nullptr;
    g_ScrollAxisName = nullptr;
}

// The action number goes up with each press from the mouse, a touch or the ray, so a receiver can
// tell a new press from further events of one it has already handled. Reset runs first so that the
// values set below it stay.
void UIManager::BeginPress(POINTER_INFO& ptr, api::Vector3 pressPoint)
{
    ptr.Reset(actionCounter++);
    ptr.evt = PointerEvent::Press;
    ptr.isDown = true;
    ptr.pressPos = pressPoint;
    ptr.isTap = true;
    ptr.pressTime = api::Time::get_time();
    ptr.target = nullptr;
}

// The axes are tested separately, so the allowed area is a square around the press point. With a
// threshold of 8, a stray of 6 across and 7 up is still a tap, though its length is about 9.2. The
// flag is only ever cleared here, so moving back does not restore the tap.
void UIManager::TestTapThreshold(POINTER_INFO& ptr, api::Vector3 position)
{
    dragDistance = Subtract(ptr.pressPos, position);
    if (std::fabs(dragDistance.x) > dragThreshold || std::fabs(dragDistance.y) > dragThreshold)
        ptr.isTap = false;
}

void UIManager::PollMouse()
{
    mouseButtonDown = api::Input::GetMouseButton(0);
    const float scroll = api::Input::GetAxis(ScrollAxisName()) * realDelta;
    const api::Vector3 position = api::Input::get_mousePosition();
    POINTER_INFO& ptr = PointerAt(0, 0);
    // The record still has the last poll's position here; it is replaced after the branches have
    // taken their delta from it.
    const bool moved = api::Vector3::op_Inequality(position, ptr.screenPos);
    if (mouseButtonDown && !ptr.isDown)
    {
        BeginPress(ptr, position);
        ptr.delta = Subtract(position, ptr.screenPos);
    }
    else if (mouseButtonDown)
    {
        if (moved)
        {
            ptr.evt = PointerEvent::Drag;
            ptr.delta = Subtract(position, ptr.screenPos);
            ptr.screenPos = position;
            if (ptr.isTap)
                TestTapThreshold(ptr, position);
        }
        else
        {
            ptr.evt = PointerEvent::None;
            ptr.delta = api::Vector3{};
        }
    }
    else if (ptr.isDown)
    {
        ptr.delta = Subtract(position, ptr.screenPos);
        ptr.screenPos = position;
        // The pointer may have moved since the last poll, so the threshold is tested once more
        // before the flag decides between Tap and Release.
        if (ptr.isTap)
            TestTapThreshold(ptr, position);
        ptr.evt = ptr.isTap ? PointerEvent::Tap : PointerEvent::Release;
        ptr.isDown = false;
        ptr.pressTime = 0.0f;
    }
    else if (moved)
    {
        ptr.evt = PointerEvent::Move;
        ptr.delta = Subtract(position, ptr.screenPos);
    }
    else
    {
        ptr.evt = PointerEvent::None;
        ptr.delta = api::Vector3{};
    }
    // The wheel travels in delta.z beside whatever event was chosen, so even a record whose event
    // is None can carry a scroll.
    if (scroll != 0.0f)
        ptr.delta.z = scroll;
    ptr.screenPos = position;
    ptr.prevRay = ptr.ray;
    ptr.ray = CameraRay(CameraAt(0)->camera, ptr.screenPos);

    // The other cameras see the same input but need their own ray through the same screen
    // position. An inactive camera is passed over and its record is left as it was.
    for (int32_t index = 1; index < CameraCount();)
    {
        api::Component* camera = CameraAt(index)->camera;
        if (!api::Object::op_Implicit(camera))
        {
            // The index is not advanced after a removal, so the entry that takes this place is
            // tested next.
            RemoveCamera(index);
            continue;
        }
        if (camera->get_gameObject()->get_activeInHierarchy())
        {
            POINTER_INFO& mirror = PointerAt(index, 0);
            mirror.CopyInputState(PointerAt(0, 0));
            mirror.prevRay = mirror.ray;
            mirror.ray = CameraRay(camera, mirror.screenPos);
        }
        ++index;
    }
}

void UIManager::PollTouches()
{
    // Touches beyond the number of pointers are ignored for this poll.
    activeCount = std::min(pointerCount, api::Input::get_touchCount());
    for (int32_t k = 0; k < activeCount; ++k)
    {
        api::Touch touch = api::Input::GetTouch(k);
        // Finger ids past the table fall into the last slot: with 5 slots, finger 7 uses slot 4.
        // The slot is noted under the touch's index, which lets the mirroring loop below find the
        // same records.
        const int32_t slot = touch.get_fingerId() < touchSlots ? touch.get_fingerId() : touchSlots - 1;
        (*activePointers)[static_cast<size_t>(k)] = slot;
        POINTER_INFO& ptr = PointerAt(0, slot);
        const api::Vector3 position = api::Vector3::op_ImplicitFromVector2(touch.get_position());
        const api::Vector3 touchDelta = api::Vector3::op_ImplicitFromVector2(touch.get_deltaPosition());
        switch (touch.get_phase())
        {
        case 0:
            BeginPress(ptr, position);
            break;
        case 1:
            ptr.evt = PointerEvent::Drag;
            ptr.delta = touchDelta;
            ptr.screenPos = position;
            TestTapThreshold(ptr, position);
            break;
        case 2:
            ptr.evt = PointerEvent::None;
            ptr.delta = api::Vector3{};
            break;
        // Any phase other than 0, 1 and 2 ends the press, as a Tap if the flag survived the drags.
        default:
            ptr.evt = ptr.isTap ? PointerEvent::Tap : PointerEvent::Release;
            ptr.delta = touchDelta;
            ptr.isDown = false;
            ptr.pressTime = 0.0f;
            break;
        }
        ptr.screenPos = position;
        ptr.prevRay = ptr.ray;
        ptr.ray = CameraRay(CameraAt(0)->camera, ptr.screenPos);
    }

    for (int32_t index = 1; index < CameraCount(); ++index)
        for (int32_t k = 0; k < activeCount; ++k)
        {
            const int32_t slot = (*activePointers)[static_cast<size_t>(k)];
            POINTER_INFO& mirror = PointerAt(index, slot);
            mirror.CopyInputState(PointerAt(0, slot));
            mirror.prevRay = mirror.ray;
            mirror.ray = CameraRay(CameraAt(index)->camera, mirror.screenPos);
        }
}

void UIManager::PollRay()
{
    if (!rayPointerOn)
        return;
    bool down;
    if (rayButtonName != nullptr && rayButtonName->length > 0)
        down = api::Input::GetButton(rayButtonName);
    else
    {
        // Once counts as down for a single poll. That poll gives a Press, and the next one finds
        // Up with the record still down and gives a Tap.
        down = rayActive != RayButtonState::Up;
        if (rayActive == RayButtonState::Once)
            rayActive = RayButtonState::Up;
    }
    if (!api::Object::op_Implicit(rayTransform))
        return;

    const api::Vector3 origin = api::Vector3::op_Addition(rayTransform->get_position(), rayOffset);
    const api::Vector3 forward = rayTransform->get_forward();
    // The ray has no screen position, so the point at rayDepth along it is stored in screenPos
    // instead. From origin (0, 0, 0) along (0, 0, 1) with a depth of 10, it is (0, 0, 10).
    const api::Vector3 point =
        api::Vector3::op_Addition(origin, api::Vector3::op_MultiplyVectorScalar(forward, rayDepth));
    POINTER_INFO& ptr = rayPtr;
    if (down && !ptr.isDown)
    {
        BeginPress(ptr, point);
        ptr.delta = Subtract(point, ptr.screenPos);
        ptr.screenPos = point;
    }
    else if (down)
    {
        // Stillness is judged by the ray itself, not by the point, because the origin and
        // direction can both change and still meet at the same point.
        if (api::Vector3::op_Equality(forward, ptr.ray.m_Direction) &&
            api::Vector3::op_Equality(origin, ptr.ray.m_Origin))
        {
            ptr.evt = PointerEvent::None;
            ptr.delta = api::Vector3{};
        }
        else
        {
            ptr.evt = PointerEvent::Drag;
            ptr.delta = Subtract(point, ptr.screenPos);
            ptr.screenPos = point;
            // Squared lengths are compared, which saves a square root: with a threshold of 0.5, a
            // stray of 0.6 gives 0.36 against 0.25 and ends the tap.
            if (ptr.isTap && api::Vector3::SqrMagnitude(Subtract(ptr.pressPos, point)) >
                                 rayDragThreshold * rayDragThreshold)
                ptr.isTap = false;
        }
    }
    else if (ptr.isDown)
    {
        ptr.evt = ptr.isTap ? PointerEvent::Tap : PointerEvent::Release;
        ptr.delta = Subtract(point, ptr.screenPos);
        ptr.screenPos = point;
        ptr.isDown = false;
        ptr.pressTime = 0.0f;
    }
    else if (api::Vector3::op_Inequality(point, ptr.screenPos))
    {
        ptr.evt = PointerEvent::Move;
        ptr.delta = Subtract(point, ptr.screenPos);
        ptr.screenPos = point;
    }
    else
    {
        ptr.evt = PointerEvent::None;
        ptr.delta = api::Vector3{};
    }
    // The old ray is saved only now, since the drag test above compares against it.
    ptr.prevRay = ptr.ray;
    ptr.ray.Construct(origin, forward);
}
} // namespace SpriteUI
