// Value arrays: their constants, storage, blob write, masks, weights, copies and the known value names.
#include "VantorTestSupport.h"

#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/values/KnownValueNames.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/transfer/BlobWriteTransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace
{
using vantor::float4;

// Checks how value arrays are built, written to a blob, copied, masked and cloned, and that the
// known value names give fixed IDs. A test lists type codes, the fixture turns the list into a
// constant, and arrays, masks and weights are sized from that constant. Constants and arrays are
// kept in lists and destroyed in TearDown, whereas masks and weights are destroyed by the test
// that creates them. All of them come from one counting heap, so a forgotten destroy fails the
// balance check. The known-name tests use no fixture.
class VantorValueArrayTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Destroying an array takes only the array and the heap, so the constants can go before
        // the arrays that were sized from them.
        for (vantor::ValueArrayConstant* constant : m_Constants)
            vantor::DestroyValueArrayConstant(constant, m_Heap);
        for (vantor::ValueArray* values : m_Arrays)
            vantor::DestroyValueArray(values, m_Heap);
        // gtest calls TearDown after a failed ASSERT as well, so what the lists hold is still
        // freed then. A mask that the test had not yet destroyed would show up here as a second
        // failure.
        EXPECT_EQ(m_Heap.deallocations, m_Heap.allocations);
    }

    vantor::ValueArrayConstant* Constant(std::initializer_list<uint32_t> types)
    {
        // The pointer is copied out of the new element, so later growth of the vector does not
        // affect what the test holds.
        return m_Constants.emplace_back(MakeValueConstant(types, m_Heap));
    }
    vantor::ValueArray* Values(const vantor::ValueArrayConstant& constant)
    {
        return m_Arrays.emplace_back(vantor::CreateValueArray(constant, m_Heap));
    }

    CountingVantorAllocator m_Heap;
    std::vector<vantor::ValueArrayConstant*> m_Constants;
    std::vector<vantor::ValueArray*> m_Arrays;
};

