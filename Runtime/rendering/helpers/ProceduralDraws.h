#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstdint>

// Vertices without vertex buffers, drawn by the current program from the vertex (and instance) number; the
// device's frame statistics count the draw, which the device's own draw path does not. Instances above 1
// need instanced drawing ("Can't do instanced Graphics.DrawProcedural", nothing drawn or counted).
void DrawProcedural(PrimitiveKind topology, int32_t vertexCount, int32_t instanceCount);

// The draw's arguments read by the device from a compute buffer at a byte offset. Needs instanced and
// indirect drawing ("Can't do indirect Graphics.DrawProcedural") and a buffer other than 0 ("Graphics.
// DrawProcedural with invalid buffer"); each statistics counter goes up by one, the real counts being known
// only to the GPU.
void DrawProceduralIndirect(PrimitiveKind topology, int32_t computeBuffer, uint32_t argumentOffset);
