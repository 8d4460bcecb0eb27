#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

// The key of a character record outside the direct table: its index (compared as a signed number), size and
// style.
struct CharacterKey
{
    int32_t index = 0;
    int32_t size = 0;
    int32_t style = 0;

    bool operator==(const CharacterKey&) const = default;
    // The lookup list's order: index, size, style.
    bool operator<(const CharacterKey& other) const;
};

// Positions of character records by key: an open-addressing hash table over the keys in the order they were
// added, so that finding a record costs the same however many the font holds.
class CharacterLookupIndex
{
public:
    static constexpr size_t kNotFound = SIZE_MAX;

    CharacterLookupIndex();
    void Clear();
    // The position the key was added at, or kNotFound.
    size_t Find(const CharacterKey& key) const;
    // Adds a key that is not present yet at the next position (the count of keys before it); false, with
    // nothing added, when there is no memory for it.
    bool Add(const CharacterKey& key);
    size_t Count() const { return m_Keys.size(); }
    const CharacterKey& KeyAt(size_t position) const { return m_Keys[position]; }

private:
    size_t SlotOf(const CharacterKey& key) const;
    bool Grow();

    dynamic_array<CharacterKey> m_Keys;
    // Position + 1 of the key in each slot; 0 marks an empty slot. The count is a power of two, at least
    // twice the number of keys.
    dynamic_array<uint32_t> m_Slots;
};
