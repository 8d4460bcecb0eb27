#pragma once
#include <cstdint>

class FixedBlockPool;

// The fixed-size block pool of one kind of intermediate renderer (label Renderer), made and destroyed by the
// kind's start-up pair. A renderer is constructed in a block, and its class's operator delete gives the block
// back, so deleting through the base returns it.
class IntermediateRendererPool
{
public:
    // Nothing is allocated until Create.
    constexpr IntermediateRendererPool(const char* name, uint32_t blockSize, uint32_t alignment)
        : m_Name(name), m_BlockSize(blockSize), m_Alignment(alignment)
    {
    }
    IntermediateRendererPool(const IntermediateRendererPool&) = delete;
    IntermediateRendererPool& operator=(const IntermediateRendererPool&) = delete;

    void Create();
    void Destroy();
    bool Exists() const { return m_Pool != nullptr; }
    // A block; null when the pool does not exist or no memory is left.
    void* Allocate();
    // Nothing when the pool does not exist.
    void Deallocate(void* block);

private:
    const char* m_Name;
    uint32_t m_BlockSize;
    uint32_t m_Alignment;
    FixedBlockPool* m_Pool = nullptr;
};
