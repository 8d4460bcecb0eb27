/*
 * Builds Metal sampler states on demand from 8-byte keys and keeps them in a map, so that equal
 * keys share one sampler. SamplerFor decodes a key into a descriptor only when the lookup misses.
 * The cache releases its samplers in the destructor, so callers must not use them after that.
 */
#include "Runtime/gfx_device/metal/SamplerCacheMetal.h"

#include "Platform/Metal/Metal.h"
#include "Runtime/gfx_device/metal/TexturePoolMetal.h"

#include <algorithm>
#include <cstdio>

SamplerCacheMetal::~SamplerCacheMetal()
{
    for (auto& entry : m_Samplers)
        entry.second->Release();
}

MTLSamplerState* SamplerCacheMetal::SamplerFor(MTLDevice& device, const uint8_t (&key)[8])
{
    // A built-in array cannot be a map key. All eight bytes take part in the comparison, so keys
    // that differ only in their flags get separate samplers.
    std::array<uint8_t, 8> bytes;
    std::copy(std::begin(key), std::end(key), bytes.begin());
    const auto found = m_Samplers.find(bytes);
    if (found != m_Samplers.end())
        return found->second;
    const int filter = key[kSamplerKeyFilter];
    const int wrap = key[kSamplerKeyWrap];
    const int anisotropy = key[kSamplerKeyAnisotropy];
    MTLSamplerDescriptor descriptor;
    descriptor.minFilter = filter == 0 ? MTLSamplerMinMagFilterNearest : MTLSamplerMinMagFilterLinear;
    descriptor.magFilter = descriptor.minFilter;
    descriptor.mipFilter = filter == 2 ? MTLSamplerMipFilterLinear : MTLSamplerMipFilterNearest;
    // Level 0 leaves the descriptor's default; level 20 becomes 16.
    if (anisotropy != 0)
        descriptor.maxAnisotropy = static_cast<uint32_t>(std::min(anisotropy, 16));
    const MTLSamplerAddressMode mode =
        wrap == 0 ? MTLSamplerAddressModeRepeat : MTLSamplerAddressModeClampToEdge;
    descriptor.sAddressMode = mode;
    descriptor.tAddressMode = mode;
    descriptor.rAddressMode = mode;
    char label[48];
    std::snprintf(label, sizeof(label), "Sampler_flt%i_wrap%i", filter, wrap);
    descriptor.label = label;
    MTLSamplerState* sampler = device.NewSamplerStateWithDescriptor(descriptor);
    m_Samplers.emplace(bytes, sampler);
    return sampler;
}
