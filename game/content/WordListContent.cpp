/*
 * Holds the word-list entries as one flat array, the runs that deal them out to the lists, and the
 * spawn intervals.
 */
#include "game/content/WordListContent.h"

#include <iterator>

namespace Morrowcart
{
namespace
{
constexpr std::string_view kEntries[] = {
#include "game/content/data/WordListEntries.inc"
};
// The run counts below must add up to this size: 26 in the first block, then 70, 12, 201, 126, 36,
// 10, 14, 7, 6 and 2 make 510. The spawner's Start takes one entry per count without checking the
// end.
static_assert(std::size(kEntries) == 510);

constexpr WordListRun kBlock1[] = {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {8, 17}};
constexpr WordListRun kBlock2[] = {{9, 70}};
constexpr WordListRun kBlock3[] = {{9, 12}};
constexpr WordListRun kBlock4[] = {{9, 201}};
constexpr WordListRun kBlock5[] = {{9, 126}};
constexpr WordListRun kBlock6[] = {{9, 36}};
constexpr WordListRun kBlock7[] = {{7, 10}};
constexpr WordListRun kBlock8[] = {{7, 14}};
constexpr WordListRun kBlock9[] = {{9, 7}};
constexpr WordListRun kBlock10[] = {{9, 6}};
constexpr WordListRun kBlock11[] = {{6, 2}};
constexpr WordListFillBlock kBlocks[] = {kBlock1, kBlock2, kBlock3, kBlock4,  kBlock5, kBlock6,
                                         kBlock7, kBlock8, kBlock9, kBlock10, kBlock11};

// Indexed by list number; the spawner divides by its speed multiplier, so 1.25 becomes 0.625 at
// multiplier 2.
constexpr float kIntervals[kWordListCount] = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 1.5f, 1.25f, 1.0f};
} // namespace

std::span<const std::string_view> WordListEntries()
{
    return kEntries;
}

std::span<const WordListFillBlock> WordListFillBlocks()
{
    return kBlocks;
}

std::span<const float> WordListIntervals()
{
    return kIntervals;
}
} // namespace Morrowcart
