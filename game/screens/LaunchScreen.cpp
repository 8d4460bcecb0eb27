/*
 * Runs aiming, firing, reloading and the ending of a launch for one or two shooters. Start sets
 * the screen up; each Tick then refills the meters, advances the shots in flight and, if CanAim
 * allows, reads touch and sticks, which lead to Launch or LaunchSecond. A shot touching a target
 * reaches SetOutcome through ShotContactRelay and LaunchTarget, and the next tick resolves it.
 * Derived screens supply SetOutcome and the resolve methods, which must set outcomeDecided and
 * finished for the screen to end. The shot timers double as the in-flight state, with kNoShot for
 * none.
 */
#include "game/screens/LaunchScreen.h"
#include "game/flow/LevelWithoutRun.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/GridAimLine.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/InputHub.h"
#include "game/screens/LaunchTexts.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr float kLaunchTouchPull = 5000.0f;
constexpr float kLaunchStickDeadZone = 0.2f;
// In multiples of aimThreshold: a fully tilted stick pulls to twice the threshold, so the
// threshold is passed at a little over half tilt.
constexpr float kLaunchStickPull = 2.0f;
// Negative, so a shot flies against the pull, as from a slingshot.
constexpr float kLaunchForceFactor = -100.0f;
// A shot's half size against the screen's borders.
constexpr float kLaunchShotMargin = 9.0f;
constexpr int32_t kLaunchAmmoKind = 8;
// Phases other than these three are ignored, so a touch in phase 2 neither adds to the pull nor
// releases it.
constexpr int32_t kLaunchTouchBegan = 0;
constexpr int32_t kLaunchTouchMoved = 1;
constexpr int32_t kLaunchTouchEnded = 3;

bool LaunchFlagSet(NamedFlagList* flags, std::string_view name)
{
    // The flag must exist in the list: a missing entry fails in Required and is not taken as
    // unset.
    return Required(Required(flags)->Find(NewString(name)))->isSet;
}

// Off screen: fully outside sideways, or touching the top or bottom border.
bool ShotOffScreen(api::Vector3 place)
{
    // The place is measured from the screen's centre. On a screen 960 by 640 a shot is gone at x =
    // 489, where its inner edge reaches 480, but already at y = 311, where its outer edge reaches
    // 320.
    const api::Vector2 extent = SceneController::get_ScreenExtent();
    return place.x + kLaunchShotMargin <= -extent.x / 2.0f ||
           place.x - kLaunchShotMargin >= extent.x / 2.0f ||
           place.y - kLaunchShotMargin <= -extent.y / 2.0f || place.y + kLaunchShotMargin >= extent.y / 2.0f;
}
} // namespace

bool LaunchScreen::EventPending()
{
    const ScriptingString* key = SceneController::PendingEventKey;
    // Null and empty both mean no event, since a used key is cleared to an empty string.
    return key != nullptr && key->length != 0;
}

void LaunchScreen::InitializeStatics()
{
    // These flags are static, shared by all launch screens, and are not reset per screen;
    // RefillMeters sets them again when a meter is full.
    FirstShooterReady = false;
    SecondShooterReady = false;
}

void LaunchScreen::Construct()
{
    firstShotTimer = kNoShot;
    secondShotTimer = kNoShot;
    finishDelay = 3.0f;
}

void LaunchScreen::Start()
{
    // When this returns true, nothing else of the screen may be set up.
    if (LeaveLevelWithoutRun(this))
        return;
    // StartScreen comes first and may deactivate the screen; ResetShooters follows in either case.
    StartScreen();
    ResetShooters();
}

void LaunchScreen::PlaySound(api::AudioClip* clip)
{
    // Without a sound player its getter logs and nothing plays.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(clip);
}

