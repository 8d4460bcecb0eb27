#pragma once
#include "Platform/Enlighten/GeoGuid.h"

#include <cstdint>

// The fixed headers of the kit's objects as this layer lays them out (README.md); every value in the device's
// byte order, every reserved word 0.
namespace Enlighten
{
struct InputWorkspaceHeader
{
    Geo::GeoGuid systemGuid;
};

struct MaterialDataHeader
{
    int32_t albedoWidth;
    int32_t albedoHeight;
    uint32_t reserved[2];
};

struct RadSystemCoreHeader
{
    // Bit 0 of the flags: the system has a directional output.
    static constexpr uint32_t kDirectionalOutputFlag = 1u;
    Geo::GeoGuid systemGuid;
    int32_t outputWidth;
    int32_t outputHeight;
    int32_t albedoWidth;
    int32_t albedoHeight;
    uint32_t flags;
    uint32_t reserved[3];
};

struct RadProbeSetCoreHeader
{
    Geo::GeoGuid probeSetGuid;
    int32_t probeCount;
    uint32_t reserved[27];
};

// Block 1 of an input workspace: one record per input point.
struct InputWorkspaceDebugPoint
{
    float position[3];
    float surfaceArea;
    float texelUv[2];
    uint32_t pointId;
};

// Block 1 of the albedo workspace material data: one record per chart, the texel rectangle a material covers.
struct MaterialChart
{
    Geo::GeoGuid materialId;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

static_assert(sizeof(InputWorkspaceHeader) == 16);
static_assert(sizeof(MaterialDataHeader) == 16);
static_assert(sizeof(RadSystemCoreHeader) == 48);
static_assert(sizeof(RadProbeSetCoreHeader) == 128);
static_assert(sizeof(InputWorkspaceDebugPoint) == 28);
static_assert(sizeof(MaterialChart) == 32);
} // namespace Enlighten
