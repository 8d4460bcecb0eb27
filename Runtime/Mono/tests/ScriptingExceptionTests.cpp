/*
 * Follows an error from its source to the console text: an engine report, an exception thrown by a
 * script, or one raised by native code. The managed trace helpers add or shorten the stack trace
 * on the way, and switches in the test engine's StackTraceUtility settings make single helpers
 * throw. The tests then check that the original report still comes out, or what stands in its
 * place. A second fixture loads images without these helpers, where the runtime describes the
 * exception itself.
 */
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/MonoManagerFixture.h"
#include "support/TestImageGaps.h"

#include <string>
#include <thread>

namespace
{
class ScriptingExceptionTest : public MonoManagerTest
{
protected:
    void SetUp() override
    {
        MonoManagerTest::SetUp();
        // Captures what the loading of the images prints. It ends with SetUp, so each test opens a
        // capture of its own.
        ConsoleCapture quiet;
        IgnoreTestImageGaps(quiet);
        // The order matters: OxlenEngine.dll becomes image 0, from which the raised engine
        // exception takes its class.
        MakeAwakeManager({"OxlenEngine.dll", "TestScripts.dll"});
    }

    // Invokes Tests.Probe.Throw with the message and answers the exception.
    static ScriptingObject* ThrownException(const char* message)
    {
        ScriptingMethod thrower = ScriptingClassFindMethod(FindScriptClass("", "Tests", "Probe"), "Throw", 1);
        void* arguments[] = {ScriptingStringNew(message)};
        ScriptingObject* exception = nullptr;
        // The instance is null and the exception comes back through the last argument instead of
        // as a C++ throw. It stays null if the method throws nothing.
        ScriptingMethodInvoke(thrower, nullptr, arguments, &exception);
        return exception;
    }
};

TEST_F(ScriptingExceptionTest, TheLogHookAddsTheManagedTraceOnTheMainThreadOnly)
{
    // The plain error mode shows the managed trace and then the native file and line. Adding
    // 0x4000 keeps the trace but drops the file line, and adding 0x40000 drops the managed trace.
    // A null in either text column skips that check.
    struct Case
    {
        uint32_t mode;
        const char* expected;
        const char* absent;
    } cases[] = {
        {kReportError, "reported\nGame.Spinner:Update()\n[Game.cpp line 7]", nullptr},
        {kReportError | 0x4000, "Game.Spinner:Update()", "[Game.cpp line 7]"},
        {kReportError | 0x40000, nullptr, "Game.Spinner"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so that text from an earlier mode can't satisfy or spoil a
        // search.
        ConsoleCapture console;
        ReportEngineMessage("reported", 0, "Game.cpp", 7, c.mode, 0);
        const std::string shown = console.All();
        if (c.expected != nullptr)
        {
            EXPECT_NE(shown.find(c.expected), std::string::npos) << c.mode << shown;
        }
        if (c.absent != nullptr)
        {
            EXPECT_EQ(shown.find(c.absent), std::string::npos) << c.mode << shown;
        }
    }

    // The full trace is what the console shows; the stripped one is the postprocessed trace.
    EngineString stripped;
    EngineString full;
    EngineString file("Game.cpp");
    int32_t line = 7;
    ScriptingLogHook("reported", stripped, full, 0, file, line, kReportError, 0);
    EXPECT_EQ(full, "Game.Spinner:Update()\n[Game.cpp line 7]");
    // The "(stripped) " prefix is the mark of the test engine's postprocessing, so it shows that
    // the helper was really called.
    EXPECT_EQ(stripped, "(stripped) Game.Spinner:Update()\n[Game.cpp line 7]");

    std::thread(
        []
        {
            EngineString workerStripped;
            EngineString workerFull;
            EngineString workerFile;
            int32_t workerLine = 0;
            // The mode is the one that filled both traces above, so only the thread makes the
            // difference.
            ScriptingLogHook("from a worker", workerStripped, workerFull, 0, workerFile, workerLine,
                             kReportError, 0);
            EXPECT_TRUE(workerFull.empty());
            EXPECT_TRUE(workerStripped.empty());
        })
        .join();
}

TEST_F(ScriptingExceptionTest, FailedTraceHelpersAreReportedAndNeverRaised)
{
    ConsoleCapture console;
    test_engine::StackTraceUtility::Settings().extractThrows = true;
    ReportEngineMessage("reported", 0, "", 1, kReportError, 0);
    EXPECT_TRUE(console.Contains("Failed to extract zentra stacktrace from Log message\n"));
    EXPECT_TRUE(console.Contains("reported")) << "the report is still shown";
    // Switched off again so that the second half meets only the postprocessing failure.
    test_engine::StackTraceUtility::Settings().extractThrows = false;

    console.Clear();
    test_engine::StackTraceUtility::Settings().postprocessThrows = true;
    // On failure the output keeps what it held before, so the caller's own value serves as the
    // fallback.
    EngineString result("unchanged");
    PostprocessStackTrace("trace", result);
    EXPECT_EQ(result, "unchanged");
    EXPECT_TRUE(console.Contains("Failed to postprocess stacktrace\n"));
}

TEST_F(ScriptingExceptionTest, TheProjectFolderIsSetOnceBeforeTheFirstPostprocessingEvenWhenItThrows)
{
    ConsoleCapture console;
    // The exception from setting the folder is logged, but the trace is still postprocessed in the
    // same call.
    test_engine::StackTraceUtility::Settings().setProjectFolderThrows = true;
    EngineString first;
    PostprocessStackTrace("trace", first);
    EXPECT_EQ(first, "(stripped) trace") << "post-processing goes on";
    EXPECT_TRUE(console.Contains("InvalidOperationException: no project folder")) << console.All();

    EngineString second;
    PostprocessStackTrace("again", second);
    EXPECT_EQ(second, "(stripped) again");
    // Two traces were processed and the list holds one folder, so the step counts as done even
    // though it threw, and it is not tried again.
    EXPECT_EQ(test_engine::StackTraceUtility::Settings().projectFolders,
              std::vector<std::string>{"ZENTRATOBEIMPLEMENTED"});
}

TEST_F(ScriptingExceptionTest, AnEscapedExceptionIsOneEntryWithThePrefixGluedToItsMessage)
{
    ConsoleCapture console;
    LogScriptingException(ThrownException("bad value"), 0, "While loading:");
    // No space is added between prefix and message, so a caller that wants one has to put it into
    // the prefix.
    EXPECT_TRUE(console.Contains("While loading:ArgumentException: bad value")) << console.All();
    EXPECT_TRUE(console.Contains("Tests.Probe:Throw(String)")) << "the exception's own trace follows";
    EXPECT_TRUE(console.Contains("(Filename: currently not available on zentra Line: -1)"));
    // Message, trace and file note must arrive as one console entry, whose level follows from the
    // script exception mode.
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].level, ConsoleLevelForMode(kReportScriptException));

