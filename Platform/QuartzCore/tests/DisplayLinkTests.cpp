/*
 * Runs display links on a real run loop and checks the spacing of their ticks in refreshes. Each
 * target records its Timestamp, TickTimes pumps the loop and returns the gaps, and Refreshes turns
 * these into counts. Single gaps get a lower bound only; the exact interval is asked of the most
 * common one.
 */
#include "Platform/QuartzCore/CADisplayLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// Pumps the loop until count ticks are recorded or two seconds have passed, so a link that stays
// silent fails the caller's size check and does not hang the test. Eight ticks give seven gaps.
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

// Gaps in refreshes; a gap that is not a whole number of refreshes answers -1.
std::vector<int> Refreshes(const std::vector<double>& gaps)
{
    std::vector<int> refreshes;
    for (double gap : gaps)
    {
        const double count = gap * 60.0;
        const double rounded = std::round(count);
        // The period is cut to whole clock ticks and the times are doubles, so an exact match
        // cannot be expected. The -1 fails the lower bounds in both tests.
        refreshes.push_back(std::fabs(count - rounded) < 1e-4 ? static_cast<int>(rounded) : -1);
    }
    return refreshes;
}

// A loaded machine may wake the loop late enough to miss a refresh; most gaps still show the plain rule.
int MostCommon(const std::vector<int>& values)
{
    std::map<int, int> counts;
    for (int value : values)
        ++counts[value];
    // Needs at least one value, which the callers' size checks ensure. On a tie the smallest value
    // wins, as the map is ordered and max_element keeps the first.
    return std::max_element(counts.begin(), counts.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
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
        const std::vector<int> refreshes = Refreshes(TickTimes(loop, ticks, 8));
        ASSERT_EQ(refreshes.size(), 7u);
        for (int count : refreshes)
            EXPECT_GE(count, interval) << "ticks fall on the refresh grid, at least the interval apart";
        EXPECT_EQ(MostCommon(refreshes), interval);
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
            // Posted so that the target returns while the link is still paused and Fire arms
            // nothing; the next tick then depends on this later unpausing.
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
    const std::vector<int> refreshes = Refreshes(TickTimes(loop, ticks, 8));
    ASSERT_EQ(refreshes.size(), 7u);
    // 50 ms of work: the next tick comes on a refresh after it (the fourth at the earliest), then every
    // refresh.
    EXPECT_GE(refreshes[0], 4);
    for (int count : refreshes)
        EXPECT_GE(count, 1);
    // The first gap contains the sleep, so it is left out.
    EXPECT_EQ(MostCommon(std::vector<int>(refreshes.begin() + 1, refreshes.end())), 1);

    link.SetPaused(true);
    const size_t before = ticks.size();
    loop.RunOnce(RunLoop::Clock::now() + 60ms);
    EXPECT_EQ(ticks.size(), before);
    link.Invalidate();
    // Unpausing must not revive an invalidated link: Schedule returns early without a loop.
    link.SetPaused(false);
    loop.RunOnce(RunLoop::Clock::now() + 60ms);
    EXPECT_EQ(ticks.size(), before);
}
