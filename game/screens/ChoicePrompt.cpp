/*
 * Takes a yes or no answer, saves it as a switch in the game state store and puts the prompt away;
 * the click sound is a separate call.
 */
#include "game/screens/ChoicePrompt.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void ChoicePrompt::PlayClickSound()
{
    // Without a sound player the click is skipped and nothing else happens.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(clickClip);
}

void ChoicePrompt::ClearReferences()
{
    clickClip = nullptr;
}

void ChoicePrompt::Choose(bool answer)
{
    GameStateStore::SetSavedSwitch(answer);
    // The answer is saved whether or not a new run follows it, and the prompt is hidden in both
    // cases.
    if (resetAfterChoice)
        GameStateStore::NewRun(true);
    get_gameObject()->SetActive(false);
}

void RegisterChoicePrompt(script_runtime::ImageBuilder& image)
{
    image.Class<ChoicePrompt, api::MonoBehaviour>("", "ChoicePrompt")
        .Field<&ChoicePrompt::clickClip>("clickClip")
        .Field<&ChoicePrompt::resetAfterChoice>("resetAfterChoice")
        .Method<&ChoicePrompt::PlayClickSound>("PlayClickSound")
        .Method<&ChoicePrompt::ChooseYes>("ChooseYes")
        .Method<&ChoicePrompt::ChooseNo>("ChooseNo")
        .Method<&ChoicePrompt::ClearReferences>("ClearReferences");
}
} // namespace Morrowcart
