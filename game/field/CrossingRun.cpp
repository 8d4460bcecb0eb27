/*
 * Decides a river crossing before it is seen, then plays it out. Start places the mover and at
 * once resolves the outcome, which fixes success, the losses and the state of the field objects;
 * the losses leave the store there, not at the end. Update then only slides the mover and bobs the
 * sprite up to the end point for that outcome, where EndRun stops the scene and shows the popup.
 * The loss lists and the lost member carry the result from the roll to the popup text, so the
 * lists must exist before anything is resolved.
 */
#include "game/field/CrossingRun.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CrossingConditions.h"
#include "game/field/CrossingTexts.h"
#include "game/field/WanderingTarget.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/StateTextTable.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr float kApproachFraction = 0.1f;
constexpr float kBaseThreshold = 0.9f;
// The threshold's penalties by level: method 0 takes the small one for the density and the large one for the
// speed, method 1 the other way round.
constexpr float kSmallPenalty[] = {0.03f, 0.06f, 0.15f, 0.2f};
// At the worst levels the two penalties add up to 0.7 and leave a threshold of 0.2, so a roll
// forced to 0 succeeds under all conditions.
constexpr float kLargePenalty[] = {0.0f, 0.15f, 0.25f, 0.5f};
// A miss by more than this loses a member and three kinds; by more than the next two, three or two kinds.
constexpr float kMemberLossMiss = 0.6f;
constexpr float kThreeLossMiss = 0.4f;
constexpr float kTwoLossMiss = 0.2f;
// The condition lost for each unit of the miss.
constexpr float kConditionPerMiss = 40.0f;
// The kinds a failed crossing may take, in the order they are offered to the draw.
constexpr int32_t kLossCandidates[] = {8, 2, 1, 12, 3, 9, 6, 7, 5};
// A field object is shown when a draw falls below its density's share.
constexpr float kShownShare[] = {0.25f, 0.5f, 0.75f, 1.0f};
constexpr float kWanderFactor[] = {0.8f, 1.0f, 1.2f, 1.4f};
constexpr float kBobInterval = 0.5f;
constexpr float kBobStep = 3.0f;
constexpr int32_t kFordAndRaftAchievement = 16;
constexpr int32_t kSuccessGoals[] = {24, 25, 26};

// Turns a level into a table index, or -1 when it is out of range; the caller then skips that
// penalty and that change to the field objects.
int32_t LevelIndex(int32_t level)
{
    return level >= 0 && level < kCrossingLevels ? level : -1;
}

// The store's counter of the kind is above 0 (kind 1's float before any truncation).
bool Holds(int32_t kind)
{
    switch (kind)
    {
    case 1:
        return Store::get_Supply1() > 0.0f;
    case 2:
        return Store::get_Supply2() > 0;
    case 3:
        return Store::get_Supply3() > 0;
    case 5:
        return Store::get_Supply5() > 0;
    case 6:
        return Store::get_Supply6() > 0;
    case 7:
        return Store::get_Supply7() > 0;
    case 8:
        return Store::get_Supply8() > 0;
    case 9:
        return Store::get_Supply9() > 0;
    case 12:
        return Store::get_Supply12() > 0;
    // A kind without a case counts as not held, so a new entry in kLossCandidates also needs a
    // case here before it can be lost.
    default:
        return false;
    }
}

} // namespace

void CrossingRun::Construct()
{
    approachFraction = kApproachFraction;
}

void CrossingRun::Start()
{
    lostKinds = script_runtime::New<ScriptingList<int32_t>>();
    lostAmounts = script_runtime::New<ScriptingList<int32_t>>();
    api::Transform* moverTransform = Required(mover)->get_transform();
    moverTransform->set_position(startPosition);
    const api::Vector3 at = moverTransform->get_position();
    // The current position minus a point a tenth of the way along: this points away from the
    // target, which is why Update subtracts it. From x = -100 to x = 100 it is -20, so the mover
    // gains 20 a second and needs ten seconds.
    velocity = api::Vector3::op_Subtraction(at, api::Vector3::Lerp(at, targetPosition, approachFraction));
    ResolveOutcome();
}

