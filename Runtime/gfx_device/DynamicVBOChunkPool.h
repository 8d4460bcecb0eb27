#pragma once
#include <cstdint>

class IndexBuffer;
class VertexBuffer;

// The state of one chunk of a dynamic vertex buffer: how it was requested, where it was placed and in which
// frame. One 64-byte record of the shared pool; the two links chain it in the live list (or the free list).
struct DynamicVBOChunkState
{
    DynamicVBOChunkState* next;
    DynamicVBOChunkState* previous;
    VertexBuffer* vertexBuffer;
    IndexBuffer* indexBuffer;
    uint32_t stride;
    uint32_t vertexCount;
    uint32_t indexCount;
    // A topology (PrimitiveKind); -1 when new.
    int32_t topology;
    // The frame it was granted in; -1 when new.
    int32_t frameStamp;
    uint32_t vertexByteOffset;
    uint32_t indexByteOffset;
    // Requested with indices.
    bool indexed;
    // Still unstamped after one frame's end: the next end frees it.
    bool outlivedFrameEnd;
};
static_assert(sizeof(DynamicVBOChunkState) == 64);

// The chunk states of every dynamic vertex buffer: pages of 255 records with a link to the next page, a free
// list and its count, and the list of live states, all under one lock; and the frame counter. The pool is
// made by Create when none exists and freed with its pages by Destroy.
namespace DynamicVBOChunkPool
{
void Create();
void Destroy();
bool Exists();
// A reset state (counts, offsets and buffers 0, topology and frame stamp -1) at the head of the live list; a
// page is added when no record is free.
DynamicVBOChunkState* Acquire();
// Returns every live state stamped at or below the frame to the free list. An unstamped state lives through
// the first end it sees: the threaded device's client takes the next frame's handles while its worker may
// still be ending the frame before, and the worker stamps them in the next frame. One never stamped goes at
// the end after.
void ReleaseUpTo(int32_t frame);
// Returns every live state.
void ReleaseAll();
uint32_t LiveCount();
uint32_t PageCount();

// The frame counter: starts at 0 and advances at each frame end, never to -1.
int32_t GetFrame();
void AdvanceFrame();
} // namespace DynamicVBOChunkPool

// The frame after the frame: one more, from -2 to 0.
constexpr int32_t NextDynamicVBOFrame(int32_t frame)
{
    return frame == -2 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(frame) + 1u);
}
