#pragma once
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/FindObjects.h"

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
