/*
 * Carries pointer input from a mesh in the scene into the view of a screen camera, and switches
 * that camera's object off while the screen is idle. GetControl finds the control behind a mesh
 * hit; ScanControls and AddControl attach OnControlInput to controls, and it rewrites the pointer
 * record in place. Idle handling rests on deactivationPending and the DeactivateLater coroutine:
 * control input cancels a pending switch-off, and leaving a control schedules a new one. Construct
 * must run first, since scanning and adding use the controls list without a null test.
 */
#include "sprite_ui/controls/UIVirtualScreen.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"

#include <limits>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The cast is unchecked, so the control must be an engine component as well as an IUIObject.
api::GameObject* ObjectOf(IUIObject* control)
{
    return reinterpret_cast<api::Component*>(control)->get_gameObject();
}
} // namespace

void UIVirtualScreen::Construct()
{
    // -1 has every bit set, so the raycasts skip no layer until a mask is chosen.
    layerMask = -1;
    rayDepth = std::numeric_limits<float>::infinity();
    autoScanControls = true;
    controls = script_runtime::New<ScriptingList<IUIObject*>>();
    MonoBehaviour::Construct();
}

void UIVirtualScreen::Awake()
{
    if (api::MeshCollider* collider = ColliderOfKind<api::MeshCollider>(get_gameObject()))
        collider->set_isTrigger(true);
    else
        LogKitError(ControlTexts::kNoMeshColliderBefore +
                    script_runtime::StringToUtf8(get_gameObject()->get_name()) +
                    ControlTexts::kNoMeshColliderAfter);
    // A camera assigned before Awake is kept; the main camera is only the fallback.
    if (!Exists(screenCamera))
        screenCamera = api::Camera::get_main();
    if (autoScanControls)
        ScanControls();
}

script_runtime::ScriptIterator UIVirtualScreen::Start()
{
    // The conditions are read after the wait, so a StayAwake during the first frame still keeps
    // the camera on.
    co_yield script_runtime::New<api::WaitForEndOfFrame>();
    if (deactivateWhenIdle && Exists(screenCamera))
        CameraObject()->SetActive(false);
}

script_runtime::ScriptIterator UIVirtualScreen::DeactivateLater()
{
    // Set before the first wait, so a CancelDeactivation during either wait leaves it false for
    // the test at the end.
    deactivationPending = true;
    if (idleDelay != 0.0f)
    {
        auto* wait = script_runtime::New<api::WaitForSeconds>();
        wait->Construct(idleDelay);
        co_yield wait;
    }
    else
    {
        // A null yield resumes on the next frame, so a delay of 0 still leaves one frame in which
        // new input can cancel the switch-off.
        co_yield nullptr;
    }
    co_yield script_runtime::New<api::WaitForEndOfFrame>();
    // Tested again because the camera may have gone during the waits, and CameraObject
    // dereferences it.
    if (deactivationPending && Exists(screenCamera))
        CameraObject()->SetActive(false);
}

void UIVirtualScreen::WakeCamera()
{
    // A camera that is already on returns here, so repeated calls neither restart the delay nor
    // stack up coroutines.
    if (!Exists(screenCamera) || CameraObject()->get_activeInHierarchy())
        return;
    CameraObject()->SetActive(true);
    StartCoroutine_Auto(api::EnumeratorOf(DeactivateLater()));
}

void UIVirtualScreen::StayAwake()
{
    // Without a camera nothing changes, and deactivateWhenIdle keeps its value.
    if (!Exists(screenCamera))
        return;
    get_gameObject()->SetActive(true);
    CameraObject()->SetActive(true);
    CancelDeactivation();
    deactivateWhenIdle = false;
}

