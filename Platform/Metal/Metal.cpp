/*
 * Makes the layer's textures, buffers, libraries, pipelines and drawables, and answers null to
 * requests it refuses. Library and pipeline creation first ask for a failure a test has armed,
 * then do the real work. A drawable holds its own reference to its texture, and its size and
 * format follow the layer's settings at the time of the call.
 */
#include "Platform/Metal/Metal.h"

#include <cmath>

CAMetalDrawable::CAMetalDrawable(MTLTexture* texture) : m_Texture(texture)
{
    if (m_Texture != nullptr)
        m_Texture->Retain();
}

CAMetalDrawable::~CAMetalDrawable()
{
    if (m_Texture != nullptr)
        m_Texture->Release();
}

MTLTexture* MTLDevice::NewTextureWithDescriptor(const MTLTextureDescriptor& descriptor)
{
    if (descriptor.pixelFormat == MTLPixelFormatInvalid || descriptor.width == 0 || descriptor.height == 0)
        return nullptr;
    return new MTLTexture(descriptor);
}

MTLBuffer* MTLDevice::NewBufferWithBytes(const void* bytes, size_t length, uint32_t)
{
    return length != 0 ? new MTLBuffer(bytes, length) : nullptr;
}

MTLBuffer* MTLDevice::NewBufferWithLength(size_t length, uint32_t options)
{
    return NewBufferWithBytes(nullptr, length, options);
}

MTLLibrary* MTLDevice::NewLibraryWithSource(const std::string& source, NSError* error)
{
    NSError failure;
    if (MTLTakeCompileFailure(failure))
    {
        if (error != nullptr)
            *error = failure;
        return nullptr;
    }
    return new MTLLibrary(source);
}

MTLRenderPipelineState*
MTLDevice::NewRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor& descriptor, NSError* error)
{
    NSError failure;
    if (!MTLTakePipelineFailure(failure) && descriptor.vertexFunction != nullptr &&
        descriptor.fragmentFunction != nullptr)
        return new MTLRenderPipelineState(descriptor);
    // An armed failure that carries a description keeps it; an empty one means the refusal came
    // from a missing function, so that text is filled in.
    if (failure.localizedDescription.empty())
        failure = NSError{"Pipeline has no function", "A vertex and a fragment function are required"};
    if (error != nullptr)
        *error = failure;
    return nullptr;
}

MTLCommandBuffer* MTLCommandQueue::CommandBuffer()
{
    return new MTLCommandBuffer();
}

MTLDevice* MTLCreateSystemDefaultDevice()
{
    static MTLDevice* const device = new MTLDevice();
    return device;
}

CAMetalDrawable* CAMetalLayer::NextDrawable()
{
    if (!m_OffersDrawables)
        return nullptr;
    MTLTexture* texture = nullptr;
    if (m_OffersTextures)
    {
        // Both sides must be positive for the set size to count. Otherwise bounds of 100 x 50 at
        // scale 2 give a 200 x 100 texture.
        const bool sizeSet = m_DrawableSize.width > 0.0 && m_DrawableSize.height > 0.0;
        const CGSize size =
            sizeSet ? m_DrawableSize
                    : CGSize{Bounds().size.width * ContentsScale(), Bounds().size.height * ContentsScale()};
        MTLTextureDescriptor descriptor = MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(
            m_PixelFormat, static_cast<uint32_t>(std::lround(size.width)),
            static_cast<uint32_t>(std::lround(size.height)), false);
        texture = new MTLTexture(descriptor);
    }
    CAMetalDrawable* drawable = new CAMetalDrawable(texture);
    // The drawable has retained the texture, so the creating reference is dropped here; the
    // texture then goes with the drawable instead of leaking.
    if (texture != nullptr)
        texture->Release();
    return drawable;
}

void CAMetalLayer::SetOffersDrawables(bool drawables, bool textures)
{
    m_OffersDrawables = drawables;
    m_OffersTextures = textures;
}
