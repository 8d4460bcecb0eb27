#pragma once
#include <cstdint>

namespace vantor
{
// A fixed value name and its ID (the CRC-32 of the name).
struct KnownValueName
{
    uint32_t id;
    const char* name;
};

constexpr uint32_t kKnownValueNameCount = 103;
// The entry of "GravityWeight".
constexpr uint32_t kKnownValueGravityWeight = 43;

// The first of the 103 entries, in their fixed order; built on the first call from any thread (the others
// wait for it) and never changed afterwards.
const KnownValueName* GetKnownValueNameTable();

// The ID of an entry; the index must be below 103.
uint32_t GetKnownValueID(uint32_t index);
} // namespace vantor