void LaunchScreen::StartScreen()
{
    std::string_view exit = LaunchTexts::kTravelScene;
    // An event other than the special one leads to the event scene. The choice is made once, so
    // clearing the key later does not change the exit.
    if (EventPending() && Utf8(SceneController::PendingEventKey) != LaunchTexts::kSpecialEventKey)
        exit = LaunchTexts::kEventScene;
    exitScene = NewString(exit);
    NamedFlagList* flags = NamedFlagList::get_Instance();
    // Each boost doubles the field in place, so this must run once per screen: a second run would
    // turn 0.5 into 2 and not 1.
    if (LaunchFlagSet(flags, LaunchTexts::kReloadBoostFlag))
        reloadRate *= 2.0f;
    if (LaunchFlagSet(flags, LaunchTexts::kForceBoostFlag))
        launchForce *= 2.0f;
    Required(badgeSprite)->PlayAnimIndex(0);
    // The badge is held on the frame numbered by StoreIntA; Tick repeats this so that it follows
    // changes.
    badgeSprite->SetCurFrame(Store::get_StoreIntA());
}

void LaunchScreen::ShowAmmo()
{
    Required(ammoLabel)->set_Text(
        NewString(std::string(LaunchTexts::kAmmoPrefix) + std::to_string(Store::get_Supply8())));
}

void LaunchScreen::ResetShooters()
{
    Required(firstMeter)->get_gameObject()->SetActive(true);
    // Meters start full, so the first RefillMeters hides them and makes the shooters ready without
    // a reload.
    firstMeter->set_Value(1.0f);
    if (secondMeter != nullptr)
        secondMeter->set_Value(1.0f);
    ShowAmmo();
    if (resultButton != nullptr)
        resultButton->SetActive(false);
}

void LaunchScreen::RefillMeters()
{
    const auto refill = [this](SpriteUI::UISlider* meter, bool& ready)
    {
        // The exact comparison relies on the slider holding its value at 1 when the last step goes
        // past it. With a rate of 0.5 an empty meter takes about 2 s, and the shooter is ready one
        // tick after it is full.
        if (meter->get_Value() != 1.0f)
        {
            meter->get_gameObject()->SetActive(true);
            meter->set_Value(meter->get_Value() + reloadRate * api::Time::get_deltaTime());
        }
        else
        {
            meter->get_gameObject()->SetActive(false);
            ready = true;
        }
    };
    refill(Required(firstMeter), FirstShooterReady);
    if (secondMeter != nullptr)
        refill(secondMeter, SecondShooterReady);
}

void LaunchScreen::Tick()
{
    Required(badgeSprite)->PlayAnimIndex(0);
    badgeSprite->SetCurFrame(Store::get_StoreIntA());
    RefillMeters();
    // Shots advance before the aim check, so a miss that leaves the screen in this tick allows
    // aiming again at once.
    TickShots();
    // This covers both shooters: while the first shot is in flight, the second can neither join
    // nor aim.
    if (CanAim())
    {
        TryJoinSecondShooter();
        int32_t phase = 0;
        // While there is a touch, the first player's stick is not read.
        if (TouchInput::GetPhase(0, phase))
        {
            // Only a touch that began while aiming was allowed is tracked; one already down from
            // before has no effect until it is lifted.
            if (phase == kLaunchTouchBegan)
                touchTracking = true;
            else if ((phase == kLaunchTouchMoved || phase == kLaunchTouchEnded) && touchTracking)
                HandleTouch(phase == kLaunchTouchMoved);
        }
        else
            HandleStick(0, firstAim, firstPullActive, false);
        // The joining press is not passed on in its own frame, where it could also count as fire.
        if (IsSecondShooterShown() && !joinedThisFrame)
            HandleStick(1, secondAim, secondPullActive, true);
        // Also covers a touch that vanished without an end phase.
        if (TouchInput::get_Count() == 0)
            touchTracking = false;
    }
    // Outside the aim block, so the mark lasts for this tick only, whether or not aiming was
    // allowed.
    joinedThisFrame = false;
}

