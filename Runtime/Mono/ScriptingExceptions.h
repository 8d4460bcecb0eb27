#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdarg>
#include <cstdint>

// Raising script exceptions from natives, and logging the exceptions that escape script code the engine
// calls, with their managed stack traces.

// The texts of a raise are formatted into a 5,120-byte buffer: a longer text is cut to 5,119 characters.
constexpr size_t kRaiseMessageBufferSize = 5120;

// OxlenEngine.OxlenException of the script manager's image 0 (System.Exception while there is none).
[[noreturn]] void RaiseOxlenException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Any exception class of the core library, by namespace and name.
[[noreturn]] void RaiseManagedException(const char* namespaceName, const char* className, const char* format,
                                        va_list arguments);

// What a logged exception carries.
struct ScriptingExceptionEntry
{
    EngineString message;
    EngineString strippedStackTrace;
    EngineString fullStackTrace;
    int32_t errorNumber = 0;
    EngineString file;
    int32_t line = 0;
};

// The file of every extracted exception entry.
constexpr const char* kExceptionFileText = "currently not available on zentra";

// Fills the entry through the script side's StackTraceUtility.ExtractStringFromExceptionInternal; without
// that helper, from the runtime's own description (class name, message, the trace recorded at the raise).
void ExtractExceptionInfo(ScriptingObject* exception, ScriptingExceptionEntry& entry);
// Runs StackTraceUtility.PostprocessStacktrace on the trace into the result (left unchanged when the method
// is absent or throws). Before the first one of a script manager it sets the script side's project folder
// through StackTraceUtility.SetProjectFolder (an exception it raises is logged; post-processing goes on).
void PostprocessStackTrace(const char* trace, EngineString& result);
// Called when a script manager finds its script classes: its script side has no project folder set yet.
void ForgetProjectFolder();

// Logs an exception that escaped script code the engine called: one entry with the exception's message
// and stack traces, mode 0x20104, against the engine object of the instance ID; a non-empty prefix is put
// directly before the message. The entry goes straight to the console, not through the scripting hook.
void LogScriptingException(ScriptingObject* exception, int32_t instanceID, const char* prefix);

// The scripting hook of the engine's log call: on the main thread, for an attached thread and without mode
// 0x40000, fills the full trace from StackTraceUtility.ExtractStackTrace and the stripped one from it.
void ScriptingLogHook(const char* message, EngineString& strippedStackTrace, EngineString& fullStackTrace,
                      int32_t errorNumber, EngineString& file, int32_t& line, uint32_t mode,
                      int32_t instanceID);
