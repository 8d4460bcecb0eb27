#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The objects a resource needs loaded with it.
struct ResourceManagerDependency
{
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

// The global manager of slot 12 that maps resource paths to objects, as the build wrote them into the main
// data file, and lists per resource the objects to load with it. Its contents do not change at run time.
class ResourceManager : public GlobalGameManager
{
    OXLEN_CLASS(ResourceManager, GlobalGameManager)

public:
    // Resource path to object; keys compared byte by byte, then by length; equal keys in insertion order.
    using Container = std::multimap<EngineString, PPtr<Object>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    ResourceManager(MemoryLabel label, ObjectCreationMode mode);

    bool IgnoreInUnusedAssetScan() const override { return true; }

    // The entries of the lower-cased path: paths stored with upper-case letters are never found.
    Range FindResources(const char* path) const;
    // Loads what the resource depends on: first every script it needs (directly or through other
    // dependencies), then everything else, each walk depth first and visiting each resource once.
    void PreloadDependencies(int32_t instanceID);

    void AddResource(const EngineString& path, int32_t instanceID);
    void AddDependencies(int32_t instanceID, const std::vector<int32_t>& dependencies);
    const Container& GetContainer() const { return m_Container; }
    const std::vector<ResourceManagerDependency>& GetDependentAssets() const { return m_DependentAssets; }

    OXLEN_DECLARE_TRANSFER

private:
    void Walk(int32_t instanceID, bool scriptsOnly, std::set<int32_t>& visited);
    void SortDependentAssets();

    Container m_Container;
    std::vector<ResourceManagerDependency> m_DependentAssets; // sorted by m_Object
};

// The manager in slot 12; null when none is loaded.
ResourceManager* GetResourceManager();
void RegisterResourceManagerClass();
