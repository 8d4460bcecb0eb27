/*
 * Provides the script-visible surface of a platform plug-in: operations with empty bodies and
 * three static callback fields. Script code subscribes through the fields, and the matching Raise
 * method checks its field and invokes the delegate with the given values. The operations trigger
 * no callback, so a caller must not wait for an answer to Request.
 */
#include "game/services/PlatformPluginStub.h"

#include "script_api/delegates/DelegateClass.h"

namespace Morrowcart
{
void PlatformPluginFlagHandler::Invoke(bool flag)
{
    // Values such as bool, int32_t and float are passed by address, unlike script objects, whose
    // pointers go in directly. The parameter lives until Invoke returns, which covers the
    // synchronous call.
    void* arguments[] = {&flag};
    InvokeWithArguments(arguments);
}

void PlatformPluginNumberFlagHandler::Invoke(int32_t number, bool flag)
{
    void* arguments[] = {&number, &flag};
    InvokeWithArguments(arguments);
}

void PlatformPluginNumberAmountHandler::Invoke(int32_t number, float amount)
{
    void* arguments[] = {&number, &amount};
    InvokeWithArguments(arguments);
}

void PlatformPluginStub::RaiseCallbackA(bool flag)
{
    // The field is null until something subscribes, so a report without listeners is dropped
    // instead of raising an error.
    if (PlatformPluginCallbackA != nullptr)
        PlatformPluginCallbackA->Invoke(flag);
}

void PlatformPluginStub::RaiseCallbackB(int32_t number, bool flag)
{
    if (PlatformPluginCallbackB != nullptr)
        PlatformPluginCallbackB->Invoke(number, flag);
}

void PlatformPluginStub::RaiseCallbackC(int32_t number, float amount)
{
    if (PlatformPluginCallbackC != nullptr)
        PlatformPluginCallbackC->Invoke(number, amount);
}

void RegisterPlatformPluginStub(script_runtime::ImageBuilder& image)
{
    OxlenEngine::RegisterDelegateClass<PlatformPluginFlagHandler>(image, "", "PlatformPluginFlagHandler");
    OxlenEngine::RegisterDelegateClass<PlatformPluginNumberFlagHandler>(image, "",
                                                                        "PlatformPluginNumberFlagHandler");
    OxlenEngine::RegisterDelegateClass<PlatformPluginNumberAmountHandler>(
        image, "", "PlatformPluginNumberAmountHandler");
    using Stub = PlatformPluginStub;
    // Abstract together with sealed is how .NET metadata marks a static class: script code can
    // neither instantiate it nor derive from it.
    constexpr uint32_t kStaticClass = kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed;
    // Static fields are registered by address, so they must keep static storage for as long as the
    // class is in use.
    image.Class<Stub, ScriptingObject>("", "PlatformPluginStub", kStaticClass)
        .StaticField("PlatformPluginCallbackA", &Stub::PlatformPluginCallbackA)
        .StaticField("PlatformPluginCallbackB", &Stub::PlatformPluginCallbackB)
        .StaticField("PlatformPluginCallbackC", &Stub::PlatformPluginCallbackC)
        .Method<&Stub::Initialise>("Initialise")
        .Method<&Stub::Shutdown>("Shutdown")
        .Method<&Stub::SetEnabled>("SetEnabled")
        .Method<&Stub::SetOption>("SetOption")
        .Method<&Stub::SetAmount>("SetAmount")
        .Method<&Stub::Request>("Request")
        .Method<&Stub::Cancel>("Cancel")
        .Method<&Stub::ShowPanel>("ShowPanel")
        .Method<&Stub::HidePanel>("HidePanel")
        .Method<&Stub::Pause>("Pause")
        .Method<&Stub::Refresh>("Refresh")
        .Method<&Stub::RaiseCallbackA>("RaiseCallbackA")
        .Method<&Stub::RaiseCallbackB>("RaiseCallbackB")
        .Method<&Stub::RaiseCallbackC>("RaiseCallbackC");
}
} // namespace Morrowcart
