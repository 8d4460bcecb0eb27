#pragma once
#include <cstdint>

// The identity of an object in the files the persistent manager knows: the file's serialized file index
// and the object's path ID in it. Ordered by file index, then path ID.
struct ObjectKey
{
    int32_t fileIndex = -1;
    int64_t pathID = 0;

    auto operator<=>(const ObjectKey&) const = default;
};
