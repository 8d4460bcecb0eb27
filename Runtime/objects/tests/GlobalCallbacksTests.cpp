/*
 * Registers plain functions in numbered arrays of a GlobalCallbackSet, runs an array and reads
 * back from the shared CallLog which functions ran, in which order and with which argument. The
 * log outlives a test, so the fixture clears it before each one, while the set is a fixture member
 * and starts anew. Only the first test looks at the process-wide set, and it registers nothing
 * there. A failed removal is reported through ReportCapture, a full array through ConsoleCapture.
 */
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/objects/CallLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;

namespace
{
constexpr GlobalCallbackArray<int32_t> kNumbered{2};
constexpr GlobalCallbackArray<> kPlain{4};
constexpr GlobalCallbackArray<> kOtherPlain{9};

void First(int32_t value)
{
    CallLog().push_back("first " + std::to_string(value));
}
void Second(int32_t value)
{
    CallLog().push_back("second " + std::to_string(value));
}
void Third(int32_t value)
{
    CallLog().push_back("third " + std::to_string(value));
}
void Plain()
{
    CallLog().push_back("plain");
}

class GlobalCallbacksTest : public ::testing::Test
{
protected:
    void SetUp() override { CallLog().clear(); }

    GlobalCallbackSet callbacks;
};

TEST_F(GlobalCallbacksTest, EveryArrayOfTheProcessWideSetStartsEmpty)
{
    for (uint32_t index = 0; index < GlobalCallbackSet::kArrayCount; ++index)
        EXPECT_EQ(GetGlobalCallbacks().GetArray(index).GetCount(), 0u) << index;
}

TEST_F(GlobalCallbacksTest, UnregisteringKeepsTheOrderOfTheOthersAndRemovesOnlyTheFirstMatch)
{
    callbacks.Register(kNumbered, &First);
    callbacks.Register(kNumbered, &Second);
    callbacks.Register(kNumbered, &Third);
    callbacks.Register(kNumbered, &First);
    callbacks.Unregister(kNumbered, &Second);
    // The array has gone from First, Second, Third, First to First, Third, First; taking out the
    // front First leaves Third, First. Removing the last match instead would log "first 7" before
    // "third 7".
    callbacks.Unregister(kNumbered, &First);
    callbacks.Run(kNumbered, 7);

    EXPECT_THAT(CallLog(), ElementsAre("third 7", "first 7"));
    EXPECT_EQ(callbacks.GetArray(kPlain.index).GetCount(), 0u);
}

TEST_F(GlobalCallbacksTest, UnregisteringAFunctionThatIsNotRegisteredIsAnErrorAndChangesNothing)
{
    callbacks.Register(kNumbered, &First);
    callbacks.Register(kNumbered, &Third);
    EXPECT_TRUE(callbacks.Unregister(kNumbered, &Third));
    callbacks.Register(kPlain, &Plain);

    struct Unknown
    {
        const char* label;
        GlobalCallbackArray<int32_t>::Function function;
    };
    for (const Unknown& unknown : {Unknown{"never registered", &Second}, Unknown{"already removed", &Third}})
    {
        ReportCapture reports;
        EXPECT_FALSE(callbacks.Unregister(kNumbered, unknown.function)) << unknown.label;
        ASSERT_TRUE(reports.ExpectReportCount(1)) << unknown.label;
        EXPECT_EQ(reports.Reports()[0].text,
                  "Callback unregistration failed. The function is not registered.")
            << unknown.label;
    }
    {
        ReportCapture reports;
        // Plain sits in array 4 and is asked of array 9. A removal searches just the array it
        // names, so this one fails and Plain still runs at the end.
        EXPECT_FALSE(callbacks.Unregister(kOtherPlain, &Plain)) << "registered in another array only";
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Callback unregistration failed. The function is not registered.");
    }
    callbacks.Run(kNumbered, 3);
    callbacks.Run(kPlain);
    EXPECT_THAT(CallLog(), ElementsAre("first 3", "plain"));
}

TEST_F(GlobalCallbacksTest, TheThirtyThirdRegistrationIsRefusedAndTheFirstThirtyTwoStay)
{
    // Even slots take First and odd ones Second, so the front and back log lines show that both
    // ends of the full array kept their entries.
    for (uint32_t slot = 0; slot < kMaxCallback; ++slot)
        EXPECT_TRUE(callbacks.Register(kNumbered, slot % 2 == 0 ? &First : &Second));

    ConsoleCapture console;
    EXPECT_FALSE(callbacks.Register(kNumbered, &Third));

    EXPECT_TRUE(console.Contains("Callback registration failed. Increase kMaxCallback."));
    callbacks.Run(kNumbered, 1);
    ASSERT_EQ(CallLog().size(), kMaxCallback);
    EXPECT_EQ(CallLog().front(), "first 1");
    EXPECT_EQ(CallLog().back(), "second 1");
}

// RegistersAnother takes no argument, so the set it changes reaches it through this pointer, which
// must be set before the run.
GlobalCallbackSet* g_RunningSet = nullptr;

void RegistersAnother()
{
    CallLog().push_back("registers");
    g_RunningSet->Register(
        kPlain, +[] { CallLog().push_back("registered during the run"); });
}

TEST_F(GlobalCallbacksTest, ARunSeesFunctionsRegisteredWhileItRuns)
{
    g_RunningSet = &callbacks;
    callbacks.Register(kPlain, &RegistersAnother);
    // The array grows from one entry to two while entry 0 runs. A run that fixed its count at the
    // start would log "registers" alone.
    callbacks.Run(kPlain);

    EXPECT_THAT(CallLog(), ElementsAre("registers", "registered during the run"));
}
} // namespace
