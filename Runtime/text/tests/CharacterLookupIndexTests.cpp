#include "Runtime/text/fonts/CharacterLookupIndex.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CharacterLookupIndexTest, KeysAreFoundAtTheirPositionsThroughGrowth)
{
    CharacterLookupIndex index;
    EXPECT_EQ(index.Find({65, 0, 0}), CharacterLookupIndex::kNotFound);
    // Keys differing in one part only, negative indexes among them, enough to grow the table several times.
    std::vector<CharacterKey> keys;
    for (int32_t code = -3; code < 300; ++code)
        for (int32_t style : {0, 3})
            keys.push_back({code, code % 7, style});
    for (const CharacterKey& key : keys)
        ASSERT_TRUE(index.Add(key));
    ASSERT_EQ(index.Count(), keys.size());
    for (size_t position = 0; position < keys.size(); ++position)
    {
        EXPECT_EQ(index.Find(keys[position]), position);
        EXPECT_EQ(index.KeyAt(position), keys[position]);
    }
    EXPECT_EQ(index.Find({-3, 4, 0}), CharacterLookupIndex::kNotFound);
    EXPECT_EQ(index.Find({300, 6, 0}), CharacterLookupIndex::kNotFound);

    // The order compares the index as a signed number, then size, then style.
    EXPECT_LT((CharacterKey{-1, 9, 9}), (CharacterKey{0, 0, 0}));
    EXPECT_LT((CharacterKey{5, 1, 9}), (CharacterKey{5, 2, 0}));
    EXPECT_LT((CharacterKey{5, 2, 0}), (CharacterKey{5, 2, 1}));

    index.Clear();
    EXPECT_EQ(index.Count(), 0u);
    EXPECT_EQ(index.Find(keys[0]), CharacterLookupIndex::kNotFound);
}