void LaunchScreen::HandleTouch(bool moved)
{
    if (moved)
    {
        api::Vector2 delta{};
        TouchInput::GetDelta(0, delta);
        PullAim(invertAim, {delta.x * kLaunchTouchPull, delta.y * kLaunchTouchPull});
        // firstPullActive makes the sound play once per pull. Without an aim sound the flag stays
        // unset, but the pull still works.
        if (firstAim.get_magnitude() > aimThreshold && !firstPullActive && aimSound != nullptr)
        {
            PlaySound(aimSound);
            firstPullActive = true;
        }
        return;
    }
    touchTracking = false;
    // A release fires only with enough pull and a loaded shooter; otherwise the pull is dropped.
    if (firstAim.get_magnitude() > aimThreshold && FirstShooterReady)
        ReleaseAim();
    else
        firstPullActive = false;
    // Touch pulls add up over frames, so the next one has to start from zero.
    firstAim = {0.0f, 0.0f};
}

void LaunchScreen::HandleStick(int32_t player, api::Vector2& aim, bool& pullActive, bool second)
{
    InputHub* hub = InputHub::get_Instance();
    const api::Vector2 move = hub->GetPrimaryVector(player);
    // Inside the dead zone the fire button is not read either, so the stick must be held while
    // firing.
    if (move.get_magnitude() <= kLaunchStickDeadZone)
        return;
    const float scale = kLaunchStickPull * aimThreshold * (invertAim ? -1.0f : 1.0f);
    // The stick sets the aim outright, unlike a touch. With a threshold of 10, a tilt of 0.6 gives
    // 12 and counts as a pull.
    aim = {move.x * scale, move.y * scale};
    if (aim.get_magnitude() > aimThreshold && !pullActive && aimSound != nullptr)
    {
        PlaySound(aimSound);
        pullActive = true;
    }
    if (second)
        PlaceSecondAimer();
    else
        PlaceAimer();
    // Firing asks only for a loaded shooter; the threshold governs the sound and the pull flag,
    // not the shot.
    if (!hub->ButtonFirePressed(player))
        return;
    if (second)
    {
        LogLine(LaunchTexts::kSecondFiredLog);
        if (SecondShooterReady)
            ReleaseSecondAim();
        else
            pullActive = false;
    }
    else if (FirstShooterReady)
        ReleaseAim();
    else
        pullActive = false;
    aim = {0.0f, 0.0f};
}

void LaunchScreen::TickShots()
{
    TickShot(firstShot, firstShotTimer, firstPullActive, false);
    TickShot(secondShot, secondShotTimer, secondPullActive, true);
}

// The references let both shooters share this code: it clears the caller's own shot, timer and
// pull flag.
void LaunchScreen::TickShot(api::GameObject*& shot, float& timer, bool& pullActive, bool second)
{
    // The exact comparison holds because kNoShot is assigned as it is and the timer is not
    // advanced while it has that value.
    if (timer == kNoShot)
        return;
    timer += api::Time::get_deltaTime();
    if (!finished)
    {
        // The resolve method has to set finished, or it is called again on the next tick.
        if (outcomeDecided)
        {
            if (second)
                ResolveShot(true);
            else
                ResolveFirstShot();
        }
        // The object test passes over a shot already destroyed elsewhere. Once finished is set
        // this block is skipped, so a shot leaving the screen no longer stops the timer that
        // Finish waits for.
        if (api::Object::op_Implicit(shot) && ShotOffScreen(shot->get_transform()->get_localPosition()))
        {
            api::Object::DestroyNow(shot);
            shot = nullptr;
            timer = kNoShot;
            pullActive = false;
        }
    }
    // The delay runs from the launch: with 3 s and a hit at 1.2 s, Finish comes about 1.8 s after
    // the hit. The timer is cleared first, so this shot calls Finish once.
    if (timer > finishDelay && finished)
    {
        timer = kNoShot;
        Finish();
    }
}

void LaunchScreen::PullAim(bool invert, api::Vector2 pull)
{
    const float sign = invert ? -1.0f : 1.0f;
    const float delta = api::Time::get_deltaTime();
    // Added up over frames and scaled by frame time: a touch delta of 0.1 becomes a pull of 500
    // and, at 0.02 s a frame, adds 10 to the aim.
    firstAim = {firstAim.x + pull.x * sign * delta, firstAim.y + pull.y * sign * delta};
    if (firstAim.get_magnitude() > aimThreshold)
        PlaceAimer();
}

