/*
 * Runs a fishing board: the charged cast, the hook's flight, sinking, reeling and the fight with a
 * held fish. ApplyStateRules picks the current state's rules, which move the hook and ask for the
 * next state through SetState; EnterCastingState and EnterLanding prepare timers, rod and hook for
 * a state. TryCatch starts the fight, after which StepHeldFish adds the fish's own motion and
 * Strike judges the presses. The fade timers power and cast scale much of the motion, and
 * linePhase tracks a leap through the surface: 0 under water, 1 rising, 2 falling, 3 plunging
 * back.
 */
#include "game/field/FishingGameBase.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FishSpecies.h"
#include "game/field/FishingTexts.h"
#include "game/field/GridAimLine.h"
#include "game/field/PondFish.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/TimedFade.h"
#include "game/state/GameStateStore.h"
#include "game/state/RouteEntry.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SpriteBase.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <algorithm>
#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kBarrenEntryKind = 4;
constexpr int32_t kDefaultBookIndex = -1;
constexpr float kDefaultMissFlashTime = 0.1f;
constexpr float kDefaultInputDelay = 1.0f;
constexpr float kDefaultLastStateTime = -1.0f;
// The pond's far side lies this far inside the screen's right half.
constexpr float kFarSideInset = 30.0f;
// Within this distance of the shore the reel pulls no more and the line is lost or the fish landed.
constexpr float kShoreReach = 32.0f;
constexpr api::Vector3 kSplashOffset{0.0f, 6.0f, -21.0f};
constexpr float kBarReach = 300.0f;
constexpr float kBarBase = 100.0f;
constexpr float kMarkerMidSwing = 0.5f;
// The swing's level runs from 0 to 1 around 0.5, so the marker travels between -200 and 200.
constexpr float kMarkerReach = 400.0f;
constexpr float kMarkerSwingSeconds = 1.0f;
constexpr int32_t kMissesToLoseLine = 4;
// A catch that does not swim leaves the screen at once when the line is lost.
constexpr float kSpeedZeroSendOff = 999.0f;
constexpr float kChargeSwing = 120.0f;
constexpr float kReleasedRodDrop = 20.0f;
constexpr float kReelWithFishAbove = 4.0f;
constexpr float kReelWithFishBelow = 3.0f;
constexpr float kSurfacingSeconds = 0.2f;
constexpr float kLandingRise = 50.0f;
constexpr float kLandingHeight = 100.0f;
constexpr float kBarShrink = 17.0f;
constexpr float kLeapPullShare = 0.5f;
constexpr float kSinkingPullShare = 0.125f;
constexpr float kLostLineSpeedFactor = 10.0f;
// The power gauge reads 0 to 1; the cast's power runs to this.
constexpr float kFullCastPower = 120.0f;
constexpr float kChargeFadeSeconds = 1.0f;
constexpr float kPowerDropSeconds = 0.25f;
constexpr float kCastFlightExtraSeconds = 0.25f;
constexpr float kSinkingRodDrop = 60.0f;
constexpr float kReelingRodRise = 20.0f;
constexpr float kLandedHookZ = -5.0f;
} // namespace

void FishingGameBase::Construct()
{
    bookIndex = kDefaultBookIndex;
    missFlashTime = kDefaultMissFlashTime;
    inputDelay = kDefaultInputDelay;
    lastStateTime = kDefaultLastStateTime;
}

void FishingGameBase::Start()
{
    // Without a current entry barren keeps its value. A barren board shows no splash, and its hook
    // does not sink in the ordinary way.
    RouteEntry* entry = GameStateStore::GetCurrentEntry();
    if (entry != nullptr && entry->id == kBarrenEntryKind)
        barren = true;
}

void FishingGameBase::Awake()
{
    // Half the extent is the right edge when x is counted from the centre: an extent of 960 gives
    // 480 - 30 = 450.
    rightX = SceneController::get_ScreenExtent().x / 2.0f - kFarSideInset;
}

// Drops to zero near the shore so that the reel stops dragging the hook sideways there. With leftX
// at -400 the pull ends once x is below -368.
float FishingGameBase::GetReelPull()
{
    return HookPlace().x < leftX + kShoreReach ? 0.0f : reelPull;
}

void FishingGameBase::LoseLine()
{
    // The hook is hidden after the state change, so it ends up inactive even if SetState activates
    // it.
    SetState(kResults);
    Required(hook)->SetActive(false);
}

