#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/audio/Audio.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
// The banner that announces a reached goal: kept across scene loads, it plays its clip when it starts, and
// once shown slides to its shown position, holds there, slides back and destroys itself, handing the screen
// on to the next banner.
struct GoalBanner : OxlenEngine::MonoBehaviour
{
    OxlenEngine::AudioClip* clip;
    SpriteUI::SpriteText* label;
    OxlenEngine::Vector3 startPosition;
    OxlenEngine::Vector3 shownPosition;
    bool armed;
    // The seconds left of each phase.
    float slideIn;
    float hold;
    float slideOut;

    // slideIn 0.5, hold 3.0, slideOut 0.5.
    void Construct();
    // Kept across loads, the start position recorded, the clip played through the sound player.
    void Start();
    // Nothing until shown; then one step of the slide, and at its end the next banner and the banner's end.
    void Update();
    // The label shows the text and the banner is armed.
    void Show(ScriptingString* text);
    void ClearClip() { clip = nullptr; }
};

void RegisterGoalBanner(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
