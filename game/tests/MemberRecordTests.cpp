/*
 * Drives member records through health, meter, condition and death-roll changes, and checks the
 * numbers, the status and the announcement that each change returns. The records sit in the
 * store's static array with the leader in slot 0, and a change to one record can reach the
 * leader's role flag or the store's loss stamps. In these tests status 0 is a member without
 * trouble, 1 one with a condition, 2 one who is down and 3 a dead one. A table covers the single
 * changes; the other two tests cover effects that reach beyond one record.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/TurnTexts.h"
#include "support/GameFixture.h"

#include <functional>

namespace
{
using Store = Morrowcart::GameStateStore;

// The index is the slot: Ada is the leader and Cato is slot 2, the member most rows use.
const char* const kNames[5] = {"Ada", "Bram", "Cato", "Dara", "Edda"};

class MemberRecordTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The records must exist before the loop can name them.
        Store::EnsureMembers();
        for (uint64_t k = 0; k < 5; ++k)
            Member(k)->Name = S(kNames[k]);
        // Stamps start at -1, which differs from the 70 and 90 used below, so an untouched entry
        // can be told from a stamped one.
        Store::LossStamps = Morrowcart::NewArray<int32_t>(5);
        for (uint64_t k = 0; k < 5; ++k)
            (*Store::LossStamps)[k] = -1;
    }
    static Morrowcart::MemberRecord* Member(uint64_t slot) { return (*Store::Members)[slot]; }
    static std::string TextOf(ScriptingString* text) { return text == nullptr ? "<none>" : Text(text); }
    // No space is added, so the announcement text has to bring its own.
    static std::string Named(uint64_t slot, std::string_view text)
    {
        return kNames[slot] + std::string(text);
    }
};

TEST_F(MemberRecordTest, ChangesFollowTheRules)
{
    // One row: prepare sets up a fresh record, change runs the call under test, and the remaining
    // fields are compared afterwards. Rows that leave Health alone expect 100, the value a new
    // record has.
    struct Case
    {
        const char* what;
        uint64_t slot;
        std::function<void(Morrowcart::MemberRecord&)> prepare;
        std::function<ScriptingString*(Morrowcart::MemberRecord&)> change;
        int32_t health;
        int32_t status;
        std::string text;
        std::function<bool(const Morrowcart::MemberRecord&)> also;
    };
    const auto none = [](const Morrowcart::MemberRecord&) { return true; };
    const auto health = [](int32_t value)
    { return [value](Morrowcart::MemberRecord& m) { m.Health = value; }; };
    // The delta is signed: -30 from 20 stops at 0, and 5 from 0 gives 5.
    const auto hit = [](int32_t delta)
    { return [delta](Morrowcart::MemberRecord& m) { return m.ChangeHealth(delta); }; };
    // Returns the preparation and the change as a pair. A row calls it twice to take one half each
    // time, so both calls must have the same numbers.
    const auto meter = [](int32_t from, int32_t delta)
    {
        return std::pair{[from](Morrowcart::MemberRecord& m) { m.SecondMeter = from; },
                         [delta](Morrowcart::MemberRecord& m) { return m.ChangeSecondMeter(delta); }};
    };
    // The chance is a percentage: in the rows 0 spares the member and 100 kills, unless the skip
    // flag is set. The flag spares one roll and is used up by it, even when the chance is 0.
    const auto roll = [](int32_t chance)
    { return [chance](Morrowcart::MemberRecord& m) { return m.RollDeath(chance); }; };
    // The same hit ends differently by slot: 20 - 30 leaves slot 2 down with status 2, but kills
    // the leader outright with status 3. A hit of -100 also kills slot 2, and without a text.
    // Healing a downed member by 5 clears both status and condition, while a dead one stays at 0.
    // The softening pick turns a loss of 1 into none for slot 1 but not for slot 2. The meter
    // announces a crossing between 32 and 33: 30 + 2 is silent, 30 + 3 rises, 33 - 1 falls.
    const Case cases[] = {
        {"down", 2, health(20), hit(-30), 0, 2, Named(2, Morrowcart::TurnTexts::kGoesDown),
         [](const Morrowcart::MemberRecord& m) { return m.SkipNextDeathRoll && m.ConditionCountdown == 0; }},
        {"leader down", 0, health(20), hit(-30), 0, 3, Named(0, Morrowcart::TurnTexts::kDiesWithoutCause),
         none},
        {"leader down with the role", 0,
         [](Morrowcart::MemberRecord& m) { m.Health = 20, m.RoleFlag = true; }, hit(-30), 0, 3,
         Named(0, Morrowcart::TurnTexts::kLeaderDiesWithRole), none},
        {"leader down with a cause", 0,
         [](Morrowcart::MemberRecord& m) { m.Health = 20, m.ConditionText = S("fever"); }, hit(-30), 0, 3,
         Named(0, Morrowcart::TurnTexts::kCauseJoin) + "fever", none},
        {"-100", 2, health(100), hit(-100), 0, 3, "<none>", none},
        {"recovery", 2,
         [](Morrowcart::MemberRecord& m) { m.Health = 0, m.Status = 2, m.ConditionText = S("cold"); }, hit(5),
         5, 0, "<none>", [](const Morrowcart::MemberRecord& m) { return m.ConditionText->length == 0; }},
        {"dead member", 2, [](Morrowcart::MemberRecord& m) { m.Health = 0, m.Status = 3; }, hit(50), 0, 3,
         "<none>", none},
        {"softened member 1", 1,
         [](Morrowcart::MemberRecord& m)
         { m.Health = 50, Store::Pick4->text = S(std::string(Morrowcart::TurnTexts::kSofteningPick)); },
         hit(-1), 50, 0, "<none>", none},
        {"unsoftened member 2", 2,
         [](Morrowcart::MemberRecord& m)
         { m.Health = 50, Store::Pick4->text = S(std::string(Morrowcart::TurnTexts::kSofteningPick)); },
         hit(-1), 49, 0, "<none>", none},
        {"meter 30 + 2", 2, meter(30, 2).first, meter(30, 2).second, 100, 0, "<none>",
         [](const Morrowcart::MemberRecord& m) { return m.SecondMeter == 32; }},
        {"meter 30 + 3", 2, meter(30, 3).first, meter(30, 3).second, 100, 0,
         Named(2, Morrowcart::TurnTexts::kMeterRises), none},
        {"meter 33 - 1", 2, meter(33, -1).first, meter(33, -1).second, 100, 0,
         Named(2, Morrowcart::TurnTexts::kMeterFalls), none},
        {"meter of the dead", 2, [](Morrowcart::MemberRecord& m) { m.Status = 3, m.SecondMeter = 30; },
         [](Morrowcart::MemberRecord& m) { return m.ChangeSecondMeter(10); }, 100, 3, "<none>",
         [](const Morrowcart::MemberRecord& m) { return m.SecondMeter == 30; }},
        {"countdown 2, third call", 2,
         [](Morrowcart::MemberRecord& m)
         { m.Status = 1, m.ConditionCountdown = 2, m.ConditionText = S("fever"); },
         [](Morrowcart::MemberRecord& m)
         {
             // A countdown of 2 allows two silent ticks. The third ends the condition, and its
             // text still names "fever" although ConditionText is empty afterwards, so the text
             // must be built before the field is cleared.
             EXPECT_EQ(m.TickCondition(), nullptr);
             EXPECT_EQ(m.TickCondition(), nullptr);
             return m.TickCondition();
         },
         100, 0,
         Named(2, Morrowcart::TurnTexts::kConditionEnds1) + "fever" +
             std::string(Morrowcart::TurnTexts::kConditionEnds2),
         [](const Morrowcart::MemberRecord& m) { return m.ConditionText->length == 0; }},
        {"chance 0", 2, [](Morrowcart::MemberRecord& m) { m.Status = 2, m.Health = 0; }, roll(0), 0, 2,
         "<none>", none},
        {"chance 100", 2, [](Morrowcart::MemberRecord& m) { m.Status = 2, m.Health = 0; }, roll(100), 0, 3,
         Named(2, Morrowcart::TurnTexts::kDiesWithoutCause), none},
        {"chance 100 skipped", 2,
         [](Morrowcart::MemberRecord& m) { m.Status = 2, m.Health = 0, m.SkipNextDeathRoll = true; },
         roll(100), 0, 2, "<none>", [](const Morrowcart::MemberRecord& m) { return !m.SkipNextDeathRoll; }},
        {"chance 0 skipped", 2,
         [](Morrowcart::MemberRecord& m) { m.Status = 2, m.Health = 0, m.SkipNextDeathRoll = true; }, roll(0),
         0, 2, "<none>", [](const Morrowcart::MemberRecord& m) { return !m.SkipNextDeathRoll; }},
    };
    for (const Case& c : cases)
    {
        // All five records are replaced for each row, so a death or a role passed on in one row
        // cannot affect the next.
        for (uint64_t k = 0; k < 5; ++k)
        {
            (*Store::Members)[k] = Morrowcart::NewMemberRecord();
            Member(k)->Name = S(kNames[k]);
        }
        // The pick is replaced as well; otherwise the softening text would carry over from the
        // rows that set it.
        Store::Pick4 = script_runtime::New<Morrowcart::CategoryEntry>();
        // Taken after the replacement above, since an earlier reference would be to the previous
        // row's record.
        Morrowcart::MemberRecord& member = *Member(c.slot);
        c.prepare(member);
        // The change runs inside this expectation, so it has to stay ahead of the checks on the
        // record.
        EXPECT_EQ(TextOf(c.change(member)), c.text) << c.what;
        EXPECT_EQ(member.Health, c.health) << c.what;
        EXPECT_EQ(member.Status, c.status) << c.what;
        EXPECT_TRUE(c.also(member)) << c.what;
    }
}

TEST_F(MemberRecordTest, TheCauseTextAndTheRoleHandOver)
{
    Morrowcart::MemberRecord& third = *Member(3);
    third.Status = 2;
    third.Health = 0;
    third.Name = S("The Stranger");
    third.ConditionText = S("wolves");
    // With this name and cause the text puts the cause first, whereas the leader's row in the
    // table puts the name first.
    EXPECT_EQ(Text(third.RollDeath(100)),
              "wolves" + std::string(Morrowcart::TurnTexts::kCauseJoin) + "The Stranger");

    // Only the leader is left with health: the role passes to the leader, named by W1.
    Store::EnsureMembers();
    Morrowcart::MemberRecord& holder = *Member(2);
    holder.Status = 2;
    holder.RoleFlag = true;
    // Slots 1 to 4 lose their health, the holder included, so no other member can take the role
    // before the leader.
    for (uint64_t k = 1; k < 5; ++k)
        Member(k)->Health = 0;
    EXPECT_EQ(Text(holder.RollDeath(100)), "Cato" + std::string(Morrowcart::TurnTexts::kRoleJoin) +
                                               std::string(Morrowcart::TurnTexts::kRoleToLeader) +
                                               std::string(Morrowcart::TurnTexts::kRoleEnd));
    // The role is copied, not moved: the dead holder keeps the flag as well.
    EXPECT_TRUE(Member(0)->RoleFlag);
    EXPECT_TRUE(holder.RoleFlag);

    // The cause that advances achievement 14 needs the life-cycle object.
    Morrowcart::MemberRecord& fourth = *Member(4);
    fourth.Status = 2;
    fourth.ConditionText = S(std::string(Morrowcart::TurnTexts::kAchievementCause));
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    EXPECT_EQ(RaisedBy([&] { fourth.RollDeath(100); }), "System.NullReferenceException");
    EXPECT_EQ(reports.Reports().at(0).text, Morrowcart::StateTexts::kNoLifecycleLog);

    EXPECT_EQ(Text(Member(1)->StatusText()), Morrowcart::TurnTexts::kStatusTexts[0]);
    // No status text belongs to 7, and the answer is an empty text.
    Member(1)->Status = 7;
    EXPECT_EQ(Text(Member(1)->StatusText()), "");
    // Restoring gives 20 health, not the full 100. The member stood at 0 from the loop above.
    Member(1)->Restore();
    EXPECT_EQ(Member(1)->Health, 20);
    EXPECT_EQ(Member(1)->Status, 0);
}

TEST_F(MemberRecordTest, LossesAreStampedOncePerMemberInTheRunMode)
{
    Store::RunMode = true;
    // StoreIntB is the value written as the stamp.
    Store::StoreIntB = 70;
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "each stamp is saved with the hand-off");
    // The stamp goes into the first free entry, not the member's own: slot 3 dies and entry 0 is
    // filled.
    Member(3)->ChangeHealth(-100);
    EXPECT_EQ((*Store::LossStamps)[0], 70);
    EXPECT_EQ((*Store::LossStamps)[1], -1);
    // Hit again when dead: nothing more is stamped.
    Member(3)->ChangeHealth(-100);
    EXPECT_EQ((*Store::LossStamps)[1], -1);
    // The leader's death stamps the leader, then every living member.
    Store::StoreIntB = 90;
    Member(0)->Kill();
    // Entry 0 already holds slot 3's stamp. The leader and the living slots 1, 2 and 4 make four
    // more, which fill entries 1 to 4.
    for (uint64_t k = 1; k < 5; ++k)
        EXPECT_EQ((*Store::LossStamps)[k], 90) << k;
}
} // namespace
