#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The click sound a control points at: one of its clips, drawn at random, through the click hook.
struct RandomClickSound : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<OxlenEngine::AudioClip*>* clips;

    // One RandomRangeInt draw over the clips, that clip to ClickSoundHook::Play; with no clips nothing is
    // drawn or played.
    void PlayRandomClick();
};

void RegisterRandomClickSound(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
