/*
 * Each pass sends the records of the polled slots, camera by camera, and then the ray record
 * through DispatchPointer, which picks a handler by the record's event unless the target is
 * already being dragged. The handlers cast the record's ray, resolve the hit to a control and
 * compare it with the record's target, the state carried from one frame to the next. Hits on
 * non-controls are queued and delivered at the end of the pass, when it is known which slots were
 * over a control. SendCopy and ReleaseRecord change the event in the shared tempPtr, so the record
 * keeps its own. The release, retarget and query methods work on the same records, activePointers
 * and overUI.
 */
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/support/KitColliders.h"

#include <algorithm>

// The frame dispatch of the input manager: which control each pointer record is over or pressed on, the
// events delivered to it, drags, the focus moves of presses, the non-UI hits, and the releases and queries
// that controls and the game call.
namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The hits of a drag's casts: the script array of the last cast-all (null when it hit nothing).
struct DropHits
{
    ScriptingArrayOf<api::RaycastHit>* hits;

    // A null array counts as zero hits, so testing the count first keeps the index operator off a
    // null array.
    uint64_t Count() const { return hits != nullptr ? hits->length : 0; }
    const api::RaycastHit& operator[](uint64_t index) const { return (*hits)[index]; }
};

const UIObjectCalls* CallsOf(IUIObject* control)
{
    return UIObjectCallsOf(control);
}

// A control for which no call table is found gets nothing.
void Deliver(IUIObject* control, const POINTER_INFO& ptr)
{
    if (const UIObjectCalls* calls = CallsOf(control))
        calls->OnInput(control, ptr);
}

// Compares with the engine's own equality rather than by handle address.
bool SameObject(api::Object* a, api::Object* b)
{
    return api::Object::op_Equality(a, b);
}

bool IncludesRay(PointerSource source)
{
    return source == PointerSource::RayOnly || source == PointerSource::MouseAndRay ||
           source == PointerSource::TouchAndRay;
}
} // namespace

// The camera is tested before its game object is asked for, so a missing camera counts as not
// live. The index must be in range.
bool UIManager::IsCameraLive(int32_t cameraIndex)
{
    api::Component* camera = CameraAt(cameraIndex)->camera;
    return api::Object::op_Implicit(camera) && camera->get_gameObject()->get_activeInHierarchy();
}

// A slot outside the array is ignored, so callers may pass a record's id unchecked, as
// DispatchRelease does.
void UIManager::SetOverUI(int32_t slot)
{
    if (slot >= 0 && overUI != nullptr && slot < static_cast<int32_t>(overUI->length))
        (*overUI)[static_cast<size_t>(slot)] = true;
}

// The copy lives in the one tempPtr, which the next SendCopy or ReleaseRecord overwrites.
void UIManager::SendCopy(IUIObject* control, const POINTER_INFO& ptr, PointerEvent evt)
{
    tempPtr.Copy(ptr);
    tempPtr.evt = evt;
    Deliver(control, tempPtr);
}

void UIManager::DispatchInput()
{
    nonUIHitCount = 0;
    rayNonUIHit = false;
    // The marks are cleared only here, so between passes IsPointerOverUI and IsAnyPointerOverUI
    // answer from the last one.
    if (overUI != nullptr)
        std::fill_n(overUI->Elements(), overUI->length, false);

    for (int32_t k = 0; k < activeCount; ++k)
    {
        const int32_t slot = (*activePointers)[static_cast<size_t>(k)];
        for (int32_t cameraIndex = 0; cameraIndex < CameraCount(); ++cameraIndex)
        {
            if (!IsCameraLive(cameraIndex))
                continue;
            DispatchPointer(PointerAt(cameraIndex, slot), cameraIndex);
            if (pointerListener != nullptr)
                pointerListener->Invoke(PointerAt(cameraIndex, slot));
            // The first camera that puts the slot over a control wins. If camera 0 finds a button,
            // camera 1's record for this slot is neither cast nor passed to pointerListener in
            // this pass.
            if ((*overUI)[static_cast<size_t>(slot)])
                break;
        }
    }
    if (IncludesRay(pointerSource) && rayPointerOn)
    {
        // The index -1 marks the ray record, which belongs to no input camera; QueueNonUIHit tests
        // for it.
        DispatchPointer(rayPtr, -1);
        if (rayListener != nullptr)
            rayListener->Invoke(rayPtr);
    }
    // Must follow the whole pass, since a slot queued through one camera may still be marked as
    // over a control through a later one.
    FlushNonUIHits();
}

