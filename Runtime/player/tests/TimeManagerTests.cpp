/*
 * Tests the game clock against a real clock that moves only when a test writes g_Now. A frame is
 * one Update at a chosen real time, and afterwards StepFixedTime can be called until it answers
 * false to run the fixed steps that are due. After ResetTime the first Update only counts and the
 * second advances by a nominal 0.02 s, so tests of normal running go through StartRunning first.
 * The later fixture uses produced managers to check the clock as other code sees it, through the
 * FrameClocks service and the manager slots.
 */
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/delayedcalls/DelayedCallModes.h"
#include "Runtime/objects/managers/ManagerLoading.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/PlayerClassesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The real clock the tests drive.
double g_Now = 0.0;
double FakeNow()
{
    return g_Now;
}

class TimeManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // g_Now is shared by all tests of the file, so it is put back before each one. The source
        // is installed before the resets, so they take their starting point from this clock and
        // not from the machine's; GetRealtimeSinceStartup is later checked against this 100.
        g_Now = 100.0;
        time.SetRealTimeSource(&FakeNow);
        time.Reset();
        time.AwakeFromLoad(kAwakePlain);
        time.ResetTime(true);
    }

    // One frame at the given real time.
    void FrameAt(double now)
    {
        g_Now = now;
        time.Update();
    }

    // Past the counting frame and the nominal frame after a reset; answers the real time reached.
    double StartRunning()
    {
        FrameAt(100.0);
        FrameAt(100.0);
        // The real time has not moved, but game time now stands at the nominal step times the
        // scale, 0.02 at scale 1.
        return 100.0;
    }

    TimeManager time{kMemBaseObject, kCreateObjectDefault};
};

TEST_F(TimeManagerTest, TheFirstFrameOnlyCountsAndTheSecondAdvancesByTheNominalStepWhateverRealTimeDid)
{
    for (float scale : {1.0f, 0.5f, 3.0f})
    {
        time.SetTimeScale(scale);
        time.ResetTime(true);
        FrameAt(g_Now + 0.5);
        EXPECT_EQ(time.GetFrameCount(), 1);
        EXPECT_EQ(time.GetCurTime(), 0.0);
        EXPECT_EQ(time.GetUnscaledTime(), 0.5);
        EXPECT_EQ(time.GetUnscaledDeltaTime(), 0.5);

        FrameAt(g_Now + 7.0);
        // The product is formed in float and then widened, and the checks below are exact. Scale
        // 0.5 gives 0.01 and scale 3 gives 0.06, although 7 s of real time went by.
        const double nominal = scale * 0.02f;
        EXPECT_EQ(time.GetCurTime(), nominal) << scale;
        EXPECT_EQ(time.GetDeltaTime(), static_cast<float>(nominal)) << scale;
        EXPECT_EQ(time.GetSmoothDeltaTime(), static_cast<float>(nominal)) << scale;
        EXPECT_EQ(time.GetFrameCount(), 2);
        EXPECT_EQ(time.GetEngineFrameCount(), 2);
        EXPECT_EQ(time.GetUnscaledTime(), 7.5);
    }
}

TEST_F(TimeManagerTest, AStallAdvancesByTheMaximumDeltaAndTheLostTimeIsNeverCaughtUp)
{
    for (float scale : {1.0f, 0.5f})
    {
        time.SetTimeScale(scale);
        time.ResetTime(true);
        const double start = StartRunning();
        const double before = time.GetCurTime();
        FrameAt(start + 2.0);
        // The cap applies to the real delta before scaling. At scale 0.5 the 2 s stall is cut to
        // 1/3 s and then halved, so game time grows by 1/6 s; capping the scaled 1 s would have
        // given 1/3 s.
        EXPECT_EQ(time.GetCurTime(), before + scale * (1.0f / 3.0f)) << scale;
    }

    // At scale 1 the real time not turned into game time stays 2 - 1/3 s once the frames run again.
    time.SetTimeScale(1.0f);
    time.ResetTime(true);
    const double start = StartRunning();
    // StartRunning sets the real clock to 100 whatever it was at the reset, so a gap between the
    // clocks may exist already. Only its growth from here on is compared.
    const double lagBefore = time.GetUnscaledTime() - time.GetCurTime();
    FrameAt(start + 2.0);
    // These frames are 0.05, 0.05 and 0.2 s apart, all below the maximum delta, so game time keeps
    // pace and the gap stays at about 1.667 s.
    for (double later : {2.05, 2.1, 2.3})
    {
        FrameAt(start + later);
        EXPECT_NEAR((time.GetUnscaledTime() - time.GetCurTime()) - lagBefore, 2.0 - 1.0 / 3.0, 1e-6) << later;
    }
}

