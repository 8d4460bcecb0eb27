#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/StackFrames.h"

#include <span>
#include <string>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// Turns the script runtime's frames and exceptions into the text the engine prints with log messages and
// errors: one line per frame, "Namespace.Class:Method(Type, Type)", with " (at file:line)" where the frame
// knows its file (compiled script code never does). The engine's script side finds ExtractStackTrace,
// ExtractStringFromExceptionInternal, PostprocessStacktrace and SetProjectFolder by name.
struct StackTraceUtility : ScriptingObject
{
    // The path prefix removed from file names: "" until the engine sets it.
    static inline ScriptingString* projectFolder = nullptr;

    static void SetProjectFolder(ScriptingString* folder);
    // The running frames without this method's own.
    static ScriptingString* ExtractStackTrace();
    // Script code cannot name the runtime's frame records, so this one is not registered.
    static std::string ExtractFormattedStackTrace(std::span<const script_runtime::StackFrame> frames);
    // The message, a line break and the trace of ExtractStringFromExceptionInternal.
    static ScriptingString* ExtractStringFromException(ScriptingObject* exception);
    // The innermost exception's "Type: message" (the type alone for a blank message), and the chain's traces
    // innermost first, each outer one after a "Rethrow as Type: message" line, then the running frames.
    // A null object or one that is no exception raises System.ArgumentException.
    static void ExtractStringFromExceptionInternal(ScriptingObject* exception, ScriptingString*& message,
                                                   ScriptingString*& stackTrace);
    // Cleans a trace for the log: blank and helper lines dropped, runs of system frames folded, file
    // references rewritten; with stripping on, engine-internal lines dropped as well.
    static ScriptingString* PostprocessStacktrace(ScriptingString* oldString,
                                                  bool stripEngineInternalInformation);
    // Whether the line starts with a namespace of the runtime or the engine. A name that is no string raises
    // System.InvalidCastException.
    static bool IsSystemStacktraceType(ScriptingObject* name);
};

void RegisterStackTraceUtility(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
