/*
 * Maps character keys to the positions they were added at, using a hash table with linear probing.
 * Add appends the key and files its position plus one in the first free slot; Find walks the same
 * run of slots. Keys leave only all together, through Clear, so no run gets a gap.
 */
#include "Runtime/text/fonts/CharacterLookupIndex.h"

#include <tuple>
#include <utility>

namespace
{
constexpr size_t kFirstSlotCount = 64;
} // namespace

bool CharacterKey::operator<(const CharacterKey& other) const
{
    return std::tie(index, size, style) < std::tie(other.index, other.size, other.style);
}

CharacterLookupIndex::CharacterLookupIndex() : m_Keys(kMemFont), m_Slots(kMemFont) {}

void CharacterLookupIndex::Clear()
{
    m_Keys.clear();
    m_Slots.clear();
}

// Needs a non-empty table whose size is a power of two, since the mask is the size minus one.
size_t CharacterLookupIndex::SlotOf(const CharacterKey& key) const
{
    uint64_t hash = static_cast<uint32_t>(key.index);
    hash = hash * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(key.size);
    hash = hash * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(key.style);
    hash *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(hash >> 32) & (m_Slots.size() - 1);
}

size_t CharacterLookupIndex::Find(const CharacterKey& key) const
{
    if (m_Slots.empty())
        return kNotFound;
    const size_t mask = m_Slots.size() - 1;
    // Ends because at least half of the slots are empty.
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask)
    {
        const uint32_t entry = m_Slots[slot];
        if (entry == 0)
            return kNotFound;
        if (m_Keys[entry - 1] == key)
            return entry - 1;
    }
}

bool CharacterLookupIndex::Add(const CharacterKey& key)
{
    // With 64 slots the 33rd key triggers growth, as 33 * 2 exceeds 64.
    if ((m_Keys.size() + 1) * 2 > m_Slots.size() && !Grow())
        return false;
    const size_t before = m_Keys.size();
    m_Keys.push_back(key);
    if (m_Keys.size() == before)
        return false;
    const size_t mask = m_Slots.size() - 1;
    size_t slot = SlotOf(key);
    while (m_Slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_Slots[slot] = static_cast<uint32_t>(m_Keys.size());
    return true;
}

bool CharacterLookupIndex::Grow()
{
    const size_t count = m_Slots.empty() ? kFirstSlotCount : m_Slots.size() * 2;
    dynamic_array<uint32_t> slots(count, 0u, kMemFont);
    // Checked before the move, so a failed allocation leaves the old table usable.
    if (slots.size() != count)
        return false;
    // Must precede the loop: SlotOf masks with the size of m_Slots.
    m_Slots = std::move(slots);
    const size_t mask = count - 1;
    for (size_t position = 0; position < m_Keys.size(); ++position)
    {
        size_t slot = SlotOf(m_Keys[position]);
        while (m_Slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_Slots[slot] = static_cast<uint32_t>(position + 1);
    }
    return true;
}
