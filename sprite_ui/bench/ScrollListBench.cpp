// One scroll step of a long list against the same step of a short one, run by hand:
// build/sprite_ui/oxlen_scroll_list_bench. Two vertical lists with the same view (2.5 high) and items of the
// same size (1 high), one of 10,000 items and one of 100; each step moves the content root the same distance
// (0.37) further (back to the start before the short list's end) through ScrollToPosition: the position
// applied and the visibility pass. The two alternate in one process; prints the medians of three
// repetitions with their spread and the ratio, then the same for the visibility pass alone (the root moved
// and the position stored outside the timing, the pass timed step by step).
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "support/ScrollListFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kLongCount = 10000;
constexpr int kShortCount = 100;
constexpr int kStepsPerRepetition = 2000;
constexpr int kRepetitions = 3;
constexpr float kStepDistance = 0.37f;

using Clock = std::chrono::steady_clock;

struct Figures
{
    std::vector<double> longTimes;
    std::vector<double> shortTimes;

    void Print(const char* what)
    {
        // A long list's step within 1.5x of a short one's.
        bench_figures::PrintRatioOfMedians(std::string(what) + ", 10,000 / 100 items", longTimes, shortTimes,
                                           1.5);
        std::sort(longTimes.begin(), longTimes.end());
        std::sort(shortTimes.begin(), shortTimes.end());
        std::printf("%s: %d items %.2f us (%.2f-%.2f), %d items %.2f us (%.2f-%.2f), ratio %.2fx\n", what,
                    kLongCount, longTimes[1], longTimes.front(), longTimes.back(), kShortCount, shortTimes[1],
                    shortTimes.front(), shortTimes.back(), longTimes[1] / shortTimes[1]);
    }
};

class ScrollListBench : public ScrollListTest
{
protected:
    // Alternates the two lists, three repetitions of the steps each; step(list, offset) answers the
    // microseconds it timed.
    template <typename Step> Figures Run(UIScrollList* longList, UIScrollList* shortList, Step step)
    {
        Figures figures;
        const float shortRange = shortList->get_ScrollRange();
        int first = 0;
        for (int repetition = 0; repetition < kRepetitions; ++repetition)
        {
            for (int side = 0; side < 2; ++side)
            {
                const bool longSide = (side + repetition) % 2 == 0;
                UIScrollList* list = longSide ? longList : shortList;
                double total = 0.0;
                for (int index = 0; index < kStepsPerRepetition; ++index)
                    total += step(list, OffsetAt(first + index, shortRange));
                (longSide ? figures.longTimes : figures.shortTimes).push_back(total / kStepsPerRepetition);
            }
            first += kStepsPerRepetition;
        }
        return figures;
    }

    // The step's root offset: the same for both lists, inside the short list's range.
    static float OffsetAt(int step, float shortRange)
    {
        return std::fmod(static_cast<float>(step) * kStepDistance, shortRange);
    }
};

TEST_F(ScrollListBench, AScrollStepCostsTheVisibleItemsNotTheListLength)
{
    UIScrollList* longList = NewList(1.0f, 2.5f);
    AddItems(longList, kLongCount, 1.0f);
    UIScrollList* shortList = NewList(1.0f, 2.5f);
    AddItems(shortList, kShortCount, 1.0f);

    Figures steps = Run(longList, shortList,
                        [](UIScrollList* list, float offset)
                        {
                            const Clock::time_point start = Clock::now();
                            list->ScrollToPosition(offset / list->get_ScrollRange());
                            return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
                        });
    steps.Print("scroll step");
    Figures passes = Run(longList, shortList,
                         [](UIScrollList* list, float offset)
                         {
                             list->contentRoot->get_transform()->set_localPosition({0.0f, offset, 0.0f});
                             list->scrollPosition = offset / list->get_ScrollRange();
                             const Clock::time_point start = Clock::now();
                             list->UpdateVisibility();
                             return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
                         });
    passes.Print("visibility pass");
    // A view 2.5 high shows three or four items of height 1.
    EXPECT_LE(longList->visibleItems->GetCount(), 4);
    EXPECT_LE(shortList->visibleItems->GetCount(), 4);
}
} // namespace
