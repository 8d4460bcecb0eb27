/*
 * Checks a stack that links nodes owned by the caller: last in, first out order on one thread, and
 * no lost or doubled node when several threads pop and push at once. Each test takes its stack
 * from MakeStack, whose owning pointer destroys it at the end of the scope. The nodes belong to
 * the test, and both tests pop until the stack answers null before the nodes go away.
 */
#include "Runtime/foundation/threads/AtomicStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace
{
struct StackDeleter
{
    // Names the label MakeStack creates with, so a stack is created and destroyed under one label.
    void operator()(AtomicStack* stack) const { DestroyAtomicStack(stack, kMemThread); }
};
using OwnedStack = std::unique_ptr<AtomicStack, StackDeleter>;

OwnedStack MakeStack()
{
    return OwnedStack(CreateAtomicStack(kMemThread));
}
} // namespace

TEST(AtomicStack, PopsInReverseOrderOfPushingThenAnswersNull)
{
    OwnedStack stack = MakeStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(stack->Pop(), nullptr);
    AtomicNode nodes[3];
    for (AtomicNode& node : nodes)
        stack->Push(&node);
    EXPECT_FALSE(stack->IsEmpty());
    EXPECT_EQ(stack->Pop(), &nodes[2]);
    EXPECT_EQ(stack->Pop(), &nodes[1]);
    // nodes[2] has been popped, so it may be linked again; it lands above nodes[0], the one node
    // still inside, and comes off first.
    stack->Push(&nodes[2]);
    EXPECT_EQ(stack->Pop(), &nodes[2]);
    EXPECT_EQ(stack->Pop(), &nodes[0]);
    EXPECT_EQ(stack->Pop(), nullptr);
    EXPECT_TRUE(stack->IsEmpty());
}

// Threads that take nodes and put them back at once race on the same few nodes, the case where a stack
// without its change counter links a node that has already left it: every node must come out exactly once.
TEST(AtomicStack, NodesTakenAndReturnedByManyThreadsAreNeitherLostNorDoubled)
{
    OwnedStack stack = MakeStack();
    constexpr int kNodeCount = 8;
    constexpr int kThreadCount = 6;
    constexpr int kRounds = 20000;
    std::vector<AtomicNode> nodes(kNodeCount);
    for (AtomicNode& node : nodes)
        stack->Push(&node);

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreadCount; ++t)
        threads.emplace_back(
            [&stack]
            {
                for (int round = 0; round < kRounds; ++round)
                {
                    // Six threads can ask for 12 nodes at once while the stack has 8, so either
                    // pop may answer null. Pushing first and then second puts the pair back in
                    // reverse, which keeps the links changing.
                    AtomicNode* first = stack->Pop();
                    AtomicNode* second = stack->Pop();
                    if (first != nullptr)
                        stack->Push(first);
                    if (second != nullptr)
                        stack->Push(second);
                }
            });
    for (std::thread& thread : threads)
        thread.join();

    std::vector<AtomicNode*> drained;
    while (AtomicNode* node = stack->Pop())
        drained.push_back(node);
    // Size, no equal neighbours and every node found belong together: a lost node made up for by a
    // doubled one would pass the size check alone.
    ASSERT_EQ(drained.size(), nodes.size());
    std::sort(drained.begin(), drained.end());
    EXPECT_EQ(std::adjacent_find(drained.begin(), drained.end()), drained.end());
    for (AtomicNode& node : nodes)
        EXPECT_TRUE(std::binary_search(drained.begin(), drained.end(), &node));
}
