/*
 * Runs a pond fish as a state machine: Update moves it according to its state, and the hook,
 * approach, escape and landing methods switch that state. The board has to be set before Init,
 * because placing a fish reads the pond's edges and measures the distance to the other fish in it.
 * One fade, held in motion, scales the swimming speed, times the struggle, carries the approach
 * and adds to the pull. A state that uses it therefore inherits the level the last one left,
 * unless it starts a fade of its own.
 */
#include "game/field/PondFish.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FishSensors.h"
#include "game/field/FishSpecies.h"
#include "game/field/FishingGameBase.h"
#include "game/field/FishingTexts.h"
#include "game/field/HookTag.h"
#include "game/field/LookFrames.h"
#include "game/screens/TimedFade.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <algorithm>
#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The patrol range lies inside the pond, at least this far from either side.
constexpr float kPatrolInset = 30.0f;
constexpr float kPatrolMinShare = 0.6f;
constexpr float kPatrolSpanShare = 0.4f;
// A bottom species lies this far below the pond floor's line; others swim this far inside the water.
constexpr float kBottomDepth = 14.0f;
constexpr float kDepthInset = 30.0f;
// Fish are placed at least this far apart; a pond too crowded for that keeps the last place drawn.
constexpr float kFishSpacing = 75.0f;
// Bounds the search, so a pond with no free place cannot keep the loop running.
constexpr int32_t kPlacementDraws = 1000;
constexpr float kTurnSeconds = 2.0f;
constexpr float kStruggleMinSeconds = 0.1f;
constexpr float kStruggleMaxSeconds = 1.0f;
constexpr float kApproachMinSeconds = 0.5f;
constexpr float kApproachMaxSeconds = 2.0f;
constexpr float kEscapeSpeedFactor = 10.0f;
// A hooked fish hangs this far below the hook; an approaching one stays this far below the surface.
constexpr float kBelowHook = 12.0f;
constexpr float kBelowSurface = 30.0f;
constexpr float kLandedBeside = 3.0f;
constexpr float kLandedRoll = 90.0f;
constexpr int32_t kFirstVariant = 1;
constexpr int32_t kLastVariant = 7;
constexpr int32_t kVariantFrameBase = 20;

api::Vector3 FishWorldPlaceOf(api::GameObject* object)
{
    return Required(object)->get_transform()->get_position();
}
} // namespace

void PondFish::Init(int32_t id)
{
    bodySprite = GetComponent<SpriteUI::SpriteRoot>();
    // Taken before ApplyFacing, which may mirror the scale and would turn the result negative. A
    // width of 40 at scale 1.5 gives 30.
    halfWidth = Required(bodySprite)->width * get_transform()->get_lossyScale().x * 0.5f;
    FishSpecies* species = FishSpeciesTable::Find(id);
    // An unknown id leaves the fish unplaced and its speciesId unchanged.
    if (species == nullptr)
        return;
    // A species speed of 20 becomes 10 to 30, while 0 stays 0.
    speed = species->speed * api::Random::Range(0.5f, 1.5f);
    PlaceApartFromOthers(species);
    facingLeft = api::Random::get_value() > 0.5f;
    ApplyFacing();
    Required(lookSprite)->Hide(false);
    speciesId = id;
    // The species id doubles as the frame number of the look sprite.
    ShowLookFrame(lookSprite, id);
    // A species without speed cannot swim to a lure, so its lure sensor goes off and its mouth box
    // is centred and doubled: 4 by 6 by 2 becomes 8 by 12 by 4. A second Init on the same fish
    // would double the box again.
    if (species->speed == 0.0f)
    {
        Required(GetComponentInChildren<FishLureSensor>())->set_enabled(false);
        auto* bite = Required(GetComponentInChildren<FishBiteSensor>());
        auto* mouth = Required(bite->get_gameObject()->GetComponent<api::BoxCollider>());
        mouth->set_center({0.0f, 0.0f, 0.0f});
        const api::Vector3 size = mouth->get_size();
        mouth->set_size({size.x * 2.0f, size.y * 2.0f, size.z * 2.0f});
    }
}