void CrossingRun::ShowSprites()
{
    Required(extraSprite)->get_gameObject()->SetActive(Required(conditions)->method == 2);
    extraSprite->DoAnimIndex(0);
    Required(mainSprite)->DoAnimIndex(Store::get_StageIndex());
}

void CrossingRun::ResolveOutcome()
{
    ResolveOutcomeForRoll(api::Random::Range(0.0f, 1.0f));
}

void CrossingRun::ResolveOutcomeForRoll(float drawn)
{
    threshold = kBaseThreshold;
    roll = drawn;
    const int32_t density = LevelIndex(static_cast<int32_t>(Required(conditions)->density));
    const int32_t speed = LevelIndex(static_cast<int32_t>(conditions->speed));
    switch (conditions->method)
    {
    // Density level 2 with speed level 1 gives 0.9 - 0.15 - 0.15 = 0.6 here, and 0.9 - 0.25 - 0.06
    // = 0.59 under method 1.
    case 0:
        threshold -= density >= 0 ? kSmallPenalty[density] : 0.0f;
        threshold -= speed >= 0 ? kLargePenalty[speed] : 0.0f;
        // The perk replaces the roll and leaves the threshold as computed, so the log shows a zero
        // roll beside the real threshold.
        if (HasFordPerk())
            roll = 0.0f;
        break;
    case 1:
        threshold -= density >= 0 ? kLargePenalty[density] : 0.0f;
        threshold -= speed >= 0 ? kSmallPenalty[speed] : 0.0f;
        if (HasRaftPerk())
            roll = 0.0f;
        break;
    case 2:
        roll = 0.0f;
        break;
    default:
        break;
    }
    LogLine(std::string(CrossingTexts::kRollLabel) + ValueText(StoredValue{roll}) +
            std::string(CrossingTexts::kThresholdLabel) + ValueText(StoredValue{threshold}));

    // A roll equal to the threshold still succeeds.
    success = roll <= threshold;
    if (!success)
    {
        // A roll of 0.83 against a threshold of 0.5 misses by 0.33: two kinds are lost, and 13.2
        // truncates to 13 points of condition. The bands are tested from the largest down, so the
        // first match is the right one.
        const float miss = roll - threshold;
        int32_t losses = 1;
        if (miss > kMemberLossMiss)
        {
            // The member is only picked here and dies after the supplies and condition are
            // written; a null pick leaves just the supply and condition losses.
            lostMember = Store::PickRandomMember();
            losses = 3;
        }
        else if (miss > kThreeLossMiss)
            losses = 3;
        else if (miss > kTwoLossMiss)
            losses = 2;
        ChooseLosses(losses);
        Store::set_Condition(
            std::max(0, Store::get_Condition() - static_cast<int32_t>(std::trunc(miss * kConditionPerMiss))));
        for (int32_t i = 0; i < Required(lostKinds)->GetCount(); ++i)
            OutcomeRoller::ApplySupplyChange((*lostKinds)[i], false, static_cast<float>((*lostAmounts)[i]));
        if (lostMember != nullptr)
            lostMember->Kill();
        // Comes after the supplies, the condition and the member have changed, so that the whole
        // failure is included.
        PersistenceStore::SyncRemote(true);
    }

    for (uint64_t i = 0; fieldObjects != nullptr && i < fieldObjects->length; ++i)
    {
        WanderingTarget* fieldObject = Required((*fieldObjects)[i]);
        // Drawn separately for each object, so density level 1 shows about half of them rather
        // than exactly half.
        const float draw = api::Random::get_value();
        if (density >= 0)
            fieldObject->get_gameObject()->SetActive(draw < kShownShare[density]);
        // Scales the speed the object already has, so resolving twice would compound: two passes
        // at level 3 give 1.96 times the speed.
        if (speed >= 0)
            fieldObject->wanderSpeed *= kWanderFactor[speed];
    }
}

