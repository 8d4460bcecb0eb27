#pragma once
#include <cstdint>
#include <utility>
#include <vector>

class Object;

// The objects of one data file under their path IDs.
using FileObjects = std::vector<std::pair<int64_t, Object*>>;

// The object written under the path ID; null when there is none.
inline Object* FindFileObject(const FileObjects& objects, int64_t pathID)
{
    for (const auto& [objectPathID, object] : objects)
        if (objectPathID == pathID)
            return object;
    return nullptr;
}
