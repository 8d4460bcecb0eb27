#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitInterfaces.h"

#include <cstdint>

namespace SpriteUI
{
// A surface of the scene (its mesh collider) that shows what a screen camera renders and carries the
// pointers that hit it into that camera's view: the hit's texture coordinate times the camera's pixel size is
// the position on the virtual screen, and every control below controlsRoot gets a pointer handler that
// rewrites its records into the screen camera's terms before it handles them. With deactivateWhenIdle the
// screen camera's object is off while nobody uses the screen: a pointer reaching the mesh wakes it, a pointer
// on an enabled control keeps it on, and a pointer leaving a control switches it off after idleDelay (one
// frame for 0) unless another event comes first. Its own IUIObject members are inert.
struct UIVirtualScreen : OxlenEngine::MonoBehaviour
{
    // A camera component handle; the main camera at Awake when unset.
    OxlenEngine::Component* screenCamera;
    int32_t layerMask;
    float rayDepth;
    bool autoScanControls;
    OxlenEngine::GameObject* controlsRoot;
    bool deactivateWhenIdle;
    float idleDelay;
    ScriptingList<IUIObject*>* controls;
    bool deactivationPending;
    IUIContainer* container;

    // Every layer, an endless ray, controls scanned; then the behaviour's construction.
    void Construct();

    // The mesh collider made a trigger (an error without one), the main camera taken, the controls scanned.
    void Awake();
    // At the end of the first frame, an idle camera switched off.
    script_runtime::ScriptIterator Start();
    void ScanControls();
    void AddControl(IUIObject* control);
    void RemoveControl(IUIObject* control);
    void set_ScreenCamera(OxlenEngine::Component* camera) { screenCamera = camera; }
    void set_ControlsRoot(OxlenEngine::GameObject* root);
    // The pointer handler of the screen's controls.
    void OnControlInput(POINTER_INFO& ptr);
    // After idleDelay (or one frame) and the end of that frame, the camera off unless something kept it on.
    script_runtime::ScriptIterator DeactivateLater();
    // The camera on for one idle period.
    void WakeCamera();
    // The camera on for good: the idle handling ends.
    void StayAwake();

    // IUIObject.
    IUIObject* GetControl(POINTER_INFO& ptr);
    IUIContainer* get_Container() { return container; }
    void set_Container(IUIContainer* value) { container = value; }
    bool ClaimByContainer(IUIContainer* offering);
    bool get_InputEnabled() { return false; }
    void set_InputEnabled(bool) {}
    bool get_ReleasePointersOnDisable() { return false; }
    void set_ReleasePointersOnDisable(bool) {}
    bool WantsFocus() { return false; }
    void OnInput(POINTER_INFO) {}
    void SetInputHandler(PointerInputDelegate*) {}
    void AddInputHandler(PointerInputDelegate*) {}
    void RemoveInputHandler(PointerInputDelegate*) {}
    void SetValueChangedHandler(ControlDelegate*) {}
    void AddValueChangedHandler(ControlDelegate*) {}
    void RemoveValueChangedHandler(ControlDelegate*) {}
    // IDragDropObject: nothing is stored, nothing is dragged.
    ScriptingObject* get_UserData() { return nullptr; }
    void set_UserData(ScriptingObject*) {}
    bool get_IsDraggable() { return false; }
    void set_IsDraggable(bool) {}
    int32_t get_DropMask() { return -1; }
    void set_DropMask(int32_t) {}
    bool get_IsDragging() { return false; }
    void set_IsDragging(bool) {}
    OxlenEngine::GameObject* get_DropTarget() { return nullptr; }
    void set_DropTarget(OxlenEngine::GameObject*) {}
    bool get_DropHandled() { return false; }
    void set_DropHandled(bool) {}
    float get_DragOffset() { return 0.0f; }
    void set_DragOffset(float) {}
    int32_t get_DragEasing() { return 0; }
    void set_DragEasing(int32_t) {}
    float get_DragEasingDuration() { return 0.0f; }
    void set_DragEasingDuration(float) {}
    bool get_UseDefaultReturn() { return false; }
    void set_UseDefaultReturn(bool) {}
    void UpdateDragPosition(POINTER_INFO) {}
    void DefaultUpdateDragPosition(POINTER_INFO) {}
    void OnDragDropEvent(KitDragDropParams) {}
    void CancelDrag() {}
    void EndReturn() {}
    void StartReturnAnimation() {}
    void AddDragDropHandler(DragDropDelegate*) {}
    void RemoveDragDropHandler(DragDropDelegate*) {}
    void SetDragDropHandler(DragDropDelegate*) {}

private:
    // The hit's texture coordinate in the screen camera's pixels.
    OxlenEngine::Vector3 ScreenPointOf(const OxlenEngine::RaycastHit& hit);
    OxlenEngine::GameObject* CameraObject();
    // The pending deactivation and every coroutine of the screen cancelled.
    void CancelDeactivation();
    PointerInputDelegate* NewPointerHandler();
};

void RegisterUIVirtualScreen(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