void CrossingRun::ChooseLosses(int32_t n)
{
    std::vector<int32_t> candidates;
    for (const int32_t kind : kLossCandidates)
        if (Holds(kind))
            candidates.push_back(kind);
    // The pool can run out first: with only two kinds held, a request for three ends with two.
    while (n >= 1 && !candidates.empty())
    {
        const int32_t index = api::Random::RandomRangeInt(0, static_cast<int32_t>(candidates.size()));
        const int32_t kind = candidates[static_cast<size_t>(index)];
        Required(lostKinds)->Add(kind);
        // Stored negative and at the same index as its kind, because the caller walks both lists
        // together and passes the amount on as a change to the supply.
        Required(lostAmounts)->Add(-OutcomeRoller::RandomAmount(kind, 1.0f));
        // Taking the drawn kind out of the pool keeps it from being lost twice.
        candidates.erase(candidates.begin() + index);
        --n;
    }
}

void CrossingRun::Update()
{
    api::Transform* moverTransform = Required(mover)->get_transform();
    const api::Vector3 at = moverTransform->get_position();
    // Only x is compared, so the path has to run toward larger x. The position is read before the
    // move, which lets the mover pass its end by up to one frame's step before the next call
    // notices.
    const bool ended = (!success && at.x >= 0.0f) || (success && at.x >= targetPosition.x);
    if (!ended)
    {
        moverTransform->set_position(api::Vector3::op_Subtraction(
            at, api::Vector3::op_MultiplyVectorScalar(velocity, api::Time::get_deltaTime())));
        Bob();
        return;
    }
    if (!done)
        EndRun();
}

void CrossingRun::Bob()
{
    bobTimer += api::Time::get_deltaTime();
    if (bobTimer < kBobInterval)
        return;
    // Subtracting the interval instead of clearing the timer keeps the remainder: 0.53 leaves
    // 0.03, so the rhythm does not drift with the frame rate.
    bobTimer -= kBobInterval;
    Required(mainSprite)
        ->get_transform()
        ->Translate(api::Vector3{0.0f, bobDown ? -kBobStep : kBobStep, 0.0f});
    bobDown = !bobDown;
    if (Required(conditions)->method == 2)
        SoundPlayer::PlayOneShotIfPresent(bobClip);
}

void CrossingRun::EndRun()
{
    // Keeps Update from ending the run again, and CrossingPartyDisplay reads the same flag to stop
    // reacting to contacts.
    done = true;
    Required(mainSprite)->StopAnim();
    Required(extraSprite)->StopAnim();
    // The targets parented under the mover are stopped one by one, since each has its own wander
    // speed and animation.
    ScriptingArrayOf<WanderingTarget*>* carried =
        mover->get_transform()->GetComponentsInChildren<WanderingTarget>();
    for (uint64_t i = 0; i < carried->length; ++i)
    {
        (*carried)[i]->wanderSpeed = 0.0f;
        Required((*carried)[i]->targetSprite)->PauseAnim();
    }
    // With its collider off, the main sprite meets no further objects while the popup is up.
    Required(mainSprite->GetComponent<api::Collider>())->set_enabled(false);

    auto* popup = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(resultPrefab)));
    Required(popup)->get_transform()->set_parent(get_transform());
    SpriteUI::SpriteControlBase* control = popup->GetComponentInChildren<SpriteUI::SpriteControlBase>();
    if (!success)
    {
        SoundPlayer::PlayOneShotIfPresent(failClip);
        Required(control)->set_Text(FailureText());
        return;
    }
    SoundPlayer::PlayOneShotIfPresent(successClip);
    ShowSuccess(control);
}

