#pragma once
#include "game/field/FieldObject.h"

#include <cstdint>

namespace OxlenEngine
{
struct SphereCollider;
}

namespace SpriteUI
{
struct StateSpriteBase;
struct UVAnimation;
} // namespace SpriteUI

namespace Morrowcart
{
struct FacingChoice;

// The base of the field's creatures and actors: a body walks to its target by a physics force, steers round
// one obstacle sphere, turns its heading at a limited rate and faces it, mirrored for the left half. The
// clock is the scene controller's; motion uses the engine's frame time.
struct FieldBody : FieldObject
{
    SpriteUI::StateSpriteBase* sprite;
    // Units per second of a step.
    float speed;
    // Degrees per second the heading may turn; 0 is reported as an error every step.
    float turnRate;
    // From a step to the force that moves the body.
    float forceFactor;
    static constexpr float kDefaultForceFactor = 2300.0f;
    OxlenEngine::Vector3 target;
    bool moving;
    // The square length of the last step; 0 when the body did not step.
    float stepSq;
    OxlenEngine::Vector3 lastStep;
    // Degrees in [0, 360]; the angle of a direction (x, y) is atan2(y, -x).
    float heading;
    // The facing index the last facing chose (0 up, 2 side right, 4 down, 6 side left, diagonals between).
    int32_t facing;
    float avoidStrength;
    OxlenEngine::SphereCollider* obstacle;
    float companionChance;
    float companionPhaseStart;
    float holdPhaseStart;
    float companionPhaseLength;
    float holdPhaseLength;

    void Construct();

    // The event a relay passes on to the body: nothing here.
    virtual void ReceiveRelayed(ScriptingObject* argument);
    // One movement step toward the target.
    virtual void MoveStep();
    // The rigid body's velocity zeroed (a kinematic one's left alone), at each physics step (the body's
    // "FixedUpdate"): a step's force moves the body by the step in the frame's first physics step, and the
    // velocity that leaves would otherwise carry it on through the frame's later ones, beyond its speed.
    void HoldStepMotion();
    // The distance of two points in the field's plane: a body's depth follows its height and takes no part.
    static float PlanarDistance(OxlenEngine::Vector3 a, OxlenEngine::Vector3 b);
    // Faces the heading while it steps, and pauses the walk while it stands.
    virtual void AnimateStep();
    // Faces the direction (x, y).
    virtual void FaceToward(float x, float y);
    // The facing animation and mirror of the heading.
    virtual void FaceByAngle(float angle);
    // Starts the companion phase at the body's chance, else the hold phase.
    virtual void Startle();
    // Where the body goes next: itself while it holds, the helper in its companion phase, else the chase
    // target.
    virtual OxlenEngine::Vector3 NextTarget();
    // The body is beaten: each creature supplies its own.
    virtual void Defeat() {}
    virtual void EmptyHook1() {}
    virtual void EmptyHook2() {}
    virtual void EmptyHook3() {}

    // The body's animated sprite, looked up again only once the cached one is gone.
    SpriteUI::StateSpriteBase* GetSprite();
    // A zero target becomes the controller's position; the body moves.
    void BeginMove();
    // The step toward the point on the field: its direction (z dropped) at speed for this frame.
    OxlenEngine::Vector3 StepToward(OxlenEngine::Vector3 point);
    void SetObstacle(OxlenEngine::SphereCollider* sphere) { obstacle = sphere; }
    void Step();
    bool InCompanionPhase();

protected:
    // Plays the choice's animation (leaving a running one of that name alone) and turns the body for its
    // half.
    void ShowFacing(const FacingChoice& choice);

private:
    // The animation the last facing found under its role's name, and that role: while the sprite still runs
    // it, a facing of the same role leaves it alone without naming it again each frame.
    SpriteUI::UVAnimation* facingAnim;
    int32_t facingAnimRole;
};

void RegisterFieldBody(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
