/*
 * Builds value arrays, masks and weight records from a value array constant, releases them, and
 * copies values and flags between them. The entries of the constant are counted per group and each
 * array is sized from these counts, so everything made from one constant has matching slots.
 * Values can be copied by slot, under a mask, or through an index map between two different
 * constants. Whatever is created here belongs to the caller and goes back through the matching
 * destroy function with the same allocator.
 */
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

#include "Runtime/animation/vantor/math/Quaternion.h"

#include <algorithm>
#include <cstring>

namespace vantor
{
namespace
{
// The entries of a constant per group.
struct GroupCounts
{
    uint32_t bools = 0;
    uint32_t ints = 0;
    uint32_t floats = 0;
    uint32_t positions = 0;
    uint32_t quaternions = 0;
    uint32_t scales = 0;
};

// Counts by type code alone and never looks at m_Index. The slots of each group must therefore run
// from 0 to its count minus 1, or an entry would point past its array. Entries of types 1, 9, 4, 1
// and 10 give two floats and two bools.
GroupCounts CountValueGroups(const ValueArrayConstant& constant)
{
    GroupCounts counts;
    const ValueConstant* entries = constant.m_ValueArray.Get();
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        switch (GroupOfValueType(entries[i].m_Type))
        {
        case ValueGroup::kBool:
            ++counts.bools;
            break;
        case ValueGroup::kInt:
            ++counts.ints;
            break;
        case ValueGroup::kFloat:
            ++counts.floats;
            break;
        case ValueGroup::kPosition:
            ++counts.positions;
            break;
        case ValueGroup::kQuaternion:
            ++counts.quaternions;
            break;
        case ValueGroup::kScale:
            ++counts.scales;
            break;
        // An entry without a group adds no room anywhere, yet it keeps its place in the constant,
        // so entry indices and maps still count it.
        case ValueGroup::kNone:
            break;
        }
    }
    return counts;
}

// T is deduced from the array and from the value, so both must have exactly the same element type.
// A count of 0 writes nothing.
template <typename T> void Fill(uint32_t count, const OffsetPtr<T>& values, T value)
{
    std::fill_n(values.Get(), count, value);
}

// A group without an array is skipped. The pointer is not reset afterwards, so callers free the
// structure that holds it straight after its groups.
template <typename T> void Release(const OffsetPtr<T>& values, memory::Allocator& allocator)
{
    if (!values.IsNull())
        allocator.Deallocate(values.Get());
}

// Copies as many slots as both sides have. From 5 slots to 3 the last two are dropped; from 3 to 5
// the last two of the destination keep their old values.
template <typename T>
void CopyGroup(uint32_t sourceCount, const OffsetPtr<T>& source, uint32_t destinationCount,
               const OffsetPtr<T>& destination)
{
    std::copy_n(source.Get(), std::min(sourceCount, destinationCount), destination.Get());
}

// Runs over the destination's count, so the flags must cover that many slots and the source must
// have each slot that is flagged.
template <typename T>
void CopyMaskedGroup(const OffsetPtr<T>& source, uint32_t destinationCount, const OffsetPtr<T>& destination,
                     const OffsetPtr<bool>& flags)
{
    const T* from = source.Get();
    T* to = destination.Get();
    const bool* set = flags.Get();
    for (uint32_t i = 0; i < destinationCount; ++i)
    {
        if (set[i])
            to[i] = from[i];
    }
}

// Copies one value between entries of the same type.
void CopyValue(const ValueArray& source, const ValueConstant& from, ValueArray& destination,
               const ValueConstant& to)
{
    // Only the destination's type is looked at, so callers compare the two types first. The slots
    // may differ: a float in slot 2 of the source can land in slot 0 of the destination.
    switch (GroupOfValueType(to.m_Type))
    {
    case ValueGroup::kBool:
        destination.m_BoolValues[to.m_Index] = source.m_BoolValues[from.m_Index];
        break;
    case ValueGroup::kInt:
        destination.m_IntValues[to.m_Index] = source.m_IntValues[from.m_Index];
        break;
    case ValueGroup::kFloat:
        destination.m_FloatValues[to.m_Index] = source.m_FloatValues[from.m_Index];
        break;
    case ValueGroup::kPosition:
        destination.m_PositionValues[to.m_Index] = source.m_PositionValues[from.m_Index];
        break;
    case ValueGroup::kQuaternion:
        destination.m_QuaternionValues[to.m_Index] = source.m_QuaternionValues[from.m_Index];
        break;
    case ValueGroup::kScale:
        destination.m_ScaleValues[to.m_Index] = source.m_ScaleValues[from.m_Index];
        break;
    case ValueGroup::kNone:
        break;
    }
}

// The mask and the weight record: the five groups after the empty bool group.
template <typename Record>
Record* CreatePerValueRecord(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    // Only a failure to allocate the record itself is reported, by returning null.
    Record* record = AllocateBlobElements<Record>(&allocator, 1);
    if (record == nullptr)
        return nullptr;
    GroupCounts counts = CountValueGroups(constant);
    // counts.bools is left unused on purpose of the layout: masks and weights carry no bool slots,
    // and the helpers below skip that group as well.
    CreateBlobArray(record->m_IntCount, record->m_IntValues, counts.ints, allocator);
    CreateBlobArray(record->m_FloatCount, record->m_FloatValues, counts.floats, allocator);
    CreateBlobArray(record->m_PositionCount, record->m_PositionValues, counts.positions, allocator);
    CreateBlobArray(record->m_QuaternionCount, record->m_QuaternionValues, counts.quaternions, allocator);
    CreateBlobArray(record->m_ScaleCount, record->m_ScaleValues, counts.scales, allocator);
    return record;
}

// Accepts null. The arrays go first, because the record holds the only pointers to them used here.
template <typename Record> void DestroyPerValueRecord(Record* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    Release(record->m_IntValues, allocator);
    Release(record->m_FloatValues, allocator);
    Release(record->m_PositionValues, allocator);
    Release(record->m_QuaternionValues, allocator);
    Release(record->m_ScaleValues, allocator);
    allocator.Deallocate(record);
}

// Element must match the record's arrays: bool for a mask, float for a weight record.
template <typename Record, typename Element> void SetPerValueRecord(Record& record, Element value)
{
    Fill(record.m_IntCount, record.m_IntValues, value);
    Fill(record.m_FloatCount, record.m_FloatValues, value);
    Fill(record.m_PositionCount, record.m_PositionValues, value);
    Fill(record.m_QuaternionCount, record.m_QuaternionValues, value);
    Fill(record.m_ScaleCount, record.m_ScaleValues, value);
}

// Hands each group to the operation as a count and a raw pointer. Empty groups are passed on too,
// so the operation must not touch the pointer when the count is 0.
template <typename Operation> void ForEachMaskGroup(ValueArrayMask& mask, Operation operation)
{
    operation(mask.m_IntCount, mask.m_IntValues.Get());
    operation(mask.m_FloatCount, mask.m_FloatValues.Get());
    operation(mask.m_PositionCount, mask.m_PositionValues.Get());
    operation(mask.m_QuaternionCount, mask.m_QuaternionValues.Get());
    operation(mask.m_ScaleCount, mask.m_ScaleValues.Get());
}

// The count comes from the destination alone, so both masks must be made for the same layout; a
// source with fewer flags would be read past its end.
template <typename Operation>
void ForEachMaskGroupPair(ValueArrayMask& destination, const ValueArrayMask& source, Operation operation)
{
    operation(destination.m_IntCount, destination.m_IntValues.Get(), source.m_IntValues.Get());
    operation(destination.m_FloatCount, destination.m_FloatValues.Get(), source.m_FloatValues.Get());
    operation(destination.m_PositionCount, destination.m_PositionValues.Get(), source.m_PositionValues.Get());
    operation(destination.m_QuaternionCount, destination.m_QuaternionValues.Get(),
              source.m_QuaternionValues.Get());
    operation(destination.m_ScaleCount, destination.m_ScaleValues.Get(), source.m_ScaleValues.Get());
}
} // namespace

