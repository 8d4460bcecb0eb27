/*
 * Describes the kit's four script interfaces to the image as lists of abstract methods, each with
 * its signature and script name. RegisterKitInterfaces runs the two larger lists first, the
 * drag-and-drop base and then the control interface that extends it, and adds the two short ones
 * itself. The native structs are empty, so these lists are where the members are spelled out.
 */
#include "sprite_ui/input/KitInterfaces.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/DragDropHelper.h"
#include "sprite_ui/input/KeyboardRequest.h"
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitDragDropParams.h"

namespace SpriteUI
{
namespace
{
using OxlenEngine::GameObject;
using OxlenEngine::Transform;

// Properties appear as get_ and set_ pairs of plain methods. The order of the calls is the slot
// order: get_UserData comes first and set_UserData second, so a method put between them would move
// set_UserData and all that follow by one slot.
void RegisterDragDropObject(script_runtime::ImageBuilder& image)
{
    image.Interface<IDragDropObject>("", "IDragDropObject")
        .AbstractMethod<ScriptingObject*()>("get_UserData")
        .AbstractMethod<void(ScriptingObject*)>("set_UserData")
        .AbstractMethod<bool()>("get_IsDraggable")
        .AbstractMethod<void(bool)>("set_IsDraggable")
        .AbstractMethod<int32_t()>("get_DropMask")
        .AbstractMethod<void(int32_t)>("set_DropMask")
        .AbstractMethod<bool()>("get_IsDragging")
        .AbstractMethod<void(bool)>("set_IsDragging")
        .AbstractMethod<GameObject*()>("get_DropTarget")
        .AbstractMethod<void(GameObject*)>("set_DropTarget")
        .AbstractMethod<bool()>("get_DropHandled")
        .AbstractMethod<void(bool)>("set_DropHandled")
        .AbstractMethod<float()>("get_DragOffset")
        .AbstractMethod<void(float)>("set_DragOffset")
        .AbstractMethod<int32_t()>("get_DragEasing")
        .AbstractMethod<void(int32_t)>("set_DragEasing")
        .AbstractMethod<float()>("get_DragEasingDuration")
        .AbstractMethod<void(float)>("set_DragEasingDuration")
        .AbstractMethod<void(POINTER_INFO)>("UpdateDragPosition")
        .AbstractMethod<void(POINTER_INFO)>("DefaultUpdateDragPosition")
        .AbstractMethod<void(KitDragDropParams)>("OnDragDropEvent")
        .AbstractMethod<bool()>("get_UseDefaultReturn")
        .AbstractMethod<void(bool)>("set_UseDefaultReturn")
        .AbstractMethod<void()>("CancelDrag")
        .AbstractMethod<void()>("EndReturn")
        .AbstractMethod<void()>("StartReturnAnimation")
        .AbstractMethod<void(DragDropDelegate*)>("AddDragDropHandler")
        .AbstractMethod<void(DragDropDelegate*)>("RemoveDragDropHandler")
        .AbstractMethod<void(DragDropDelegate*)>("SetDragDropHandler")
        .AbstractMethod<void(PositionUpdater*)>("SetPositionUpdater")
        .AbstractMethod<void(InternalHandler*)>("SetInternalHandler")
        .AbstractMethod<void(InternalHandler*)>("AddInternalHandler")
        .AbstractMethod<void(InternalHandler*)>("RemoveInternalHandler")
        .AbstractMethod<InternalHandler*()>("GetInternalHandler");
}

// Lists only what a control adds to the drag-and-drop members; those come from the base interface
// and are not repeated. New members have to respect the slot order here too.
void RegisterUIObject(script_runtime::ImageBuilder& image)
{
    // GetControl takes the record by reference, so an implementation can change the caller's
    // record, while OnInput takes it by value and works on a copy. The Set, Add and Remove handler
    // methods share one delegate type per event.
    image.Interface<IUIObject>("", "IUIObject")
        .Implements(script_runtime::ClassOf<IDragDropObject>())
        .AbstractMethod<bool()>("get_InputEnabled")
        .AbstractMethod<void(bool)>("set_InputEnabled")
        .AbstractMethod<bool()>("get_ReleasePointersOnDisable")
        .AbstractMethod<void(bool)>("set_ReleasePointersOnDisable")
        .AbstractMethod<IUIObject*(POINTER_INFO&)>("GetControl")
        .AbstractMethod<IUIContainer*()>("get_Container")
        .AbstractMethod<void(IUIContainer*)>("set_Container")
        .AbstractMethod<GameObject*()>("get_gameObject")
        .AbstractMethod<Transform*()>("get_transform")
        .AbstractMethod<ScriptingString*()>("get_name")
        .AbstractMethod<void(ScriptingString*)>("set_name")
        .AbstractMethod<bool(IUIContainer*)>("ClaimByContainer")
        .AbstractMethod<bool()>("WantsFocus")
        .AbstractMethod<void(POINTER_INFO)>("OnInput")
        .AbstractMethod<void(PointerInputDelegate*)>("SetInputHandler")
        .AbstractMethod<void(PointerInputDelegate*)>("AddInputHandler")
        .AbstractMethod<void(PointerInputDelegate*)>("RemoveInputHandler")
        .AbstractMethod<void(ControlDelegate*)>("SetValueChangedHandler")
        .AbstractMethod<void(ControlDelegate*)>("AddValueChangedHandler")
        .AbstractMethod<void(ControlDelegate*)>("RemoveValueChangedHandler");
}
} // namespace

// The base interface goes in before IUIObject, which refers to it through ClassOf. IUIObject's
// signatures already name IUIContainer, although that interface is registered last.
void RegisterKitInterfaces(script_runtime::ImageBuilder& image)
{
    RegisterDragDropObject(image);
    RegisterUIObject(image);
    // SetInputText takes its int32_t, and GetInputText its request, by reference, so an
    // implementation can hand values back through them besides the string it returns.
    image.Interface<IKeyFocusable>("", "IKeyFocusable")
        .AbstractMethod<void()>("LostFocus")
        .AbstractMethod<ScriptingString*(ScriptingString*, int32_t&)>("SetInputText")
        .AbstractMethod<ScriptingString*(KeyboardRequest&)>("GetInputText")
        .AbstractMethod<void()>("Commit")
        .AbstractMethod<void(ScriptingString*)>("set_Content")
        .AbstractMethod<ScriptingString*()>("get_Content");
    // Children and subjects are passed as GameObjects, not as control interfaces.
    image.Interface<IUIContainer>("", "IUIContainer")
        .AbstractMethod<void(GameObject*)>("AddChild")
        .AbstractMethod<void(GameObject*)>("RemoveChild")
        .AbstractMethod<void(GameObject*)>("AddSubject")
        .AbstractMethod<void(GameObject*)>("RemoveSubject");
}
} // namespace SpriteUI
