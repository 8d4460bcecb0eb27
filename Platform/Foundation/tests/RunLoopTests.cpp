/*
 * Checks RunLoop and NotificationCenter by letting callbacks append to a local vector and
 * comparing what ran and in which order. Most loop tests drive turns by hand with RunOnce and a
 * deadline, while one uses Run, which returns after a posted block calls Stop. Time limits are
 * loose upper bounds, so a slow machine does not fail them.
 */
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using namespace std::chrono_literals;

namespace
{
// The deadline is taken anew at each call, so a turn with nothing to do gives up after about 200
// ms instead of hanging the test.
RunLoop::Clock::time_point Soon()
{
    return RunLoop::Clock::now() + 200ms;
}
} // namespace

TEST(RunLoop, WorkAddedDuringATurnWaitsForALaterTurn)
{
    RunLoop loop;
    std::vector<std::string> ran;
    loop.Post(
        [&]
        {
            ran.push_back("block");
            loop.Post([&] { ran.push_back("block posted by a block"); });
            // The timer is already due when added, yet it must wait for the next turn. There it
            // runs ahead of the block posted before it.
            loop.AddTimer(RunLoop::Clock::now(), [&] { ran.push_back("timer due at once"); });
        });
    EXPECT_TRUE(loop.RunOnce(Soon()));
    EXPECT_THAT(ran, ElementsAre("block"));
    EXPECT_TRUE(loop.RunOnce(Soon()));
    EXPECT_THAT(ran, ElementsAre("block", "timer due at once", "block posted by a block"));
}

TEST(RunLoop, TimersFireInTimeOrderAndCancelledOnesNever)
{
    RunLoop loop;
    std::vector<int> fired;
    const auto start = RunLoop::Clock::now();
    loop.AddTimer(start + 20ms, [&] { fired.push_back(2); });
    const RunLoop::TimerId cancelled = loop.AddTimer(start + 10ms, [&] { fired.push_back(0); });
    loop.AddTimer(start + 5ms, [&] { fired.push_back(1); });
    loop.CancelTimer(cancelled);
    // One turn may fire a single timer, so turns repeat until two have fired. If the cancelled one
    // still fired, the list would begin 1, 0.
    while (fired.size() < 2)
        loop.RunOnce(Soon());
    EXPECT_THAT(fired, ElementsAre(1, 2));
    EXPECT_GE(RunLoop::Clock::now() - start, 20ms);
    // With no timer or block left, the turn ends at its deadline and returns false.
    EXPECT_FALSE(loop.RunOnce(RunLoop::Clock::now() + 5ms));
}

TEST(RunLoop, ABlockPostedFromAnotherThreadWakesTheLoopAndStopEndsRun)
{
    RunLoop loop;
    std::thread poster(
        [&]
        {
            std::this_thread::sleep_for(10ms);
            loop.Post([&] { loop.Stop(); });
        });
    const auto start = RunLoop::Clock::now();
    loop.Run();
    poster.join();
    EXPECT_LT(RunLoop::Clock::now() - start, 1s);
}

TEST(RunLoop, TheEventSourceIsPolledAtLeastEveryMaximumWait)
{
    struct CountingSource : RunLoopEventSource
    {
        int polls = 0;
        void Poll() override { ++polls; }
        std::chrono::nanoseconds MaxWait() const override { return 2ms; }
    } source;
    RunLoop loop;
    loop.SetEventSource(&source);
    // Nothing else wakes the loop before the far deadline: each turn returns only because the source's
    // maximum wait ends it, and polls once. (A count of polls within a short window fails on a loaded
    // machine.)
    const auto start = RunLoop::Clock::now();
    for (int turn = 0; turn < 5; ++turn)
        loop.RunOnce(start + 1h);
    EXPECT_EQ(source.polls, 5);
    EXPECT_LT(RunLoop::Clock::now() - start, 5s);
}

TEST(NotificationCenter, ObserversOfTheNameHearPostsInOrderUntilRemoved)
{
    NotificationCenter center;
    std::vector<std::string> heard;
    int first = 0, second = 0;
    center.AddObserver(&first, "Ping",
                       [&](const Notification& n)
                       {
                           heard.push_back("first " + std::any_cast<std::string>(n.userInfo.at("text")));
                           // Removal during delivery takes effect at once: the second observer is
                           // next in line for this post and must stay silent, also for "Other".
                           center.RemoveObserver(&second);
                       });
    center.AddObserver(&second, "Ping", [&](const Notification&) { heard.push_back("second"); });
    center.AddObserver(&second, "Other", [&](const Notification&) { heard.push_back("other"); });

    center.Post("Ping", &first, {{"text", std::string("a")}});
    center.Post("Other", nullptr);
    center.RemoveObserver(&first);
    center.Post("Ping", nullptr, {{"text", std::string("b")}});
    EXPECT_THAT(heard, ElementsAre("first a"));
}
