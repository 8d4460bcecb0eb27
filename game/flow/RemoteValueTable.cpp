/*
 * Keeps string pairs in two parallel lists and converts them to and from the store's values. A key
 * and its value share an index, so both lists must grow and empty together. Lookups go through
 * IndexOf, a linear search by text that keeps keys unique.
 */
#include "game/flow/RemoteValueTable.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptValues.h"

#include <string>

namespace Morrowcart
{
RemoteValueTable* RemoteValueTable::New()
{
    auto* table = script_runtime::New<RemoteValueTable>();
    table->keys = script_runtime::New<ScriptingList<ScriptingString*>>();
    table->values = script_runtime::New<ScriptingList<ScriptingString*>>();
    return table;
}

// Compares the text, so two string objects with equal text are the same key; -1 means absent.
int32_t RemoteValueTable::IndexOf(std::string_view key)
{
    for (int32_t i = 0; i < get_Count(); ++i)
        if (Utf8((*keys)[i]) == key)
            return i;
    return -1;
}

bool RemoteValueTable::ContainsKey(ScriptingString* key)
{
    return IndexOf(Utf8(Required(key))) >= 0;
}

ScriptingString* RemoteValueTable::Get(ScriptingString* key)
{
    const int32_t index = IndexOf(Utf8(Required(key)));
    // Null stands for an absent key as well as for a key stored with a null value; ContainsKey
    // tells them apart.
    return index >= 0 ? (*values)[index] : nullptr;
}

void RemoteValueTable::Set(ScriptingString* key, ScriptingString* value)
{
    // An existing key keeps its place and its key object, and only the value is replaced.
    const int32_t index = IndexOf(Utf8(Required(key)));
    if (index >= 0)
    {
        (*values)[index] = value;
        return;
    }
    keys->Add(key);
    values->Add(value);
}

void RemoteValueTable::Clear()
{
    keys->Clear();
    values->Clear();
}

RemoteValueTable* RemoteValueTable::Copy()
{
    RemoteValueTable* copy = New();
    // The copy has its own lists but shares the string objects.
    for (int32_t i = 0; i < get_Count(); ++i)
        copy->Set((*keys)[i], (*values)[i]);
    return copy;
}

StoredValues ToStoredValues(RemoteValueTable* table)
{
    StoredValues values;
    for (int32_t i = 0; i < Required(table)->get_Count(); ++i)
    {
        ScriptingString* value = table->ValueAt(i);
        // A null value becomes an empty StoredValue, so the key itself is kept.
        values.Set(Utf8(table->KeyAt(i)), value != nullptr ? StoredValue(Utf8(value)) : StoredValue());
    }
    return values;
}

RemoteValueTable* TableOf(const StoredValues& values)
{
    RemoteValueTable* table = RemoteValueTable::New();
    // The reverse of ToStoredValues for empty values, which become null again. Other values are
    // turned into text, so a round trip gives back text whatever kind they had.
    for (const StoredValues::Entry& entry : values)
        table->Set(NewString(entry.key), std::holds_alternative<std::monostate>(entry.value)
                                             ? nullptr
                                             : NewString(ValueText(entry.value)));
    return table;
}

void RegisterRemoteValueTable(script_runtime::ImageBuilder& image)
{
    image.Class<RemoteValueTable, ScriptingObject>("", "RemoteValueTable")
        .Field<&RemoteValueTable::keys>("keys")
        .Field<&RemoteValueTable::values>("values")
        .Method<&RemoteValueTable::get_Count>("get_Count")
        .Method<&RemoteValueTable::ContainsKey>("ContainsKey")
        .Method<&RemoteValueTable::Get>("get_Item")
        .Method<&RemoteValueTable::Set>("set_Item")
        .Method<&RemoteValueTable::Clear>("Clear");
}
} // namespace Morrowcart
