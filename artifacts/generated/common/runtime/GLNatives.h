#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>

// The natives of OxlenEngine.GL, all on the current graphics device.
namespace gl_natives
{
void Vertex3(float x, float y, float z);
void Color(const ColorRGBA* color);
// Maps the script's mode (1 lines, 4 triangles, 5 triangle strip, 7 quads) to the device's primitive and
// begins with the saved pass binding; any other mode raises OxlenException and begins nothing.
void Begin(int32_t mode);
void End();
// The 0..1 orthographic projection with the identity view, near -1 and far 100.
void LoadOrtho();
// Saves the device's view, world and projection matrices on the process-wide stacks.
void PushMatrix();
// Restores them from the stacks: view, then world (setting the view resets it), then projection.
void PopMatrix();
void IssuePluginEvent(int32_t eventID);
} // namespace gl_natives
