#pragma once
#include "Platform/Foundation/ReferenceCounted.h"
#include "Platform/Metal/MTLBuffer.h"
#include "Platform/Metal/MTLClasses.h"
#include "Platform/Metal/MTLCommandBuffer.h"
#include "Platform/Metal/MTLPipeline.h"
#include "Platform/Metal/MTLRenderPass.h"
#include "Platform/Metal/MTLSampler.h"
#include "Platform/Metal/MTLTexture.h"
#include "Platform/QuartzCore/CALayer.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A stand-in for the Metal framework: it keeps and checks what it is asked (devices, command queues and
// buffers with every encoded call, textures holding their bytes, samplers, the bundle's classes, layers with
// their drawables) and executes what needs no rasteriser (see MTLCommandBuffer.h); it draws nothing.

class MTLObject : public ReferenceCounted
{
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

class MTLCommandQueue : public MTLObject
{
public:
    // A new command buffer, owned by the caller.
    MTLCommandBuffer* CommandBuffer();
};

class MTLDevice : public MTLObject
{
public:
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    MTLCommandQueue* NewCommandQueue() { return new MTLCommandQueue(); }
    // A new texture owned by the caller; none for the invalid pixel format or an empty size.
    MTLTexture* NewTextureWithDescriptor(const MTLTextureDescriptor& descriptor);
    MTLSamplerState* NewSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor)
    {
        return new MTLSamplerState(descriptor);
    }
    // New buffers owned by the caller (shared storage; the options are kept by no buffer): a copy of the
    // bytes, or zeros. None for length 0.
    MTLBuffer* NewBufferWithBytes(const void* bytes, size_t length, uint32_t options);
    MTLBuffer* NewBufferWithLength(size_t length, uint32_t options);
    // A library of the source (owned by the caller), or none with the error of a failed compile.
    MTLLibrary* NewLibraryWithSource(const std::string& source, NSError* error);
    // A pipeline state (owned by the caller), or none with the error when a function is missing or a test
    // failed it.
    MTLRenderPipelineState*
    NewRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor& descriptor, NSError* error);
    MTLDepthStencilState* NewDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor& descriptor)
    {
        return new MTLDepthStencilState(descriptor);
    }

private:
    std::string m_Name = "Oxlen Metal layer";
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
