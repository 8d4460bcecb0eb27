/*
 * Copies a system's GI data into a new texture for display, and builds the keys that tell when
 * such a copy is out of date. CreateGITexture settles format and size by type, gathers the pixels
 * and uploads them. Irradiance and directionality come from a rectangle of the system's atlas
 * texture; albedo, emission and input lighting come from FillChunkPixels, which gets the lighting
 * through CopyInputLighting. A terrain split into chunks ends up in one texture, either by
 * widening the atlas rectangle or by joining one block per chunk.
 */
#include "Runtime/lighting/gi/GITextureReadBack.h"

#include "Platform/Enlighten/KitHeaders.h"
#include "Platform/Enlighten/KitQueries.h"
#include "Runtime/foundation/hash/SpookyHash.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/lighting/gi/EnlightenRuntimeManager.h"
#include "Runtime/lighting/gi/GITextures.h"
#include "Runtime/lighting/gi/HLRTManager.h"
#include "Runtime/lighting/gi/RadiosityData.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/TextureUsageMode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <vector>

Hash128 GetGITextureKey(const Hash128& systemGuid, int32_t type, int32_t albedoUpdateCounter,
                        int32_t outputTextureUpdateCounter)
{
    uint64_t words[2];
    std::memcpy(words, systemGuid.bytes, sizeof(words));
    // Each call continues from the words the last one left, so the key depends on the GUID, the
    // type and the counter together.
    SpookyHash128(&type, sizeof(type), words[0], words[1]);
    // Raising the albedo counter from 4 to 5 changes the keys of types 1 and 2 and leaves those of
    // 3, 4 and 7 alone.
    const bool followsAlbedo = type == kGITextureAlbedo || type == kGITextureEmission;
    const int32_t counter = followsAlbedo ? albedoUpdateCounter : outputTextureUpdateCounter;
    SpookyHash128(&counter, sizeof(counter), words[0], words[1]);
    Hash128 key;
    std::memcpy(key.bytes, words, sizeof(words));
    return key;
}

int32_t GetInputPointCount(const SystemRadiosityData* system)
{
    // The -1 keeps a missing workspace apart from a workspace with 0 points.
    if (system == nullptr || system->inputWorkspace == nullptr)
        return -1;
    return Enlighten::GetNumberOfPointsInInputWorkspace(system->inputWorkspace);
}