TEST_F(TimeManagerTest, AtScaleOneGameTimeIsExactlyTheRealTimeSinceTheZeroTime)
{
    double now = StartRunning();
    double previousGame = time.GetCurTime();
    double previousNow = now;
    for (double step : {0.016, 0.033, 0.3, 0.001})
    {
        now += step;
        // In the first pass this is 100.016 - (100 - 0.02) = 0.036. The expectation is exact, so
        // the expression keeps this order of operations; summing the steps could round
        // differently.
        FrameAt(now);
        // The zero time was anchored at the previous frame: previous real time minus previous game time.
        EXPECT_EQ(time.GetCurTime(), now - (previousNow - previousGame)) << step;
        EXPECT_EQ(time.GetDeltaTime(), static_cast<float>(time.GetCurTime() - previousGame)) << step;
        previousGame = time.GetCurTime();
        previousNow = now;
    }

    // No real time passed: the smallest step, and the inverse delta of a delta that small is 1.
    FrameAt(now);
    EXPECT_EQ(time.GetCurTime(), previousGame + 0.00001f);
    // Dividing 1 by 0.00001 would give 100000.
    EXPECT_EQ(time.GetDynamicTime().inverseDeltaTime, 1.0f);
}

TEST_F(TimeManagerTest, AtScaleZeroGameTimeStandsStillAndNoFixedStepRunsOnceCaughtUp)
{
    time.SetTimeScale(0.0f);
    StartRunning();
    // Covers ordinary frames, one longer than the maximum delta and one with no real time passed,
    // where the smallest step must not be added either.
    const std::vector<double> frames = {100.5, 103.0, 103.0, 103.2};
    for (double now : frames)
    {
        FrameAt(now);
        EXPECT_EQ(time.GetCurTime(), 0.0) << now;
        EXPECT_EQ(time.GetDeltaTime(), 0.0f) << now;
    }
    // The first step after a reset runs without moving the clock; then none is due.
    EXPECT_TRUE(time.StepFixedTime());
    EXPECT_FALSE(time.StepFixedTime());
    FrameAt(104.0);
    EXPECT_FALSE(time.StepFixedTime());
    EXPECT_EQ(time.GetFixedTime().currentTime, 0.0);
}

TEST_F(TimeManagerTest, FixedStepsRunAtTheFixedClockWhileItStaysAtOrBehindTheFrame)
{
    // Frame time 0.02 (nominal), then 0.05 at scale 1.
    const double start = StartRunning();
    FrameAt(start + 0.03);
    ASSERT_NEAR(time.GetCurTime(), 0.05, 1e-9);

    const double step = 0.02f;
    std::vector<double> steps;
    // The fixed clock runs at 0, 0.02 and 0.04 and stops because 0.06 lies beyond the frame's
    // 0.05. During a step the general getters answer for the fixed clock. The call that answers
    // false switches them back to the frame's clock, so the loop has to run to its end.
    while (time.StepFixedTime())
    {
        EXPECT_TRUE(time.IsInFixedStep());
        EXPECT_EQ(time.GetCurTime(), time.GetFixedTime().currentTime);
        EXPECT_EQ(time.GetDeltaTime(), 0.02f);
        steps.push_back(time.GetFixedTime().currentTime);
    }
    EXPECT_THAT(steps, ElementsAre(0.0, step, step + step));
    EXPECT_FALSE(time.IsInFixedStep());
    EXPECT_EQ(time.GetCurTime(), time.GetDynamicTime().currentTime);
    EXPECT_EQ(time.GetFixedTime().inverseDeltaTime, 1.0f / 0.02f);
}

