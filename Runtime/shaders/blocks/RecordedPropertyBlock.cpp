/*
 * Turns a property block into a run of 32-bit words and back. Writing copies entries and values as
 * raw bytes, so the recorded form follows the memory layout of Property. Reading checks each entry
 * against the number of values and rebuilds the block through its Add methods, which assign fresh
 * offsets.
 */
#include "Runtime/shaders/blocks/RecordedPropertyBlock.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"

#include <cstring>

namespace
{
constexpr int32_t kWordsPerEntry = sizeof(MaterialPropertyBlock::Property) / sizeof(int32_t);
} // namespace

void WriteRecordedPropertyBlock(const MaterialPropertyBlock& block, dynamic_array<int32_t>& words,
                                int32_t& entryCount, int32_t& valueCount)
{
    const dynamic_array<MaterialPropertyBlock::Property>& properties = block.GetProperties();
    const dynamic_array<float>& values = block.GetValues();
    // Kept as an index because the resize may move the storage. Two entries with five values
    // append 2 * 4 + 5 = 13 words.
    const size_t first = words.size();
    words.resize(first + properties.size() * kWordsPerEntry + values.size());
    if (!properties.empty())
        std::memcpy(words.data() + first, properties.data(), properties.size() * sizeof(properties[0]));
    if (!values.empty())
        std::memcpy(words.data() + first + properties.size() * kWordsPerEntry, values.data(),
                    values.size() * sizeof(float));
    entryCount = static_cast<int32_t>(properties.size());
    valueCount = static_cast<int32_t>(values.size());
}

void ReadRecordedPropertyBlock(MaterialPropertyBlock& block, const int32_t* entries, int32_t entryCount,
                               const int32_t* values, int32_t valueCount)
{
    block = MaterialPropertyBlock(kMemRenderer);
    dynamic_array<float> floats(kMemTempAlloc);
    floats.resize(static_cast<size_t>(valueCount > 0 ? valueCount : 0));
    if (!floats.empty())
        std::memcpy(floats.data(), values, floats.size() * sizeof(float));
    for (int32_t index = 0; index < entryCount; ++index)
    {
        MaterialPropertyBlock::Property entry;
        std::memcpy(&entry, entries + index * kWordsPerEntry, sizeof(entry));
        // The cast makes the whole product 64-bit, so a huge recorded array count cannot wrap
        // around and pass the range check. With 6 values, a 1x4 entry at offset 3 needs 3 + 4 = 7
        // and is skipped.
        const int64_t count = static_cast<int64_t>(entry.rows) * entry.columns * entry.arrayCount;
        if (entry.offset < 0 || entry.arrayCount < 0 ||
            entry.offset + count > static_cast<int64_t>(floats.size()))
            continue;
        const float* first = floats.data() + entry.offset;
        if (entry.textureDimension != 0 && count == 1)
        {
            // Textures go through AddTexture because AddProperty would store dimension 0 and lose
            // the mark.
            uint32_t textureID = 0;
            std::memcpy(&textureID, first, sizeof(textureID));
            block.AddTexture(FastPropertyName{entry.name}, entry.textureDimension, textureID);
        }
        else if (entry.textureDimension == 0)
        {
            block.AddProperty(FastPropertyName{entry.name}, first, entry.rows, entry.columns,
                              entry.arrayCount);
        }
    }
}
