/*
 * Keeps untyped record pointers in one hash map, with no lock and no ownership of what they point
 * to.
 */
#include "Runtime/gfx_device/TextureIdMap.h"

#include <unordered_map>

namespace
{
std::unordered_map<int32_t, void*>& Records()
{
    static std::unordered_map<int32_t, void*> records;
    return records;
}
} // namespace

namespace TextureIdMap
{
void* Find(int32_t textureID)
{
    // A lookup with operator[] would add a null entry for each unknown id.
    const auto found = Records().find(textureID);
    return found != Records().end() ? found->second : nullptr;
}

void Insert(int32_t textureID, void* record)
{
    Records()[textureID] = record;
}

void Erase(int32_t textureID)
{
    Records().erase(textureID);
}
} // namespace TextureIdMap