TEST_F(TimeManagerTest, TimeScalesOutsideZeroToAHundredAreRefusedAndTheOldScaleStays)
{
    struct Case
    {
        float scale;
        bool accepted;
    } cases[] = {
        {100.0f, true},
        {0.0f, true},
        {100.5f, false},
        {-0.1f, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases)
    {
        // A known scale is set before the capture begins, so a refused value has something to fall
        // back to and only the call under test can add messages.
        time.SetTimeScale(2.0f);
        ConsoleCapture console;
        time.SetTimeScale(c.scale);
        if (c.accepted)
        {
            EXPECT_EQ(time.GetTimeScale(), c.scale);
            EXPECT_TRUE(console.Texts().empty());
        }
        else
        {
            EXPECT_EQ(time.GetTimeScale(), 2.0f) << c.scale;
            ASSERT_EQ(console.Texts().size(), 1u) << c.scale;
            EXPECT_EQ(console.Texts()[0].level, 0) << "reported as an error";
            EXPECT_TRUE(console.Contains("Time.timeScale is out of range. Needs to be between 0 and 100."));
        }
    }
}

TEST_F(TimeManagerTest, TimeSinceLevelLoadStartsAtZeroInTheFrameAfterALevelLoad)
{
    double now = StartRunning();
    FrameAt(now += 0.5);
    // The 0.5 s frame was cut to 1/3 s, so the game time is 0.02 + 0.333 = 0.353.
    ASSERT_GT(time.GetCurTime(), 0.3);
    EXPECT_EQ(time.GetTimeSinceLevelLoad(), time.GetCurTime());

    time.RestartLevelTime();
    FrameAt(now += 0.5);
    EXPECT_EQ(time.GetTimeSinceLevelLoad(), 0.0);
    FrameAt(now += 0.5);
    // A 0.5 s frame would normally add 1/3 s. The 0.02 shows that the second frame after the
    // restart takes the nominal step.
    EXPECT_NEAR(time.GetTimeSinceLevelLoad(), 0.02f, 1e-9);
}

TEST_F(TimeManagerTest, APauseMakesTheNextFrameNominal)
{
    double now = StartRunning();
    FrameAt(now += 0.1);
    const double before = time.GetCurTime();
    time.SetNominalNextDelta();
    FrameAt(now += 30.0);
    // Game time goes from 0.12 to 0.14, while the real time since startup below keeps the whole 30
    // s.
    EXPECT_EQ(time.GetCurTime(), before + 0.02f);
    // The smoothing starts afresh after a nominal frame.
    EXPECT_EQ(time.GetDynamicTime().smoothingWeight, 0.0f);
    EXPECT_EQ(time.GetRealtimeSinceStartup(), now - 100.0);
}

TEST_F(TimeManagerTest, SmoothedDeltaWeighsEachNewDeltaByItsShareOfTheGrowingWeight)
{
    // Weights 0.2, 0.36, 0.488 after the nominal frame reset it: shares 1, 5/9, 0.2 / 0.488.
    double now = StartRunning();
    struct Frame
    {
        double realStep;
        float smoothed;
    } frames[] = {{0.1, 0.1f}, {0.01, 0.05f}, {0.2, 0.05f + (0.2f / 0.488f) * 0.15f}};
    for (const Frame& frame : frames)
    {
        FrameAt(now += frame.realStep);
        EXPECT_NEAR(time.GetSmoothDeltaTime(), frame.smoothed, 1e-6) << frame.realStep;
    }
    EXPECT_NEAR(time.GetDynamicTime().smoothingWeight, 0.488f, 1e-6);
}

TEST_F(TimeManagerTest, ConsistencyClampsTheFixedStepAndRaisesTheMaximumDelta)
{
    struct Case
    {
        float step;
        float maximum;
        float expectedStep;
        float expectedMaximum;
    } cases[] = {
        {0.0f, 0.5f, 0.0001f, 0.5f},
        {-1.0f, 0.5f, 0.0001f, 0.5f},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.0001f, 0.5f},
        {20.0f, 0.5f, 10.0f, 10.0f},
        {0.5f, 0.1f, 0.5f, 0.5f},
        {0.05f, 0.1f, 0.05f, 0.1f},
    };
    for (const Case& c : cases)
    {
        time.SetFixedDeltaTime(c.step);
        time.SetMaximumDeltaTime(c.maximum);
        // The step is held between 0.0001 and 10, with NaN going to the lower bound, and then the
        // maximum delta is raised to at least the step. The order shows in the case of 20: the
        // maximum becomes 10, the clamped step, and not 20.
        time.CheckConsistency();
        EXPECT_EQ(time.GetFixedDeltaTime(), c.expectedStep) << c.step;
        EXPECT_EQ(time.GetMaximumDeltaTime(), c.expectedMaximum) << c.step;
    }
}

