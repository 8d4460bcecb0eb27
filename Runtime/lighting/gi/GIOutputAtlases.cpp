/*
 * Keeps the textures that the realtime GI systems write their results into, one reference-counted
 * record per atlas hash. PlaceOutput goes from a system GUID through the scene mapping to an
 * atlas, takes a reference, makes missing textures and returns the address where the system's
 * texels start. Written texels are applied later, when UploadPendingTextures finds a pending mark
 * set. A count that falls to zero destroys nothing by itself: the record stays in the table, and
 * can be taken up again, until a release method or the destructor removes it.
 */
#include "Runtime/lighting/gi/GIOutputAtlases.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/lighting/gi/GITextures.h"
#include "Runtime/lighting/gi/RadiosityData.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/TextureUsageMode.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
// Tied to kTexFormatRGBA32, the format GetOrCreateTexture asks for: texel addresses and row
// lengths are computed from it, so the two have to change together.
constexpr int32_t kAtlasBytesPerTexel = 4;

struct AtlasTextureKind
{
    const char* name;
    int32_t usageMode;
};
// Looked up by texture index, so the rows must stay in the order kIrradiance, kDirectional,
// kNormals.
constexpr AtlasTextureKind kAtlasTextureKinds[SystemAtlas::kTextureCount] = {
    {"Oxlen GI SystemTex RGBM", kTexUsageLightmapRGBM},
    {"Oxlen GI SystemTex RGBM", kTexUsageLightmapRGBM},
    {"Oxlen GI SystemTex Directionality", kTexUsageNone},
};

Hash128 HashOfGuid(const Geo::GeoGuid& guid)
{
    Hash128 hash;
    std::memcpy(hash.bytes, guid.bytes, sizeof(hash.bytes));
    return hash;
}

// Counterpart of the placement new in AddReference: the destructor is called by hand and the
// storage goes back under the same memory label. The map entry is left dangling, so the caller has
// to erase it or stop using the map.
void DestroyAtlas(SystemAtlas* atlas)
{
    for (PPtr<Texture2D>& texture : atlas->textures)
        if (Texture2D* object = texture)
            DestroySingleObject(object);
    atlas->~SystemAtlas();
    OXLEN_FREE(kMemGI, atlas);
}
} // namespace

GIOutputAtlases::GIOutputAtlases(const EnlightenSceneMapping& mapping, RadiosityData& radiosityData)
    : m_Mapping(&mapping), m_RadiosityData(radiosityData)
{
}

// Unlike ReleaseAllAtlases this does not look at the reference counts. Systems subtract their
// reference in their destructors, so they have to be gone before the table is.
GIOutputAtlases::~GIOutputAtlases()
{
    for (auto& [hash, atlas] : m_Atlases)
        DestroyAtlas(atlas);
}

SystemAtlas* GIOutputAtlases::AddReference(const Hash128& atlasHash)
{
    const auto found = m_Atlases.find(atlasHash);
    if (found != m_Atlases.end())
    {
        found->second->references.fetch_add(1);
        return found->second;
    }
    void* storage = OXLEN_TRY_MALLOC_ALIGNED(kMemGI, sizeof(SystemAtlas), 16);
    if (storage == nullptr)
        return nullptr;
    // A new record starts with a count of 1, which is already the caller's reference; only the
    // path for a known hash adds one.
    SystemAtlas* atlas = new (storage) SystemAtlas();
    m_Atlases.emplace(atlasHash, atlas);
    return atlas;
}

Texture2D* GIOutputAtlases::GetOrCreateTexture(SystemAtlas& atlas, int32_t textureIndex, int32_t atlasSize)
{
    if (Texture2D* texture = atlas.textures[textureIndex])
        return texture;
    const AtlasTextureKind& kind = kAtlasTextureKinds[textureIndex];
    Texture2D* texture =
        CreateGIOutputTexture(atlasSize, atlasSize, kTexFormatRGBA32, kind.usageMode, kind.name);
    if (texture == nullptr)
        return nullptr;
    atlas.textures[textureIndex] = texture;
    // Marked at once, so that a new texture is applied on the next upload even if no system has
    // written to it by then.
    atlas.uploadPending[textureIndex] = 1;
    return texture;
}

