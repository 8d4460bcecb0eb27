/*
 * Checks in one run how a bit array grows, shrinks and finds its lowest clear bit, each step
 * building on the bits the last one left.
 */
#include "Runtime/foundation/containers/DynamicBitArray.h"

#include <gtest/gtest.h>

TEST(DynamicBitArray, GrowsWithNewBitsSetOrClearAndFindsTheLowestClearBit)
{
    DynamicBitArray bits;
    EXPECT_EQ(bits.find_first_clear(), 0u);
    bits.resize(40, true);
    EXPECT_EQ(bits.size(), 40u);
    // 40 bits need two words of 32, the second holding 40 - 32 = 8 of them.
    EXPECT_EQ(bits.word_count(), 2u);
    // With no bit clear the search answers the size, as it did with 0 for the empty array.
    EXPECT_EQ(bits.find_first_clear(), 40u);
    // The unused bits of the last word stay clear.
    EXPECT_EQ(bits.words()[1], 0xFFu);
    bits.reset(33);
    EXPECT_EQ(bits.find_first_clear(), 33u);
    bits.reset(3);
    EXPECT_EQ(bits.find_first_clear(), 3u);
    EXPECT_FALSE(bits.test(3));
    EXPECT_TRUE(bits.test(4));

    bits.resize(70, false);
    EXPECT_FALSE(bits.test(69));
    EXPECT_TRUE(bits.test(39));
    bits.push_back(true);
    EXPECT_EQ(bits.size(), 71u);
    EXPECT_TRUE(bits.test(70));

    // Bits 0 to 3 remain, and bit 3 was reset above, which leaves 0x7.
    bits.resize(4, false);
    EXPECT_EQ(bits.word_count(), 1u);
    EXPECT_EQ(bits.words()[0], 0x7u);
    bits.set(3);
    EXPECT_EQ(bits.find_first_clear(), 4u);
    bits.clear();
    EXPECT_TRUE(bits.empty());
}
