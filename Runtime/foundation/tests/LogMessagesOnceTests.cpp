/*
 * Checks that a message reported through the once-only call reaches the console a single time for
 * each combination of text, mode and object, until the record of past messages is cleared. That
 * record is process-wide and exists between the start-up and shut-down callbacks, so the fixture
 * runs start-up and clears the record around each test. Console output is captured and counted to
 * see which calls got through.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{
class ReportOnceTest : public ::testing::Test
{
protected:
    // The once-set is made by the process's start-up callbacks; a second run creates nothing new.
    void SetUp() override
    {
        RunStartupCallbacks();
        // Cleared before as well as after, so that messages recorded elsewhere in the process
        // cannot suppress a report here.
        ClearLogMessagesOnce();
    }
    void TearDown() override { ClearLogMessagesOnce(); }
};
} // namespace

TEST_F(ReportOnceTest, RepeatsAreDroppedUntilMessageModeOrObjectDiffer)
{
    ConsoleCapture console;
    ReportEngineMessageOnce("Shader not supported", kReportWarning, 12);
    ReportEngineMessageOnce("Shader not supported", kReportWarning, 12);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].text, "Shader not supported\n \n(Filename:  Line: 0)\n\n");
    EXPECT_EQ(console.Texts()[0].level, kConsoleWarning);

    // Each of these four calls changes one part of the first: object, mode, a longer text, a
    // shorter text. With the first report that makes 5, and a text that is merely a prefix of a
    // known one counts as new.
    ReportEngineMessageOnce("Shader not supported", kReportWarning, 13);
    ReportEngineMessageOnce("Shader not supported", kReportError, 12);
    ReportEngineMessageOnce("Shader not supported!", kReportWarning, 12);
    ReportEngineMessageOnce("Shader not", kReportWarning, 12);
    EXPECT_EQ(console.Texts().size(), 5u);
}

TEST_F(ReportOnceTest, ClearingLetsEveryMessageReportOnceMore)
{
    ConsoleCapture console;
    ReportEngineMessageOnce("Missing font", kReportError, 0);
    ClearLogMessagesOnce();
    // The report after the clear gets through and its repeat does not, so two texts remain.
    ReportEngineMessageOnce("Missing font", kReportError, 0);
    ReportEngineMessageOnce("Missing font", kReportError, 0);
    EXPECT_EQ(console.Texts().size(), 2u);
}

// Runs in a child process: the shut-down callbacks cannot be undone for the other tests.
TEST(ReportOnceDeathTest, WithoutTheSetEveryCallReports)
{
    // Without the record nothing is filtered, so both calls are counted, and clearing must also
    // work when there is nothing to clear. The child exits with 0 only for a count of 2, and the
    // line on stderr gives the death test its text to match.
    EXPECT_EXIT(
        {
            RunStartupCallbacks();
            RunShutdownCallbacks();
            ConsoleCapture console;
            ReportEngineMessageOnce("again", kReportError, 0);
            ReportEngineMessageOnce("again", kReportError, 0);
            ClearLogMessagesOnce();
            std::fprintf(stderr, "reports: %zu\n", console.Texts().size());
            std::exit(console.Texts().size() == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "reports");
}
