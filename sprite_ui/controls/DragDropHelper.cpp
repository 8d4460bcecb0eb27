/*
 * Runs the drag and drop of one host control, from the grab to an accepted drop or a return to the
 * start. A Begin event makes BeginDrag record the start position, a plane facing the camera and
 * the grab offset, which later position updates use to keep the control under the pointer. Events
 * go through OnDragDropEvent, which tells the handler list, the drop target and the host's object
 * in that order. An unhandled drop turns into CancelDrag, and the drag stays in its returning
 * state until the return has finished.
 */
#include "sprite_ui/controls/DragDropHelper.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/KitAnimation.h"
#include "sprite_ui/tweens/TransformTweens.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
using api::Vector3;

Vector3 PointAlong(const api::Ray& ray, float distance)
{
    return api::Vector3::op_Addition(ray.m_Origin,
                                     api::Vector3::op_MultiplyVectorScalar(ray.m_Direction, distance));
}

// Where the ray meets the plane; 0 when it runs parallel to it.
float DistanceToPlane(const api::Plane& plane, const api::Ray& ray)
{
    float enter = 0.0f;
    plane.Raycast(ray, enter);
    return enter;
}

// Needs a host, because the looked-up table is dereferenced at once; OnReturnFinished therefore
// tests the host before calling this.
const UIObjectCalls& CallsOfHost(IUIObject* host)
{
    return *UIObjectCallsOf(static_cast<ScriptingObject*>(host));
}
} // namespace

void PositionUpdater::Invoke(POINTER_INFO ptr)
{
    // The address is that of this call's own copy, so what a handler writes there does not reach
    // the caller's record.
    void* arguments[] = {&ptr};
    InvokeWithArguments(arguments);
}

void InternalHandler::Invoke(POINTER_INFO& ptr)
{
    // Here the address is the caller's own record, so a handler can change what the caller goes on
    // with.
    void* arguments[] = {&ptr};
    InvokeWithArguments(arguments);
}

void DragDropHelper::Construct()
{
    grabOffset = {0.0f, 0.0f, 0.0f};
    useDefaultReturn = true;
    // The method is bound by name, so the string must match the one given in
    // RegisterDragDropHelper.
    positionUpdater = NewDelegateTo<PositionUpdater>(this, "DefaultUpdateDragPosition");
}

void DragDropHelper::ConstructWithHost(IUIObject* value)
{
    host = value;
    Construct();
}

DragDropHelper* DragDropHelper::Make(IUIObject* value)
{
    auto* helper = script_runtime::New<DragDropHelper>();
    helper->ConstructWithHost(value);
    return helper;
}

void DragDropHelper::set_IsDragging(bool value)
{
    // CancelDrag returns at once when dragging is false, so it has to run before the assignment.
    // Setting true only raises the flag; the plane and start positions come from BeginDrag.
    if (!value && dragging)
        CancelDrag();
    dragging = value;
}

// Moving from target A to target B sends Exit while dropTarget is still A and Enter once it is B,
// so each object hears its own event; the host's object hears both. A null value gives only the
// Exit. The host's own object and the current target are ignored, so a repeated hover raises
// nothing.
void DragDropHelper::set_DropTarget(api::GameObject* value)
{
    ScriptingObject* self = static_cast<ScriptingObject*>(host);
    api::GameObject* own = CallsOfHost(host).get_transform(self)->get_gameObject();
    if (api::Object::op_Equality(value, own) || api::Object::op_Equality(value, dropTarget))
        return;
    if (Exists(dropTarget))
        Raise(DragDropEvent::Exit);
    dropTarget = value;
    if (Exists(value))
        Raise(DragDropEvent::Enter);
}

void DragDropHelper::UpdateDragPosition(POINTER_INFO ptr)
{
    if (positionUpdater != nullptr)
        positionUpdater->Invoke(ptr);
}

void DragDropHelper::DefaultUpdateDragPosition(POINTER_INFO ptr)
{
    ScriptingObject* self = static_cast<ScriptingObject*>(host);
    const UIObjectCalls& calls = CallsOfHost(host);
    // Stopping short of the plane by the drag offset lifts the control towards the ray's origin.
    // With a ray from (0,0,-10) along +z, the plane at z = 0 and an offset of 1, the distance is 9
    // and the point (0,0,-1); a grab offset of (2,0,0) puts the control at (2,0,-1).
    const float distance = DistanceToPlane(dragPlane, ptr.ray) - calls.get_DragOffset(self);
    calls.get_transform(self)->set_position(
        api::Vector3::op_Addition(grabOffset, PointAlong(ptr.ray, distance)));
}

