/*
 * Pins the arithmetic of one turn and one hour by driving GameStateStore's static functions on a
 * party of five and reading its static fields back. Where chance matters, a test seeds the global
 * random state, makes the draws itself through Draw, seeds again with the same number and lets the
 * store repeat them, so the order and ranges of the draws are checked too. The store is static, so
 * state carries over between calls within a test, and steps that need a fresh value write it
 * again.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/ProgressTexts.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/TurnTexts.h"
#include "script_api/random/Random.h"
#include "support/GameFixture.h"
#include "support/ToggleListFill.h"

#include <algorithm>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;

const char* const kTurnNames[5] = {"Ada", "Bram", "Cato", "Dara", "Edda"};

// Draws from the same global state as the store, so each call moves that state on. The upper bound
// is exclusive: Draw(0, 1) can only give 0.
int32_t Draw(int32_t min, int32_t max)
{
    return OxlenEngine::Random::RandomRangeInt(min, max);
}

// A party of five well members at full health, with supply, at consumption level 1.
class TurnUpdateTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Store::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
        Store::EnsureMembers();
        // The loop dereferences all five slots, so both the array and EnsureMembers must come
        // before it.
        for (uint64_t k = 0; k < 5; ++k)
            Member(k)->Name = S(kTurnNames[k]);
        Store::LossStamps = Morrowcart::NewArray<int32_t>(5);
        Store::Supply2 = 100;
        Store::ConsumptionLevel = 1;
    }
    static Morrowcart::MemberRecord* Member(uint64_t slot) { return (*Store::Members)[slot]; }
    static std::vector<std::string> Texts(Store::TextStack* stack)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < stack->GetCount(); ++i)
            texts.push_back((*stack)[i] == nullptr ? "<none>" : Text((*stack)[i]));
        return texts;
    }
    // The health of member 2 after one turn of the kind, from 50, with the rest of the party unchanged.
    static int32_t HealthAfterTurn(int32_t kind)
    {
        Member(2)->Health = 50;
        Store::UpdateMembersForTurn(kind);
        return Member(2)->Health;
    }
};

TEST_F(TurnUpdateTest, MemberDeltasFollowTheTurnRules)
{
    struct Case
    {
        const char* what;
        int32_t kind;
        int32_t meter;
        int32_t supply;
        bool role;
        int32_t low;
        int32_t high;
    };
    // Meter 20 adds no random loss, so low equals high. With supply the base is -2: 48 in kind 0,
    // -2 + 12 gives 60 in kind 2, and -2 + 7 gives 55 in kind 1. Without supply the base is -8;
    // meter 100 takes another 0 to 3, hence 39 to 42. The role makes -8 into -9, and -9 / 2 is -4,
    // giving 46.
    const Case cases[] = {
        {"meter 20, level 1, supply", 0, 20, 100, false, 48, 48},
        {"kind 2 with the bonus toggle off", 2, 20, 100, false, 60, 60},
        {"kind 1 with the bonus toggle off", 1, 20, 100, false, 55, 55},
        {"meter 100 without supply", 0, 100, 0, false, 39, 42},
        {"kind 3 halves -9 toward zero", 3, 20, 0, true, 46, 46},
        {"the role costs one", 0, 20, 100, true, 47, 47},
    };
    for (const Case& c : cases)
    {
        for (int seed = 0; seed < 8; ++seed)
        {
            SeedGlobalRandomState(static_cast<uint64_t>(seed));
            // Each turn also lowers the meter by a random amount, so it is written again before
            // every run.
            Member(2)->SecondMeter = c.meter;
            Member(2)->RoleFlag = c.role;
            Store::Supply2 = c.supply;
            const int32_t health = HealthAfterTurn(c.kind);
            EXPECT_GE(health, c.low) << c.what;
            EXPECT_LE(health, c.high) << c.what;
        }
    }
    // A timed effect of kind 2 or 4 costs one more without pick 1.
    Member(2)->SecondMeter = 20;
    Member(2)->RoleFlag = false;
    Store::Supply2 = 100;
    Store::EffectKind = 4;
    // The base of -2 and -1 for the effect give 47; the mere presence of Pick1, with no text set,
    // takes the one away again. The meter cannot rise above 20 in these turns, so it still adds no
    // loss.
    EXPECT_EQ(HealthAfterTurn(0), 47);
    Store::Pick1 = script_runtime::New<Morrowcart::CategoryEntry>();
    EXPECT_EQ(HealthAfterTurn(0), 48);
    // Without supply the kind-3 pick softens the base loss to -4, halved to -2.
    Store::Supply2 = 0;
    Store::Pick4 = script_runtime::New<Morrowcart::CategoryEntry>();
    Store::Pick4->text = S(std::string(Morrowcart::TurnTexts::kKind3SofteningPick));
    EXPECT_EQ(HealthAfterTurn(3), 48);
    // The pick does nothing outside kind 3: kind 0 without supply is back at the full -8.
    EXPECT_EQ(HealthAfterTurn(0), 42);
}

TEST_F(TurnUpdateTest, TheBonusToggleRaisesTheHubTurnsBonus)
{
    Member(2)->SecondMeter = 20;
    auto* toggles = FillToggleList(script_runtime::New<Morrowcart::NamedToggleList>(),
                                   {{"Stormy", true}, {"Rest bonus", true}});
    // The toggle is worth three points in both kinds: -2 + 15 gives 63 and -2 + 10 gives 58. Kind
    // 0 has no bonus to raise.
    EXPECT_EQ(HealthAfterTurn(2), 63);
    EXPECT_EQ(HealthAfterTurn(1), 58);
    EXPECT_EQ(HealthAfterTurn(0), 48);
    (*toggles->entries)[1]->on = false;
    EXPECT_EQ(HealthAfterTurn(2), 60);
    EXPECT_EQ(HealthAfterTurn(1), 55);
    // A list without the toggle is the null-reference error of its lookup.
    FillToggleList(toggles, {{"Stormy", true}});
    EXPECT_EQ(RaisedBy([] { HealthAfterTurn(2); }), "System.NullReferenceException");
}

TEST_F(TurnUpdateTest, TheLeaderLosesOnlyByTheMeterWhileAMemberIsWell)
{
    for (uint64_t k = 1; k < 5; ++k)
        Member(k)->Status = k == 2 ? 0 : 3;
    // Meter 40 lets the leader lose Draw(0, 1), which is 0. The first turn lowers the meter by at
    // most 5, so it is still above 33 for the second, where kind 1 gives the leader no +7 either.
    Member(0)->SecondMeter = 40;
    Member(0)->Health = 50;
    Store::UpdateMembersForTurn(0);
    EXPECT_EQ(Member(0)->Health, 50);
    Store::UpdateMembersForTurn(1);
    EXPECT_EQ(Member(0)->Health, 50);
    // Nobody well behind the leader: the leader loses like any member.
    Member(2)->Status = 3;
    // Meter 20 leaves no random part, so the 2 points lost can only be the base loss of an
    // ordinary member.
    Member(0)->SecondMeter = 20;
    Store::UpdateMembersForTurn(0);
    EXPECT_EQ(Member(0)->Health, 48);
}

TEST_F(TurnUpdateTest, DownMembersRollByTheirChance)
{
    // Only member 1 is in the turn, down: its roll is the turn's only draw.
    Member(0)->Status = 3;
    for (uint64_t k = 2; k < 5; ++k)
        Member(k)->Status = 3;
    // Finds the first seed whose opening roll lies in 5 to 19, so that one roll separates the
    // cases: a 12 is not below chance 5 and survives, but is below chance 20 and kills.
    uint64_t seed = 0;
    for (;; ++seed)
    {
        SeedGlobalRandomState(seed);
        const int32_t roll = Draw(0, 100);
        if (roll >= 5 && roll < 20)
            break;
    }
    struct Case
    {
        int32_t supply;
        int32_t level;
        bool skip;
        int32_t status;
    };
    // Chance 5 survives the roll, 20 does not; the first roll after going down is skipped; level 3 has chance
    // 0.
    const Case cases[] = {{1, 2, false, 2}, {0, 2, false, 3}, {0, 2, true, 2}, {1, 3, false, 2}};
    for (const Case& c : cases)
    {
        Member(1)->Status = 2;
        Member(1)->Health = 0;
        Member(1)->SkipNextDeathRoll = c.skip;
        Store::Supply2 = c.supply;
        Store::ConsumptionLevel = c.level;
        // The search has used up the roll, so the state is set back for the turn to draw it again.
        SeedGlobalRandomState(seed);
        // A down member puts one entry on the stack whether it dies or not, and the four at status
        // 3 put none.
        EXPECT_EQ(Texts(Store::UpdateMembersForTurn(0)).size(), 1u);
        EXPECT_EQ(Member(1)->Status, c.status) << c.supply << " " << c.level << " " << c.skip;
    }
}

TEST_F(TurnUpdateTest, SeededTurnsGiveThePinnedDeltasInStackOrder)
{
    // The meters cover each band of the loss rule: 20 and 10 lie below 33, 35 below 66, 70 below
    // 100, and 100 is at the top.
    const int32_t meters[5] = {35, 20, 70, 100, 10};
    for (int32_t kind = 0; kind < 4; ++kind)
    {
        for (uint64_t k = 0; k < 5; ++k)
        {
            Member(k)->Health = 90;
            Member(k)->SecondMeter = meters[k];
        }
        // The draws of the turn, in the rules' order: per member the health draw, then the meter draw.
        SeedGlobalRandomState(1000 + static_cast<uint64_t>(kind));
        const int32_t adjustment = kind == 1 || kind == 2 ? -1 : 0;
        std::vector<std::string> expected;
        int32_t health[5];
        for (int32_t k = 0; k < 5; ++k)
        {
            const int32_t m = meters[k];
            // The adjustment belongs to the last branch only, so a meter below 33 keeps step 0 and
            // the step cannot become negative: in kind 2, 35 gives 1 - 1 = 0 and 100 gives 3 - 1 =
            // 2.
            const int32_t step = m < 33 ? 0 : (m < 66 ? 1 : m < 100 ? 2 : 3) + adjustment;
            int32_t delta = 0;
            // The leader draws below the step and has no base loss, halving or bonus. The others
            // can also draw the step itself: at meter 100 in kind 0 that is Draw(0, 4), a loss of
            // 2 to 5.
            if (k == 0)
                delta = -Draw(0, step);
            else
            {
                delta = -2 - Draw(0, step + 1);
                if (kind == 3)
                    delta /= 2;
                delta += kind == 2 ? 12 : kind == 1 ? 7 : 0;
            }
            health[k] = std::min(90 + delta, 100);
            // Just one branch runs, so each member uses one meter draw. It must follow the health
            // draw, or every later number of the sequence would land in the wrong place.
            const int32_t meterDelta = kind == 1 ? Draw(-6, 1) : kind == 2 ? Draw(-7, 1) : Draw(-5, 1);
            const int32_t meter = std::max(m + meterDelta, 0);
            // Each member takes three entries, the first two empty here. The third holds a text
            // only when the meter goes from above 32 to 32 or less: 35 needs a fall of at least 3,
            // and no other meter above 32 is near enough.
            expected.push_back("<none>");
            expected.push_back("<none>");
            expected.push_back(m > 32 && meter <= 32
                                   ? kTurnNames[k] + std::string(Morrowcart::TurnTexts::kMeterFalls)
                                   : "<none>");
        }
        SeedGlobalRandomState(1000 + static_cast<uint64_t>(kind));
        EXPECT_EQ(Texts(Store::UpdateMembersForTurn(kind)), expected) << "kind " << kind;
        for (uint64_t k = 0; k < 5; ++k)
            EXPECT_EQ(Member(k)->Health, health[k]) << "kind " << kind << " member " << k;
    }
}

TEST_F(TurnUpdateTest, SuppliesHoursAndProgress)
{
    // Three well, one down, one dead at level 1: 4 x 2 + 1 = 9 from 5.
    Member(3)->Status = 2;
    Member(4)->Status = 3;
    Store::Supply2 = 5;
    // Five units cannot cover 9, so the supply stops at 0 instead of -4 and the text is returned.
    // With nothing left, the next call ends the extra consumption, and the one after that has
    // nothing to report.
    EXPECT_EQ(Text(Store::UpdateSupply2()), Morrowcart::TurnTexts::kSupply2Gone);
    EXPECT_EQ(Store::Supply2, 0);
    Store::ExtraConsumption = true;
    EXPECT_EQ(Text(Store::UpdateSupply2()), Morrowcart::TurnTexts::kExtraConsumptionEnds);
    EXPECT_FALSE(Store::ExtraConsumption);
    EXPECT_EQ(Store::UpdateSupply2(), nullptr);
    Store::Supply2 = 20;
    Store::ExtraConsumption = true;
    // Extra consumption costs one unit more, 9 + 1 = 10, and does not end while supply remains.
    EXPECT_EQ(Store::UpdateSupply2(), nullptr);
    EXPECT_EQ(Store::Supply2, 10);

    // The hour wraps from 23 to 0 while the elapsed count goes on to 41. The effect's hours count
    // down, and the second call shows that they stop at 0.
    Store::StoreIntC = 23;
    Store::HoursElapsed = 40;
    Store::EffectHours = 1;
    Store::UpdateStoreIntC();
    EXPECT_EQ(Store::StoreIntC, 0);
    EXPECT_EQ(Store::HoursElapsed, 41);
    EXPECT_EQ(Store::EffectHours, 0);
    Store::UpdateStoreIntC();
    EXPECT_EQ(Store::EffectHours, 0);

    for (const bool scripted : {false, true})
    {
        Store::ScriptedRun = scripted;
        // One use takes 0.25. The text comes with the use that empties the supply, and a use at 0
        // gives null. Quarters are exact in binary, so the check against 0.75f needs no tolerance.
        Store::Supply1 = 0.25f;
        EXPECT_EQ(Text(Store::UseSupply1()), scripted ? Morrowcart::TurnTexts::kSupply1GoneScripted
                                                      : Morrowcart::TurnTexts::kSupply1Gone);
        EXPECT_EQ(Store::UseSupply1(), nullptr);
    }
    Store::Supply1 = 1.0f;
    EXPECT_EQ(Store::UseSupply1(), nullptr);
    EXPECT_EQ(Store::Supply1, 0.75f);

    Store::AddProgress(7);
    EXPECT_EQ(Store::StoreIntB, 7);
    EXPECT_EQ(Store::StoreIntE, 7);
    EXPECT_EQ(RaisedBy([] { Store::AdvanceProgress(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Store::UpdateCondition(); }), "System.NullReferenceException");

    EXPECT_EQ(Store::AdvanceForLevel(3), 0);
    EXPECT_EQ(Store::AdvanceForLevel(0), 24);
    Store::TravelLevel = 2;
    EXPECT_EQ(Store::TravelAdvance(), 54);

    // The scheduled flag alone does not block a run; it does once RunMode is on as well.
    Store::ScheduledFlagB = true;
    EXPECT_FALSE(Store::IsRunBlocked());
    Store::RunMode = true;
    EXPECT_TRUE(Store::IsRunBlocked());
}

TEST_F(TurnUpdateTest, TheForagerPickAddsAUnitOfSupply2EveryHour)
{
    Store::Pick3 = script_runtime::New<Morrowcart::CategoryEntry>();
    Store::Pick3->text = S(std::string(Morrowcart::TurnTexts::kHourlySupplyPick));
    // A pick without a name does not outlive a save.
    Store::Pick3->name = S("Forager");
    Store::Supply2 = 4;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the supply change's save and goal lines");
    Store::UpdateStoreIntC();
    Store::UpdateStoreIntC();
    EXPECT_EQ(Store::Supply2, 6);
}

TEST_F(TurnUpdateTest, TheHealingPickHealsOneHourInTen)
{
    Store::Pick4 = script_runtime::New<Morrowcart::CategoryEntry>();
    Store::Pick4->text = S(std::string(Morrowcart::TurnTexts::kHealingPick));
    // Member 3 is left as the only well companion, so the healing has a single target.
    for (uint64_t k = 1; k < 5; ++k)
        Member(k)->Status = k == 3 ? 0 : 3;
    Member(3)->Health = 50;
    int healed = 0;
    for (uint64_t seed = 0; seed < 200; ++seed)
    {
        SeedGlobalRandomState(seed);
        // The hour's first draw decides: a 1 out of 0 to 9 heals 20 points. It is read here, and
        // seeding again lets the hour draw it anew.
        const bool heals = Draw(0, 10) == 1;
        SeedGlobalRandomState(seed);
        Member(3)->Health = 50;
        Store::UpdateStoreIntC();
        EXPECT_EQ(Member(3)->Health, heals ? 70 : 50) << seed;
        healed += heals ? 1 : 0;
    }
    EXPECT_GT(healed, 0);
}

TEST_F(TurnUpdateTest, SupplyFlagsAndLossStamps)
{
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog), "saves hand the store on");
    reports.Ignore(std::string(Morrowcart::StateTexts::kSyncLog1), "the save logs its direction");
    EXPECT_FALSE(Store::AnySupplyFlagCleared());
    reports.Ignore(std::string(Morrowcart::ProgressTexts::kNoTracker),
                   "each clear advances goal 33, without a tracker here");
    Store::ClearSupplyFlag(6);
    EXPECT_FALSE(Store::Supply6Flag);
    EXPECT_TRUE(Store::AnySupplyFlagCleared());
    Store::ClearSupplyFlag(9);
    EXPECT_EQ(Store::SupplyFlagClears, 2);
    // The third clear advances achievement 4 on the life-cycle object.
    EXPECT_EQ(RaisedBy([] { Store::ClearSupplyFlag(7); }), "System.NullReferenceException");
    // The flag is already down when the error is raised, so the error does not undo the clear.
    EXPECT_FALSE(Store::Supply7Flag);

    // Slot 0 is taken and -1 marks a free slot. One call writes StoreIntB into the first free slot
    // and leaves the next alone.
    for (uint64_t k = 0; k < 5; ++k)
        (*Store::LossStamps)[k] = k == 0 ? 3 : -1;
    Store::StoreIntB = 44;
    Store::RecordLossStamp();
    EXPECT_EQ((*Store::LossStamps)[1], 44);
    EXPECT_EQ((*Store::LossStamps)[2], -1);
}

TEST_F(TurnUpdateTest, PickersChooseByHealthAndStatus)
{
    EXPECT_TRUE(Store::IsLeaderAlive());
    EXPECT_EQ(Store::CountLivingMembers(), 5);
    // Only member 3 has health behind a healthy leader. PickRandomMember falls back on the leader
    // when no companion has health, while the Except form gives null.
    for (uint64_t k = 1; k < 5; ++k)
        Member(k)->Health = k == 3 ? 40 : 0;
    EXPECT_EQ(Store::PickRandomMemberExcept(Member(3)), nullptr);
    EXPECT_EQ(Store::PickRandomMemberExcept(Member(0)), Member(3));
    EXPECT_EQ(Store::PickRandomMember(), Member(3));
    Member(3)->Health = 0;
    EXPECT_EQ(Store::PickRandomMember(), Member(0));
    EXPECT_EQ(Store::PickRandomMemberExcept(Member(0)), nullptr);

    // The companions are all at health 0 by now, so these pickers go by status alone.
    for (uint64_t k = 1; k < 5; ++k)
        Member(k)->Status = k == 2 ? 0 : 2;
    EXPECT_EQ(Store::PickActiveMember(), Member(2));
    EXPECT_EQ(Store::PickActiveMemberExcept(Member(2)), nullptr);
    // Status 1 is not enough for PickActiveMember, which turns to the leader, yet FirstWellMember
    // accepts it.
    Member(2)->Status = 1;
    EXPECT_EQ(Store::PickActiveMember(), Member(0));
    EXPECT_EQ(Store::PickActiveMemberExcept(Member(0)), nullptr);
    EXPECT_EQ(Store::FirstWellMember(), Member(2));
    EXPECT_EQ(Store::FirstWellMemberExcept(Member(2)), nullptr);
    Member(4)->Status = 3;
    // The count goes by status, so members 1 to 3 count although their health is 0. The leader
    // check below goes by health instead.
    EXPECT_EQ(Store::CountLivingMembers(), 4);
    Member(0)->Health = 0;
    EXPECT_FALSE(Store::IsLeaderAlive());
    (*Store::Members)[3] = nullptr;
    EXPECT_EQ(RaisedBy([] { Store::CountLivingMembers(); }), "System.NullReferenceException");
}

TEST_F(TurnUpdateTest, TheStatusEventsMemberIsAWellCompanionWithHealthElseTheLeaderElseNone)
{
    struct Case
    {
        const char* party;
        int32_t health[5];
        int32_t status[5];
        std::vector<uint64_t> picks;
    };
    const Case cases[] = {
        {"all well", {100, 100, 100, 100, 100}, {0, 0, 0, 0, 0}, {1, 2, 3, 4}},
        {"one sick", {100, 100, 100, 100, 100}, {0, 0, 1, 0, 0}, {1, 3, 4}},
        {"only the leader well", {100, 100, 100, 100, 100}, {0, 1, 2, 3, 1}, {0}},
        {"the well companion without health", {100, 50, 0, 50, 50}, {0, 1, 0, 1, 1}, {0}},
        {"a well leader without health", {0, 50, 50, 50, 50}, {0, 1, 1, 1, 1}, {}},
        {"all dead", {0, 0, 0, 0, 0}, {3, 3, 3, 3, 3}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.party);
        for (uint64_t k = 0; k < 5; ++k)
        {
            Member(k)->Health = c.health[k];
            Member(k)->Status = c.status[k];
        }
        std::vector<bool> seen(5, false);
        // Repeated picks have to turn up every allowed slot. If four candidates are equally
        // likely, a given one is missed in 40 draws with a chance of 0.75^40, about 1 in 100,000.
        for (int draw = 0; draw < 40; ++draw)
        {
            Morrowcart::MemberRecord* picked = Store::PickStatusMember();
            if (c.picks.empty())
            {
                EXPECT_EQ(picked, nullptr);
                continue;
            }
            uint64_t slot = 0;
            // A null or foreign pointer runs on to 5, and the assertion then stops the test before
            // seen is indexed out of range.
            while (slot < 5 && Member(slot) != picked)
                ++slot;
            ASSERT_LT(slot, 5u);
            seen[slot] = true;
        }
        // Compares both ways: a slot seen but not listed fails, and so does one listed but never
        // seen.
        for (uint64_t slot = 0; slot < 5; ++slot)
            EXPECT_EQ(seen[slot], std::find(c.picks.begin(), c.picks.end(), slot) != c.picks.end()) << slot;
    }
}

} // namespace
