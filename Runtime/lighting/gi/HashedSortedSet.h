#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/hash/SpookyHash.h"
#include "Runtime/lighting/probes/Hash128Order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

// An array of elements keyed by their first 16 bytes (a Hash128), sorted only when a query needs it, with a
// cached hash of its keys, so that two sets of equal keys are told apart from changed ones by one comparison.
// Sorting drops every element whose key equals the one before it (the first stays).
template <typename Element> class HashedSortedSet
{
    static_assert(std::is_trivially_copyable_v<Element> && sizeof(Element) >= sizeof(Hash128));

public:
    explicit HashedSortedSet(MemoryLabel label = kMemDefault) : m_Elements(label) {}

    void Append(const Element& element)
    {
        m_Elements.push_back(element);
        MarkChanged();
    }

    void AppendRange(const Element* first, const Element* last)
    {
        m_Elements.insert(m_Elements.end(), first, last);
        MarkChanged();
    }

    void Sort()
    {
        if (!m_NeedsSorting)
            return;
        if (m_Elements.size() >= 2)
        {
            std::stable_sort(m_Elements.begin(), m_Elements.end(),
                             [](const Element& a, const Element& b)
                             { return Hash128Less(KeyOf(a), KeyOf(b)); });
            Element* end = std::unique(m_Elements.begin(), m_Elements.end(),
                                       [](const Element& a, const Element& b)
                                       { return Hash128Equal(KeyOf(a), KeyOf(b)); });
            m_Elements.resize(static_cast<size_t>(end - m_Elements.begin()));
        }
        m_NeedsSorting = false;
    }

    // The SpookyHash of the sorted keys, chained from (0, 0); (0, 0) for an empty set.
    void GetHash(uint64_t& word1, uint64_t& word2)
    {
        if (m_HashStale)
        {
            Sort();
            m_Hash[0] = 0;
            m_Hash[1] = 0;
            for (const Element& element : m_Elements)
                SpookyHash128(&element, sizeof(Hash128), m_Hash[0], m_Hash[1]);
            m_HashStale = false;
        }
        word1 = m_Hash[0];
        word2 = m_Hash[1];
    }

    // Empties the set and frees its storage.
    void Clear()
    {
        m_Elements.clear();
        MarkChanged();
    }

    // Moves the last element into the erased one's place; a key not held changes nothing.
    void Erase(const Hash128& key)
    {
        Sort();
        Element* found = std::lower_bound(m_Elements.begin(), m_Elements.end(), key,
                                          [](const Element& element, const Hash128& wanted)
                                          { return Hash128Less(KeyOf(element), wanted); });
        if (found == m_Elements.end() || !Hash128Equal(KeyOf(*found), key))
            return;
        *found = m_Elements.back();
        m_Elements.pop_back();
        MarkChanged();
    }

    // Appends to added the wanted elements whose keys the current set lacks and to removed the current
    // elements whose keys are not wanted; the count of both. Sets of equal hashes differ by nothing.
    static size_t Difference(HashedSortedSet& current, HashedSortedSet& wanted, dynamic_array<Element>& added,
                             dynamic_array<Element>& removed)
    {
        uint64_t current1 = 0, current2 = 0, wanted1 = 0, wanted2 = 0;
        current.GetHash(current1, current2);
        wanted.GetHash(wanted1, wanted2);
        if (current1 == wanted1 && current2 == wanted2)
            return 0;
        current.Sort();
        wanted.Sort();
        const size_t addedBefore = added.size();
        const size_t removedBefore = removed.size();
        const Element* c = current.m_Elements.begin();
        const Element* w = wanted.m_Elements.begin();
        const Element* currentEnd = current.m_Elements.end();
        const Element* wantedEnd = wanted.m_Elements.end();
        while (c != currentEnd && w != wantedEnd)
        {
            if (Hash128Less(KeyOf(*w), KeyOf(*c)))
                added.push_back(*w++);
            else if (Hash128Less(KeyOf(*c), KeyOf(*w)))
                removed.push_back(*c++);
            else
            {
                ++c;
                ++w;
            }
        }
        added.insert(added.end(), w, wantedEnd);
        removed.insert(removed.end(), c, currentEnd);
        return (added.size() - addedBefore) + (removed.size() - removedBefore);
    }

    // Element access by index, in key order once sorted.
    size_t size() const { return m_Elements.size(); }
    bool empty() const { return m_Elements.empty(); }
    const Element& operator[](size_t index) const { return m_Elements[index]; }
    const Element* begin() const { return m_Elements.begin(); }
    const Element* end() const { return m_Elements.end(); }
    bool NeedsSorting() const { return m_NeedsSorting; }
    bool HashStale() const { return m_HashStale; }

private:
    static Hash128 KeyOf(const Element& element)
    {
        Hash128 key;
        std::memcpy(key.bytes, &element, sizeof(key.bytes));
        return key;
    }

    void MarkChanged()
    {
        m_NeedsSorting = true;
        m_HashStale = true;
    }

    dynamic_array<Element> m_Elements;
    bool m_NeedsSorting = false;
    uint64_t m_Hash[2] = {0, 0};
    bool m_HashStale = false;
};
