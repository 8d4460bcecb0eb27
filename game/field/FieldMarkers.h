#pragma once
#include "game/field/FieldObject.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace Morrowcart
{
// The field's marker behaviours: other objects test for them on a collider's game object to decide how to
// react; they hold nothing of their own.

// On a child of a creature: shots hit the creature its parent carries.
struct CreatureHitBox : OxlenEngine::MonoBehaviour
{
};

// Shots fly through an object that carries it.
struct ShotMarker : OxlenEngine::MonoBehaviour
{
};

// Chase runners that touch it are knocked back; its two operations do nothing.
struct FieldMarkerA : OxlenEngine::MonoBehaviour
{
    void Start() {}
    void Update() {}
};

// A chase runner that reaches it defeats the actor it is linked to.
struct FieldMarkerB : OxlenEngine::MonoBehaviour
{
};

// Player one's actor that touches it ends the field as a success; its two operations do nothing.
struct FieldMarkerC : OxlenEngine::MonoBehaviour
{
    void Start() {}
    void Update() {}
};

// Marks an object (or the parent of one) as hazardous for the aiming actor and as a source of drop spawners
// for chase runners.
struct HazardArea : OxlenEngine::MonoBehaviour
{
};

// A target that a shot sets back to its first animation.
struct SpriteResetTarget : FieldObject
{
    SpriteUI::StateSpriteBase* sprite;

    // The sprite plays animation 0 (left alone while it already runs).
    void Reset();
};

void RegisterFieldMarkers(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