void LaunchScreen::ReleaseAim()
{
    // Reduced to length 1, so the pull's length does not change the force: (3, 4) becomes (0.6,
    // 0.8). The direction must be stored before the launch, which reads it; the aimer's return
    // value is where the shot starts.
    firstAim.Normalize();
    firstLaunchDirection = {firstAim.x, firstAim.y, 0.0f};
    Launch(Required(firstAimer)->SetDirection(firstAim.x, firstAim.y));
}

void LaunchScreen::ReleaseSecondAim()
{
    secondAim.Normalize();
    secondLaunchDirection = {secondAim.x, secondAim.y, 0.0f};
    LaunchSecond(Required(secondAimer)->SetDirection(secondAim.x, secondAim.y));
}

void LaunchScreen::PlaceAimer()
{
    Required(firstAimer)->SetDirection(firstAim.x, firstAim.y);
}

void LaunchScreen::PlaceSecondAimer()
{
    Required(secondAimer)->SetDirection(secondAim.x, secondAim.y);
}

bool LaunchScreen::IsSecondShooterShown()
{
    return secondShooterPanel != nullptr && secondShooterPanel->get_gameObject()->get_activeSelf();
}

bool LaunchScreen::CanAim()
{
    // Only the first timer counts; a second shot in flight does not block aiming.
    return firstShotTimer == kNoShot && !finished;
}

api::GameObject* LaunchScreen::FireShot(api::Vector3 position, api::Vector3 direction)
{
    auto* shot = api::CastTo<api::GameObject>(
        api::Object::InstantiatePlaced(Required(shotPrefab), position, api::Quaternion::get_identity()));
    // With launchForce 5 the factor is -500, so the direction (0.6, 0.8) gives the force (-300,
    // -400). Depth stays 0.
    const float force = launchForce * kLaunchForceFactor;
    Required(shot->GetComponent<api::Rigidbody>())
        ->AddForce({direction.x * force, direction.y * force, 0.0f});
    return shot;
}

void LaunchScreen::Launch(api::Vector3 position)
{
    // Scripted runs and events may fire at zero supply. Otherwise only the empty sound plays, and
    // the pull flag is cleared so that the next pull sounds again.
    if (Store::get_Supply8() <= 0 && !Store::ScriptedRun && !EventPending())
    {
        PlaySound(emptySound);
        firstPullActive = false;
        return;
    }
    if (firstShotTimer != kNoShot)
        return;
    firstShot = FireShot(position, firstLaunchDirection);
    // ShotOffScreen reads the local position, which from here on is relative to the screen's
    // parent.
    firstShot->get_transform()->set_parent(get_transform()->get_parent());
    PlaySound(launchSound);
    firstShotTimer = 0.0f;
    OutcomeRoller::ApplySupplyChange(kLaunchAmmoKind, false, -1.0f);
    ShowAmmo();
    // An empty meter starts the reload: RefillMeters shows it again and makes the shooter ready
    // once it is full.
    Required(firstMeter)->set_Value(0.0f);
    FirstShooterReady = false;
}

void LaunchScreen::LaunchSecond(api::Vector3 position)
{
    if (Store::get_Supply8() <= 0 && !Store::ScriptedRun && !EventPending())
    {
        PlaySound(emptySound);
        secondPullActive = false;
        return;
    }
    // Checked apart from the first shot's timer, so both shooters can have a shot in flight.
    if (secondShotTimer != kNoShot)
        return;
    secondShot = FireShot(position, secondLaunchDirection);
    secondShot->get_transform()->set_parent(get_transform()->get_parent());
    // What the shot hits tells the shooters apart by it; the force acts at the next physics step.
    Required(secondShot->GetComponent<LaunchShot>())->secondShooter = 1;
    PlaySound(launchSound);
    secondShotTimer = 0.0f;
    OutcomeRoller::ApplySupplyChange(kLaunchAmmoKind, false, -1.0f);
    ShowAmmo();
    if (secondMeter != nullptr)
        secondMeter->set_Value(0.0f);
    SecondShooterReady = false;
}

