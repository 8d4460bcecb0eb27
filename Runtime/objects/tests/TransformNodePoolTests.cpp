#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/transform/TransformNode.h"
#include "support/TransformFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
// Walks along a parent chain read neighbouring nodes only while the pool hands nodes out in the same order
// after any pattern of frees: a pool that reused the last freed node first would scatter a new hierarchy
// over the nodes of the old one.
TEST(TransformNodePoolTest, FreedNodesAreHandedOutAgainInPoolOrder)
{
    constexpr size_t kCount = 3000;
    TransformNodePoolStats before = GetTransformNodePoolStats();
    std::vector<TransformNode*> first;
    for (size_t i = 0; i < kCount; ++i)
        first.push_back(AllocateTransformNode());
    size_t blocks = GetTransformNodePoolStats().blockCount;

    std::vector<TransformNode*> shuffled = first;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(46));
    for (TransformNode* node : shuffled)
        FreeTransformNode(node);
    EXPECT_EQ(GetTransformNodePoolStats().nodesInUse, before.nodesInUse);

    std::vector<TransformNode*> second;
    for (size_t i = 0; i < kCount; ++i)
        second.push_back(AllocateTransformNode());
    EXPECT_EQ(second, first);
    EXPECT_EQ(GetTransformNodePoolStats().blockCount, blocks);

    // A reused node starts clean, with its own matrix.
    EXPECT_EQ(second[0]->parent, nullptr);
    EXPECT_FALSE(second[0]->cacheValid);
    EXPECT_NE(second[0]->cachedWorldMatrix, second[1]->cachedWorldMatrix);
    for (TransformNode* node : second)
        FreeTransformNode(node);
}

class TransformNodeLifetimeTest : public TransformTest
{
};

TEST_F(TransformNodeLifetimeTest, ADestroyedTransformReturnsItsNode)
{
    size_t inUse = GetTransformNodePoolStats().nodesInUse;
    Transform* parent = NewTransform("parent");
    NewTransform("child", parent);
    EXPECT_EQ(GetTransformNodePoolStats().nodesInUse, inUse + 2);

    DestroyObjectImmediate(parent->GetGameObject(), false);
    EXPECT_EQ(GetTransformNodePoolStats().nodesInUse, inUse);
}
} // namespace
