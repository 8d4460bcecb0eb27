#pragma once
#include "Runtime/serialization/typetree/TypeTree.h"

#include <cstdint>
#include <map>
#include <memory>

class Object;

// One type tree per class, generated from the first object of the class that needed a property binding and
// kept until the library stops. Trees of script behaviours (class 114) depend on the script and are never
// kept.
class LegacyTypeTreeCache
{
public:
    // The class's cached tree, generated from the object on first use; for a script behaviour, the object's
    // own tree generated into the caller's scratch tree.
    const TypeTree& GetTree(Object& object, TypeTree& scratch);
    size_t GetCachedCount() const { return m_Trees.size(); }

private:
    std::map<int32_t, std::unique_ptr<TypeTree>> m_Trees;
};

// The process-wide cache; null while the animation library is stopped.
LegacyTypeTreeCache* GetLegacyTypeTreeCache();
void CreateLegacyTypeTreeCache();
void DestroyLegacyTypeTreeCache();
