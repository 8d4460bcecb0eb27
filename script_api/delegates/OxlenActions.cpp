/*
 * Gives two delegate classes typed Invoke methods that pack their arguments into the pointer array
 * of InvokeWithArguments.
 */
#include "script_api/delegates/OxlenActions.h"

#include "script_api/delegates/DelegateClass.h"

namespace OxlenEngine::Events
{
void OxlenAction::Invoke()
{
    InvokeWithArguments(nullptr);
}

void OxlenActionStringBoolean::Invoke(ScriptingString* arg0, bool arg1)
{
    // The string travels as its object pointer, the Boolean as its address, valid only during this
    // call.
    void* arguments[] = {arg0, &arg1};
    InvokeWithArguments(arguments);
}

void RegisterOxlenActions(script_runtime::ImageBuilder& image)
{
    RegisterDelegateClass<OxlenAction>(image, "OxlenEngine.Events", "OxlenAction");
    RegisterDelegateClass<OxlenActionStringBoolean>(image, "OxlenEngine.Events", "OxlenAction`2");
}
} // namespace OxlenEngine::Events
