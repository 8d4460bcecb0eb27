#pragma once
#include <cstdint>

class ImageReference;

// The environment realtime GI lights its systems with: a cube of 6 x n x n linear colours (four floats
// each), face after face in the order +X, -X, +Y, -Y, +Z, -Z, each row after row.

// Fills the cube from the render settings' ambient mode: the skybox captured in six views (skybox mode with
// a material); the equator colour on the four side faces, the sky above and the ground below (trilight,
// through 8 bits, so clamped); otherwise the linearised sky colour everywhere. False for a null cube or
// when the capture cannot run.
bool RenderEnvironmentForGI(int32_t resolution, float* cube);
// Copies an image of n x n pixels (ARGB bytes or ARGB floats; others leave the face) into the face as
// (r, g, b, 1) times the linearised intensity; bytes become 0..1 and the channels are linearised unless the
// image is of floats and the colour space is linear.
void CopyImageToEnvironmentFace(const ImageReference& image, int32_t face, float intensity,
                                int32_t resolution, float* cube);
