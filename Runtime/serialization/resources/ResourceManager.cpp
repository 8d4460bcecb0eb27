/*
 * Keeps the table from resource paths to objects and loads what a resource depends on. Transfer
 * moves both tables to and from stored data; lookups go through FindResources, and
 * PreloadDependencies drives the recursive Walk over the dependency lists. Walk finds a list by
 * binary search, so whatever fills m_DependentAssets has to leave it sorted by instance ID.
 */
#include "Runtime/serialization/resources/ResourceManager.h"

#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
// The container's stored form: a "map" of "pair" {"first" "string", "second" "PPtr<Object>"}.
struct StoredContainer
{
    // A vector, so that entries with the same path survive and keep their order.
    std::vector<std::pair<EngineString, PPtr<Object>>> entries;
};

// Lowers the bytes A to Z alone: UI/Logo gives ui/logo, and bytes of other letters stay as they
// are. Null counts as the empty path.
EngineString ToLowerCopy(const char* text)
{
    EngineString lowered(text != nullptr ? text : "");
    for (char& c : lowered)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

bool ObjectLess(const ResourceManagerDependency& a, const ResourceManagerDependency& b)
{
    return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
}
} // namespace

template <> struct SerializeTraits<StoredContainer>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("map"); }
    template <typename TransferFunction>
    static void Transfer(StoredContainer& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries);
    }
};

ResourceManager::ResourceManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
}

template <typename TransferFunction> void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    StoredContainer stored;
    if constexpr (!TransferFunction::IsReading())
    {
        for (const auto& [path, object] : m_Container)
            stored.entries.emplace_back(path, object);
    }
    transfer.Transfer(stored, "m_Container");
    // Reads fill the container anew; the reference visit puts back what it may have changed.
    if constexpr (!TransferFunction::IsWriting())
    {
        m_Container.clear();
        for (auto& [path, object] : stored.entries)
            m_Container.emplace(std::move(path), object);
    }
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    if constexpr (TransferFunction::IsReading())
        SortDependentAssets();
}

OXLEN_DEFINE_TRANSFER(ResourceManager)

void ResourceManager::SortDependentAssets()
{
    // Stable, so several lists for one object keep their order; Walk's search lands on the first
    // and does not merge them.
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(), &ObjectLess);
}

ResourceManager::Range ResourceManager::FindResources(const char* path) const
{
    return m_Container.equal_range(ToLowerCopy(path));
}

void ResourceManager::AddResource(const EngineString& path, int32_t instanceID)
{
    PPtr<Object> object;
    object.SetInstanceID(instanceID);
    // Kept exactly as passed, so the caller lowers the case. A path added twice gives two entries.
    m_Container.emplace(path, object);
}

void ResourceManager::AddDependencies(int32_t instanceID, const std::vector<int32_t>& dependencies)
{
    ResourceManagerDependency entry;
    entry.m_Object.SetInstanceID(instanceID);
    for (int32_t dependency : dependencies)
    {
        entry.m_Dependencies.emplace_back();
        entry.m_Dependencies.back().SetInstanceID(dependency);
    }
    m_DependentAssets.push_back(std::move(entry));
    SortDependentAssets();
}

void ResourceManager::PreloadDependencies(int32_t instanceID)
{
    // Each pass gets a fresh visited set; with a shared one the second pass would stop at the
    // resource itself and load nothing.
    for (bool scriptsOnly : {true, false})
    {
        std::set<int32_t> visited;
        Walk(instanceID, scriptsOnly, visited);
    }
}

void ResourceManager::Walk(int32_t instanceID, bool scriptsOnly, std::set<int32_t>& visited)
{
    // Ends cycles: when A lists B and B lists A, the walk goes A, B and stops on meeting A again.
    if (visited.count(instanceID) != 0)
        return;
    ResourceManagerDependency key;
    key.m_Object.SetInstanceID(instanceID);
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), key, &ObjectLess);
    // The search gives the first entry not below the ID, which may be another object's: with lists
    // for 10 and 30, looking for 20 lands on 30. An object without a list ends its branch here.
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return;
    visited.insert(instanceID);
    // Loading runs other objects' wake-up code: the walk keeps its own copy of the list.
    const std::vector<PPtr<Object>> dependencies = found->m_Dependencies;
    for (const PPtr<Object>& dependency : dependencies)
    {
        const int32_t id = dependency.GetInstanceID();
        if (scriptsOnly)
        {
            // -1 means not known yet. A live object tells its class under the registry lock, which
            // is released before anything is loaded below; failing that, the persistent manager is
            // asked for the stored class.
            int32_t classID = -1;
            {
                ObjectRegistryLock lock;
                auto live = GetInstanceIDMap().find(id);
                if (live != GetInstanceIDMap().end() && live->second != nullptr)
                    classID = live->second->GetClassID();
            }
            if (classID == -1 && GetPersistentManager() != nullptr)
                classID = GetPersistentManager()->StoredClassIDOf(id);
            if (classID == ClassID::MonoScript)
                DereferencePPtr(id);
        }
        else
            DereferencePPtr(id);
        // The scripts pass descends through other dependencies too, since a script may hang below
        // one that this pass does not load.
        Walk(id, scriptsOnly, visited);
    }
}

ResourceManager* GetResourceManager()
{
    return static_cast<ResourceManager*>(FindManagerInTable(kResourceManagerSlot));
}

void RegisterResourceManagerClass()
{
    RegisterClassOf<ResourceManager>();
}