namespace
{
// The stored colour space of the albedo, directional and input lighting copies.
constexpr int32_t kStoredSRGB = 1;

// What CreateGITexture applies to the new texture: the usage mode at creation, the colour space
// only when it is not negative, the filter after the upload.
struct GITextureFormat
{
    int32_t usageMode;
    int32_t colorSpace;
    bool pointFilter;
};

// Usage mode, stored colour space (-1: the texture's default) and point filtering per type.
bool GetGITextureFormat(int32_t type, GITextureFormat& format)
{
    switch (type)
    {
    case kGITextureAlbedo:
        format = {kTexUsageNone, kStoredSRGB, true};
        return true;
    case kGITextureEmission:
        format = {kTexUsageLightmapRGBM, -1, true};
        return true;
    case kGITextureIrradiance:
        format = {kTexUsageLightmapRGBM, -1, false};
        return true;
    case kGITextureDirectionality:
        format = {kTexUsageNone, kStoredSRGB, false};
        return true;
    case kGITextureInputLighting:
        format = {kTexUsageNone, kStoredSRGB, true};
        return true;
    // Types outside the list, such as 5, leave the format unset, so the result must be checked
    // before the format is read.
    default:
        return false;
    }
}

uint8_t ToByte(float channel)
{
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

Hash128 EnlightenRuntimeManager::GetGITextureKey(const Hash128& systemGuid, int32_t type) const
{
    // The leading :: is needed because the member of the same name hides the free function here.
    return ::GetGITextureKey(systemGuid, type, m_AlbedoUpdateCounter, m_OutputTextureUpdateCounter);
}

int32_t EnlightenRuntimeManager::GetInputPointCount(const Hash128& systemGuid)
{
    if (m_GuidToDataHash.find(systemGuid) == m_GuidToDataHash.end())
        return -1;
    return ::GetInputPointCount(m_RadiosityData.FindSystem(GetDataHash(systemGuid)));
}

// Appends one record per input point and does not clear the vector, so records already in it stay
// in front. The false returns come before anything is appended; a workspace without points returns
// true and adds nothing.
bool EnlightenRuntimeManager::CopyInputLighting(const Hash128& systemGuid,
                                                std::vector<GIInputLightingRecord>& out)
{
    if (m_GuidToDataHash.find(systemGuid) == m_GuidToDataHash.end() || m_UpdateManager == nullptr)
        return false;
    const SystemRadiosityData* system = m_RadiosityData.FindSystem(GetDataHash(systemGuid));
    if (system == nullptr || system->inputWorkspace == nullptr)
        return false;
    const int32_t points = Enlighten::GetNumberOfPointsInInputWorkspace(system->inputWorkspace);
    // Four floats per point, so 100 points take 400. The clamp keeps a negative count from
    // becoming a huge size.
    std::vector<float> lighting(size_t(std::max(points, 0)) * 4, 0.0f);
    Geo::GeoGuid guid;
    std::memcpy(guid.bytes, systemGuid.bytes, sizeof(guid.bytes));
    // Keep this order: the copy is requested, the manager is flushed, and only then are the values
    // read. The vector must stay alive and unresized throughout; floats the manager does not write
    // keep their initial zero.
    m_UpdateManager->CopyInputLighting(guid, {lighting.data(), lighting.size()});
    m_UpdateManager->Flush();
    for (int32_t index = 0; index < points; ++index)
    {
        Enlighten::InputWorkspaceDebugPoint point = {};
        float colour[3] = {};
        Enlighten::GetInputWorkspaceDebugPoint(system->inputWorkspace, index, point);
        Enlighten::GetInputWorkspaceLitDebugPoint(system->inputWorkspace, lighting.data(), index, colour);
        GIInputLightingRecord record = {};
        // Keeps the low 24 bits of the point's ID and sets the top byte to 1: 0xAB000005 becomes
        // 0x01000005.
        record.pointWord = (point.pointId & 0x00FFFFFFu) | 0x01000000u;
        record.colour[0] = colour[0];
        record.colour[1] = colour[1];
        record.colour[2] = colour[2];
        record.colour[3] = 1.0f;
        // The copy takes exactly the bytes in front of pointId. The assertion stops the build if
        // either struct changes so that the copy would run into the ID or fall short of it.
        static_assert(sizeof(record.debugWords) == offsetof(Enlighten::InputWorkspaceDebugPoint, pointId));
        std::memcpy(record.debugWords, &point, sizeof(record.debugWords));
        out.push_back(record);
    }
    return true;
}

// Fills one system's block of width x height texels, four bytes each; the caller provides room for
// all of them. The atlas-backed types are refused here, as CreateGITexture copies those itself.
bool EnlightenRuntimeManager::FillChunkPixels(const Hash128& guid, int32_t type, int32_t width,
                                              int32_t height, uint32_t* pixels)
{
    SystemRadiosityData* system = m_RadiosityData.FindSystem(GetDataHash(guid));
    const size_t bytes = size_t(width) * size_t(height) * 4;
    switch (type)
    {
    case kGITextureAlbedo:
    case kGITextureEmission:
    {
        // The pointers are read as they stand, not through the calls that create the buffers, so a
        // system without a buffer yields false instead of a blank image.
        const uint8_t* buffer = system == nullptr          ? nullptr
                                : type == kGITextureAlbedo ? system->albedoTextureData
                                                           : system->emissiveTextureData;
        int32_t albedoWidth = 0, albedoHeight = 0;
        // A non-null buffer implies a non-null system, which the size query needs. A chunk whose
        // albedo size differs from the block is refused, since the copy below assumes equal row
        // lengths.
        if (buffer == nullptr || !RadiosityData::GetAlbedoTextureSize(*system, albedoWidth, albedoHeight) ||
            albedoWidth != width || albedoHeight != height)
            return false;
        std::memcpy(pixels, buffer, bytes);
        return true;
    }
    case kGITextureInputLighting:
    {
        std::vector<GIInputLightingRecord> records;
        if (!CopyInputLighting(guid, records))
            return false;
        // There can be fewer points than texels; the spare ones stay zero in alpha too, while
        // texels with a point get alpha 255.
        std::memset(pixels, 0, bytes);
        // The second bound matters for terrain: the block size comes from the first chunk's
        // points, and the points of a larger chunk beyond it are dropped.
        for (size_t index = 0; index < records.size() && index < size_t(width) * size_t(height); ++index)
        {
            const float* colour = records[index].colour;
            const uint8_t texel[4] = {ToByte(colour[0]), ToByte(colour[1]), ToByte(colour[2]), 255};
            std::memcpy(pixels + index, texel, sizeof(texel));
        }
        return true;
    }
    default:
        return false;
    }
}

// Returns null when the type is unknown or any needed data is missing. Those exits all come before
// a texture exists, so there is nothing to release on them.
Texture2D* EnlightenRuntimeManager::CreateGITexture(const Hash128& systemGuid, int32_t type)
{
    GITextureFormat format;
    if (!GetGITextureFormat(type, format))
        return nullptr;
    const EnlightenSceneMapping& mapping = ActiveMapping();
    // The GUID is looked up in the table before its data hash is asked for; an unknown one ends in
    // the null return below.
    SystemRadiosityData* data = m_GuidToDataHash.find(systemGuid) != m_GuidToDataHash.end()
                                    ? m_RadiosityData.FindSystem(GetDataHash(systemGuid))
                                    : nullptr;
    if (data == nullptr || data->systemCore == nullptr)
        return nullptr;
    int32_t width = 0, height = 0;
    if (type == kGITextureAlbedo || type == kGITextureEmission)
    {
        if (!RadiosityData::GetAlbedoTextureSize(*data, width, height))
            return nullptr;
    }
    else if (type == kGITextureInputLighting)
    {
        const int32_t points = GetInputPointCount(systemGuid);
        if (points <= 0)
            return nullptr;
        // A nearly square layout with room for all points: 10 points give width 3 and height 4 (10
        // / 3 + 1, truncated). An exact square gets a spare row, so 9 points also give 3 x 4.
        width = std::max(static_cast<int32_t>(std::sqrt(float(points))), 1);
        height = static_cast<int32_t>(float(points) / float(width) + 1.0f);
    }
    else if (!Enlighten::GetOutputSize(data->systemCore, width, height))
        return nullptr;
    if (width <= 0 || height <= 0)
        return nullptr;

    const int32_t systemIndex = mapping.FindSystemIndex(systemGuid);
    if (systemIndex < 0)
        return nullptr;
    const EnlightenSystemInformation& system = mapping.m_Systems[size_t(systemIndex)];
    int32_t chunksX = 1, chunksY = 1;
    const bool chunked = mapping.GetTerrainChunkCounts(systemGuid, chunksX, chunksY);
    std::vector<uint32_t> pixels;

    if (type == kGITextureIrradiance || type == kGITextureDirectionality)
    {
        Texture2D* atlas =
            GetSystemAtlasTexture(system.radiositySystemHash, type == kGITextureIrradiance ? 0 : 1);
        const EnlightenSystemAtlasInformation* atlasInformation = mapping.GetSystemAtlas(&system);
        if (atlas == nullptr || atlasInformation == nullptr || atlas->GetTextureData() == nullptr)
            return nullptr;
        if (chunked)
        {
            // Neighbouring chunks share one line of texels, which is counted once: 2 chunks of
            // width 33 cover 2 * 32 + 1 = 65.
            width = chunksX * (width - 1) + 1;
            height = chunksY * (height - 1) + 1;
        }
        const int32_t atlasSize = atlas->GetDataWidth();
        // Must precede the copy: a negative offset would turn into a huge index in the size_t
        // casts, and a rectangle past the edge would read outside the atlas.
        if (system.atlasOffsetX < 0 || system.atlasOffsetY < 0 || system.atlasOffsetX + width > atlasSize ||
            system.atlasOffsetY + height > atlas->GetDataHeight())
            return nullptr;
        const uint8_t* texels = atlas->GetTextureData()->GetImageData(0);
        pixels.resize(size_t(width) * size_t(height));
        // The kit's solve writes the atlas: the copy is taken while it cannot.
        std::unique_lock<std::recursive_mutex> output;
        // Without an update manager the lock stays empty. Otherwise it is held to the end of this
        // block, and so released before the new texture is created.
        if (m_UpdateManager != nullptr)
            output = std::unique_lock(m_UpdateManager->GetOutputMutex());
        // Copied row by row because atlas rows are longer than the rectangle's: at offset (8, 4)
        // in an atlas 256 wide, the first texel is 4 * 256 + 8 = 1032.
        for (int32_t row = 0; row < height; ++row)
            std::memcpy(
                pixels.data() + size_t(row) * size_t(width),
                texels +
                    (size_t(system.atlasOffsetY + row) * size_t(atlasSize) + size_t(system.atlasOffsetX)) * 4,
                size_t(width) * 4);
    }
    else if (chunked)
    {
        // These blocks share no edge texels, so the sizes simply multiply: 2 x 2 chunks of 64 x 64
        // give 128 x 128.
        const int32_t blockWidth = width, blockHeight = height;
        width = chunksX * blockWidth;
        height = chunksY * blockHeight;
        pixels.assign(size_t(width) * size_t(height), 0);
        std::vector<uint32_t> block(size_t(blockWidth) * size_t(blockHeight));
        // The chunks must be consecutive systems in the mapping, row by row, with the requested
        // system first. With 3 chunks across, chunk 4 lands in column 1, row 1.
        for (int32_t chunk = 0; chunk < chunksX * chunksY; ++chunk)
        {
            const size_t chunkIndex = size_t(systemIndex + chunk);
            // One chunk that cannot be filled gives up the whole texture, so no partly filled
            // image is returned.
            if (chunkIndex >= mapping.m_Systems.size() ||
                !FillChunkPixels(mapping.m_Systems[chunkIndex].inputSystemHash, type, blockWidth, blockHeight,
                                 block.data()))
                return nullptr;
            const int32_t column = chunk % chunksX, row = chunk / chunksX;
            for (int32_t y = 0; y < blockHeight; ++y)
                std::memcpy(pixels.data() + size_t(row * blockHeight + y) * size_t(width) +
                                size_t(column * blockWidth),
                            block.data() + size_t(y) * size_t(blockWidth), size_t(blockWidth) * 4);
        }
    }
    else
    {
        pixels.resize(size_t(width) * size_t(height));
        if (!FillChunkPixels(systemGuid, type, width, height, pixels.data()))
            return nullptr;
    }

    Texture2D* texture =
        CreateGIOutputTexture(width, height, kTexFormatRGBA32, format.usageMode,
                              Format("Oxlen GI textype:%d (%dx%d)", type, width, height).c_str());
    if (texture == nullptr)
        return nullptr;
    if (format.colorSpace >= 0)
        texture->SetStoredColorSpace(format.colorSpace);
    // Creation has already uploaded zeroes, so the pixels set here need the second upload that
    // follows.
    texture->SetPixels32(0, reinterpret_cast<const ColorRGBA32*>(pixels.data()), int32_t(pixels.size()));
    texture->Apply();
    if (format.pointFilter)
        texture->SetFilterMode(0);
    return texture;
}
