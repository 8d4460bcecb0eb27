/*
 * Checks a set that collects keys unsorted and puts them in order when a hash or a difference is
 * asked for. Sorting also drops duplicates, which lets two sets filled in different orders be
 * compared by hash or by Difference. Appending or erasing leaves the order and the hash to be
 * renewed later.
 */
#include "Runtime/lighting/gi/HashedSortedSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace
{
// Byte 0 lies in the key's first 8-byte word and byte 8 in its second, so `high` matters for the
// order when `low` is equal.
Hash128 Key(uint8_t low, uint8_t high = 0)
{
    Hash128 key = {};
    key.bytes[0] = low;
    key.bytes[8] = high;
    return key;
}

HashedSortedSet<Hash128> SetOf(std::initializer_list<uint8_t> firstBytes)
{
    HashedSortedSet<Hash128> set;
    for (uint8_t firstByte : firstBytes)
        set.Append(Key(firstByte));
    return set;
}

// The key alone decides order and equality; instanceID is carried along to show which of two equal
// entries was kept.
struct Entry
{
    Hash128 key;
    int32_t instanceID;
};

std::vector<uint8_t> FirstBytes(const dynamic_array<Hash128>& keys)
{
    std::vector<uint8_t> firsts;
    for (const Hash128& key : keys)
        firsts.push_back(key.bytes[0]);
    return firsts;
}

TEST(HashedSortedSet, SameKeysInAnyOrderWithDuplicatesHashEqualAndDifferByNothing)
{
    HashedSortedSet<Hash128> withDuplicates = SetOf({2, 1, 2});
    HashedSortedSet<Hash128> plain = SetOf({1, 2});

    uint64_t a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    withDuplicates.GetHash(a1, a2);
    plain.GetHash(b1, b2);
    EXPECT_EQ(a1, b1);
    EXPECT_EQ(a2, b2);
    // The second 2 is gone once the set has been hashed.
    EXPECT_EQ(withDuplicates.size(), 2u);
    dynamic_array<Hash128> added, removed;
    EXPECT_EQ(HashedSortedSet<Hash128>::Difference(withDuplicates, plain, added, removed), 0u);
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(removed.empty());
}

TEST(HashedSortedSet, EmptySetHashesZeroAndKeysSortByFirstWordThenSecond)
{
    HashedSortedSet<Hash128> set;
    uint64_t word1 = 1, word2 = 1;
    set.GetHash(word1, word2);
    EXPECT_EQ(word1, 0u);
    EXPECT_EQ(word2, 0u);

    set.Append(Key(3));
    // Appended as 9 before 2, so the order below can come only from comparing the second word.
    set.Append(Key(1, 9));
    set.Append(Key(1, 2));
    set.Sort();
    EXPECT_FALSE(set.NeedsSorting());
    EXPECT_EQ(set[0].bytes[8], 2);
    EXPECT_EQ(set[1].bytes[8], 9);
    EXPECT_EQ(set[2].bytes[0], 3);
    set.GetHash(word1, word2);
    EXPECT_NE(word1 | word2, 0u);
}

TEST(HashedSortedSet, EraseMovesTheLastElementInAndAnAbsentKeyKeepsTheFlags)
{
    HashedSortedSet<Hash128> set = SetOf({1, 2, 3, 4});
    uint64_t before1 = 0, before2 = 0;
    // Hashing sorts the set and clears both flags, which gives the erasures below a known start.
    set.GetHash(before1, before2);

    set.Erase(Key(9));
    EXPECT_FALSE(set.NeedsSorting());
    EXPECT_FALSE(set.HashStale());
    EXPECT_EQ(set.size(), 4u);

    // The last key, 4, fills the gap and leaves 1, 4, 3. The set is out of order until GetHash
    // sorts it to 1, 3, 4, so an index taken before an erase cannot be relied on afterwards.
    set.Erase(Key(2));
    EXPECT_TRUE(set.NeedsSorting());
    EXPECT_TRUE(set.HashStale());
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[1].bytes[0], 4);
    uint64_t after1 = 0, after2 = 0;
    set.GetHash(after1, after2);
    EXPECT_FALSE(after1 == before1 && after2 == before2);
    EXPECT_EQ(set[1].bytes[0], 3);
}

TEST(HashedSortedSet, DifferenceAddsWantedElementsAndRemovesCurrentOnes)
{
    HashedSortedSet<Hash128> current = SetOf({2, 1, 5});
    HashedSortedSet<Hash128> wanted = SetOf({3, 2, 4});

    dynamic_array<Hash128> added, removed;
    // Key 2 is in both sets; 3 and 4 are new, 1 and 5 are no longer wanted. The result is the sum
    // of both lists, 2 + 2 = 4, and each list comes out sorted.
    EXPECT_EQ(HashedSortedSet<Hash128>::Difference(current, wanted, added, removed), 4u);
    EXPECT_EQ(FirstBytes(added), (std::vector<uint8_t>{3, 4}));
    EXPECT_EQ(FirstBytes(removed), (std::vector<uint8_t>{1, 5}));

    HashedSortedSet<Hash128> ab = SetOf({1, 2});
    HashedSortedSet<Hash128> bc = SetOf({2, 3});
    // Emptied so that the lists hold the second comparison's result alone.
    added.clear();
    removed.clear();
    EXPECT_EQ(HashedSortedSet<Hash128>::Difference(ab, bc, added, removed), 2u);
    EXPECT_EQ(FirstBytes(added), (std::vector<uint8_t>{3}));
    EXPECT_EQ(FirstBytes(removed), (std::vector<uint8_t>{1}));
}

TEST(HashedSortedSet, EntriesOfEqualKeysCountAsEqualAndRemovedOnesCarryTheCurrentFields)
{
    HashedSortedSet<Entry> current;
    current.Append(Entry{Key(1), 10});
    current.Append(Entry{Key(2), 20});
    HashedSortedSet<Entry> wanted;
    // Two entries of one key: the one appended first, 99, survives the sort.
    const Entry wantedEntries[] = {Entry{Key(1), 99}, Entry{Key(1), 98}};
    wanted.AppendRange(wantedEntries, wantedEntries + 2);

    dynamic_array<Entry> added, removed;
    // Key 1 counts as unchanged although its instanceID went from 10 to 99, so a changed field
    // alone is not reported. Key 2 is removed with the current set's value, 20.
    EXPECT_EQ(HashedSortedSet<Entry>::Difference(current, wanted, added, removed), 1u);
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].instanceID, 20);
    ASSERT_EQ(wanted.size(), 1u);
    EXPECT_EQ(wanted[0].instanceID, 99);
}
} // namespace
