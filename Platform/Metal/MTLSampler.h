/*
 * Describes how a texture is sampled and wraps that description in a reference-counted state. A
 * default descriptor samples the nearest texel, uses no mip levels and clamps on all three axes;
 * the state offers no way to change its descriptor after construction.
 */
#pragma once
#include "Platform/Foundation/ReferenceCounted.h"

#include <cstdint>
#include <string>

// Samplers of the Metal layer: a sampler state keeps the descriptor it was made from.

enum MTLSamplerMinMagFilter : uint32_t
{
    MTLSamplerMinMagFilterNearest = 0,
    MTLSamplerMinMagFilterLinear = 1,
};

enum MTLSamplerMipFilter : uint32_t
{
    MTLSamplerMipFilterNotMipmapped = 0,
    MTLSamplerMipFilterNearest = 1,
    MTLSamplerMipFilterLinear = 2,
};

enum MTLSamplerAddressMode : uint32_t
{
    MTLSamplerAddressModeClampToEdge = 0,
    // Repeat is 2 and not 1, as in Metal's own enum, so these values are not a running index.
    MTLSamplerAddressModeRepeat = 2,
};

struct MTLSamplerDescriptor
{
    MTLSamplerMinMagFilter minFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMinMagFilter magFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMipFilter mipFilter = MTLSamplerMipFilterNotMipmapped;
    uint32_t maxAnisotropy = 1;
    MTLSamplerAddressMode sAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode tAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode rAddressMode = MTLSamplerAddressModeClampToEdge;
    std::string label;
};

class MTLSamplerState : public ReferenceCounted
{
public:
    // Taken by value and moved, so later changes to the caller's descriptor do not reach the
    // state.
    explicit MTLSamplerState(MTLSamplerDescriptor descriptor) : m_Descriptor(std::move(descriptor)) {}
    const MTLSamplerDescriptor& Descriptor() const { return m_Descriptor; }
    const std::string& Label() const { return m_Descriptor.label; }

private:
    MTLSamplerDescriptor m_Descriptor;
};
