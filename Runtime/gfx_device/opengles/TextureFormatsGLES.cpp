/*
 * Switch tables and small rules translate a GL internal format into the pixel format, type and
 * upload format that texture calls need, and engine texture formats into those that can be
 * uploaded. Storage allocation combines the format, type and upload lookups, whose answers must
 * agree for GL to accept them. The resolve code counts channels from the pixel format, so a
 * changed row there also alters which copies are considered possible. Nothing is stored here;
 * results depend on the arguments and on the capability record, which must be filled in
 * beforehand.
 */
#include "Runtime/gfx_device/opengles/TextureFormatsGLES.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/ApiLevelGLES.h"
#include "Runtime/gfx_device/opengles/FormatNamesGLES.h"

#include <GLES3/gl32.h>
// The extension header follows the core one.
#include <GLES2/gl2ext.h>

namespace
{
// The range test comes first because the format indexes the support table directly; negative or
// too large values count as unsupported.
bool IsSupportedTextureFormat(int32_t textureFormat)
{
    return textureFormat >= 0 && textureFormat < kTextureFormatCount &&
           GetGfxCaps().textureFormatSupport[textureFormat];
}
} // namespace

// Sized and unsized formats share rows, so GL_SRGB8_ALPHA8 and GL_SRGB_ALPHA_EXT both give
// GL_RGBA. Integer formats need the separate _INTEGER pixel formats, as GL rejects the plain ones
// for them.
uint32_t GetGLFormatForInternalFormat(uint32_t internalFormat)
{
    switch (internalFormat)
    {
    case GL_ALPHA:
    case kGL_ALPHA8:
        return GL_ALPHA;
    case GL_RGB8:
    case GL_R11F_G11F_B10F:
    case GL_SRGB_EXT:
    case GL_SRGB8:
    case GL_RGB565:
        return GL_RGB;
    case GL_RGBA4:
    case GL_RGB5_A1:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_RGBA32F:
    case GL_RGBA16F:
    case GL_SRGB_ALPHA_EXT:
    case GL_SRGB8_ALPHA8:
        return GL_RGBA;
    case GL_DEPTH_COMPONENT16:
    case GL_DEPTH_COMPONENT24:
    case kGL_DEPTH_COMPONENT16_NONLINEAR_NV:
        return GL_DEPTH_COMPONENT;
    case GL_R8:
    case kGL_R16:
    case GL_R16F:
    case GL_R32F:
        return GL_RED;
    case GL_RG16F:
    case GL_RG32F:
        return GL_RG;
    case GL_R32I:
        return GL_RED_INTEGER;
    case GL_RG32I:
        return GL_RG_INTEGER;
    case GL_RGBA32I:
        return GL_RGBA_INTEGER;
    case GL_DEPTH_STENCIL:
    case GL_DEPTH24_STENCIL8:
        return GL_DEPTH_STENCIL;
    case GL_BGRA8_EXT:
        return GL_BGRA_EXT;
    default:
        return 0;
    }
}

// Has to cover the same formats as the pixel format table: a format found in only one of them
// would pair a valid enum with 0. Packed formats name their bit layout, so GL_RGB565 is one 16-bit
// value per texel and not three bytes.
uint32_t GetGLTypeForInternalFormat(uint32_t internalFormat)
{
    switch (internalFormat)
    {
    case GL_ALPHA:
    case kGL_ALPHA8:
    case GL_RGB8:
    case GL_RGBA8:
    case GL_R8:
    case GL_SRGB_EXT:
    case GL_SRGB8:
    case GL_SRGB_ALPHA_EXT:
    case GL_SRGB8_ALPHA8:
    case GL_BGRA8_EXT:
        return GL_UNSIGNED_BYTE;
    case GL_RGBA4:
        return GL_UNSIGNED_SHORT_4_4_4_4;
    case GL_RGB5_A1:
        return GL_UNSIGNED_SHORT_5_5_5_1;
    case GL_RGB10_A2:
        return GL_UNSIGNED_INT_2_10_10_10_REV;
    case GL_RGB565:
        return GL_UNSIGNED_SHORT_5_6_5;
    case kGL_R16:
    case GL_DEPTH_COMPONENT16:
    case kGL_DEPTH_COMPONENT16_NONLINEAR_NV:
        return GL_UNSIGNED_SHORT;
    case GL_DEPTH_COMPONENT24:
        return GL_UNSIGNED_INT;
    case GL_R16F:
    case GL_RG16F:
    case GL_RGBA16F:
        // The enum for half floats differs between core GL and the OpenGL ES 2.0 extension, so it
        // cannot be a constant here.
        return GetGfxCaps().gles.halfFloatType;
    case GL_R32F:
    case GL_RG32F:
    case GL_RGBA32F:
        return GL_FLOAT;
    case GL_R32I:
    case GL_RG32I:
    case GL_RGBA32I:
        return GL_INT;
    case GL_DEPTH_STENCIL:
    case GL_DEPTH24_STENCIL8:
        return GL_UNSIGNED_INT_24_8;
    case GL_R11F_G11F_B10F:
        return GL_UNSIGNED_INT_10F_11F_11F_REV;
    default:
        return 0;
    }
}

