#pragma once
#include "Platform/RakNet/BitStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The identity of a network view: a scene view's ID with its level prefix, or an ID allocated from a batch.
// All zero is the unassigned ID.
struct NetworkViewID
{
    uint32_t levelPrefix = 0;
    uint32_t id = 0;
    // 1 for a view of a scene, 0 for an allocated one.
    uint32_t isSceneID = 0;

    bool operator==(const NetworkViewID& other) const = default;
    bool IsUnassigned() const { return *this == NetworkViewID(); }

    static NetworkViewID Scene(uint32_t sceneID, uint32_t prefix)
    {
        return NetworkViewID{prefix, sceneID, 1};
    }
    static NetworkViewID Allocated(uint32_t allocatedID) { return NetworkViewID{0, allocatedID, 0}; }

    // "SceneID: <id> Level Prefix: <prefix>" or "AllocatedID: <id>", at most 127 characters.
    std::string ToString() const;

    // The wire form, 16 or 32 bits: prefix 0 0 then the prefix in 4 and the ID in 10 bits (a scene ID below
    // 1024 with a prefix up to 15); 0 1 then 14 bits (an allocated ID up to 16383); 1 0 0 then 15 and 14 bits
    // (any other scene ID up to 16383 with a prefix up to 32767); 1 0 1 then 29 bits (an allocated ID up to
    // 536870911). An ID outside these ranges has no wire form: nothing is written, the error is reported and
    // the answer is false, so that no message goes out with the ID missing.
    bool Write(RakNet::BitStream& stream) const;
    // Reads the wire form. Fails, leaving the zero ID and the stream's read position as they were, when the
    // stream holds too few bits or the prefix is the reserved 1 1.
    bool Read(RakNet::BitStream& stream);
};

struct NetworkViewIDHash
{
    size_t operator()(const NetworkViewID& viewID) const
    {
        return (size_t(viewID.levelPrefix) * 0x9E3779B97F4A7C15ull) ^ (size_t(viewID.id) << 1) ^
               viewID.isSceneID;
    }
};