void UIVirtualScreen::ScanControls()
{
    // Handlers come off before the list is cleared, as the list is the only record of which
    // controls carry one. A control still below the root would otherwise get a second handler from
    // AddControl.
    for (int32_t i = 0; i < controls->GetCount(); ++i)
        if (const UIObjectCalls* calls = UIObjectCallsOf(static_cast<ScriptingObject*>((*controls)[i]));
            calls != nullptr && calls->RemoveInputHandler != nullptr)
            calls->RemoveInputHandler(static_cast<ScriptingObject*>((*controls)[i]), NewPointerHandler());
    controls->Clear();
    // Without a root the list stays empty; controls added by hand are dropped by a scan too,
    // unless they lie below the root.
    if (!Exists(controlsRoot))
        return;
    // The true argument includes inactive children, so controls that are shown later already have
    // their handler.
    ScriptingArrayOf<IUIObject*>* found =
        controlsRoot->get_transform()->GetComponentsInChildren<IUIObject>(true);
    for (uint64_t i = 0; found != nullptr && i < found->length; ++i)
        AddControl((*found)[i]);
}

void UIVirtualScreen::AddControl(IUIObject* control)
{
    if (control == nullptr)
        return;
    // There is no test for duplicates: a control added twice is listed twice and is given a
    // handler twice, so add each one once.
    controls->Add(control);
    auto* object = static_cast<ScriptingObject*>(control);
    if (const UIObjectCalls* calls = UIObjectCallsOf(object);
        calls != nullptr && calls->AddInputHandler != nullptr)
        calls->AddInputHandler(object, NewPointerHandler());
}

// The handler is taken off even when the control was not in the list.
void UIVirtualScreen::RemoveControl(IUIObject* control)
{
    controls->Remove(control);
    auto* object = static_cast<ScriptingObject*>(control);
    if (const UIObjectCalls* calls = UIObjectCallsOf(object);
        calls != nullptr && calls->RemoveInputHandler != nullptr)
        calls->RemoveInputHandler(object, NewPointerHandler());
}

void UIVirtualScreen::set_ControlsRoot(api::GameObject* root)
{
    // The root is stored first because ScanControls reads it. With autoScanControls off, the old
    // controls stay attached until someone calls ScanControls.
    controlsRoot = root;
    if (autoScanControls)
        ScanControls();
}

IUIObject* UIVirtualScreen::GetControl(POINTER_INFO& ptr)
{
    if (CameraOf(screenCamera) == nullptr)
        return nullptr;
    const api::Vector3 point = ScreenPointOf(ptr.hit);
    api::GameObject* cameraObject = CameraObject();
    // Remembers whether this call switched the camera on, so that a lookup which finds no enabled
    // control leaves it as it was.
    const bool wasActive = cameraObject->get_activeInHierarchy();
    if (!wasActive)
        cameraObject->SetActive(true);
    IUIObject* control = nullptr;
    api::RaycastHit hit{};
    if (api::Physics::Raycast(RayThrough(screenCamera, point), hit, rayDepth, layerMask))
    {
        api::Collider* collider = HitColliderOf(hit);
        control = collider != nullptr ? collider->get_gameObject()->GetComponent<IUIObject>() : nullptr;
        const UIObjectCalls* calls = UIObjectCallsOf(static_cast<ScriptingObject*>(control));
        if (calls != nullptr && deactivateWhenIdle &&
            calls->get_InputEnabled(static_cast<ScriptingObject*>(control)))
        {
            // Returns before the restore below, so the camera stays on for the control about to be
            // used. A control with input disabled is also returned, but it neither keeps the
            // camera on nor cancels a pending switch-off.
            CancelDeactivation();
            return control;
        }
    }
    if (!wasActive)
        cameraObject->SetActive(false);
    return control;
}