TEST_F(VantorValueArrayTest, EachTypeCountsInItsGroupAndNewValuesHoldTheDefaults)
{
    // Eleven entries give only eight values: 4 and 9 both count as bools, 7 occurs twice, and 2, 5
    // and 10 add to none of the six counts.
    const auto& constant = *Constant({1, 3, 4, 6, 7, 8, 9, 2, 5, 10, 7});
    vantor::ValueArray& values = *Values(constant);
    EXPECT_EQ(std::vector<uint32_t>({values.m_BoolCount, values.m_IntCount, values.m_FloatCount,
                                     values.m_PositionCount, values.m_QuaternionCount, values.m_ScaleCount}),
              (std::vector<uint32_t>{2, 1, 1, 1, 2, 1}));
    EXPECT_EQ(values.m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_EQ(values.m_QuaternionValues[1], float4(0, 0, 0, 1));
    EXPECT_EQ(values.m_ScaleValues[0], float4(1, 1, 1, 1));
    EXPECT_EQ(values.m_PositionValues[0], float4(0, 0, 0, 0));
    EXPECT_FALSE(values.m_BoolValues[0] || values.m_BoolValues[1]);

    vantor::ValueArrayMask* mask = vantor::CreateValueArrayMask(constant, m_Heap);
    vantor::ValueArrayWeight* weights = vantor::CreateValueArrayWeight(constant, m_Heap);
    // Masks and weights keep nothing for bools: their count is 0 although the value array of the
    // same constant has 2. A loop over flags therefore has to use the mask's own counts.
    EXPECT_EQ(std::vector<uint32_t>({mask->m_BoolCount, mask->m_IntCount, mask->m_FloatCount,
                                     mask->m_PositionCount, mask->m_QuaternionCount, mask->m_ScaleCount}),
              (std::vector<uint32_t>{0, 1, 1, 1, 2, 1}));
    EXPECT_EQ(weights->m_BoolCount, 0u);
    EXPECT_EQ(weights->m_QuaternionCount, 2u);
    EXPECT_FALSE(mask->m_QuaternionValues[1]);
    EXPECT_EQ(weights->m_QuaternionValues[1], 0.0f);
    vantor::DestroyValueArrayMask(mask, m_Heap);
    vantor::DestroyValueArrayWeight(weights, m_Heap);

    // A constant of one type: entry i at index i.
    vantor::ValueArrayConstant& floats =
        *m_Constants.emplace_back(vantor::CreateValueArrayConstant(1, 3, m_Heap));
    EXPECT_EQ(floats.m_ValueArray[2].m_Type, 1u);
    EXPECT_EQ(floats.m_ValueArray[2].m_Index, 2u);
    // Without entries the pointer is null, so it may be followed only when m_Count is not 0.
    vantor::ValueArrayConstant* empty =
        m_Constants.emplace_back(vantor::CreateValueArrayConstant(1, 0, m_Heap));
    EXPECT_EQ(empty->m_ValueArray.Get(), nullptr);
}

TEST_F(VantorValueArrayTest, TheBlobWriteAppendsOneBlockPerNonEmptyGroupAtItsAlignment)
{
    // Bool data aligned 1, positions 16: after the 144-byte record, 2 bools at 144, two positions at 160.
    vantor::ValueArray& values = *Values(*Constant({9, 4, 6, 6}));
    values.m_PositionValues[1] = float4(5, 6, 7, 8);
    values.m_BoolValues[0] = true;
    dynamic_array<uint8_t> blob;
    BlobWriteTransfer writer(blob, kNoTransferOptions, -2);
    // Only the record is pushed by hand; the blocks behind it are added by Transfer.
    writer.Push(sizeof(vantor::ValueArray), &values, 8);
    values.Transfer(writer);
    writer.Pop();
    // The bools end at byte 146, padding runs up to 160, and two positions of 16 bytes each end at
    // 192. It is an ASSERT because the lines below read the blob as a record and would run past
    // the end of a shorter one.
    ASSERT_EQ(blob.size(), 192u);
    const auto& written = *reinterpret_cast<const vantor::ValueArray*>(blob.data());
    EXPECT_EQ(written.m_BoolCount, 2u);
    // Comparing with blob.data() shows that the written pointers lead into the blob itself and not
    // back to the source array.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(written.m_BoolValues.Get()), blob.data() + 144);
    EXPECT_TRUE(written.m_BoolValues[0]);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(written.m_PositionValues.Get()), blob.data() + 160);
    EXPECT_EQ(written.m_PositionValues[1], float4(5, 6, 7, 8));
    // A group without entries is written as null, not as a pointer to where its block would have
    // started.
    EXPECT_TRUE(written.m_IntValues.IsNull());
    EXPECT_TRUE(written.m_ScaleValues.IsNull());

    // A constant without entries: the record alone.
    vantor::ValueArray& none = *Values(*Constant({}));
    EXPECT_EQ(vantor::BlobSize(none, vantor::kControllerMemoryAlignment), 144u);
}

