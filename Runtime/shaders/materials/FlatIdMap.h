#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Values under int32 ids, kept in one array sorted by id: a material's few saved properties are found with
// a binary search over contiguous entries rather than a walk through tree nodes.
template <typename Value> class FlatIdMap
{
public:
    using Entry = std::pair<int32_t, Value>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }
    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() { m_Entries.clear(); }

    iterator find(int32_t id)
    {
        const iterator found = LowerBound(id);
        return found != m_Entries.end() && found->first == id ? found : m_Entries.end();
    }
    const_iterator find(int32_t id) const
    {
        const const_iterator found = LowerBound(id);
        return found != m_Entries.end() && found->first == id ? found : m_Entries.end();
    }
    // The entry of the id, looked for first at the position given (a caller that knows where it usually is).
    iterator find(int32_t id, int32_t hint)
    {
        if (hint >= 0 && static_cast<size_t>(hint) < m_Entries.size() &&
            m_Entries[static_cast<size_t>(hint)].first == id)
            return m_Entries.begin() + hint;
        return find(id);
    }
    bool contains(int32_t id) const { return find(id) != end(); }
    const Value& at(int32_t id) const { return find(id)->second; }

    // Adds the entry when the id is absent; an entry present keeps its value. Whether it was added.
    std::pair<iterator, bool> emplace(int32_t id, const Value& value)
    {
        const iterator found = LowerBound(id);
        if (found != m_Entries.end() && found->first == id)
            return {found, false};
        return {m_Entries.insert(found, Entry(id, value)), true};
    }
    // Adds the entries whose ids are absent.
    template <typename Iterator> void insert(Iterator first, Iterator last)
    {
        for (; first != last; ++first)
            emplace(first->first, first->second);
    }

    friend bool operator==(const FlatIdMap&, const FlatIdMap&) = default;

private:
    iterator LowerBound(int32_t id)
    {
        return std::lower_bound(m_Entries.begin(), m_Entries.end(), id,
                                [](const Entry& entry, int32_t key) { return entry.first < key; });
    }
    const_iterator LowerBound(int32_t id) const
    {
        return std::lower_bound(m_Entries.begin(), m_Entries.end(), id,
                                [](const Entry& entry, int32_t key) { return entry.first < key; });
    }

    std::vector<Entry> m_Entries;
};
