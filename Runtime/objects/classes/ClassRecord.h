#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/Object.h"

#include <cstdint>
#include <functional>
#include <map>

// Makes a new, unregistered object of a class with the given memory label; abstract classes give null.
using ObjectFactoryFunction = Object* (*)(MemoryLabel label, ObjectCreationMode mode);

// What the engine knows of one class: its base, its factory, its ID, name and object size. Records are
// made once, during start-up, and never change or move afterwards.
struct ClassRecord
{
    const ClassRecord* base;
    ObjectFactoryFunction factory;
    int32_t classID;
    const char* name;
    int32_t size;
    bool isAbstract;
};

// The class map (ID to record) and the name map (name to ID): created by the object registry's
// start-up callback together with the derivation matrix, and freed by its clean-up callback.
void CreateClassTables();
void DestroyClassTables();

// An existing record of the ID is returned unchanged. Otherwise the record is made, with the base looked
// up by its ID (none when that ID has no record, as for -1), and its name is entered in the name map.
const ClassRecord* GetOrCreateClassRecord(int32_t classID, int32_t baseClassID, const char* name,
                                          int32_t size, ObjectFactoryFunction factory, bool isAbstract);

const ClassRecord* FindClassRecord(int32_t classID);
// "" for an ID that is not registered.
const char* GetClassNameFromID(int32_t classID);
// -1 for a name that is not registered; names compare byte by byte.
int32_t GetClassIDFromName(const char* name);
int32_t GetClassIDFromName(const EngineString& name);
// The base's class ID; 0 for a class without base and for an ID that is not registered.
int32_t GetBaseClassID(int32_t classID);

// The records by ascending class ID; null while the class tables do not exist.
using ClassRecordMap = std::map<int32_t, ClassRecord, std::less<int32_t>,
                                StaticLabelAllocator<std::pair<const int32_t, ClassRecord>, kMemPermanent>>;
const ClassRecordMap* GetClassRecordMap();
