/*
 * Hands out type trees by class ID from a map behind one process-wide pointer, generating a
 * missing tree on demand. The getter returns null until the cache is created, and destroying the
 * cache frees its trees, which ends the references GetTree gave out to them.
 */
#include "Runtime/animation/binding/LegacyTypeTreeCache.h"

#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/serialization/files/ObjectTypeTree.h"

namespace
{
LegacyTypeTreeCache* g_LegacyTypeTreeCache = nullptr;
}

const TypeTree& LegacyTypeTreeCache::GetTree(Object& object, TypeTree& scratch)
{
    const int32_t classID = object.GetClassID();
    if (classID == ClassID::MonoBehaviour)
    {
        // The result is the scratch tree itself, so it is good only until the caller reuses or
        // drops that tree.
        GenerateObjectTypeTree(object, scratch, kNoTransferOptions);
        return scratch;
    }
    std::unique_ptr<TypeTree>& tree = m_Trees[classID];
    if (tree == nullptr)
    {
        tree = std::make_unique<TypeTree>();
        GenerateObjectTypeTree(object, *tree, kNoTransferOptions);
    }
    return *tree;
}

LegacyTypeTreeCache* GetLegacyTypeTreeCache()
{
    return g_LegacyTypeTreeCache;
}

void CreateLegacyTypeTreeCache()
{
    if (g_LegacyTypeTreeCache == nullptr)
        g_LegacyTypeTreeCache = new LegacyTypeTreeCache();
}

void DestroyLegacyTypeTreeCache()
{
    delete g_LegacyTypeTreeCache;
    g_LegacyTypeTreeCache = nullptr;
}
