/*
 * Gives a game object a script component in two linked steps: a MonoScript asset that names the
 * class, then a MonoBehaviour bound to it, whose script instance goes back to the caller. The
 * shorter overload does the same with an empty namespace. A call makes a script asset of its own,
 * even for a class used before.
 */
#include "tools/datafolder/SceneBehaviours.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "tools/datafolder/DataFolderBuilder.h"

void* AddScriptBehaviour(DataFolderContent& content, GameObject& gameObject, const char* imageName,
                         const char* className)
{
    return AddScriptBehaviour(content, gameObject, imageName, "", className);
}

void* AddScriptBehaviour(DataFolderContent& content, GameObject& gameObject, const char* imageName,
                         const char* namespaceName, const char* className)
{
    auto* script = static_cast<MonoScript*>(
        ProduceObject(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init("", className, namespaceName, imageName, false);
    script->AwakeFromLoad(kAwakePlain);
    content.sharedAssets.push_back(script);
    auto* behaviour = static_cast<MonoBehaviour*>(
        ProduceObject(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The link is the script's instance ID, so the script is initialised and awakened first.
    behaviour->SetScript(script->GetInstanceID());
    gameObject.AddComponentInternal(behaviour);
    void* instance = behaviour->GetInstance();
    // On failure the behaviour stays on the object and its script in the shared assets.
    if (instance == nullptr)
        ErrorString(
            Format("The data folder's scene could not make the %s of \"%s\"", className, gameObject.GetName())
                .c_str());
    return instance;
}
