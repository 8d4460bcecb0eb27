/*
 * Turns lists of floats or unsigned integers into tightly packed bit strings and back. Packing
 * scans the values first, because the bit size, and for floats the range and start too, must be
 * known before the data can be sized. It then writes each item straight after the one before, with
 * no padding between items. Unpacking repeats the same position arithmetic and relies on the
 * stored item count and bit size, so data that was read rather than packed here needs HoldsItems
 * to pass first.
 */
#include "Runtime/meshes/compression/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// The largest value that fits the bit size, which is also the number of steps a float range is cut
// into: 5 bits give 31, 0 bits give 0.
uint64_t MaskOf(uint8_t bitSize)
{
    return bitSize >= 32 ? 0xFFFFFFFFull : (1ull << bitSize) - 1;
}

size_t DataBytes(uint32_t numItems, uint8_t bitSize)
{
    // Rounds up to whole bytes: 3 items of 5 bits are 15 bits, so 2 bytes. The product is widened
    // first so that a large item count does not wrap at 32 bits where size_t is wider.
    return (static_cast<size_t>(numItems) * bitSize + 7) / 8;
}

// Writes the value's low bits at the bit position, least significant first, into zeroed data.
void WriteBits(uint8_t* data, size_t bitPosition, uint8_t bitSize, uint64_t value)
{
    // Bits are only ever set, never cleared, and an item may straddle bytes: 5 in 3 bits at
    // position 7 sets bit 7 of byte 0 and bit 1 of byte 1.
    for (uint8_t bit = 0; bit < bitSize; ++bit, ++bitPosition)
        if ((value >> bit) & 1u)
            data[bitPosition / 8] |= static_cast<uint8_t>(1u << (bitPosition % 8));
}

// Does no bounds check: the caller guarantees that the bits lie within the data and that the size
// is at most 32.
uint32_t ReadBits(const uint8_t* data, size_t bitPosition, uint8_t bitSize)
{
    uint64_t value = 0;
    for (uint8_t bit = 0; bit < bitSize; ++bit, ++bitPosition)
        value |= static_cast<uint64_t>((data[bitPosition / 8] >> (bitPosition % 8)) & 1u) << bit;
    return static_cast<uint32_t>(value & MaskOf(bitSize));
}

template <typename Value> void PackValues(PackedBitVectorInt& vector, const Value* values, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t index = 0; index < count; ++index)
        largest = std::max<uint32_t>(largest, values[index]);
    uint8_t bitSize = 0;
    // The size test comes first because shifting a 32-bit value by 32 is undefined. A largest
    // value of 5 stops at 3 bits; an empty or all-zero list stays at 0 bits and stores no data.
    while (bitSize < 32 && (largest >> bitSize) != 0)
        ++bitSize;
    vector.numItems = count;
    vector.bitSize = bitSize;
    vector.data.clear();
    vector.data.resize(DataBytes(count, bitSize), 0);
    for (uint32_t index = 0; index < count; ++index)
        WriteBits(vector.data.data(), static_cast<size_t>(index) * bitSize, bitSize, values[index]);
}

// The destination must have room for numItems values. At 0 bits the data may be empty, so it is
// not touched and every item becomes 0.
template <typename Value> void UnpackValues(const PackedBitVectorInt& vector, Value* destination)
{
    for (uint32_t index = 0; index < vector.numItems; ++index)
        destination[index] = static_cast<Value>(
            vector.bitSize == 0
                ? 0
                : ReadBits(vector.data.data(), static_cast<size_t>(index) * vector.bitSize, vector.bitSize));
}
} // namespace

bool HoldsItems(uint32_t numItems, uint8_t bitSize, const dynamic_array<uint8_t>& data)
{
    // The size limit is tested as well as the length, since ReadBits assembles 32-bit values.
    // Surplus bytes are accepted.
    return bitSize <= 32 && data.size() >= DataBytes(numItems, bitSize);
}

