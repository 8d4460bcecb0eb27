#pragma once
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstdint>

// The device's default streams feed the channels a draw needs, the mesh lacks and the device requires (the
// capability record's required-channel mask). Kind 1 serves the normal and the tangent (each vertex 00 00 FF
// 00 then FF 00 00 00: normal (0, 0, 1) at 0, tangent (1, 0, 0, 0) at 4); kind 0 the others (FF FF FF FF then
// 0: opaque white at 0, zero at 4).
int32_t DefaultStreamKind(int32_t channel);

// Appends at streams[streamCount] one default stream of each kind a missing required channel needs, in
// channel order, each holding the vertex count; the caller's array has room for two more streams.
void AddDefaultVertexStreams(VertexStream* streams, int32_t& streamCount, int32_t vertexCount,
                             uint32_t neededChannels, uint32_t presentChannels);
// The same for the vertices a draw range reaches: base vertex + first vertex + vertex count.
void AddDefaultVertexStreamsForRange(VertexStream* streams, int32_t& streamCount, const DrawRange& range,
                                     uint32_t neededChannels, uint32_t presentChannels);
