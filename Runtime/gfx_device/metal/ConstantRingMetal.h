#pragma once
#include <cstddef>
#include <cstdint>

class MTLBuffer;
class MTLDevice;

// The per-draw constants of the Metal device: four shared buffers of 512 KB taken in turn. A draw's block
// (the stages' parameter blocks one after another, 64-byte aligned) is written at the cursor and bound by
// offset; the next draw's block starts after it with the same values copied forward.
class ConstantRingMetal
{
public:
    static constexpr int kBufferCount = 4;
    static constexpr size_t kBufferBytes = 524288;

    ConstantRingMetal() = default;
    ~ConstantRingMetal();
    ConstantRingMetal(const ConstantRingMetal&) = delete;
    ConstantRingMetal& operator=(const ConstantRingMetal&) = delete;

    // Moves to the next buffer: a buffer last taken in a frame the GPU has not completed is replaced by a new
    // one ("ConstBuffer_<n>"); the cursor goes to 0.
    void Advance(MTLDevice& device, uint32_t frame, uint32_t lastCompletedFrame);
    MTLBuffer* Current() const { return m_Buffers[m_Index]; }
    uint8_t* Contents() const { return m_Contents; }

    size_t cursor = 0;
    size_t blockSize = 0;
    // The byte offset of each stage's block inside the draw block, by stage (1 vertex to 5).
    size_t stageOffsets[6] = {};

private:
    MTLBuffer* m_Buffers[kBufferCount] = {};
    uint32_t m_Frames[kBufferCount] = {};
    int m_Index = kBufferCount - 1;
    uint8_t* m_Contents = nullptr;
};
