#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/PersistentManagerFiles.h"
#include "Runtime/serialization/persistent/PathNamePersistentManager.h"
#include "Runtime/serialization/transfer/TypeConversions.h"

namespace
{
PersistentManager* g_PersistentManager = nullptr;

// The object registry's questions about positive instance IDs, answered by the persistent manager.
class PersistentManagerObjectPersistence final : public ObjectPersistence
{
public:
    Object* FindOrLoadObject(int32_t instanceID) override
    {
        return g_PersistentManager->GetOrLoadObject(instanceID);
    }
    // On the loading thread the map is read under the registry lock; an object not in it is loaded on
    // the calling thread: produced for the running read (read before that load ends), else read into the
    // pending table for the main thread to integrate.
    Object* FindOrLoadObjectThreaded(int32_t instanceID) override
    {
        if (instanceID == 0)
            return nullptr;
        // A reference read by this thread's read resolves through the manager, whose lock the read holds.
        if (PersistentManager::IsReadingOnThisThread())
            return g_PersistentManager->ProduceReferencedObject(instanceID);
        {
            ObjectRegistryLock lock;
            InstanceIDMap::const_iterator found = GetInstanceIDMap().find(instanceID);
            if (found != GetInstanceIDMap().end())
                return found->second;
        }
        ScopedMutexLock lock(g_PersistentManager->GetManagerLock());
        if (g_PersistentManager->GetFileBeingRead() != -1)
            return g_PersistentManager->ProduceReferencedObject(instanceID);
        return g_PersistentManager->ReadObjectByID(instanceID);
    }
    bool CanLoadObject(int32_t instanceID) override
    {
        return g_PersistentManager->CanLoadInstanceID(instanceID);
    }
    FileAndPathID InstanceIDToLocalID(int32_t instanceID) override
    {
        const auto [fileID, pathID] = g_PersistentManager->InstanceIDToLocalReference(instanceID);
        return {fileID, pathID};
    }
    int32_t LocalIDToInstanceID(FileAndPathID location) override
    {
        return g_PersistentManager->LocalReferenceToInstanceID(location.fileIndex, location.pathID);
    }
    void MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode) override
    {
        g_PersistentManager->MakeObjectUnpersistent(instanceID, mode);
    }
};

// The managers table's listing of the main data file.
class PersistentManagerFileListing final : public PersistentManagerFiles
{
public:
    void ListFileObjects(const char* path, dynamic_array<FileObjectEntry>& objects) override
    {
        ScopedMutexLock lock(g_PersistentManager->GetManagerLock());
        for (const auto& [pathID, classID] : g_PersistentManager->PathIDsAndClassIDsOfFile(path))
            objects.push_back({g_PersistentManager->InstanceIDForPathAndPathID(path, pathID), classID});
    }
    void GlobalManagersLoaded() override { g_PersistentManager->RaiseIDFloor(); }
};

PersistentManagerObjectPersistence g_ObjectPersistence;
PersistentManagerFileListing g_FileListing;
} // namespace

void CreatePersistentManager()
{
    if (g_PersistentManager != nullptr)
        return;
    RegisterAllowedConversions();
    g_PersistentManager = OXLEN_NEW(PathNamePersistentManager, kMemManager);
    ServiceSlot<ObjectPersistence>::Install(&g_ObjectPersistence);
    ServiceSlot<PersistentManagerFiles>::Install(&g_FileListing);
}

void DestroyPersistentManager()
{
    if (g_PersistentManager == nullptr)
        return;
    ServiceSlot<PersistentManagerFiles>::Install(nullptr);
    ServiceSlot<ObjectPersistence>::Install(nullptr);
    OXLEN_DELETE(g_PersistentManager, kMemManager);
    g_PersistentManager = nullptr;
    ClearAllowedConversions();
    DestroyAsyncReadManager();
}

PersistentManager* GetPersistentManager()
{
    return g_PersistentManager;
}
