#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/transfer/AlignedByteArray.h"

#include <cstdint>

// A list of items each stored in the same number of bits (0 to 32): item i holds bits i x b to i x b + b - 1
// of the data, bit n being bit n mod 8 of byte n div 8, least significant first. The float form stands for
// start + q x range / (2^b - 1) (start for b = 0), the integer form for q itself.
//
// Both forms are stored as "PackedBitVector": the item count, (the float form's range and start,) the data
// bytes and the bit size, each followed by alignment; the data bytes keep their order in either byte order.
struct PackedBitVectorInt
{
    uint32_t numItems = 0;
    dynamic_array<uint8_t> data;
    uint8_t bitSize = 0;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(numItems, "m_NumItems");
        AlignedByteArray bytes{data};
        transfer.Transfer(bytes, "m_Data");
        transfer.Transfer(bitSize, "m_BitSize");
        transfer.Align();
    }
};

struct PackedBitVectorFloat
{
    uint32_t numItems = 0;
    float range = 0.0f;
    float start = 0.0f;
    dynamic_array<uint8_t> data;
    uint8_t bitSize = 0;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(numItems, "m_NumItems");
        transfer.Transfer(range, "m_Range");
        transfer.Transfer(start, "m_Start");
        AlignedByteArray bytes{data};
        transfer.Transfer(bytes, "m_Data");
        transfer.Transfer(bitSize, "m_BitSize");
        transfer.Align();
    }
};

// Whether the data holds every item at a bit size of at most 32 (read data may not).
bool HoldsItems(uint32_t numItems, uint8_t bitSize, const dynamic_array<uint8_t>& data);

// Quantises chunkCount chunks of itemsPerChunk consecutive floats, the chunks chunkStride bytes apart, over
// the range their values span (not-a-number values ignored). With adjust the bit size grows by
// ceil(log2(range)); it is kept within 0..32 and is 0 when all values are equal.
void PackFloats(PackedBitVectorFloat& vector, const float* source, uint32_t itemsPerChunk,
                uint32_t chunkStride, uint32_t chunkCount, int32_t bitSize, bool adjust);
// Writes chunkCount chunks (-1: all items) of itemsPerChunk floats from the item firstItem on, the chunks
// chunkStride bytes apart. The caller has checked that the items exist (HoldsItems and the item count).
void UnpackFloats(const PackedBitVectorFloat& vector, float* destination, uint32_t itemsPerChunk,
                  uint32_t chunkStride, uint32_t firstItem, int32_t chunkCount);

// The integer form over the bit length of the largest value.
void PackInts(PackedBitVectorInt& vector, const uint32_t* values, uint32_t count);
void PackInts(PackedBitVectorInt& vector, const uint16_t* values, uint32_t count);
void UnpackInts(const PackedBitVectorInt& vector, uint32_t* destination);
void UnpackInts(const PackedBitVectorInt& vector, uint16_t* destination);
