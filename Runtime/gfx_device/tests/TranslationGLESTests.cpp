#include "Runtime/foundation/image/RenderTextureFormat.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/opengles/TranslationGLES.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl32.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace
{
// The engine's numbers that no enumerator of the device's libraries names: blend operations (0 add, 1 to 4
// subtract, reverse subtract, min and max, 5 to 20 the logical operations, 21 to 35 the advanced ones),
// compare functions (0 disabled), minifying filters (2 trilinear), blit masks (3 colour and depth), texture
// dimensions (3 the volume texture), vertex component types (1 half, 2 unsigned byte), swizzle rows (4 the
// identity, 8 alpha first) and framebuffer slots (0 draw, 1 read).
constexpr int32_t kBlendOpAdd = 0;
constexpr int32_t kBlendOpLogicalCopy = 7;
constexpr int32_t kBlendOpMultiply = 21;
constexpr int32_t kBlendOpPastTheAdvanced = 36;
constexpr int32_t kCompareDisabled = 0;
constexpr int32_t kFilterTrilinear = 2;
constexpr int32_t kBlitColorAndDepth = 3;
constexpr int32_t kTextureDimension3D = 3;
constexpr int32_t kVertexHalf = 1;
constexpr int32_t kVertexUnsignedByte = 2;
constexpr uint32_t kSwizzleIdentity = 4;
constexpr uint32_t kSwizzleAlphaFirst = 8;
constexpr int32_t kDrawFramebuffer = 0;
constexpr int32_t kReadFramebuffer = 1;
// A texture format number between the float and the image-only formats that no format holds.
constexpr int32_t kUnassignedTextureFormat = 22;

// One answer of the translation and the GL value it must be.
struct TranslationRow
{
    const char* what;
    uint32_t answer;
    uint32_t expected;
};

void ExpectRows(std::initializer_list<TranslationRow> rows)
{
    for (const TranslationRow& row : rows)
        EXPECT_EQ(row.answer, row.expected) << row.what;
}

TranslationGLES Built(int32_t level, bool textureStorage, bool multisampleBlit = true)
{
    GfxCaps caps;
    caps.gles.apiLevel = level;
    caps.gles.hasTextureStorage = textureStorage;
    caps.gles.hasMultisampleBlit = multisampleBlit;
    TranslationGLES translation;
    translation.Build(caps);
    return translation;
}

TEST(TranslationGLESTest, ConstantTables)
{
    using T = TranslationGLES;
    ExpectRows({
        {"blend add", T::BlendEquation(kBlendOpAdd), GL_FUNC_ADD},
        {"a logical blend operation", T::BlendEquation(kBlendOpLogicalCopy), kInvalidEnumGLES},
        {"the first advanced blend operation", T::BlendEquation(kBlendOpMultiply), GL_MULTIPLY},
        {"past the advanced blend operations", T::BlendEquation(kBlendOpPastTheAdvanced), kInvalidEnumGLES},
        {"the geometry shader's stage", T::StageFromShaderType(GL_GEOMETRY_SHADER), kStageGeometry},
        {"a GL value that is no shader type", T::StageFromShaderType(GL_TEXTURE_2D), kInvalidEnumGLES},
        {"a disabled depth compare", T::CompareFunction(kCompareDisabled), GL_ALWAYS},
        {"quads, which GL does not draw", T::PrimitiveType(kPrimitiveQuads), kInvalidEnumGLES},
        {"trilinear without mipmaps", T::MinFilter(kFilterTrilinear, false), kInvalidEnumGLES},
        {"trilinear with mipmaps", T::MinFilter(kFilterTrilinear, true), GL_LINEAR_MIPMAP_LINEAR},
        {"the colour and depth blit", T::BlitMask(kBlitColorAndDepth),
         GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT},
        {"the alpha-first swizzle's red source", T::Swizzle(kSwizzleAlphaFirst)[0], GL_ALPHA},
    });
    // The key of a vertex format: the kind, four per component after the first, and the component type's
    // part.
    constexpr uint32_t kUnsignedBytePart = 48;
    EXPECT_EQ(T::VertexFormatKey(1, 4, kVertexUnsignedByte), 1u + 3u * 4u + kUnsignedBytePart);
}

TEST(TranslationGLESTest, TablesThatFollowTheCapabilities)
{
    const TranslationGLES separate = Built(2, true, true);
    const TranslationGLES shared = Built(1, false, false);
    ExpectRows({
        {"the read framebuffer with blits", separate.FramebufferTarget(kReadFramebuffer),
         GL_READ_FRAMEBUFFER},
        {"the draw framebuffer without", shared.FramebufferTarget(kDrawFramebuffer), GL_FRAMEBUFFER},
        {"the read framebuffer without", shared.FramebufferTarget(kReadFramebuffer), GL_FRAMEBUFFER},
        {"volume textures at level 1", shared.TextureTarget(kTextureDimension3D), kInvalidEnumGLES},
        {"half floats at level 1", shared.VertexComponentType(kVertexHalf), GL_HALF_FLOAT_OES},
        {"half floats at level 2", separate.VertexComponentType(kVertexHalf), GL_HALF_FLOAT},
        {"a half float two-channel target", separate.RenderTextureFormatFromGL(GL_RG16F), kRTFormatRGHalf},
        {"a depth format", separate.RenderTextureFormatFromGL(GL_DEPTH_COMPONENT16), kInvalidEnumGLES},
    });
}

TEST(TranslationGLESTest, TextureFormatRecordsFollowLevelAndStorage)
{
    ExpectRows({
        // Alpha 8 never uses immutable storage at level 1.
        {"alpha 8, level 1", Built(1, true).TextureFormat(kTexFormatAlpha8).flags, 0u},
        {"alpha 8, level 2", Built(2, true).TextureFormat(kTexFormatAlpha8).flags, kTextureFormatStorage},
        {"alpha 8 without storage", Built(2, false).TextureFormat(kTexFormatAlpha8).flags, 0u},
        // ETC1 uploads as ETC2 where ES 3 decodes it.
        {"ETC1 at level 2", Built(2, true).TextureFormat(kTexFormatETC_RGB4).uploadInternalFormat,
         GL_COMPRESSED_RGB8_ETC2},
        {"ETC1 at level 1", Built(1, false).TextureFormat(kTexFormatETC_RGB4).uploadInternalFormat,
         GL_ETC1_RGB8_OES},
        {"ETC1's flags", Built(1, false).TextureFormat(kTexFormatETC_RGB4).flags,
         kTextureFormatCompressed | kTextureFormatETC},
        // Unsized upload formats at level 1 without storage, sized ones otherwise.
        {"RGBA 32 at level 1", Built(1, false).TextureFormat(kTexFormatRGBA32).uploadInternalFormat, GL_RGBA},
        {"RGBA 32 at level 2", Built(2, false).TextureFormat(kTexFormatRGBA32).uploadInternalFormat,
         GL_RGBA8},
        {"RGBA 32 in sRGB", Built(2, false).TextureFormat(kTexFormatRGBA32).sRGBInternalFormat,
         GL_SRGB8_ALPHA8},
        {"a number no format holds",
         Built(2, false).TextureFormat(kUnassignedTextureFormat).sizedInternalFormat, kInvalidEnumGLES},
        {"ASTC 12x12's swizzle", Built(2, false).TextureFormat(kTexFormatASTC_RGBA_12x12).swizzle,
         kSwizzleIdentity},
    });
}
} // namespace