void GIOutputAtlases::CopyNormals(SystemAtlas& atlas, const Hash128& radiositySystemHash, int32_t atlasSize,
                                  int32_t offsetX, int32_t offsetY)
{
    // The texture is requested before the system's data is checked, so an atlas gets its normal
    // texture even when this system has no normals to copy.
    Texture2D* target = GetOrCreateTexture(atlas, SystemAtlas::kNormals, atlasSize);
    const SystemRadiosityData* system = m_RadiosityData.FindSystem(radiositySystemHash);
    const RadiosityNormalTexture* normals = system != nullptr ? system->normalTexture : nullptr;
    if (target == nullptr || normals == nullptr || normals->texels == nullptr)
        return;
    target->UnshareData();
    uint8_t* texels = target->GetWritableImageData(0);
    if (texels == nullptr)
        return;
    // Sizes and offsets come from files: only the part inside the atlas is copied.
    const int32_t left = std::max(offsetX, 0);
    // Clips the source rectangle to the atlas. With offsetX -2, width 8 and atlas size 16, left is
    // 0 and right is 6: six texels per row are copied, starting at source column 0 - (-2) = 2.
    const int32_t right = std::min(offsetX + normals->width, atlasSize);
    const int32_t top = std::max(offsetY, 0);
    const int32_t bottom = std::min(offsetY + normals->height, atlasSize);
    // The left < right test matters as much as the row test: with a rectangle wholly beside the
    // atlas the difference would be negative and turn into a huge size_t length.
    for (int32_t y = top; y < bottom && left < right; ++y)
        std::memcpy(texels + (size_t(y) * size_t(atlasSize) + size_t(left)) * kAtlasBytesPerTexel,
                    normals->texels +
                        (size_t(y - offsetY) * size_t(normals->width) + size_t(left - offsetX)) *
                            kAtlasBytesPerTexel,
                    size_t(right - left) * kAtlasBytesPerTexel);
    atlas.uploadPending[SystemAtlas::kNormals] = 1;
}

uint8_t* GIOutputAtlases::PlaceOutput(const Geo::GeoGuid& systemGuid, int32_t outputIndex,
                                      int32_t outputWidth, int32_t outputHeight, SystemAtlas*& atlas)
{
    // Cleared first, so that each early return below leaves the caller with a null atlas.
    atlas = nullptr;
    const int32_t textureIndex = outputIndex == 1 ? SystemAtlas::kDirectional : SystemAtlas::kIrradiance;
    const EnlightenSystemInformation* system = m_Mapping->FindSystem(HashOfGuid(systemGuid));
    const EnlightenSystemAtlasInformation* atlasInformation =
        system != nullptr ? m_Mapping->GetSystemAtlas(system) : nullptr;
    if (atlasInformation == nullptr || atlasInformation->atlasSize <= 0)
        return nullptr;
    // From here on a reference is held, so a failure further down has to give it back before
    // returning.
    SystemAtlas* placed = AddReference(atlasInformation->atlasHash);
    if (placed == nullptr)
        return nullptr;
    const int32_t atlasSize = atlasInformation->atlasSize;
    Texture2D* texture = GetOrCreateTexture(*placed, textureIndex, atlasSize);
    if (textureIndex == SystemAtlas::kDirectional)
        CopyNormals(*placed, system->radiositySystemHash, atlasSize, system->atlasOffsetX,
                    system->atlasOffsetY);
    uint8_t* texels = nullptr;
    if (texture != nullptr)
    {
        texture->UnshareData();
        texels = texture->GetWritableImageData(0);
    }
    // Offsets and sizes come from files: the window must lie inside the atlas.
    const bool inside = system->atlasOffsetX >= 0 && system->atlasOffsetY >= 0 && outputWidth >= 0 &&
                        outputHeight >= 0 && int64_t(system->atlasOffsetX) + outputWidth <= atlasSize &&
                        int64_t(system->atlasOffsetY) + outputHeight <= atlasSize;
    // The sums are made in 64 bits, so a huge offset cannot wrap around and pass. In an atlas of
    // 512, offset 448 with width 64 ends at 512 and fits; width 65 does not.
    if (texels == nullptr || !inside)
    {
        // Nothing placed: the system will not give the reference back.
        placed->references.fetch_sub(1);
        return nullptr;
    }
    atlas = placed;
    // For offset (64, 2) in an atlas of 512 this is 2 * 512 * 4 + 64 * 4 = 4352 bytes in. The
    // caller steps from row to row by GetAtlasRowBytes, not by its own width, and has to set
    // uploadPending in the returned atlas for later writes to be applied.
    return texels + size_t(system->atlasOffsetY) * size_t(atlasSize) * kAtlasBytesPerTexel +
           size_t(system->atlasOffsetX) * kAtlasBytesPerTexel;
}

