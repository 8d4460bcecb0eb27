#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct StateSprite;
}

namespace Morrowcart
{
struct ChaseRunner;
struct ShakeEffect;
struct ThrowerBody;

// The climb race of area kind 20: every third tap moves the climbing figure through its poses and every
// ninth one step up; a pursuer is held until the climber has pulled 100 ahead, then follows at a speed set by
// the lead; the whole set sinks as the climber rises, and once the climber is past the top a thrower walks
// up, throws at the pursuer and a timed closing ends the field as a success.
struct ClimbRace : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* climber;
    // Frames 0 to 3 of the chosen look.
    SpriteUI::StateSprite* climberSprite;
    ShakeEffect* shake;
    float climbStep;
    // How fast the set sinks for each unit of the climber's height.
    float sinkRate;
    SpriteUI::StateSprite* stageSprite;
    ThrowerBody* thrower;
    // Four markers: one shown for each life lost earlier in the run.
    ScriptingArrayOf<OxlenEngine::GameObject*>* lossMarkers;
    // Shown at the first climbing step.
    ScriptingList<OxlenEngine::GameObject*>* revealObjects;
    ChaseRunner* pursuer;
    // Shown for 3 seconds of the closing.
    OxlenEngine::GameObject* finaleObject;
    bool tapped;
    // Taps since the last change of pose.
    int32_t tapCount;
    // -1 before the first change, then 1, 2, 3.
    int32_t climbState;
    bool revealed;
    bool pursuerReleased;
    // The climber was once 300 above the pursuer.
    bool farAhead;
    bool closingStarted;
    bool reachedTop;
    // The thrower holds its pose during the closing.
    bool throwerPosed;

    // climbState -1.
    void Construct();
    // The set's start: the thrower held, then the race prepared.
    void Start();
    // The thrower never stops to throw on its own.
    void HoldThrower();
    // The climber's look chosen in the store.
    void ApplySkin();
    // The look, the thrower standing where it is, the life-loss count logged and the loss markers shown.
    void Prepare();
    // Reached by name from the set's tap control.
    void OnTap() { CountTap(); }
    // Nothing once the closing runs; every tap shakes, and every third one below the top changes the pose.
    void CountTap();
    void Update();
    void Closing();
    // 1 s, the climber's rest frame; 1 s, the thrower's pose; 0.5 s, the finale shown for 3 s; 0.2 s, the
    // thrower's rest; 2 s, the field won.
    script_runtime::ScriptIterator ClimbRaceClosing();

private:
    void AdvancePose();
    // The pursuer pinned where it stands, crouched and facing up-left, with the climber as its leader.
    void HoldPursuer();
};

void RegisterClimbRace(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