void UIManager::DispatchPointer(POINTER_INFO& ptr, int32_t cameraIndex)
{
    const UIObjectCalls* targetCalls = CallsOf(ptr.target);
    bool markOver = true;
    // While the target is dragged, the event handlers are bypassed: it gets drag-and-drop events
    // instead of input events, and its slot still counts as over a control.
    if (targetCalls != nullptr && targetCalls->get_IsDragging(ptr.target))
        UpdateDrag(ptr);
    else
        switch (ptr.evt)
        {
        case PointerEvent::Press:
            markOver = DispatchPress(ptr, cameraIndex);
            break;
        case PointerEvent::Release:
        case PointerEvent::Tap:
            markOver = DispatchRelease(ptr, cameraIndex);
            break;
        case PointerEvent::None:
        case PointerEvent::Move:
            markOver = DispatchHover(ptr, cameraIndex);
            break;
        case PointerEvent::Drag:
            markOver = DispatchDrag(ptr, cameraIndex);
            break;
        default:
            break;
        }
    // The target is read after the handler ran, so a handler that cleared it leaves the slot
    // unmarked even when it returned true.
    if (markOver && ptr.target != nullptr && ptr.id >= 0)
        SetOverUI(ptr.id);
}

bool UIManager::CastRecord(POINTER_INFO& ptr)
{
    if (!api::Physics::Raycast(ptr.ray, tempHit, ptr.rayDepth, ptr.layerMask))
    {
        ptr.hit = api::RaycastHit{};
        return false;
    }
    ptr.hit = tempHit;
    return true;
}

IUIObject* UIManager::FindCandidate(POINTER_INFO& ptr)
{
    api::Collider* collider = HitColliderOf(ptr.hit);
    if (collider == nullptr)
        return nullptr;
    auto* control = collider->get_gameObject()->GetComponent<IUIObject>();
    const UIObjectCalls* calls = CallsOf(control);
    // The answer of GetControl, not the component found on the collider, becomes the candidate; a
    // null answer makes the hit a non-UI hit.
    tempObj = calls != nullptr ? calls->GetControl(control, ptr) : nullptr;
    return tempObj;
}

bool UIManager::DispatchPress(POINTER_INFO& ptr, int32_t cameraIndex)
{
    const bool hit = CastRecord(ptr);
    IUIObject* candidate = nullptr;
    if (hit)
    {
        candidate = FindCandidate(ptr);
        if (candidate == nullptr)
            QueueNonUIHit(ptr.id, cameraIndex);
    }
    // The old target must hear of the move before it is overwritten below.
    if (hit && ptr.target != nullptr && ptr.target != candidate && !blockInput)
        SendCopy(ptr.target, ptr, PointerEvent::MoveOff);
    // Under a block a press reaches no control: the old target is released and forgotten, but the
    // focus rule for empty presses still runs.
    if (blockInput)
    {
        if (ptr.target != nullptr)
        {
            SendCopy(ptr.target, ptr, PointerEvent::ReleaseOff);
            ptr.target = nullptr;
        }
        FocusOnEmptyPress(ptr);
        return true;
    }
    ptr.target = candidate;
    if (ptr.target == nullptr)
    {
        FocusOnEmptyPress(ptr);
        return true;
    }
    Deliver(ptr.target, ptr);
    // The target is tested again because the control's own handler may have retargeted or cleared
    // it through RetargetPointers. Mouse and touch presses move the focus regardless of
    // focusWithRay; a ray press needs it set.
    if (ptr.target != nullptr && ptr.target != focusObj && (ptr.kind != PointerKind::Ray || focusWithRay))
        set_FocusObject(ptr.target);
    return true;
}

void UIManager::FocusOnEmptyPress(const POINTER_INFO& ptr)
{
    // With focusWithRay off, a mouse press compares false with false and clears the focus, while a
    // ray press compares true with false and leaves it.
    if ((ptr.kind == PointerKind::Ray) == focusWithRay)
        set_FocusObject(nullptr);
}

