#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "game/field/DirectionalActor.h"
#include "script_api/math/Vector2.h"

#include <cstdint>

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
struct Collision;
} // namespace OxlenEngine

namespace SpriteUI
{
struct StateSprite;
}

namespace Morrowcart
{
struct StickIndicator;

// Player one's actor: it walks to clicked and tapped points, aims by a drag, the keys or a stick, shows an
// aim of three dots, faces one of sixteen aim directions and fires pooled shots that use up the store's
// ammunition (supply 8). Input comes first from the named button (a click walks), then from the touch
// table, then from the input hub when no touch is under way. A staying hazard applies once per interval of
// real time.
struct AimingActor : DirectionalActor
{
    // The drag or stick vector in screen units; zero while no aim is held.
    OxlenEngine::Vector2 drag;
    OxlenEngine::Vector3 home;
    // A drag longer than it aims; a release within it is a tap.
    float deadZone;
    OxlenEngine::GameObject* aimRoot;
    // The first three are laid along the aim.
    ScriptingArrayOf<OxlenEngine::GameObject*>* aimDots;
    // A template per value of the store's StoreIntA, whose animations the actor takes.
    ScriptingArrayOf<SpriteUI::StateSprite*>* skinTemplates;
    // A shot uses up ammunition only with a 90 % chance.
    bool ammoSaver;
    OxlenEngine::AudioClip* emptyClip;
    OxlenEngine::AudioClip* hazardClip;
    StickIndicator* stickIndicator;
    // Where the touch began, or the actor's position for key and stick aiming.
    OxlenEngine::Vector2 anchor;
    // A stick shot was fired and the fire action is still held.
    bool fireLatch;
    // A touch that began here is followed.
    bool touching;
    float hazardInterval;
    float lastHazardTime;
    OxlenEngine::GameObject* hitFlash;
    // The scene clock at which a runner's hold on the actor lets go (its release); 0 while no runner holds
    // it.
    float caughtUntil;
    // The scene clock until which, once a hold has let go, no runner's contact holds the actor again, so that
    // a runner resting against it (whose contact the physics may report anew) leaves it time to shoot. A
    // contact while the actor is frozen (held, or by another freeze) neither holds it longer nor times it.
    float heldAgainAfter;

    // The body's construction.
    void Construct() { DirectionalActor::Construct(); }

    // The set-up steps in order: flags, aim, skin.
    void Start();
    // The quicker walk and the ammunition saver by the named flags; the flash hidden. A missing list or flag
    // stops the step.
    void ApplyFlags();
    // No aim, standing where it is, the indicators hidden; then the body's start-up hook.
    void ResetAim();
    // The animations of the store's skin template; the templates' holder hidden; A8 shown, paused.
    void ApplySkin();
    void Update();
    // Walking, the body's eight sectors; standing, the sixteen aim facings (mirrored for the left half), the
    // aim dots along the aim while shown, the pose paused unless the actor walks by mode.
    void FaceByAngle(float degrees) override;
    // The dots along the wrapped aim angle.
    void ShowAim(float x);
    // The aim root at depth -80, unrotated; its dots 64, 96 and 128 units along the direction.
    void PlaceAimDots(OxlenEngine::Vector3 direction);
    // Fires by the scene's shot mode when there is ammunition (or in area kind 19) and the actor may shoot,
    // else plays the empty clip; the ammunition never falls below 0.
    virtual void Shoot(float dx, float dy);
    // Whether the actor may shoot now: the field's bar A is full.
    virtual bool CanShoot() { return IsFieldFlagA(); }
    // Runs after every possible shot: the supply text and the reload bar.
    virtual void AfterShot() { RefreshAmmoText(); }
    // A live chase runner that collides freezes the actor, or is defeated by an armoured one.
    void OnCollisionEnter(OxlenEngine::Collision* collision);
    // A rising target is pushed by an armoured actor and beats any other. The set's goal ends the guided
    // practice, reveals the reward of a field opened under the reveal text, or else ends the field as a
    // success; the finish marker ends the field as a success.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // A hazard zone or area (or a child of an area) applies once per hazard interval of real time.
    void OnTriggerStay(OxlenEngine::Collider* other);
    // The flash for 0.1 s, the leader's second meter by the field's hazard change, the hazard clip.
    void ApplyHazard();
    script_runtime::ScriptIterator HideFlashLater();
    // Walking by mode: the home remembered, one movement step; held, the actor stays where it is.
    void SetHome();
    void ClampIntoField();
    // Frozen: A0 shown, facing 0, paused.
    void SetFrozen(bool value) override;
    // Beaten: taken by the field's capture rule (kind 11), else the field fails.
    void Defeat() override;
    static bool IsFieldFlagA();
    static void RefreshAmmoText();

protected:
    // Stands and faces the way the shot would go, the aim root shown: by the drag itself (raw aim), the
    // touch's point (a touch) or the point the drag reaches from the anchor (keys and sticks).
    void Aim(bool keyAim);
    void HideIndicators();

private:
    // The screen point on the field: through the main camera, less the controller's position.
    static OxlenEngine::Vector3 FieldPointOf(OxlenEngine::Vector3 screenPoint);
    void ReadTouch(int32_t phase, bool clicked);
    // Whether the keys or a stick aim this frame.
    bool ReadHub();
    void LaunchShot(float dx, float dy);
    void ShowFacing(int32_t facingIndex, int32_t animation, bool mirrored);
    // The guided practice's end at its goal: the run's practice settings, the party down to the leader and
    // a guide, saved, the actor hidden and the run's scene loaded.
    void EndGuidedPractice();
};

void RegisterAimingActor(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
