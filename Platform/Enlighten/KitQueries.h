#pragma once
#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/KitHeaders.h"
#include "Platform/Enlighten/KitObjects.h"

#include <cstddef>
#include <cstdint>

// What the engine asks of the kit's loaded objects. Every query takes a null object and answers false, 0 or
// nothing for it; counts come from the blocks' lengths, so no query reads past a block.
namespace Enlighten
{
// The albedo and emission textures' size of a system, from its core; false for a null core or a dimension
// below 1.
bool GetTextureAlbedoSize(const RadSystemCore* core, int32_t& width, int32_t& height);
// The output size of a system, from its core; false for a null core or a dimension below 1.
bool GetOutputSize(const RadSystemCore* core, int32_t& width, int32_t& height);
bool HasDirectionalOutput(const RadSystemCore* core);

// The input points are block 1's whole records.
int32_t GetNumberOfPointsInInputWorkspace(const InputWorkspace* workspace);
// False for an index outside the points.
bool GetInputWorkspaceDebugPoint(const InputWorkspace* workspace, int32_t index,
                                 InputWorkspaceDebugPoint& point);
// The lit colour of a point from a copy of the system's input lighting (four floats, red, green, blue and
// alpha, per input point); false for an index outside the points or a null copy.
bool GetInputWorkspaceLitDebugPoint(const InputWorkspace* workspace, const float* inputLighting,
                                    int32_t index, float (&colour)[3]);

// The bytes of working memory UpdateMaterialInAlbedoTextures needs: one 32-bit chart index per chart.
size_t CalcMaterialGuidsLookupWorkspaceSize(const TextureAlbedoWorkspaceMaterialData* materialData);
// Writes the emissive colour (linear red, green, blue and alpha, each clamped to 0..1 and stored as a byte)
// into every texel of the charts of the material, clipped to the texture; the emissive texture is width x
// height texels of 4 bytes. False when nothing was written: no material data, no texture, a size other than
// the material data's albedo size, working memory short of the lookup size, or no chart of the material.
bool UpdateMaterialInAlbedoTextures(const TextureAlbedoWorkspaceMaterialData* materialData,
                                    uint8_t* emissiveTexture, int32_t width, int32_t height,
                                    const Geo::GeoGuid& materialId, const float (&emissiveColour)[4],
                                    void* workspace, size_t workspaceSize);
} // namespace Enlighten
