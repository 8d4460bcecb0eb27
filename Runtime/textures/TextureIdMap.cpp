/*
 * Maps device texture IDs to texture objects in a heap-allocated map that exists between
 * Initialize and Cleanup. Outside that span the pointer is null, so updates and removals do
 * nothing and queries answer null.
 */
#include "Runtime/textures/TextureIdMap.h"

#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <functional>
#include <map>

namespace
{
using TextureMap = std::map<int32_t, Texture*, std::less<>,
                            StaticLabelAllocator<std::pair<const int32_t, Texture*>, kMemTexture>>;

TextureMap* s_Textures = nullptr;
} // namespace

void TextureIdMap::Initialize()
{
    // A repeated call keeps the existing map and its entries.
    if (s_Textures == nullptr)
        s_Textures = OXLEN_NEW(TextureMap, kMemTexture);
}

void TextureIdMap::Cleanup()
{
    OXLEN_DELETE(s_Textures, kMemTexture);
    // Back to null, so that later calls see no map and Initialize can make a new one.
    s_Textures = nullptr;
}

void TextureIdMap::Update(int32_t textureID, Texture* texture)
{
    // Does not overwrite: an ID already present keeps its first texture until it is removed.
    if (s_Textures != nullptr)
        s_Textures->emplace(textureID, texture);
}

void TextureIdMap::Remove(int32_t textureID)
{
    if (s_Textures != nullptr)
        s_Textures->erase(textureID);
}

Texture* TextureIdMap::Query(int32_t textureID)
{
    if (s_Textures == nullptr)
        return nullptr;
    const auto found = s_Textures->find(textureID);
    return found != s_Textures->end() ? found->second : nullptr;
}
