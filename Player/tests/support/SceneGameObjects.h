#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"

#include <cstring>

// The first game object of the loaded scene (not an asset) with the name, in instance-ID order; null when
// none.
inline GameObject* FindSceneGameObject(const char* name)
{
    dynamic_array<Object*> gameObjects(kMemTempAlloc);
    FindObjectsOfClass(ClassID::GameObject, gameObjects, true);
    for (Object* gameObject : gameObjects)
        if (!gameObject->IsPersistent() && std::strcmp(gameObject->GetName(), name) == 0)
            return static_cast<GameObject*>(gameObject);
    return nullptr;
}

// Where the scene's game object of the name stands now, in world units (an anchored control keeps to the
// screen's edge); the origin when there is none.
inline Vector3f PlacedAt(const char* name)
{
    GameObject* gameObject = FindSceneGameObject(name);
    if (gameObject == nullptr)
        return {};
    const OxlenEngine::Vector3 at =
        static_cast<OxlenEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject))
            ->get_transform()
            ->get_position();
    return {at.x, at.y, at.z};
}
