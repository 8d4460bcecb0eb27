#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

class MaterialPropertyBlock;

// A property block as a command buffer records it: its entries, four 32-bit words each (the entry's bytes),
// then its values, one word each. Appends to the words and answers the two counts.
void WriteRecordedPropertyBlock(const MaterialPropertyBlock& block, dynamic_array<int32_t>& words,
                                int32_t& entryCount, int32_t& valueCount);
// Empties the block and adds the recorded entries with their values; an entry whose values do not lie inside
// the recorded values (a damaged stream) is left out.
void ReadRecordedPropertyBlock(MaterialPropertyBlock& block, const int32_t* entries, int32_t entryCount,
                               const int32_t* values, int32_t valueCount);
