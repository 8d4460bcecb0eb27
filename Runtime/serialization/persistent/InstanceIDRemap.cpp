/*
 * Keeps instance IDs and object keys paired through two maps that mirror each other, plus at most
 * one reserved range answered by arithmetic. Both lookups try the range before the maps. Whatever
 * hands out IDs also moves the highest ID up, so later new IDs lie above it. There is no locking
 * here; the caller has to serialize access.
 */
#include "Runtime/serialization/persistent/InstanceIDRemap.h"

#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int64_t kLargestInstanceID = std::numeric_limits<int32_t>::max();
const char* const kIDsExhausted = "Persistent instance IDs are exhausted; the object cannot be mapped";
} // namespace

int32_t InstanceIDRemap::ToInstanceID(const ObjectKey& key)
{
    if (key.fileIndex == -1)
        return 0;
    if (m_RangeFile != -1 && key.fileIndex == m_RangeFile)
    {
        // With a range starting at 10002, path ID 3 gives 10008. A path ID outside the range
        // answers 0 and does not fall through to the maps.
        const int64_t id = int64_t(m_RangeFirst) + 2 * key.pathID;
        return key.pathID >= 0 && id <= m_RangeLast ? static_cast<int32_t>(id) : 0;
    }
    auto found = m_Forward.find(key);
    if (found != m_Forward.end())
        return found->second;
    // Widened to 64 bits so that the test itself cannot overflow near the largest ID.
    if (int64_t(m_HighestID) + 2 > kLargestInstanceID)
    {
        ErrorString(kIDsExhausted);
        return 0;
    }
    m_HighestID += 2;
    m_Forward.emplace(key, m_HighestID);
    m_Reverse.emplace(m_HighestID, key);
    return m_HighestID;
}

bool InstanceIDRemap::ToObjectKey(int32_t instanceID, ObjectKey& key) const
{
    if (m_RangeFile != -1 && instanceID >= m_RangeFirst && instanceID <= m_RangeLast)
    {
        key = {m_RangeFile, (int64_t(instanceID) - m_RangeFirst) / 2};
        return true;
    }
    auto found = m_Reverse.find(instanceID);
    if (found == m_Reverse.end())
    {
        key = {};
        return false;
    }
    key = found->second;
    return true;
}

void InstanceIDRemap::Enter(const ObjectKey& key, int32_t instanceID)
{
    // Both old pairings go first, since emplace would leave an existing entry as it is and the
    // maps would disagree.
    Remove(instanceID);
    auto earlier = m_Forward.find(key);
    if (earlier != m_Forward.end())
    {
        m_Reverse.erase(earlier->second);
        m_Forward.erase(earlier);
    }
    m_Forward.emplace(key, instanceID);
    m_Reverse.emplace(instanceID, key);
}

void InstanceIDRemap::Remove(int32_t instanceID)
{
    auto found = m_Reverse.find(instanceID);
    if (found == m_Reverse.end())
        return;
    m_Forward.erase(found->second);
    m_Reverse.erase(found);
}

bool InstanceIDRemap::ReserveRange(int32_t fileIndex, int64_t largestPathID)
{
    const int64_t first = int64_t(m_HighestID) + 2;
    const int64_t largest = std::max<int64_t>(largestPathID, 0);
    // Dividing the room left, instead of doubling the path ID, keeps a huge path ID from
    // overflowing.
    if (first > kLargestInstanceID || largest > (kLargestInstanceID - first) / 2)
    {
        ErrorString("Persistent instance IDs are exhausted; the scene's objects cannot be loaded");
        return false;
    }
    m_RangeFirst = static_cast<int32_t>(first);
    m_RangeLast = static_cast<int32_t>(first + 2 * largest);
    m_RangeFile = fileIndex;
    // From highest ID 10000 and largest path ID 5, the range is 10002 to 10012 and the next new
    // key gets 10014.
    m_HighestID = m_RangeLast;
    return true;
}

void InstanceIDRemap::DropRange()
{
    m_RangeFirst = 0;
    m_RangeLast = 0;
    m_RangeFile = -1;
}

void InstanceIDRemap::RaiseHighestID(int32_t floor)
{
    m_HighestID = std::max(m_HighestID, floor);
}