bool UIManager::DispatchRelease(POINTER_INFO& ptr, int32_t cameraIndex)
{
    IUIObject* candidate = nullptr;
    if (CastRecord(ptr))
    {
        candidate = FindCandidate(ptr);
        if (candidate == nullptr)
            QueueNonUIHit(ptr.id, cameraIndex);
    }
    // Also taken when both are null, and then nothing is delivered.
    if (candidate == ptr.target)
    {
        if (ptr.target != nullptr)
        {
            Deliver(ptr.target, ptr);
            // Marked here because a touch loses its target below, before DispatchPointer could
            // mark the slot.
            SetOverUI(ptr.id);
        }
    }
    else
    {
        if (ptr.target != nullptr)
        {
            // A release away from the target turns into ReleaseOff, but a tap stays a tap for the
            // target even when the ray now hits something else. The old target gets its event
            // under blockInput too, so a control pressed before the block still learns of the
            // release.
            SendCopy(ptr.target, ptr,
                     ptr.evt == PointerEvent::Release ? PointerEvent::ReleaseOff : PointerEvent::Tap);
            SetOverUI(ptr.id);
        }
        if (!blockInput)
            ptr.target = candidate;
        // The newly hit control gets a plain release but not a tap, since the press was not its
        // own.
        if (candidate != nullptr && ptr.evt != PointerEvent::Tap && !blockInput)
            Deliver(candidate, ptr);
    }
    // A lifted finger cannot hover, so its record keeps no target; a mouse or ray record keeps one
    // for the next hover.
    if (ptr.kind == PointerKind::Touch)
    {
        ptr.target = nullptr;
        return false;
    }
    return true;
}

bool UIManager::DispatchHover(POINTER_INFO& ptr, int32_t cameraIndex)
{
    if (!CastRecord(ptr))
    {
        if (ptr.target != nullptr)
        {
            // Written into the record itself, so pointerListener or rayListener sees MoveOff as
            // well.
            if (!ptr.isDown)
                ptr.evt = PointerEvent::MoveOff;
            Deliver(ptr.target, ptr);
        }
        // A held pointer keeps its target when the ray leaves it, so that control still gets the
        // release.
        if (ptr.isDown)
            return true;
        ptr.target = nullptr;
        return false;
    }
    IUIObject* candidate = FindCandidate(ptr);
    if (candidate == nullptr)
        QueueNonUIHit(ptr.id, cameraIndex);
    // While the button is down the target stays captured: the candidate under the ray does not
    // replace it.
    if (ptr.isDown)
    {
        if (ptr.target != nullptr && !blockInput)
            Deliver(ptr.target, ptr);
        return true;
    }
    if (ptr.target != nullptr && ptr.target != candidate && !blockInput)
        SendCopy(ptr.target, ptr, PointerEvent::MoveOff);
    if (!blockInput)
        ptr.target = candidate;
    if (ptr.target == nullptr)
        return false;
    // A record whose ray starts exactly at rayTransform has already taken its new target, but gets
    // no Move, and its slot is not marked from here.
    if (api::Object::op_Implicit(rayTransform) &&
        api::Vector3::op_Equality(ptr.ray.m_Origin, rayTransform->get_position()))
        return false;
    ptr.evt = PointerEvent::Move;
    Deliver(ptr.target, ptr);
    return true;
}

bool UIManager::DispatchDrag(POINTER_INFO& ptr, int32_t cameraIndex)
{
    // The cast comes first in the test so that the record's hit is refreshed even when there is a
    // target.
    if (CastRecord(ptr) && ptr.target == nullptr)
        QueueNonUIHit(ptr.id, cameraIndex);
    if (ptr.target == nullptr)
        return false;
    // The target is kept and the slot still counts as over it; only the delivery and the start of
    // a drag are held back.
    if (blockInput)
        return true;
    Deliver(ptr.target, ptr);
    // Looked up after the delivery, since the control's handler may have changed the target. A
    // drag starts only once the movement has ended the tap.
    const UIObjectCalls* calls = CallsOf(ptr.target);
    if (calls != nullptr && calls->get_IsDraggable(ptr.target) && !ptr.isTap &&
        calls->get_InputEnabled(ptr.target))
        BeginDrag(ptr);
    return true;
}

// The caller has already checked that the target has a call table. Begin goes out before the first
// position update; once the control reports that it is dragging, later passes go to UpdateDrag.
void UIManager::BeginDrag(POINTER_INFO& ptr)
{
    const UIObjectCalls* calls = CallsOf(ptr.target);
    KitDragDropParams params{};
    params.evt = DragDropEvent::Begin;
    params.dragObj = ptr.target;
    params.ptr = ptr;
    calls->OnDragDropEvent(ptr.target, params);
    calls->UpdateDragPosition(ptr.target, ptr);
}

