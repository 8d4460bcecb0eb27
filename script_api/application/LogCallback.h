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

// The application's log handlers, called by the engine for each log message.
struct Application : ScriptingObject
{
    // Called only for messages logged on the main thread.
    static inline LogCallback* s_LogCallbackHandler = nullptr;
    // Called for every message.
    static inline LogCallback* s_LogCallbackHandlerThreaded = nullptr;

    // The main-thread handler when invokedOnMainThread, then the every-message handler; a handler's
    // exception propagates (a throwing first handler skips the second).
    static void CallLogCallback(ScriptingString* logString, ScriptingString* stackTrace, LogType type,
                                bool invokedOnMainThread);

    // Whether the platform code (read once) is one of the mobile platforms 8, 11, 21, 22, 23, 26, 30
    // (script_api/system/MobilePlatform.cpp).
    static bool get_isMobilePlatform();
};

// Application with its log callback and the log type.
void RegisterApplicationLogging(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
