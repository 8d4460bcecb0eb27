/*
 * Start hands EndNextFrame to the coroutine scheduler, which resumes it a frame later to clear the
 * shared open flag and destroy the prompt's game object. OnDestroy writes the same false, so the
 * flag also falls when the object goes before that frame comes.
 */
#include "game/flow/EventPrompt.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void EventPrompt::Start()
{
    StartCoroutine_Auto(api::EnumeratorOf(EndNextFrame()));
}

script_runtime::ScriptIterator EventPrompt::EndNextFrame()
{
    co_yield nullptr;
    SceneController::EventPromptOpen = false;
    api::Object::DestroyNow(get_gameObject());
}

void EventPrompt::OnDestroy()
{
    SceneController::EventPromptOpen = false;
}

void RegisterEventPrompt(script_runtime::ImageBuilder& image)
{
    image.Class<EventPrompt, api::MonoBehaviour>("", "EventPrompt")
        .Field<&EventPrompt::valueA>("valueA")
        .Field<&EventPrompt::valueB>("valueB")
        .Method<&EventPrompt::Start>("Start")
        .Method<&EventPrompt::EndNextFrame>("EndNextFrame")
        .Method<&EventPrompt::OnDestroy>("OnDestroy");
}
} // namespace Morrowcart
