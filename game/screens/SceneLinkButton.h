#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Makes the kit button on its object a link: a tap loads the named scene or, without one, ends the run with
// the fixed end-of-run record; the music may fade out first.
struct SceneLinkButton : OxlenEngine::MonoBehaviour
{
    ScriptingString* sceneName;
    bool endsRun;
    bool fadeMusic;
    float fadeTime;

    // The button's target and method, when it names none, become this link's Activate.
    void Start();
    void Activate();
};

void RegisterSceneLinkButton(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
