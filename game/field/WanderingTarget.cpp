/*
 * Runs a target that moves by two added motions, a rightward drift and a walk in a facing picked
 * at random in Start. Update adds both to the local position and derives the depth from the new
 * height. The collider's enabled state is the shared switch: TakeShot turns it off, which ends the
 * walk while the drift carries a fallen target on, until OnBecameInvisible deactivates it on the
 * right.
 */
#include "game/field/WanderingTarget.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CreatureTexts.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kWanderSpeed = 80.0f;
constexpr float kDriftSpeed = 200.0f;
// The height offset of the depth rule: z = (y + 30) / (screen height × 0.5).
constexpr float kWanderDepthOffset = 30.0f;

// A diagonal step of (0.5, 0.5) is about 0.71 long, so at wander speed 80 the target walks about
// 57 units a second diagonally and 80 straight.
struct WanderStep
{
    float x;
    float y;
};
// The walking direction of each facing (0 up, clockwise to 7 up-left).
constexpr WanderStep kWanderSteps[] = {{0.0f, 1.0f},  {0.5f, 0.5f},   {1.0f, 0.0f},  {0.5f, -0.5f},
                                       {0.0f, -1.0f}, {-0.5f, -0.5f}, {-1.0f, 0.0f}, {-0.5f, 0.5f}};
constexpr int32_t kWanderFacings = 8;
// The right-half facing whose animation a mirrored left-half facing shows: 5, 6 and 7 show 3, 2 and 1.
constexpr int32_t kWanderMirrorSum = 8;
constexpr FacingRole kWanderRoles[] = {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2,
                                       FacingRole::BodyA3, FacingRole::BodyA4};
} // namespace

void WanderingTarget::Construct()
{
    FieldBody::Construct();
    wanderSpeed = kWanderSpeed;
    driftSpeed = kDriftSpeed;
}

void WanderingTarget::PlaceAtHeightDepth(api::Vector3 at)
{
    // With a screen height of 600 and y = 120 the depth is (120 + 30) / 300 = 0.5; a higher target
    // gets a larger z.
    at.z = (at.y + kWanderDepthOffset) / (SceneController::get_ScreenExtent().y * 0.5f);
    get_transform()->set_localPosition(at);
}

void WanderingTarget::Start()
{
    const int32_t chosen = api::Random::RandomRangeInt(0, kWanderFacings);
    const bool mirrored = chosen > 4;
    // Facing 6 shows role 8 - 6 = 2, the animation for facing right, which the x scale of -1 turns
    // to the left.
    const int32_t shown = mirrored ? kWanderMirrorSum - chosen : chosen;
    Required(targetSprite)->DoAnimName(NewString(FacingRoleName(kWanderRoles[shown])));
    if (mirrored)
        get_transform()->set_localScale(api::Vector3{-1.0f, 1.0f, 1.0f});
    // The choice is kept as drawn, not as shown, because the walking steps are indexed by all
    // eight facings.
    facing = chosen;
    // Copied here and not in Construct, so that a drift speed set after construction counts.
    currentDrift = driftSpeed;
    PlaceAtHeightDepth(get_transform()->get_localPosition());
}

void WanderingTarget::Update()
{
    const float frameTime = api::Time::get_deltaTime();
    api::Vector3 at = get_transform()->get_localPosition();
    if (!fixed)
        at.x += currentDrift * frameTime;
    if (Required(GetComponent<api::Collider>())->get_enabled() && facing >= 0 && facing < kWanderFacings)
    {
        const WanderStep& step = kWanderSteps[facing];
        // With the built-in speeds an unfixed target facing left still moves right, by 200 - 80 =
        // 120 units a second.
        at.x += step.x * wanderSpeed * frameTime;
        at.y += step.y * wanderSpeed * frameTime;
    }
    PlaceAtHeightDepth(at);
}

void WanderingTarget::OnBecameInvisible()
{
    // A target that goes out of sight at x = 0 or further left stays active, so it can still drift
    // into view.
    if (get_transform()->get_position().x > 0.0f)
        get_gameObject()->SetActive(false);
}

void WanderingTarget::TakeShot()
{
    Required(targetSprite)->PlayAnimName(NewString(CreatureTexts::kDownAnim));
    hit = true;
    currentDrift = driftSpeed;
    Required(GetComponent<api::Collider>())->set_enabled(false);
    if (hitClip != nullptr && SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(hitClip);
    if (!fixed)
        FieldController::AddScore();
}

void RegisterWanderingTarget(script_runtime::ImageBuilder& image)
{
    image.Class<WanderingTarget, FieldBody>("", "WanderingTarget")
        .Constructor<&WanderingTarget::Construct>()
        .Field<&WanderingTarget::reserved>("reserved")
        .Field<&WanderingTarget::targetSprite>("targetSprite")
        .Field<&WanderingTarget::hit>("hit")
        .Field<&WanderingTarget::wanderSpeed>("wanderSpeed")
        .Field<&WanderingTarget::driftSpeed>("driftSpeed")
        .Field<&WanderingTarget::currentDrift>("currentDrift")
        .Field<&WanderingTarget::hitClip>("hitClip")
        .Field<&WanderingTarget::fixed>("fixed")
        .Method<&WanderingTarget::Start>("Start")
        .Method<&WanderingTarget::Update>("Update")
        .Method<&WanderingTarget::OnBecameInvisible>("OnBecameInvisible")
        .Method<&WanderingTarget::TakeShot>("TakeShot");
}
} // namespace Morrowcart
