#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct AudioClip;
}

namespace SpriteUI
{
struct StateSprite;
}

namespace Morrowcart
{
struct AimingActor;
struct HitCounter;
struct PointerActor;
struct RisingTarget;
struct SideCharger;
struct SlideReveal;
struct ThreeStageTarget;
struct YawSpinner;

// The staged sequence of area kind 19: player one's actor walks in and an object is lifted (state 0), a
// wait (1), then the player turns the rotor toward the target angle while hidden chargers pop up as it lags
// (3), a settling pause (4), and the approacher phase (5): approachers rise from the field's edges while the
// hit target waits for three hits. Each knock-down but the third sends the approachers away and starts the
// turning again with one more approacher; the third wins the field. The clock is the scene clock.
struct Kind19Set : OxlenEngine::MonoBehaviour
{
    int32_t state;
    // Also sets the approachers of the next phase: knockDowns + 3.
    int32_t knockDowns;
    OxlenEngine::GameObject* startPoint;
    OxlenEngine::GameObject* approachPoint;
    AimingActor* actorA;
    PointerActor* actorB;
    SpriteUI::StateSprite* sceneSpriteA;
    SpriteUI::StateSprite* sceneSpriteB;
    OxlenEngine::GameObject* shownObjectA;
    OxlenEngine::GameObject* shownObjectB;
    OxlenEngine::GameObject* attachedObject;
    OxlenEngine::GameObject* finalObject;
    OxlenEngine::AudioClip* liftClip;
    // Spinners whose speed ramps with their fade: on while the rotor turns.
    YawSpinner* fadeA;
    YawSpinner* fadeB;
    YawSpinner* fadeC;
    // Degrees the rotor's y must reach; 180 more after each success.
    float targetAngle;
    // The lag beyond which the hidden chargers pop up.
    float popAngle;
    OxlenEngine::GameObject* rotor;
    ScriptingArrayOf<SideCharger*>* hiddenItems;
    ScriptingArrayOf<SlideReveal*>* wipeTargets;
    OxlenEngine::GameObject* approacherPrefab;
    ScriptingList<RisingTarget*>* approachers;
    HitCounter* hitTarget;
    ThreeStageTarget* stageObjectA;
    ThreeStageTarget* stageObjectB;
    float popInterval;
    float lastPopTime;
    float approacherSpacing;
    float approachTime;
    float liftTime;
    float revealWait;
    float stateStart;
    float liftSpeed;
    OxlenEngine::GameObject* liftedObject;
    OxlenEngine::GameObject* liftCover;

    // targetAngle 170.
    void Construct();
    // The set's start: the actors found, then the sequence begun.
    void Start();
    // Player one's aiming actor and player two's pointer actor from the field's player objects; the pointer
    // actor shows its stage's first look, paused.
    void FindActors();
    // State 0 with player one's actor at the start point (depth 0.1), walking to the approach point; both
    // actors frozen.
    void Begin();
    // Enters the state and stamps the clock.
    void SetState(int32_t next);
    void Update();
    // The hit target's third hit: the third knock-down wins the field; the others send every approacher
    // sinking and start the turning again.
    void OnTargetDown();
    // A uniform pick among the hidden chargers waiting out of view, launched; nothing when none waits.
    void PopRandomHidden();
    // An approacher beyond the field's edges, at least 400 from the centre line and the spacing from the
    // others, turned toward player one's actor.
    void SpawnApproacher();
    // A point beyond the left, right or upper edge by the margin, at depth -15.
    static OxlenEngine::Vector3 RandomEdgePoint(float margin);

private:
    void EnterTurning();
    void EnterSettling();
    void EnterApproacherPhase();
    void StepApproach();
    void StepTurning();
    void StepApproacherPhase();
    // The world point of the object in the frame of the actor's parent: where the actor targets it.
    static OxlenEngine::Vector3 PointFor(OxlenEngine::Component* actor, OxlenEngine::Vector3 world);
    void HoldActorADepth(float depth);
    void SetChildControlEnabled(bool enabled);
    void StartWipes(float seconds, float delay, bool reverse);
    void SetFades(bool on);
};

void RegisterKind19Set(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