ScriptingString* CrossingRun::FailureText()
{
    std::string message(CrossingTexts::kFailureOpening);
    for (int32_t i = 0; i < Required(lostKinds)->GetCount(); ++i)
    {
        const int32_t kind = (*lostKinds)[i];
        const int32_t stock = OutcomeRoller::GetSupply(kind);
        if (stock < 1)
            continue;
        // The noun agrees with the number shown, which the stock left can make smaller than the loss.
        const int32_t shown = std::min(stock, std::abs((*Required(lostAmounts))[i]));
        message += std::string(CrossingTexts::kLossSeparator) + std::to_string(shown) +
                   std::string(CrossingTexts::kLossConnector) +
                   Utf8(OutcomeRoller::GetUnitNoun(kind, static_cast<float>(shown)));
    }
    if (lostMember != nullptr)
        message += std::string(CrossingTexts::kMemberLostStart) + Utf8(lostMember->Name) +
                   std::string(CrossingTexts::kMemberLostMiddle) + Utf8(StateTextTable::GetStageText()) +
                   std::string(CrossingTexts::kMemberLostEnd);
    return NewString(message);
}

void CrossingRun::ShowSuccess(SpriteUI::SpriteControlBase* control)
{
    const int32_t method = Required(conditions)->method;
    std::string_view text;
    switch (method)
    {
    case 2:
        text = CrossingTexts::kSuccessTexts[2];
        break;
    case 1:
        text = HasRaftPerk() ? CrossingTexts::kPerkSuccess1 : CrossingTexts::kSuccessTexts[1];
        break;
    case 0:
        text = HasFordPerk() ? CrossingTexts::kPerkSuccess0 : CrossingTexts::kSuccessTexts[0];
        break;
    // Leaving here for another method also keeps the index into kSuccessGoals below within its
    // three entries.
    default:
        return;
    }
    Required(control)->set_Text(NewString(text));
    // Methods 0 and 1 share one achievement, while method 2 advances only its own goal.
    if (method != 2)
        if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
            lifecycle->AdvanceAchievement(kFordAndRaftAchievement);
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->AdvanceByOne(kSuccessGoals[method], true);
}

// ShowSprites is bound under two names, so it runs as Awake, ahead of Start, and can still be
// called by its own name. Construct is bound as the constructor so that approachFraction has its
// value before Start derives the velocity from it.
void RegisterCrossingRun(script_runtime::ImageBuilder& image)
{
    image.Class<CrossingRun, api::MonoBehaviour>("", "CrossingRun")
        .Constructor<&CrossingRun::Construct>()
        .Field<&CrossingRun::conditions>("conditions")
        .Field<&CrossingRun::resultPrefab>("resultPrefab")
        .Field<&CrossingRun::mover>("mover")
        .Field<&CrossingRun::fieldObjects>("fieldObjects")
        .Field<&CrossingRun::mainSprite>("mainSprite")
        .Field<&CrossingRun::extraSprite>("extraSprite")
        .Field<&CrossingRun::bobClip>("bobClip")
        .Field<&CrossingRun::failClip>("failClip")
        .Field<&CrossingRun::successClip>("successClip")
        .Field<&CrossingRun::bobTimer>("bobTimer")
        .Field<&CrossingRun::startPosition>("startPosition")
        .Field<&CrossingRun::targetPosition>("targetPosition")
        .Field<&CrossingRun::approachFraction>("approachFraction")
        .Field<&CrossingRun::velocity>("velocity")
        .Field<&CrossingRun::done>("done")
        .Field<&CrossingRun::threshold>("threshold")
        .Field<&CrossingRun::roll>("roll")
        .Field<&CrossingRun::bobDown>("bobDown")
        .Field<&CrossingRun::lostKinds>("lostKinds")
        .Field<&CrossingRun::lostAmounts>("lostAmounts")
        .Field<&CrossingRun::lostMember>("lostMember")
        .Field<&CrossingRun::success>("success")
        .Method<&CrossingRun::Start>("Start")
        .Method<&CrossingRun::ShowSprites>("Awake")
        .Method<&CrossingRun::ShowSprites>("ShowSprites")
        .Method<&CrossingRun::Update>("Update")
        .Method<&CrossingRun::Bob>("Bob")
        .Method<&CrossingRun::ResolveOutcome>("ResolveOutcome")
        .Method<&CrossingRun::ChooseLosses>("ChooseLosses");
}
} // namespace Morrowcart