    ScriptingExceptionEntry entry;
    // The entry holds the same parts separately and without a prefix. An exception brings no
    // source position of its own here, so file and line get the fixed text and -1.
    ExtractExceptionInfo(ThrownException("other"), entry);
    EXPECT_EQ(entry.message, "ArgumentException: other");
    EXPECT_EQ(entry.fullStackTrace, "Tests.Probe:Throw(String)\n");
    EXPECT_EQ(entry.strippedStackTrace, "(stripped) Tests.Probe:Throw(String)\n");
    EXPECT_EQ(entry.file, "currently not available on zentra");
    EXPECT_EQ(entry.line, -1);
}

TEST_F(ScriptingExceptionTest, AnExceptionWhoseExtractionThrowsGivesAnErrorThenAnEmptyEntry)
{
    ConsoleCapture console;
    test_engine::StackTraceUtility::Settings().extractStringThrows = true;
    LogScriptingException(ThrownException("hidden"), 0, "");
    // The first entry reports the failed extraction and names the class of the second exception.
    // The other is the entry for the original exception.
    ASSERT_EQ(console.Texts().size(), 2u) << console.All();
    EXPECT_NE(
        console.Texts()[0].text.find("Couldn't extract exception string from exception (another exception of "
                                     "class 'IndexOutOfRangeException' was thrown while processing the stack "
                                     "trace)"),
        std::string::npos);
    EXPECT_EQ(console.Texts()[1].text.find("hidden"), std::string::npos);
    EXPECT_NE(console.Texts()[1].text.find("(Filename:  Line: 0)"), std::string::npos)
        << console.Texts()[1].text;
}