void FishingGameBase::ShowSplash()
{
    if (barren)
        return;
    // Only x follows the hook. The height comes from the surface, because the hook may already be
    // some way past it in the frame that notices the crossing.
    const api::Vector3 at = HookPlace();
    Required(splash)->get_transform()->set_position(
        {at.x + kSplashOffset.x, surfaceY + kSplashOffset.y, kSplashOffset.z});
    Required(splash->GetComponent<SpriteUI::SpriteBase>())
        ->PlayAnimName(NewString(FishingTexts::kSplashAnim));
    SoundPlayer::PlayOneShotIfPresent(splashClip);
}

// Returns false and changes nothing while a fish is held, so a board fights one fish at a time.
// The bite sensor relies on the result to decide whether the fish is hooked.
bool FishingGameBase::TryCatch(PondFish* fish)
{
    if (api::Object::op_Implicit(heldFish))
        return false;
    SoundPlayer::PlayOneShotIfPresent(catchClip);
    linePhase = 0;
    heldFish = fish;
    api::Transform* fishTransform = Required(fish)->get_transform();
    // As a child of the hook the fish follows it, so the rules need to move only the hook.
    fishTransform->set_parent(Required(hook)->get_transform());
    Required(cast)->level = 0.0f;
    Required(tensionPanel)->SetActive(true);
    const float distance = api::Vector3::Distance({leftX, surfaceY, 0.0f}, fishTransform->get_position());
    // A catch farther from the shore starts with a longer, easier bar. With leftX -400, rightX 400
    // and bottomY -200 the divisor is 1000, so a distance of 500 gives 500 / 1000 * 300 + 100 =
    // 250.
    SetBarLength(distance / (rightX - leftX - bottomY) * kBarReach + kBarBase);
    api::Transform* markerTransform = Required(marker)->get_transform();
    markerTransform->set_localPosition({0.0f, 0.0f, markerTransform->get_localPosition().z});
    TimedFade& swing = *Required(markerSwing);
    // Level 0.5 matches the marker's offset of 0 set above, so the swing starts from the bar's
    // middle without a jump.
    swing.level = kMarkerMidSwing;
    swing.pingPong = true;
    swing.FadeInFromCurrent(kMarkerSwingSeconds);
    return true;
}

// Judges a press by the marker's height: inside the bar it asks for reeling, outside it costs bar
// length and counts as a miss. After the line is lost presses do nothing, so a late hit cannot win
// the fish back.
void FishingGameBase::Strike()
{
    if (lineLost)
        return;
    // The bar is taken as centred on zero, so half its length is the limit both ways: a scale of
    // 250 accepts heights between -125 and 125, ends excluded. The lossy scale includes the scales
    // of the bar's parents.
    const float halfBar = Required(tensionBar)->get_transform()->get_lossyScale().y / 2.0f;
    const float markerY = Required(marker)->get_transform()->get_localPosition().y;
    if (markerY > -halfBar && markerY < halfBar)
    {
        SoundPlayer::PlayOneShotIfPresent(strikeClip);
        SetState(kReeling);
        return;
    }
    SoundPlayer::PlayOneShotIfPresent(missClip);
    SetBarLength(std::max(minimumBarLength, BarLength() - barLossPerMiss));
    Required(missFlash)->SetActive(true);
    missFlashStart = SceneController::get_GameTime();
    missCount += 1;
    // The fourth miss loses the line. The count starts again from zero, and lineLost keeps further
    // presses from adding to it.
    if (missCount >= kMissesToLoseLine)
    {
        lineLost = true;
        SendSpeciesOfSpeedZeroAway();
        missCount = 0;
    }
}

void FishingGameBase::ApplyStateRules()
{
    switch (state)
    {
    case kCharging:
        ChargeRules();
        break;
    case kCastFlight:
        CastFlightRules();
        break;
    case kSinking:
        SinkingRules();
        break;
    case kReeling:
        ReelingRules();
        break;
    // Landing and results, among others, have no rules here, so the hook stays where it is as far
    // as this step goes.
    default:
        break;
    }
}

void FishingGameBase::ApplyRodAngle(float angle)
{
    rodAngle = angle;
    Required(rodLine)->SetAngle(rodAngle);
}

void FishingGameBase::ChargeRules()
{
    // The gauge's level turns straight into an angle: 0.5 holds the rod 60 above its rest angle, 1
    // holds it 120 above. The press below ends the charge.
    ApplyRodAngle(restAngle + Required(power)->level * kChargeSwing);
    if (IsPressed())
        SetState(kCastFlight);
}

