/*
 * Checks how dynamic_array grows, who owns its storage, how it treats its elements and which
 * memory label it carries. Capacities are compared along with contents because the growth steps
 * are part of the behaviour: appending doubles, resize grows exactly unless told otherwise, and
 * clear gives the storage up. An array can also borrow the caller's storage, which it copies on
 * growth and lets go on assignment or clear. Elements turns an array into a vector so that its
 * whole contents compare at once. Which constructions compile is settled by the static assertions.
 */
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
template <typename T> std::vector<T> Elements(const dynamic_array<T>& array)
{
    return std::vector<T>(array.begin(), array.end());
}
} // namespace

TEST(DynamicArray, AppendingDoublesTheCapacityFromOne)
{
    dynamic_array<int32_t> array;
    std::vector<size_t> capacities;
    for (int32_t i = 0; i < 9; ++i)
    {
        array.push_back(i);
        capacities.push_back(array.capacity());
    }
    // A push into a full array doubles it: the second goes from 1 to 2, the third to 4, the fifth
    // to 8 and the ninth to 16.
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    EXPECT_EQ(Elements(array), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(array.get_memory_label(), kMemDynamicArray);
}

TEST(DynamicArray, ResizeFillsAndGrowsExactlyOrByDoubling)
{
    dynamic_array<int32_t> array(kMemTypeTree);
    // The fill value goes to the elements a call adds, not to those already there: 7 for the first
    // three, then 9 at index 3, 1 at index 4 and 2 for the rest.
    array.resize(3, 7);
    EXPECT_EQ(array.capacity(), 3u);
    array.resize(4, 9);
    EXPECT_EQ(array.capacity(), 4u) << "without the grow flag the storage grows to the new size";
    array.resize(5, 1, true);
    EXPECT_EQ(array.capacity(), 8u) << "with the grow flag it doubles when that is larger";
    // Doubling 8 gives 16, too few for 20, so the size asked for wins.
    array.resize(20, 2, true);
    EXPECT_EQ(array.capacity(), 20u);
    EXPECT_EQ(Elements(array)[3], 9);
    EXPECT_EQ(Elements(array)[4], 1);
    EXPECT_EQ(Elements(array)[19], 2);

    array.resize(2);
    EXPECT_EQ(array.size(), 2u);
    EXPECT_EQ(array.capacity(), 20u) << "a smaller size keeps the storage";
    EXPECT_EQ(Elements(array), (std::vector<int32_t>{7, 7}));
    // Indices 2 and 3 held 7 and 9 in this same storage before the array shrank, so the zeros must
    // be written anew.
    array.resize(4);
    EXPECT_EQ(Elements(array), (std::vector<int32_t>{7, 7, 0, 0}));

    array.shrink_to_fit();
    EXPECT_EQ(array.capacity(), 4u);
    EXPECT_EQ(Elements(array), (std::vector<int32_t>{7, 7, 0, 0}));
}

TEST(DynamicArray, ExternalStorageIsUsedInPlaceAndCopiedOnGrowth)
{
    int32_t external[3] = {4, 5, 6};
    dynamic_array<int32_t> array;
    // The borrowed range counts as full, with size and capacity 3, so the next push has to move to
    // storage of the array's own.
    array.assign_external(external, external + 3);
    EXPECT_FALSE(array.owns_data());
    EXPECT_EQ(array.data(), external);
    EXPECT_EQ(array.capacity(), 3u);
    array[0] = 40;
    EXPECT_EQ(external[0], 40);

    // Growing doubles the borrowed capacity, 3 to 6, and copies the elements; writes to the array
    // no longer reach external after this.
    array.push_back(7);
    EXPECT_TRUE(array.owns_data());
    EXPECT_NE(array.data(), external);
    EXPECT_EQ(array.capacity(), 6u);
    EXPECT_EQ(Elements(array), (std::vector<int32_t>{40, 5, 6, 7}));
    array[1] = 50;
    EXPECT_EQ(external[1], 5) << "the caller's storage is left alone once copied";

    // Two borrowed elements would have room for the two of replacement, so it takes the check of
    // external[0] to show that nothing was written there.
    array.assign_external(external, external + 2);
    const dynamic_array<int32_t> replacement{8, 9};
    array = replacement;
    EXPECT_TRUE(array.owns_data());
    EXPECT_EQ(external[0], 40) << "assigning lets external storage go instead of overwriting it";

    array.assign_external(external, external + 2);
    array.clear();
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.capacity(), 0u);
    EXPECT_EQ(array.data(), nullptr);
    EXPECT_EQ(external[1], 5);
}

TEST(DynamicArray, ResizeOfExternalStorageBeyondItsCapacityCopies)
{
    uint8_t external[2] = {1, 2};
    dynamic_array<uint8_t> array(kMemSerialization);
    array.assign_external(external, external + 2);
    // Doubling 2 gives 4, which covers the 3 asked for. The two borrowed bytes are copied and 9
    // fills the new one.
    array.resize(3, 9, true);
    EXPECT_TRUE(array.owns_data());
    EXPECT_EQ(array.capacity(), 4u);
    EXPECT_EQ(Elements(array), (std::vector<uint8_t>{1, 2, 9}));
}