// Each draw renews the patrol range together with the place, so the fish starts inside the range
// it will swim.
void PondFish::PlaceApartFromOthers(FishSpecies* species)
{
    FishingGameBase& pond = *Required(board);
    const float left = pond.leftX;
    const float right = pond.rightX;
    api::Transform* pondTransform = pond.get_transform();
    for (int32_t draw = 0; draw < kPlacementDraws; ++draw)
    {
        // In a pond from 0 to 1000 the left bound comes from 30 to 600; with 100 drawn, the right
        // bound comes from 500 to 970.
        patrolMinX = api::Random::Range(left + kPatrolInset, left + (right - left) * kPatrolMinShare);
        patrolMaxX = api::Random::Range(patrolMinX + (right - left) * kPatrolSpanShare, right - kPatrolInset);
        const float x = api::Random::Range(patrolMinX, patrolMaxX);
        // With the floor at -200 and the surface at 100, a bottom species lies at -214 and others
        // swim between -170 and 70.
        const float y = species->liesOnBottom
                            ? pond.bottomY - kBottomDepth
                            : api::Random::Range(pond.bottomY + kDepthInset, pond.surfaceY - kDepthInset);
        SetPlace(x, y);
        const api::Vector3 place = get_transform()->get_position();
        bool crowded = false;
        for (int32_t i = 0; i < pondTransform->get_childCount() && !crowded; ++i)
        {
            auto* other = pondTransform->GetChild(i)->GetComponent<PondFish>();
            // The fish itself must be skipped, since its distance of 0 would make each place look
            // crowded. Only direct children of the pond are compared.
            crowded = api::Object::op_Implicit(other) && other != this &&
                      api::Vector3::Distance(other->get_transform()->get_position(), place) < kFishSpacing;
        }
        if (!crowded)
            return;
    }
    LogErrorLine(FishingTexts::kCrowdedPondError);
}

void PondFish::SetPlace(float x, float y)
{
    api::Transform* own = get_transform();
    own->set_position({x, y, own->get_position().z});
}

void PondFish::SetVariant(int32_t value)
{
    // The value is kept even outside 1 to 7, but only those change the look: variant 3 shows frame
    // 23.
    variant = value;
    if (value >= kFirstVariant && value <= kLastVariant)
        ShowLookFrame(lookSprite, kVariantFrameBase + value);
}

void PondFish::ApplyFacing()
{
    api::Transform* own = get_transform();
    const api::Vector3 scale = own->get_localScale();
    // The absolute width makes repeated calls harmless: scale 2 facing left becomes -2 and stays
    // -2 on the next call.
    const float width = std::fabs(scale.x);
    own->set_localScale({facingLeft ? -width : width, scale.y, scale.z});
}