void LaunchScreen::TryJoinSecondShooter()
{
    if (secondShooterPanel == nullptr || IsSecondShooterShown() ||
        !InputHub::get_Instance()->AnyButtonPressed(1) || Store::ScriptedRun)
        return;
    // The second shooter is the selected member's partner; without one the join is refused and
    // logged.
    MemberRecord* partner = Store::FindPartnerMember(SceneController::get_SelectedMember());
    if (partner == nullptr)
    {
        LogLine(LaunchTexts::kNoPartnerLog);
        return;
    }
    secondShooterPanel->get_gameObject()->SetActive(true);
    joinedThisFrame = true;
    secondShooterName = partner->Name;
}

// The plain ending, with no result panel: clear the resume text, save and leave. Derived screens
// replace it to show their result first.
void LaunchScreen::Finish()
{
    LogLine(LaunchTexts::kLeavingLog);
    Store::set_ResumeText(NewString(""));
    Store::Save(true, true);
    SceneController::LoadLevelSimple(exitScene);
}

void LaunchScreen::ResolveFirstShot()
{
    // A derived screen must override this. The base leaves finished unset, so TickShot would log
    // the error on every tick.
    LogErrorLine(LaunchTexts::kOutcomeHookError);
}

void LaunchScreen::ResolveShot(bool)
{
    LogErrorLine(LaunchTexts::kResolveHookError);
}

void LaunchScreen::SpareHookA()
{
    LogErrorLine(LaunchTexts::kOutcomeHookError);
}

void LaunchScreen::SetOutcome(int32_t, bool)
{
    // Without an override a hit is only logged: outcomeDecided stays false and the shot flies on.
    LogErrorLine(LaunchTexts::kOutcomeHookError);
}

void LaunchScreen::SpareHookB()
{
    LogErrorLine(LaunchTexts::kSpareHookError);
}

void ShotContactRelay::OnContact(api::GameObject* other)
{
    // Only the relay with mode 0 acts, and only on one with mode 1, so a contact reported to both
    // sides counts once.
    if (mode != 0)
        return;
    ShotContactRelay* relay = Required(other)->GetComponent<ShotContactRelay>();
    if (relay != nullptr && relay->mode == 1)
        Required(relay->target)->Hit();
}

void ShotContactRelay::OnTriggerEnter(api::Collider* other)
{
    OnContact(Required(other)->get_gameObject());
}

void LaunchTarget::Hit()
{
    // Passes on this target's own outcome and side. The call only records the result; TickShot
    // resolves it on the next tick.
    Required(screen)->SetOutcome(outcome, second);
}

