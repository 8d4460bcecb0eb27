/*
 * Registers the engine's classes and looks them up by ID or by name. Two maps share the work: the
 * first owns the records, the second leads from a name to an ID, and a lookup by name goes on from
 * there through the ID. The tables must be created before the first registration, and a base must
 * be registered before the classes derived from it, because each record links to its base at the
 * moment it is made. Lookups also work without the tables and then report that nothing is
 * registered.
 */
#include "Runtime/objects/classes/ClassRecord.h"

#include "Runtime/objects/classes/ClassDerivation.h"

#include <cstring>

namespace
{
struct CStringLess
{
    // Compares the characters, not the pointers. With the default order for pointers, a name held
    // in another buffer would not be found even if its text were equal.
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

using ClassNameMap = std::map<const char*, int32_t, CStringLess,
                              StaticLabelAllocator<std::pair<const char* const, int32_t>, kMemBaseObject>>;

ClassRecordMap* g_ClassRecords = nullptr;
ClassNameMap* g_ClassNames = nullptr;
} // namespace

void CreateClassTables()
{
    // Tables that already exist are kept, so a repeated call loses no records.
    if (g_ClassRecords == nullptr)
        g_ClassRecords = OXLEN_NEW(ClassRecordMap, kMemBaseObject);
    if (g_ClassNames == nullptr)
        g_ClassNames = OXLEN_NEW(ClassNameMap, kMemBaseObject);
    CreateDerivationMatrix();
}

void DestroyClassTables()
{
    // The matrix goes first, which makes derivation queries answer false before the records
    // disappear. Record pointers handed out earlier are invalid after this call.
    DestroyDerivationMatrix();
    OXLEN_DELETE(g_ClassNames, kMemBaseObject);
    g_ClassNames = nullptr;
    OXLEN_DELETE(g_ClassRecords, kMemBaseObject);
    g_ClassRecords = nullptr;
}

const ClassRecordMap* GetClassRecordMap()
{
    return g_ClassRecords;
}

const ClassRecord* GetOrCreateClassRecord(int32_t classID, int32_t baseClassID, const char* name,
                                          int32_t size, ObjectFactoryFunction factory, bool isAbstract)
{
    // The first registration of an ID wins: a second call with another name, base or factory
    // changes nothing and gets the first record.
    if (const ClassRecord* existing = FindClassRecord(classID))
        return existing;
    // The base is looked up only here. If it is registered later, this record keeps a null base,
    // and the derivation matrix finds no ancestors beyond the class itself.
    ClassRecord record{FindClassRecord(baseClassID), factory, classID, name, size, isAbstract};
    // A std::map never moves its elements when others are inserted, so the returned pointer and
    // the base pointers of derived records stay valid until the tables are destroyed.
    const ClassRecord& created = g_ClassRecords->emplace(classID, record).first->second;
    // The map stores the pointer, not a copy of the text, so the name must outlive the tables; a
    // string literal does. If another class already has the same name, emplace keeps the earlier
    // ID.
    g_ClassNames->emplace(name, classID);
    return &created;
}

const ClassRecord* FindClassRecord(int32_t classID)
{
    if (g_ClassRecords == nullptr)
        return nullptr;
    ClassRecordMap::const_iterator found = g_ClassRecords->find(classID);
    return found != g_ClassRecords->end() ? &found->second : nullptr;
}

const char* GetClassNameFromID(int32_t classID)
{
    const ClassRecord* record = FindClassRecord(classID);
    return record != nullptr ? record->name : "";
}

int32_t GetClassIDFromName(const char* name)
{
    // The failure value is -1 because 0 is a real class ID, that of Object.
    if (g_ClassNames == nullptr || name == nullptr)
        return -1;
    ClassNameMap::const_iterator found = g_ClassNames->find(name);
    return found != g_ClassNames->end() ? found->second : -1;
}

int32_t GetClassIDFromName(const EngineString& name)
{
    return GetClassIDFromName(name.c_str());
}

int32_t GetBaseClassID(int32_t classID)
{
    const ClassRecord* record = FindClassRecord(classID);
    // A result of 0 is ambiguous, since a class directly below Object gives 0 as well. A caller
    // that must tell the cases apart has to look at the record's base pointer.
    return record != nullptr && record->base != nullptr ? record->base->classID : 0;
}
