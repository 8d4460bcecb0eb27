#pragma once
#include "script_api/delegates/Delegate.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The kind of a log message handed to log callbacks.
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

// Application.LogCallback: a handler of log messages (condition, stack trace, type).
struct LogCallback : Delegate
{
    // The native form: fresh UTF-8 copies of both texts, freed after the call.
    using NativeFunction = void (*)(const char* condition, const char* stackTrace, int32_t type);

    void Invoke(ScriptingString* condition, ScriptingString* stackTrace, LogType type);
    static LogCallback* FromNative(NativeFunction function);
};

// The log type, and the log callback nested in the application class.
void RegisterLogCallback(script_runtime::ImageBuilder& image, ScriptingClass* application);
} // namespace OxlenEngine