void PondFish::Update()
{
    api::Transform* own = get_transform();
    const float deltaTime = api::Time::get_deltaTime();
    switch (state)
    {
    case kSwimming:
    {
        TimedFade& pace = *Required(motion);
        api::Vector3 place = own->get_position();
        // The fade level scales the speed, so speed 20 at level 0.5 moves 10 units a second.
        place.x += (facingLeft ? -1.0f : 1.0f) * speed * pace.level * deltaTime;
        own->set_position(place);
        if (turning)
        {
            // The fish flips only once the fade has brought it to a stop, then picks up speed
            // again in the new direction.
            if (pace.level == 0.0f)
            {
                facingLeft = !facingLeft;
                ApplyFacing();
                pace.FadeIn(kTurnSeconds);
                turning = false;
            }
        }
        else if ((facingLeft && place.x < patrolMinX + turnMargin) ||
                 (!facingLeft && place.x > patrolMaxX - turnMargin))
        {
            // Only a fish heading outwards gets here. With a left bound of 100 and a margin of 20,
            // one facing left turns below 120, while one facing right swims on, so a fish that has
            // just turned does not turn back.
            pace.FadeOut(kTurnSeconds);
            turning = true;
        }
        break;
    }
    // The fade runs back and forth between 0 and 1, and each end moves the fish to the other side
    // of the hook. struggleSide is true while the level rises and false while it falls, so each
    // end is acted on once.
    case kHooked:
    {
        const api::Vector3 hook = FishWorldPlaceOf(hookObject);
        TimedFade& struggle = *Required(motion);
        // A lost line stops the struggle: the fish is put back beside the hook on each update
        // until it leaves the view and OnBecameInvisible tells the board.
        if (Required(board)->lineLost)
        {
            facingLeft = false;
            ApplyFacing();
            SetPlace(hook.x - halfWidth, hook.y - kBelowHook);
        }
        else if (struggle.level == 1.0f && struggleSide)
        {
            struggleSide = false;
            struggle.FadeOut(api::Random::Range(kStruggleMinSeconds, kStruggleMaxSeconds));
            facingLeft = true;
            SetPlace(hook.x + halfWidth, hook.y - kBelowHook);
            ApplyFacing();
        }
        else if (struggle.level == 0.0f && !struggleSide)
        {
            struggleSide = true;
            struggle.FadeIn(api::Random::Range(kStruggleMinSeconds, kStruggleMaxSeconds));
            facingLeft = false;
            SetPlace(hook.x - halfWidth, hook.y - kBelowHook);
            ApplyFacing();
        }
        break;
    }
    case kEscaping:
    {
        api::Vector3 place = own->get_position();
        // The flight goes towards positive x, which is why Escape turns the fish to the right
        // first.
        place.x += speed * kEscapeSpeedFactor * deltaTime;
        own->set_position(place);
        break;
    }
    case kApproaching:
    {
        // The hook is read anew each time, so a moving lure is still met at level 1. From (0,
        // -100) to a hook at (40, -20), level 0.25 gives (10, -80).
        const api::Vector3 hook = FishWorldPlaceOf(hookObject);
        api::Vector3 place =
            api::Vector3::Lerp(approachFrom, {hook.x, hook.y, approachFrom.z}, Required(motion)->level);
        // With the surface at 100 the fish stays at 70 or lower, even when the lure hangs above
        // that.
        place.y = std::min(place.y, Required(board)->surfaceY - kBelowSurface);
        own->set_position(place);
        break;
    }
    case kLanded:
        Required(GetComponent<api::Renderer>())->set_enabled(false);
        break;
    default:
        break;
    }
}

// Runs as the engine's late update, after Update has moved the fish, so the cut fits the place
// shown in this frame.
void PondFish::ClipAtWaterLine()
{
    if (state != kHooked)
        return;
    SpriteUI::SpriteRoot& body = *Required(bodySprite);
    const float height = body.height;
    const float y = get_transform()->get_position().y;
    // Passes the share of the body under water: a height of 40 centred at 90 reaches 110, so with
    // the surface at 100 a quarter sticks out and the value is 0.75.
    body.TruncateTop(1.0f - (y + height / 2.0f - Required(board)->surfaceY) / height);
}

void PondFish::OnBecameInvisible()
{
    if (Required(board)->lineLost)
        board->LoseLine();
}

float PondFish::GetPull()
{
    // A base of 2, a species pull of 6 and level 0.5 give 5, so the pull swings with the struggle.
    // The species must be known, as a missing one is the null-reference error.
    return basePull + Required(motion)->level * Required(FishSpeciesTable::Find(speciesId))->pull;
}

