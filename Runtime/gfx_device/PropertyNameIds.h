#pragma once
#include <cstdint>

// Ids of shader property names as the materials subsystem interns them: ordinary names get dense ids from 0,
// names the device supplies itself (built-in vectors, matrices, textures) tagged ids with a top bit set.
// The device reaches the registry through ServiceSlot<PropertyNameIds> (seam: installed by the materials
// subsystem; without it every name has id -1).
class PropertyNameIds
{
public:
    virtual ~PropertyNameIds() = default;
    // Interns the name when it is new.
    virtual int32_t GetPropertyNameId(const char* name) = 0;
};

constexpr int32_t kNoPropertyNameId = -1;
constexpr uint32_t kBuiltinPropertyNameIdBase = 0x40000000u;

// The id of a name; -1 without a registry.
int32_t PropertyNameIdOf(const char* name);

// Ordinary names and -1 are the ones property sheets keep; the tagged built-in ids are the device's.
inline bool IsSheetPropertyNameId(int32_t nameId)
{
    return static_cast<uint32_t>(nameId) < kBuiltinPropertyNameIdBase || nameId == kNoPropertyNameId;
}