void DragDropHelper::BeginDrag(const POINTER_INFO& ptr)
{
    ScriptingObject* self = static_cast<ScriptingObject*>(host);
    const UIObjectCalls& calls = CallsOfHost(host);
    dragging = true;
    // An acceptance left from an earlier drop must not count for this drag.
    dropHandled = false;
    api::Transform* transform = calls.get_transform(self);
    // Both start positions are taken before anything moves the control; the local one is what
    // OnReturnFinished restores.
    startLocalPosition = transform->get_localPosition();
    const Vector3 position = transform->get_position();

    api::Component* camera = ptr.camera;
    api::Camera* live = CameraOf(camera);
    const Vector3 facing =
        live != nullptr ? api::Vector3::op_UnaryNegation(live->get_transform()->get_forward()) : Vector3{};
    dragPlane.ConstructNormalPoint(facing, position);

    // This ray passes through the host's own screen point, not the pointer's, so the lifted start
    // lies in line with the resting control as the camera sees it.
    const api::Ray toHost =
        live != nullptr ? live->ScreenPointToRay(live->WorldToScreenPoint(position)) : api::Ray{};
    liftedStart = PointAlong(toHost, DistanceToPlane(dragPlane, toHost) - calls.get_DragOffset(self));
    // Brought into the parent's space, like startLocalPosition; without a parent, world and local
    // positions are the same.
    if (api::Transform* parent = transform->get_parent())
        liftedStart = parent->InverseTransformPoint(liftedStart);

    // Keeps the grabbed point under the pointer instead of centring the control on it: a control
    // at (5,0,0) grabbed at (3,0,0) gives (2,0,0), added again at each update.
    grabOffset =
        api::Vector3::op_Subtraction(position, PointAlong(ptr.ray, DistanceToPlane(dragPlane, ptr.ray)));
}

void DragDropHelper::OnDragDropEvent(KitDragDropParams params)
{
    if (params.evt == DragDropEvent::Begin)
    {
        // A Begin during the return is dropped whole, with no handler call and no message, so the
        // start positions are not overwritten by a place halfway back.
        if (returning)
            return;
        BeginDrag(params.ptr);
    }
    if (dragDropHandler != nullptr)
        dragDropHandler->Invoke(params);
    ScriptingString* message = ScriptingStringNew(ControlTexts::kDragDropMessage);
    ScriptingObject* boxed = script_runtime::BoxValue(params);
    if (Exists(dropTarget))
        dropTarget->SendMessage(message, boxed, kDontRequireReceiver);
    ScriptingObject* self = static_cast<ScriptingObject*>(host);
    CallsOfHost(host).get_transform(self)->get_gameObject()->SendMessage(message, boxed,
                                                                         kDontRequireReceiver);
    if (params.evt == DragDropEvent::Dropped && params.dragObj == host)
    {
        // Tested only after the handler and both messages have run, since they are the receivers'
        // chance to set dropHandled. A drop that names another object as dragObj is passed on but
        // ends nothing here.
        if (!dropHandled)
        {
            CancelDrag();
            return;
        }
        // Set directly, because set_IsDragging(false) would cancel the accepted drop; clearing the
        // target directly likewise raises no Exit.
        dragging = false;
        dropTarget = nullptr;
    }
}

void DragDropHelper::Raise(DragDropEvent evt)
{
    // The pointer record keeps its initial values, so receivers of these events must not expect
    // the dragging pointer's ray or camera in it.
    KitDragDropParams params{};
    params.evt = evt;
    params.dragObj = host;
    OnDragDropEvent(params);
}

void DragDropHelper::CancelDrag()
{
    if (!dragging)
        return;
    // Raised before the state is cleared, so the current drop target still receives Cancelled.
    Raise(DragDropEvent::Cancelled);
    dropTarget = nullptr;
    dropHandled = false;
    dragging = false;
    // Set before the animation starts, as its completion clears the flag. With useDefaultReturn
    // off nothing here clears it, and new drags are refused until it is cleared elsewhere.
    returning = true;
    if (useDefaultReturn)
        StartReturnAnimation();
    // The host gets a made-up release as ordinary input, then its pointers are retargeted to no
    // control, so neither side still holds the press.
    POINTER_INFO released{};
    released.evt = PointerEvent::ReleaseOff;
    ScriptingObject* self = static_cast<ScriptingObject*>(host);
    CallsOfHost(host).OnInput(self, released);
    if (UIManager::get_Exists())
        UIManager::get_Instance()->RetargetPointers(host, nullptr);
}

void DragDropHelper::StartReturnAnimation()
{
    ScriptingObject* self = static_cast<ScriptingObject*>(host);
    const UIObjectCalls& calls = CallsOfHost(host);
    // The target is the lifted start, not the resting place: with an offset of 1 the control
    // glides back one unit nearer the camera, and OnReturnFinished then sets it down.
    AnimatePosition::Do(calls.get_transform(self)->get_gameObject(), AnimMode::To, liftedStart,
                        KitAnimation::GetInterpolator(static_cast<EasingType>(calls.get_DragEasing(self))),
                        calls.get_DragEasingDuration(self), 0.0f, nullptr,
                        NewDelegateTo<CompletionDelegate>(this, "OnReturnFinished"));
}

