/*
 * Makes a fixed set of small textures by running a texel function over their pixel memory, then
 * records their IDs and assigns them to the graphics device's built-in texture slots.
 * CreateBuiltinTextures drives it all: the three creation helpers allocate, initialise, describe,
 * fill and upload, and s_Builtins keeps the resulting numbers. The getters turn those numbers back
 * into objects or device IDs, so they find nothing before creation or after ForgetBuiltinTextures.
 * The device capabilities must be known before creation, because they decide the lookup format and
 * whether volumes are made.
 */
#include "Runtime/textures/BuiltinTextures.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/textures/BuiltinTextureSlots.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture3D.h"
#include "Runtime/textures/TextureObjectCreation.h"

#include <span>
#include <utility>

namespace
{
constexpr uint32_t kBuiltinHideFlags = 61;
// The load mode engine-made textures are woken with.
constexpr auto kBuiltinAwakeMode = static_cast<AwakeFromLoadMode>(4);
// Dimension numbers 0 to 5 index the default ID array directly, so a larger dimension number needs
// a larger array.
constexpr int32_t kDefaultTextureIDCount = 6;

// Instance IDs of the textures the accessors answer; 0 until made.
struct BuiltinTextureIDs
{
    int32_t white = 0;
    int32_t black = 0;
    int32_t attenuation = 0;
    int32_t halo = 0;
    int32_t blackCube = 0;
    // Unlike the fields above, these are device texture IDs, indexed by dimension.
    int32_t defaultIDs[kDefaultTextureIDCount] = {};
    // A flag of its own, because an ID of 0 can also mean that a texture could not be made.
    bool created = false;
};

BuiltinTextureIDs s_Builtins;

int32_t InstanceIDOf(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

int32_t TextureIDOf(const Texture* texture)
{
    return texture != nullptr ? texture->GetTextureID() : 0;
}

// The colour space is stored without being applied, so the creation helpers call this before their
// upload.
void Describe(Texture& texture, const char* name, int32_t colorSpace)
{
    texture.SetHideFlags(kBuiltinHideFlags);
    texture.SetStoredColorSpaceNoApply(colorSpace);
    if (name != nullptr)
        texture.SetName(name);
}

// Every texel of level 0 of the image, row by row.
void FillImage(Texture2D& texture, int32_t imageIndex, BuiltinTexelFunction texel)
{
    // The pointer walks tightly packed rows: in a 4 x 4 RGBA32 image, texel (1, 2) starts at byte
    // (2 * 4 + 1) * 4 = 36.
    uint8_t* data = texture.GetWritableImageData(imageIndex);
    if (data == nullptr)
        return;
    const int32_t pixelBytes = GetBytesFromTextureFormat(texture.GetTextureFormat());
    const int32_t width = texture.GetDataWidth();
    const int32_t height = texture.GetDataHeight();
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x, data += pixelBytes)
            texel(data, x, y, width, height);
}

// The device samples the format (the lookups fall back to Alpha8).
int32_t LookupFormat()
{
    return GetGfxCaps().textureFormatSupport[kTexFormatAlpha16] ? kTexFormatAlpha16 : kTexFormatAlpha8;
}

// Without the installed service or a device nothing is assigned. A null texture in the list is
// handed on as null, as happens for the volume dither mask on devices without volumes.
void FillSlots(std::span<const std::pair<const char*, const Texture*>> slots)
{
    BuiltinTextureSlotAssignment* assign = ServiceSlot<BuiltinTextureSlotAssignment>::Get();
    if (assign == nullptr || !IsGfxDeviceCreated())
        return;
    BuiltinShaderValueBlock& values = GetGfxDevice().builtinValues;
    for (const auto& [name, texture] : slots)
    {
        int32_t index = 0;
        // Names the lookup does not know are skipped, so the index is used only after a successful
        // lookup.
        if (LookupBuiltinTextureName(name, index))
            assign(values.textures[index], texture);
    }
}
} // namespace

