#pragma once
#include <cstdint>

namespace Geo
{
// The kit's 16-byte identifier of a system, probe set, light or environment.
struct GeoGuid
{
    uint8_t bytes[16];
};
} // namespace Geo
