/*
 * Keeps, for each type name and current field name, the set of names the field had before. Renames
 * arrive through RegisterFieldRenaming into one global table, and Find answers from a table the
 * caller passes. Create has to run before the first registration, since renames registered without
 * a table are dropped.
 */
#include "Runtime/serialization/renaming/FieldRenameTable.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
FieldRenameTable* g_FieldRenameTable = nullptr;
}

FieldRenameTable::FieldRenameTable(bool copyNames) : m_CopyNames(copyNames) {}

FieldRenameTable::~FieldRenameTable()
{
    if (!m_CopyNames)
        return;
    // Only a copying table owns its texts. The map still holds the freed pointers afterwards,
    // which is harmless because destroying its nodes compares no keys.
    for (auto& [key, oldNames] : m_Renames)
    {
        Release(key.first);
        Release(key.second);
        for (const char* oldName : oldNames)
            Release(oldName);
    }
}

const char* FieldRenameTable::Keep(const char* text)
{
    if (!m_CopyNames)
        return text;
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(OXLEN_MALLOC(kMemSerialization, size));
    std::memcpy(copy, text, size);
    return copy;
}

void FieldRenameTable::Release(const char* text)
{
    if (m_CopyNames)
        OXLEN_FREE(kMemSerialization, const_cast<char*>(text));
}

void FieldRenameTable::Register(FieldRenameTable* table, const char* typeName, const char* oldName,
                                const char* newName)
{
    if (table == nullptr)
        return;
    // The search uses the caller's pointers, so a copying table allocates key texts only for a new
    // entry.
    Map::iterator entry = table->m_Renames.find(Key(typeName, newName));
    if (entry == table->m_Renames.end())
        entry = table->m_Renames.emplace(Key(table->Keep(typeName), table->Keep(newName)), OldNames()).first;
    // Checking first avoids a copy that the set would reject and nobody would free.
    if (entry->second.count(oldName) == 0)
        entry->second.insert(table->Keep(oldName));
}

const FieldRenameTable::OldNames* FieldRenameTable::Find(const FieldRenameTable* table, const char* typeName,
                                                         const char* newName)
{
    if (table == nullptr || typeName == nullptr || newName == nullptr)
        return nullptr;
    Map::const_iterator entry = table->m_Renames.find(Key(typeName, newName));
    return entry == table->m_Renames.end() ? nullptr : &entry->second;
}

void FieldRenameTable::Create(void*)
{
    // With false the table stores bare pointers, so registered texts must outlive it.
    if (g_FieldRenameTable == nullptr)
        g_FieldRenameTable = OXLEN_NEW(FieldRenameTable, kMemSerialization, false);
}

void FieldRenameTable::Destroy(void*)
{
    OXLEN_DELETE(g_FieldRenameTable, kMemSerialization);
    g_FieldRenameTable = nullptr;
}

FieldRenameTable* GetFieldRenameTable()
{
    return g_FieldRenameTable;
}

void RegisterFieldRenaming(const char* typeName, const char* oldName, const char* newName)
{
    FieldRenameTable::Register(g_FieldRenameTable, typeName, oldName, newName);
}