void FishingGameBase::CastFlightRules()
{
    // The gauge falls during the flight, so the formula used for charging now swings the rod back
    // to rest.
    ApplyRodAngle(restAngle + Required(power)->level * kChargeSwing);
    const float ramp = Required(cast)->level;
    // The ramp falls from 1 to 0, which is why the end points are swapped: 1 is the rod's end and
    // 0 the landing spot. Reaching exactly 0 means the hook has arrived.
    SetHookPlace(api::Vector3::Lerp(castTo, castFrom, ramp));
    if (ramp == 0.0f)
        SetState(kSinking);
}

// Lowers the hook towards bottomY, or brings an empty hook down from a leap when linePhase is 2.
// Presses are ignored during that fall; otherwise a press strikes when a fish is held and starts
// reeling when the hook is empty.
void FishingGameBase::SinkingRules()
{
    const float deltaTime = api::Time::get_deltaTime();
    const bool wasAboveSurface = HookPlace().y > surfaceY;
    const bool holding = api::Object::op_Implicit(heldFish);
    if (HookPlace().y > bottomY)
    {
        if (holding || linePhase != 2)
        {
            if (!barren)
                MoveHook(0.0f, -sinkSpeed * Required(power)->level * deltaTime);
        }
        else
        {
            const float ramp = Required(cast)->level;
            // The fall speeds up as the ramp grows from 0 to 1, while the drift to the shore stays
            // constant.
            MoveHook(-climbSpeed * deltaTime, -climbSpeed * ramp * deltaTime);
            if (ramp == 1.0f)
            {
                // One unit below the surface makes the next frame count as under water, whatever
                // height the summed steps reached.
                SetHookPlace({HookPlace().x, surfaceY - 1.0f, HookPlace().z});
                linePhase = 0;
            }
            if (HookPlace().x < leftX + kShoreReach)
                LoseLine();
        }
    }
    if (IsPressed() && linePhase != 2)
    {
        if (holding)
            Strike();
        else
            SetState(kReeling);
    }
    // Comparing the heights before and after the frame's moves gives one splash for a downward
    // crossing, not one for each frame under water.
    if (wasAboveSurface && HookPlace().y <= surfaceY)
        ShowSplash();
}

void FishingGameBase::ReelingRules()
{
    const float deltaTime = api::Time::get_deltaTime();
    const bool wasBelowSurface = HookPlace().y < surfaceY;
    const bool holding = api::Object::op_Implicit(heldFish);
    if (IsPressed())
    {
        if (holding)
            Strike();
        else
            SetState(kReeling);
    }
    else if (IsReleased())
    {
        // With an empty hook, releasing stops only the sideways pull, through reelActive. The lift
        // goes on while the gauge still has power.
        rodAngle = restAngle - kReleasedRodDrop;
        reelActive = false;
    }
    if (holding)
    {
        const float pull = GetReelPull();
        // In this state the gauge fades out over reelRampTime, so the reel weakens until a good
        // strike asks for reeling again. In phase 3 only the sideways pull acts, so the reel does
        // not lift against the plunge.
        const float share = Required(power)->level * deltaTime;
        if (HookPlace().y >= surfaceY)
            MoveHook(-kReelWithFishAbove * pull * share, 0.0f);
        else if (linePhase == 3)
            MoveHook(-kReelWithFishBelow * pull * share, 0.0f);
        else
            MoveHook(-kReelWithFishBelow * pull * share, reelSpeed * share);
        // Being near the shore is not enough: a fish brought in under water must first come above
        // the surface.
        if (HookPlace().x < leftX + kShoreReach && HookPlace().y > surfaceY)
            SetState(kLanding);
    }
    else
        ReelWithoutFish(deltaTime);
    // A large step can overshoot the shore, so x is held at leftX at the least.
    const api::Vector3 place = HookPlace();
    if (place.x < leftX)
        SetHookPlace({leftX, place.y, place.z});
    if (wasBelowSurface && HookPlace().y >= surfaceY)
        ShowSplash();
}