void PondFish::OnHooked(api::GameObject* hook)
{
    state = kHooked;
    hookObject = hook;
    // The hook's own board replaces the earlier one, and the later line and surface checks read
    // from it.
    board = Required(Required(hook)->GetComponent<HookTag>())->board;
    facingLeft = false;
    ApplyFacing();
    // Has to agree with the fade-out started below: the next switch in Update is then the one at
    // level 0.
    struggleSide = false;
    const api::Vector3 at = FishWorldPlaceOf(hook);
    SetPlace(at.x - halfWidth, at.y - kBelowHook);
    Required(motion)->FadeOut(api::Random::Range(kStruggleMinSeconds, kStruggleMaxSeconds));
}

void PondFish::Approach(api::GameObject* lure)
{
    state = kApproaching;
    hookObject = lure;
    Required(motion)->FadeIn(api::Random::Range(kApproachMinSeconds, kApproachMaxSeconds));
    // Kept as the fixed start of the glide, because Update overwrites the fish's place on each
    // step.
    approachFrom = get_transform()->get_position();
}

void PondFish::StopApproach()
{
    // The fade is not restarted, so the fish swims on with the pace the approach has left.
    state = kSwimming;
}

void PondFish::Escape()
{
    Required(board)->escapeCount += 1;
    state = kEscaping;
    facingLeft = false;
    ApplyFacing();
}

void PondFish::Land()
{
    state = kLanded;
    api::Transform* own = get_transform();
    const api::Vector3 scale = own->get_localScale();
    // The mirroring is undone before the roll, so a landed fish hangs the same way whichever side
    // it struggled on.
    own->set_localScale({std::fabs(scale.x), scale.y, scale.z});
    own->set_rotation(api::Quaternion::Euler(0.0f, 0.0f, kLandedRoll));
    const api::Vector3 hook = FishWorldPlaceOf(hookObject);
    // After the roll the half width runs up and down, so it joins the height: a hook at y 50 and a
    // half width of 30 put the centre at 8.
    SetPlace(hook.x - kLandedBeside, hook.y - kBelowHook - halfWidth);
}

void RegisterPondFish(script_runtime::ImageBuilder& image)
{
    // ClipAtWaterLine is bound under two names; the engine calls it as LateUpdate, and without
    // that name the clipping would not run each frame.
    image.Class<PondFish, api::MonoBehaviour>("", "PondFish")
        .Field<&PondFish::state>("state")
        .Field<&PondFish::speciesId>("speciesId")
        .Field<&PondFish::variant>("variant")
        .Field<&PondFish::speed>("speed")
        .Field<&PondFish::basePull>("basePull")
        .Field<&PondFish::patrolMinX>("patrolMinX")
        .Field<&PondFish::patrolMaxX>("patrolMaxX")
        .Field<&PondFish::turnMargin>("turnMargin")
        .Field<&PondFish::facingLeft>("facingLeft")
        .Field<&PondFish::turning>("turning")
        .Field<&PondFish::struggleSide>("struggleSide")
        .Field<&PondFish::approachFrom>("approachFrom")
        .Field<&PondFish::hookObject>("hookObject")
        .Field<&PondFish::bodySprite>("bodySprite")
        .Field<&PondFish::lookSprite>("lookSprite")
        .Field<&PondFish::halfWidth>("halfWidth")
        .Field<&PondFish::motion>("motion")
        .Field<&PondFish::board>("board")
        .Method<&PondFish::Init>("Init")
        .Method<&PondFish::SetVariant>("SetVariant")
        .Method<&PondFish::ApplyFacing>("ApplyFacing")
        .Method<&PondFish::Update>("Update")
        .Method<&PondFish::ClipAtWaterLine>("LateUpdate")
        .Method<&PondFish::ClipAtWaterLine>("ClipAtWaterLine")
        .Method<&PondFish::OnBecameInvisible>("OnBecameInvisible")
        .Method<&PondFish::GetPull>("GetPull")
        .Method<&PondFish::OnHooked>("OnHooked")
        .Method<&PondFish::Approach>("Approach")
        .Method<&PondFish::StopApproach>("StopApproach")
        .Method<&PondFish::Escape>("Escape")
        .Method<&PondFish::Land>("Land");
}
} // namespace Morrowcart
