/*
 * Gives the lighting code access to the device's built-in shader values through enums instead of
 * names. InitializeLightingShaderNames resolves the names once into s_Names, and the setters and
 * the matrix getter go through those indices on the current device. An unresolved name, or a call
 * made too early, turns a write into no operation and a matrix read into the identity, so callers
 * need no checks of their own.
 */
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"

#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"

namespace
{
// The position in this list is the enum value: entries must stay in the order of
// LightingBuiltinVector, or a setter would write to another vector's place.
constexpr const char* kVectorNames[kLightingBuiltinVectorCount] = {"glstate_lightmodel_ambient",
                                                                   "oxlen_AmbientSky",
                                                                   "oxlen_AmbientEquator",
                                                                   "oxlen_AmbientGround",
                                                                   "oxlen_FogStart",
                                                                   "oxlen_FogEnd",
                                                                   "oxlen_FogDensity",
                                                                   "oxlen_FogColor",
                                                                   "oxlen_FogParams",
                                                                   "_LightColor0",
                                                                   "_WorldSpaceLightPos0",
                                                                   "oxlen_4LightPosX0",
                                                                   "oxlen_4LightPosY0",
                                                                   "oxlen_4LightPosZ0",
                                                                   "oxlen_4LightAtten0",
                                                                   "oxlen_LightColor0",
                                                                   "oxlen_LightPosition0",
                                                                   "oxlen_SpotDirection0",
                                                                   "oxlen_LightAtten0",
                                                                   "oxlen_VertexLightParams"};
// Ordered like LightingBuiltinMatrix, for the same reason.
constexpr const char* kMatrixNames[kLightingBuiltinMatrixCount] = {"_LightMatrix0", "oxlen_MatrixV"};

// Every name unknown until the lighting start looks them up.
LightingShaderNames UnknownLightingNames()
{
    LightingShaderNames names;
    for (int32_t& index : names.vectors)
        index = -1;
    for (int32_t& index : names.matrices)
        index = -1;
    return names;
}

// Filled with -1 from the start, since a zero would be taken for the valid index 0 and let early
// writes overwrite the table's first entry.
LightingShaderNames s_Names = UnknownLightingNames();

int32_t KnownVectorIndex(LightingBuiltinVector vector, int32_t offset)
{
    const int32_t index = s_Names.vectors[vector];
    // The offset is checked against the end of the whole table, not of one array: index 30 with
    // offset 7 gives 37 if the table is that long. Keeping within an array's eight vectors is up
    // to the caller.
    return index >= 0 && index + offset < kBuiltinVectorCount ? index + offset : -1;
}

bool IsKnownMatrix(LightingBuiltinMatrix matrix)
{
    const int32_t index = s_Names.matrices[matrix];
    return index >= 0 && index < kBuiltinFrameMatrixCount;
}
} // namespace

void InitializeLightingShaderNames()
{
    for (int32_t vector = 0; vector < kLightingBuiltinVectorCount; ++vector)
    {
        int32_t index = -1;
        // A failed lookup stores -1 whatever it may have put into index, which is the value the
        // range checks treat as unknown.
        s_Names.vectors[vector] = LookupBuiltinVectorName(kVectorNames[vector], index) ? index : -1;
    }
    for (int32_t matrix = 0; matrix < kLightingBuiltinMatrixCount; ++matrix)
    {
        int32_t index = -1;
        s_Names.matrices[matrix] = LookupBuiltinFrameMatrixName(kMatrixNames[matrix], index) ? index : -1;
    }
    s_Names.lightTexture0.Init("_LightTexture0");
    s_Names.lightTextureB0.Init("_LightTextureB0");
    s_Names.haloFalloff.Init("_HaloFalloff");
}

const LightingShaderNames& GetLightingShaderNames()
{
    return s_Names;
}

void SetLightingVector(LightingBuiltinVector vector, const Vector4f& value, int32_t offset)
{
    const int32_t index = KnownVectorIndex(vector, offset);
    // The device is tested before GetGfxDevice is called, so setup code can run while there is
    // none.
    if (IsGfxDeviceCreated() && index >= 0)
        GetGfxDevice().builtinValues.vectors[index] = value;
}

void SetLightingMatrix(LightingBuiltinMatrix matrix, const Matrix4x4f& value)
{
    if (IsGfxDeviceCreated() && IsKnownMatrix(matrix))
        GetGfxDevice().builtinValues.matrices[s_Names.matrices[matrix]] = value;
}

Matrix4x4f GetLightingMatrix(LightingBuiltinMatrix matrix)
{
    // The same test as in SetLightingMatrix, so a matrix that could not be written is read back as
    // the identity and not as the value passed in.
    if (IsGfxDeviceCreated() && IsKnownMatrix(matrix))
        return GetGfxDevice().builtinValues.matrices[s_Names.matrices[matrix]];
    Matrix4x4f identity;
    return identity.SetIdentity();
}

void SetLightingKeyword(int32_t keyword, bool enabled)
{
    GlobalShaderState* state = GetGlobalShaderState();
    if (state == nullptr)
        return;
    // Changes just this one keyword; callers that switch between exclusive keywords have to clear
    // the others themselves.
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
