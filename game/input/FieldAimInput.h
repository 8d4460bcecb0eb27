#pragma once
#include "game/input/InputTypes.h"
#include "script_api/math/Vector2.h"

namespace Morrowcart
{
struct AimingActor;
struct FieldController;

// Moves and aims the play field's player actor: the move axes step its target point (unless it aims
// freely), the aim axes build a smoothed aim that is let go when the stick springs back or flips over.
struct FieldAimInput : OxlenEngine::MonoBehaviour
{
    float moveStep;
    float releaseSpeed;
    float deadZone;
    FieldController* fieldController;
    AimingActor* actor;
    float aimSmoothing;
    OxlenEngine::Vector2 aimVelocity;
    OxlenEngine::Vector2 previousAimInput;
    OxlenEngine::Vector2 aimInput;

    // The enabled listener that drives a field's actor; none while no listener is enabled.
    static inline FieldAimInput* Driving;
    static void InitializeStatics() { Driving = nullptr; }
    // Whether an enabled listener walks the actor by the move axes: the actor walks by mode and its field
    // control is not locked. The actor leaves its own key and stick aim to the listener meanwhile, which
    // would otherwise put its target back where it stands in every frame.
    static bool WalksActor(AimingActor* walked);

    // Step, release speed 1; dead zone 0.05; smoothing 0.5.
    void Construct();
    // Without a field controller: logs and stays unsubscribed.
    void OnEnable();
    void OnDisable();
    void OnButton(ButtonAction action, ButtonState state, ScriptingString* deviceName, int32_t deviceIndex);
    void OnAxis(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex, float value);
    void Update();

private:
    // The controller's player actor when it aims, cached; none without a controller or such an actor.
    AimingActor* Actor();
    bool IsLocked();
    bool IsOutsideDeadZone(OxlenEngine::Vector2 aim) const;
    void MoveTarget(AxisAction action, float value);
    void Release();
    void Aim();
};

void RegisterFieldAimInput(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
