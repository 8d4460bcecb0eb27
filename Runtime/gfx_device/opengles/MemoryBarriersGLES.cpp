/*
 * Issues GL memory barriers only for resources written since the last barrier of the kind, either
 * at once or gathered into one call before a draw or dispatch. With counter 5 a write is stamped
 * 6; the draw raises counter to 6, a later read makes the bit pending, and the next issue records
 * 6, so reading again asks for nothing.
 */
#include "Runtime/gfx_device/opengles/MemoryBarriersGLES.h"

#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

namespace
{
// Indexed by BarrierKindGLES, so the order must match that enum.
constexpr uint32_t kBarrierBits[kBarrierKindCount] = {
    GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT, GL_ELEMENT_ARRAY_BARRIER_BIT,       GL_UNIFORM_BARRIER_BIT,
    GL_TEXTURE_FETCH_BARRIER_BIT,       GL_SHADER_IMAGE_ACCESS_BARRIER_BIT, GL_COMMAND_BARRIER_BIT,
    GL_PIXEL_BUFFER_BARRIER_BIT,        GL_TEXTURE_UPDATE_BARRIER_BIT,      GL_BUFFER_UPDATE_BARRIER_BIT,
    GL_FRAMEBUFFER_BARRIER_BIT,         GL_TRANSFORM_FEEDBACK_BARRIER_BIT,  GL_ATOMIC_COUNTER_BARRIER_BIT,
    GL_SHADER_STORAGE_BARRIER_BIT,
};
} // namespace

uint32_t BarrierBitGLES(int32_t kind)
{
    return kind >= 0 && kind < kBarrierKindCount ? kBarrierBits[kind] : 0;
}

void MemoryBarriersGLES::IssueNowIfWritten(CallLayerGLES& callLayer, int32_t kind, uint64_t stamp)
{
    if (!WrittenSinceBarrier(kind, stamp))
        return;
    callLayer.GL().glMemoryBarrier(kBarrierBits[kind]);
    lastBarrier[kind] = counter;
    ++counter;
    // This barrier also serves reads already waiting on the kind, so the next IssuePending need
    // not repeat it.
    pending &= ~kBarrierBits[kind];
}

void MemoryBarriersGLES::AddPendingIfWritten(int32_t kind, uint64_t stamp)
{
    if (WrittenSinceBarrier(kind, stamp))
        pending |= kBarrierBits[kind];
}

void MemoryBarriersGLES::IssuePending(CallLayerGLES& callLayer)
{
    const uint32_t issued = pending & relevantMask;
    if (issued != 0)
    {
        callLayer.GL().glMemoryBarrier(issued);
        // Kinds the mask held back keep their old record as well as their pending bit.
        for (int32_t kind = 0; kind < kBarrierKindCount; ++kind)
            if ((issued & kBarrierBits[kind]) != 0)
                lastBarrier[kind] = counter;
        pending &= ~issued;
    }
    // Grows even when nothing was issued, because the draw that follows may itself write.
    ++counter;
    relevantMask = kBarrierMaskAfterIssue;
}
