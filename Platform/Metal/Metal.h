#pragma once
#include "Platform/Foundation/ReferenceCounted.h"
#include "Platform/QuartzCore/CALayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A recording stand-in for the Metal framework: it keeps and checks what it is asked (devices, command
// queues and buffers, textures with their descriptors and labels, layers with their drawables) and draws
// nothing: textures hold no pixels and committed command buffers execute nothing.

enum MTLPixelFormat : uint32_t
{
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatBGRA8Unorm_sRGB = 81,
    MTLPixelFormatDepth32Float = 252,
    MTLPixelFormatStencil8 = 253,
};

enum MTLTextureType : uint32_t
{
    MTLTextureType2D = 2,
    MTLTextureType2DMultisample = 4,
};

class MTLObject : public ReferenceCounted
{
};

struct MTLTextureDescriptor
{
    MTLTextureType textureType = MTLTextureType2D;
    MTLPixelFormat pixelFormat = MTLPixelFormatBGRA8Unorm;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t depth = 1;
    uint32_t arrayLength = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;

    static MTLTextureDescriptor texture2DDescriptorWithPixelFormat(MTLPixelFormat format, uint32_t width,
                                                                   uint32_t height, bool mipmapped);
};

class MTLTexture : public MTLObject
{
public:
    explicit MTLTexture(const MTLTextureDescriptor& descriptor);
    ~MTLTexture() override;

    const MTLTextureDescriptor& Descriptor() const { return m_Descriptor; }
    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    // Textures alive in the process (tests check that released ones are gone).
    static int LiveCount();

private:
    MTLTextureDescriptor m_Descriptor;
    std::string m_Label;
};

class CAMetalDrawable : public MTLObject
{
public:
    // Retains the texture (none: a drawable without texture).
    explicit CAMetalDrawable(MTLTexture* texture);
    ~CAMetalDrawable() override;
    MTLTexture* Texture() const { return m_Texture; }

private:
    MTLTexture* m_Texture;
};

class MTLCommandBuffer : public MTLObject
{
public:
    // Keeps the drawable (retained) to be presented when the buffer is committed.
    void PresentDrawable(CAMetalDrawable* drawable);
    void Commit() { m_Committed = true; }
    bool IsCommitted() const { return m_Committed; }
    const std::vector<CAMetalDrawable*>& PresentedDrawables() const { return m_Presented; }
    ~MTLCommandBuffer() override;

private:
    std::vector<CAMetalDrawable*> m_Presented;
    bool m_Committed = false;
};

class MTLCommandQueue : public MTLObject
{
public:
    // A new command buffer, owned by the caller.
    MTLCommandBuffer* CommandBuffer() { return new MTLCommandBuffer(); }
};

class MTLDevice : public MTLObject
{
public:
    MTLCommandQueue* NewCommandQueue() { return new MTLCommandQueue(); }
    MTLTexture* NewTextureWithDescriptor(const MTLTextureDescriptor& descriptor)
    {
        return new MTLTexture(descriptor);
    }
};

// The process's default device, made on first use.
MTLDevice* MTLCreateSystemDefaultDevice();

struct CGColor
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 0.0;
};

// The layer of a Metal view: its configuration and its drawables, each of the layer's pixel size with a
// texture of the layer's pixel format. Tests may withhold drawables or their textures.
class CAMetalLayer : public CALayer
{
public:
    MTLPixelFormat PixelFormat() const { return m_PixelFormat; }
    void SetPixelFormat(MTLPixelFormat format) { m_PixelFormat = format; }
    MTLDevice* Device() const { return m_Device; }
    void SetDevice(MTLDevice* device) { m_Device = device; }
    bool PresentsWithTransaction() const { return m_PresentsWithTransaction; }
    void SetPresentsWithTransaction(bool value) { m_PresentsWithTransaction = value; }
    bool DrawsAsynchronously() const { return m_DrawsAsynchronously; }
    void SetDrawsAsynchronously(bool value) { m_DrawsAsynchronously = value; }
    CGColor BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(CGColor color) { m_BackgroundColor = color; }
    bool FramebufferOnly() const { return m_FramebufferOnly; }
    void SetFramebufferOnly(bool value) { m_FramebufferOnly = value; }
    // The drawables' size in pixels; (0, 0) until set, when drawables take the bounds times the scale.
    CGSize DrawableSize() const { return m_DrawableSize; }
    void SetDrawableSize(CGSize size) { m_DrawableSize = size; }

    // A new drawable owned by the caller, or none.
    CAMetalDrawable* NextDrawable();
    void SetOffersDrawables(bool drawables, bool textures);

private:
    MTLPixelFormat m_PixelFormat = MTLPixelFormatBGRA8Unorm;
    MTLDevice* m_Device = nullptr;
    bool m_PresentsWithTransaction = false;
    bool m_DrawsAsynchronously = false;
    CGColor m_BackgroundColor;
    bool m_FramebufferOnly = true;
    CGSize m_DrawableSize;
    bool m_OffersDrawables = true;
    bool m_OffersTextures = true;
};
