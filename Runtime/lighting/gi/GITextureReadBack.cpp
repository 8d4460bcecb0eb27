#include "Runtime/lighting/gi/GITextureReadBack.h"

#include "Platform/Enlighten/KitQueries.h"
#include "Runtime/foundation/hash/SpookyHash.h"
#include "Runtime/lighting/gi/RadiosityData.h"

#include <cstring>

Hash128 GetGITextureKey(const Hash128& systemGuid, int32_t type, int32_t albedoUpdateCounter,
                        int32_t outputTextureUpdateCounter)
{
    uint64_t words[2];
    std::memcpy(words, systemGuid.bytes, sizeof(words));
    SpookyHash128(&type, sizeof(type), words[0], words[1]);
    const bool followsAlbedo = type == kGITextureAlbedo || type == kGITextureEmission;
    const int32_t counter = followsAlbedo ? albedoUpdateCounter : outputTextureUpdateCounter;
    SpookyHash128(&counter, sizeof(counter), words[0], words[1]);
    Hash128 key;
    std::memcpy(key.bytes, words, sizeof(words));
    return key;
}

int32_t GetInputPointCount(const SystemRadiosityData* system)
{
    if (system == nullptr || system->inputWorkspace == nullptr)
        return -1;
    return Enlighten::GetNumberOfPointsInInputWorkspace(system->inputWorkspace);
}
