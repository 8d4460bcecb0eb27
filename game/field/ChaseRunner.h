#pragma once
#include "game/field/FieldBody.h"

#include <cstdint>

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
struct Renderer;
struct Rigidbody;
} // namespace OxlenEngine

namespace Morrowcart
{
struct DirectionalActor;

// The field's ordinary quarry: a body that walks to its target (or, in area kind 20, to its leader), can be
// stunned by a knock-back and is defeated by the player's attacks. A defeated runner stays where it fell,
// reports the defeat to the field, the achievements and the progress tracker, and is removed once it has
// been on screen and left it.
struct ChaseRunner : FieldBody
{
    // The player-side actor the runner reports to: its defeats count for the actor, its escapes defeat it.
    DirectionalActor* linkedActor;
    bool defeated;
    // The local position at the defeat, where the runner stays.
    OxlenEngine::Vector3 heldPosition;
    // Area kind 20: the runner walks to the leader's local position.
    OxlenEngine::Component* leader;
    // The renderer has been visible once.
    bool seen;
    bool stunned;
    // Made a child once, when a hazardous object touches the runner.
    OxlenEngine::GameObject* dropperPrefab;
    OxlenEngine::AudioClip* defeatClip;
    OxlenEngine::Rigidbody* body;
    OxlenEngine::Renderer* view;
    SpriteUI::StateSpriteBase* runnerSprite;

    // The body's construction.
    void Construct() { FieldBody::Construct(); }

    // Not defeated; the rigid body, renderer and sprite cached.
    void Awake();
    // A knock-back marker stuns, an escape marker defeats the linked actor, a hazard (or a hazard's child)
    // gives the runner a drop spawner, the obstacle layer is steered round; nothing while defeated.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // Stunned and still; a runner whose last step rose is lifted by 20 of its scale; its box off.
    void KnockBack();
    // The defeat animation where it stands, its box neither a trigger nor enabled, the defeat clip; outside
    // area kind 20 the defeat counts for the linked actor and leaves the field's list and count, and the
    // achievements and progress advance.
    void Defeat() override;
    void Update();
    bool IsVisible();

protected:
    // Defeated: pinned where it fell, and removed off-screen once it has been seen (or at once without the
    // test). Whether it was defeated.
    bool HoldDefeated(bool onlyOnceSeen);
    // Stunned with the stun animation: the animation of its last step's rise, standing. Whether it was.
    bool HoldStunned();
    // A drop spawner child aimed at the runner, unless it has one.
    void AddDropSpawner();
};

void RegisterChaseRunner(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
