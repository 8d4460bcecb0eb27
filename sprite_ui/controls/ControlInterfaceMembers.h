#pragma once
#include "sprite_ui/controls/ControlSupport.h"

// The members of IUIObject and IDragDropObject that both control bases declare alike, written into each
// class: the control as its interface, a container's claim (accepted when it is an ancestor with no other
// container between), the state's text (unless it is the keep marker, or empty on a control without a text
// child), the user data, the control itself as the control, no keyboard focus, the drag settings on the
// class's fields (a new drag offset also moves a dragging control) and the rest forwarded to its drag helper.
// The class has the fields userData, draggable, dropMask, dragOffset, dragEasing, dragEasingDuration and
// dragHelper, and set_Container.
#define SPRITE_UI_CONTROL_INTERFACE_MEMBERS                                                                  \
    IUIObject* AsUIObject()                                                                                  \
    {                                                                                                        \
        return script_runtime::ObjectAs<IUIObject>(this);                                                    \
    }                                                                                                        \
    bool ClaimByContainer(IUIContainer* offering)                                                            \
    {                                                                                                        \
        if (!IsClaimedBy(this, offering))                                                                    \
            return false;                                                                                    \
        set_Container(offering);                                                                             \
        return true;                                                                                         \
    }                                                                                                        \
    void ApplyStateText(int32_t state)                                                                       \
    {                                                                                                        \
        ApplyStateTextOf(this, state);                                                                       \
    }                                                                                                        \
    ScriptingObject* get_UserData()                                                                          \
    {                                                                                                        \
        return userData;                                                                                     \
    }                                                                                                        \
    void set_UserData(ScriptingObject* value)                                                                \
    {                                                                                                        \
        userData = value;                                                                                    \
    }                                                                                                        \
    IUIObject* GetControl(POINTER_INFO&)                                                                     \
    {                                                                                                        \
        return AsUIObject();                                                                                 \
    }                                                                                                        \
    bool WantsFocus()                                                                                        \
    {                                                                                                        \
        return false;                                                                                        \
    }                                                                                                        \
    bool get_IsDraggable()                                                                                   \
    {                                                                                                        \
        return draggable;                                                                                    \
    }                                                                                                        \
    void set_IsDraggable(bool value)                                                                         \
    {                                                                                                        \
        draggable = value;                                                                                   \
    }                                                                                                        \
    int32_t get_DropMask()                                                                                   \
    {                                                                                                        \
        return dropMask;                                                                                     \
    }                                                                                                        \
    void set_DropMask(int32_t value)                                                                         \
    {                                                                                                        \
        dropMask = value;                                                                                    \
    }                                                                                                        \
    float get_DragOffset()                                                                                   \
    {                                                                                                        \
        return dragOffset;                                                                                   \
    }                                                                                                        \
    void set_DragOffset(float value)                                                                         \
    {                                                                                                        \
        dragOffset = value;                                                                                  \
        MoveDraggedControl(AsUIObject(), dragHelper);                                                        \
    }                                                                                                        \
    int32_t get_DragEasing()                                                                                 \
    {                                                                                                        \
        return dragEasing;                                                                                   \
    }                                                                                                        \
    void set_DragEasing(int32_t value)                                                                       \
    {                                                                                                        \
        dragEasing = value;                                                                                  \
    }                                                                                                        \
    float get_DragEasingDuration()                                                                           \
    {                                                                                                        \
        return dragEasingDuration;                                                                           \
    }                                                                                                        \
    void set_DragEasingDuration(float value)                                                                 \
    {                                                                                                        \
        dragEasingDuration = value;                                                                          \
    }                                                                                                        \
    bool get_IsDragging()                                                                                    \
    {                                                                                                        \
        return dragHelper->get_IsDragging();                                                                 \
    }                                                                                                        \
    void set_IsDragging(bool value)                                                                          \
    {                                                                                                        \
        dragHelper->set_IsDragging(value);                                                                   \
    }                                                                                                        \
    OxlenEngine::GameObject* get_DropTarget()                                                                \
    {                                                                                                        \
        return dragHelper->get_DropTarget();                                                                 \
    }                                                                                                        \
    void set_DropTarget(OxlenEngine::GameObject* value)                                                      \
    {                                                                                                        \
        dragHelper->set_DropTarget(value);                                                                   \
    }                                                                                                        \
    bool get_DropHandled()                                                                                   \
    {                                                                                                        \
        return dragHelper->get_DropHandled();                                                                \
    }                                                                                                        \
    void set_DropHandled(bool value)                                                                         \
    {                                                                                                        \
        dragHelper->set_DropHandled(value);                                                                  \
    }                                                                                                        \
    bool get_UseDefaultReturn()                                                                              \
    {                                                                                                        \
        return dragHelper->get_UseDefaultReturn();                                                           \
    }                                                                                                        \
    void set_UseDefaultReturn(bool value)                                                                    \
    {                                                                                                        \
        dragHelper->set_UseDefaultReturn(value);                                                             \
    }                                                                                                        \
    void UpdateDragPosition(POINTER_INFO ptr)                                                                \
    {                                                                                                        \
        dragHelper->UpdateDragPosition(ptr);                                                                 \
    }                                                                                                        \
    void DefaultUpdateDragPosition(POINTER_INFO ptr)                                                         \
    {                                                                                                        \
        dragHelper->DefaultUpdateDragPosition(ptr);                                                          \
    }                                                                                                        \
    void SetPositionUpdater(PositionUpdater* value)                                                          \
    {                                                                                                        \
        dragHelper->SetPositionUpdater(value);                                                               \
    }                                                                                                        \
    void CancelDrag()                                                                                        \
    {                                                                                                        \
        dragHelper->CancelDrag();                                                                            \
    }                                                                                                        \
    void EndReturn()                                                                                         \
    {                                                                                                        \
        dragHelper->EndReturn();                                                                             \
    }                                                                                                        \
    void StartReturnAnimation()                                                                              \
    {                                                                                                        \
        dragHelper->StartReturnAnimation();                                                                  \
    }                                                                                                        \
    void OnDragDropEvent(KitDragDropParams params)                                                           \
    {                                                                                                        \
        dragHelper->OnDragDropEvent(params);                                                                 \
    }                                                                                                        \
    void AddDragDropHandler(DragDropDelegate* value)                                                         \
    {                                                                                                        \
        dragHelper->AddDragDropHandler(value);                                                               \
    }                                                                                                        \
    void RemoveDragDropHandler(DragDropDelegate* value)                                                      \
    {                                                                                                        \
        dragHelper->RemoveDragDropHandler(value);                                                            \
    }                                                                                                        \
    void SetDragDropHandler(DragDropDelegate* value)                                                         \
    {                                                                                                        \
        dragHelper->SetDragDropHandler(value);                                                               \
    }                                                                                                        \
    void SetInternalHandler(InternalHandler* value)                                                          \
    {                                                                                                        \
        dragHelper->SetInternalHandler(value);                                                               \
    }                                                                                                        \
    void AddInternalHandler(InternalHandler* value)                                                          \
    {                                                                                                        \
        dragHelper->AddInternalHandler(value);                                                               \
    }                                                                                                        \
    void RemoveInternalHandler(InternalHandler* value)                                                       \
    {                                                                                                        \
        dragHelper->RemoveInternalHandler(value);                                                            \
    }                                                                                                        \
    InternalHandler* GetInternalHandler()                                                                    \
    {                                                                                                        \
        return dragHelper->GetInternalHandler();                                                             \
    }
