/*
 * Keeps the companions drawn on the vehicle and makes them react when field objects touch it.
 * Start counts the living companions once, and that count decides how many figures show and how
 * far the reaction turn runs. A contact passes from OnTriggerEnter through CanReact to React,
 * which share the time of the last reaction and the random extra drawn for it. A separate small
 * component hits whatever target touches it, without any of those checks.
 */
#include "game/field/CrossingPartyDisplay.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CrossingConditions.h"
#include "game/field/CrossingRun.h"
#include "game/field/WanderingTarget.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr uint64_t kFirstCompanionSlot = 1;
constexpr uint64_t kLastCompanionSlot = 4;
constexpr int32_t kPartyFigures = 4;

int32_t CrossingMethod(CrossingRun* run)
{
    return Required(Required(run)->conditions)->method;
}
} // namespace

void CrossingPartyDisplay::Start()
{
    companions = 0;
    ScriptingArrayOf<MemberRecord*>* members = GameStateStore::Members;
    for (uint64_t slot = kFirstCompanionSlot; members != nullptr && slot <= kLastCompanionSlot; ++slot)
    {
        // A short member array or an empty slot simply counts as no companion.
        const MemberRecord* member = slot < members->length ? (*members)[slot] : nullptr;
        if (member != nullptr && (member->Status == 0 || member->Status == 1))
            ++companions;
    }
    for (uint64_t k = 0; k < Required(reactions)->length; ++k)
        Required((*reactions)[k])->DoAnimIndex(0);
    const bool shown = CrossingMethod(run) != 0;
    for (int32_t k = 0; k < kPartyFigures; ++k)
    {
        SpriteUI::StateSpriteBase* figure = Required((*Required(figures))[static_cast<uint64_t>(k)]);
        // Figures fill from the front by count, not by slot: with only members 2 and 4 living,
        // figures 0 and 1 show.
        if (shown && companions > k)
            figure->DoAnimIndex(GameStateStore::get_StageIndex());
        else
            figure->Hide(true);
    }
}

void CrossingPartyDisplay::OnTriggerEnter(api::Collider* other)
{
    if (CrossingMethod(run) == 0)
        return;
    auto* target = Required(other)->GetComponent<WanderingTarget>();
    if (target == nullptr || run->done || target->hit || !CanReact())
        return;
    // CanReact has just used the extra drawn at the previous reaction, so this new draw must stay
    // after that check.
    reactionExtra = api::Random::get_value() * reactionInterval;
    target->TakeShot();
    React();
}

bool CrossingPartyDisplay::CanReact()
{
    if (companions < 1)
        return false;
    // The extra runs from 0 up to the interval, so the wait is between half of the interval and
    // all of it: an interval of 4 with an extra of 2 gives 3 seconds.
    return lastReactionTime + (reactionExtra + reactionInterval) * 0.5f < SceneController::get_GameTime();
}

void CrossingPartyDisplay::React()
{
    SoundPlayer::PlayOneShotIfPresent(contactClip);
    lastReactionTime = SceneController::get_GameTime();
    // The index moves before it is used and wraps at the companion count: with three companions,
    // index 0 is followed by 1, 2, then 0.
    reactionIndex = reactionIndex < companions - 1 ? reactionIndex + 1 : 0;
    // Animation 0 is the rest set in Start, so the stage reactions begin at 1.
    Required((*Required(reactions))[static_cast<uint64_t>(reactionIndex)])
        ->PlayAnimIndex(GameStateStore::get_StageIndex() + 1);
}

void HitOnContact::OnTriggerEnter(api::Collider* other)
{
    if (auto* target = Required(other)->GetComponent<WanderingTarget>())
        target->TakeShot();
}

void RegisterCrossingPartyDisplay(script_runtime::ImageBuilder& image)
{
    image.Class<CrossingPartyDisplay, api::MonoBehaviour>("", "CrossingPartyDisplay")
        .Field<&CrossingPartyDisplay::run>("run")
        .Field<&CrossingPartyDisplay::figures>("figures")
        .Field<&CrossingPartyDisplay::reactions>("reactions")
        .Field<&CrossingPartyDisplay::contactClip>("contactClip")
        .Field<&CrossingPartyDisplay::reactionInterval>("reactionInterval")
        .Field<&CrossingPartyDisplay::reactionExtra>("reactionExtra")
        .Field<&CrossingPartyDisplay::lastReactionTime>("lastReactionTime")
        .Field<&CrossingPartyDisplay::reactionIndex>("reactionIndex")
        .Field<&CrossingPartyDisplay::companions>("companions")
        .Method<&CrossingPartyDisplay::Start>("Start")
        .Method<&CrossingPartyDisplay::OnTriggerEnter>("OnTriggerEnter")
        .Method<&CrossingPartyDisplay::CanReact>("CanReact")
        .Method<&CrossingPartyDisplay::React>("React");
    image.Class<HitOnContact, api::MonoBehaviour>("", "HitOnContact")
        .Method<&HitOnContact::OnTriggerEnter>("OnTriggerEnter");
}
} // namespace Morrowcart
