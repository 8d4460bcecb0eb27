/*
 * Carries skinning bones to the GPU in three ways behind one sequence: Lock gives floats to write,
 * Unlock ends the writing, Bind attaches the bones for a draw and AfterDraw follows it. The
 * uniform array sends its floats at Bind, the uniform buffer is exchanged at Lock, and the texture
 * method uploads at Unlock and rotates through its textures. CanHandle forwards to the static
 * Handles, which can be asked before a method exists.
 */
#include "Runtime/gfx_device/opengles/TransformFeedbackMethodsGLES.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TextureUnitCacheGLES.h"

namespace
{
constexpr int32_t kFloatsPerBone = 12;
constexpr int32_t kTexelsPerBone = 3;
// Texture format 20: RGBA 32-bit float.
constexpr int32_t kFormatRGBAFloat = 20;
constexpr int32_t kDimension2D = 2;
} // namespace

float* UniformTFMethod::Lock(int32_t floatCount)
{
    // Bind derives its vec4 count from the size, so the size follows the request both up and down:
    // 96 floats send 24 vec4.
    if (m_Floats.size() != static_cast<size_t>(floatCount))
        m_Floats.resize(static_cast<size_t>(floatCount));
    return m_Floats.data();
}

void UniformTFMethod::Bind(int32_t location)
{
    GetActiveCallLayerGLES()->GL().glUniform4fv(location, static_cast<GLsizei>(m_Floats.size() / 4),
                                                m_Floats.data());
}

bool UniformTFMethod::Handles(int32_t boneCount)
{
    // Three vec4 a bone after setting 10 vec4 aside: 1024 components give 256 vec4, (256 - 10) / 3
    // = 82, and the strict comparison admits 81 bones.
    return boneCount < (GetGfxCaps().gles.maxVertexUniformComponents / 4 - 10) / 3;
}

bool UniformTFMethod::CanHandle(int32_t boneCount) const
{
    return Handles(boneCount);
}

UniformBufferTFMethod::~UniformBufferTFMethod()
{
    if (m_Buffer != nullptr)
        m_Buffer->Release();
}

float* UniformBufferTFMethod::Lock(int32_t floatCount)
{
    if (m_Buffer != nullptr)
        m_Buffer->Release();
    const int32_t bytes = floatCount * static_cast<int32_t>(sizeof(float));
    m_Buffer = BufferManagerGLES::Get().Acquire(bytes, kDataBufferUniform);
    return static_cast<float*>(m_Buffer->Map(0, bytes, GL_MAP_WRITE_BIT));
}

void UniformBufferTFMethod::Unlock()
{
    m_Buffer->Unmap();
    m_Buffer->MarkUpdated();
}

void UniformBufferTFMethod::Bind(int32_t)
{
    if (m_Buffer != nullptr)
        GetActiveCallLayerGLES()->BindUniformBufferBase(0, m_Buffer->GetName());
}

void UniformBufferTFMethod::AfterDraw()
{
    if (m_Buffer != nullptr)
        m_Buffer->MarkRendered();
}

bool UniformBufferTFMethod::Handles(int32_t boneCount)
{
    const GfxCapsGLES& gles = GetGfxCaps().gles;
    // 48 bytes are three vec4 of 16: a 16,384-byte block holds 341 bones.
    return gles.useUniformBufferSkinning && gles.maxUniformBlockSize / 48 >= boneCount;
}

bool UniformBufferTFMethod::CanHandle(int32_t boneCount) const
{
    return Handles(boneCount);
}

TextureTFMethod::TextureTFMethod(GfxDeviceGLES& device) : TFMethod(kTFMethodTexture), m_Device(device)
{
    for (uint32_t& texture : m_Textures)
        texture = device.GetCallLayer().GenTexture(kDimension2D);
}

TextureTFMethod::~TextureTFMethod()
{
    for (uint32_t& texture : m_Textures)
        m_Device.GetCallLayer().DeleteTexture(texture);
}

float* TextureTFMethod::Lock(int32_t floatCount)
{
    // A texture a draw read since its upload is left to that draw; the bones go into the next one.
    if (m_Drawn)
    {
        m_Current = (m_Current + 1) % kTextureCount;
        m_Drawn = false;
    }
    m_BoneCount = floatCount / kFloatsPerBone;
    // Grows but never shrinks; Unlock uploads m_BoneCount rows, not the array's size.
    if (m_Floats.size() < static_cast<size_t>(floatCount))
        m_Floats.resize(static_cast<size_t>(floatCount));
    return m_Floats.data();
}

void TextureTFMethod::Unlock()
{
    CallLayerGLES& callLayer = m_Device.GetCallLayer();
    // The allocated count starts at 0, so the first upload into a texture replaces its generated
    // name with one that has storage.
    if (m_AllocatedBones[m_Current] < m_BoneCount)
    {
        callLayer.DeleteTexture(m_Textures[m_Current]);
        m_Textures[m_Current] = callLayer.CreateTexture(kDimension2D, 1, kFormatRGBAFloat, false,
                                                        kTexelsPerBone, m_BoneCount, 1, false);
        m_AllocatedBones[m_Current] = m_BoneCount;
    }
    callLayer.UploadTextureSubImage(
        m_Textures[m_Current], kDimension2D, 0, kFormatRGBAFloat, false, 0, 0, 0, kTexelsPerBone, m_BoneCount,
        1, static_cast<size_t>(m_BoneCount) * kFloatsPerBone * sizeof(float), m_Floats.data());
}

void TextureTFMethod::Bind(int32_t)
{
    m_Device.BindTexture(m_Textures[m_Current], kDimension2D, 0, kSamplerKindTexture);
}

void TextureTFMethod::AfterDraw()
{
    // Takes the bone texture off unit 0 again; the next Bind puts it back.
    m_Device.BindTexture(0, kDimension2D, 0, kSamplerKindTexture);
    m_Drawn = true;
}

bool TextureTFMethod::Handles(int32_t boneCount)
{
    // A bone takes one row of texels, so the height sets the limit.
    return GetGfxCaps().maxTextureSize >= boneCount;
}

bool TextureTFMethod::CanHandle(int32_t boneCount) const
{
    return Handles(boneCount);
}
