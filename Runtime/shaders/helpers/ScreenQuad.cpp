/*
 * Draws a textured unit quad through the device's immediate mode, walking the corners bottom left,
 * top left, top right, bottom right so that the edges do not cross.
 */
#include "Runtime/shaders/helpers/ScreenQuad.h"

#include "Runtime/gfx_device/GfxDevice.h"

void DrawFullScreenQuad(GfxDevice& device, const VertexInputMap* channels, bool flip, float u, float v)
{
    constexpr float kQuadDepth = 0.1f;
    // With v = 1 the unflipped quad runs from 0 at the bottom to 1 at the top; flipped, it runs
    // from 1 down to 0.
    const float bottom = flip ? v : 0.0f;
    const float top = flip ? 0.0f : v;
    device.ImmediateBegin(kPrimitiveQuads, channels);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    // The coordinates come before the vertex they belong to; the colour above is set once for all
    // four.
    device.ImmediateTexCoordAll(0.0f, bottom, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, kQuadDepth);
    device.ImmediateTexCoordAll(0.0f, top, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, kQuadDepth);
    device.ImmediateTexCoordAll(u, top, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, kQuadDepth);
    device.ImmediateTexCoordAll(u, bottom, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, kQuadDepth);
    device.ImmediateEnd();
}
