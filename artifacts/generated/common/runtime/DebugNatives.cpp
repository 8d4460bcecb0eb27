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
        return 0x4400;
    case 1:
        return 0x4200;
    case 2:
        return 0x4100;
    default:
        return 0x204000;
    }
}

void InternalLog(int32_t level, BindingString message, ScriptingObject* context)
{
    EngineString text = BindingString::ToUtf8(message);
    ReportEngineMessage(text.c_str(), 0, "OxlenEngineDebugBindings.gen", 64, LogLevelToMode(level),
                        ScriptingObjectGetInstanceID(context));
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
