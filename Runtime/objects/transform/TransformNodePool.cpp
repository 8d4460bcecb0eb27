// The pool of transform nodes: blocks of nodes with their matrices beside them. A new node is always the
// free node with the lowest place (first block, then lowest index), so transforms created one after the other
// get neighbouring nodes also after many others were destroyed in any order.
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/objects/transform/TransformNode.h"

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <new>

TransformChildNodes* g_TransformChildListsByBlock[kTransformNodeBlockLimit];

namespace
{
constexpr size_t kNodesPerBlock = kTransformNodesPerBlock;
constexpr size_t kWordBits = 64;
constexpr size_t kWordsPerBlock = kNodesPerBlock / kWordBits;

struct TransformNodeBlock
{
    TransformNode nodes[kNodesPerBlock];
    Matrix4x4f matrices[kNodesPerBlock];
    TransformChildNodes childNodes[kNodesPerBlock];
    uint32_t flaggedChildCounts[kNodesPerBlock];
    // A set bit marks a node in use.
    uint64_t used[kWordsPerBlock];
    size_t usedCount;
};
static_assert(offsetof(TransformNodeBlock, matrices) == kTransformNodeToMatrixBytes,
              "a node's matrix lies at a fixed distance after it");
static_assert(offsetof(TransformNodeBlock, childNodes) == kTransformBlockChildListsOffset,
              "the child lists follow the matrices");
static_assert(offsetof(TransformNodeBlock, flaggedChildCounts) == kTransformBlockFlaggedCountsOffset,
              "the flagged-children counts follow the child lists");

class TransformNodePool
{
public:
    TransformNode* Allocate()
    {
        ScopedMutexLock lock(m_Mutex);
        while (m_FirstBlockWithRoom < m_Blocks.size() &&
               m_Blocks[m_FirstBlockWithRoom]->usedCount == kNodesPerBlock)
            ++m_FirstBlockWithRoom;
        if (m_FirstBlockWithRoom == m_Blocks.size())
            AddBlock();
        TransformNodeBlock& block = *m_Blocks[m_FirstBlockWithRoom];
        size_t word = 0;
        while (block.used[word] == ~uint64_t(0))
            ++word;
        size_t index = word * kWordBits + static_cast<size_t>(std::countr_one(block.used[word]));
        block.used[word] |= uint64_t(1) << (index % kWordBits);
        ++block.usedCount;
        ++m_NodesInUse;

        TransformNode* node = &block.nodes[index];
        *node = TransformNode{};
        node->poolBlock = static_cast<uint16_t>(m_FirstBlockWithRoom);
        block.flaggedChildCounts[index] = 0;
        return node;
    }

    void Free(TransformNode* node)
    {
        ScopedMutexLock lock(m_Mutex);
        size_t blockIndex = node->poolBlock;
        TransformNodeBlock& block = *m_Blocks[blockIndex];
        size_t index = static_cast<size_t>(node - block.nodes);
        block.childNodes[index].Clear();
        block.used[index / kWordBits] &= ~(uint64_t(1) << (index % kWordBits));
        --block.usedCount;
        --m_NodesInUse;
        if (blockIndex < m_FirstBlockWithRoom)
            m_FirstBlockWithRoom = blockIndex;
    }

    TransformNodePoolStats Stats()
    {
        ScopedMutexLock lock(m_Mutex);
        return {m_Blocks.size(), m_NodesInUse, sizeof(TransformNodeBlock),
                sizeof(TransformNode) + sizeof(Matrix4x4f) + sizeof(TransformChildNodes) + sizeof(uint32_t)};
    }

private:
    // A transform cannot exist without its node: when no block can be had, the memory manager's out-of-memory
    // report is the last word.
    void AddBlock()
    {
        void* memory = nullptr;
        if (m_Blocks.size() < kTransformNodeBlockLimit)
            memory =
                OXLEN_MALLOC_ALIGNED(kMemTransform, sizeof(TransformNodeBlock), alignof(TransformNodeBlock));
        else
            GetMemoryManager().ReportOutOfMemory(sizeof(TransformNodeBlock), alignof(TransformNodeBlock),
                                                 kMemTransform, __LINE__, __FILE__);
        if (memory == nullptr)
            std::abort();
        TransformNodeBlock* block = new (memory) TransformNodeBlock();
        g_TransformChildListsByBlock[m_Blocks.size()] = block->childNodes;
        m_Blocks.push_back(block);
    }

    Mutex m_Mutex;
    // In allocation order, which is also the order new nodes fill them.
    dynamic_array<TransformNodeBlock*> m_Blocks{kMemTransform};
    size_t m_FirstBlockWithRoom = 0;
    size_t m_NodesInUse = 0;
};

// Never destroyed: transforms may outlive the static objects of the process.
TransformNodePool& GetPool()
{
    alignas(TransformNodePool) static unsigned char storage[sizeof(TransformNodePool)];
    static TransformNodePool* pool = new (storage) TransformNodePool();
    return *pool;
}
} // namespace

TransformNode* AllocateTransformNode()
{
    return GetPool().Allocate();
}

void FreeTransformNode(TransformNode* node)
{
    GetPool().Free(node);
}

TransformNodePoolStats GetTransformNodePoolStats()
{
    return GetPool().Stats();
}
