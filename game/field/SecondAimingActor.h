#pragma once
#include "game/field/AimingActor.h"

namespace Morrowcart
{
struct MemberRecord;

// Player two's actor in the two-player fields: player one's aiming actor with player two's keys and stick
// (no click, no touch), fixed stage places in mode 3 and in area kind 19, a linked actor whose collections
// it counts and the party member it stands for, whose health a capture in mode 1 changes.
struct SecondAimingActor : AimingActor
{
    DirectionalActor* linkedActor;
    MemberRecord* member;

    // The aiming actor's construction.
    void Construct() { AimingActor::Construct(); }

    // The stage places and the lift in mode 3; in kind 19 its own place and the lift, the frame ending there
    // while the kind-19 sequence has not opened player two's input; then player two's hub rules.
    void Update();
    // No movement in mode 3.
    void MoveStep() override;
    // Unfreezes the actor.
    void Release();
    // Taken by the field's capture rule, else captured and hidden; in mode 1 the member's health changes by
    // the field's health change.
    void Capture();
    // Beaten: captured.
    void Defeat() override { Capture(); }
    void TriggerLinked();
    // The last aim facing, paused.
    void PlayRestPose();
    // Whether player two may shoot now: the field's bar B is full.
    bool CanShoot() override { return IsFieldFlagB(); }
    // After every possible shot: player two's supply text and bar B.
    void AfterShot() override { RefreshAmmoTextB(); }
    static bool IsFieldFlagB();
    static void RefreshAmmoTextB();

private:
    // Moves up by 3 while the parent's sprite shows frame 1 of its animation.
    void ApplyLift();
    void ReadSecondHub();
};

void RegisterSecondAimingActor(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