void FishingGameBase::ReelWithoutFish(float deltaTime)
{
    const float level = Required(power)->level;
    if (HookPlace().y < surfaceY)
        MoveHook((reelActive ? -GetReelPull() * level : 0.0f) * deltaTime, reelSpeed * level * deltaTime);
    if (HookPlace().y >= surfaceY && !lineLost)
    {
        if (HookPlace().x < leftX + kShoreReach)
        {
            LoseLine();
            // Leaving here keeps the leap below from replacing the results state with sinking.
            return;
        }
        TimedFade& ramp = *Required(cast);
        if (linePhase == 0)
        {
            linePhase = 1;
            ramp.FadeOut(kSurfacingSeconds);
        }
        if (linePhase == 1 && ramp.level == 0.0f)
        {
            ramp.FadeIn(kSurfacingSeconds);
            linePhase = 2;
            SetState(kSinking);
        }
        if (linePhase == 1)
            MoveHook(-climbSpeed * deltaTime, climbSpeed * ramp.level * deltaTime);
    }
    else if (HookPlace().y < surfaceY && level == 0.0f && linePhase == 0)
        SetState(kSinking);
}

// Returns true once the hook is 100 above the surface, which takes 2 seconds from surface level at
// 50 units a second. The height is read again after the move, so the arriving frame already
// reports it.
bool FishingGameBase::RiseLandedHook()
{
    const float top = surfaceY + kLandingHeight;
    if (HookPlace().y < top)
        MoveHook(0.0f, kLandingRise * api::Time::get_deltaTime());
    return HookPlace().y >= top;
}

// Adds the held fish's own pull to whatever the state's rules did to the hook, and leads the fish
// through its leaps. It acts only while sinking or reeling, the two states in which the fight goes
// on.
void FishingGameBase::StepHeldFish()
{
    if (!api::Object::op_Implicit(heldFish) || (state != kSinking && state != kReeling))
        return;
    const float deltaTime = api::Time::get_deltaTime();
    // The bar loses 17 a second even without misses, so waiting makes the next strike harder.
    SetBarLength(std::max(minimumBarLength, BarLength() - kBarShrink * deltaTime));
    // The clamp above returns its floor exactly, so comparing with 0 works, but a positive
    // minimumBarLength rules that case out. Passing rightX loses the line at any bar length.
    if (BarLength() == 0.0f || HookPlace().x > rightX)
    {
        lineLost = true;
        SendSpeciesOfSpeedZeroAway();
    }
    api::Transform* markerTransform = Required(marker)->get_transform();
    markerTransform->set_localPosition({0.0f, (Required(markerSwing)->level - kMarkerMidSwing) * kMarkerReach,
                                        markerTransform->get_localPosition().z});
    TimedFade& ramp = *Required(cast);
    const float pull = heldFish->GetPull();
    if (HookPlace().y < surfaceY)
    {
        if (linePhase == 3)
        {
            // The plunge slows as the ramp fades from 1 to 0. Taking the absolute value keeps the
            // pull's share pointing down whatever its sign.
            MoveHook(pull * deltaTime,
                     (-ramp.level * climbSpeed - std::fabs(pull * kLeapPullShare)) * deltaTime);
            if (ramp.level == 0.0f)
                linePhase = 0;
        }
        else if (lineLost)
            MoveHook(kLostLineSpeedFactor * heldFish->speed * deltaTime, 0.0f);
        else
            MoveHook(pull * deltaTime, -std::fabs(pull * kSinkingPullShare) * deltaTime);
    }
    else if (linePhase == 0)
    {
        // Reaching the surface in phase 0 starts a leap. The ramp falls from 1 to 0, so the rise
        // is fastest at first and ends at the top.
        linePhase = 1;
        ramp.FadeOut(kSurfacingSeconds);
    }
    else if (linePhase == 1)
    {
        if (ramp.level == 0.0f)
        {
            ramp.FadeIn(kSurfacingSeconds);
            linePhase = 2;
        }
        else
            MoveHook(pull * kLeapPullShare * deltaTime, ramp.level * climbSpeed * deltaTime);
    }
    else if (linePhase == 2)
    {
        if (ramp.level == 1.0f)
        {
            // The phase 3 branch is reached only below the surface, so the hook is put there
            // before the phase changes.
            SetHookPlace({HookPlace().x, surfaceY - 1.0f, HookPlace().z});
            ramp.FadeOut(kSurfacingSeconds);
            linePhase = 3;
        }
        else
        {
            // Near the shore the absolute value turns the drift to the right, so the fish's own
            // pull cannot carry it further in.
            const float drift = HookPlace().x > leftX + kShoreReach ? pull * kLeapPullShare
                                                                    : std::fabs(pull * kLeapPullShare);
            MoveHook(drift * deltaTime, -ramp.level * climbSpeed * deltaTime);
        }
    }
    const api::Vector3 place = HookPlace();
    if (place.y < bottomY)
        SetHookPlace({place.x, bottomY, place.z});
}

