#pragma once
#include "game/field/DirectionalActor.h"

#include <cstdint>

namespace OxlenEngine
{
struct Collider;
}

namespace Morrowcart
{
struct FieldController;

// A field actor whose height follows the mouse between two limits while its horizontal target stays, its
// animation chosen by the store's stage index. It registers with the field controller, loses kind 16 once
// it gets too far right, and loses the field when its damage takes the condition to 0.
struct PointerActor : DirectionalActor
{
    FieldController* controller;
    int32_t topLimit;
    int32_t bottomLimit;
    // The limits in area kind 19.
    int32_t topLimitMode19;
    int32_t bottomLimitMode19;
    // The second animation of the stage's pair; cleared once the actor is within 10 units of its target's x.
    bool altLook;

    // The directional actor's construction.
    void Construct() { DirectionalActor::Construct(); }

    // Registers with the controller.
    void Awake() { Register(); }
    // The frame: the pointer followed, one movement step, the facing and the stage's animation.
    void Update();
    void OnDestroy() { ClearController(); }
    void ClearController() { controller = nullptr; }
    // The controller's practice guide is this actor; an actor without a controller (the player-B kinds'
    // player) registers nowhere.
    void Register();
    void StartMoving() { moving = true; }
    void Idle() {}
    // Beaten: the field fails.
    void Defeat() override;
    // Unless frozen, faces the way to the target.
    void FaceTarget();
    // Unless frozen, animation 2 × stage index, one more with the second look.
    void PlayStageAnimation();
    // The target's height from the mouse's world point, clamped to the kind's limits (the top limit wins
    // when they cross); the target's x and the actor's depth kept.
    void FollowPointer();
    void SetTargetLook(bool look, OxlenEngine::Vector3 point);
    // Frozen: the velocity zeroed only. Otherwise one step; in kind 16 the field fails once the actor is
    // right of the inner half width.
    void MoveStep() override;
    // The condition less the damage, at least 0; at 0 the actor is beaten.
    void TakeDamage(int32_t amount);
    // A wandering target it meets is hit as by a shot.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // Frozen: the animation paused.
    void SetFrozen(bool value) override;
};

void RegisterPointerActor(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
