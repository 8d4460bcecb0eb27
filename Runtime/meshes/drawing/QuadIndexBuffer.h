#pragma once
#include <cstdint>

class GfxDevice;
class IndexBuffer;

// The index buffer that draws immediate-mode quads as triangles on a device without a quad primitive: 192
// quads (the most an immediate-mode flush holds), quad k from vertex v = 4k as the triangles (v + 1, v + 2,
// v) and (v + 2, v + 3, v).
constexpr int32_t kQuadIndexBufferQuads = 192;
constexpr int32_t kQuadIndexBufferIndices = kQuadIndexBufferQuads * 6;

// Makes the buffer through the device and uploads the indices once; null, with nothing uploaded, when the
// device makes no index buffer. The device owns the buffer.
IndexBuffer* CreateQuadIndexBuffer(GfxDevice& device);
