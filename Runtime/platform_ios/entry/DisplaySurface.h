#pragma once
#include <cstdint>

struct RenderSurfaceBase;
class CAEAGLLayer;
class CAMetalLayer;
class EAGLContext;
class MTLDevice;
class MTLCommandQueue;
class CAMetalDrawable;
class MTLTexture;

// A render-surface description: {width, height, 1, sample count, 1}.
struct RenderSurfaceDesc
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 1;
    int32_t samples = 1;
    int32_t mipCount = 1;
};

// The native storage a display render surface wraps; with none of it the surface is a placeholder.
struct DisplaySurfaceSource
{
    uint32_t glTexture = 0;
    uint32_t glRenderbuffer = 0;
    void* metalTexture = nullptr;
    // Metal colour: the texture a multisampled colour resolves into; Metal depth: the stencil texture.
    void* metalSecondTexture = nullptr;
    uint32_t format = 0;
};

// What one screen renders into: the screen's own buffer, the offscreen target the engine renders into when
// the rendering size differs from the screen's, an optional multisampled buffer, depth and stencil, and the
// engine's render-surface handles over them. Allocated zero-filled; fields in this order.
struct OxlenDisplaySurfaceBase
{
    RenderSurfaceBase* colorBuffer;
    RenderSurfaceBase* depthBuffer;
    // Made only while the engine renders offscreen: the screen's colour buffer and a depth handle without
    // storage.
    RenderSurfaceBase* systemColorBuffer;
    RenderSurfaceBase* systemDepthBuffer;
    // The video texture cache, its texture and pixel buffer while the target is a cache texture.
    void* cvTextureCache;
    void* cvTextureCacheTexture;
    void* cvPixelBuffer;
    uint32_t targetW;
    uint32_t targetH;
    uint32_t systemW;
    uint32_t systemH;
    // 0 or 1: no multisampling.
    int32_t msaaSamples;
    int32_t useCVTextureCache;
    int32_t srgb;
    int32_t disableDepthAndStencil;
    // A pending engine screenshot is taken from this surface at present.
    int32_t allowScreenshot;
    int32_t api;
};

// The OpenGL ES form: GL object names are 0 when absent.
struct OxlenDisplaySurfaceGLES : OxlenDisplaySurfaceBase
{
    CAEAGLLayer* layer;
    EAGLContext* context;
    uint32_t systemFB;
    uint32_t systemColorRB;
    uint32_t targetFB;
    uint32_t targetRT;
    uint32_t msaaFB;
    uint32_t msaaRB;
    // Over the target texture, made only when both multisampling and an offscreen target exist.
    RenderSurfaceBase* resolvedColorBuffer;
    uint32_t depthRB;
    uint32_t colorFormat;
    uint32_t depthFormat;
};

// The Metal form: the drawable and its texture exist only during a frame.
struct OxlenDisplaySurfaceMTL : OxlenDisplaySurfaceBase
{
    CAMetalLayer* layer;
    MTLDevice* device;
    MTLCommandQueue* commandQueue;
    CAMetalDrawable* drawable;
    MTLTexture* drawableTex;
    MTLTexture* targetColorRT;
    MTLTexture* targetAAColorRT;
    MTLTexture* depthRB;
    MTLTexture* stencilRB;
    uint32_t colorFormat;
};

// A request to rebuild a surface (all signed 32-bit, in this order); sizes of 0 or less mean the screen's.
struct RenderingSurfaceParams
{
    int32_t msaaSampleCount;
    int32_t renderW;
    int32_t renderH;
    int32_t srgb;
    int32_t disableDepthAndStencil;
    int32_t useCVTextureCache;
};