// A script manager over the test scripts alone: its images hold no StackTraceUtility.
class ScriptingExceptionWithoutHelpersTest : public MonoManagerTest
{
protected:
    void SetUp() override
    {
        MonoManagerTest::SetUp();
        ConsoleCapture quiet;
        IgnoreTestImageGaps(quiet);
        // Without the engine image the awake finds no handler method to invoke, and the message
        // about that is expected in this fixture.
        quiet.Ignore("NullReferenceException: The method to invoke is null.",
                     "the awake's call of the unhandled-exception handler, which these images lack");
        MakeAwakeManager({"TestScripts.dll"});
    }
};

TEST_F(ScriptingExceptionWithoutHelpersTest, AnEscapedExceptionIsDescribedByTheRuntime)
{
    // Looked up again here because ThrownException belongs to the other fixture.
    ScriptingMethod thrower = ScriptingClassFindMethod(FindScriptClass("", "Tests", "Probe"), "Throw", 1);
    void* arguments[] = {ScriptingStringNew("bad value")};
    ScriptingObject* exception = nullptr;
    ScriptingMethodInvoke(thrower, nullptr, arguments, &exception);
    ASSERT_NE(exception, nullptr);

    ScriptingExceptionEntry entry;
    ExtractExceptionInfo(exception, entry);
    EXPECT_EQ(entry.message, "ArgumentException: bad value");
    EXPECT_EQ(entry.fullStackTrace, "Tests.Probe:Throw(String)\n");
    // With no helper to postprocess it, the stripped trace is a plain copy of the full one and
    // lacks the "(stripped) " mark.
    EXPECT_EQ(entry.strippedStackTrace, entry.fullStackTrace);
    EXPECT_EQ(entry.file, "currently not available on zentra");
    EXPECT_EQ(entry.line, -1);
}

// Natives raise through a 5,120-byte buffer; the engine's scripting exception comes from image 0.
void RaiseLong()
{
    // Longer than the buffer on purpose: of its 5,120 bytes one holds the terminating zero, so
    // 5,119 of the 6,000 characters remain.
    const std::string text(6000, 'x');
    RaiseOxlenException("%s", text.c_str());
}

TEST_F(ScriptingExceptionTest, RaisedMessagesAreCutTo5119Characters)
{
    // The raise leaves RaiseLong as a C++ exception that carries the script exception. The catch
    // returns on success, so the failure at the end is reached only if nothing was thrown.
    try
    {
        RaiseLong();
    }
    catch (const script_runtime::ScriptExceptionCarrier& carrier)
    {
        ScriptingObject* exception = carrier.GetException();
        EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(exception)), "OxlenException");
        EXPECT_EQ(ScriptingClassGetImage(ScriptingObjectGetClass(exception)), GetMonoManager().GetImage(0));
        // Each x is one byte in UTF-8, so the byte count equals the number of characters.
        EXPECT_EQ(ScriptingStringToUtf8(static_cast<ScriptingException*>(exception)->message).size(), 5119u);
        return;
    }
    ADD_FAILURE() << "nothing was raised";
}

TEST_F(ScriptingExceptionTest, CoreLibraryRaisesUseTheirClasses)
{
    struct Case
    {
        // Lambdas without captures convert to plain function pointers, so each case can hold its
        // own formatted raise.
        void (*raise)();
        const char* className;
    } cases[] = {
        {[] { RaiseNullReferenceException("gone %d", 1); }, "NullReferenceException"},
        {[] { RaiseArgumentException("bad %s", "x"); }, "ArgumentException"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.raise();
            // Reached only if the raise returns to its caller, which it must not do.
            ADD_FAILURE() << c.className;
        }
        catch (const script_runtime::ScriptExceptionCarrier& carrier)
        {
            EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(carrier.GetException())), c.className);
            // These classes come from the core library, unlike the engine's own exception, which
            // comes from image 0.
            EXPECT_EQ(ScriptingClassGetImage(ScriptingObjectGetClass(carrier.GetException())),
                      ScriptingGetCorlib());
        }
    }
}
} // namespace
