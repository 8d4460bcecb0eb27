#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

class MTLDevice;
class MTLSamplerState;

// The Metal device's sampler states by 8-byte sampler key (TexturePoolMetal.h), each made once and kept
// until the cache goes.
class SamplerCacheMetal
{
public:
    SamplerCacheMetal() = default;
    ~SamplerCacheMetal();
    SamplerCacheMetal(const SamplerCacheMetal&) = delete;
    SamplerCacheMetal& operator=(const SamplerCacheMetal&) = delete;

    // The key's sampler, made on the device at first use: min and mag filter Nearest for point, else Linear;
    // mip filter Linear only for trilinear; anisotropy min(level, 16) unless 0; Repeat for wrap 0, else
    // ClampToEdge; label "Sampler_flt<filter>_wrap<wrap>".
    MTLSamplerState* SamplerFor(MTLDevice& device, const uint8_t (&key)[8]);
    size_t Size() const { return m_Samplers.size(); }

private:
    std::map<std::array<uint8_t, 8>, MTLSamplerState*> m_Samplers;
};
