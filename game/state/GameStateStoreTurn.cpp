// The turn updates: the members' health, conditions and meters, the hour, the progress and the two
// consumable supplies, the loss stamps and the supply flags.
#include "game/field/NamedToggleList.h"
#include "game/field/ToggleTexts.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/StateTextTable.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/TurnTexts.h"
#include "script_api/random/Random.h"

#include <algorithm>

namespace Morrowcart
{
namespace
{
using Store = GameStateStore;

constexpr int32_t kDead = MemberRecord::kDead;
constexpr int32_t kDown = MemberRecord::kDown;
constexpr int32_t kUnderCondition = MemberRecord::kUnderCondition;

// The bounds go to the engine unchanged, so the engine's rule for the upper bound holds for the
// draws made through this helper.
int32_t Random(int32_t min, int32_t max)
{
    return OxlenEngine::Random::RandomRangeInt(min, max);
}

bool PickHasText(const CategoryEntry* pick, std::string_view text)
{
    return pick != nullptr && Utf8(pick->text) == text;
}

// The meter's part in the turn's loss: 0 below 33, then 1, 2 or 3 by the meter, plus the kind's adjustment.
int32_t MeterStep(int32_t meter, int32_t adjustment)
{
    // This returns before the adjustment is added, so an adjustment of -1 never makes the step
    // negative. At meter 50 the step is 1, or 0 with the adjustment; at 100 it is 3 or 2.
    if (meter < 33)
        return 0;
    return (meter < 66 ? 1 : meter < 100 ? 2 : 3) + adjustment;
}

// The death chance of a down member: 20 without supply, else by the consumption level.
int32_t DeathChance()
{
    // The result is the percentage that RollDeath compares its roll with. An unknown consumption
    // level gives 0, and then no roll can kill.
    if (Store::Supply2 < 1)
        return 20;
    switch (Store::ConsumptionLevel)
    {
    case 0:
        return 15;
    case 1:
        return 10;
    case 2:
        return 5;
    default:
        return 0;
    }
}

// The health change of a member that is well or under a condition (and of the leader with nobody well
// behind).
int32_t MemberDelta(const MemberRecord* member, int32_t kind, int32_t step)
{
    // The losses add up before the draw. Without supply, a member under a condition that holds the
    // role starts from -8 - 2 - 1 = -11, and the meter's random part is then taken off.
    int32_t base = 0;
    if (Store::Supply2 >= 1)
        base = Store::ConsumptionLevel == 0 ? -4 : Store::ConsumptionLevel == 1 ? -2 : 0;
    else
        base = kind == 3 && PickHasText(Store::Pick4, TurnTexts::kKind3SofteningPick) ? -4 : -8;
    if (member->Status == kUnderCondition)
        base -= 2;
    if (member->RoleFlag)
        base -= 1;
    int32_t delta = base - Random(0, step + 1);
    // Integer division rounds toward zero, so -5 becomes -2 and -1 becomes 0. The halving comes
    // before the effect's extra point, which therefore counts in full.
    if (kind == 3 && delta < 0)
        delta /= 2;
    if ((Store::EffectKind == 2 || Store::EffectKind == 4) && Store::Pick1 == nullptr)
        delta -= 1;
    // Without a toggle list the bonus toggle counts as off.
    NamedToggleList* toggles = NamedToggleList::get_Instance();
    const bool bonus =
        (kind == 1 || kind == 2) && toggles != nullptr && toggles->IsOn(ToggleTexts::kRestBonusToggle);
    // The rest gain is added last and can turn the loss into a gain: a base of -4 with a draw of 0
    // ends at 8 for kind 2 without the bonus.
    if (kind == 2)
        delta += bonus ? 15 : 12;
    else if (kind == 1)
        delta += bonus ? 10 : 7;
    return delta;
}
} // namespace

GameStateStore::TextStack* GameStateStore::UpdateMembersForTurn(int32_t kind)
{
    TextStack* texts = script_runtime::New<TextStack>();
    const int32_t adjustment = kind == 1 || kind == 2 ? -1 : 0;
    if (Members == nullptr)
        RaiseNullReference();
    for (uint64_t slot = 0; slot < Members->length; ++slot)
    {
        MemberRecord* member = Store::MemberInSlot(slot);
        if (member->Status == kDead)
            continue;
        // The step is taken from the meter before ChangeMeterForTurn moves it below, so this
        // turn's meter change affects health only from the next turn on.
        const int32_t step = MeterStep(member->SecondMeter, adjustment);
        int32_t delta = 0;
        // While FirstWellMember finds someone, the leader's loss leaves out supply, role and
        // effects, and also the rest gain. Otherwise the leader goes through MemberDelta like the
        // others.
        if (slot == 0 && FirstWellMember() != nullptr)
            delta = (member->Status == kUnderCondition ? -2 : 0) - Random(0, step);
        else if (member->Status == kDown)
        {
            // A member who is down gets the death roll in place of the health, condition and meter
            // updates.
            texts->Add(member->RollDeath(DeathChance()));
            continue;
        }
        else
            delta = MemberDelta(member, kind, step);
        // Health goes first because it can change the status: a member it brings down or kills has
        // no condition left to tick, and a dead one's meter no longer moves.
        texts->Add(member->ChangeHealth(delta));
        texts->Add(member->TickCondition());
        texts->Add(ChangeMeterForTurn(member, kind));
    }
    return texts;
}

GameStateStore::TextStack* GameStateStore::UpdateCondition()
{
    const int32_t before = Condition;
    RunController* controller = Required(RunController::get_Instance());
    auto* texts = script_runtime::New<TextStack>();
    if (controller->get_DayDistance() >= 1)
    {
        // A higher stage value lowers the upper bound of the loss: with a value of 2, travel level
        // 2 draws from 2 to a bound of 12. The last case keeps its bound at 2 or more, so the
        // range cannot turn over.
        const int32_t t = StateTextTable::GetStageValueB();
        const int32_t loss = TravelLevel == 2   ? Random(2, 14 - t)
                             : TravelLevel == 1 ? Random(1, 9 - t)
                                                : Random(0, std::max(2, 6 - t));
        Condition = std::max(Condition - loss, 0);
    }
    // The comparison with the value on entry limits the text and the two awards to the turn in
    // which Condition reaches 0, not the later turns it stays there.
    if (before != 0 && Condition == 0)
    {
        texts->Add(NewString(std::string(TurnTexts::kConditionGone1) + Utf8(StateTextTable::GetStageText()) +
                             std::string(TurnTexts::kConditionGone2)));
        AdvanceAchievement(4);
        AdvanceGoal(33, 1);
    }
    return texts;
}

void GameStateStore::UpdateStoreIntC()
{
    // HoursElapsed keeps counting, while StoreIntC runs from 0 to 23 and starts again.
    ++HoursElapsed;
    if (++StoreIntC == 24)
        StoreIntC = 0;
    if (PickHasText(Pick3, TurnTexts::kHourlySupplyPick))
        OutcomeRoller::ApplySupplyChange(2, true, 1.0f);
    // The draw is made only when the pick matches. The text ChangeHealth returns is dropped, so
    // this healing goes unreported even when it brings a down member back.
    if (PickHasText(Pick4, TurnTexts::kHealingPick) && Random(0, 10) == 1)
        if (MemberRecord* member = PickActiveMember())
            member->ChangeHealth(20);
    if (EffectHours >= 1)
        --EffectHours;
}

void GameStateStore::AdvanceProgress()
{
    AddProgress(Required(RunController::get_Instance())->get_DayDistance());
}

void GameStateStore::AddProgress(int32_t amount)
{
    // The two totals grow together here; StoreIntB is also the value that RecordLossStamp writes.
    StoreIntB += amount;
    StoreIntE += amount;
}

ScriptingString* GameStateStore::UseSupply1()
{
    const float before = Supply1;
    // Each call takes a quarter, so 1.0 lasts four calls. The clamp gives exactly 0.0, which makes
    // the float comparisons below reliable, and the text comes only from the call that empties the
    // supply.
    Supply1 = std::max(Supply1 - 0.25f, 0.0f);
    if (before == 0.0f || Supply1 != 0.0f)
        return nullptr;
    return NewString(ScriptedRun ? TurnTexts::kSupply1GoneScripted : TurnTexts::kSupply1Gone);
}

ScriptingString* GameStateStore::UpdateSupply2()
{
    const int32_t before = Supply2;
    ScriptingString* note = nullptr;
    // This tests the supply as it was on entry. The turn that uses up the last of it reports that,
    // and extra consumption ends on the next call if the supply is still 0.
    if (Supply2 == 0 && ExtraConsumption)
    {
        ExtraConsumption = false;
        note = NewString(TurnTexts::kExtraConsumptionEnds);
    }
    if (Members == nullptr)
        RaiseNullReference();
    const int32_t perMember = ConsumptionLevel == 2   ? 3
                              : ConsumptionLevel == 1 ? 2
                              : ConsumptionLevel == 0 ? 1
                                                      : 0;
    int32_t use = 0;
    for (uint64_t slot = 0; slot < Members->length; ++slot)
        use += Store::MemberInSlot(slot)->Status != kDead ? perMember : 0;
    // A down member is counted in the first loop too, so it uses one more than the others. At
    // level 2, five living members with one down and extra consumption use 15 + 1 + 1 = 17.
    for (uint64_t slot = 0; slot < Members->length; ++slot)
        use += Store::MemberInSlot(slot)->Status == kDown ? 1 : 0;
    Supply2 = std::max(Supply2 - use - (ExtraConsumption ? 1 : 0), 0);
    // With supply on entry the note is still null, so the return below loses nothing.
    if (before == 0)
        return note;
    return Supply2 == 0 ? NewString(TurnTexts::kSupply2Gone) : nullptr;
}

ScriptingString* GameStateStore::ChangeMeterForTurn(MemberRecord* member, int32_t kind)
{
    int32_t delta = 0;
    // In a blocked run the draws start at 0, so the meter cannot fall; otherwise they reach well
    // below zero. From 33 upward the meter costs health through MeterStep.
    if (IsRunBlocked())
        delta = kind == 1 ? Random(0, 6) : kind == 2 ? Random(0, 5) : Random(0, 7);
    else
        delta = kind == 1 ? Random(-6, 1) : kind == 2 ? Random(-7, 1) : Random(-5, 1);
    if (member == nullptr)
        RaiseNullReference();
    return member->ChangeSecondMeter(delta);
}

bool GameStateStore::IsRunBlocked()
{
    // In run mode the scheduled flag alone decides, and the route is not looked at.
    if (RunMode)
        return ScheduledFlagB;
    RunController* controller = RunController::get_Instance();
    if (!OxlenEngine::Object::op_Implicit(controller))
        return false;
    if (Required(GetCurrentEntry())->marked)
        return true;
    // The entry last passed, taken from the route by its place in the list.
    RouteEntry* lastPassed = (*Required(controller->routeEntries))[LastHistoryEntry()];
    // With the current entry unmarked, the run is blocked only if the last passed entry is marked
    // and the run has either arrived or is heading for another marked entry.
    if (!Required(lastPassed)->marked)
        return false;
    if (controller->HasArrived())
        return true;
    return Required(controller->GetActiveEntry())->marked;
}

int32_t GameStateStore::TravelAdvance()
{
    // A higher level advances further, but it also raises the loss that UpdateCondition draws.
    return AdvanceForLevel(TravelLevel);
}

int32_t GameStateStore::AdvanceForLevel(int32_t level)
{
    // The stage value counts double at each known level: with a value of 3, level 1 gives 39 + 6 =
    // 45. An unknown level gives 0 whatever the stage.
    const int32_t kStageAdvance = StateTextTable::GetStageValueA();
    switch (level)
    {
    case 0:
        return 24 + 2 * kStageAdvance;
    case 1:
        return 39 + 2 * kStageAdvance;
    case 2:
        return 54 + 2 * kStageAdvance;
    default:
        return 0;
    }
}

void GameStateStore::RecordLossStamp()
{
    if (LossStamps == nullptr)
        RaiseNullReference();
    // A slot holding -1 is free, and the first one takes the stamp: 120, -1, -1 becomes 120, 300,
    // -1 when StoreIntB is 300. With no free slot, nothing is written or saved.
    for (uint64_t i = 0; i < LossStamps->length; ++i)
    {
        if ((*LossStamps)[i] != -1)
            continue;
        (*LossStamps)[i] = StoreIntB;
        SaveGroupA(true);
        return;
    }
}

void GameStateStore::ClearSupplyFlag(int32_t kind)
{
    if (kind == 7)
        Supply7Flag = false;
    else if (kind == 5)
        Supply5Flag = false;
    else if (kind == 6)
        Supply6Flag = false;
    if (++SupplyFlagClears >= 3)
        AdvanceAchievement(4);
    AdvanceGoal(33, 1);
    // The save comes last so that it follows the changes to the flag and the count.
    Save(true, true);
}

bool GameStateStore::AnySupplyFlagCleared()
{
    // The flags are true until ClearSupplyFlag sets them to false, hence the negations.
    return !Supply5Flag || !Supply6Flag || !Supply7Flag;
}

void GameStateStore::AdvanceGoal(int32_t goal, int32_t amount)
{
    // A missing tracker is passed over silently, unlike the missing life-cycle object in
    // AdvanceAchievement, which raises.
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->Advance(goal, amount, true);
}

void GameStateStore::AdvanceAchievement(int32_t achievement)
{
    // The achievements are the life-cycle object's: without it its getter logs, and the call on no object
    // raises.
    Required(AppLifecycle::get_Instance())->AdvanceAchievement(achievement);
}
} // namespace Morrowcart
