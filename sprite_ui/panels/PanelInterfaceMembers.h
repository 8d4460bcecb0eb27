#pragma once

#include "sprite_ui/controls/ControlSupport.h"

// The members of IUIObject and IDragDropObject that the panel base and the panel manager declare alike: the
// input and value-changed handlers are kept and combined; nothing is dragged, so every drag setting reads as
// off and only the drag-drop handler is kept and called. The class has the fields inputHandler,
// valueChangedHandler and dragDropHandler.
#define SPRITE_UI_PANEL_INTERFACE_MEMBERS                                                                    \
    void SetInputHandler(PointerInputDelegate* handler)                                                      \
    {                                                                                                        \
        inputHandler = handler;                                                                              \
    }                                                                                                        \
    void AddInputHandler(PointerInputDelegate* handler)                                                      \
    {                                                                                                        \
        inputHandler = Combined(inputHandler, handler);                                                      \
    }                                                                                                        \
    void RemoveInputHandler(PointerInputDelegate* handler)                                                   \
    {                                                                                                        \
        inputHandler = Removed(inputHandler, handler);                                                       \
    }                                                                                                        \
    void SetValueChangedHandler(ControlDelegate* handler)                                                    \
    {                                                                                                        \
        valueChangedHandler = handler;                                                                       \
    }                                                                                                        \
    void AddValueChangedHandler(ControlDelegate* handler)                                                    \
    {                                                                                                        \
        valueChangedHandler = Combined(valueChangedHandler, handler);                                        \
    }                                                                                                        \
    void RemoveValueChangedHandler(ControlDelegate* handler)                                                 \
    {                                                                                                        \
        valueChangedHandler = Removed(valueChangedHandler, handler);                                         \
    }                                                                                                        \
    ScriptingObject* get_UserData()                                                                          \
    {                                                                                                        \
        return nullptr;                                                                                      \
    }                                                                                                        \
    void set_UserData(ScriptingObject*) {}                                                                   \
    bool get_IsDraggable()                                                                                   \
    {                                                                                                        \
        return false;                                                                                        \
    }                                                                                                        \
    void set_IsDraggable(bool) {}                                                                            \
    int32_t get_DropMask()                                                                                   \
    {                                                                                                        \
        return -1;                                                                                           \
    }                                                                                                        \
    void set_DropMask(int32_t) {}                                                                            \
    bool get_IsDragging()                                                                                    \
    {                                                                                                        \
        return false;                                                                                        \
    }                                                                                                        \
    void set_IsDragging(bool) {}                                                                             \
    OxlenEngine::GameObject* get_DropTarget()                                                                \
    {                                                                                                        \
        return nullptr;                                                                                      \
    }                                                                                                        \
    void set_DropTarget(OxlenEngine::GameObject*) {}                                                         \
    bool get_DropHandled()                                                                                   \
    {                                                                                                        \
        return false;                                                                                        \
    }                                                                                                        \
    void set_DropHandled(bool) {}                                                                            \
    float get_DragOffset()                                                                                   \
    {                                                                                                        \
        return 0.0f;                                                                                         \
    }                                                                                                        \
    void set_DragOffset(float) {}                                                                            \
    int32_t get_DragEasing()                                                                                 \
    {                                                                                                        \
        return -1;                                                                                           \
    }                                                                                                        \
    void set_DragEasing(int32_t) {}                                                                          \
    float get_DragEasingDuration()                                                                           \
    {                                                                                                        \
        return 0.0f;                                                                                         \
    }                                                                                                        \
    void set_DragEasingDuration(float) {}                                                                    \
    bool get_UseDefaultReturn()                                                                              \
    {                                                                                                        \
        return false;                                                                                        \
    }                                                                                                        \
    void set_UseDefaultReturn(bool) {}                                                                       \
    void UpdateDragPosition(POINTER_INFO) {}                                                                 \
    void DefaultUpdateDragPosition(POINTER_INFO) {}                                                          \
    void OnDragDropEvent(KitDragDropParams params)                                                           \
    {                                                                                                        \
        if (dragDropHandler != nullptr)                                                                      \
            dragDropHandler->Invoke(params);                                                                 \
    }                                                                                                        \
    void CancelDrag() {}                                                                                     \
    void EndReturn() {}                                                                                      \
    void StartReturnAnimation() {}                                                                           \
    void AddDragDropHandler(DragDropDelegate* handler)                                                       \
    {                                                                                                        \
        dragDropHandler = Combined(dragDropHandler, handler);                                                \
    }                                                                                                        \
    void RemoveDragDropHandler(DragDropDelegate* handler)                                                    \
    {                                                                                                        \
        dragDropHandler = Removed(dragDropHandler, handler);                                                 \
    }                                                                                                        \
    void SetDragDropHandler(DragDropDelegate* handler)                                                       \
    {                                                                                                        \
        dragDropHandler = handler;                                                                           \
    }                                                                                                        \
    void SetPositionUpdater(PositionUpdater*) {}                                                             \
    void SetInternalHandler(InternalHandler*) {}                                                             \
    void AddInternalHandler(InternalHandler*) {}                                                             \
    void RemoveInternalHandler(InternalHandler*) {}                                                          \
    InternalHandler* GetInternalHandler()                                                                    \
    {                                                                                                        \
        return nullptr;                                                                                      \
    }
