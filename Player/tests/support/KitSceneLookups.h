#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/sprite_ui/KitSceneDouble.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/KitScene.h"

// The behaviour of the class on the named game object of the running scene; null without the object.
template <typename T> T* SceneBehaviour(const char* objectName)
{
    GameObject* gameObject = FindSceneGameObject(objectName);
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<OxlenEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject))->GetComponent<T>();
}

// The scene double whose main camera is the kit scene's camera stand-in, looked up whenever it is asked for:
// the input manager asks as it wakes, while the scene loads (and while the folder is written).
class StandInCameraScene : public KitSceneDouble
{
public:
    Component* MainCamera() override
    {
        GameObject* standIn = FindSceneGameObject(kKitCameraName);
        return standIn != nullptr
                   ? static_cast<Component*>(GetOrCreateScriptingWrapper(standIn->GetTransformComponent()))
                   : nullptr;
    }
};
