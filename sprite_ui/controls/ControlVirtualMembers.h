#pragma once
#include "sprite_ui/controls/ControlSupport.h"

// The virtual members both control bases declare alike, each run at its place in their slot order, written
// into each class.

// The label's text (set_Text, defined by each class, makes the text child) and whether the collider counts
// it, refitted at a change. The class has the fields of SPRITE_UI_CONTROL_TEXT_FIELDS and FitCollider.
#define SPRITE_UI_CONTROL_TEXT_MEMBERS                                                                       \
    virtual ScriptingString* get_Text()                                                                      \
    {                                                                                                        \
        return text;                                                                                         \
    }                                                                                                        \
    virtual void set_Text(ScriptingString* value);                                                           \
    virtual bool get_TextInCollider()                                                                        \
    {                                                                                                        \
        return textInCollider;                                                                               \
    }                                                                                                        \
    virtual void set_TextInCollider(bool value)                                                              \
    {                                                                                                        \
        textInCollider = value;                                                                              \
        FitCollider();                                                                                       \
    }

// The input members: the enabled flag, releasing pointers on disable, the container (set_Container, defined
// by each class, moves the control's child objects), the input and value-changed handler lists, and the base
// input handling, which passes a copy marked fromControl to the container. The class has the fields
// inputEnabled, releasePointersOnDisable, container, inputHandler and valueChangedHandler.
#define SPRITE_UI_CONTROL_HANDLER_MEMBERS                                                                    \
    virtual bool get_InputEnabled()                                                                          \
    {                                                                                                        \
        return inputEnabled;                                                                                 \
    }                                                                                                        \
    virtual void set_InputEnabled(bool value)                                                                \
    {                                                                                                        \
        inputEnabled = value;                                                                                \
    }                                                                                                        \
    virtual bool get_ReleasePointersOnDisable()                                                              \
    {                                                                                                        \
        return releasePointersOnDisable;                                                                     \
    }                                                                                                        \
    virtual void set_ReleasePointersOnDisable(bool value)                                                    \
    {                                                                                                        \
        releasePointersOnDisable = value;                                                                    \
    }                                                                                                        \
    virtual IUIContainer* get_Container()                                                                    \
    {                                                                                                        \
        return container;                                                                                    \
    }                                                                                                        \
    virtual void set_Container(IUIContainer* value);                                                         \
    virtual void SetInputHandler(PointerInputDelegate* value)                                                \
    {                                                                                                        \
        inputHandler = value;                                                                                \
    }                                                                                                        \
    virtual void AddInputHandler(PointerInputDelegate* value)                                                \
    {                                                                                                        \
        inputHandler = Combined(inputHandler, value);                                                        \
    }                                                                                                        \
    virtual void RemoveInputHandler(PointerInputDelegate* value)                                             \
    {                                                                                                        \
        inputHandler = Removed(inputHandler, value);                                                         \
    }                                                                                                        \
    virtual void SetValueChangedHandler(ControlDelegate* value)                                              \
    {                                                                                                        \
        valueChangedHandler = value;                                                                         \
    }                                                                                                        \
    virtual void AddValueChangedHandler(ControlDelegate* value)                                              \
    {                                                                                                        \
        valueChangedHandler = Combined(valueChangedHandler, value);                                          \
    }                                                                                                        \
    virtual void RemoveValueChangedHandler(ControlDelegate* value)                                           \
    {                                                                                                        \
        valueChangedHandler = Removed(valueChangedHandler, value);                                           \
    }                                                                                                        \
    virtual void OnInput(POINTER_INFO ptr)                                                                   \
    {                                                                                                        \
        OnInputRef(ptr);                                                                                     \
    }                                                                                                        \
    virtual void OnInputRef(POINTER_INFO& ptr)                                                               \
    {                                                                                                        \
        ForwardToContainer(get_Container(), ptr);                                                            \
    }