void FishingGameBase::StepMissFlash()
{
    // Another miss while the flash is showing sets missFlashStart anew and so prolongs it.
    if (Required(missFlash)->get_activeSelf() &&
        SceneController::get_GameTime() > missFlashStart + missFlashTime)
        missFlash->SetActive(false);
}

void FishingGameBase::ReleaseCast()
{
    // This must read the gauge before EnterCastingState starts its fall for the flight, and that
    // call also derives the flight time from castPower.
    castPower = Required(power)->level * kFullCastPower;
    Required(hook)->SetActive(true);
    // Power maps linearly to distance: a castPower of 60 lands halfway between leftX and rightX,
    // and 120 lands at rightX.
    castTo = {leftX + (rightX - leftX) * castPower / kFullCastPower, surfaceY, 0.0f};
    castFrom = Required(Required(rodLine)->endObject)->get_transform()->get_position();
    SetHookPlace(castFrom);
}

// Puts the hook at the cast's landing spot without a flight. It depends on the castPower stored by
// ReleaseCast and keeps the hook's z.
void FishingGameBase::PlaceHookAtLanding()
{
    SetHookPlace({leftX + (rightX - leftX) * castPower / kFullCastPower, surfaceY, HookPlace().z});
    hook->SetActive(true);
}

// Prepares the gauge, the ramp and the rod for the next state but does not write state itself.
// Values other than the four casting states change nothing.
void FishingGameBase::EnterCastingState(int32_t next)
{
    TimedFade& gauge = *Required(power);
    switch (next)
    {
    case kCharging:
        gauge.pingPong = true;
        gauge.FadeIn(kChargeFadeSeconds);
        break;
    case kCastFlight:
        // The back-and-forth swing of charging is switched off so that the gauge can run down to
        // 0.
        gauge.pingPong = false;
        gauge.FadeOutFromCurrent(kPowerDropSeconds);
        // A stronger cast flies longer: a castPower of 60 takes 60 / 120 + 0.25 = 0.75 seconds,
        // full power 1.25.
        Required(cast)->FadeOut(castPower / kFullCastPower + kCastFlightExtraSeconds);
        break;
    case kSinking:
        // Unlike ApplyRodAngle, this stores the angle without passing it to rodLine.
        rodAngle = restAngle - kSinkingRodDrop;
        gauge.FadeIn(kChargeFadeSeconds);
        break;
    case kReeling:
        rodAngle = restAngle + kReelingRodRise;
        reelActive = true;
        gauge.FadeOut(reelRampTime);
        break;
    default:
        break;
    }
}

// Needs a held fish. The caller chooses the hook's x, while its height is kept so that
// RiseLandedHook can lift it from there.
void FishingGameBase::EnterLanding(float hookX)
{
    SoundPlayer::PlayOneShotIfPresent(landClip);
    Required(tensionPanel)->SetActive(false);
    Required(heldFish)->Land();
    rodAngle = restAngle;
    SetHookPlace({hookX, HookPlace().y, kLandedHookZ});
}

// StepHeldFish carries a lost fish off at ten times its species' speed, which would leave one of
// speed 0 in place. This single jump to the right replaces that motion. A fish must be held, and
// its species must be in the table.
void FishingGameBase::SendSpeciesOfSpeedZeroAway()
{
    if (Required(FishSpeciesTable::Find(Required(heldFish)->speciesId))->speed == 0.0f)
        MoveHook(kSpeedZeroSendOff, 0.0f);
}

float FishingGameBase::BarLength()
{
    return Required(tensionBar)->get_transform()->get_localScale().y;
}

void FishingGameBase::SetBarLength(float length)
{
    api::Transform* bar = Required(tensionBar)->get_transform();
    const api::Vector3 scale = bar->get_localScale();
    bar->set_localScale({scale.x, length, scale.z});
}

api::Vector3 FishingGameBase::HookPlace()
{
    return Required(hook)->get_transform()->get_position();
}

void FishingGameBase::SetHookPlace(api::Vector3 place)
{
    Required(hook)->get_transform()->set_position(place);
}

// Moves relative to the hook's present place and keeps z, so several calls in one frame add up.
void FishingGameBase::MoveHook(float dx, float dy)
{
    const api::Vector3 place = HookPlace();
    SetHookPlace({place.x + dx, place.y + dy, place.z});
}