int32_t GIOutputAtlases::GetAtlasRowBytes(const Geo::GeoGuid& systemGuid) const
{
    const EnlightenSystemAtlasInformation* atlas = m_Mapping->FindSystemAtlas(HashOfGuid(systemGuid));
    return atlas != nullptr ? atlas->atlasSize * kAtlasBytesPerTexel : 0;
}

Texture2D* GIOutputAtlases::GetSystemAtlasTexture(const Hash128& radiositySystemHash,
                                                  int32_t textureIndex) const
{
    if (textureIndex < 0 || textureIndex >= SystemAtlas::kTextureCount)
        return nullptr;
    for (const EnlightenSystemInformation& system : m_Mapping->m_Systems)
    {
        if (!Hash128Equal(system.radiositySystemHash, radiositySystemHash))
            continue;
        const EnlightenSystemAtlasInformation* information = m_Mapping->GetSystemAtlas(&system);
        const SystemAtlas* atlas = information != nullptr ? FindAtlas(information->atlasHash) : nullptr;
        // The first system with the hash decides: if it has no atlas or no texture yet, the search
        // does not go on to another one.
        return atlas != nullptr ? static_cast<Texture2D*>(atlas->textures[textureIndex]) : nullptr;
    }
    return nullptr;
}

SystemAtlas* GIOutputAtlases::FindAtlas(const Hash128& atlasHash) const
{
    const auto found = m_Atlases.find(atlasHash);
    return found != m_Atlases.end() ? found->second : nullptr;
}

bool GIOutputAtlases::UploadPendingTextures()
{
    bool anyPending = false;
    for (auto& [hash, atlas] : m_Atlases)
        for (int32_t index = 0; index < SystemAtlas::kTextureCount; ++index)
        {
            if (atlas->uploadPending[index] == 0)
                continue;
            // Cleared even if the texture no longer resolves, so such a mark counts as pending
            // once and is not met again on each call.
            atlas->uploadPending[index] = 0;
            anyPending = true;
            if (Texture2D* texture = atlas->textures[index])
                texture->ApplyWithoutMipMaps();
        }
    return anyPending;
}

bool GIOutputAtlases::ReleaseSystemAtlas(const Hash128& atlasHash)
{
    const auto found = m_Atlases.find(atlasHash);
    if (found == m_Atlases.end())
        return false;
    if (found->second->references.load() >= 1)
    {
        ErrorString("Attempting to release atlas texture that is in use. Cannot release texture.");
        return false;
    }
    // The record is destroyed while the iterator still leads to it; erasing first would lose the
    // pointer.
    DestroyAtlas(found->second);
    m_Atlases.erase(found);
    return true;
}

void GIOutputAtlases::ReleaseUnusedAtlases()
{
    for (auto atlas = m_Atlases.begin(); atlas != m_Atlases.end();)
    {
        if (atlas->second->references.load() > 0)
        {
            ++atlas;
            continue;
        }
        DestroyAtlas(atlas->second);
        // erase returns the following entry, so only the branch that keeps an atlas advances the
        // iterator itself.
        atlas = m_Atlases.erase(atlas);
    }
}

void GIOutputAtlases::ReleaseAllAtlases()
{
    for (auto atlas = m_Atlases.begin(); atlas != m_Atlases.end();)
    {
        if (atlas->second->references.load() >= 1)
        {
            ErrorString("Attempting to release atlas texture that is in use. Cannot release texture.");
            ++atlas;
            continue;
        }
        DestroyAtlas(atlas->second);
        atlas = m_Atlases.erase(atlas);
    }
}
