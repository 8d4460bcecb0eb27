#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"

#include <cstdint>

class Material;
class Texture;

// One GUI texture vertex (24 bytes): position (z 0), RGBA bytes and the first texture coordinate, the
// position, colour and first texture-coordinate channels (mask 13) of the device's dynamic vertex buffer.
struct GUITextureVertex
{
    float x;
    float y;
    float z;
    ColorRGBA32 color;
    float u;
    float v;
};
static_assert(sizeof(GUITextureVertex) == 24);

// The channels of a GUI texture vertex.
constexpr uint32_t kGUITextureChannelMask = 13;

// Draws the texture into the screen rectangle with the current matrices and target: a single quad without
// borders, else a nine-slice whose corners keep their size in pixels (left, right, top and bottom). The
// rectangle's edges are rounded to whole pixels; the source rectangle is in texture coordinates. Without a
// material the material of "Internal-GUITexture.shader" draws it, every pass set up with the global shader
// state. A null texture is reported ("DrawGUITexture: texture is null"); a texture without data, or no chunk
// of the dynamic vertex buffer, draws nothing. Main thread only.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t leftBorder,
                    int32_t rightBorder, int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color,
                    Material* material);
// The source rectangle (0, 0, 1, 1), with or without borders.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t leftBorder, int32_t rightBorder,
                    int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color, Material* material);

// The material of "Internal-GUITexture.shader" (hide flags 61), made on first use and again once destroyed.
Material* GetGUITextureMaterial();

// Draws every pass of the material over the chunk's vertices and indices: each pass set up with the global
// shader state, drawn with the GUI texture vertex's channels for the pass's inputs. The chunk must have been
// released.
struct DynamicVBOChunk;
void DrawGUIChunkWithMaterial(Material& material, const DynamicVBOChunk& chunk);