TEST_F(VantorValueArrayTest, CopiesTakeTheSmallerCountAndMapsSkipNoneAndMismatchedTypes)
{
    vantor::ValueArray& three = *Values(*Constant({1, 1, 1}));
    vantor::ValueArray& two = *Values(*Constant({1, 1}));
    for (int i = 0; i < 3; ++i)
        three.m_FloatValues[i] = 1.0f + i;
    // The floats 1, 2, 3 meet two places, so the destination becomes 1, 2 and the 3 is dropped.
    vantor::CopyValueArray(three, two);
    EXPECT_EQ(two.m_FloatValues[1], 2.0f);
    two.m_FloatValues[0] = 9.0f;
    // In the other direction 9, 2 replace the first two floats, and the third keeps its 3 because
    // the source has nothing for it.
    vantor::CopyValueArray(two, three);
    EXPECT_EQ(std::vector<float>(three.m_FloatValues.Get(), three.m_FloatValues.Get() + 3),
              (std::vector<float>{9, 2, 3}));

    // Source: float, position, int. Destination: position, float, scale, int.
    const auto& sourceConstant = *Constant({1, 6, 3});
    vantor::ValueArray& source = *Values(sourceConstant);
    source.m_FloatValues[0] = 0.5f;
    source.m_PositionValues[0] = float4(1, 2, 3, 0);
    source.m_IntValues[0] = 7;
    const auto& destinationConstant = *Constant({6, 1, 8, 3});
    vantor::ValueArray& byDestination = *Values(destinationConstant);
    // Entry i names the source entry for destination entry i. The position takes source 1 and the
    // float source 0; the scale is also given source 1, a position, so the types differ and it
    // keeps its default; -1 leaves the int at 0 although the source holds 7.
    const int32_t destinationMap[] = {1, 0, 1, -1};
    vantor::CopyValuesByDestinationMap(sourceConstant, source, destinationConstant, byDestination,
                                       destinationMap);
    EXPECT_EQ(byDestination.m_PositionValues[0], float4(1, 2, 3, 0));
    EXPECT_EQ(byDestination.m_FloatValues[0], 0.5f);
    EXPECT_EQ(byDestination.m_ScaleValues[0], float4(1, 1, 1, 1));
    EXPECT_EQ(byDestination.m_IntValues[0], 0);

    vantor::ValueArray& bySource = *Values(destinationConstant);
    // Here entry i names the destination entry for source entry i. The float goes to 1 and the int
    // to 3, while the position is sent to 2, a scale, and is dropped.
    const int32_t sourceMap[] = {1, 2, 3};
    vantor::CopyValuesBySourceMap(sourceConstant, source, destinationConstant, bySource, sourceMap);
    EXPECT_EQ(bySource.m_FloatValues[0], 0.5f);
    EXPECT_EQ(bySource.m_ScaleValues[0], float4(1, 1, 1, 1));
    EXPECT_EQ(bySource.m_IntValues[0], 7);
}

TEST_F(VantorValueArrayTest, MaskedCopiesFollowTheFlagsAndLeaveBoolsAlone)
{
    const auto& constant = *Constant({4, 3, 1, 1, 7});
    vantor::ValueArray& source = *Values(constant);
    vantor::ValueArray& destination = *Values(constant);
    // A mask has no flag that could let this bool through, so the destination has to stay false.
    source.m_BoolValues[0] = true;
    source.m_IntValues[0] = 3;
    source.m_FloatValues[0] = 1.0f;
    source.m_FloatValues[1] = 2.0f;
    source.m_QuaternionValues[0] = float4(1, 0, 0, 0);
    // A new mask has all flags false, so only the two values flagged below are copied; the int 3
    // and the first float stay behind.
    vantor::ValueArrayMask& mask = *vantor::CreateValueArrayMask(constant, m_Heap);
    mask.m_FloatValues[1] = true;
    mask.m_QuaternionValues[0] = true;
    vantor::CopyValuesMasked(source, destination, mask);
    EXPECT_FALSE(destination.m_BoolValues[0]);
    EXPECT_EQ(destination.m_IntValues[0], 0);
    EXPECT_EQ(destination.m_FloatValues[0], 0.0f);
    EXPECT_EQ(destination.m_FloatValues[1], 2.0f);
    EXPECT_EQ(destination.m_QuaternionValues[0], float4(1, 0, 0, 0));

    // Inverting twice restores; and keeps only flags set in both; a copy takes the source's flags.
    vantor::ValueArrayMask& other = *vantor::CreateValueArrayMask(constant, m_Heap);
    // The flags set are float 1 and quaternion 0. The first inversion sets float 0 and the int
    // instead, and the second brings back the starting state.
    vantor::InvertValueArrayMask(mask);
    EXPECT_TRUE(mask.m_FloatValues[0] && mask.m_IntValues[0]);
    EXPECT_FALSE(mask.m_FloatValues[1]);
    vantor::InvertValueArrayMask(mask);
    EXPECT_TRUE(!mask.m_FloatValues[0] && mask.m_FloatValues[1] && mask.m_QuaternionValues[0]);
    vantor::SetValueArrayMask(other, true);
    other.m_QuaternionValues[0] = false;
    // Before this call other has every flag but the quaternion's, and mask has float 1 and
    // quaternion 0. Float 1 is the only flag they share, so it alone remains.
    vantor::AndValueArrayMask(other, mask);
    EXPECT_TRUE(other.m_FloatValues[1]);
    EXPECT_FALSE(other.m_FloatValues[0] || other.m_QuaternionValues[0] || other.m_IntValues[0]);
    // The quaternion flag is false in other and true in mask at this point, so a copy that only
    // cleared flags would be noticed.
    vantor::CopyValueArrayMask(other, mask);
    EXPECT_TRUE(other.m_QuaternionValues[0]);
    vantor::ClearValueArrayMask(other);
    EXPECT_FALSE(other.m_FloatValues[1] || other.m_QuaternionValues[0]);
    // Masks are in none of the fixture's lists, so both must be given back here or the balance in
    // TearDown fails.
    vantor::DestroyValueArrayMask(&mask, m_Heap);
    vantor::DestroyValueArrayMask(&other, m_Heap);
}

