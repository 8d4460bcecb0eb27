#include "Runtime/lighting/shadervalues/LightingShaderValues.h"

#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"

namespace
{
constexpr const char* kVectorNames[kLightingBuiltinVectorCount] = {
    "glstate_lightmodel_ambient", "oxlen_AmbientSky", "oxlen_AmbientEquator",
    "oxlen_AmbientGround",        "oxlen_FogStart",   "oxlen_FogEnd",
    "oxlen_FogDensity",           "oxlen_FogColor",   "oxlen_FogParams"};

LightingShaderNames s_Names = {{-1, -1, -1, -1, -1, -1, -1, -1, -1}, {}, {}};

bool IsKnownVector(LightingBuiltinVector vector)
{
    const int32_t index = s_Names.vectors[vector];
    return index >= 0 && index < kBuiltinVectorCount;
}
} // namespace

void InitializeLightingShaderNames()
{
    for (int32_t vector = 0; vector < kLightingBuiltinVectorCount; ++vector)
    {
        int32_t index = -1;
        s_Names.vectors[vector] = LookupBuiltinVectorName(kVectorNames[vector], index) ? index : -1;
    }
    s_Names.lightTextureB0.Init("_LightTextureB0");
    s_Names.haloFalloff.Init("_HaloFalloff");
}

const LightingShaderNames& GetLightingShaderNames()
{
    return s_Names;
}

void SetLightingVector(LightingBuiltinVector vector, const Vector4f& value)
{
    if (IsGfxDeviceCreated() && IsKnownVector(vector))
        GetGfxDevice().builtinValues.vectors[s_Names.vectors[vector]] = value;
}

void SetLightingKeyword(int32_t keyword, bool enabled)
{
    GlobalShaderState* state = GetGlobalShaderState();
    if (state == nullptr)
        return;
    if (enabled)
        state->keywords.Enable(keyword);
    else
        state->keywords.Disable(keyword);
}

void SetLightingGlobalTexture(FastPropertyName name, const Texture* texture)
{
    if (name.IsValid())
        SetGlobalTexture(texture, name);
}