void UIVirtualScreen::OnControlInput(POINTER_INFO& ptr)
{
    CancelDeactivation();
    if (CameraOf(screenCamera) == nullptr)
        return;
    const api::Vector3 point = ScreenPointOf(ptr.hit);
    ptr.screenPos = point;
    api::Vector3 previous = point;
    // A zero direction means there is no previous ray. In that case, or when the previous ray
    // misses this mesh, previous equals point and the delta is 0. This must run before prevRay and
    // rayDepth are overwritten below, as both still describe the ray to the mesh.
    if (api::Vector3::SqrMagnitude(ptr.prevRay.m_Direction) > 0.0f)
    {
        api::RaycastHit previousHit{};
        api::Collider* own = ColliderOf(get_gameObject());
        if (own != nullptr && own->Raycast(ptr.prevRay, previousHit, ptr.rayDepth))
            previous = ScreenPointOf(previousHit);
    }
    // In screen camera pixels: a pointer going from (246, 256) to (256, 256) gives a delta of (10,
    // 0).
    ptr.delta.x = point.x - previous.x;
    ptr.delta.y = point.y - previous.y;
    ptr.ray = RayThrough(screenCamera, point);
    ptr.prevRay = RayThrough(screenCamera, previous);
    ptr.camera = screenCamera;
    ptr.rayDepth = rayDepth;
    ptr.layerMask = layerMask;
    api::RaycastHit hit{};
    // On a miss the record gets an empty hit, so handlers don't mistake the mesh hit for one
    // behind the screen.
    if (!api::Physics::Raycast(ptr.ray, hit, rayDepth, layerMask))
        hit = api::RaycastHit{};
    ptr.hit = hit;
    if (!deactivateWhenIdle)
        return;
    if (ptr.evt == PointerEvent::Tap)
    {
        // A tap whose new ray still meets the target's collider keeps the camera on; a tap beside
        // it, or without a target or collider, counts as leaving.
        api::Collider* targetCollider = ptr.target != nullptr ? ColliderOf(ObjectOf(ptr.target)) : nullptr;
        api::RaycastHit targetHit{};
        if (targetCollider != nullptr && targetCollider->Raycast(ptr.ray, targetHit, rayDepth))
            return;
    }
    else if (ptr.evt != PointerEvent::MoveOff && ptr.evt != PointerEvent::ReleaseOff)
    {
        // Other events keep the camera on, since the switch-off was cancelled at the top and is
        // not scheduled again.
        return;
    }
    StartCoroutine_Auto(api::EnumeratorOf(DeactivateLater()));
}

bool UIVirtualScreen::ClaimByContainer(IUIContainer* offering)
{
    // A refused offer leaves the current container in place.
    if (!IsClaimedBy(this, offering))
        return false;
    set_Container(offering);
    return true;
}

api::Vector3 UIVirtualScreen::ScreenPointOf(const api::RaycastHit& hit)
{
    // A texture coordinate of (0.25, 0.5) on a 1024 by 512 pixel camera gives (256, 256, 0).
    const api::Vector2 uv = hit.get_texCoord();
    const api::Vector2 pixels = PixelSizeOf(screenCamera);
    return {uv.x * pixels.x, uv.y * pixels.y, 0.0f};
}

api::GameObject* UIVirtualScreen::CameraObject()
{
    // Callers must have checked screenCamera, which is dereferenced here.
    return screenCamera->get_gameObject();
}

void UIVirtualScreen::CancelDeactivation()
{
    deactivationPending = false;
    // Stops every coroutine of this behaviour, so one added here for another purpose would end
    // with the next control input.
    StopAllCoroutines();
}

PointerInputDelegate* UIVirtualScreen::NewPointerHandler()
{
    // Each call makes a new delegate, so the one passed for removal is never the same object as
    // the one added. The name must match the one registered for OnControlInput below.
    return NewDelegateTo<PointerInputDelegate, UIVirtualScreen>(this, "OnControlInput");
}

