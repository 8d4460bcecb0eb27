#pragma once
#include "game/field/FieldBody.h"

#include <cstdint>

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace Morrowcart
{
// A field body that crosses the field leftwards and bolts off the screen, away from the middle, when the
// pointer-steered actor touches it (which costs the actor condition) or a shot scares it.
struct SkittishBody : FieldBody
{
    // Which of its two looks the body shows, chosen at its start.
    bool altLook;
    OxlenEngine::AudioClip* contactClip;
    // Condition points the pointer actor loses at a contact.
    int32_t damage;

    // The body's construction; a contact costs 15.
    void Construct();

    // Moving 2000 units to the left, one of the two looks.
    void Start();
    void Update() { Step(); }
    // The pointer actor is hurt and the body bolts, with its clip; other colliders are ignored.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // Bolts, silently.
    void Scare();
    // The chosen look every time; mirrored for the left half.
    void FaceByAngle(float angle) override;

private:
    // Collider off; 300 to the left and 800 up (above the middle) or down, at half speed.
    void Bolt();
};

void RegisterSkittishBody(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
