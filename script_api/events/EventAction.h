#pragma once
#include "Platform/script_runtime/Registration.h"
#include "script_api/delegates/Delegate.h"

#include <type_traits>

namespace OxlenEngine
{
// How an event argument is held in C++: a value type as itself, every reference type as ScriptingObject*
// (one shared form serves all reference types; the concrete classes are checked at run time).
template <typename T>
using EventStorage = std::conditional_t<script_runtime::kIsObjectPointer<T>, ScriptingObject*, T>;

// The address an argument is passed by in the engine's argument convention: an object as itself, a value
// by the address of its slot.
template <typename T> void* EventArgumentSlot(T& value)
{
    if constexpr (script_runtime::kIsObjectPointer<T>)
        return value;
    else
        return &value;
}

// The listener delegates of events: no result, zero to four parameters in their storage form.
template <typename... S> struct EventAction : Delegate
{
    void Invoke(S... arguments)
    {
        void* slots[sizeof...(S) > 0 ? sizeof...(S) : 1] = {EventArgumentSlot(arguments)...};
        InvokeWithArguments(slots);
    }
};

// Registers the delegate class of EventAction<S...> under the name.
template <typename... S> void RegisterEventAction(script_runtime::ImageBuilder& image, const char* name)
{
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    image
        .Class<EventAction<S...>, ScriptingMulticastDelegate>("OxlenEngine.Events", name,
                                                              kTypeAttributePublic | kTypeAttributeSealed)
        .template Field<&Delegate::m_Target>("m_target", kPrivate)
        .template Field<&Delegate::m_Method>("m_method", kPrivate)
        .template Field<&Delegate::m_NativeFunction>("m_native", kPrivate)
        .template Field<&Delegate::m_NativeThunk>("m_thunk", kPrivate)
        .template Method<&EventAction<S...>::Invoke>("Invoke",
                                                     kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace OxlenEngine
