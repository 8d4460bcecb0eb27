#pragma once
#include <cstdint>

class Cubemap;
class Texture2D;

// The engine textures global illumination writes its outputs into: hidden (hide flags 61), awakened as
// clones, with the usage mode that tells the decoding how to read them, zero-filled, owning their pixel data
// and uploaded once. Null, and nothing left behind, when the texture refuses the size or format.
Texture2D* CreateGIOutputTexture(int32_t width, int32_t height, int32_t format, int32_t usageMode,
                                 const char* name);
// "Oxlen GI cubemap": six zeroed square faces, trilinear; bit 0 of the mip flags gives each face its full
// mip chain.
Cubemap* CreateGICubemap(int32_t edge, int32_t format, int32_t usageMode, int32_t mipFlags);
