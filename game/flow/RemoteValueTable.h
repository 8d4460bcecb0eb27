#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/state/StoredValues.h"

#include <cstdint>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A table from store key texts to value texts, in the order the keys were first added (a replaced value keeps
// its place); keys compare by exact text. The runtime has no dictionary class yet: the keys and the values
// are two lists of the same length.
struct RemoteValueTable : ScriptingObject
{
    ScriptingList<ScriptingString*>* keys;
    ScriptingList<ScriptingString*>* values;

    static RemoteValueTable* New();

    int32_t get_Count() { return keys != nullptr ? keys->GetCount() : 0; }
    bool ContainsKey(ScriptingString* key);
    // The value of the key; none when the table has no such key.
    ScriptingString* Get(ScriptingString* key);
    void Set(ScriptingString* key, ScriptingString* value);
    void Clear();
    // A new table with the same entries.
    RemoteValueTable* Copy();

    ScriptingString* KeyAt(int32_t index) { return (*keys)[index]; }
    ScriptingString* ValueAt(int32_t index) { return (*values)[index]; }

private:
    int32_t IndexOf(std::string_view key);
};

// The table's entries as stored texts, in its order (a value of none holds no value).
StoredValues ToStoredValues(RemoteValueTable* table);
// A new table of the values' written forms, in their order (a key without a value gets none).
RemoteValueTable* TableOf(const StoredValues& values);

void RegisterRemoteValueTable(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
