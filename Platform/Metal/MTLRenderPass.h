#pragma once
#include "Platform/Metal/MTLTexture.h"

#include <cstdint>

// Render pass descriptors of the Metal layer: what each attachment renders into, how its contents are
// loaded at the start of the pass and kept at its end.

enum MTLLoadAction : uint32_t
{
    MTLLoadActionDontCare = 0,
    MTLLoadActionLoad = 1,
    MTLLoadActionClear = 2,
};

enum MTLStoreAction : uint32_t
{
    MTLStoreActionDontCare = 0,
    MTLStoreActionStore = 1,
    MTLStoreActionMultisampleResolve = 2,
};

struct MTLClearColor
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;
};

// An attachment holds no reference of its texture: the pass's encoder retains what it renders into.
struct MTLRenderPassAttachmentDescriptor
{
    MTLTexture* texture = nullptr;
    uint32_t level = 0;
    uint32_t slice = 0;
    uint32_t depthPlane = 0;
    MTLLoadAction loadAction = MTLLoadActionDontCare;
    MTLStoreAction storeAction = MTLStoreActionDontCare;
    MTLTexture* resolveTexture = nullptr;
    uint32_t resolveLevel = 0;
    uint32_t resolveSlice = 0;
};

struct MTLRenderPassColorAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    MTLClearColor clearColor;
};

struct MTLRenderPassDepthAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    double clearDepth = 1.0;
};

struct MTLRenderPassStencilAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    uint32_t clearStencil = 0;
};

struct MTLRenderPassDescriptor
{
    static constexpr int kMaxColorAttachments = 8;

    MTLRenderPassColorAttachmentDescriptor colorAttachments[kMaxColorAttachments];
    MTLRenderPassDepthAttachmentDescriptor depthAttachment;
    MTLRenderPassStencilAttachmentDescriptor stencilAttachment;
};
