#pragma once

class GfxDevice;
struct VertexInputMap;

// One white quad over the unit square, at z 0.1, with texture coordinates from 0 to (u, v) on every unit; the
// flip swaps the bottom and top coordinates (a source stored upside down). The caller has applied the pass
// whose channel assignments it hands in and loaded the 0..1 orthographic projection.
void DrawFullScreenQuad(GfxDevice& device, const VertexInputMap* channels, bool flip, float u, float v);
