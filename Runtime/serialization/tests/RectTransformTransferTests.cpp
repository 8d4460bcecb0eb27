/*
 * Checks the serialized form of RectTransform as bytes and as a type tree. One laid-out object is
 * written and compared with a byte sequence built by hand, then read back from both byte orders
 * and written again. The type tree test builds the node list from the same object and checks the
 * layout nodes that follow those of the transform. Both depend on the same field order, so a field
 * that is moved or added changes the expected bytes and the node positions together.
 */
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "support/EngineClassesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Rect transforms travel through the transfer record of their own class: the transform's fields, then the
// layout's five pairs.
class RectTransformTransferTest : public EngineClassesTest
{
protected:
    // A detached rect transform with every layout value set; its layout puts the pivot at (5, -6).
    static RectTransform* MakeLaidOut()
    {
        RectTransform* rect = Produce<RectTransform>();
        rect->Reset();
        // The ten layout values are chosen so that two pairs swapped in the transfer would show up
        // in the bytes and in the getters.
        rect->SetAnchorMin(Vector2f(0.1f, 0.2f));
        rect->SetAnchorMax(Vector2f(0.9f, 0.8f));
        rect->SetPivot(Vector2f(0.0f, 1.0f));
        rect->SetSizeDelta(Vector2f(30.0f, 40.0f));
        rect->SetAnchoredPosition(Vector2f(5.0f, -6.0f));
        return rect;
    }

    // The expected bytes: 40 for rotation, position and scale, 40 for the layout, and 28 for the
    // links when they are included, so 108 with links and 80 without.
    static std::vector<uint8_t> LaidOutBytes(bool bigEndian, bool withLinks)
    {
        StreamBytes bytes(bigEndian);
        if (withLinks)
            bytes.Add<int32_t>(0).Add<int64_t>(0);
        // Rotation as x, y, z, w (the identity), then local position (5, -6, 0), then scale (1, 1,
        // 1).
        for (float value : {0.0f, 0.0f, 0.0f, 1.0f, 5.0f, -6.0f, 0.0f, 1.0f, 1.0f, 1.0f})
            bytes.Add<float>(value);
        if (withLinks)
            bytes.Add<int32_t>(0).Add<int32_t>(0).Add<int64_t>(0);
        // Minimum anchor, maximum anchor, anchored position, size delta and pivot, in the order
        // the type tree test lists them.
        for (float value : {0.1f, 0.2f, 0.9f, 0.8f, 5.0f, -6.0f, 30.0f, 40.0f, 0.0f, 1.0f})
            bytes.Add<float>(value);
        return bytes.Bytes();
    }
};

TEST_F(RectTransformTransferTest, TheLayoutFollowsTheTransformFields)
{
    RectTransform* rect = MakeLaidOut();
    EXPECT_EQ(WriteToBytes(*rect), LaidOutBytes(false, true));
    // Written with option 0x40 the object pointer, the child count and the parent pointer are left
    // out; the values themselves stay the same.
    EXPECT_EQ(WriteToBytes(*rect, 0x40), LaidOutBytes(false, false));

    for (bool bigEndian : {false, true})
    {
        RectTransform* read = Produce<RectTransform>();
        std::vector<uint8_t> bytes = LaidOutBytes(bigEndian, true);
        // Big-endian bytes go through the swapping reader, little-endian ones through the plain
        // reader. Either must stop exactly at the end of the 108 bytes.
        size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*read, bytes)
                               : ReadFromBytes<StreamReadTransfer>(*read, bytes);
        EXPECT_EQ(end, bytes.size());
        EXPECT_EQ(read->GetAnchorMin(), Vector2f(0.1f, 0.2f));
        EXPECT_EQ(read->GetAnchorMax(), Vector2f(0.9f, 0.8f));
        EXPECT_EQ(read->GetAnchoredPosition(), Vector2f(5.0f, -6.0f));
        EXPECT_EQ(read->GetSizeDelta(), Vector2f(30.0f, 40.0f));
        EXPECT_EQ(read->GetPivot(), Vector2f(0.0f, 1.0f));
        // With no parent the anchors have nothing to act on, so the local position equals the
        // anchored position.
        EXPECT_EQ(read->GetLocalPosition(), Vector3f(5.0f, -6.0f, 0.0f));
        // Writing again gives little-endian bytes, whichever order was read.
        EXPECT_EQ(WriteToBytes(*read), LaidOutBytes(false, true));
    }
}

TEST_F(RectTransformTransferTest, TheTypeTreeAddsTheFiveLayoutPairs)
{
    RectTransform* rect = MakeLaidOut();
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, rect, sizeof(RectTransform));
    rect->BuildObjectTypeTree(transfer);

    TypeTreeIterator root(&tree, 0);
    EXPECT_STREQ(root.GetName(), "Base");
    EXPECT_STREQ(root.GetType(), "RectTransform");
    // The transform's 26 nodes, then three per pair.
    const char* const pairs[] = {"m_AnchorMin", "m_AnchorMax", "m_AnchoredPosition", "m_SizeDelta",
                                 "m_Pivot"};
    // 26 + 15 = 41 nodes, the root included.
    ASSERT_EQ(tree.NodeCount(), 26u + 3u * 5u);
    for (size_t pair = 0; pair < 5; ++pair)
    {
        // Node position of the pair itself, with x and y right after it: pair 2, the anchored
        // position, is at 32 and its components at 33 and 34.
        size_t position = 26 + 3 * pair;
        TypeTreeIterator field(&tree, position);
        EXPECT_STREQ(field.GetName(), pairs[pair]);
        EXPECT_STREQ(field.GetType(), "Vector2f");
        EXPECT_EQ(field.GetNode().m_Depth, 1);
        EXPECT_EQ(field.GetNode().m_MetaFlags & 0x800u, 0u) << pairs[pair];
        for (size_t axis = 0; axis < 2; ++axis)
        {
            TypeTreeIterator component(&tree, position + 1 + axis);
            EXPECT_STREQ(component.GetName(), axis == 0 ? "x" : "y");
            EXPECT_STREQ(component.GetType(), "float");
            EXPECT_EQ(component.GetNode().m_Depth, 2);
        }
    }
    // Root 0, object pointer 1 to 3, rotation 4 to 8, position 9 to 12, so the scale starts at 13.
    EXPECT_STREQ(TypeTreeIterator(&tree, 13).GetName(), "m_LocalScale");
}
} // namespace
