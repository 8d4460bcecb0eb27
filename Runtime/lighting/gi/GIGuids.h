#pragma once
#include "Platform/Enlighten/GeoGuid.h"
#include "Runtime/foundation/hash/Hash128.h"

#include <cstring>

// The kit's GUIDs and the engine's 128-bit hashes are the same 16 bytes.
inline Geo::GeoGuid ToGeoGuid(const Hash128& hash)
{
    Geo::GeoGuid guid;
    std::memcpy(guid.bytes, hash.bytes, sizeof(guid.bytes));
    return guid;
}

inline Hash128 ToHash128(const Geo::GeoGuid& guid)
{
    Hash128 hash;
    std::memcpy(hash.bytes, guid.bytes, sizeof(hash.bytes));
    return hash;
}
