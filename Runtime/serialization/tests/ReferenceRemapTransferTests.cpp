/*
 * Checks that ReferenceRemapTransfer hands an object's references, with the meta flags in force,
 * to a functor, and stores the answers when write-back is on. The functor records what it gets and
 * returns a different ID, so both the calls and their effect on the object can be compared.
 */
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Records every reference it is handed and answers the ID plus 1000.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override
    {
        seen.emplace_back(instanceID, metaFlags);
        return instanceID + 1000;
    }
    std::vector<std::pair<int32_t, TransferMetaFlags>> seen;
};

TEST(ReferenceRemapTransfer, HandsEveryReferenceWithItsAccumulatedFlagsToTheFunctor)
{
    for (bool writeBack : {false, true})
    {
        TestObject object;
        FillTestObject(object);
        RecordingFunctor functor;
        ReferenceRemapTransfer transfer(kTransferObjectCopy, functor, writeBack);
        object.RemapObjectReferences(transfer);

        // A null reference is handed over too, as ID 0, and array elements come in their stored
        // order.
        std::vector<std::pair<int32_t, TransferMetaFlags>> expected = {
            {-1234, kTestReferenceFieldFlag}, {42, kTestReferenceArrayFlag}, {0, kTestReferenceArrayFlag}};
        EXPECT_EQ(functor.seen, expected);
        // Flags pushed for a field must be popped after it, so none are left once the visit ends.
        EXPECT_EQ(transfer.GetMetaFlags(), kNoTransferMetaFlags);

        TestObject unchanged;
        FillTestObject(unchanged);
        // With write-back -1234 + 1000 gives -234; without it the field keeps its value.
        EXPECT_EQ(object.m_Reference.GetInstanceID(), writeBack ? -234 : -1234);
        EXPECT_EQ(object.m_References[0].GetInstanceID(), writeBack ? 1042 : 42);
        // Plain data is never touched.
        object.m_Reference = unchanged.m_Reference;
        // With the references put back, the comparison covers the remaining fields.
        object.m_References = unchanged.m_References;
        EXPECT_TRUE(object == unchanged);
    }
}

TEST(ReferenceRemapTransfer, NestedFlagsAccumulateAndPopBack)
{
    RecordingFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, false);
    transfer.PushMetaFlag(0x1);
    transfer.PushMetaFlag(0x800);
    // 0x1 and 0x800 combine to 0x801; a pop takes off just the latest push.
    EXPECT_EQ(transfer.GetMetaFlags(), 0x801u);
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0x1u);
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);
}
} // namespace