// Returns null when the constant itself cannot be allocated; otherwise the entries are set up as
// in InitValueArrayConstant.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = AllocateBlobElements<ValueArrayConstant>(&allocator, 1);
    if (constant != nullptr)
        InitValueArrayConstant(*constant, type, count, allocator);
    return constant;
}

// Makes a constant whose entries share one type. The IDs are not assigned here, so the caller has
// to set them before values can be looked up.
void InitValueArrayConstant(ValueArrayConstant& constant, uint32_t type, uint32_t count,
                            memory::Allocator& allocator)
{
    CreateBlobArray(constant.m_Count, constant.m_ValueArray, count, allocator);
    ValueConstant* entries = constant.m_ValueArray.Get();
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        entries[i].m_Type = type;
        // The position in the list can serve as the slot only because all entries belong to one
        // group. A caller that gives entries different types afterwards must number the slots
        // again per group: types float, int, float need slots 0, 0, 1.
        entries[i].m_Index = i;
    }
}

// Copies the first count entries, so the source must have at least that many. The copies keep
// their IDs, types and slot numbers.
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                            memory::Allocator& allocator)
{
    ValueArrayConstant* constant = AllocateBlobElements<ValueArrayConstant>(&allocator, 1);
    if (constant == nullptr)
        return nullptr;
    CreateBlobArray(constant->m_Count, constant->m_ValueArray, count, allocator);
    // memcpy expects valid pointers even for zero bytes, and an empty array need not have one.
    if (constant->m_Count != 0)
        std::memcpy(constant->m_ValueArray.Get(), source.m_ValueArray.Get(), count * sizeof(ValueConstant));
    return constant;
}

