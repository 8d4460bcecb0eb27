#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitDragDropParams.h"
#include "sprite_ui/input/PointerInfo.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct IUIObject;
struct KitAnimation;

// Moves the dragged control with a pointer record.
struct PositionUpdater : OxlenEngine::Delegate
{
    void Invoke(POINTER_INFO ptr);
};

// A delegate kept for the owners of a control; the kit stores it and never calls it.
struct InternalHandler : OxlenEngine::Delegate
{
    void Invoke(POINTER_INFO& ptr);
};

// The state of one drag of a control (its host): where it started, the plane it moves in, the drop target
// under it and whether a drop was accepted. It moves the host with the pointer, tells the game of each step
// (its handler, then the drop target's and the host's message) and eases the host back after a cancel. The
// input manager raises Begin, Dragged and Dropped; the helper raises the others. The host is reached through
// its IUIObject call table.
struct DragDropHelper : ScriptingObject
{
    IUIObject* host;
    PositionUpdater* positionUpdater;
    InternalHandler* internalHandler;
    OxlenEngine::Vector3 grabOffset;
    OxlenEngine::Vector3 startLocalPosition;
    // The start moved toward the camera by the drag offset, in the parent's space: the return's target.
    OxlenEngine::Vector3 liftedStart;
    OxlenEngine::Plane dragPlane;
    bool dragging;
    bool returning;
    bool useDefaultReturn;
    OxlenEngine::GameObject* dropTarget;
    bool dropHandled;
    DragDropDelegate* dragDropHandler;

    // No host; with a host. Both: grab offset zero, the default return, the updater bound to
    // DefaultUpdateDragPosition.
    void Construct();
    void ConstructWithHost(IUIObject* value);
    static DragDropHelper* Make(IUIObject* value);

    bool get_IsDragging() { return dragging; }
    // False during a drag cancels it first.
    void set_IsDragging(bool value);
    bool get_IsReturning() { return returning; }
    void EndReturn() { returning = false; }
    OxlenEngine::GameObject* get_DropTarget() { return dropTarget; }
    // Ignores the host's own object and the current target; Exit to the old target, then Enter to the new.
    void set_DropTarget(OxlenEngine::GameObject* value);
    bool get_DropHandled() { return dropHandled; }
    void set_DropHandled(bool value) { dropHandled = value; }
    bool get_UseDefaultReturn() { return useDefaultReturn; }
    void set_UseDefaultReturn(bool value) { useDefaultReturn = value; }
    OxlenEngine::Plane get_DragPlane() { return dragPlane; }
    void SetPositionUpdater(PositionUpdater* value) { positionUpdater = value; }
    void UpdateDragPosition(POINTER_INFO ptr);
    // Keeps the grab point under the pointer on the drag plane, lifted toward the camera by the drag offset.
    void DefaultUpdateDragPosition(POINTER_INFO ptr);
    void CancelDrag();
    void StartReturnAnimation();
    // The return tween's end: the host back on its start position, CancelDone.
    void OnReturnFinished(KitAnimation* animation);
    void OnDragDropEvent(KitDragDropParams params);
    void AddDragDropHandler(DragDropDelegate* value);
    void RemoveDragDropHandler(DragDropDelegate* value);
    void SetDragDropHandler(DragDropDelegate* value) { dragDropHandler = value; }
    void SetInternalHandler(InternalHandler* value) { internalHandler = value; }
    void AddInternalHandler(InternalHandler* value);
    void RemoveInternalHandler(InternalHandler* value);
    InternalHandler* GetInternalHandler() { return internalHandler; }

private:
    // Begin: the start values of the drag.
    void BeginDrag(const POINTER_INFO& ptr);
    // An event the helper raises itself: the host as the dragged object, an all-zero record.
    void Raise(DragDropEvent evt);
};

void RegisterDragDropHelper(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
