#pragma once
#include "Runtime/gfx_device/VertexDeclarationCache.h"

// The vertex declaration of the OpenGL ES and Metal devices: the channel layout itself, which the OpenGL ES
// draw reads when it sets up the vertex attributes and each Metal pipeline builds its vertex descriptor from.
class LayoutVertexDeclaration final : public VertexDeclaration
{
public:
    explicit LayoutVertexDeclaration(const ChannelLayout& channels) : layout(channels) {}

    ChannelLayout layout;
};

// Their declaration cache: declarations are allocated under the device's label and go with the cache.
class LayoutVertexDeclarationCache final : public VertexDeclarationCache
{
public:
    ~LayoutVertexDeclarationCache() override { Clear(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const ChannelLayout& layout) override;
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override;
};
