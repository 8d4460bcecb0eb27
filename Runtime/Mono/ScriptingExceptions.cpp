#include "Runtime/Mono/ScriptingExceptions.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Metadata.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/foundation/logging/Logging.h"

#include <string>

void LogScriptingException(ScriptingObject* exception, int32_t instanceID, const char* prefix)
{
    std::string message = prefix != nullptr ? prefix : "";
    if (exception != nullptr)
    {
        message += exception->GetClass()->name;
        if (script_runtime::IsSubclassOf(exception->GetClass(),
                                         script_runtime::ClassOf<ScriptingException>()))
        {
            std::string text =
                script_runtime::StringToUtf8(static_cast<ScriptingException*>(exception)->message);
            if (!text.empty())
                message += ": " + text;
        }
    }
    ReportStringObject(message.c_str(), kReportScriptException, instanceID);
}
