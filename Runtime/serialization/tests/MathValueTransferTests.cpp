/*
 * Fixes the stored float order and the type trees of the vector, quaternion, rectangle, matrix and
 * box types, then sends one of each through a reference visit. The stream tests compare the floats
 * in the order they are written, while the tree tests compare text lines giving each node's name,
 * type, flags, size and memory offset. For the matrix these two orders differ, which is why it has
 * a test of its own.
 */
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/ValueTransfers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

TEST(MathValueTransfer, VectorsQuaternionRectAndBoxStreamTheirFloatsInFieldOrder)
{
    ExpectFloatStream(Vector2f(1.5f, -2.0f), {1.5f, -2.0f});
    ExpectFloatStream(Vector3f(1.0f, 2.0f, 3.0f), {1.0f, 2.0f, 3.0f});
    ExpectFloatStream(Vector4f(1.0f, 2.0f, 3.0f, 4.0f), {1.0f, 2.0f, 3.0f, 4.0f});
    ExpectFloatStream(Quaternionf(0.5f, -0.5f, 0.25f, 0.75f), {0.5f, -0.5f, 0.25f, 0.75f});
    ExpectFloatStream(Rectf(10.0f, 20.0f, 30.0f, 40.0f), {10.0f, 20.0f, 30.0f, 40.0f});
    // The box is its center followed by its extent, six floats with nothing between the two
    // vectors.
    ExpectFloatStream(AABB(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(4.0f, 5.0f, 6.0f)),
                      {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
}

TEST(MathValueTransfer, MatrixStreamsRowByRowFromItsColumnMajorMemory)
{
    Matrix4x4f m;
    // Each element holds its own memory index, so every streamed float tells where it was read
    // from.
    for (int i = 0; i < 16; ++i)
        m.m_Data[i] = float(i);
    // Memory index r + 4c holds row r, column c.
    ExpectFloatStream(m, {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15});

    Lines tree = DescribeValueTree(m);
    // Must stop the test when it fails, because the lines below index up to 16. The 17 lines are
    // the matrix node and its 16 elements.
    ASSERT_EQ(tree.size(), 17u);
    EXPECT_EQ(tree[0], "m_Value Matrix4x4f size 64 @0");
    EXPECT_EQ(tree[1], "  e00 float size 4 @0");
    // The number after @ is the offset in memory, not in the stream. Element e01 is streamed
    // second but lies at index 0 + 4 * 1 = 4, which is byte 16; e23 lies at index 2 + 4 * 3 = 14,
    // byte 56.
    EXPECT_EQ(tree[2], "  e01 float size 4 @16");
    EXPECT_EQ(tree[4], "  e03 float size 4 @48");
    EXPECT_EQ(tree[5], "  e10 float size 4 @4");
    EXPECT_EQ(tree[12], "  e23 float size 4 @56");
    EXPECT_EQ(tree[16], "  e33 float size 4 @60");
}

TEST(MathValueTransfer, TypeTreesOfTheSmallValues)
{
    // Vectors and quaternions add 0x200000 to the flags their owner gives them; their fields inherit it.
    const Lines vector2 = {
        "m_Value Vector2f flags 0x200800 size 8 @0",
        "  x float flags 0x200800 size 4 @0",
        "  y float flags 0x200800 size 4 @4",
    };
    // Passing 0x800 as the owner's flags shows that the type's own flag is added and does not
    // replace them: 0x800 | 0x200000 = 0x200800.
    EXPECT_EQ(DescribeValueTree(Vector2f(), 0x800), vector2);
    const Lines vector3 = {
        "m_Value Vector3f flags 0x200000 size 12 @0",
        "  x float flags 0x200000 size 4 @0",
        "  y float flags 0x200000 size 4 @4",
        "  z float flags 0x200000 size 4 @8",
    };
    EXPECT_EQ(DescribeValueTree(Vector3f()), vector3);
    const Lines vector4 = {
        "m_Value Vector4f flags 0x200000 size 16 @0", "  x float flags 0x200000 size 4 @0",
        "  y float flags 0x200000 size 4 @4",         "  z float flags 0x200000 size 4 @8",
        "  w float flags 0x200000 size 4 @12",
    };
    EXPECT_EQ(DescribeValueTree(Vector4f()), vector4);
    const Lines quaternion = {
        "m_Value Quaternionf flags 0x200000 size 16 @0",
        "  x float flags 0x200000 size 4 @0",
        "  y float flags 0x200000 size 4 @4",
        "  z float flags 0x200000 size 4 @8",
        "  w float flags 0x200000 size 4 @12",
    };
    EXPECT_EQ(DescribeValueTree(Quaternionf()), quaternion);
    // A rectangle is version 2 and adds no flag.
    const Lines rect = {
        "m_Value Rectf v2 size 16 @0", "  x float size 4 @0",       "  y float size 4 @4",
        "  width float size 4 @8",     "  height float size 4 @12",
    };
    // The version shows in the text as v2, and the flags are left out because they are zero.
    EXPECT_EQ(DescribeValueTree(Rectf()), rect);
    // The box adds nothing itself; its two vectors mark their own nodes.
    const Lines box = {
        "m_Value AABB size 24 @0",
        "  m_Center Vector3f flags 0x200000 size 12 @0",
        "    x float flags 0x200000 size 4 @0",
        "    y float flags 0x200000 size 4 @4",
        "    z float flags 0x200000 size 4 @8",
        "  m_Extent Vector3f flags 0x200000 size 12 @12",
        "    x float flags 0x200000 size 4 @12",
        "    y float flags 0x200000 size 4 @16",
        "    z float flags 0x200000 size 4 @20",
    };
    // Offsets of nested fields count from the start of the box and not of their vector: the extent
    // starts at 12, so its z is at 12 + 8 = 20.
    EXPECT_EQ(DescribeValueTree(AABB()), box);
}

// Fails the test when any reference reaches it.
class NoMathValueReferencesExpected : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        // Does not end the test, so the ID is handed back unchanged and the visit goes on.
        ADD_FAILURE() << "a math value handed over a reference";
        return instanceID;
    }
};

