/*
 * Turns engine reports into console text. ReportEngineMessage first lets the scripting hook, when
 * installed, supply a trace and replace file and line; message and trace are then joined, given a
 * console level from the mode bits and passed to the console writer, which offers the text to the
 * log hook before standard output.
 */
#include "Runtime/foundation/logging/Logging.h"

#include <cstdio>
#include <cstring>

namespace
{
// Set while this thread is inside a report: a report made from inside one is dropped.
thread_local bool t_InsideReport = false;

FILE* ConsoleStream()
{
    static FILE* const stream = stdout;
    return stream;
}

int WriteConsoleTextVariadic(int32_t level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int written = WriteConsoleText(level, format, arguments);
    va_end(arguments);
    return written;
}

void ProcessMessage(const char* message, const EngineString& consoleTrace, int32_t errorNumber,
                    const char* file, int32_t line, uint32_t mode)
{
    if (t_InsideReport)
        return;
    t_InsideReport = true;

    EngineString text(message);
    text += '\n';
    text += consoleTrace;

    int32_t level = ConsoleLevelForMode(mode);
    if (errorNumber != 0)
        WriteConsoleTextVariadic(level, "%s \n(Error: %i Filename: %s Line: %i)\n\n", text.c_str(),
                                 errorNumber, file, line);
    else
        WriteConsoleTextVariadic(level, "%s \n(Filename: %s Line: %i)\n\n", text.c_str(), file, line);

    t_InsideReport = false;
}
} // namespace

int32_t ConsoleLevelForMode(uint32_t mode)
{
    // The first matching test wins: kReportScriptException (0x20104) contains bit 0x4 and gives
    // kConsoleLog, while kReportCritical (0x8011) matches no test and gives kConsoleError.
    if (mode & 0x404)
        return kConsoleLog;
    if (mode & 0x280)
        return kConsoleWarning;
    if (mode & 0x200002)
        return kConsoleAssert;
    return kConsoleError;
}

int WriteConsoleText(int32_t level, const char* format, va_list arguments)
{
    if (ConsoleLogHook* hook = ServiceSlot<ConsoleLogHook>::Get())
    {
        va_list copy;
        // The hook reads a copy, because a va_list that has been read cannot be used again and
        // vfprintf below needs the arguments when the hook returns non-zero.
        va_copy(copy, arguments);
        int handled = hook(level, format, copy);
        va_end(copy);
        if (handled == 0)
            return 0;
    }
    FILE* stream = ConsoleStream();
    if (stream == nullptr)
        return 0;
    int written = std::vfprintf(stream, format, arguments);
    // Flushed at each write so that no text is left in the stream's buffer if the process ends
    // abnormally.
    std::fflush(stream);
    return written;
}

void PrintToConsole(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteConsoleText(kConsolePlain, format, arguments);
    va_end(arguments);
}

void ReportEngineMessage(const char* message, int32_t errorNumber, const char* file, int32_t line,
                         uint32_t mode, int32_t instanceID)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";

    EngineString consoleTrace;
    ScriptingMessageHook* hook = ServiceSlot<ScriptingMessageHook>::Get();
    if (hook == nullptr)
    {
        ProcessMessage(message, consoleTrace, errorNumber, file, line, mode);
        return;
    }

    EngineString stackTrace;
    // The hook takes file and line by reference, so it gets local copies; what it leaves in them
    // is what the console shows.
    EngineString hookFile(file);
    int32_t hookLine = line;
    hook(message, stackTrace, consoleTrace, errorNumber, hookFile, hookLine, mode, instanceID);
    ProcessMessage(message, consoleTrace, errorNumber, hookFile.c_str(), hookLine, mode);
}

void ProcessEngineMessage(const char* message, const EngineString&, const EngineString& fullStackTrace,
                          int32_t errorNumber, const char* file, int32_t line, uint32_t mode, int32_t)
{
    ProcessMessage(message != nullptr ? message : "", fullStackTrace, errorNumber,
                   file != nullptr ? file : "", line, mode);
}

void PrintLongText(const char* text, int32_t maximumLineLength)
{
    if (text == nullptr)
        return;
    // A negative maximum means 1023. Zero has to return early, since pieces of length zero would
    // never move the cursor and the loop below would not end.
    const size_t maximum = maximumLineLength < 0 ? 1023 : static_cast<size_t>(maximumLineLength);
    if (maximum == 0)
        return;

    auto isLineBreak = [](char c) { return c == '\r' || c == '\n'; };
    const char* cursor = text;
    while (isLineBreak(*cursor))
        ++cursor;

    EngineString piece;
    while (*cursor != '\0')
    {
        size_t length = 0;
        // With a maximum of 4, "abcdefg", two line breaks and "hi" print as abcd, efg and hi: long
        // lines are cut and blank lines disappear.
        while (length < maximum && cursor[length] != '\0' && !isLineBreak(cursor[length]))
            ++length;
        piece.assign(cursor, length);
        // The text goes through "%s" so that percent signs in it are not read as conversions.
        PrintToConsole("%s\n", piece.c_str());
        cursor += length;
        while (isLineBreak(*cursor))
            ++cursor;
    }
}

void ClearLogState() {}
