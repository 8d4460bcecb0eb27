#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/animation/vantor/values/ValueArray.h"

#include <cstdint>

// Creating, freeing, filling and copying value arrays, their masks and weight records, and the small
// operations on value array constants. Everything is made through the caller's allocator and freed through
// the same one; a storage request that is refused leaves that group empty (count 0, null).
namespace vantor
{
// A constant of count entries of one type, entry i at index i (IDs 0); null when the record cannot be had.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
// The entries of CreateValueArrayConstant on an existing record.
void InitValueArrayConstant(ValueArrayConstant& constant, uint32_t type, uint32_t count,
                            memory::Allocator& allocator);
// A constant holding a byte copy of the source's first count entries (the source holds at least count).
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                            memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);
// The position of the first entry with the ID, or -1 (also for a null constant).
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

// The values the constant describes, at their defaults: bools false, ints and floats 0, positions
// (0, 0, 0, 0), quaternions (0, 0, 0, 1), scales (1, 1, 1, 1).
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);
// Per group, the first min(source count, destination count) values.
void CopyValueArray(const ValueArray& source, ValueArray& destination);
// For each destination entry i with map[i] not -1: the source entry map[i]'s value, when both have the
// same type.
void CopyValuesByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                const int32_t* map);
// For each source entry i with map[i] not -1: its value into destination entry map[i], when both have the
// same type.
void CopyValuesBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                           const ValueArrayConstant& destinationConstant, ValueArray& destination,
                           const int32_t* map);
// The int, float, position, quaternion and scale values whose flag is set; bools are left as they are
// (a mask has no flags for them).
void CopyValuesMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

// One flag per int, float, position, quaternion and scale entry, all false.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
void SetValueArrayMask(ValueArrayMask& mask, bool value);
void ClearValueArrayMask(ValueArrayMask& mask);
// The destination's flags (its counts) from the source's.
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
// Each destination flag stays set only where the source's is set too.
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void InvertValueArrayMask(ValueArrayMask& mask);

// One weight per int, float, position, quaternion and scale entry, all 0.
ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator);
void SetValueArrayWeight(ValueArrayWeight& weights, float value);
} // namespace vantor
