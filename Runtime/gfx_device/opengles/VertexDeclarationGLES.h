#pragma once
#include "Runtime/gfx_device/VertexDeclarationCache.h"

// The OpenGL ES device's vertex declaration: the channel layout itself, which the draw reads when it sets up
// the vertex attributes.
class VertexDeclarationGLES final : public VertexDeclaration
{
public:
    explicit VertexDeclarationGLES(const ChannelLayout& channels) : layout(channels) {}

    ChannelLayout layout;
};

// The OpenGL ES device's declaration cache: declarations are allocated under the device's label.
class VertexDeclarationCacheGLES final : public VertexDeclarationCache
{
public:
    ~VertexDeclarationCacheGLES() override { Clear(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const ChannelLayout& layout) override;
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override;
};