api::GameObject* UIManager::FindDropTarget(POINTER_INFO& ptr)
{
    const UIObjectCalls* calls = CallsOf(ptr.target);
    api::Transform* own = calls->get_transform(ptr.target);
    const int32_t dropMask = calls->get_DropMask(ptr.target);
    // Only layers in both masks are cast: a layer mask of 0110 and a drop mask of 0011 leave 0010.
    DropHits drop{api::Physics::RaycastAll(ptr.ray, ptr.rayDepth, ptr.layerMask & dropMask)};
    // The dragged object usually lies under the pointer itself, so a single hit on it means that
    // nothing was found to drop on. The capture is by reference, so the test follows each new
    // cast.
    auto onlyOnTarget = [&] { return drop.Count() == 1 && SameObject(drop[0].get_transform(), own); };

    // The other cameras are tried only when the record's own ray found nothing to drop on, and
    // only for ids that have a slot. The search stops at the first camera with a usable hit.
    if ((drop.Count() == 0 || onlyOnTarget()) && ptr.id >= 0 && ptr.id < pointerCount)
        for (int32_t cameraIndex = 0; cameraIndex < CameraCount(); ++cameraIndex)
        {
            if (SameObject(CameraAt(cameraIndex)->camera, ptr.camera))
                continue;
            const POINTER_INFO& other = PointerAt(cameraIndex, ptr.id);
            drop.hits = api::Physics::RaycastAll(other.ray, other.rayDepth, other.layerMask & dropMask);
            if (drop.Count() == 0 || onlyOnTarget())
                continue;
            break;
        }

    const api::RaycastHit* nearest = nullptr;
    for (uint64_t index = 0; index < drop.Count(); ++index)
    {
        const api::RaycastHit& hit = drop[index];
        // Distances decide, so the order of the hits does not matter. With the dragged object at
        // 2, one object at 7 and another at 5, the one at 5 is returned.
        if (!SameObject(hit.get_transform(), own) &&
            (nearest == nullptr || hit.get_distance() < nearest->get_distance()))
            nearest = &hit;
    }
    return nearest != nullptr ? nearest->get_transform()->get_gameObject() : nullptr;
}

void UIManager::UpdateDrag(POINTER_INFO& ptr)
{
    const UIObjectCalls* calls = CallsOf(ptr.target);
    calls->UpdateDragPosition(ptr.target, ptr);
    // Set before the event below, so a handler of Dragged or Dropped finds this frame's drop
    // target.
    calls->set_DropTarget(ptr.target, FindDropTarget(ptr));

    KitDragDropParams params{};
    params.dragObj = ptr.target;
    params.ptr = ptr;
    // A pointer that did not move still reports Dragged. Events other than these three update the
    // position and drop target but send no drag event.
    if (ptr.evt == PointerEvent::None || ptr.evt == PointerEvent::Drag)
        params.evt = DragDropEvent::Dragged;
    else if (ptr.evt == PointerEvent::Release)
        params.evt = DragDropEvent::Dropped;
    else
        return;
    calls->OnDragDropEvent(ptr.target, params);
}

void UIManager::QueueNonUIHit(int32_t slot, int32_t cameraIndex)
{
    if (nonUIHitListener == nullptr)
        return;
    if (cameraIndex == -1)
    {
        rayNonUIHit = true;
        return;
    }
    if (slot < 0 || slot >= pointerSlots)
        return;
    const size_t index = static_cast<size_t>(slot);
    // A slot is queued once, with the first camera that hit a non-control: if slot 2 hits scenery
    // through cameras 0 and 1, only the pair 2, 0 is stored.
    if ((*overUI)[index] || (*nonUIQueued)[index])
        return;
    (*nonUIQueued)[index] = true;
    (*nonUIHits)[static_cast<size_t>(nonUIHitCount++)] = NonUIHit{slot, cameraIndex};
}

void UIManager::FlushNonUIHits()
{
    if (nonUIHitListener == nullptr)
        return;
    for (int32_t entry = 0; entry < nonUIHitCount; ++entry)
    {
        // The queued flag is cleared before the skip below, otherwise a skipped slot could not be
        // queued in later passes.
        const NonUIHit queued = (*nonUIHits)[static_cast<size_t>(entry)];
        (*nonUIQueued)[static_cast<size_t>(queued.pointerIndex)] = false;
        // Drops a slot that hit scenery through camera 0 but a control through camera 1.
        if ((*overUI)[static_cast<size_t>(queued.pointerIndex)])
            continue;
        nonUIHitListener->Invoke(PointerAt(queued.cameraIndex, queued.pointerIndex));
    }
    if (rayNonUIHit)
        nonUIHitListener->Invoke(rayPtr);
}

void UIManager::ReleaseRecord(POINTER_INFO& ptr)
{
    if (ptr.target == nullptr)
        return;
    tempPtr.Copy(ptr);
    tempPtr.isTap = false;
    tempPtr.evt = PointerEvent::ReleaseOff;
    IUIObject* target = ptr.target;
    // Forgotten before the delivery, so a control that releases the pointer again from its handler
    // finds no target and does not get a second ReleaseOff.
    ptr.target = nullptr;
    Deliver(target, tempPtr);
}