// Accepts null. The entries are released before the constant, whose pointer is needed to reach
// them.
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    Release(constant->m_ValueArray, allocator);
    allocator.Deallocate(constant);
}

// Searches from the front, so with IDs 7, 9, 9 a search for 9 gives 1. The result is the entry's
// position in the constant, not its slot: read m_Index of that entry to reach the value. A null
// constant and an unknown ID both give -1, the same mark the copy maps use for no partner.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (constant == nullptr)
        return -1;
    const ValueConstant* entries = constant->m_ValueArray.Get();
    for (uint32_t i = 0; i < constant->m_Count; ++i)
    {
        if (entries[i].m_ID == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Unlike masks and weight records, a value array has room for bools and triggers as well. Null is
// returned when the array structure cannot be allocated.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    ValueArray* values = AllocateBlobElements<ValueArray>(&allocator, 1);
    if (values == nullptr)
        return nullptr;
    GroupCounts counts = CountValueGroups(constant);
    CreateBlobArray(values->m_BoolCount, values->m_BoolValues, counts.bools, allocator);
    CreateBlobArray(values->m_IntCount, values->m_IntValues, counts.ints, allocator);
    CreateBlobArray(values->m_FloatCount, values->m_FloatValues, counts.floats, allocator);
    CreateBlobArray(values->m_PositionCount, values->m_PositionValues, counts.positions, allocator);
    CreateBlobArray(values->m_QuaternionCount, values->m_QuaternionValues, counts.quaternions, allocator);
    CreateBlobArray(values->m_ScaleCount, values->m_ScaleValues, counts.scales, allocator);
    // A quaternion of all zeros is no rotation and a scale of zero would flatten what it is
    // applied to, so these two groups are given neutral values. The other groups get no fill here.
    Fill(values->m_QuaternionCount, values->m_QuaternionValues, kIdentityQuaternion);
    Fill(values->m_ScaleCount, values->m_ScaleValues, float4(1.0f, 1.0f, 1.0f, 1.0f));
    return values;
}

// Accepts null. All six groups are released before the structure that points to them.
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    Release(values->m_BoolValues, allocator);
    Release(values->m_IntValues, allocator);
    Release(values->m_FloatValues, allocator);
    Release(values->m_PositionValues, allocator);
    Release(values->m_QuaternionValues, allocator);
    Release(values->m_ScaleValues, allocator);
    allocator.Deallocate(values);
}

// Pairs values purely by group and slot, without checking IDs or types, so it suits arrays of the
// same layout or one that extends the other. The counts of the destination do not change.
void CopyValueArray(const ValueArray& source, ValueArray& destination)
{
    CopyGroup(source.m_BoolCount, source.m_BoolValues, destination.m_BoolCount, destination.m_BoolValues);
    CopyGroup(source.m_IntCount, source.m_IntValues, destination.m_IntCount, destination.m_IntValues);
    CopyGroup(source.m_FloatCount, source.m_FloatValues, destination.m_FloatCount, destination.m_FloatValues);
    CopyGroup(source.m_PositionCount, source.m_PositionValues, destination.m_PositionCount,
              destination.m_PositionValues);
    CopyGroup(source.m_QuaternionCount, source.m_QuaternionValues, destination.m_QuaternionCount,
              destination.m_QuaternionValues);
    CopyGroup(source.m_ScaleCount, source.m_ScaleValues, destination.m_ScaleCount, destination.m_ScaleValues);
}

