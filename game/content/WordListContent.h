#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace Morrowcart
{
// The number of word lists.
inline constexpr int32_t kWordListCount = 10;

// A run of consecutive entries that a fill block appends to one list.
struct WordListRun
{
    int32_t list;
    int32_t count;
};

// A fill block: its runs, in order.
using WordListFillBlock = std::span<const WordListRun>;

// The 510 entries of the ten word lists in the data's order: the fill blocks' runs one after another.
std::span<const std::string_view> WordListEntries();
// The eleven fill blocks, in the order they run.
std::span<const WordListFillBlock> WordListFillBlocks();
// The base spawn interval of each list in seconds of scene clock at speed multiplier 1.
std::span<const float> WordListIntervals();
} // namespace Morrowcart
