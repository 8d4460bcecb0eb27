#pragma once
#include <cstdint>

// One per-draw property: its name id, its kind (1 vector, 4 matrix), its component count, its texture
// dimension (not 0 for a texture, whose value is its texture id) and where its value starts in the list's
// values, in 32-bit units.
struct ShaderPropertyEntry
{
    int32_t nameId = 0;
    uint8_t type = 0;
    uint8_t componentCount = 0;
    uint8_t textureDimension = 0;
    uint8_t reserved = 0;
    int32_t valueIndex = 0;
};

constexpr uint8_t kShaderPropertyVector = 1;
constexpr uint8_t kShaderPropertyMatrix = 4;

// The per-draw properties of a draw: a vector's four values, a matrix's sixteen (columns first), a texture's
// id.
struct ShaderPropertyList
{
    const ShaderPropertyEntry* entries = nullptr;
    int32_t count = 0;
    const uint32_t* values = nullptr;
};
