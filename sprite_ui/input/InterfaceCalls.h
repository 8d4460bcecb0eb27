#pragma once
#include "Platform/script_runtime/InterfaceCalls.h"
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
// The kit's C++ callers reach a script object through its interfaces by the call tables its class files
// (Platform/script_runtime/InterfaceCalls.h). Every class implementing IUIObject or IKeyFocusable files its
// table right after the class (RegisterUIObjectCalls<T>, RegisterKeyFocusableCalls<T>), as does every class
// implementing IUIContainer (RegisterUIContainerCalls<T>); a class deriving from one has its tables.

struct PointerInputDelegate;

// The members of IUIObject and its base IDragDropObject that the input manager, the drag helper (of its
// host), the controls (of their container), the scroll list (of its items) and the virtual screen (of its
// controls' input handlers) call.
#define OXLEN_UI_OBJECT_CALLS(X)                                                                             \
    X(get_IsDraggable, get_IsDraggable, bool())                                                              \
    X(get_DropMask, get_DropMask, int32_t())                                                                 \
    X(get_IsDragging, get_IsDragging, bool())                                                                \
    X(set_DropTarget, set_DropTarget, void(OxlenEngine::GameObject*))                                        \
    X(UpdateDragPosition, UpdateDragPosition, void(POINTER_INFO))                                            \
    X(OnDragDropEvent, OnDragDropEvent, void(KitDragDropParams))                                             \
    X(get_InputEnabled, get_InputEnabled, bool())                                                            \
    X(set_InputEnabled, set_InputEnabled, void(bool))                                                        \
    X(GetControl, GetControl, IUIObject*(POINTER_INFO&))                                                     \
    X(WantsFocus, WantsFocus, bool())                                                                        \
    X(OnInput, OnInput, void(POINTER_INFO))                                                                  \
    X(get_transform, get_transform, OxlenEngine::Transform*())                                               \
    X(get_DragOffset, get_DragOffset, float())                                                               \
    X(get_DragEasing, get_DragEasing, int32_t())                                                             \
    X(get_DragEasingDuration, get_DragEasingDuration, float())                                               \
    X(get_Container, get_Container, IUIContainer*())                                                         \
    X(set_Container, set_Container, void(IUIContainer*))                                                     \
    X(ClaimByContainer, ClaimByContainer, bool(IUIContainer*))

struct UIObjectCalls
{
    OXLEN_UI_OBJECT_CALLS(OXLEN_INTERFACE_CALL_ENTRY)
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
        return &script_runtime::InterfaceCall<void(PointerInputDelegate*)>::Forward<T, &T::AddInputHandler>;
    else
        return nullptr;
}
template <typename T> constexpr void (*RemoveInputHandlerOf())(ScriptingObject*, PointerInputDelegate*)
{
    if constexpr (requires(T * control, PointerInputDelegate * handler) {
                      control->RemoveInputHandler(handler);
                  })
        return &script_runtime::InterfaceCall<void(PointerInputDelegate*)>::Forward<T,
                                                                                    &T::RemoveInputHandler>;
    else
        return nullptr;
}

// The members of IUIContainer that the controls and the panels call.
#define OXLEN_UI_CONTAINER_CALLS(X)                                                                          \
    X(AddChild, AddChild, void(OxlenEngine::GameObject*))                                                    \
    X(RemoveChild, RemoveChild, void(OxlenEngine::GameObject*))                                              \
    X(AddSubject, AddSubject, void(OxlenEngine::GameObject*))                                                \
    X(RemoveSubject, RemoveSubject, void(OxlenEngine::GameObject*))

struct UIContainerCalls
{
    OXLEN_UI_CONTAINER_CALLS(OXLEN_INTERFACE_CALL_ENTRY)
};

// The members of IKeyFocusable that the input manager calls.
#define OXLEN_KEY_FOCUSABLE_CALLS(X)                                                                         \
    X(LostFocus, LostFocus, void())                                                                          \
    X(SetInputText, SetInputText, ScriptingString*(ScriptingString*, int32_t&))                              \
    X(GetInputText, GetInputText, ScriptingString*(KeyboardRequest&))                                        \
    X(Commit, Commit, void())                                                                                \
    X(get_Content, get_Content, ScriptingString*())

struct KeyFocusableCalls
{
    OXLEN_KEY_FOCUSABLE_CALLS(OXLEN_INTERFACE_CALL_ENTRY)
};

template <typename T>
inline constexpr UIObjectCalls kUIObjectCallsOf = {
    OXLEN_UI_OBJECT_CALLS(OXLEN_INTERFACE_CALL_OF) AddInputHandlerOf<T>(),
    RemoveInputHandlerOf<T>(),
};

template <typename T>
inline constexpr UIContainerCalls kUIContainerCallsOf = {OXLEN_UI_CONTAINER_CALLS(OXLEN_INTERFACE_CALL_OF)};

template <typename T>
inline constexpr KeyFocusableCalls kKeyFocusableCallsOf = {
    OXLEN_KEY_FOCUSABLE_CALLS(OXLEN_INTERFACE_CALL_OF)};

template <typename T> void RegisterUIObjectCalls()
{
    script_runtime::FileInterfaceCalls(script_runtime::ClassOf<T>(), script_runtime::ClassOf<IUIObject>(),
                                       &kUIObjectCallsOf<T>);
}

template <typename T> void RegisterUIContainerCalls()
{
    script_runtime::FileInterfaceCalls(script_runtime::ClassOf<T>(), script_runtime::ClassOf<IUIContainer>(),
                                       &kUIContainerCallsOf<T>);
}

template <typename T> void RegisterKeyFocusableCalls()
{
    script_runtime::FileInterfaceCalls(script_runtime::ClassOf<T>(), script_runtime::ClassOf<IKeyFocusable>(),
                                       &kKeyFocusableCallsOf<T>);
}

inline const UIObjectCalls* UIObjectCallsOf(ScriptingObject* control)
{
    return script_runtime::InterfaceCallsOf<IUIObject, UIObjectCalls>(control);
}

inline const UIContainerCalls* UIContainerCallsOf(ScriptingObject* container)
{
    return script_runtime::InterfaceCallsOf<IUIContainer, UIContainerCalls>(container);
}

inline const KeyFocusableCalls* KeyFocusableCallsOf(ScriptingObject* control)
{
    return script_runtime::InterfaceCallsOf<IKeyFocusable, KeyFocusableCalls>(control);
}
} // namespace SpriteUI
