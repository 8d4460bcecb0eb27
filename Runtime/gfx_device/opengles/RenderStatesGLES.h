#pragma once
#include "Runtime/gfx_device/RenderStateDescriptions.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>

// Bits of BlendStateGLES::kind.
constexpr uint16_t kBlendKindMinMax = 1;
constexpr uint16_t kBlendKindAdvanced = 2;

// The OpenGL ES state objects: each holds its description and the GL values translated from it.
struct BlendStateGLES : BlendState
{
    BlendStateDesc description;
    uint16_t glFactors[4] = {}; // source colour, destination colour, source alpha, destination alpha
    uint16_t glColorEquation = 0;
    uint16_t glAlphaEquation = 0;
    uint16_t kind = 0;

    bool IsOpaque() const;
};

struct DepthStateGLES : DepthState
{
    DepthStateDesc description;
    uint16_t glFunction = 0;
};

struct StencilStateGLES : StencilState
{
    StencilStateDesc description;
    // Front then back: compare function, pass, fail and depth-fail operations.
    uint16_t glValues[8] = {};
};

struct RasterStateGLES : RasterState
{
    RasterStateDesc description;
};

BlendStateGLES MakeBlendStateGLES(const BlendStateDesc& description);
DepthStateGLES MakeDepthStateGLES(const DepthStateDesc& description);
StencilStateGLES MakeStencilStateGLES(const StencilStateDesc& description);

// One state object per distinct description, ordered by the description's bytes. A record's address stays
// valid until the cache is destroyed; nothing is removed before.
template <typename Description, typename Record> class StateCacheGLES
{
public:
    template <typename Build> const Record* Get(const Description& description, Build build)
    {
        Key key;
        std::memcpy(key.data(), &description, sizeof(Description));
        auto found = m_Records.find(key);
        if (found == m_Records.end())
            found = m_Records.emplace(key, build(description)).first;
        return &found->second;
    }
    size_t Size() const { return m_Records.size(); }

private:
    using Key = std::array<uint8_t, sizeof(Description)>;
    std::map<Key, Record> m_Records;
};

// The device's four caches.
struct RenderStateCachesGLES
{
    const BlendStateGLES* Blend(const BlendStateDesc& description);
    const DepthStateGLES* Depth(const DepthStateDesc& description);
    const StencilStateGLES* Stencil(const StencilStateDesc& description);
    const RasterStateGLES* Raster(const RasterStateDesc& description);

    StateCacheGLES<BlendStateDesc, BlendStateGLES> blend;
    StateCacheGLES<DepthStateDesc, DepthStateGLES> depth;
    StateCacheGLES<StencilStateDesc, StencilStateGLES> stencil;
    StateCacheGLES<RasterStateDesc, RasterStateGLES> raster;
};
