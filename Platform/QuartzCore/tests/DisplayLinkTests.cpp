#include "Platform/QuartzCore/CADisplayLink.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
std::vector<double> TickTimes(RunLoop& loop, std::vector<double>& ticks, size_t count)
{
    const auto limit = RunLoop::Clock::now() + 2s;
    while (ticks.size() < count && RunLoop::Clock::now() < limit)
        loop.RunOnce(limit);
    std::vector<double> gaps;
    for (size_t i = 1; i < ticks.size(); ++i)
        gaps.push_back(ticks[i] - ticks[i - 1]);
    return gaps;
}
} // namespace

TEST(CADisplayLink, TicksOnEveryNthRefreshOfItsGrid)
{
    for (int interval : {1, 2, 3})
    {
        RunLoop loop;
        std::vector<double> ticks;
        CADisplayLink link([&](CADisplayLink& self) { ticks.push_back(self.Timestamp()); });
        link.SetFrameInterval(interval);
        link.AddToRunLoop(loop);
        for (double gap : TickTimes(loop, ticks, 6))
            EXPECT_NEAR(gap, interval / 60.0, 1e-6) << interval;
    }
}

TEST(CADisplayLink, APausedLinkIsSilentAndASlowTickDelaysTheNextInsteadOfQueueing)
{
    RunLoop loop;
    std::vector<double> ticks;
    CADisplayLink link(
        [&](CADisplayLink& self)
        {
            ticks.push_back(self.Timestamp());
            self.SetPaused(true);
            loop.Post(
                [&self, first = ticks.size() == 1]
                {
                    if (first)
                        std::this_thread::sleep_for(50ms);
                    self.SetPaused(false);
                });
        });
    link.SetFrameInterval(0);
    EXPECT_EQ(link.FrameInterval(), 1);
    link.AddToRunLoop(loop);
    const std::vector<double> gaps = TickTimes(loop, ticks, 4);
    ASSERT_EQ(gaps.size(), 3u);
    // 50 ms of work: the next tick comes on the first refresh after it (the fourth), then every refresh.
    EXPECT_NEAR(gaps[0], 4 / 60.0, 1e-6);
    EXPECT_NEAR(gaps[1], 1 / 60.0, 1e-6);
    EXPECT_NEAR(gaps[2], 1 / 60.0, 1e-6);

    link.SetPaused(true);
    const size_t before = ticks.size();
    loop.RunOnce(RunLoop::Clock::now() + 60ms);
    EXPECT_EQ(ticks.size(), before);
    link.Invalidate();
    link.SetPaused(false);
    loop.RunOnce(RunLoop::Clock::now() + 60ms);
    EXPECT_EQ(ticks.size(), before);
}
