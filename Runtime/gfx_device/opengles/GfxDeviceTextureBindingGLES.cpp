// The OpenGL ES device's texture binding: texture ids to GL textures at texture units, and the textures'
// sampling parameters.
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"

namespace
{
// Turns texture ids into GL names and binds them to texture units through the cache in m_State,
// and sets the sampling parameters of single textures. Draw-time binding and parameter changes
// share BindTexture, so the cache sees both.
constexpr int32_t kFilterBilinear = 1;
constexpr int32_t kFilterTrilinear = 2;
} // namespace

void GfxDeviceGLES::BindTexture(uint32_t name, int32_t dimension, int32_t unit, int32_t samplerKind)
{
    m_State.textureUnits.Bind(m_CallLayer, name, dimension, unit, samplerKind);
}

void GfxDeviceGLES::SetTextures(int32_t, int32_t count, const ProgramTextureBinding* textures)
{
    for (int32_t index = 0; index < count; ++index)
    {
        const ProgramTextureBinding& entry = textures[index];
        const TextureRecordGLES* record = FindTextureRecordGLES(entry.textureID);
        // An unknown id binds name 0, so the unit does not go on sampling the texture of an
        // earlier draw.
        if (record == nullptr)
            BindTexture(0, 2, entry.textureUnit, kSamplerKindTexture);
        else
        {
            // A texture that shaders wrote as an image needs a barrier before it is sampled, so
            // the need is noted ahead of the bind.
            m_State.barriers.AddPendingIfWritten(kBarrierTextureFetch, record->imageWriteStamp);
            BindTexture(record->name, record->dimension, entry.textureUnit, kSamplerKindTexture);
        }
    }
}

void GfxDeviceGLES::SetTextureParams(int32_t textureID, int32_t dimension, int32_t filter, int32_t wrap,
                                     int32_t anisotropy, bool hasMipmaps, int32_t, float mipBias)
{
    // This creates the GL texture if the id is new, so parameters can be set before the first
    // upload.
    const TextureRecordGLES& record = TextureRecordWithName(textureID, dimension);
    BindTexture(record.name, dimension, 0, kSamplerKindTexture);
    // Trilinear filtering blends between mip levels, so a texture without them gets bilinear.
    if (filter == kFilterTrilinear && !hasMipmaps)
        filter = kFilterBilinear;
    m_CallLayer.SetTextureParameters(dimension, filter, wrap, anisotropy, hasMipmaps, mipBias);
}