Texture2D* CreateTexture2DWithFill(const char* name, int32_t width, int32_t height, int32_t format,
                                   BuiltinTexelFunction texel, int32_t colorSpace, bool mipMaps)
{
    Texture2D* texture = CreateTexture2DObject(kBuiltinAwakeMode, kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    texture->InitTexture(width, height, format, mipMaps ? kTextureCreateMipMaps : 0, 1, -1, 0);
    Describe(*texture, name, colorSpace);
    texture->SetAnisoNoApply(0);
    // Only level 0 is written here; the smaller levels, when asked for, are left to Apply.
    FillImage(*texture, 0, texel);
    if (mipMaps)
        texture->Apply();
    else
        texture->ApplyWithoutMipMaps();
    return texture;
}

Cubemap* CreateBuiltinCubemap(const char* name, int32_t size, int32_t format, BuiltinTexelFunction texel,
                              int32_t colorSpace)
{
    Cubemap* cube = CreateTextureObject<Cubemap>(kBuiltinAwakeMode, kMemTexture);
    if (cube == nullptr)
        return nullptr;
    cube->InitTexture(size, size, format, 0, 6, -1, 0);
    Describe(*cube, name, colorSpace);
    cube->SetAnisoNoApply(0);
    // Each face is an image of its own, so the texel coordinates start again at (0, 0) for every
    // face.
    for (int32_t face = 0; face < 6; ++face)
        FillImage(*cube, face, texel);
    cube->ApplyWithoutMipMaps();
    cube->SetWrapMode(GLTextureSettings::kWrapClamp);
    return cube;
}

Texture3D* CreateBuiltinTexture3D(const char* name, int32_t width, int32_t height, int32_t depth,
                                  int32_t format, BuiltinTexelFunction texel, int32_t colorSpace)
{
    Texture3D* volume = CreateTextureObject<Texture3D>(kBuiltinAwakeMode, kMemTexture);
    if (volume == nullptr)
        return nullptr;
    if (volume->InitTexture(width, height, depth, format, false))
    {
        const int32_t pixelBytes = GetBytesFromTextureFormat(format);
        uint8_t* data = volume->GetData();
        // The texel function knows only x and y, so the slices are stacked into one tall image: in
        // a 4 x 4 x 16 volume, row 2 of slice 3 is passed as y = 3 * 4 + 2 = 14 of height 64. The
        // 4 x 64 dither texture therefore gets the same coordinates from the same function.
        for (int32_t z = 0; z < depth; ++z)
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x, data += pixelBytes)
                    texel(data, x, z * height + y, width, height * depth);
    }
    Describe(*volume, name, colorSpace);
    volume->Apply(false);
    return volume;
}

