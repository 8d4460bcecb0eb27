#pragma once
#include "game/field/FieldBody.h"

#include <cstdint>

namespace OxlenEngine
{
struct AudioClip;
}

namespace Morrowcart
{
// A field body that bounces round the visible screen heading for the chase target, puffs out a timed
// two-part effect and needs three hits. A hit pushes it on along the shot's line; at most one hit counts
// per cooldown. Defeated, it stays where it fell and reports the defeat to the player's actor.
struct ToughBody : FieldBody
{
    // Added along the world's forward axis every frame the body moved.
    float depthPush;
    // Hits left.
    int32_t hits;
    // The unit heading.
    OxlenEngine::Vector3 direction;
    // Strictly inside the screen horizontally / vertically since the last bounce.
    bool insideX;
    bool insideY;
    bool defeated;
    OxlenEngine::Vector3 heldPosition;
    // Seconds between effects, scaled once at the start by a random factor of 0.9 to 1.1.
    float effectWait;
    // Seconds the second part of the effect lasts.
    float effectTime;
    bool effectShowing;
    bool effectSecondPart;
    // The clock from which the wait is counted.
    float nextEffectBase;
    float secondPartStart;
    // The first part of the effect, on a game object of its own.
    SpriteUI::StateSpriteBase* effectSprite;
    // The second part of the effect.
    OxlenEngine::GameObject* effectObject;
    OxlenEngine::AudioClip* effectClip;
    OxlenEngine::AudioClip* secondClip;
    OxlenEngine::AudioClip* defeatClip;
    float lastHit;
    float hitCooldown;

    // The body's construction; three hits, a quarter of a second between them.
    void Construct();

    // Moving toward the chase target one speed ahead, the first effect due within one wait.
    void Start();
    // Pinned while defeated; otherwise the bounces, one step, the next target one speed ahead and the
    // effect's cycle.
    void Update();
    // The effect's cycle: idle, the first part while its animation runs, the second part for its time.
    void RunEffect();
    // One hit per cooldown, heading on along the shot's direction; the last hit defeats the body.
    void TakeHit(OxlenEngine::Vector3 shotDirection);

private:
    // Turns the heading at an edge of the screen, once it has been strictly inside since the last turn.
    void Bounce(float coordinate, float limit, bool& inside, bool horizontal);
    void ReAim();
    void EndEffect();
};

void RegisterToughBody(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
