/*
 * Fills an index buffer with one repeating six-index pattern, shifted by four vertices per quad.
 */
#include "Runtime/meshes/drawing/QuadIndexBuffer.h"

#include "Runtime/gfx_device/GfxDevice.h"

#include <array>

IndexBuffer* CreateQuadIndexBuffer(GfxDevice& device)
{
    IndexBuffer* buffer = device.CreateIndexBuffer();
    if (buffer == nullptr)
        return nullptr;
    constexpr uint16_t kCorners[6] = {1, 2, 0, 2, 3, 0};
    std::array<uint16_t, kQuadIndexBufferIndices> indices;
    // Quad 1 gives 5, 6, 4, 6, 7, 4. The highest index is 191 * 4 + 3 = 767, well within 16 bits.
    for (int32_t quad = 0; quad < kQuadIndexBufferQuads; ++quad)
        for (int32_t corner = 0; corner < 6; ++corner)
            indices[static_cast<size_t>(quad * 6 + corner)] =
                static_cast<uint16_t>(quad * 4 + kCorners[corner]);
    device.UpdateIndexBuffer(buffer, 0, 0, sizeof(indices), indices.data());
    return buffer;
}
