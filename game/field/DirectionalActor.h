#pragma once
#include "game/field/FieldBody.h"
#include "script_api/math/Vector2.h"

#include <cstdint>

namespace Morrowcart
{
struct FieldTarget;

// The base of the player-driven actors of the play field: a field body with the counters that decide when a
// field ends (targets left, things collected toward a goal, things carried) and the flags the actors' input
// reads. Movement, facing and defeat are the body's.
struct DirectionalActor : FieldBody
{
    // 0 walks to tapped or clicked points; 1 stands and aims; 3 stands at fixed stage positions.
    int32_t mode;
    // Items still to be received or delivered before the field is won.
    int32_t remainingTargets;
    // Collections that win the field; 0 is no goal.
    int32_t collectGoal;
    int32_t collectCount;
    // Drag deltas and stick vectors are negated (pull-back aiming).
    bool invertDrag;
    // The aim direction is the drag vector itself.
    bool rawAim;
    // A chasing runner that collides is defeated instead of the actor being frozen.
    bool armoured;
    // The aim indicator is shown.
    bool aimShown;
    int32_t carriedCount;
    bool captured;
    // Input and movement are suspended.
    bool frozen;

    // The body's construction.
    void Construct() { FieldBody::Construct(); }

    virtual void SetFrozen(bool value) { frozen = value; }
    // One more collected: a goal reached ends the field as a success; the practice steps advance.
    virtual void CountCollected();
    // The item is taken: it is tallied by its kind and amount, and the last one of the targets ends the field
    // as a success.
    void ReceiveItem(FieldTarget* item);
    void PickUp();
    // At most two things are carried.
    bool CanCarry() const { return carriedCount < 2; }
    // The carried things count as delivered; the field is won once no target remains.
    void Deliver();
    // Taken by the field's capture rule (kind 11), else unfrozen.
    void Release();
    // Ends the field as a failure; with the award, the failure's achievement advances.
    static void FailField(bool award);
    // (x, y) turned by the degrees.
    static OxlenEngine::Vector2 Rotate2D(float x, float y, float degrees);
};

void RegisterDirectionalActor(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
