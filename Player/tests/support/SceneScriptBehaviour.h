#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/testsupport/Produce.h"
#include "support/SceneScripts.h"

// A behaviour of the scene scripts' class on a new game object of the name with a Transform, with its script
// asset made now.
inline MonoBehaviour& AddSceneScriptBehaviour(const char* className, const char* objectName)
{
    MonoScript* script = Produce<MonoScript>();
    script->Init("", className, scene_scripts::kNamespace, scene_scripts::kImageName, false);
    script->AwakeFromLoad(kAwakePlain);
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    CreateGameObject(objectName, "Transform", nullptr).AddComponentInternal(behaviour);
    return *behaviour;
}
