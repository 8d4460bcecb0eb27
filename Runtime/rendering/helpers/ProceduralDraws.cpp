/*
 * Checks that the device can do a bufferless draw, issues it and then adds it to the frame
 * statistics by hand. A refused draw logs an error and returns before the device or the counters
 * are touched.
 */
#include "Runtime/rendering/helpers/ProceduralDraws.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"

namespace
{
// The two call counters and the three element counters of the frame statistics.
void CountProceduralDraw(GfxDeviceStats& stats, int32_t elements)
{
    ++stats.batches;
    ++stats.drawCalls;
    stats.primitives += elements;
    stats.primitivesCopy += elements;
    stats.vertices += elements;
}
} // namespace

void DrawProcedural(PrimitiveKind topology, int32_t vertexCount, int32_t instanceCount)
{
    // A count of 1 or less passes on devices without instancing too.
    if (instanceCount > 1 && !GetGfxCaps().hasInstancing)
    {
        ErrorString("Can't do instanced Graphics.DrawProcedural");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawProcedural(topology, vertexCount, instanceCount);
    // Elements are vertices times instances: 6 vertices in 10 instances add 60 to each element
    // counter, but only 1 to batches and draw calls.
    CountProceduralDraw(device.frameStats, vertexCount * instanceCount);
}

void DrawProceduralIndirect(PrimitiveKind topology, int32_t computeBuffer, uint32_t argumentOffset)
{
    const GfxCaps& caps = GetGfxCaps();
    // Support is tested before the buffer, so a device lacking it reports this error even when the
    // buffer is 0 as well.
    if (!caps.hasInstancing || !caps.gles.hasDrawIndirect)
    {
        ErrorString("Can't do indirect Graphics.DrawProcedural");
        return;
    }
    if (computeBuffer == 0)
    {
        ErrorString("Graphics.DrawProcedural with invalid buffer");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawProceduralIndirect(topology, computeBuffer, argumentOffset);
    CountProceduralDraw(device.frameStats, 1);
}
