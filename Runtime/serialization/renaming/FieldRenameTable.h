#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstring>
#include <map>
#include <set>
#include <utility>

// The old names a serialized field was stored under, by (type name of the enclosing node, new field name).
// Classes register their renames at start-up; the type-tree-guided read asks for them when a field is not
// found under its own name. Names compare as texts. The table keeps the callers' pointers (string
// constants) unless it copies names, in which case it owns copies of every text it holds.
class FieldRenameTable
{
public:
    struct TextLess
    {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    using Key = std::pair<const char*, const char*>; // (type name, new field name)
    struct KeyLess
    {
        bool operator()(const Key& a, const Key& b) const
        {
            int type = std::strcmp(a.first, b.first);
            return type != 0 ? type < 0 : std::strcmp(a.second, b.second) < 0;
        }
    };
    using OldNames = std::set<const char*, TextLess, StaticLabelAllocator<const char*, kMemSerialization>>;

    explicit FieldRenameTable(bool copyNames);
    ~FieldRenameTable();

    FieldRenameTable(const FieldRenameTable&) = delete;
    FieldRenameTable& operator=(const FieldRenameTable&) = delete;

    // Adds the old name under (type name, new name); a name already there is not added again.
    static void Register(FieldRenameTable* table, const char* typeName, const char* oldName,
                         const char* newName);
    // The old names of (type name, new name); null when the key or the table is absent.
    static const OldNames* Find(const FieldRenameTable* table, const char* typeName, const char* newName);

    // The start-up and shut-down callbacks of the single table: created empty, keeping the callers' names.
    static void Create(void* = nullptr);
    static void Destroy(void* = nullptr);

private:
    const char* Keep(const char* text);
    void Release(const char* text);

    using Map = std::map<Key, OldNames, KeyLess,
                         StaticLabelAllocator<std::pair<const Key, OldNames>, kMemSerialization>>;
    Map m_Renames;
    bool m_CopyNames;
};

// The single table; null before start-up and after shut-down.
FieldRenameTable* GetFieldRenameTable();

// Registers a rename in the single table (nothing without one). Installed as the object model's field
// renaming function, so that the classes' declarations reach the table.
void RegisterFieldRenaming(const char* typeName, const char* oldName, const char* newName);
