/*
 * Tears down the current level in a fixed order: scene records, game objects, per-scene managers,
 * clean-up callbacks. CollectSceneGameObjects picks the game objects by hide flag and persistence,
 * so a game object that is to outlive the unload has to carry one of the two marks before
 * UnloadLevel runs.
 */
#include "Runtime/serialization/scenes/LevelUnload.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/AbsoluteTime.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerLoading.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/scenes/SceneManager.h"

namespace
{
constexpr uint32_t kDontSaveHideFlag = 4;

bool IsRootGameObject(Object* object)
{
    GameObject* gameObject = DynamicCast<GameObject>(object);
    if (gameObject == nullptr)
        return false;
    Transform* transform = gameObject->GetTransformComponent();
    // A game object without a transform has no parent to go with, so it counts as a root.
    return transform == nullptr || transform->GetParent() == nullptr;
}
} // namespace

void CollectSceneGameObjects(dynamic_array<int32_t>& instanceIDs)
{
    dynamic_array<Object*> gameObjects(kMemDynamicArray);
    FindObjectsOfClass(ClassID::GameObject, gameObjects, false);
    for (Object* object : gameObjects)
    {
        if ((object->GetHideFlags() & kDontSaveHideFlag) == 0 && !object->IsPersistent())
            instanceIDs.push_back(object->GetInstanceID());
    }
}

void UnloadLevel()
{
    const uint64_t start = GetAbsoluteTime();
    GetSceneManager().DropLoadedScenes();

    // IDs are held instead of pointers, since destroying a root takes its children along and
    // pointers to them would dangle.
    dynamic_array<int32_t> instanceIDs(kMemDynamicArray);
    CollectSceneGameObjects(instanceIDs);
    // Roots first, so that each hierarchy goes in one call; the second pass meets only what is left.
    for (int32_t instanceID : instanceIDs)
    {
        Object* object = DereferencePPtr(instanceID);
        if (IsRootGameObject(object))
            DestroyObjectImmediate(object, false);
    }
    for (int32_t instanceID : instanceIDs)
        DestroyObjectImmediate(DereferencePPtr(instanceID), false);

    instanceIDs.clear();
    CollectLevelManagerIDs(instanceIDs, false);
    for (int32_t instanceID : instanceIDs)
        DestroyObjectImmediate(DereferencePPtr(instanceID), false);

    GetGlobalCallbacks().Run(kSceneCleanupCallbacks);
    // Nanoseconds to seconds, then to milliseconds for the text: 25,000,000 gives 0.025 and prints
    // as about 25. The callbacks' time is included.
    const float seconds = static_cast<float>(AbsoluteTimeToNanoseconds(GetAbsoluteTime() - start)) * 1e-9f;
    PrintToConsole("UnloadTime: %f ms\n", static_cast<double>(seconds * 1000.0f));
}
