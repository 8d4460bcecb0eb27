#include "script_api/delegates/OxlenActions.h"

#include "Platform/script_runtime/Registration.h"

namespace OxlenEngine::Events
{
void OxlenAction::Invoke()
{
    InvokeWithArguments(nullptr);
}

void OxlenActionStringBoolean::Invoke(ScriptingString* arg0, bool arg1)
{
    void* arguments[] = {arg0, &arg1};
    InvokeWithArguments(arguments);
}

namespace
{
template <typename T> void RegisterDelegateClass(script_runtime::ImageBuilder& image, const char* name)
{
    image
        .Class<T, ScriptingMulticastDelegate>("OxlenEngine.Events", name,
                                              kTypeAttributePublic | kTypeAttributeSealed)
        .template Field<&Delegate::m_Target>("m_target", kFieldAttributePrivate)
        .template Field<&Delegate::m_Method>("m_method", kFieldAttributePrivate)
        .template Field<&Delegate::m_NativeFunction>("m_native", kFieldAttributePrivate)
        .template Field<&Delegate::m_NativeThunk>("m_thunk", kFieldAttributePrivate)
        .template Method<&T::Invoke>("Invoke", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace

void RegisterOxlenActions(script_runtime::ImageBuilder& image)
{
    RegisterDelegateClass<OxlenAction>(image, "OxlenAction");
    RegisterDelegateClass<OxlenActionStringBoolean>(image, "OxlenAction`2");
}
} // namespace OxlenEngine::Events
