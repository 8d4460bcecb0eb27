#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/input/KeyboardRequest.h"
#include "sprite_ui/input/KitDragDropParams.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/PointerInfo.h"

#include <cstdint>

namespace OxlenEngine
{
struct GameObject;
struct Transform;
} // namespace OxlenEngine

namespace SpriteUI
{
// The kit's C++ callers reach a script object through its interfaces by per-class call tables: typed
// function pointers into the class's own members, registered with the class. A call through a table is one
// indirect call: no lookup by name, no boxed result, nothing allocated (invoking the interface's method
// through the runtime boxes every value it returns). Every class implementing IUIObject or IKeyFocusable
// registers its table right after the class (RegisterUIObjectCalls<T>, RegisterKeyFocusableCalls<T>), as does
// every class implementing IUIContainer (RegisterUIContainerCalls<T>); a class without one is found by its
// nearest registered base.

struct PointerInputDelegate;

// The members of IUIObject and its base IDragDropObject that the input manager, the drag helper (of its
// host), the controls (of their container), the scroll list (of its items) and the virtual screen (of its
// controls' input handlers) call.
struct UIObjectCalls
{
    bool (*get_IsDraggable)(ScriptingObject* self);
    int32_t (*get_DropMask)(ScriptingObject* self);
    bool (*get_IsDragging)(ScriptingObject* self);
    void (*set_DropTarget)(ScriptingObject* self, OxlenEngine::GameObject* target);
    void (*UpdateDragPosition)(ScriptingObject* self, POINTER_INFO ptr);
    void (*OnDragDropEvent)(ScriptingObject* self, KitDragDropParams params);
    bool (*get_InputEnabled)(ScriptingObject* self);
    void (*set_InputEnabled)(ScriptingObject* self, bool value);
    IUIObject* (*GetControl)(ScriptingObject* self, POINTER_INFO& ptr);
    bool (*WantsFocus)(ScriptingObject* self);
    void (*OnInput)(ScriptingObject* self, POINTER_INFO ptr);
    OxlenEngine::Transform* (*get_transform)(ScriptingObject* self);
    float (*get_DragOffset)(ScriptingObject* self);
    int32_t (*get_DragEasing)(ScriptingObject* self);
    float (*get_DragEasingDuration)(ScriptingObject* self);
    IUIContainer* (*get_Container)(ScriptingObject* self);
    void (*set_Container)(ScriptingObject* self, IUIContainer* container);
    bool (*ClaimByContainer)(ScriptingObject* self, IUIContainer* container);
    // Null for a class that keeps no input handler (the test doubles).
    void (*AddInputHandler)(ScriptingObject* self, PointerInputDelegate* handler);
    void (*RemoveInputHandler)(ScriptingObject* self, PointerInputDelegate* handler);
};

// The entries over a class's input-handler members; null when it has none.
template <typename T> constexpr void (*AddInputHandlerOf())(ScriptingObject*, PointerInputDelegate*)
{
    if constexpr (requires(T * control, PointerInputDelegate * handler) {
                      control->AddInputHandler(handler);
                  })
        return [](ScriptingObject* self, PointerInputDelegate* handler)
        { static_cast<T*>(self)->AddInputHandler(handler); };
    else
        return nullptr;
}
template <typename T> constexpr void (*RemoveInputHandlerOf())(ScriptingObject*, PointerInputDelegate*)
{
    if constexpr (requires(T * control, PointerInputDelegate * handler) {
                      control->RemoveInputHandler(handler);
                  })
        return [](ScriptingObject* self, PointerInputDelegate* handler)
        { static_cast<T*>(self)->RemoveInputHandler(handler); };
    else
        return nullptr;
}

// The members of IUIContainer that the controls and the panels call.
struct UIContainerCalls
{
    void (*AddChild)(ScriptingObject* self, OxlenEngine::GameObject* child);
    void (*RemoveChild)(ScriptingObject* self, OxlenEngine::GameObject* child);
    void (*AddSubject)(ScriptingObject* self, OxlenEngine::GameObject* subject);
    void (*RemoveSubject)(ScriptingObject* self, OxlenEngine::GameObject* subject);
};

// The members of IKeyFocusable that the input manager calls.
struct KeyFocusableCalls
{
    void (*LostFocus)(ScriptingObject* self);
    ScriptingString* (*SetInputText)(ScriptingObject* self, ScriptingString* text, int32_t& caret);
    ScriptingString* (*GetInputText)(ScriptingObject* self, KeyboardRequest& request);
    void (*Commit)(ScriptingObject* self);
    ScriptingString* (*get_Content)(ScriptingObject* self);
};

template <typename T>
inline constexpr UIObjectCalls kUIObjectCallsOf = {
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_IsDraggable(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_DropMask(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_IsDragging(); },
    [](ScriptingObject* self, OxlenEngine::GameObject* target)
    { static_cast<T*>(self)->set_DropTarget(target); },
    [](ScriptingObject* self, POINTER_INFO ptr) { static_cast<T*>(self)->UpdateDragPosition(ptr); },
    [](ScriptingObject* self, KitDragDropParams params) { static_cast<T*>(self)->OnDragDropEvent(params); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_InputEnabled(); },
    [](ScriptingObject* self, bool value) { static_cast<T*>(self)->set_InputEnabled(value); },
    [](ScriptingObject* self, POINTER_INFO& ptr) { return static_cast<T*>(self)->GetControl(ptr); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->WantsFocus(); },
    [](ScriptingObject* self, POINTER_INFO ptr) { static_cast<T*>(self)->OnInput(ptr); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_transform(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_DragOffset(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_DragEasing(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_DragEasingDuration(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_Container(); },
    [](ScriptingObject* self, IUIContainer* container) { static_cast<T*>(self)->set_Container(container); },
    [](ScriptingObject* self, IUIContainer* container)
    { return static_cast<T*>(self)->ClaimByContainer(container); },
    AddInputHandlerOf<T>(),
    RemoveInputHandlerOf<T>(),
};

template <typename T>
inline constexpr UIContainerCalls kUIContainerCallsOf = {
    [](ScriptingObject* self, OxlenEngine::GameObject* child) { static_cast<T*>(self)->AddChild(child); },
    [](ScriptingObject* self, OxlenEngine::GameObject* child) { static_cast<T*>(self)->RemoveChild(child); },
    [](ScriptingObject* self, OxlenEngine::GameObject* subject)
    { static_cast<T*>(self)->AddSubject(subject); },
    [](ScriptingObject* self, OxlenEngine::GameObject* subject)
    { static_cast<T*>(self)->RemoveSubject(subject); },
};

template <typename T>
inline constexpr KeyFocusableCalls kKeyFocusableCallsOf = {
    [](ScriptingObject* self) { static_cast<T*>(self)->LostFocus(); },
    [](ScriptingObject* self, ScriptingString* text, int32_t& caret)
    { return static_cast<T*>(self)->SetInputText(text, caret); },
    [](ScriptingObject* self, KeyboardRequest& request)
    { return static_cast<T*>(self)->GetInputText(request); },
    [](ScriptingObject* self) { static_cast<T*>(self)->Commit(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_Content(); },
};

// Files the table of a class for an interface (a later table of the same pair replaces it).
void AddInterfaceCalls(ScriptingClass* scriptClass, ScriptingClass* interfaceClass, const void* table);
// The table of the object's class for the interface, else of its nearest base that has one; null when none
// (or for null).
const void* FindInterfaceCalls(ScriptingObject* object, ScriptingClass* interfaceClass);
// Forgets every table: the kit's image registration starts with it, as a runtime start makes new classes.
void ClearInterfaceCalls();

template <typename T> void RegisterUIObjectCalls()
{
    AddInterfaceCalls(script_runtime::ClassOf<T>(), script_runtime::ClassOf<IUIObject>(),
                      &kUIObjectCallsOf<T>);
}

template <typename T> void RegisterUIContainerCalls()
{
    AddInterfaceCalls(script_runtime::ClassOf<T>(), script_runtime::ClassOf<IUIContainer>(),
                      &kUIContainerCallsOf<T>);
}

template <typename T> void RegisterKeyFocusableCalls()
{
    AddInterfaceCalls(script_runtime::ClassOf<T>(), script_runtime::ClassOf<IKeyFocusable>(),
                      &kKeyFocusableCallsOf<T>);
}

inline const UIObjectCalls* UIObjectCallsOf(ScriptingObject* control)
{
    return static_cast<const UIObjectCalls*>(
        FindInterfaceCalls(control, script_runtime::ClassOf<IUIObject>()));
}

inline const UIContainerCalls* UIContainerCallsOf(ScriptingObject* container)
{
    return static_cast<const UIContainerCalls*>(
        FindInterfaceCalls(container, script_runtime::ClassOf<IUIContainer>()));
}

inline const KeyFocusableCalls* KeyFocusableCallsOf(ScriptingObject* control)
{
    return static_cast<const KeyFocusableCalls*>(
        FindInterfaceCalls(control, script_runtime::ClassOf<IKeyFocusable>()));
}
} // namespace SpriteUI
