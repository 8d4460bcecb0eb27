/*
 * Files textures by device ID in a function-local static map, with a separate flag deciding
 * whether the registry counts as existing. Each operation tests the flag first, so the map is not
 * even constructed by updates, removals or queries made before Initialize.
 */
#include "Runtime/textures/TextureRegistry.h"

#include "Runtime/foundation/containers/LabelledAllocator.h"

#include <functional>
#include <map>

namespace
{
using TextureMap = std::map<int32_t, Texture*, std::less<>,
                            StaticLabelAllocator<std::pair<const int32_t, Texture*>, kMemTexture>>;

// An empty map allocates nothing, so the map exists without memory of its own until a texture is filed.
TextureMap& Textures()
{
    static TextureMap textures;
    return textures;
}

bool s_Exists = false;
} // namespace

void TextureRegistry::Initialize()
{
    s_Exists = true;
}

void TextureRegistry::Cleanup()
{
    // The map object itself outlives this call, so its entries must be cleared or they would
    // reappear after another Initialize.
    Textures().clear();
    s_Exists = false;
}

void TextureRegistry::Update(int32_t textureID, Texture* texture)
{
    // An entry for a reused ID must be removed first, because emplace leaves an existing one in
    // place.
    if (s_Exists)
        Textures().emplace(textureID, texture);
}

void TextureRegistry::Remove(int32_t textureID)
{
    if (s_Exists)
        Textures().erase(textureID);
}

Texture* TextureRegistry::Query(int32_t textureID)
{
    if (!s_Exists)
        return nullptr;
    const auto found = Textures().find(textureID);
    return found != Textures().end() ? found->second : nullptr;
}