void RegisterLaunchScreen(script_runtime::ImageBuilder& image)
{
    LaunchScreen::InitializeStatics();
    image.Class<LaunchScreen, api::MonoBehaviour>("", "LaunchScreen")
        .Field<&LaunchScreen::characterSprite>("characterSprite")
        .Field<&LaunchScreen::badgeSprite>("badgeSprite")
        .Field<&LaunchScreen::shotPrefab>("shotPrefab")
        .Field<&LaunchScreen::firstShot>("firstShot")
        .Field<&LaunchScreen::secondShot>("secondShot")
        .Field<&LaunchScreen::aimSound>("aimSound")
        .Field<&LaunchScreen::launchSound>("launchSound")
        .Field<&LaunchScreen::outcomeSound>("outcomeSound")
        .Field<&LaunchScreen::emptySound>("emptySound")
        .Field<&LaunchScreen::resultButton>("resultButton")
        .Field<&LaunchScreen::secondShooterPanel>("secondShooterPanel")
        .Field<&LaunchScreen::secondShooterName>("secondShooterName")
        .Field<&LaunchScreen::ammoLabel>("ammoLabel")
        .Field<&LaunchScreen::firstMeter>("firstMeter")
        .Field<&LaunchScreen::secondMeter>("secondMeter")
        .Field<&LaunchScreen::reloadRate>("reloadRate")
        .Field<&LaunchScreen::firstAimer>("firstAimer")
        .Field<&LaunchScreen::secondAimer>("secondAimer")
        .Field<&LaunchScreen::firstLaunchDirection>("firstLaunchDirection")
        .Field<&LaunchScreen::secondLaunchDirection>("secondLaunchDirection")
        .Field<&LaunchScreen::firstAim>("firstAim")
        .Field<&LaunchScreen::secondAim>("secondAim")
        .Field<&LaunchScreen::aimThreshold>("aimThreshold")
        .Field<&LaunchScreen::invertAim>("invertAim")
        .Field<&LaunchScreen::launchForce>("launchForce")
        .Field<&LaunchScreen::firstShotTimer>("firstShotTimer")
        .Field<&LaunchScreen::secondShotTimer>("secondShotTimer")
        .Field<&LaunchScreen::finishDelay>("finishDelay")
        .Field<&LaunchScreen::firstPullActive>("firstPullActive")
        .Field<&LaunchScreen::secondPullActive>("secondPullActive")
        .Field<&LaunchScreen::outcomeDecided>("outcomeDecided")
        .Field<&LaunchScreen::finished>("finished")
        .Field<&LaunchScreen::joinedThisFrame>("joinedThisFrame")
        .Field<&LaunchScreen::exitScene>("exitScene")
        .Field<&LaunchScreen::touchTracking>("touchTracking")
        .StaticField("FirstShooterReady", &LaunchScreen::FirstShooterReady)
        .StaticField("SecondShooterReady", &LaunchScreen::SecondShooterReady)
        .Constructor<&LaunchScreen::Construct>()
        .Method<&LaunchScreen::Start>("Start")
        .Method<&LaunchScreen::Update>("Update")
        .VirtualMethod<&LaunchScreen::StartScreen>("StartScreen")
        .VirtualMethod<&LaunchScreen::ResetShooters>("ResetShooters")
        .VirtualMethod<&LaunchScreen::Tick>("Tick")
        .VirtualMethod<&LaunchScreen::TryJoinSecondShooter>("TryJoinSecondShooter")
        .VirtualMethod<&LaunchScreen::Launch>("Launch")
        .VirtualMethod<&LaunchScreen::LaunchSecond>("LaunchSecond")
        .VirtualMethod<&LaunchScreen::CanAim>("CanAim")
        .VirtualMethod<&LaunchScreen::ResolveFirstShot>("ResolveFirstShot")
        .VirtualMethod<&LaunchScreen::ResolveShot>("ResolveShot")
        .VirtualMethod<&LaunchScreen::Finish>("Finish")
        .VirtualMethod<&LaunchScreen::SpareHookA>("SpareHookA")
        .VirtualMethod<&LaunchScreen::SetOutcome>("SetOutcome")
        .VirtualMethod<&LaunchScreen::SpareHookB>("SpareHookB")
        .Method<&LaunchScreen::PullAim>("PullAim")
        .Method<&LaunchScreen::ReleaseAim>("ReleaseAim")
        .Method<&LaunchScreen::ReleaseSecondAim>("ReleaseSecondAim")
        .Method<&LaunchScreen::PlaceAimer>("PlaceAimer")
        .Method<&LaunchScreen::PlaceSecondAimer>("PlaceSecondAimer")
        .Method<&LaunchScreen::IsSecondShooterShown>("IsSecondShooterShown");
    // Launch shots of the second shooter must carry this component, since LaunchSecond requires
    // it.
    image.Class<LaunchShot, api::MonoBehaviour>("", "LaunchShot")
        .Field<&LaunchShot::secondShooter>("secondShooter");
    image.Class<LaunchTarget, api::MonoBehaviour>("", "LaunchTarget")
        .Field<&LaunchTarget::screen>("screen")
        .Field<&LaunchTarget::outcome>("outcome")
        .Field<&LaunchTarget::second>("second")
        .VirtualMethod<&LaunchTarget::Hit>("Hit");
    // OnTriggerEnter is registered under the engine's message name, through which trigger contacts
    // reach OnContact.
    image.Class<ShotContactRelay, api::MonoBehaviour>("", "ShotContactRelay")
        .Field<&ShotContactRelay::mode>("mode")
        .Field<&ShotContactRelay::target>("target")
        .Method<&ShotContactRelay::OnContact>("OnContact")
        .Method<&ShotContactRelay::OnTriggerEnter>("OnTriggerEnter");
}
} // namespace Morrowcart
