#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct StateSprite;
}

namespace Morrowcart
{
// The direction a sprite emerges in during a reveal.
enum class SlideDirection : int32_t
{
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

// Slides a sprite into view out of one of its own edges, or back out of view into it: the sprite is cut to a
// growing or shrinking part of its size while its transform moves by the same amount, so that one edge of
// the shown part stays put. Driven by the scene clock; a reveal or hide starts after its delay.
struct SlideReveal : OxlenEngine::MonoBehaviour
{
    SlideDirection direction;
    // Scene-clock seconds of the running slide; 0 or less ends it at once.
    float duration;
    bool startHidden;
    // The part of the sprite now shown, 0 to 1.
    float fraction;
    SpriteUI::StateSprite* sprite;
    float startTime;
    float lastFraction;
    bool revealing;
    bool hiding;
    // A hide finished: the next reveal starts where it left the transform.
    bool skipOffset;

    // The sprite found (an error line without one); a hidden start cuts it to nothing.
    void Start();
    void Update();
    OxlenEngine::Coroutine* Reveal(float seconds);
    OxlenEngine::Coroutine* RevealAfter(float seconds, float delay);
    OxlenEngine::Coroutine* Hide(float seconds);
    OxlenEngine::Coroutine* HideAfter(float seconds, float delay);
    script_runtime::ScriptIterator RevealRoutine(float seconds, float delay);
    script_runtime::ScriptIterator HideRoutine(float seconds, float delay);

private:
    // The direction's cut to the fraction; nothing for a direction outside the four.
    void Truncate(float shown);
    // The transform moved in its own axes by the vector (a reveal's when reveal is set, else a hide's) times
    // the sprite's size times the amount.
    void Move(bool reveal, float amount);
    float ElapsedShare() const;
};

void RegisterSlideReveal(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
