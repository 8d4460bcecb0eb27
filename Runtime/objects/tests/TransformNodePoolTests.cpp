#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/transform/TransformNode.h"
#include "support/TransformFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <thread>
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

    // A reused node starts clean.
    EXPECT_EQ(second[0]->parent, nullptr);
    EXPECT_FALSE(second[0]->cacheValid);
    for (TransformNode* node : second)
        FreeTransformNode(node);
}

// Transforms are also made on the loading thread.
TEST(TransformNodePoolTest, ThreadsAllocatingAtOnceGetDistinctNodes)
{
    constexpr size_t kPerThread = 4000;
    size_t inUse = GetTransformNodePoolStats().nodesInUse;
    std::vector<TransformNode*> taken[2];
    auto take = [](std::vector<TransformNode*>& nodes)
    {
        for (size_t i = 0; i < kPerThread; ++i)
        {
            nodes.push_back(AllocateTransformNode());
            if (i % 3 == 0)
            {
                FreeTransformNode(nodes.back());
                nodes.pop_back();
            }
        }
    };
    std::thread other(take, std::ref(taken[0]));
    take(taken[1]);
    other.join();

    std::set<TransformNode*> distinct(taken[0].begin(), taken[0].end());
    distinct.insert(taken[1].begin(), taken[1].end());
    EXPECT_EQ(distinct.size(), taken[0].size() + taken[1].size());
    EXPECT_EQ(GetTransformNodePoolStats().nodesInUse, inUse + distinct.size());
    for (TransformNode* node : distinct)
        FreeTransformNode(node);
    EXPECT_EQ(GetTransformNodePoolStats().nodesInUse, inUse);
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
