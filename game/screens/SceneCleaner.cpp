/*
 * Clears a scene of its game objects and supplies two behaviours that remove the object they sit
 * on. Start gathers the scene's objects, destroys those that are not its own, then uses the loaded
 * level's name to decide whether to go on to the title. The registration at the end binds the C++
 * methods to the script names they are called by.
 */
#include "game/screens/SceneCleaner.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/screens/TitleTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"

namespace Morrowcart
{
void SceneCleaner::Start()
{
    OxlenEngine::GameObject* own = get_gameObject();
    if (ScriptingArray* all =
            OxlenEngine::Object::FindSceneObjectsOfType(OxlenEngine::SystemTypeOf<OxlenEngine::GameObject>()))
    {
        auto* objects = static_cast<ScriptingArrayOf<OxlenEngine::GameObject*>*>(all);
        // The behaviour's own object is skipped, so it is still there for the level check below.
        for (uint64_t i = 0; i < objects->length; ++i)
            if ((*objects)[i] != own)
                OxlenEngine::Object::Destroy((*objects)[i], 0.0f);
    }
    if (Utf8(OxlenEngine::Application::get_loadedLevelName()) == TitleTexts::kCleanupScene)
        SceneController::LoadLevelSimple(NewString(TitleTexts::kTitleScene));
}

void SelfDestroyer::DestroySelf()
{
    OxlenEngine::Object::Destroy(get_gameObject(), 0.0f);
}

void SelfDestroyerB::DestroySelf()
{
    OxlenEngine::Object::Destroy(get_gameObject(), 0.0f);
}

// Only the four fields are emptied: the objects they pointed to are not destroyed. DestroySelf
// does not call this, so the two are invoked separately.
void SelfDestroyerB::ClearReferences()
{
    referenceA = nullptr;
    referenceB = nullptr;
    referenceC = nullptr;
    referenceD = nullptr;
}

void RegisterSceneCleaners(script_runtime::ImageBuilder& image)
{
    image.Class<SceneCleaner, OxlenEngine::MonoBehaviour>("", "SceneCleaner")
        .Method<&SceneCleaner::Start>("Start");
    image.Class<SelfDestroyer, OxlenEngine::MonoBehaviour>("", "SelfDestroyer")
        .Method<&SelfDestroyer::DestroySelf>("DestroySelf");
    image.Class<SelfDestroyerB, OxlenEngine::MonoBehaviour>("", "SelfDestroyerB")
        .Field<&SelfDestroyerB::referenceA>("referenceA")
        .Field<&SelfDestroyerB::referenceB>("referenceB")
        .Field<&SelfDestroyerB::referenceC>("referenceC")
        .Field<&SelfDestroyerB::referenceD>("referenceD")
        .Method<&SelfDestroyerB::DestroySelf>("DestroySelf")
        .Method<&SelfDestroyerB::ClearReferences>("ClearReferences");
}
} // namespace Morrowcart
