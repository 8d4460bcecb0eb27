#include "Runtime/objects/scripting/TagNameForScripting.h"

#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/objects/tags/TagManager.h"

namespace
{
// Only a running script calls here, so the script runtime's service is installed; without one there is
// no script to raise the error in.
void RaiseScriptError(const char* message)
{
    if (ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get())
        scripts->RaiseScriptError(message);
}
} // namespace

int32_t TagNameToNumberForScripting(const char* tagName)
{
    if (tagName == nullptr)
    {
        RaiseScriptError("Tag: tag name is null.");
        return -1;
    }
    int32_t tag = GetTagManager().GetTagNumberFromName(tagName);
    if (tag == -1)
        RaiseScriptError(Format("Tag: %s is not defined.", tagName).c_str());
    return tag;
}
