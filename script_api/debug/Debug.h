#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The logging front end of script code. Every message ends in the Internal_Log binding with a level (0
// message, 1 warning, 2 error), the text and a context object.
struct Debug : ScriptingObject
{
    // The text logged for a null message by Log(object) and LogError(object).
    static constexpr const char* kNullMessageText = "Null";

    static void Log(ScriptingObject* message);
    static void LogError(ScriptingObject* message);
    // A null message raises System.NullReferenceException before anything is logged.
    static void LogErrorWithContext(ScriptingObject* message, Object* context);
    static void LogWarning(ScriptingObject* message);
    static void LogWarningWithContext(ScriptingObject* message, Object* context);
    static void LogException(ScriptingException* exception);
    static void LogExceptionWithContext(ScriptingException* exception, Object* context);
    // Duration 0, depth test on.
    static void DrawLine(Vector3 start, Vector3 end, Color color);
    static bool get_isDebugBuild();

    // The managed wrappers of the bindings.
    static void Internal_Log(int32_t level, ScriptingString* message, Object* context);
    static void Internal_LogException(ScriptingException* exception, Object* context);
    static void INTERNAL_CALL_DrawLine(Vector3& start, Vector3& end, Color& color, float duration,
                                       bool depthTest);
};

void RegisterDebug(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
