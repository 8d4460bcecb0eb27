#include "Runtime/player/startup/DestroyAllObjects.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/deletion/BatchDelete.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/player/services/TextureServices.h"
#include "Runtime/serialization/persistent/PersistentManager.h"

namespace
{
// Hide flag 4: the object is not to be saved (scene loading marks what it keeps across a load).
constexpr uint32_t kHideFlagDontSave = 4;

bool IsKept(const Object& object)
{
    return (object.GetHideFlags() & kHideFlagDontSave) != 0;
}

// The registered object of the ID, or null when an earlier destroy of this pass took it.
Object* FindLive(int32_t instanceID)
{
    InstanceIDMap::const_iterator found = GetInstanceIDMap().find(instanceID);
    return found != GetInstanceIDMap().end() ? found->second : nullptr;
}

dynamic_array<int32_t> LiveIDsOf(int32_t classID)
{
    dynamic_array<int32_t> instanceIDs(kMemTempAlloc);
    FindAllDerivedObjectIDs(classID, instanceIDs, false);
    return instanceIDs;
}

template <typename Predicate> void DestroyGameObjects(Predicate destroy)
{
    for (int32_t instanceID : LiveIDsOf(GameObject::kClassID))
    {
        Object* gameObject = FindLive(instanceID);
        if (gameObject != nullptr && destroy(*gameObject))
            DestroyObjectImmediate(gameObject, true);
    }
}

template <typename Predicate> void DeleteObjects(Predicate remove)
{
    dynamic_array<int32_t> doomed(kMemTempAlloc);
    for (int32_t instanceID : LiveIDsOf(Object::kClassID))
    {
        Object* object = FindLive(instanceID);
        if (object != nullptr && remove(*object))
            doomed.push_back(instanceID);
    }
    BatchDeleteObjectsByInstanceID(doomed.data(), doomed.size());
}

bool IsManager(const Object& object)
{
    return IsDerivedFrom(object.GetClassID(), GameManager::kClassID);
}
} // namespace

void DestroyAllObjects()
{
    GetGlobalCallbacks().Run(kBeforeObjectCleanupCallbacks);
    DestroyGameObjects([](const Object& gameObject)
                       { return !IsKept(gameObject) && !gameObject.IsPersistent(); });
    DestroyGameObjects([](const Object& gameObject) { return !gameObject.IsPersistent(); });

    // No registry lock is held over the deletions: they make objects unpersistent, which takes the persistent
    // manager's lock, and that lock comes before the registry's. The map is read here on the main thread,
    // its only writer; the deletion batches change it under the registry lock.
    DeleteObjects([](const Object& object) { return !IsManager(object) && !IsKept(object); });
    DeleteObjects([](const Object& object) { return !IsManager(object); });
    for (int32_t slot = kManagerSlotCount - 1; slot >= 1; --slot)
    {
        Object* manager = FindManagerInTable(slot);
        if (manager == nullptr)
            continue;
        const int32_t instanceID = manager->GetInstanceID();
        if (PersistentManager* persistence = GetPersistentManager())
            persistence->MakeObjectUnpersistent(instanceID, kUnpersistForget);
        BatchDeleteObjectsByInstanceID(&instanceID, 1);
        SetManagerInSlot(slot, nullptr);
    }
    DeleteObjects([](const Object&) { return true; });
    if (ShaderServices* shaders = ServiceSlot<ShaderServices>::Get())
        shaders->ReleaseMaterialSheets();
    if (TextureServices* textures = ServiceSlot<TextureServices>::Get())
        textures->StopScreenshotWriter();
}
