/*
 * Raises managed exceptions from native code and turns managed exceptions and log messages into
 * text with stack traces. Raising formats the message, picks a class and hands a new exception to
 * the runtime. Logging runs from LogScriptingException through ExtractExceptionInfo and
 * PostprocessStackTrace, which call the script side's stack trace helpers, to
 * ProcessEngineMessage. The helper methods come from the script manager, and simpler runtime data
 * stands in when they are absent. One flag, cleared by ForgetProjectFolder, makes the project
 * folder be handed over once.
 */
#include "Runtime/Mono/ScriptingExceptions.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Thread.h"

#include <cstdio>
#include <string>

namespace
{
// Whether the script side of the running script manager has had its project folder set.
bool g_ProjectFolderSet = false;

// Formats into a fixed stack buffer, so a longer message is cut to fit with its terminator. A null
// class, from a lookup that failed, falls back to the runtime's base exception class, so something
// is raised in either case.
[[noreturn]] void RaiseFormatted(ScriptingClass* exceptionClass, const char* format, va_list arguments)
{
    char buffer[kRaiseMessageBufferSize];
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    if (exceptionClass == nullptr)
        exceptionClass = script_runtime::ClassOf<ScriptingException>();
    script_runtime::Raise(script_runtime::NewException(exceptionClass, buffer));
}

ScriptingClass* CoreClass(const char* namespaceName, const char* className)
{
    ScriptingImage* coreLibrary = ScriptingGetCorlib();
    return coreLibrary != nullptr ? ScriptingClassFromName(coreLibrary, namespaceName, className) : nullptr;
}

// The result points into the script manager, so it is fetched anew for each use and not kept.
const CommonScriptingClasses* CommonClasses()
{
    MonoManager* manager = GetMonoManagerIfExists();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

// Without the script side's helper (no script manager yet, or an image without it): the runtime's class name
// and message, and the trace recorded when the exception was raised.
void DescribeWithoutScriptSide(ScriptingObject* exception, EngineString& message, EngineString& trace)
{
    // A null exception leaves both texts as the caller passed them.
    if (exception == nullptr)
        return;
    message = exception->GetClass()->name.c_str();
    // The message and trace fields exist only in exception objects, so the class is checked before
    // the cast. A class ArgumentException with the message "bad index" gives "ArgumentException:
    // bad index"; an empty message gives the class name alone.
    if (script_runtime::IsSubclassOf(exception->GetClass(), script_runtime::ClassOf<ScriptingException>()))
    {
        auto* scriptException = static_cast<ScriptingException*>(exception);
        EngineString text = ScriptingStringToUtf8(scriptException->message);
        if (!text.empty())
            message += ": " + text;
        trace = ScriptingStringToUtf8(scriptException->stackTrace);
    }
}
} // namespace

// The engine's exception class is looked up in the script manager's first image. Without a
// manager, a loaded image or the class, the base exception class is raised with the same message.
void RaiseOxlenException(const char* format, ...)
{
    MonoManager* manager = GetMonoManagerIfExists();
    ScriptingImage* image =
        manager != nullptr && manager->GetImageCount() > 0 ? manager->GetImage(0) : nullptr;
    ScriptingClass* exceptionClass =
        image != nullptr ? ScriptingClassFromName(image, "OxlenEngine", "OxlenException") : nullptr;
    va_list arguments;
    va_start(arguments, format);
    RaiseFormatted(exceptionClass, format, arguments);
}

void RaiseNullReferenceException(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RaiseFormatted(CoreClass("System", "NullReferenceException"), format, arguments);
}

void RaiseArgumentException(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RaiseFormatted(CoreClass("System", "ArgumentException"), format, arguments);
}

// The caller has already started the argument list; the class is looked up in the core library
// only.
void RaiseManagedException(const char* namespaceName, const char* className, const char* format,
                           va_list arguments)
{
    RaiseFormatted(CoreClass(namespaceName, className), format, arguments);
}

// Makes the next PostprocessStackTrace hand the project folder to the script side again, as a new
// script manager's script side has not received it.
void ForgetProjectFolder()
{
    g_ProjectFolderSet = false;
}

// Leaves the result untouched when there is no script manager, no helper method, or the helper
// throws; callers can therefore put a fallback text in it beforehand.
void PostprocessStackTrace(const char* trace, EngineString& result)
{
    const CommonScriptingClasses* classes = CommonClasses();
    if (classes == nullptr)
        return;
    if (!g_ProjectFolderSet)
    {
        // Set before the call, not after: if the call throws, LogScriptingException below comes
        // back into this function, and the flag keeps it from repeating the call without end.
        g_ProjectFolderSet = true;
        if (classes->stackTraceUtilitySetProjectFolder != nullptr)
        {
            ScriptingInvocation setFolder(classes->stackTraceUtilitySetProjectFolder);
            setFolder.Arguments().AddString("ZENTRATOBEIMPLEMENTED");
            setFolder.logException = false;
            ScriptingObject* exception = nullptr;
            setFolder.Invoke(&exception);
            if (exception != nullptr)
                LogScriptingException(exception, 0, "");
        }
    }
    if (classes->stackTraceUtilityPostprocessStacktrace == nullptr)
        return;
    ScriptingInvocation postprocess(classes->stackTraceUtilityPostprocessStacktrace);
    postprocess.Arguments().AddString(trace);
    postprocess.Arguments().AddBoolean(true);
    postprocess.logException = false;
    ScriptingObject* exception = nullptr;
    ScriptingObject* processed = postprocess.Invoke(&exception);
    if (exception != nullptr)
    {
        // Printed to the console instead of logged as an exception, because LogScriptingException
        // would run this same failing step again.
        PrintToConsole("Failed to postprocess stacktrace\n");
        return;
    }
    result = ScriptingStringToUtf8(reinterpret_cast<ScriptingString*>(processed));
}

// Fills the entry from the exception in two steps: the script side's helper, or the runtime's own
// data, gives message and full trace, then PostprocessStackTrace derives the stripped trace from
// the full one.
void ExtractExceptionInfo(ScriptingObject* exception, ScriptingExceptionEntry& entry)
{
    const CommonScriptingClasses* classes = CommonClasses();
    if (classes == nullptr)
    {
        // Without a script manager there is nothing to strip the trace with, so both traces are
        // the same text.
        DescribeWithoutScriptSide(exception, entry.message, entry.fullStackTrace);
        entry.strippedStackTrace = entry.fullStackTrace;
        return;
    }
    EngineString message;
    EngineString fullTrace;
    EngineString strippedTrace;
    if (ScriptingMethod extract = classes->stackTraceUtilityExtractStringFromExceptionInternal)
    {
        ScriptingString* messageOut = nullptr;
        ScriptingString* traceOut = nullptr;
        // The helper is static and has two out parameters, so the array holds the exception itself
        // but the addresses of the two string variables, which the call fills.
        void* arguments[] = {exception, &messageOut, &traceOut};
        ScriptingObject* second = nullptr;
        ScriptingMethodInvoke(extract, nullptr, arguments, &second);
        // The helper itself threw. This is reported as a plain error naming the second exception's
        // class, since extracting that one would run the same helper again.
        if (second != nullptr)
        {
            std::string report =
                "Couldn't extract exception string from exception (another exception of class '";
            report += ScriptingClassGetName(ScriptingObjectGetClass(second));
            report += "' was thrown while processing the stack trace)";
            ErrorString(report.c_str());
            return;
        }
        message = ScriptingStringToUtf8(messageOut);
        fullTrace = ScriptingStringToUtf8(traceOut);
    }
    else
    {
        DescribeWithoutScriptSide(exception, message, fullTrace);
        // Set first as the fallback: PostprocessStackTrace overwrites it only when its helper
        // succeeds.
        strippedTrace = fullTrace;
    }
    entry.message = message;
    PostprocessStackTrace(fullTrace.c_str(), strippedTrace);
    entry.strippedStackTrace = strippedTrace;
    entry.fullStackTrace = fullTrace;
    entry.errorNumber = 0;
    entry.file = kExceptionFileText;
    entry.line = -1;
}

// A prefix is put directly before the message with no separator: "Load: " and "Exception: x" give
// "Load: Exception: x". A null or empty prefix changes nothing.
void LogScriptingException(ScriptingObject* exception, int32_t instanceID, const char* prefix)
{
    ScriptingExceptionEntry entry;
    ExtractExceptionInfo(exception, entry);
    if (prefix != nullptr && prefix[0] != '\0')
        entry.message = EngineString(prefix) + entry.message;
    ProcessEngineMessage(entry.message.c_str(), entry.strippedStackTrace, entry.fullStackTrace,
                         entry.errorNumber, entry.file.c_str(), entry.line, kReportScriptException,
                         instanceID);
}

// Adds a script stack trace to a log message by replacing the two trace parameters. An early
// return before the script call leaves both as they came.
void ScriptingLogHook(const char*, EngineString& strippedStackTrace, EngineString& fullStackTrace, int32_t,
                      EngineString& file, int32_t& line, uint32_t mode, int32_t)
{
    // Script code is called below, so the thread must be attached to the runtime; messages from
    // threads other than the main one are left alone.
    if (!Thread::CurrentThreadIsMainThread() || (mode & 0x40000) != 0 || ScriptingThreadCurrent() == nullptr)
        return;
    ScriptingClass* utility = FindScriptClass("OxlenEngine.dll", "OxlenEngine", "StackTraceUtility");
    ScriptingMethod extract =
        utility != nullptr ? ScriptingClassFindMethod(utility, "ExtractStackTrace", 0) : nullptr;
    if (extract == nullptr)
        return;
    ScriptingObject* exception = nullptr;
    ScriptingObject* trace = ScriptingMethodInvoke(extract, nullptr, nullptr, &exception);
    if (exception != nullptr)
    {
        PrintToConsole("Failed to extract zentra stacktrace from Log message\n");
        return;
    }
    fullStackTrace = ScriptingStringToUtf8(reinterpret_cast<ScriptingString*>(trace));
    // An empty trace means there is no script code to show, so no source line is added and the
    // stripped trace keeps its value.
    if (fullStackTrace.empty())
        return;
    if ((mode & kReportOmitSourceLine) == 0)
    {
        char suffix[64];
        std::snprintf(suffix, sizeof(suffix), " line %d]", line);
        fullStackTrace = fullStackTrace + "\n[" + file + suffix;
    }
    // Runs after the source line was added, so the helper sees that line as part of the trace.
    PostprocessStackTrace(fullStackTrace.c_str(), strippedStackTrace);
}