// A time manager registered as the engine makes it, with a delayed call manager scheduling on its clocks.
class TimeManagerClocksTest : public PlayerClassesTest
{
};

void CountCall(Object*, void* userData)
{
    // userData is the caller's counter, which has to outlive the scheduled call.
    ++*static_cast<int*>(userData);
}

TEST_F(TimeManagerClocksTest, TheTimeManagerIsTheDelayedCallsClockWhileItExists)
{
    // Produced first, so that the frame clocks are in place when the call is scheduled.
    TimeManager* time = Produce<TimeManager>();
    ASSERT_NE(time, nullptr);
    EXPECT_NE(ServiceSlot<FrameClocks>::Get(), nullptr);
    g_Now = 10.0;
    time->SetRealTimeSource(&FakeNow);
    time->ResetTime(true);
    DelayedCallManager* calls = Produce<DelayedCallManager>();

    int runs = 0;
    calls->ScheduleCall(&CountCall, time->GetInstanceID(), &runs, nullptr, kDelayedCallAfterUpdate, 0.3f,
                        0.0f);
    double now = 10.0;
    std::vector<int> runsPerFrame;
    for (int frame = 0; frame < 6; ++frame)
    {
        g_Now = now += 0.1;
        // The clock is updated before the delayed calls, so a call is judged by the time of the
        // current frame. In the fifth frame that is 0.32, past the delay of 0.3. The count stays 1
        // in the sixth, as the call does not repeat.
        time->Update();
        calls->Update(kDelayedCallAfterUpdate);
        runsPerFrame.push_back(runs);
    }
    // Game time 0, 0.02, 0.12, 0.22, 0.32, 0.42: due from the fifth frame.
    EXPECT_THAT(runsPerFrame, ElementsAre(0, 0, 0, 0, 1, 1));
    EXPECT_EQ(ServiceSlot<FrameClocks>::Get()->GetFrameCount(), 6);

    DestroyObjectByInstanceID(time->GetInstanceID());
    EXPECT_EQ(ServiceSlot<FrameClocks>::Get(), nullptr);
}

TEST_F(TimeManagerClocksTest, AManagerCreatedFromCodeHasTheDefaults)
{
    ConsoleCapture console;
    // The mask has one bit set, so only the time manager's slot is loaded.
    PlayerLoadGlobalManagers("mainData", 1u << kTimeManagerSlot);
    EXPECT_TRUE(console.Contains("Loading manager failed, creating from code 5"));
    TimeManager& time = GetTimeManager();
    EXPECT_EQ(time.GetFixedDeltaTime(), 0.02f);
    EXPECT_EQ(time.GetTimeScale(), 1.0f);
    EXPECT_EQ(time.GetMaximumDeltaTime(), 0.33333334f);
    EXPECT_EQ(time.GetFixedTime().inverseDeltaTime, 50.0f);
    EXPECT_EQ(time.GetFixedTime().smoothDeltaTime, 0.02f);
    // No Update has run yet, so these are the values a new manager starts with, the inverse being
    // 1 / 0.02 = 50.
    EXPECT_EQ(time.GetDeltaTime(), 0.02f);
}
} // namespace
