#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteBase;
}

namespace Morrowcart
{
// Blinks a kit sprite: hidden for an interval, shown for an interval, for as long as blinking stays set.
struct SpriteBlinker : OxlenEngine::MonoBehaviour
{
    float interval;
    bool blinking;
    SpriteUI::SpriteBase* sprite;

    // Interval 1 second, blinking.
    void Construct();
    void Start();
    // Each round, while blinking: an interval, hidden, an interval, shown. A round that finds blinking clear
    // ends the loop.
    script_runtime::ScriptIterator SpriteBlinkLoop();
};

void RegisterSpriteBlinker(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
