#include "Platform/Metal/Metal.h"

#include <atomic>
#include <cmath>

namespace
{
std::atomic<int> s_LiveTextures{0};
} // namespace

MTLTextureDescriptor MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(MTLPixelFormat format,
                                                                              uint32_t width, uint32_t height,
                                                                              bool mipmapped)
{
    MTLTextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = width;
    descriptor.height = height;
    if (mipmapped)
    {
        uint32_t largest = width > height ? width : height;
        descriptor.mipmapLevelCount = 1;
        while (largest > 1)
        {
            largest /= 2;
            ++descriptor.mipmapLevelCount;
        }
    }
    return descriptor;
}

MTLTexture::MTLTexture(const MTLTextureDescriptor& descriptor) : m_Descriptor(descriptor)
{
    ++s_LiveTextures;
}

MTLTexture::~MTLTexture()
{
    --s_LiveTextures;
}

int MTLTexture::LiveCount()
{
    return s_LiveTextures.load();
}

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

void MTLCommandBuffer::PresentDrawable(CAMetalDrawable* drawable)
{
    drawable->Retain();
    m_Presented.push_back(drawable);
}

MTLCommandBuffer::~MTLCommandBuffer()
{
    for (CAMetalDrawable* drawable : m_Presented)
        drawable->Release();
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
    if (texture != nullptr)
        texture->Release();
    return drawable;
}

void CAMetalLayer::SetOffersDrawables(bool drawables, bool textures)
{
    m_OffersDrawables = drawables;
    m_OffersTextures = textures;
}
