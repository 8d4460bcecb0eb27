// The generic channels' names in their fixed order and the index sorted by hash.
#include "Runtime/animation/vantor/clips/GenericBindingNames.h"
#include "Runtime/foundation/hash/CRC32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
using namespace vantor;

// The names are checked first, then the hash index that refers back to them by position, and last
// a binary search as a caller would run it.
TEST(VantorGenericBindingNames, TheChannelsAreNamedInTheirOrderAndFoundByHash)
{
    // The table is filled before it is read, so the test does not rely on another one having built
    // it.
    BuildGenericBindingNames();
    const GenericBindingNameTable& table = GetGenericBindingNames();
    struct Row
    {
        uint32_t channel;
        const char* name;
    };
    // The rows sit on the seams between blocks: 13 ends the root and 14 starts the left foot, and
    // each hand takes 20 channels, 94 to 113 and 114 to 133. A channel inserted or dropped shifts
    // the later rows.
    const Row rows[] = {{0, "MotionT.x"},
                        {13, "RootQ.w"},
                        {14, "LeftFootT.x"},
                        {27, "RightFootQ.w"},
                        {41, "RightHandQ.w"},
                        {94, "LeftHand.Thumb.1 Stretched"},
                        {95, "LeftHand.Thumb.Spread"},
                        {114, "RightHand.Thumb.1 Stretched"},
                        {133, "RightHand.Little.3 Stretched"},
                        {134, "SpineTDOF.x"},
                        {143, "LeftUpperLegTDOF.x"},
                        {154, "RightShoulderTDOF.z"}};
    for (const Row& row : rows)
        EXPECT_STREQ(table.m_Names[row.channel], row.name) << row.channel;
    // An empty name would mean a channel that was never filled.
    for (const char(&name)[kGenericBindingNameSize] : table.m_Names)
        EXPECT_GT(std::strlen(name), 0u);

    // The index is sorted by the unsigned hash, without two equal hashes, and covers every channel once.
    bool seen[kGenericBindingCount] = {};
    for (uint32_t i = 0; i < kGenericBindingCount; ++i)
    {
        const GenericBindingIndexEntry& entry = table.m_Sorted[i];
        if (i > 0)
        {
            EXPECT_LT(table.m_Sorted[i - 1].m_Hash, entry.m_Hash);
        }
        // Stops the test before a bad position can index seen and m_Names.
        ASSERT_LT(entry.m_Position, kGenericBindingCount);
        seen[entry.m_Position] = true;
        const char* name = table.m_Names[entry.m_Position];
        // The hash covers the characters without the terminating zero.
        EXPECT_EQ(entry.m_Hash, CRC32Done(CRC32Update(CRC32Begin(), name, std::strlen(name))));
    }
    EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; }));

    const GenericBindingIndexEntry* found = std::lower_bound(
        std::begin(table.m_Sorted), std::end(table.m_Sorted), 0x0934FEA1u,
        [](const GenericBindingIndexEntry& entry, uint32_t hash) { return entry.m_Hash < hash; });
    ASSERT_NE(found, std::end(table.m_Sorted));
    // A lower bound may also land on the next greater hash, so equality has to be checked
    // separately.
    EXPECT_EQ(found->m_Hash, 0x0934FEA1u);
    EXPECT_EQ(found->m_Position, 0u);
}
} // namespace
