#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/TranslationGLES.h"

#include <GLES3/gl32.h>
#include <gtest/gtest.h>

namespace
{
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
    EXPECT_EQ(TranslationGLES::BlendEquation(0), static_cast<uint32_t>(GL_FUNC_ADD));
    EXPECT_EQ(TranslationGLES::BlendEquation(7), kInvalidEnumGLES);
    EXPECT_EQ(TranslationGLES::BlendEquation(21), static_cast<uint32_t>(GL_MULTIPLY));
    EXPECT_EQ(TranslationGLES::BlendEquation(36), kInvalidEnumGLES);
    EXPECT_EQ(TranslationGLES::StageFromShaderType(GL_GEOMETRY_SHADER), 3u);
    EXPECT_EQ(TranslationGLES::StageFromShaderType(GL_TEXTURE_2D), kInvalidEnumGLES);
    EXPECT_EQ(TranslationGLES::CompareFunction(0), static_cast<uint32_t>(GL_ALWAYS));
    EXPECT_EQ(TranslationGLES::PrimitiveType(2), kInvalidEnumGLES);
    EXPECT_EQ(TranslationGLES::MinFilter(2, false), kInvalidEnumGLES);
    EXPECT_EQ(TranslationGLES::MinFilter(2, true), static_cast<uint32_t>(GL_LINEAR_MIPMAP_LINEAR));
    EXPECT_EQ(TranslationGLES::BlitMask(3), static_cast<uint32_t>(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    EXPECT_EQ(TranslationGLES::VertexFormatKey(1, 4, 2), 1u + 12u + 48u);
    EXPECT_EQ(TranslationGLES::Swizzle(8)[0], static_cast<uint32_t>(GL_ALPHA));
}

TEST(TranslationGLESTest, TablesThatFollowTheCapabilities)
{
    const TranslationGLES separate = Built(2, true, true);
    EXPECT_EQ(separate.FramebufferTarget(1), static_cast<uint32_t>(GL_READ_FRAMEBUFFER));
    const TranslationGLES shared = Built(1, false, false);
    EXPECT_EQ(shared.FramebufferTarget(0), static_cast<uint32_t>(GL_FRAMEBUFFER));
    EXPECT_EQ(shared.FramebufferTarget(1), static_cast<uint32_t>(GL_FRAMEBUFFER));
    EXPECT_EQ(shared.TextureTarget(3), kInvalidEnumGLES);
    EXPECT_EQ(shared.VertexComponentType(1), 0x8D61u);
    EXPECT_EQ(separate.VertexComponentType(1), static_cast<uint32_t>(GL_HALF_FLOAT));
    EXPECT_EQ(separate.RenderTextureFormatFromGL(GL_RG16F), 13u);
    EXPECT_EQ(separate.RenderTextureFormatFromGL(GL_DEPTH_COMPONENT16), kInvalidEnumGLES);
}

TEST(TranslationGLESTest, TextureFormatRecordsFollowLevelAndStorage)
{
    // Alpha 8 never uses immutable storage at level 1.
    EXPECT_EQ(Built(1, true).TextureFormat(1).flags, 0u);
    EXPECT_EQ(Built(2, true).TextureFormat(1).flags, kTextureFormatStorage);
    EXPECT_EQ(Built(2, false).TextureFormat(1).flags, 0u);
    // ETC1 uploads as ETC2 where ES 3 decodes it.
    EXPECT_EQ(Built(2, true).TextureFormat(34).uploadInternalFormat,
              static_cast<uint32_t>(GL_COMPRESSED_RGB8_ETC2));
    EXPECT_EQ(Built(1, false).TextureFormat(34).uploadInternalFormat, 0x8D64u);
    EXPECT_EQ(Built(1, false).TextureFormat(34).flags, kTextureFormatCompressed | kTextureFormatETC);
    // Unsized upload formats at level 1 without storage, sized ones otherwise.
    EXPECT_EQ(Built(1, false).TextureFormat(4).uploadInternalFormat, static_cast<uint32_t>(GL_RGBA));
    EXPECT_EQ(Built(2, false).TextureFormat(4).uploadInternalFormat, static_cast<uint32_t>(GL_RGBA8));
    EXPECT_EQ(Built(2, false).TextureFormat(4).sRGBInternalFormat, static_cast<uint32_t>(GL_SRGB8_ALPHA8));
    EXPECT_EQ(Built(2, false).TextureFormat(22).sizedInternalFormat, kInvalidEnumGLES);
    EXPECT_EQ(Built(2, false).TextureFormat(59).swizzle, 4u);
}
} // namespace
