/*
 * Fills and updates texture environment records and turns them into device bindings. SetTexture
 * chooses the effective texture id, falling back to the record's default texture, and
 * PrepareTextureBinding fills in a built-in texture if that id is still 0 at bind time. The
 * coordinate scale is kept apart from the material's scale and offset; SetUVScale multiplies it
 * into the "_ST" vector of the owning sheet. That link is a value offset into the sheet, with -1
 * meaning none.
 */
#include "Runtime/shaders/properties/TexEnvOperations.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture.h"

#include <cmath>

namespace Prismatica
{
namespace
{
constexpr float kPlacementEpsilon = 1e-6f;

// Gives 0 whenever nothing can be resolved, which leaves the choice to PrepareTextureBinding.
uint32_t DefaultTextureID(FastPropertyName defaultTexture)
{
    if (!defaultTexture.IsValid())
        return 0;
    if (defaultTexture.IsBuiltinTexture())
    {
        // Built-in names can be resolved before a device exists, and the index is checked because
        // it addresses a fixed array.
        if (!IsGfxDeviceCreated() || defaultTexture.BuiltinIndex() >= kBuiltinTextureCount)
            return 0;
        return GetGfxDevice().builtinValues.textures[defaultTexture.BuiltinIndex()].effectiveTextureID;
    }
    if (defaultTexture.IsBuiltin())
        return 0;
    GlobalShaderState* global = GetGlobalShaderState();
    if (global == nullptr)
        return 0;
    // This is an offset into the sheet's value buffer, not an entry index, which is why
    // GetTextureAt takes it directly.
    const int32_t offset = global->sheet.FindTexture(defaultTexture);
    if (offset < 0)
        return 0;
    // The id is copied, so a later change of the global texture does not by itself reach a record
    // that resolved to it here.
    return global->sheet.GetTextureAt(offset).texEnv->effectiveTextureID;
}
} // namespace

void SetTexture(TexEnv& env, uint32_t textureID, int32_t dimension, const Texture* texture, int32_t stOffset)
{
    env.stOffset = stOffset;
    env.textureID = textureID;
    // With textureID 7 the effective id is 7; with 0 it is whatever the default resolves to, while
    // textureID itself stays 0.
    env.effectiveTextureID = textureID != 0 ? textureID : DefaultTextureID({env.defaultTexture});
    env.assignedDimension = dimension;
    env.uvScale = {1.0f, 1.0f};
    // Only a real texture object is checked, so assigning by id alone reports no mismatch. The
    // fields are already written by now.
    if (texture != nullptr && env.expectedDimension != TexEnv::kAnyDimension &&
        env.expectedDimension != texture->GetDimension())
        ErrorString(Format("Error assigning %s texture to %s texture property: Dimensions must match",
                           TextureDimensionName(texture->GetDimension()),
                           TextureDimensionName(env.expectedDimension))
                        .c_str());
}

void SetFromTexture(TexEnv& env, const Texture* texture)
{
    if (texture == nullptr)
        SetTexture(env, 0, 0, nullptr, -1);
    else
        SetTexture(env, static_cast<uint32_t>(texture->GetTextureID()), texture->GetDimension(), texture, -1);
}

void SetScale(TexEnv& env, float x, float y)
{
    // Both axes must be close to 1 to snap: (1.0000005, 1) becomes (1, 1), but (1.0000005, 2) is
    // stored unchanged.
    if (std::fabs(x - 1.0f) <= kPlacementEpsilon && std::fabs(y - 1.0f) <= kPlacementEpsilon)
        env.scale = {1.0f, 1.0f};
    else
        env.scale = {x, y};
}

void SetOffset(TexEnv& env, float x, float y)
{
    if (std::fabs(x) <= kPlacementEpsilon && std::fabs(y) <= kPlacementEpsilon)
        env.offset = {0.0f, 0.0f};
    else
        env.offset = {x, y};
}

void SetScaleOffsetComponent(TexEnv& env, int32_t component, float value)
{
    // The order matches the x, y, z, w of an "_ST" vector. Other component numbers are ignored,
    // and the value is stored without snapping.
    float* const components[4] = {&env.scale.x, &env.scale.y, &env.offset.x, &env.offset.y};
    if (component >= 0 && component < 4)
        *components[component] = value;
}

void SetUVScale(TexEnv& env, float x, float y)
{
    env.uvScale = {x, y};
    if (env.ownerSheet == nullptr)
        return;
    // Only the scale is multiplied: scale (2, 2) with coordinate scale (0.5, 0.5) and offset (0.1,
    // 0) writes (1, 1, 0.1, 0).
    if (env.stOffset >= 0)
        env.ownerSheet->SetVectorAt(env.stOffset,
                                    {env.scale.x * x, env.scale.y * y, env.offset.x, env.offset.y});
    // The owner is told even when no "_ST" is linked, as the record's coordinate scale has changed
    // all the same.
    if (env.ownerSheet->GetOwner() != nullptr)
        env.ownerSheet->GetOwner()->SetPropertiesChanged();
}

void SetTextureIdAndUVScale(TexEnv& env, uint32_t textureID, float uvScaleX, float uvScaleY)
{
    env.effectiveTextureID = textureID;
    env.uvScale = {uvScaleX, uvScaleY};
    // With the link gone, a later SetUVScale no longer overwrites the sheet's vector.
    env.stOffset = -1;
}

void PrepareTextureBinding(TexEnv& env, int32_t textureIndex, int32_t samplerIndex,
                           ProgramTextureBinding& binding)
{
    // A record with no texture binds the built-in default texture of its expected dimension and counts as 2D
    // from here on unless it was given a dimension.
    if (env.effectiveTextureID == 0)
    {
        // The id is written back to the record, so once it is nonzero later binds skip this branch
        // until the effective id is set again.
        env.effectiveTextureID = static_cast<uint32_t>(GetDefaultTextureID(env.expectedDimension));
        if (env.assignedDimension == 0 || env.assignedDimension == TexEnv::kAnyDimension)
            env.assignedDimension = 2;
    }
    binding = {textureIndex, samplerIndex, static_cast<int32_t>(env.effectiveTextureID)};
}

const char* TextureDimensionName(int32_t dimension)
{
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    if (dimension < 0 || dimension > TexEnv::kAnyDimension)
        return "unknown";
    return kNames[dimension];
}
} // namespace Prismatica
