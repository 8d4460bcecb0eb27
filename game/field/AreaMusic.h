#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Starts the area's music when its scene starts: one of its clips at random, else its single clip.
struct AreaMusic : OxlenEngine::MonoBehaviour
{
    OxlenEngine::AudioClip* clip;
    ScriptingArrayOf<OxlenEngine::AudioClip*>* clips;
    // True: the music replaces what plays at once; false: it fades over from audible music.
    bool switchAtOnce;

    // Nothing in a scripted run or without a sound player.
    void Start();
    void OnDestroy();
};

void RegisterAreaMusic(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