void CreateBuiltinTextures()
{
    if (s_Builtins.created)
        return;
    // Starting from an empty record keeps the ID of a texture that cannot be made at 0. The flag
    // is set before the work, so a failed texture is not tried again by a later call.
    s_Builtins = BuiltinTextureIDs();
    s_Builtins.created = true;
    BuiltinTexels::ResetRotationGenerator();
    using namespace BuiltinTexels;
    const bool volumes = GetGfxCaps().has3DTextures;

    Texture2D* normalMap =
        CreateTexture2DWithFill("OxlenNormalMap", 4, 4, kTexFormatRGBA32, NormalMap, 0, false);
    Texture2D* white = CreateTexture2DWithFill("OxlenWhite", 4, 4, kTexFormatRGBA32, White, 1, false);
    Texture2D* black = CreateTexture2DWithFill("OxlenBlack", 4, 4, kTexFormatRGBA32, Black, 1, false);
    Texture2D* rotation =
        CreateTexture2DWithFill("OxlenRandomRotation", 16, 16, kTexFormatRGBA32, RandomRotation, 0, false);
    Texture2D* red = CreateTexture2DWithFill("OxlenRed", 4, 4, kTexFormatRGBA32, Red, 1, true);
    Texture2D* grey = CreateTexture2DWithFill("OxlenGrey", 4, 4, kTexFormatRGBA32, Grey, 1, false);
    Texture2D* ramp =
        CreateTexture2DWithFill("OxlenGrayscaleRamp", 256, 2, kTexFormatRGBA32, GrayscaleRamp, 0, false);
    Texture2D* halo = CreateTexture2DWithFill("OxlenHalo", 64, 64, kTexFormatAlpha8, Halo, 0, false);
    // The format and the texel functions must be chosen together: FillImage advances by the
    // format's texel size, and the function has to write exactly that much.
    const int32_t lookupFormat = LookupFormat();
    const bool wide = lookupFormat == kTexFormatAlpha16;
    Texture2D* attenuation = CreateTexture2DWithFill("OxlenAttenuation", 1024, 1, lookupFormat,
                                                     wide ? Attenuation16 : Attenuation8, 0, false);
    Cubemap* blackCube = CreateBuiltinCubemap("OxlenBlackCube", 1, kTexFormatRGBA32, Black, 1);
    Texture2D* default2D =
        CreateTexture2DWithFill("OxlenDefault2D", 16, 16, kTexFormatRGBA32, DefaultGrey, 1, false);
    Texture3D* default3D =
        volumes ? CreateBuiltinTexture3D("OxlenDefault3D", 1, 1, 1, kTexFormatRGBA32, DefaultGrey, 1)
                : nullptr;
    Cubemap* defaultCube = CreateBuiltinCubemap("OxlenDefaultCube", 1, kTexFormatRGBA32, DefaultGrey, 1);
    Texture2D* dither2D =
        CreateTexture2DWithFill("OxlenDitherMask2D", 4, 64, kTexFormatAlpha8, DitherMask, 0, false);
    Texture3D* dither3D =
        volumes ? CreateBuiltinTexture3D("OxlenDitherMask3D", 4, 4, 16, kTexFormatAlpha8, DitherMask, 0)
                : nullptr;
    Texture2D* specular = CreateTexture2DWithFill("OxlenNHxRoughness", 256, 64, lookupFormat,
                                                  wide ? Specular16 : Specular8, 0, false);

    // These are read as tables or falloffs, where repeating would blend one edge with the opposite
    // one under filtering.
    for (Texture2D* clamped : {ramp, halo, attenuation, specular})
        if (clamped != nullptr)
            clamped->SetWrapMode(GLTextureSettings::kWrapClamp);
    // The mask entries must be read as they are, not blended with their neighbours. The casts give
    // the braced list one element type.
    for (Texture* pointFiltered : {static_cast<Texture*>(dither2D), static_cast<Texture*>(dither3D)})
        if (pointFiltered != nullptr)
        {
            pointFiltered->SetAnisoNoApply(0);
            pointFiltered->SetFilterMode(GLTextureSettings::kFilterPoint);
        }

    // Instance IDs are kept rather than pointers, so a getter looks the object up anew and cannot
    // return a stale address.
    s_Builtins.white = InstanceIDOf(white);
    s_Builtins.black = InstanceIDOf(black);
    s_Builtins.attenuation = InstanceIDOf(attenuation);
    s_Builtins.halo = InstanceIDOf(halo);
    s_Builtins.blackCube = InstanceIDOf(blackCube);
    // Indices 0 and 1 are not assigned and stay 0, and so does the volume entry when default3D is
    // null.
    s_Builtins.defaultIDs[kTexDim2D] = TextureIDOf(default2D);
    s_Builtins.defaultIDs[kTexDim3D] = TextureIDOf(default3D);
    s_Builtins.defaultIDs[kTexDimCube] = TextureIDOf(defaultCube);
    s_Builtins.defaultIDs[5] = TextureIDOf(default2D);

    // Several names share one texture: both spellings of grey, and the lightmap names, which fall
    // back to black. The array lives only for the call below, so FillSlots must not keep the span.
    const std::pair<const char*, const Texture*> slots[] = {{"white", white},
                                                            {"black", black},
                                                            {"red", red},
                                                            {"gray", grey},
                                                            {"grey", grey},
                                                            {"grayscaleRamp", ramp},
                                                            {"greyscaleRamp", ramp},
                                                            {"bump", normalMap},
                                                            {"blackCube", blackCube},
                                                            {"lightmap", black},
                                                            {"oxlen_Lightmap", black},
                                                            {"oxlen_LightmapInd", black},
                                                            {"oxlen_DynamicLightmap", black},
                                                            {"oxlen_DynamicDirectionality", black},
                                                            {"oxlen_DynamicNormal", black},
                                                            {"_DitherMaskLOD", dither3D},
                                                            {"_DitherMaskLOD2D", dither2D},
                                                            {"oxlen_RandomRotation16", rotation},
                                                            {"oxlen_NHxRoughness", specular},
                                                            {"oxlen_SpecCube0", blackCube}};
    FillSlots(slots);
}

// Clears the IDs and the created flag only; it destroys no texture and leaves the device's slots
// as they are.
void ForgetBuiltinTextures()
{
    s_Builtins = BuiltinTextureIDs();
}

Texture2D* GetWhiteTexture()
{
    return DereferencePPtr<Texture2D>(s_Builtins.white);
}

Texture2D* GetBlackTexture()
{
    return DereferencePPtr<Texture2D>(s_Builtins.black);
}

Texture2D* GetAttenuationTexture()
{
    return DereferencePPtr<Texture2D>(s_Builtins.attenuation);
}

Texture2D* GetHaloTexture()
{
    return DereferencePPtr<Texture2D>(s_Builtins.halo);
}

Cubemap* GetBlackCubeTexture()
{
    return DereferencePPtr<Cubemap>(s_Builtins.blackCube);
}

// Goes through the object lookup, so a destroyed texture yields 0 and not its former ID.
int32_t GetBlackTextureID()
{
    return TextureIDOf(GetBlackTexture());
}

int32_t GetBlackCubeTextureID()
{
    return TextureIDOf(GetBlackCubeTexture());
}

int32_t GetDefaultTextureID(int32_t dimension)
{
    // The bounds check must come first, as the dimension is used as a raw array index.
    if (dimension < 0 || dimension >= kDefaultTextureIDCount)
        return 0;
    return s_Builtins.defaultIDs[dimension];
}
