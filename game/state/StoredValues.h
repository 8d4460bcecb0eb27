#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Morrowcart
{
// One stored value: an int, a float, a bool or a text; a key may also hold no value (a record of an unknown
// type, or a missing default given to GetString).
using StoredValue = std::variant<std::monostate, int32_t, float, bool, std::string>;

// The keyed values of the persistence store, enumerated in the order their keys were first added (a replaced
// value keeps its place). Keys compare by exact text.
class StoredValues
{
public:
    struct Entry
    {
        std::string key;
        StoredValue value;
    };

    const StoredValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Adds the key or replaces its value.
    void Set(std::string_view key, StoredValue value);
    // False when the key was missing.
    bool Remove(std::string_view key);
    void Clear();

    size_t Size() const { return m_Entries.size(); }
    std::vector<Entry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_Entries.end(); }

private:
    // Looked up by any text, without making a key string.
    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> m_Entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_Positions;
};
} // namespace Morrowcart
