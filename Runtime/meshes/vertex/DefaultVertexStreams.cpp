/*
 * Picks the device's default vertex streams that stand in for channels a draw needs but its mesh
 * does not supply. Channels are reduced to two kinds, and each kind is appended at most once,
 * however many of its channels are missing.
 */
#include "Runtime/meshes/vertex/DefaultVertexStreams.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/vertex/ShaderChannels.h"

int32_t DefaultStreamKind(int32_t channel)
{
    return channel == kShaderChannelNormal || channel == kShaderChannelTangent ? 1 : 0;
}

void AddDefaultVertexStreams(VertexStream* streams, int32_t& streamCount, int32_t vertexCount,
                             uint32_t neededChannels, uint32_t presentChannels)
{
    // A channel must pass all three tests: needed, not in the mesh, and required by the device.
    // One that is missing but not required gets no stream.
    const uint32_t missing = neededChannels & ~presentChannels & GetGfxCaps().defaultStreamChannelMask;
    bool added[2] = {false, false};
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((missing & ChannelBit(channel)) == 0)
            continue;
        const int32_t kind = DefaultStreamKind(channel);
        if (added[kind])
            continue;
        added[kind] = true;
        // Streams are appended in the order their kinds are first met, and the declaration's
        // stream numbers must follow the same order. With normal, tangent and colour missing,
        // normal brings in kind 1, tangent reuses it, and colour brings in kind 0.
        streams[streamCount++] = GetGfxDevice().GetDefaultVertexStream(kind, vertexCount);
    }
}

void AddDefaultVertexStreamsForRange(VertexStream* streams, int32_t& streamCount, const DrawRange& range,
                                     uint32_t neededChannels, uint32_t presentChannels)
{
    // The stream is read from vertex 0, so it must reach the end of the range: base 10, first 4
    // and count 6 need 20 vertices, the last having index 19.
    AddDefaultVertexStreams(streams, streamCount, range.baseVertex + range.firstVertex + range.vertexCount,
                            neededChannels, presentChannels);
}
