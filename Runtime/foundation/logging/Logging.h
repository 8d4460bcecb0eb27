#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdarg>
#include <cstdint>

// Mode flags of a report. Callers pass kReportError for most errors and kReportWarning for warnings;
// the console level handed to the log hook derives from these bits.
enum ReportMode : uint32_t
{
    kReportError = 0x1,
    kReportAssert = 0x2,
    kReportLog = 0x4,
    kReportWarning = 0x200,
    // Out of memory, duplicate class IDs and corrupted data.
    kReportCritical = 0x8011,
    // Exceptions thrown by script code.
    kReportScriptException = 0x20104,
    // Script errors found while caching a script class's methods.
    kReportScriptCacheError = 0x804,
    // Bit read by the scripting hook: the full stack trace gets no "[file line N]" suffix.
    kReportOmitSourceLine = 0x4000,
    // The modes of the script API's log call: log line, warning, error and assertion, each without the
    // source line suffix.
    kReportScriptLog = 0x4400,
    kReportScriptWarning = 0x4200,
    kReportScriptError = 0x4100,
    kReportScriptAssertion = 0x204000,
};

// Console levels handed to the console log hook.
enum ConsoleLevel : int32_t
{
    kConsoleError = 0,
    kConsoleAssert = 1,
    kConsoleWarning = 2,
    kConsoleLog = 3,
    kConsolePlain = 5,
};

int32_t ConsoleLevelForMode(uint32_t mode);

// The console log hook, installed with ServiceSlot<ConsoleLogHook> (null: none). Returns zero when it has
// handled the text, so that nothing more is written.
using ConsoleLogHook = int(int32_t level, const char* format, va_list arguments);

// The script runtime's hook, installed with ServiceSlot<ScriptingMessageHook> (null: none): may fill the
// stack-trace and console trace texts and change file and line.
using ScriptingMessageHook = void(const char* message, EngineString& stackTrace, EngineString& consoleTrace,
                                  int32_t errorNumber, EngineString& file, int32_t& line, uint32_t mode,
                                  int32_t instanceID);

// The one reporting call for errors, warnings and log lines.
// Engine code reports through the macros at the end of this file rather than calling it directly.
void ReportEngineMessage(const char* message, int32_t errorNumber, const char* file, int32_t line,
                         uint32_t mode, int32_t instanceID);

// The report path without the scripting hook: the entry with its stripped and full stack traces goes
// straight to the console (the full trace is printed after the message). For entries whose traces are
// known already (script exceptions).
void ProcessEngineMessage(const char* message, const EngineString& strippedStackTrace,
                          const EngineString& fullStackTrace, int32_t errorNumber, const char* file,
                          int32_t line, uint32_t mode, int32_t instanceID);

// Plain printf-style output at level 5.
void PrintToConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The one console writer: the hook first, standard output unless the hook handled the text.
// Returns the number of characters written to standard output (0 when the hook handled it or
// there is no output stream).
int WriteConsoleText(int32_t level, const char* format, va_list arguments);

// Reports a message once: while the once-set exists (from the start-up to the shut-down callbacks), a message
// already reported with the same mode and context object is not reported again.
void ReportEngineMessageOnce(const EngineString& message, uint32_t mode, int32_t instanceID);

// Empties the once-set, so that every message may be reported once more (on scene unload).
void ClearLogMessagesOnce();

// Prints a long multi-line text line by line; maximum -1 means 1,023 characters a line.
void PrintLongText(const char* text, int32_t maximumLineLength = -1);

// Called last by the player's end-of-run clean-up.
void ClearLogState();

// The reporting macros: every engine report goes through one of them. The report carries the caller's
// line; its file text is empty, so the console line reads "(Filename:  Line: N)" throughout the engine.
// The ...Object forms name a context object by instance ID; ReportStringAtLine keeps a fixed line number
// where the console output is expected to show that line. ReportStringFromSource names a fixed source and
// line instead of the empty file text, for the few reports whose console line shows where they come from
// (the script method cache, the keyboard, the script API's log call).
#define ReportStringObject(message, mode, instanceID)                                                        \
    ReportEngineMessage((message), 0, "", __LINE__, (mode), (instanceID))
#define ReportString(message, mode) ReportStringObject((message), (mode), 0)
#define ReportStringAtLine(message, mode, line) ReportEngineMessage((message), 0, "", (line), (mode), 0)
#define ReportStringFromSource(message, mode, instanceID, source, line)                                      \
    ReportEngineMessage((message), 0, (source), (line), (mode), (instanceID))
#define ErrorString(message) ReportStringObject((message), kReportError, 0)
#define ErrorStringObject(message, instanceID) ReportStringObject((message), kReportError, (instanceID))
#define WarningString(message) ReportStringObject((message), kReportWarning, 0)
#define WarningStringObject(message, instanceID) ReportStringObject((message), kReportWarning, (instanceID))
#define LogString(message) ReportStringObject((message), kReportLog, 0)
#define LogStringObject(message, instanceID) ReportStringObject((message), kReportLog, (instanceID))
#define AssertString(message) ReportStringObject((message), kReportAssert, 0)