// The map has one element per destination entry, giving the index of the source entry to read.
// With a map of 2, -1, 0, destination entry 0 takes source entry 2, entry 1 keeps its value and
// entry 2 takes source entry 0.
void CopyValuesByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                const int32_t* map)
{
    const ValueConstant* from = sourceConstant.m_ValueArray.Get();
    const ValueConstant* to = destinationConstant.m_ValueArray.Get();
    for (uint32_t i = 0; i < destinationConstant.m_Count; ++i)
    {
        int32_t s = map[i];
        // The -1 test must come first, since it guards the index into the source entries. Type
        // codes are compared rather than groups, so a trigger is not copied into a bool although
        // they share slots.
        if (s != -1 && from[s].m_Type == to[i].m_Type)
            CopyValue(source, from[s], destination, to[i]);
    }
}

// The reverse direction: the map has one element per source entry, giving the destination entry to
// write. If two source entries name the same destination, the later one wins. Destination entries
// that no element names keep their values.
void CopyValuesBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                           const ValueArrayConstant& destinationConstant, ValueArray& destination,
                           const int32_t* map)
{
    const ValueConstant* from = sourceConstant.m_ValueArray.Get();
    const ValueConstant* to = destinationConstant.m_ValueArray.Get();
    for (uint32_t i = 0; i < sourceConstant.m_Count; ++i)
    {
        int32_t d = map[i];
        if (d != -1 && from[i].m_Type == to[d].m_Type)
            CopyValue(source, from[i], destination, to[d]);
    }
}

// Bools and triggers are not copied, because a mask has no flags for them. Slots are matched by
// number, so source, destination and mask must share a layout.
void CopyValuesMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    CopyMaskedGroup(source.m_PositionValues, destination.m_PositionCount, destination.m_PositionValues,
                    mask.m_PositionValues);
    CopyMaskedGroup(source.m_QuaternionValues, destination.m_QuaternionCount, destination.m_QuaternionValues,
                    mask.m_QuaternionValues);
    CopyMaskedGroup(source.m_ScaleValues, destination.m_ScaleCount, destination.m_ScaleValues,
                    mask.m_ScaleValues);
    CopyMaskedGroup(source.m_FloatValues, destination.m_FloatCount, destination.m_FloatValues,
                    mask.m_FloatValues);
    CopyMaskedGroup(source.m_IntValues, destination.m_IntCount, destination.m_IntValues, mask.m_IntValues);
}

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    return CreatePerValueRecord<ValueArrayMask>(constant, allocator);
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    DestroyPerValueRecord(mask, allocator);
}

// Sets the flags of the five groups that have any; the bool group stays empty.
void SetValueArrayMask(ValueArrayMask& mask, bool value)
{
    SetPerValueRecord(mask, value);
}

// Brings written flags to the state a running blend starts from, where the first input to reach a
// value resets it.
void ClearValueArrayMask(ValueArrayMask& mask)
{
    SetValueArrayMask(mask, false);
}

// Overwrites each flag of the destination, set or not, and leaves its counts alone.
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskGroupPair(destination, source,
                         [](uint32_t count, bool* to, const bool* from) { std::copy_n(from, count, to); });
}

// Can only clear flags, never set them: 1, 1, 0 combined with 1, 0, 1 leaves 1, 0, 0.
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskGroupPair(destination, source,
                         [](uint32_t count, bool* to, const bool* from)
                         {
                             for (uint32_t i = 0; i < count; ++i)
                                 to[i] = to[i] && from[i];
                         });
}

// Turns flags for written values into flags for values not yet written, or back; doing it twice
// restores the mask.
void InvertValueArrayMask(ValueArrayMask& mask)
{
    ForEachMaskGroup(mask,
                     [](uint32_t count, bool* flags)
                     {
                         for (uint32_t i = 0; i < count; ++i)
                             flags[i] = !flags[i];
                     });
}

// Has the same slots as a mask made from the same constant, so one index reaches a value's flag
// and its weight.
ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    return CreatePerValueRecord<ValueArrayWeight>(constant, allocator);
}

void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator)
{
    DestroyPerValueRecord(weights, allocator);
}

// Fills the int weights too, along with the other four groups. ValueArrayBlendAdd does not depend
// on this, as it resets a weight when its value is first reached.
void SetValueArrayWeight(ValueArrayWeight& weights, float value)
{
    SetPerValueRecord(weights, value);
}
} // namespace vantor
