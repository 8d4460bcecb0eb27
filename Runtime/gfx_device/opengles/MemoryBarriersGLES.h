#pragma once
#include <cstdint>

class CallLayerGLES;

// Kinds of memory barrier, each with its GL barrier bit (BarrierBitGLES).
enum BarrierKindGLES : int32_t
{
    kBarrierVertexAttribArray = 0,
    kBarrierElementArray = 1,
    kBarrierUniform = 2,
    kBarrierTextureFetch = 3,
    kBarrierShaderImageAccess = 4,
    kBarrierCommand = 5,
    kBarrierPixelBuffer = 6,
    kBarrierTextureUpdate = 7,
    kBarrierBufferUpdate = 8,
    kBarrierFramebuffer = 9,
    kBarrierTransformFeedback = 10,
    kBarrierAtomicCounter = 11,
    kBarrierShaderStorage = 12,
    kBarrierKindCount = 13,
};

// The GL bits a pending issue may send: after every issue all but the command, pixel buffer, texture update
// and buffer update bits; for a dispatch and for an indirect draw their own sets.
constexpr uint32_t kBarrierMaskAfterIssue = 0x3C2F;
constexpr uint32_t kBarrierMaskDispatch = 0x382C;
constexpr uint32_t kBarrierMaskIndirectDraw = 0x3C6F;

uint32_t BarrierBitGLES(int32_t kind);

// Decides when glMemoryBarrier must be issued. The counter grows at every draw and dispatch (and at every
// barrier issued at once); a resource the GPU writes carries the stamp counter + 1 taken when it is bound for
// writing, so a barrier of its kind is needed while the counter at that kind's last barrier is below it.
// Reads collect the bits they need as pending; the next draw or dispatch issues those its mask allows in one
// call, the others stay pending.
struct MemoryBarriersGLES
{
    // The stamp a resource bound for writing now takes.
    uint64_t WriteStamp() const { return counter + 1; }
    // Whether a resource of the stamp was written after the last barrier of the kind.
    bool WrittenSinceBarrier(int32_t kind, uint64_t stamp) const { return lastBarrier[kind] < stamp; }
    // A use that needs the barrier now (a resolve, a grab, a CPU read or write): issued when the resource was
    // written after the last one of its kind.
    void IssueNowIfWritten(CallLayerGLES& callLayer, int32_t kind, uint64_t stamp);
    // A read of a resource: the kind's bit becomes pending when the resource was written after its last
    // barrier.
    void AddPendingIfWritten(int32_t kind, uint64_t stamp);
    void AddPending(int32_t kind) { pending |= BarrierBitGLES(kind); }
    // Before a draw, dispatch or indirect draw: the pending bits within the mask in one call; then the
    // counter grows and the mask returns to the one after every issue.
    void IssuePending(CallLayerGLES& callLayer);

    uint64_t counter = 0;
    uint64_t lastBarrier[kBarrierKindCount] = {};
    uint32_t pending = 0;
    uint32_t relevantMask = 0;
};