void PackFloats(PackedBitVectorFloat& vector, const float* source, uint32_t itemsPerChunk,
                uint32_t chunkStride, uint32_t chunkCount, int32_t bitSize, bool adjust)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(source);
    auto item = [&](uint32_t chunk, uint32_t index)
    {
        // Copied bytewise, so neither the source nor the stride has to be aligned for floats.
        float value;
        std::memcpy(&value, bytes + static_cast<size_t>(chunk) * chunkStride + index * sizeof(float),
                    sizeof(value));
        return value;
    };
    // Starting from the opposite infinities lets the first number replace both bounds, while a NaN
    // fails both comparisons and leaves them alone.
    float smallest = std::numeric_limits<float>::infinity();
    float largest = -std::numeric_limits<float>::infinity();
    for (uint32_t chunk = 0; chunk < chunkCount; ++chunk)
        for (uint32_t index = 0; index < itemsPerChunk; ++index)
        {
            const float value = item(chunk, index);
            if (value < smallest)
                smallest = value;
            if (value > largest)
                largest = value;
        }
    const float range = largest - smallest;
    if (range > 0.0f && adjust)
    {
        // An infinite range asks for more bits than there are; the sum is kept within 0..32 below.
        const float extraBits = std::ceil(std::log2(range));
        // Keeps the step size roughly constant whatever the range: 12 bits over a range of 10
        // become 16, over a range of 0.1 they become 9.
        bitSize += static_cast<int32_t>(std::clamp(extraBits, -64.0f, 64.0f));
    }
    bitSize = std::clamp(bitSize, 0, 32);
    if (largest == smallest)
        bitSize = 0;

    vector.range = range;
    vector.start = smallest;
    vector.numItems = itemsPerChunk * chunkCount;
    vector.bitSize = static_cast<uint8_t>(bitSize);
    vector.data.clear();
    vector.data.resize(DataBytes(vector.numItems, vector.bitSize), 0);
    if (vector.bitSize == 0)
        return;
    const float scale = range > 0.0f ? 1.0f / range : 0.0f;
    const float steps = static_cast<float>(MaskOf(vector.bitSize));
    size_t bitPosition = 0;
    for (uint32_t chunk = 0; chunk < chunkCount; ++chunk)
        for (uint32_t index = 0; index < itemsPerChunk; ++index, bitPosition += vector.bitSize)
        {
            float unit = (item(chunk, index) - vector.start) * scale;
            // A NaN item is stored as 0 and so unpacks as the start value. Clamping absorbs
            // rounding that would push the unit outside 0..1.
            unit = std::isnan(unit) ? 0.0f : std::clamp(unit, 0.0f, 1.0f);
            // 2^32 - 1 rounds to 2^32 in single precision: the top value is kept within the bits.
            const uint64_t quantised =
                std::min<uint64_t>(static_cast<uint64_t>(steps * unit + 0.5f), MaskOf(vector.bitSize));
            WriteBits(vector.data.data(), bitPosition, vector.bitSize, quantised);
        }
}

void UnpackFloats(const PackedBitVectorFloat& vector, float* destination, uint32_t itemsPerChunk,
                  uint32_t chunkStride, uint32_t firstItem, int32_t chunkCount)
{
    // For a negative count only whole chunks are written; leftover items that do not fill one are
    // dropped.
    const uint32_t chunks = chunkCount < 0 ? (itemsPerChunk == 0 ? 0 : vector.numItems / itemsPerChunk)
                                           : static_cast<uint32_t>(chunkCount);
    // The mask of 0 bits is 0, and dividing by it would turn the later product with 0 into NaN.
    // Double precision holds a 32-bit item exactly, which float would not.
    const double scale =
        vector.bitSize == 0 ? static_cast<double>(vector.range)
                            : static_cast<double>(vector.range) / static_cast<double>(MaskOf(vector.bitSize));
    auto* bytes = reinterpret_cast<uint8_t*>(destination);
    size_t bitPosition = static_cast<size_t>(firstItem) * vector.bitSize;
    for (uint32_t chunk = 0; chunk < chunks; ++chunk)
        for (uint32_t index = 0; index < itemsPerChunk; ++index, bitPosition += vector.bitSize)
        {
            const uint32_t quantised =
                vector.bitSize == 0 ? 0 : ReadBits(vector.data.data(), bitPosition, vector.bitSize);
            const float value = static_cast<float>(static_cast<double>(vector.start) + quantised * scale);
            std::memcpy(bytes + static_cast<size_t>(chunk) * chunkStride + index * sizeof(float), &value,
                        sizeof(value));
        }
}

void PackInts(PackedBitVectorInt& vector, const uint32_t* values, uint32_t count)
{
    PackValues(vector, values, count);
}

void PackInts(PackedBitVectorInt& vector, const uint16_t* values, uint32_t count)
{
    PackValues(vector, values, count);
}

void UnpackInts(const PackedBitVectorInt& vector, uint32_t* destination)
{
    UnpackValues(vector, destination);
}

// Items wider than 16 bits keep just their low 16 bits here.
void UnpackInts(const PackedBitVectorInt& vector, uint16_t* destination)
{
    UnpackValues(vector, destination);
}