void RegisterFishingGameBase(script_runtime::ImageBuilder& image)
{
    // The step methods at the end are registered as plain methods, the ones before them as
    // virtual. Helpers such as ChargeRules are not registered and are reached through
    // ApplyStateRules.
    image.Class<FishingGameBase, api::MonoBehaviour>("", "FishingGameBase")
        .Field<&FishingGameBase::state>("state")
        .Field<&FishingGameBase::barren>("barren")
        .Field<&FishingGameBase::linePhase>("linePhase")
        .Field<&FishingGameBase::escapeCount>("escapeCount")
        .Field<&FishingGameBase::bookIndex>("bookIndex")
        .Field<&FishingGameBase::catchClip>("catchClip")
        .Field<&FishingGameBase::strikeClip>("strikeClip")
        .Field<&FishingGameBase::splashClip>("splashClip")
        .Field<&FishingGameBase::missClip>("missClip")
        .Field<&FishingGameBase::landClip>("landClip")
        .Field<&FishingGameBase::playerBadge>("playerBadge")
        .Field<&FishingGameBase::playerName>("playerName")
        .Field<&FishingGameBase::tensionPanel>("tensionPanel")
        .Field<&FishingGameBase::tensionBar>("tensionBar")
        .Field<&FishingGameBase::minimumBarLength>("minimumBarLength")
        .Field<&FishingGameBase::marker>("marker")
        .Field<&FishingGameBase::missFlash>("missFlash")
        .Field<&FishingGameBase::missCount>("missCount")
        .Field<&FishingGameBase::barLossPerMiss>("barLossPerMiss")
        .Field<&FishingGameBase::missFlashTime>("missFlashTime")
        .Field<&FishingGameBase::missFlashStart>("missFlashStart")
        .Field<&FishingGameBase::lineLost>("lineLost")
        .Field<&FishingGameBase::power>("power")
        .Field<&FishingGameBase::cast>("cast")
        .Field<&FishingGameBase::markerSwing>("markerSwing")
        .Field<&FishingGameBase::hook>("hook")
        .Field<&FishingGameBase::splash>("splash")
        .Field<&FishingGameBase::rodLine>("rodLine")
        .Field<&FishingGameBase::restAngle>("restAngle")
        .Field<&FishingGameBase::rodAngle>("rodAngle")
        .Field<&FishingGameBase::castPower>("castPower")
        .Field<&FishingGameBase::sinkSpeed>("sinkSpeed")
        .Field<&FishingGameBase::reelSpeed>("reelSpeed")
        .Field<&FishingGameBase::reelRampTime>("reelRampTime")
        .Field<&FishingGameBase::reelPull>("reelPull")
        .Field<&FishingGameBase::climbSpeed>("climbSpeed")
        .Field<&FishingGameBase::surfaceY>("surfaceY")
        .Field<&FishingGameBase::bottomY>("bottomY")
        .Field<&FishingGameBase::leftX>("leftX")
        .Field<&FishingGameBase::rightX>("rightX")
        .Field<&FishingGameBase::castFrom>("castFrom")
        .Field<&FishingGameBase::castTo>("castTo")
        .Field<&FishingGameBase::heldFish>("heldFish")
        .Field<&FishingGameBase::inputDelay>("inputDelay")
        .Field<&FishingGameBase::lastStateTime>("lastStateTime")
        .Field<&FishingGameBase::reelActive>("reelActive")
        .Field<&FishingGameBase::touchPhase>("touchPhase")
        .Constructor<&FishingGameBase::Construct>()
        .VirtualMethod<&FishingGameBase::Start>("Start")
        .VirtualMethod<&FishingGameBase::Awake>("Awake")
        .VirtualMethod<&FishingGameBase::IsPressed>("IsPressed")
        .VirtualMethod<&FishingGameBase::IsReleased>("IsReleased")
        .VirtualMethod<&FishingGameBase::SpareHook>("SpareHook")
        .VirtualMethod<&FishingGameBase::Strike>("Strike")
        .VirtualMethod<&FishingGameBase::GetReelPull>("GetReelPull")
        .VirtualMethod<&FishingGameBase::LoseLine>("LoseLine")
        .VirtualMethod<&FishingGameBase::SetState>("SetState")
        .VirtualMethod<&FishingGameBase::TryCatch>("TryCatch")
        .VirtualMethod<&FishingGameBase::ShowSplash>("ShowSplash")
        .Method<&FishingGameBase::ApplyStateRules>("ApplyStateRules")
        .Method<&FishingGameBase::RiseLandedHook>("RiseLandedHook")
        .Method<&FishingGameBase::StepHeldFish>("StepHeldFish")
        .Method<&FishingGameBase::StepMissFlash>("StepMissFlash");
}
} // namespace Morrowcart
