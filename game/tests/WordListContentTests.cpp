/*
 * Checks the word content on its own, without a scene. A helper replays the fill blocks: each run
 * takes the next entries of one flat table and appends them to its list, so the order of blocks
 * and runs decides which text lands where. The first test pins that layout and the resulting
 * sizes; the second pins which places share a text, without quoting the text itself.
 */
#include "game/content/WordListContent.h"
#include "game/content/WordListTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The ten lists as the fill blocks build them from the entries.
std::vector<std::vector<std::string>> FilledLists()
{
    std::vector<std::vector<std::string>> lists(Morrowcart::kWordListCount);
    // One cursor runs through every block and is never reset. The last block, {6, 2}, therefore
    // takes the last two of the 510 entries, although list 9 was filled by earlier blocks.
    size_t next = 0;
    for (const Morrowcart::WordListFillBlock& block : Morrowcart::WordListFillBlocks())
        for (const Morrowcart::WordListRun& run : block)
            for (int32_t i = 0; i < run.count; ++i)
                lists[static_cast<size_t>(run.list)].emplace_back(Morrowcart::WordListEntries()[next++]);
    // Catches entries at the end of the table that no run claims.
    EXPECT_EQ(next, Morrowcart::WordListEntries().size());
    return lists;
}

TEST(WordListContentTest, TheBlocksFillTenListsWithTheirCountsInOrder)
{
    std::vector<std::vector<std::pair<int32_t, int32_t>>> blocks;
    for (const Morrowcart::WordListFillBlock& block : Morrowcart::WordListFillBlocks())
    {
        blocks.emplace_back();
        for (const Morrowcart::WordListRun& run : block)
            blocks.back().emplace_back(run.list, run.count);
    }
    // Each pair is (list, count). A list may be fed by several runs: list 7 gets 10 + 14 = 24
    // entries, and list 9 gets 70 + 12 + 201 + 126 + 36 + 7 + 6 = 458.
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> expected = {
        {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {8, 17}},
        {{9, 70}},
        {{9, 12}},
        {{9, 201}},
        {{9, 126}},
        {{9, 36}},
        {{7, 10}},
        {{7, 14}},
        {{9, 7}},
        {{9, 6}},
        {{6, 2}}};
    EXPECT_EQ(blocks, expected);

    std::vector<size_t> counts;
    for (const std::vector<std::string>& list : FilledLists())
        counts.push_back(list.size());
    EXPECT_EQ(counts, (std::vector<size_t>{2, 2, 1, 1, 1, 2, 2, 24, 17, 458}));
    EXPECT_EQ(
        std::vector<float>(Morrowcart::WordListIntervals().begin(), Morrowcart::WordListIntervals().end()),
        (std::vector<float>{2, 2, 2, 2, 2, 2, 2, 1.5f, 1.25f, 1}));
}

TEST(WordListContentTest, OnlyTheListedEntriesRepeatATextAndTheMarkedWordOpensList6)
{
    const std::vector<std::vector<std::string>> lists = FilledLists();
    // Every text with the (list, entry) places that hold it, entries counted from 1.
    std::map<std::string, std::set<std::pair<int32_t, int32_t>>> places;
    for (size_t list = 0; list < lists.size(); ++list)
        for (size_t entry = 0; entry < lists[list].size(); ++entry)
        {
            EXPECT_FALSE(lists[list][entry].empty());
            places[lists[list][entry]].emplace(static_cast<int32_t>(list), static_cast<int32_t>(entry + 1));
        }
    // The lists hold 510 entries, and five texts occur twice, which leaves 505 distinct ones.
    EXPECT_EQ(places.size(), 505u);

    // Keyed by places alone, so the result does not depend on how the texts sort in the map.
    std::set<std::set<std::pair<int32_t, int32_t>>> repeats;
    for (const auto& [text, at] : places)
        if (at.size() > 1)
            repeats.insert(at);
    const std::set<std::set<std::pair<int32_t, int32_t>>> expected = {
        {{1, 2}, {7, 3}}, {{7, 12}, {8, 1}}, {{8, 3}, {9, 284}}, {{8, 8}, {9, 186}}, {{9, 162}, {9, 445}}};
    EXPECT_EQ(repeats, expected);

    EXPECT_EQ(lists[6][0], Morrowcart::WordListTexts::kMarkedWord);
    // A set drops duplicates, so a heading used twice would bring the size below 11.
    EXPECT_EQ(std::set<std::string_view>(std::begin(Morrowcart::WordListTexts::kHeadings),
                                         std::end(Morrowcart::WordListTexts::kHeadings))
                  .size(),
              11u);
    EXPECT_FALSE(Morrowcart::WordListTexts::kFollowUpScene.empty());
}
} // namespace
