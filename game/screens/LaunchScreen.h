#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Collider;
}

namespace SpriteUI
{
struct SpriteText;
struct StateSpriteBase;
struct UISlider;
} // namespace SpriteUI

namespace Morrowcart
{
struct GridAimLine;
struct LaunchTarget;

// The base of the launch screens: one or two shooters pull an aim (a touch drag, the stick, or a gesture
// adapter through PullAim and ReleaseAim) and release it, and a shot flies from the aimer's reticle with a
// physics force opposite to the pull. Each shooter has a reload meter, and every shot costs one unit of
// supply 8. What a shot means is the kinds' business: they decide the outcome (SetOutcome), resolve it while
// the shot flies and finish the screen; each kind keeps its object active only for its own record kind, so
// one scene holds them all.
struct LaunchScreen : OxlenEngine::MonoBehaviour
{
    // The figure that plays the outcome's animation; the kinds choose it.
    SpriteUI::StateSpriteBase* characterSprite;
    // Shows the frame of the chosen vehicle (the store's StoreIntA).
    SpriteUI::StateSpriteBase* badgeSprite;
    // Instantiated for every launch; it carries a Rigidbody.
    OxlenEngine::Object* shotPrefab;
    OxlenEngine::GameObject* firstShot;
    OxlenEngine::GameObject* secondShot;
    // Played once per pull when the aim passes the threshold (optional).
    OxlenEngine::AudioClip* aimSound;
    OxlenEngine::AudioClip* launchSound;
    OxlenEngine::AudioClip* outcomeSound;
    // Played when a launch is refused for lack of shot.
    OxlenEngine::AudioClip* emptySound;
    OxlenEngine::GameObject* resultButton;
    // Shown when a second player joins (optional).
    OxlenEngine::Component* secondShooterPanel;
    ScriptingString* secondShooterName;
    SpriteUI::SpriteText* ammoLabel;
    // 0..1; full means the shooter may fire. The second is optional.
    SpriteUI::UISlider* firstMeter;
    SpriteUI::UISlider* secondMeter;
    // Meter units a second.
    float reloadRate;
    GridAimLine* firstAimer;
    GridAimLine* secondAimer;
    // The normalised aim of the shooter's last release, z 0.
    OxlenEngine::Vector3 firstLaunchDirection;
    OxlenEngine::Vector3 secondLaunchDirection;
    // The shooters' current pulls.
    OxlenEngine::Vector2 firstAim;
    OxlenEngine::Vector2 secondAim;
    // The pull's length must exceed it before the aim counts.
    float aimThreshold;
    bool invertAim;
    float launchForce;
    // Seconds since the shooter's launch; -1 while no shot flies.
    float firstShotTimer;
    float secondShotTimer;
    // Seconds after a launch at which a finished screen calls Finish.
    float finishDelay;
    // The aim sound played for the current pull (or a shot is pending).
    bool firstPullActive;
    bool secondPullActive;
    // Set by the kinds' SetOutcome: while set, the resolve hooks run.
    bool outcomeDecided;
    // Set by the kinds once the outcome shows: no more aiming or shot checks.
    bool finished;
    // The second shooter joined during this frame; cleared at the end of every frame.
    bool joinedThisFrame;
    // Loaded by Finish.
    ScriptingString* exitScene;
    // A touch began on this screen and has not ended.
    bool touchTracking;

    // A shot timer while no shot flies.
    static constexpr float kNoShot = -1.0f;

    // Set when the shooter's meter fills and cleared by its launch; a gesture adapter reads the first.
    static inline bool FirstShooterReady;
    static inline bool SecondShooterReady;

    static void InitializeStatics();

    // Both shot timers -1, the finish delay 3.
    void Construct();
    // The screen's start: StartScreen, then ResetShooters.
    void Start();
    void Update() { Tick(); }

    // The exit scene by the pending event, the named flags' boosts, the badge's frame.
    virtual void StartScreen();
    // The meters full, the shot label, the result button hidden.
    virtual void ResetShooters();
    // One frame: the badge, the meters, the shots, then the aim by touch, stick and the second stick.
    virtual void Tick();
    // A second player's join: the partner of the selected member becomes the second shooter.
    virtual void TryJoinSecondShooter();
    // A shot launched from the position in the first launch direction, paid with one unit of supply 8.
    virtual void Launch(OxlenEngine::Vector3 position);
    virtual void LaunchSecond(OxlenEngine::Vector3 position);
    // No first shot flies and the screen is not finished.
    virtual bool CanAim();
    // The kinds' hooks; here each logs its error.
    virtual void ResolveFirstShot();
    virtual void ResolveShot(bool second);
    virtual void Finish();
    virtual void SpareHookA();
    virtual void SetOutcome(int32_t outcome, bool second);
    virtual void SpareHookB();

    // The pull (negated with invert) times the frame time added to the first aim; past the threshold the
    // reticle follows it.
    void PullAim(bool invert, OxlenEngine::Vector2 pull);
    // Fires the first shooter: the aim normalised, the reticle placed for it and the shot launched there.
    void ReleaseAim();
    void ReleaseSecondAim();
    void PlaceAimer();
    void PlaceSecondAimer();
    bool IsSecondShooterShown();

protected:
    // The scene controller holds the key of an event to go on with.
    static bool EventPending();
    // The shot prefab instantiated at the position, pushed opposite to the launch direction.
    OxlenEngine::GameObject* FireShot(OxlenEngine::Vector3 position, OxlenEngine::Vector3 direction);
    void ShowAmmo();
    static void PlaySound(OxlenEngine::AudioClip* clip);

private:
    void RefillMeters();
    void TickShots();
    // One shot's timer, resolve hook, off-screen test and finish.
    void TickShot(OxlenEngine::GameObject*& shot, float& timer, bool& pullActive, bool second);
    // Touch 0 moved (the pull) or ended (the release) while tracked.
    void HandleTouch(bool moved);
    // The stick of the player: the aim, its sound, the reticle, and the fire action.
    void HandleStick(int32_t player, OxlenEngine::Vector2& aim, bool& pullActive, bool second);
};

// The flag a launched shot carries: 1 when the second shooter fired it.
struct LaunchShot : OxlenEngine::MonoBehaviour
{
    int32_t secondShooter;
};

// What a shot hits: a relay of mode 0 on the shot passes each contact with a relay of mode 1 to that relay's
// target, whose hit operation runs.
struct ShotContactRelay : OxlenEngine::MonoBehaviour
{
    int32_t mode;
    LaunchTarget* target;

    // The other object's relay of mode 1 has its target hit; the null-reference error for no object.
    void OnContact(OxlenEngine::GameObject* other);
    // Physics' trigger contact: OnContact with the collider's object.
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

// A target of the launch scene: its hit decides the screen's outcome.
struct LaunchTarget : OxlenEngine::MonoBehaviour
{
    LaunchScreen* screen;
    int32_t outcome;
    // The outcome is the second shooter's.
    bool second;

    virtual void Hit();
};

void RegisterLaunchScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