// On OpenGL ES 2.0 GL_RGBA8 becomes GL_RGBA and GL_RGB565 becomes GL_RGB; the precision is then
// carried by the pixel type alone.
uint32_t GetGLInternalFormatForUpload(uint32_t internalFormat)
{
    const GfxCapsGLES& gles = GetGfxCaps().gles;
    if (gles.apiLevel != static_cast<int32_t>(GlesApiLevel::kES20))
        return internalFormat;
    // Tested ahead of the table, which would answer GL_BGRA_EXT for this format.
    if (internalFormat == GL_BGRA8_EXT && !gles.hasTextureStorage)
        return GL_RGBA;
    return GetGLFormatForInternalFormat(internalFormat);
}

bool CanUseTextureStorage(uint32_t internalFormat)
{
    if (internalFormat == GL_ALPHA || internalFormat == kGL_ALPHA8)
        return GetGfxCaps().gles.hasTextureStorageAlpha;
    return true;
}

int32_t GetMinMipSizeGLES(int32_t dimension, uint32_t internalFormat)
{
    switch (internalFormat)
    {
    case GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG:
    case GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG:
        // Only the 4-bit PVRTC formats depend on the dimension: 8 texels for a 2D texture, 16 for
        // others.
        return dimension == 2 ? 8 : 16;
    case GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG:
    case GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG:
        return 16;
    case GL_ETC1_RGB8_OES:
    case GL_COMPRESSED_R11_EAC:
    case GL_COMPRESSED_SIGNED_R11_EAC:
    case GL_COMPRESSED_RG11_EAC:
    case GL_COMPRESSED_SIGNED_RG11_EAC:
    case GL_COMPRESSED_RGB8_ETC2:
    case GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2:
    case GL_COMPRESSED_RGBA8_ETC2_EAC:
        // The ETC and EAC formats encode blocks of 4 x 4 texels, so the limit is one block edge.
        return 4;
    default:
        return 1;
    }
}

bool IsFloatInternalFormat(uint32_t internalFormat)
{
    switch (internalFormat)
    {
    case GL_R16F:
    case GL_RG16F:
    case GL_R32F:
    case GL_RG32F:
    case GL_RGBA32F:
    case GL_RGB32F:
    case GL_RGBA16F:
    case GL_R11F_G11F_B10F:
        return true;
    default:
        return false;
    }
}

bool IsIntegerInternalFormat(uint32_t internalFormat)
{
    return internalFormat == GL_R32I || internalFormat == GL_RG32I || internalFormat == GL_RGBA32I;
}

bool WarnUnsupportedCompressedFormat(int32_t textureFormat)
{
    const int32_t f = textureFormat;
    // Numbers outside these three ranges are never reported, even when unsupported: 20 returns
    // false without a message.
    const bool considered = (f >= 10 && f <= 12) || (f >= 30 && f <= 36) || (f >= 41 && f <= 59);
    if (!considered || IsSupportedTextureFormat(f))
        return false;
    // The specific ranges come first and the last branch takes the rest, so 48 gets the general
    // message with its number.
    if (f >= 30 && f <= 33)
        PrintToConsole("WARNING: PVRTC texture format is not supported, decompressing texture\n");
    else if (f >= 10 && f <= 12)
        PrintToConsole("WARNING: DXT texture format is not supported, decompressing texture\n");
    else if (f == 34)
        PrintToConsole("WARNING: ETC texture format is not supported, decompressing texture\n");
    else if (f >= 45 && f <= 47)
        PrintToConsole("WARNING: ETC2 texture format is not supported, decompressing texture\n");
    else if (f == 35 || f == 36)
        PrintToConsole("WARNING: ATC texture format is not supported, decompressing texture\n");
    else
        PrintToConsole("WARNING: Compressed texture format (%d) is not supported, decompressing texture\n",
                       f);
    return true;
}

int32_t GetUploadFormatGLES(int32_t textureFormat)
{
    constexpr int32_t kRGBA32 = 4;
    // Runs before the switch, so an unsupported compressed format ends as RGBA32 and the cases
    // below see only the remaining formats.
    if (WarnUnsupportedCompressedFormat(textureFormat))
        return kRGBA32;
    const GfxCapsGLES& gles = GetGfxCaps().gles;
    switch (textureFormat)
    {
    case 1:
        // Format 1 is replaced only on desktop without the swizzle; OpenGL ES keeps it.
        return IsDesktop(gles.apiLevel) && gles.bgraSupport != kBgraThroughSwizzle ? kRGBA32 : 1;
    case 2:
        return 13;
    case 5:
        return kRGBA32;
    case 6:
    case 14:
        // These two are sent as they are where supported and are widened to RGBA32 elsewhere.
        return IsSupportedTextureFormat(textureFormat) ? textureFormat : kRGBA32;
    case 8:
        return 3;
    default:
        return textureFormat;
    }
}
