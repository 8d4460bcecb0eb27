#pragma once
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
struct StateSpriteBase;
}

namespace Morrowcart
{
struct GridAimLine;
struct PondFish;
struct TimedFade;

// The base of the fishing boards: a rod drawn as a grid aim line, a power gauge, a hook that is cast, sinks,
// is reeled and lifted out of the water, and a tension bar whose swinging marker the player strikes to keep
// a hooked fish on the line. It holds the board's settings and state, the operations the fish and the boards
// call, and the rules of the states 1 to 5 that every board applies in its frame.
struct FishingGameBase : OxlenEngine::MonoBehaviour
{
    // The states the shared rules know; the boards have more of their own.
    static constexpr int32_t kCharging = 1;
    static constexpr int32_t kCastFlight = 2;
    static constexpr int32_t kSinking = 3;
    static constexpr int32_t kReeling = 4;
    static constexpr int32_t kLanding = 5;
    static constexpr int32_t kResults = 6;

    // 0 to 9, as the board's own states say.
    int32_t state;
    // The current route entry is of kind 4: the hook does not sink by itself and nothing splashes.
    bool barren;
    // Near the water line: 0 none, 1 surfacing, 2 drifting to the shore, 3 lifting a fish.
    int32_t linePhase;
    // Fish that broke away from the board since the last reset.
    int32_t escapeCount;
    // The species blinking in the book, -1 none.
    int32_t bookIndex;
    OxlenEngine::AudioClip* catchClip;
    OxlenEngine::AudioClip* strikeClip;
    OxlenEngine::AudioClip* splashClip;
    OxlenEngine::AudioClip* missClip;
    OxlenEngine::AudioClip* landClip;
    SpriteUI::StateSpriteBase* playerBadge;
    ScriptingString* playerName;
    // Shown while a fish is held.
    OxlenEngine::GameObject* tensionPanel;
    // Its local y scale is the bar's length.
    OxlenEngine::GameObject* tensionBar;
    float minimumBarLength;
    OxlenEngine::GameObject* marker;
    OxlenEngine::GameObject* missFlash;
    int32_t missCount;
    float barLossPerMiss;
    float missFlashTime;
    float missFlashStart;
    // The held fish is getting away.
    bool lineLost;
    // 0 to 1; also scales sinking and reeling.
    TimedFade* power;
    // The cast's flight and the surfacing ramp.
    TimedFade* cast;
    // The marker's place along the bar, ping-pong.
    TimedFade* markerSwing;
    // A held fish is parented to it.
    OxlenEngine::GameObject* hook;
    OxlenEngine::GameObject* splash;
    // Its end object is the rod's tip.
    GridAimLine* rodLine;
    // Degrees.
    float restAngle;
    float rodAngle;
    // The power at the cast, 0 to 120.
    float castPower;
    float sinkSpeed;
    float reelSpeed;
    float reelRampTime;
    float reelPull;
    float climbSpeed;
    float surfaceY;
    float bottomY;
    // The shore, on the rod's side.
    float leftX;
    float rightX;
    OxlenEngine::Vector3 castFrom;
    OxlenEngine::Vector3 castTo;
    PondFish* heldFish;
    // Seconds after the last state change before input counts.
    float inputDelay;
    float lastStateTime;
    bool reelActive;
    // Touch 0's phase this frame, 4 for none.
    int32_t touchPhase;

    // Book index -1, miss flash time 0.1, input delay 1, last state time -1.
    void Construct();

    // Barren when the current route entry's kind is 4.
    virtual void Start();
    // The far side of the pond from the screen's width.
    virtual void Awake();
    virtual bool IsPressed() { return false; }
    virtual bool IsReleased() { return false; }
    virtual void SpareHook() {}
    // A press while a fish is held: a hit inside the bar reels on, a miss shortens the bar, and the fourth
    // miss loses the line.
    virtual void Strike();
    // Nothing within 32 of the shore.
    virtual float GetReelPull();
    virtual void LoseLine();
    virtual void SetState(int32_t) {}
    // Hooks the fish when none is held, with the tension bar as long as the fish is far from the shore.
    virtual bool TryCatch(PondFish* fish);
    virtual void ShowSplash();

    // The rules of states 1 to 4: charging, the cast's flight, sinking and reeling.
    void ApplyStateRules();
    // State 5: the hook rises to 100 above the surface; whether it is there.
    bool RiseLandedHook();
    // The held fish's pull on the hook, its leap at the surface, the bar's shrink and the marker's swing.
    void StepHeldFish();
    // Hides the miss flash once its time is up.
    void StepMissFlash();

protected:
    // The state changes both boards share. Leaving the charge: the power becomes the cast's, and the hook is
    // shown at the rod's tip, bound for the landing point on the surface.
    void ReleaseCast();
    // Leaving the cast's flight: the hook shown at the landing point.
    void PlaceHookAtLanding();
    // Entering states 1 to 4: the power gauge's and the cast ramp's runs, the rod angles and the reel.
    void EnterCastingState(int32_t next);
    // Entering the landing: the clip, the tension panel hidden, the fish landed, the hook at the x given.
    void EnterLanding(float hookX);
    void ApplyRodAngle(float angle);
    OxlenEngine::Vector3 HookPlace();

private:
    void ChargeRules();
    void CastFlightRules();
    void SinkingRules();
    void ReelingRules();
    void ReelWithoutFish(float deltaTime);
    void SendSpeciesOfSpeedZeroAway();
    float BarLength();
    void SetBarLength(float length);
    void SetHookPlace(OxlenEngine::Vector3 place);
    void MoveHook(float dx, float dy);
};

void RegisterFishingGameBase(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