// Script code and delegates find members by these strings, so renaming a C++ member must leave its
// string alone.
void RegisterUIVirtualScreen(script_runtime::ImageBuilder& image)
{
    using S = UIVirtualScreen;
    image.Class<S, api::MonoBehaviour>("", "UIVirtualScreen")
        .Implements(script_runtime::ClassOf<IUIObject>())
        .Field<&S::screenCamera>("screenCamera")
        .Field<&S::layerMask>("layerMask")
        .Field<&S::rayDepth>("rayDepth")
        .Field<&S::autoScanControls>("autoScanControls")
        .Field<&S::controlsRoot>("controlsRoot")
        .Field<&S::deactivateWhenIdle>("deactivateWhenIdle")
        .Field<&S::idleDelay>("idleDelay")
        .Field<&S::controls>("controls", kFieldAttributePrivate)
        .Field<&S::deactivationPending>("deactivationPending", kFieldAttributePrivate)
        .Field<&S::container>("container", kFieldAttributePrivate)
        .Constructor<&S::Construct>()
        .Method<&S::Awake>("Awake")
        .Method<&S::Start>("Start")
        .Method<&S::ScanControls>("ScanControls")
        .Method<&S::AddControl>("AddControl")
        .Method<&S::RemoveControl>("RemoveControl")
        .Method<&S::set_ScreenCamera>("set_ScreenCamera")
        .Method<&S::set_ControlsRoot>("set_ControlsRoot")
        .Method<&S::OnControlInput>("OnControlInput")
        .Method<&S::DeactivateLater>("DeactivateLater")
        .Method<&S::WakeCamera>("WakeCamera")
        .Method<&S::StayAwake>("StayAwake")
        .Method<&S::GetControl>("GetControl")
        .Method<&S::get_Container>("get_Container")
        .Method<&S::set_Container>("set_Container")
        .Method<&S::ClaimByContainer>("ClaimByContainer")
        .Method<&S::get_InputEnabled>("get_InputEnabled")
        .Method<&S::set_InputEnabled>("set_InputEnabled")
        .Method<&S::get_ReleasePointersOnDisable>("get_ReleasePointersOnDisable")
        .Method<&S::set_ReleasePointersOnDisable>("set_ReleasePointersOnDisable")
        .Method<&S::WantsFocus>("WantsFocus")
        .Method<&S::OnInput>("OnInput")
        .Method<&S::SetInputHandler>("SetInputHandler")
        .Method<&S::AddInputHandler>("AddInputHandler")
        .Method<&S::RemoveInputHandler>("RemoveInputHandler")
        .Method<&S::SetValueChangedHandler>("SetValueChangedHandler")
        .Method<&S::AddValueChangedHandler>("AddValueChangedHandler")
        .Method<&S::RemoveValueChangedHandler>("RemoveValueChangedHandler")
        .Method<&S::get_UserData>("get_UserData")
        .Method<&S::set_UserData>("set_UserData")
        .Method<&S::get_IsDraggable>("get_IsDraggable")
        .Method<&S::set_IsDraggable>("set_IsDraggable")
        .Method<&S::get_DropMask>("get_DropMask")
        .Method<&S::set_DropMask>("set_DropMask")
        .Method<&S::get_IsDragging>("get_IsDragging")
        .Method<&S::set_IsDragging>("set_IsDragging")
        .Method<&S::get_DropTarget>("get_DropTarget")
        .Method<&S::set_DropTarget>("set_DropTarget")
        .Method<&S::get_DropHandled>("get_DropHandled")
        .Method<&S::set_DropHandled>("set_DropHandled")
        .Method<&S::get_DragOffset>("get_DragOffset")
        .Method<&S::set_DragOffset>("set_DragOffset")
        .Method<&S::get_DragEasing>("get_DragEasing")
        .Method<&S::set_DragEasing>("set_DragEasing")
        .Method<&S::get_DragEasingDuration>("get_DragEasingDuration")
        .Method<&S::set_DragEasingDuration>("set_DragEasingDuration")
        .Method<&S::get_UseDefaultReturn>("get_UseDefaultReturn")
        .Method<&S::set_UseDefaultReturn>("set_UseDefaultReturn")
        .Method<&S::UpdateDragPosition>("UpdateDragPosition")
        .Method<&S::DefaultUpdateDragPosition>("DefaultUpdateDragPosition")
        .Method<&S::OnDragDropEvent>("OnDragDropEvent")
        .Method<&S::CancelDrag>("CancelDrag")
        .Method<&S::EndReturn>("EndReturn")
        .Method<&S::StartReturnAnimation>("StartReturnAnimation")
        .Method<&S::AddDragDropHandler>("AddDragDropHandler")
        .Method<&S::RemoveDragDropHandler>("RemoveDragDropHandler")
        .Method<&S::SetDragDropHandler>("SetDragDropHandler");
    RegisterUIObjectCalls<UIVirtualScreen>();
}
} // namespace SpriteUI
