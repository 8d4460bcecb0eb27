#pragma once
#include "Runtime/textures/BuiltinTextureTexels.h"

#include <cstdint>

class Cubemap;
class Texture2D;
class Texture3D;

// The engine's built-in textures: small hidden textures (hide flags 61) made once after the graphics device
// exists and kept for the run: plain colours, the defaults per dimension, light and specular lookups, a
// normal-map default, a random-rotation noise and the dither masks. They fill the device's built-in texture
// slots through ServiceSlot<BuiltinTextureSlotAssignment>.

// Makes the textures in their fixed order and fills the slots; later calls do nothing until
// ForgetBuiltinTextures. "OxlenDefault3D" and "OxlenDitherMask3D" only on a device with volume textures,
// the attenuation and specular lookups in Alpha16 where the device samples it, else in Alpha8.
void CreateBuiltinTextures();
// Forgets the textures (they are destroyed with every other object) so that the next graphics start makes
// them anew.
void ForgetBuiltinTextures();

// The textures, or null before they are made or once destroyed.
Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetAttenuationTexture();
Texture2D* GetHaloTexture();
Cubemap* GetBlackCubeTexture();
// Device texture IDs; 0 while the texture does not exist.
int32_t GetBlackTextureID();
int32_t GetBlackCubeTextureID();
// The default texture's ID of a dimension (2 2D, 3 volume, 4 cube, 5 any: 2D); 0 for the others, outside
// 0..5 and for volumes without volume support.
int32_t GetDefaultTextureID(int32_t dimension);

// A new hidden texture (hide flags 61, base object label) of one image, named when a name is given, filled
// texel by texel, row by row, then uploaded (with its mip chain when asked); null when it cannot be made. The
// built-in textures and the GUI's clip texture are made by it.
Texture2D* CreateTexture2DWithFill(const char* name, int32_t width, int32_t height, int32_t format,
                                   BuiltinTexelFunction texel, int32_t colorSpace, bool mipMaps);
// Six faces of the same texels, uploaded, then clamped.
Cubemap* CreateBuiltinCubemap(const char* name, int32_t size, int32_t format, BuiltinTexelFunction texel,
                              int32_t colorSpace);
// Slices z from 0, rows, texels; no mip chain.
Texture3D* CreateBuiltinTexture3D(const char* name, int32_t width, int32_t height, int32_t depth,
                                  int32_t format, BuiltinTexelFunction texel, int32_t colorSpace);
