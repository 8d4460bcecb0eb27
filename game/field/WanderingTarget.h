#pragma once
#include "game/field/FieldBody.h"

#include <cstdint>

namespace OxlenEngine
{
struct AudioClip;
}

namespace Morrowcart
{
// A shootable target that drifts rightwards across the field and wanders in one of eight directions chosen
// at its start; shot (or touched by the pointer-steered actor) it falls and scores, unless it is fixed in
// place.
struct WanderingTarget : FieldBody
{
    int32_t reserved;
    // The target's own sprite (the body has a sprite of its own).
    SpriteUI::StateSpriteBase* targetSprite;
    bool hit;
    float wanderSpeed;
    float driftSpeed;
    float currentDrift;
    OxlenEngine::AudioClip* hitClip;
    // Neither drifts nor scores.
    bool fixed;

    // The body's construction; wandering at 80 and drifting at 200 units a second.
    void Construct();

    // One of the eight facings, its left half mirrored by the scale; the depth of its height.
    void Start();
    // Drifts unless fixed, and wanders while its collider is on.
    void Update();
    // Off the screen on the right: deactivated.
    void OnBecameInvisible();
    // Down, its collider off, the hit clip; scores unless fixed.
    void TakeShot();

private:
    void PlaceAtHeightDepth(OxlenEngine::Vector3 at);
};

void RegisterWanderingTarget(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