void DragDropHelper::OnReturnFinished(KitAnimation*)
{
    ScriptingObject* self = static_cast<ScriptingObject*>(host);
    // The host may have been destroyed while the animation ran; then nothing is restored or
    // raised.
    if (self == nullptr || !Exists(static_cast<api::Object*>(self)))
        return;
    CallsOfHost(host).get_transform(self)->set_localPosition(startLocalPosition);
    // Cleared before CancelDone goes out, so a receiver of that event can already begin a new
    // drag.
    returning = false;
    Raise(DragDropEvent::CancelDone);
}

void DragDropHelper::AddDragDropHandler(DragDropDelegate* value)
{
    dragDropHandler = Combined(dragDropHandler, value);
}

void DragDropHelper::RemoveDragDropHandler(DragDropDelegate* value)
{
    dragDropHandler = Removed(dragDropHandler, value);
}

void DragDropHelper::AddInternalHandler(InternalHandler* value)
{
    // A list apart from dragDropHandler; OnDragDropEvent does not call it.
    internalHandler = Combined(internalHandler, value);
}

void DragDropHelper::RemoveInternalHandler(InternalHandler* value)
{
    internalHandler = Removed(internalHandler, value);
}

void RegisterDragDropHelper(script_runtime::ImageBuilder& image)
{
    // The method names here are also what NewDelegateTo binds to: DefaultUpdateDragPosition and
    // OnReturnFinished must keep theirs in step with the strings used above.
    ScriptingClass* helper =
        image.Class<DragDropHelper, ScriptingObject>("", "DragDropHelper")
            .Field<&DragDropHelper::host>("host")
            .Field<&DragDropHelper::positionUpdater>("positionUpdater")
            .Field<&DragDropHelper::internalHandler>("internalHandler")
            .Field<&DragDropHelper::grabOffset>("grabOffset")
            .Field<&DragDropHelper::startLocalPosition>("startLocalPosition")
            .Field<&DragDropHelper::liftedStart>("liftedStart")
            .Field<&DragDropHelper::dragPlane>("dragPlane")
            .Field<&DragDropHelper::dragging>("dragging")
            .Field<&DragDropHelper::returning>("returning")
            .Field<&DragDropHelper::useDefaultReturn>("useDefaultReturn")
            .Field<&DragDropHelper::dropTarget>("dropTarget")
            .Field<&DragDropHelper::dropHandled>("dropHandled")
            .Field<&DragDropHelper::dragDropHandler>("dragDropHandler")
            .Constructor<&DragDropHelper::Construct>()
            .Constructor<&DragDropHelper::ConstructWithHost>()
            .Method<&DragDropHelper::get_IsDragging>("get_IsDragging")
            .Method<&DragDropHelper::set_IsDragging>("set_IsDragging")
            .Method<&DragDropHelper::get_IsReturning>("get_IsReturning")
            .Method<&DragDropHelper::EndReturn>("EndReturn")
            .Method<&DragDropHelper::get_DropTarget>("get_DropTarget")
            .Method<&DragDropHelper::set_DropTarget>("set_DropTarget")
            .Method<&DragDropHelper::get_DropHandled>("get_DropHandled")
            .Method<&DragDropHelper::set_DropHandled>("set_DropHandled")
            .Method<&DragDropHelper::get_UseDefaultReturn>("get_UseDefaultReturn")
            .Method<&DragDropHelper::set_UseDefaultReturn>("set_UseDefaultReturn")
            .Method<&DragDropHelper::get_DragPlane>("get_DragPlane")
            .Method<&DragDropHelper::SetPositionUpdater>("SetPositionUpdater")
            .Method<&DragDropHelper::UpdateDragPosition>("UpdateDragPosition")
            .Method<&DragDropHelper::DefaultUpdateDragPosition>("DefaultUpdateDragPosition")
            .Method<&DragDropHelper::CancelDrag>("CancelDrag")
            .Method<&DragDropHelper::StartReturnAnimation>("StartReturnAnimation")
            .Method<&DragDropHelper::OnReturnFinished>("OnReturnFinished")
            .Method<&DragDropHelper::OnDragDropEvent>("OnDragDropEvent")
            .Method<&DragDropHelper::AddDragDropHandler>("AddDragDropHandler")
            .Method<&DragDropHelper::RemoveDragDropHandler>("RemoveDragDropHandler")
            .Method<&DragDropHelper::SetDragDropHandler>("SetDragDropHandler")
            .Method<&DragDropHelper::SetInternalHandler>("SetInternalHandler")
            .Method<&DragDropHelper::AddInternalHandler>("AddInternalHandler")
            .Method<&DragDropHelper::RemoveInternalHandler>("RemoveInternalHandler")
            .Method<&DragDropHelper::GetInternalHandler>("GetInternalHandler")
            .Get();
    // The delegate classes come last because they are nested in the helper class, which must exist
    // first.
    api::RegisterDelegateClass<PositionUpdater>(image, "DragDropHelper", "PositionUpdater").NestedIn(helper);
    api::RegisterDelegateClass<InternalHandler>(image, "DragDropHelper", "InternalHandler").NestedIn(helper);
}
} // namespace SpriteUI
