#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/serialization/persistent/ObjectKey.h"

#include <cstdint>
#include <map>

// The two-way mapping between positive instance IDs and object keys. New keys take the next even ID; a
// scene load reserves a range of IDs for one file instead, mapped by arithmetic without entries.
class InstanceIDRemap
{
public:
    // 0 for file index -1. Inside a reserved range: first ID + 2 x path ID. Otherwise the mapped ID, or a
    // new one (highest ID + 2) entered both ways; when the positive IDs are exhausted that is reported and
    // 0 (no object) answered.
    int32_t ToInstanceID(const ObjectKey& key);
    // False, with {-1, 0}, for an ID that maps to no key.
    bool ToObjectKey(int32_t instanceID, ObjectKey& key) const;
    // Enters the key and the ID both ways; an earlier ID of the key and an earlier key of the ID are
    // forgotten. For files the engine writes, whose objects already have IDs.
    void Enter(const ObjectKey& key, int32_t instanceID);
    // Erases both entries of the ID; an ID of a reserved range or without entries changes nothing.
    void Remove(int32_t instanceID);

    // Reserves the IDs first .. first + 2 x largest path ID for the file, first being highest ID + 2, and
    // moves the highest ID to the range's end. False, with a report and nothing reserved, when the range
    // would pass the positive IDs.
    bool ReserveRange(int32_t fileIndex, int64_t largestPathID);
    void DropRange();

    int32_t GetHighestID() const { return m_HighestID; }
    // The highest ID becomes at least the floor.
    void RaiseHighestID(int32_t floor);

private:
    using ForwardMap = std::map<ObjectKey, int32_t, std::less<ObjectKey>,
                                StaticLabelAllocator<std::pair<const ObjectKey, int32_t>, kMemSerialization>>;
    using ReverseMap = std::map<int32_t, ObjectKey, std::less<int32_t>,
                                StaticLabelAllocator<std::pair<const int32_t, ObjectKey>, kMemSerialization>>;

    ForwardMap m_Forward;
    ReverseMap m_Reverse;
    int32_t m_HighestID = 0;
    int32_t m_RangeFirst = 0;
    int32_t m_RangeLast = 0;
    int32_t m_RangeFile = -1;
};