// One member of each math type under test. It has no GetTypeString, since it only goes through the
// reference visit and never into a type tree.
struct MathValues
{
    Vector2f m_Vector2 = Vector2f(1, 2);
    Vector3f m_Vector3 = Vector3f(3, 4, 5);
    Vector4f m_Vector4 = Vector4f(6, 7, 8, 9);
    Quaternionf m_Rotation = Quaternionf(0, 1, 0, 0);
    Rectf m_Rect = Rectf(1, 2, 3, 4);
    Matrix4x4f m_Matrix;
    AABB m_Bounds = AABB(Vector3f(1, 1, 1), Vector3f(2, 2, 2));

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vector2, "m_Vector2");
        transfer.Transfer(m_Vector3, "m_Vector3");
        transfer.Transfer(m_Vector4, "m_Vector4");
        transfer.Transfer(m_Rotation, "m_Rotation");
        transfer.Transfer(m_Rect, "m_Rect");
        transfer.Transfer(m_Matrix, "m_Matrix");
        transfer.Transfer(m_Bounds, "m_Bounds");
    }
};

TEST(MathValueTransfer, ReferenceVisitPassesOverTheValues)
{
    MathValues values;
    values.m_Matrix.m_Data[7] = 3.0f;
    // Taken after the matrix element is set and before the visit, so any difference found later
    // comes from the visit.
    const MathValues before = values;
    NoMathValueReferencesExpected functor;
    // Write-back is on, the mode in which the visit is able to change what it passes over.
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    values.Transfer(transfer);
    // Compares the bytes of the whole struct, which is stricter than comparing floats: 0.0 and
    // -0.0 would count as different.
    EXPECT_TRUE(SameBytes(values, before));
    // The vectors and quaternions add a flag of their own to a type tree; after the visit no such
    // flag may be left on the transfer, where it would reach whatever is transferred next.
    EXPECT_EQ(transfer.GetMetaFlags(), kNoTransferMetaFlags);
}
} // namespace
