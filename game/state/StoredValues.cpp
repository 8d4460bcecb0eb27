/*
 * Keeps the entries in a vector, in adding order, and a map from key to index, which every change
 * has to keep in step.
 */
#include "game/state/StoredValues.h"

namespace Morrowcart
{
// The pointer aims into the vector, so adding or removing a key can invalidate it.
const StoredValue* StoredValues::Find(std::string_view key) const
{
    const auto found = m_Positions.find(key);
    return found == m_Positions.end() ? nullptr : &m_Entries[found->second].value;
}

void StoredValues::Set(std::string_view key, StoredValue value)
{
    if (const auto found = m_Positions.find(key); found != m_Positions.end())
    {
        m_Entries[found->second].value = std::move(value);
        return;
    }
    m_Positions.emplace(std::string(key), m_Entries.size());
    m_Entries.push_back(Entry{std::string(key), std::move(value)});
}

bool StoredValues::Remove(std::string_view key)
{
    const auto found = m_Positions.find(key);
    if (found == m_Positions.end())
        return false;
    const size_t removed = found->second;
    m_Positions.erase(found);
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(removed));
    // Later entries moved down one: removing index 1 of 4 turns positions 2 and 3 into 1 and 2.
    for (size_t i = removed; i < m_Entries.size(); ++i)
        m_Positions[m_Entries[i].key] = i;
    return true;
}

void StoredValues::Clear()
{
    m_Entries.clear();
    m_Positions.clear();
}
} // namespace Morrowcart
