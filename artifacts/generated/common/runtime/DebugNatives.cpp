/*
 * Passes script log calls to the engine's logging, translating the level and resolving the context
 * object to an instance ID, and answers whether this is a debug build.
 */
#include "artifacts/generated/common/runtime/DebugNatives.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/player/settings/BuildSettings.h"

namespace debug_natives
{
uint32_t LogLevelToMode(int32_t level)
{
    switch (level)
    {
    case 0:
        return kReportScriptLog;
    case 1:
        return kReportScriptWarning;
    case 2:
        return kReportScriptError;
    // Negative and unknown levels land here too, so 3 and -1 both report as an assertion.
    default:
        return kReportScriptAssertion;
    }
}

void InternalLog(int32_t level, BindingString message, ScriptingObject* context)
{
    // The converted text is held in a local so that its character pointer outlives the report
    // call.
    EngineString text = BindingString::ToUtf8(message);
    ReportStringFromSource(text.c_str(), LogLevelToMode(level), ScriptingObjectGetInstanceID(context),
                           "OxlenEngineDebugBindings.gen", 64);
}

void InternalLogException(ScriptingObject* exception, ScriptingObject* context)
{
    LogScriptingException(exception, ScriptingObjectGetInstanceID(context), "");
}

bool IsDebugBuild()
{
    BuildSettings* settings = FindBuildSettings();
    return settings != nullptr && settings->GetIsDebugBuild();
}

void DrawLine(const Vector3f*, const Vector3f*, const ColorRGBA*, float, bool) {}
} // namespace debug_natives