TEST_F(VantorValueArrayTest, FindingAValueTakesTheFirstEntryOfTheIDAndClonesCopyTheFirstEntries)
{
    // The entries get the IDs 100 to 105, so 77 matches only the two entries changed below and 78
    // matches none. Of the entries 2 and 5 the search must answer 2.
    vantor::ValueArrayConstant& constant = *Constant({1, 1, 1, 1, 1, 1});
    constant.m_ValueArray[2].m_ID = 77;
    constant.m_ValueArray[5].m_ID = 77;
    EXPECT_EQ(vantor::FindValueIndex(&constant, 77), 2);
    EXPECT_EQ(vantor::FindValueIndex(&constant, 78), -1);
    EXPECT_EQ(vantor::FindValueIndex(nullptr, 77), -1);
    EXPECT_EQ(vantor::FindValueIndex(Constant({}), 0), -1);

    vantor::ValueArrayConstant& clone =
        *m_Constants.emplace_back(vantor::CloneValueArrayConstant(constant, 3, m_Heap));
    // The comparison below reads three entries, so a clone with fewer has to end the test first.
    // The clone is already in the list and is freed even then.
    ASSERT_EQ(clone.m_Count, 3u);
    EXPECT_EQ(
        std::memcmp(clone.m_ValueArray.Get(), constant.m_ValueArray.Get(), 3 * sizeof(vantor::ValueConstant)),
        0);
}

TEST(VantorKnownValueNames, IDsAreTheCRC32OfTheNamesInTheirFixedOrder)
{
    // IDs are checked by position and the names at the same positions further down, so a name
    // inserted or moved in the table shifts the later ones and fails here.
    EXPECT_EQ(vantor::GetKnownValueID(0), 0xBE047A60u);
    EXPECT_EQ(vantor::GetKnownValueID(vantor::kKnownValueGravityWeight), 0x7D7FBE84u);
    EXPECT_EQ(vantor::GetKnownValueID(102), 0xC233C3B4u);
    const vantor::KnownValueName* table = vantor::GetKnownValueNameTable();
    EXPECT_STREQ(table[43].name, "GravityWeight");
    EXPECT_STREQ(table[102].name, "DynamicCurve");
    EXPECT_STREQ(table[67].name, "LeftFoot.WeightT");
}

TEST(VantorKnownValueNames, TwoThreadsAskingFirstGetTheSameCompleteTable)
{
    // Each thread writes only its own slot, so the threads share no data of the test while they
    // run.
    uint32_t ids[2] = {};
    const vantor::KnownValueName* tables[2] = {};
    std::thread first(
        [&] { ids[0] = vantor::GetKnownValueID(102), tables[0] = vantor::GetKnownValueNameTable(); });
    std::thread second(
        [&] { ids[1] = vantor::GetKnownValueID(102), tables[1] = vantor::GetKnownValueNameTable(); });
    // Both joins must come before the checks: they end the threads and make the written slots
    // visible to this one.
    first.join();
    second.join();
    EXPECT_EQ(ids[0], 0xC233C3B4u);
    EXPECT_EQ(ids[1], 0xC233C3B4u);
    EXPECT_EQ(tables[0], tables[1]);
}
} // namespace
