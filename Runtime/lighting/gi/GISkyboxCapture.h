#pragma once
#include <cstdint>

class Material;

// The six faces, +X to -Z, seen from the origin through 90 degrees (near 0.1, far 10) into a temporary
// render texture of resolution x resolution (floats when the device renders them, else bytes), each read
// back and copied into the environment cube times the ambient intensity, with the sun's direction and no
// light colour for the sky's shader. A material of exactly six passes draws one pass per face (faces 0 to 5
// use passes 2, 3, 4, 5, 0, 1); any other the whole sky. False when the device cannot render into textures,
// is not in a valid state, or has no temporary texture.
bool CaptureSkyboxForGI(Material& skybox, int32_t resolution, float* cube);
// The pass a six-pass sky material draws the face with.
int32_t GetSixPassSkyboxPass(int32_t face);
