/*
 * Answers questions about loaded objects by copying typed headers and records out of their raw
 * bytes. Sizes and flags come from the header, while points and charts come from the first block,
 * whose length sets their count. UpdateMaterialInAlbedoTextures is the one function that writes
 * texels: its caller first asks CalcMaterialGuidsLookupWorkspaceSize for the working memory size,
 * then passes such a buffer in.
 */
#include "Platform/Enlighten/KitQueries.h"

#include <algorithm>
#include <cstring>

namespace Enlighten
{
namespace
{
template <typename Header, typename Object> Header HeaderOf(const Object& object)
{
    // Stops the build if a header struct and the object's header bytes drift apart in size. The
    // copy avoids reading a byte array through a pointer of another type.
    static_assert(sizeof(Header) == sizeof(object.header));
    Header header;
    std::memcpy(&header, object.header, sizeof(header));
    return header;
}

template <typename Record> size_t RecordCount(const DataBlock& block)
{
    // Division drops a partial record at the end: 60 bytes of 28-byte points count as 2, and the
    // last 4 bytes are ignored.
    return block.data != nullptr ? block.length / sizeof(Record) : 0;
}

// Does no range check; the index must be below RecordCount for the same block and record type.
template <typename Record> Record RecordAt(const DataBlock& block, size_t index)
{
    Record record;
    std::memcpy(&record, static_cast<const uint8_t*>(block.data) + index * sizeof(Record), sizeof(record));
    return record;
}

bool PositiveSize(int32_t storedWidth, int32_t storedHeight, int32_t& width, int32_t& height)
{
    // On failure the caller's width and height keep their old values.
    if (storedWidth < 1 || storedHeight < 1)
        return false;
    width = storedWidth;
    height = storedHeight;
    return true;
}

bool PointIndexInside(const InputWorkspace* workspace, int32_t index)
{
    // A null workspace counts 0 points, so it fails here for every index and callers need no null
    // test of their own.
    return index >= 0 && index < GetNumberOfPointsInInputWorkspace(workspace);
}

uint8_t ColourByte(float channel)
{
    // Clamping keeps the cast in range and adding 0.5 rounds to nearest: 0.25 gives 63.75 + 0.5 =
    // 64.25, stored as 64, and 2.0 gives 255.
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

bool GetTextureAlbedoSize(const RadSystemCore* core, int32_t& width, int32_t& height)
{
    if (core == nullptr)
        return false;
    const RadSystemCoreHeader header = HeaderOf<RadSystemCoreHeader>(*core);
    return PositiveSize(header.albedoWidth, header.albedoHeight, width, height);
}

bool GetOutputSize(const RadSystemCore* core, int32_t& width, int32_t& height)
{
    if (core == nullptr)
        return false;
    const RadSystemCoreHeader header = HeaderOf<RadSystemCoreHeader>(*core);
    return PositiveSize(header.outputWidth, header.outputHeight, width, height);
}

bool HasDirectionalOutput(const RadSystemCore* core)
{
    return core != nullptr &&
           (HeaderOf<RadSystemCoreHeader>(*core).flags & RadSystemCoreHeader::kDirectionalOutputFlag) != 0;
}

int32_t GetNumberOfPointsInInputWorkspace(const InputWorkspace* workspace)
{
    if (workspace == nullptr)
        return 0;
    // A 32-bit length divided by 28 stays far below the int32_t limit, so the cast cannot
    // overflow.
    return static_cast<int32_t>(RecordCount<InputWorkspaceDebugPoint>(workspace->blocks[0]));
}

bool GetInputWorkspaceDebugPoint(const InputWorkspace* workspace, int32_t index,
                                 InputWorkspaceDebugPoint& point)
{
    if (!PointIndexInside(workspace, index))
        return false;
    point = RecordAt<InputWorkspaceDebugPoint>(workspace->blocks[0], static_cast<size_t>(index));
    return true;
}

bool GetInputWorkspaceLitDebugPoint(const InputWorkspace* workspace, const float* inputLighting,
                                    int32_t index, float (&colour)[3])
{
    if (inputLighting == nullptr || !PointIndexInside(workspace, index))
        return false;
    // Four floats are stored per point and alpha is skipped: index 2 copies floats 8, 9 and 10.
    // The array's length is not known here, so it must cover all the workspace's points.
    std::copy_n(inputLighting + static_cast<size_t>(index) * 4, 3, colour);
    return true;
}

size_t CalcMaterialGuidsLookupWorkspaceSize(const TextureAlbedoWorkspaceMaterialData* materialData)
{
    if (materialData == nullptr)
        return 0;
    // A block of 96 bytes holds three 32-byte charts and so needs 12 bytes.
    return RecordCount<MaterialChart>(materialData->blocks[0]) * sizeof(uint32_t);
}

bool UpdateMaterialInAlbedoTextures(const TextureAlbedoWorkspaceMaterialData* materialData,
                                    uint8_t* emissiveTexture, int32_t width, int32_t height,
                                    const Geo::GeoGuid& materialId, const float (&emissiveColour)[4],
                                    void* workspace, size_t workspaceSize)
{
    if (materialData == nullptr || emissiveTexture == nullptr)
        return false;
    const MaterialDataHeader header = HeaderOf<MaterialDataHeader>(*materialData);
    if (width != header.albedoWidth || height != header.albedoHeight || width < 1 || height < 1)
        return false;
    const DataBlock& charts = materialData->blocks[0];
    const size_t chartCount = RecordCount<MaterialChart>(charts);
    // Room is required for all charts, not just the matching ones, since any number of them may
    // carry the GUID. The memory must also be aligned for uint32_t.
    if (workspace == nullptr || workspaceSize < chartCount * sizeof(uint32_t))
        return false;

    // The lookup: the indices of the material's charts.
    uint32_t* matching = static_cast<uint32_t*>(workspace);
    size_t matchCount = 0;
    for (size_t index = 0; index < chartCount; ++index)
    {
        if (std::memcmp(RecordAt<MaterialChart>(charts, index).materialId.bytes, materialId.bytes, 16) == 0)
            matching[matchCount++] = static_cast<uint32_t>(index);
    }

    const uint8_t texel[4] = {ColourByte(emissiveColour[0]), ColourByte(emissiveColour[1]),
                              ColourByte(emissiveColour[2]), ColourByte(emissiveColour[3])};
    bool written = false;
    for (size_t match = 0; match < matchCount; ++match)
    {
        const MaterialChart chart = RecordAt<MaterialChart>(charts, matching[match]);
        // The sums are made in 64 bits so that a large position plus size cannot overflow. In a
        // texture 64 wide, a chart at x = -2 with width 5 is clipped to columns 0 to 2. A chart
        // with no positive size, or wholly outside, leaves an empty range.
        const int64_t left = std::max<int64_t>(chart.x, 0);
        const int64_t top = std::max<int64_t>(chart.y, 0);
        const int64_t right = std::min<int64_t>(int64_t{chart.x} + chart.width, width);
        const int64_t bottom = std::min<int64_t>(int64_t{chart.y} + chart.height, height);
        for (int64_t y = top; y < bottom; ++y)
        {
            for (int64_t x = left; x < right; ++x)
            {
                // Rows are packed without padding: in a texture 64 wide, x = 3, y = 2 lies at (2 *
                // 64 + 3) * 4 = byte 524.
                std::memcpy(emissiveTexture + (y * width + x) * 4, texel, sizeof(texel));
                written = true;
            }
        }
    }
    // Stays false when the material has charts but clipping left none of their texels.
    return written;
}
} // namespace Enlighten
