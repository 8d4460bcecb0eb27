// The call layer's texture creation and uploads.
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/TextureLevelWalkGLES.h"

#include <algorithm>

// Allocates through the active unit's binding, since these GL calls work on the bound texture and
// take no name. The new name is bound over whatever the unit held, given storage and sampling
// parameters, and then the earlier texture is bound back. No pixels are passed, so the contents
// come from a later upload.
uint32_t CallLayerGLES::CreateTexture(int32_t dimension, int32_t mipCount, int32_t format, bool sRGB,
                                      int32_t width, int32_t height, int32_t depth, bool generateMipmaps)
{
    const GfxCaps& caps = GetGfxCaps();
    const TextureFormatGLES& record = m_Translation.TextureFormat(format);
    const uint32_t internalFormat = sRGB ? record.sRGBInternalFormat : record.uploadInternalFormat;
    const GLenum target = m_Translation.TextureTarget(dimension);
    const uint32_t texture = GenTexture(dimension);

    // The active unit is -1 until one has been selected, and it indexes the cached names and
    // dimensions. The clamp turns -1 into unit 0 and leaves a selected unit such as 3 as it is.
    const int32_t unit = std::max(m_ActiveUnit, 0);
    const uint32_t previous = m_TextureNames[unit];
    const int32_t previousDimension = m_TextureDimensions[unit];
    SetActiveTextureUnit(unit);
    BindTexture(texture, dimension);
    // glTexStorage fixes the size, format and level count in a single call, after which GL rejects
    // glTexImage calls on this texture and accepts only sub-image updates.
    if (caps.gles.hasTextureStorage)
    {
        if (dimension == 3)
            m_GL.glTexStorage3D(target, mipCount, internalFormat, width, height, depth);
        else
            m_GL.glTexStorage2D(target, mipCount, internalFormat, width, height);
    }
    else
    {
        // Without immutable storage each level has to be specified by its own call. The null data
        // pointer reserves the level and leaves its texels undefined.
        for (int32_t level = 0; level < mipCount; ++level)
        {
            const int32_t levelWidth = GetMipLevelEdge(width, level);
            const int32_t levelHeight = GetMipLevelEdge(height, level);
            const int32_t levelDepth = GetMipLevelEdge(depth, level);
            if ((record.flags & kTextureFormatCompressed) != 0 && dimension == 2)
                m_GL.glCompressedTexImage2D(
                    target, level, internalFormat, levelWidth, levelHeight, 0,
                    static_cast<GLsizei>(TextureImageBytes(format, levelWidth, levelHeight) *
                                         static_cast<size_t>(depth)),
                    nullptr);
            else if (dimension == 3)
                m_GL.glTexImage3D(target, level, static_cast<GLint>(internalFormat), levelWidth, levelHeight,
                                  levelDepth, 0, record.format, record.type, nullptr);
            else
                m_GL.glTexImage2D(target, level, static_cast<GLint>(internalFormat), levelWidth, levelHeight,
                                  0, record.format, record.type, nullptr);
        }
    }
    if (caps.gles.isGLES3OrLater)
        m_GL.glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // GL's default maximum level is 1000, so a mutable texture with a partial chain would count as
    // incomplete under a mipmapped filter. Five levels give a maximum of 4.
    if (caps.hasMipMaxLevel)
        m_GL.glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    if (generateMipmaps)
        m_GL.glGenerateMipmap(target);
    // Point sampling without mipmaps, clamped: the minifying filter is nearest whatever the level count.
    SetTextureParameters(dimension, 0, 1, 0, false, 0.0f);
    // This must come last, because the parameter and mipmap calls above act on the bound texture.
    // The saved dimension goes with the name so that the cache entry is restored as a pair.
    BindTexture(previous, previousDimension);
    return texture;
}

// Borrows the active unit as CreateTexture does, so the caller's binding survives the upload. Only
// the compressed path passes size to GL. Otherwise GL works out how much to read from the region,
// format and type, so data must cover the whole region. z and depth matter only for dimension 3,
// and without 3D texture support such an upload makes no upload call.
void CallLayerGLES::UploadTextureSubImage(uint32_t texture, int32_t dimension, int32_t level, int32_t format,
                                          bool sRGB, int32_t x, int32_t y, int32_t z, int32_t width,
                                          int32_t height, int32_t depth, size_t size, const void* data)
{
    const TextureFormatGLES& record = m_Translation.TextureFormat(format);
    const GLenum target = m_Translation.TextureTarget(dimension);
    const int32_t unit = std::max(m_ActiveUnit, 0);
    const uint32_t previous = m_TextureNames[unit];
    const int32_t previousDimension = m_TextureDimensions[unit];
    SetActiveTextureUnit(unit);
    BindTexture(texture, dimension);
    // Compressed updates name the internal format instead of a format and type pair, so the sRGB
    // choice has to match the one the texture was created with.
    if ((record.flags & kTextureFormatCompressed) != 0)
        m_GL.glCompressedTexSubImage2D(target, level, x, y, width, height,
                                       sRGB ? record.sRGBInternalFormat : record.uploadInternalFormat,
                                       static_cast<GLsizei>(size), data);
    else if (dimension != 3)
        m_GL.glTexSubImage2D(target, level, x, y, width, height, record.format, record.type, data);
    else if (GetGfxCaps().has3DTextures)
        m_GL.glTexSubImage3D(target, level, x, y, z, width, height, depth, record.format, record.type, data);
    BindTexture(previous, previousDimension);
}

// Unlike UploadTextureSubImage, this neither binds nor restores anything: the caller must already
// have the texture bound on the active unit. The GL target is passed through unchanged while
// dimension picks the 2D or 3D call, so the two have to agree.
void CallLayerGLES::UploadTextureImage(uint32_t glTarget, int32_t dimension, int32_t level, int32_t format,
                                       bool sRGB, int32_t width, int32_t height, int32_t depth, size_t size,
                                       const void* data)
{
    const TextureFormatGLES& record = m_Translation.TextureFormat(format);
    const uint32_t internalFormat = sRGB ? record.sRGBInternalFormat : record.uploadInternalFormat;
    const bool compressed = (record.flags & kTextureFormatCompressed) != 0;
    const bool flat = dimension == 2 || dimension == 4;
    // On this path the level must already have storage, as the sub-image calls fill it from the
    // origin and cannot allocate. Both the capability and the format's own flag are needed to get
    // here.
    if (GetGfxCaps().gles.hasTextureStorage && (record.flags & kTextureFormatStorage) != 0)
    {
        if (compressed)
            m_GL.glCompressedTexSubImage2D(glTarget, level, 0, 0, width, height, internalFormat,
                                           static_cast<GLsizei>(size), data);
        else if (flat)
            m_GL.glTexSubImage2D(glTarget, level, 0, 0, width, height, record.format, record.type, data);
        else
            m_GL.glTexSubImage3D(glTarget, level, 0, 0, 0, width, height, depth, record.format, record.type,
                                 data);
        return;
    }
    // Here the call defines the level's size and format as well as its contents, so it can be
    // repeated with other dimensions.
    if (compressed)
        m_GL.glCompressedTexImage2D(glTarget, level, internalFormat, width, height, 0,
                                    static_cast<GLsizei>(size), data);
    else if (flat)
        m_GL.glTexImage2D(glTarget, level, static_cast<GLint>(internalFormat), width, height, 0,
                          record.format, record.type, data);
    else if (GetGfxCaps().has3DTextures)
        m_GL.glTexImage3D(glTarget, level, static_cast<GLint>(internalFormat), width, height, depth, 0,
                          record.format, record.type, data);
}
