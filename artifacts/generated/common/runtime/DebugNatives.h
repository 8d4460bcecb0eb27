#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The natives of the OxlenEngine.Debug bindings.
namespace debug_natives
{
// The engine's mode of a script log level: 0 a log line, 1 a warning, 2 an error, anything else an
// assertion.
uint32_t LogLevelToMode(int32_t level);
// Reports the message (null as "") with the level's mode and the context's instance ID (0 for null).
void InternalLog(int32_t level, BindingString message, ScriptingObject* context);
// Logs the exception with its script stack trace, the context's instance ID and no prefix.
void InternalLogException(ScriptingObject* exception, ScriptingObject* context);
// The build settings' debug flag; false before the settings exist.
bool IsDebugBuild();
// Lines are not drawn in the player.
void DrawLine(const Vector3f* start, const Vector3f* end, const ColorRGBA* color, float duration,
              bool depthTest);
} // namespace debug_natives
