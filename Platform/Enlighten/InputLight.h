#pragma once
#include <cstddef>
#include <cstdint>

namespace Enlighten
{
// A light as the kit takes it (160 bytes). The engine sets the type to -1 and the flag byte to 1 and clears
// the rest before it fills the record.
struct InputLight
{
    // Spot 0, point 1, directional 2; -1 for none.
    int32_t type;
    uint8_t flag;
    uint8_t reserved0[11];
    // World position, w = 1.
    float position[4];
    // Forward axis, w = 0; zero for point lights.
    float direction[4];
    uint8_t reserved1[32];
    // Linear r, g, b; a unconverted.
    float colour[4];
    int32_t reserved2;
    float range;
    // Radians.
    float coneAngle;
    float innerConeAngle;
    uint8_t reserved3[24];
    const float* falloffTable;
    uint8_t reserved4[16];
};
static_assert(sizeof(InputLight) == 160);
static_assert(offsetof(InputLight, position) == 16 && offsetof(InputLight, direction) == 32);
static_assert(offsetof(InputLight, colour) == 80 && offsetof(InputLight, reserved2) == 96);
static_assert(offsetof(InputLight, range) == 100 && offsetof(InputLight, coneAngle) == 104);
static_assert(offsetof(InputLight, innerConeAngle) == 108 && offsetof(InputLight, falloffTable) == 136);
} // namespace Enlighten