TEST(DynamicArray, InsertAndEraseKeepOrder)
{
    dynamic_array<int32_t> array{1, 2, 3};
    // The steps give {1, 10, 2, 3}, then {1, 10, 2, 3, 20}, and the range goes in front in its own
    // order.
    array.insert(array.begin() + 1, 10);
    array.insert(array.end(), 20);
    const int32_t more[] = {7, 8};
    array.insert(array.begin(), more, more + 2);
    EXPECT_EQ(Elements(array), (std::vector<int32_t>{7, 8, 1, 10, 2, 3, 20}));

    // Index 2 holds 1; erase answers the position where the next element, 10, now stands.
    EXPECT_EQ(*array.erase(array.begin() + 2), 10);
    array.erase(array.begin() + 3, array.end());
    EXPECT_EQ(Elements(array), (std::vector<int32_t>{7, 8, 10}));
    // An empty range erases nothing, even at the front.
    array.erase(array.begin(), array.begin());
    EXPECT_EQ(array.size(), 3u);
}

TEST(DynamicArray, ValuesTakenFromTheArrayItselfSurviveGrowth)
{
    dynamic_array<int32_t> array{1, 2};
    // The array must be full here, so that the push needs new storage while its argument still
    // refers to an element in the old one.
    ASSERT_EQ(array.size(), array.capacity());
    array.push_back(array[0]);
    // Three elements in a capacity of 4: the storage stays, but the source itself moves from index
    // 2 to 3 to make room, so its value has to be taken first.
    array.insert(array.begin(), array[2]);
    // The array is {1, 1, 2, 1} and the source is its last three, giving {1, 2, 1, 1, 1, 2, 1};
    // the resize then appends array[1], which is 2.
    array.insert(array.begin(), array.begin() + 1, array.end());
    array.resize(array.size() + 1, array[1], true);
    EXPECT_EQ(Elements(array), (std::vector<int32_t>{1, 2, 1, 1, 1, 2, 1, 2}));
}

TEST(DynamicArray, HoldsElementsWithOwnStorage)
{
    dynamic_array<EngineString> array(kMemString);
    // The strings run from 'a' to 'e'. "short" goes in at index 1, which puts 'c' at index 3,
    // where it is erased: a, short, b, d, e remain.
    for (int i = 0; i < 5; ++i)
        array.emplace_back(40, static_cast<char>('a' + i));
    array.insert(array.begin() + 1, EngineString("short"));
    array.erase(array.begin() + 3);

    dynamic_array<EngineString> copy(array);
    // Changed after the copy and before the move, so copy must keep its 'a' string and moved must
    // hold the new text.
    array[0] = "changed";
    dynamic_array<EngineString> moved(std::move(array));
    EXPECT_EQ(array.size(), 0u);

    ASSERT_EQ(copy.size(), 5u);
    EXPECT_EQ(copy[0], EngineString(40, 'a'));
    EXPECT_EQ(copy[1], "short");
    EXPECT_EQ(copy[2], EngineString(40, 'b'));
    EXPECT_EQ(copy[3], EngineString(40, 'd'));
    EXPECT_EQ(moved[0], "changed");
    EXPECT_EQ(moved.get_memory_label(), kMemString);

    // Changing the label of a filled array keeps its elements.
    moved.set_memory_label(kMemUtility);
    EXPECT_EQ(moved.get_memory_label(), kMemUtility);
    EXPECT_EQ(moved[4], EngineString(40, 'e'));
    copy = moved;
    EXPECT_EQ(copy[0], "changed");
    copy.clear();
    EXPECT_EQ(copy.capacity(), 0u);
}

// A label in braces would become the one element of an array of numbers: it does not compile; arrays of
// other elements still take a label in braces.
template <typename Array>
concept TakesLabelInBraces = requires
{
    Array{kMemGfxDevice};
};
static_assert(!TakesLabelInBraces<dynamic_array<uint8_t>>);
static_assert(!TakesLabelInBraces<dynamic_array<float>>);
// A label cannot become a pointer or a string element, so here the braces can mean nothing but the
// label.
static_assert(TakesLabelInBraces<dynamic_array<int32_t*>>);
static_assert(TakesLabelInBraces<dynamic_array<EngineString>>);

TEST(DynamicArray, ALabelInParenthesesMakesAnEmptyArrayOfThatLabel)
{
    const dynamic_array<uint32_t> labelled(kMemGfxDevice);
    EXPECT_TRUE(labelled.empty());
    EXPECT_EQ(labelled.get_memory_label(), kMemGfxDevice);
    const dynamic_array<uint32_t> listed{7u, 9u};
    EXPECT_EQ(Elements(listed), (std::vector<uint32_t>{7u, 9u}));
}
