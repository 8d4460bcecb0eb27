#pragma once
#include "Platform/script_runtime/Registration.h"
#include "script_api/delegates/Delegate.h"

namespace OxlenEngine
{
// Registers a sealed delegate class T of the script API's delegate layout with its Invoke (T::Invoke, which
// hands its arguments to Delegate::InvokeWithArguments).
template <typename T>
script_runtime::ClassBuilder<T> RegisterDelegateClass(script_runtime::ImageBuilder& image,
                                                      const char* namespaceName, const char* name)
{
    return image
        .Class<T, ScriptingMulticastDelegate>(namespaceName, name,
                                              kTypeAttributePublic | kTypeAttributeSealed)
        .template Field<&Delegate::m_Target>("m_target", kFieldAttributePrivate)
        .template Field<&Delegate::m_Method>("m_method", kFieldAttributePrivate)
        .template Field<&Delegate::m_NativeFunction>("m_native", kFieldAttributePrivate)
        .template Field<&Delegate::m_NativeThunk>("m_thunk", kFieldAttributePrivate)
        .template Method<&T::Invoke>("Invoke", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace OxlenEngine