void UIManager::ReleasePointer(int32_t slot)
{
    if (pointers == nullptr || slot < 0 || slot >= pointerCount)
        return;
    for (int32_t cameraIndex = 0; cameraIndex < CameraCount(); ++cameraIndex)
        if (IsCameraLive(cameraIndex))
            ReleaseRecord(PointerAt(cameraIndex, slot));
}

// With slots 0, 1 and 2 polled and slot 1 given, 0 and 2 are released. The ray record is left
// alone, and a slot that was not polled spares none of the polled ones.
void UIManager::ReleaseOtherPointers(int32_t slot)
{
    for (int32_t k = 0; k < activeCount; ++k)
    {
        const int32_t other = (*activePointers)[static_cast<size_t>(k)];
        if (other == slot)
            continue;
        for (int32_t cameraIndex = 0; cameraIndex < CameraCount(); ++cameraIndex)
            if (IsCameraLive(cameraIndex))
                ReleaseRecord(PointerAt(cameraIndex, other));
    }
}

// Swaps targets silently: neither control gets an event. The ray record is included.
void UIManager::RetargetPointers(IUIObject* from, IUIObject* to)
{
    for (int32_t k = 0; k < activeCount; ++k)
    {
        const int32_t slot = (*activePointers)[static_cast<size_t>(k)];
        for (int32_t cameraIndex = 0; cameraIndex < CameraCount(); ++cameraIndex)
            if (IsCameraLive(cameraIndex) && PointerAt(cameraIndex, slot).target == from)
                PointerAt(cameraIndex, slot).target = to;
    }
    if (rayPtr.target == from)
        rayPtr.target = to;
}

// Unlike ReleasePointer, this sends the control no ReleaseOff.
void UIManager::DetargetControl(IUIObject* control)
{
    RetargetPointers(control, nullptr);
}

bool UIManager::IsPointerOverUI(int32_t slot)
{
    // Makes the answer belong to this frame even when the caller runs before the manager's own
    // update.
    UpdateOnce();
    if (slot == -1)
        return rayPtr.target != nullptr;
    if (overUI == nullptr || pointerSlots == 0)
        return false;
    // Slots are clamped, not rejected: with 4 slots, slot 9 reads index 3, in line with high
    // finger ids sharing the last touch slot.
    return (*overUI)[static_cast<size_t>(std::clamp(slot, 0, pointerSlots - 1))];
}

bool UIManager::IsAnyPointerOverUI()
{
    UpdateOnce();
    if (rayPtr.target != nullptr)
        return true;
    return overUI != nullptr && std::any_of(overUI->Elements(), overUI->Elements() + overUI->length,
                                            [](bool over) { return over; });
}

bool UIManager::GetPointerForControl(IUIObject* control, POINTER_INFO& ptr)
{
    for (int32_t k = 0; k < activeCount; ++k)
    {
        const int32_t slot = (*activePointers)[static_cast<size_t>(k)];
        for (int32_t cameraIndex = 0; cameraIndex < CameraCount(); ++cameraIndex)
        {
            if (!IsCameraLive(cameraIndex) || PointerAt(cameraIndex, slot).target == nullptr)
                continue;
            if (PointerAt(cameraIndex, slot).target == control)
            {
                ptr = PointerAt(cameraIndex, slot);
                return true;
            }
            // The first live camera with a target speaks for the slot; if that target is another
            // control, later cameras are not searched.
            break;
        }
    }
    // The null test keeps a null control from matching a ray record without a target.
    if (rayPtr.target != nullptr && rayPtr.target == control)
    {
        ptr = rayPtr;
        return true;
    }
    ptr = POINTER_INFO{};
    return false;
}

bool UIManager::GetPointer(int32_t slot, int32_t cameraIndex, POINTER_INFO& ptr)
{
    // Emptied first, so each false return leaves the caller an empty record.
    ptr = POINTER_INFO{};
    if (cameraIndex < 0 || CameraCount() == 0 || slot < 0 || cameraIndex >= CameraCount() ||
        slot >= pointerSlots || activePointers == nullptr)
        return false;
    const int32_t* polled = activePointers->Elements();
    // Only the first activeCount entries belong to this frame, so the search stops there; a valid
    // slot that was not polled gives false.
    if (std::find(polled, polled + activeCount, slot) == polled + activeCount)
        return false;
    ptr = PointerAt(cameraIndex, slot);
    return true;
}
} // namespace SpriteUI
