#pragma once
#include "Runtime/gfx_device/ShaderPropertySheetView.h"
#include "Runtime/gfx_device/TexEnv.h"

#include <cstdint>

class Texture;

// The operations of a texture environment record (the record itself is the graphics device's, whose
// built-in texture slots are records of this kind).
namespace Prismatica
{
// Stores the texture id, the dimension and the "_ST" link, makes the effective id (the texture id, else the
// default texture's: none 0, an ordinary name the global sheet's texture of that name, a built-in texture
// name the device's built-in texture) and resets the coordinate scale. A texture of another dimension than
// the one expected (unless any is) is reported and stays assigned.
void SetTexture(TexEnv& env, uint32_t textureID, int32_t dimension, const Texture* texture, int32_t stOffset);
// The texture (or none) with no "_ST" linked: how the device's built-in texture slots are filled.
void SetFromTexture(TexEnv& env, const Texture* texture);
// Scale and offset within 1e-6 of (1, 1) and (0, 0) snap to them.
void SetScale(TexEnv& env, float x, float y);
void SetOffset(TexEnv& env, float x, float y);
// Component 0 scale x, 1 scale y, 2 offset x, 3 offset y.
void SetScaleOffsetComponent(TexEnv& env, int32_t component, float value);
// Stores the texture's coordinate scale; rewrites the linked "_ST" and tells the sheet's owner.
void SetUVScale(TexEnv& env, float x, float y);
// Binds the id with the coordinate scale, unlinking "_ST"; the texture id and dimensions stay.
void SetTextureIdAndUVScale(TexEnv& env, uint32_t textureID, float uvScaleX, float uvScaleY);
// The 12-byte binding {texture index, sampler index, effective id}.
void PrepareTextureBinding(TexEnv& env, int32_t textureIndex, int32_t samplerIndex,
                           ProgramTextureBinding& binding);

// "NONE", "1D", "2D", "3D", "cubemap", "any".
const char* TextureDimensionName(int32_t dimension);
} // namespace Prismatica
