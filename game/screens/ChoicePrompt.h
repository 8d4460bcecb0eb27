#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A yes/no prompt whose answer is kept in the save (the store's saved switch, handed to the remote save);
// when set up for it, the answer also starts a new run. Answering hides the prompt.
struct ChoicePrompt : OxlenEngine::MonoBehaviour
{
    // An audio clip.
    OxlenEngine::AudioClip* clickClip;
    bool resetAfterChoice;

    // The sound player's effects source plays the click clip; without a sound player nothing plays.
    void PlayClickSound();
    void ChooseYes() { Choose(true); }
    void ChooseNo() { Choose(false); }
    // Clears the click clip, the prompt's one reference.
    void ClearReferences();

private:
    void Choose(bool answer);
};

void RegisterChoicePrompt(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
