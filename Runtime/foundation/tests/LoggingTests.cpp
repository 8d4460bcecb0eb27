/*
 * Checks how an engine report becomes console text: the trailer with file and line, the console
 * level chosen from the mode bits, and the effect of hooks placed in service slots. It also covers
 * the splitting of long text into console lines. Hooks are process-wide, so each test that
 * installs one sets the slot back to null before it checks the result.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

TEST(Logging, ReportWithoutErrorNumberUsesFilenameForm)
{
    ConsoleCapture console;
    ReportEngineMessage("Something failed", 0, "", 980, kReportError, 0);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].text, "Something failed\n \n(Filename:  Line: 980)\n\n");
    EXPECT_EQ(console.Texts()[0].level, kConsoleError);
}

TEST(Logging, ReportWithErrorNumberUsesErrorForm)
{
    ConsoleCapture console;
    ReportEngineMessage("Disk full", 28, "io.cpp", 12, kReportError, 0);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].text, "Disk full\n \n(Error: 28 Filename: io.cpp Line: 12)\n\n");
}

TEST(Logging, ConsoleLevelFollowsModeBits)
{
    struct Case
    {
        uint32_t mode;
        int32_t level;
    };
    // Further bits beside a deciding one do not change the level: 0x11 and 0x8011 contain 0x1 and
    // stay errors, 0x804 and 0x20104 contain 0x4 and stay logs. A mode of 0 counts as an error.
    const Case cases[] = {
        {0x1, kConsoleError}, {0x200, kConsoleWarning}, {0x4, kConsoleLog},         {0x11, kConsoleError},
        {0x804, kConsoleLog}, {0x8011, kConsoleError},  {0x20104, kConsoleLog},     {0x80, kConsoleWarning},
        {0x400, kConsoleLog}, {0x2, kConsoleAssert},    {0x200000, kConsoleAssert}, {0, kConsoleError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsoleLevelForMode(c.mode), c.level) << std::hex << c.mode;
}

namespace
{
int g_NestedCalls = 0;
// Reports again while the outer report is still being delivered, which is the re-entry under test.
int ReportingHook(int32_t, const char*, va_list)
{
    ++g_NestedCalls;
    ReportEngineMessage("nested", 0, "", 1, kReportError, 0);
    return 0;
}
} // namespace

TEST(Logging, ReportFromInsideReportIsDropped)
{
    g_NestedCalls = 0;
    ServiceSlot<ConsoleLogHook>::Install(&ReportingHook);
    ReportEngineMessage("outer", 0, "", 1, kReportError, 0);
    ServiceSlot<ConsoleLogHook>::Install(nullptr);
    // The hook ran for the outer report alone. Were the nested report delivered, it would call the
    // hook again and recurse without end.
    EXPECT_EQ(g_NestedCalls, 1);
}

namespace
{
// Changes the report through its reference parameters. The console shows the console trace, file
// and line set here, while the text put in the stack trace must not appear.
void TraceAddingHook(const char*, EngineString& stackTrace, EngineString& consoleTrace, int32_t,
                     EngineString& file, int32_t& line, uint32_t, int32_t)
{
    stackTrace = "unused";
    consoleTrace = "at Script.Method ()\n";
    file = "Script.cs";
    line = 42;
}
} // namespace

TEST(Logging, ScriptingHookAddsTraceAndMovesFileAndLine)
{
    ConsoleCapture console;
    ServiceSlot<ScriptingMessageHook>::Install(&TraceAddingHook);
    ReportEngineMessage("boom", 0, "", 7, kReportError, 0);
    ServiceSlot<ScriptingMessageHook>::Install(nullptr);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].text, "boom\nat Script.Method ()\n \n(Filename: Script.cs Line: 42)\n\n");
}

TEST(Logging, PrintLongTextSplitsLongLinesAndSkipsEmptyOnes)
{
    ConsoleCapture console;
    // With -1 as the limit a full piece is 1024 characters including its newline, so 1023 come
    // from the text. Two pieces take 2046 of the 3000, and the remaining 954 plus a newline make
    // 955.
    PrintLongText(std::string(3000, 'x').c_str(), -1);
    ASSERT_EQ(console.Texts().size(), 3u);
    EXPECT_EQ(console.Texts()[0].text.size(), 1024u);
    EXPECT_EQ(console.Texts()[1].text.size(), 1024u);
    EXPECT_EQ(console.Texts()[2].text.size(), 955u);
    EXPECT_EQ(console.Texts()[2].level, kConsolePlain);

    console.Clear();
    // A given limit does not count the newline: with 4, "first" becomes "firs" and "t", each with
    // its own newline. Carriage returns are dropped and empty lines print nothing.
    PrintLongText("\r\n\nfirst\r\n\r\nsecond\nthird", 4);
    std::vector<std::string> printed;
    for (const auto& line : console.Texts())
        printed.push_back(line.text);
    EXPECT_EQ(printed, (std::vector<std::string>{"firs\n", "t\n", "seco\n", "nd\n", "thir\n", "d\n"}));
}
