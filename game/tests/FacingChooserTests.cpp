/*
 * Checks the rules that turn a heading in degrees, or a direction vector, into a sprite role, a
 * table index and a mirror flag. The rules are called as plain functions, with no fixture or
 * scene. Tables pin the results at and just beside the sector bounds, while a sweep over four full
 * turns checks what the angle rules have in common: repetition, mirroring and index ranges. The
 * charging rule and the two vector rules have tests of their own, because they treat their input
 * differently.
 */
#include "game/field/FacingChoosers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
using Morrowcart::FacingRole;

// Turns a choice into one string, so a single comparison covers all three members and a failure
// prints them readably. A mirrored choice with index 6 gives the role's name followed by " 6
// mirrored".
std::string Describe(const Morrowcart::FacingChoice& choice)
{
    return std::string(Morrowcart::FacingRoleName(choice.role)) + " " + std::to_string(choice.index) +
           (choice.mirrored ? " mirrored" : "");
}
// Builds the expected text through Describe as well, so the two sides cannot drift apart in
// format.
std::string Expect(FacingRole role, int32_t index, bool mirrored)
{
    return Describe({role, index, mirrored});
}

TEST(FacingChooserTest, EachAngleRuleFacesItsTableAtTheBounds)
{
    struct Case
    {
        const char* rule;
        Morrowcart::FacingChoice choice;
        std::string expected;
    };
    // With a = angle - 90 brought into one turn, a above 180 is the mirrored half. Body 112.5
    // gives a = 22.5, still the first sector, so that bound is inclusive; 1000 gives 910, reduced
    // to 190, hence index 4 mirrored; -500 gives -590, reduced to 130, hence index 3. For B,
    // carrying at 180 turns the heading to 360, so a = 270 and the side is mirrored. For C, 101.25
    // gives a = 11.25 and stays Up, while 101.5 is already UpNear.
    const Case cases[] = {
        // The field body's rule: a = angle - 90.
        {"body 90", Morrowcart::ChooseBodyFacing(90.0f), Expect(FacingRole::BodyA0, 0, false)},
        {"body 112.5", Morrowcart::ChooseBodyFacing(112.5f), Expect(FacingRole::BodyA0, 0, false)},
        {"body 270", Morrowcart::ChooseBodyFacing(270.0f), Expect(FacingRole::BodyA4, 4, false)},
        {"body 427.5", Morrowcart::ChooseBodyFacing(427.5f), Expect(FacingRole::BodyA0, 0, true)},
        {"body 1000", Morrowcart::ChooseBodyFacing(1000.0f), Expect(FacingRole::BodyA4, 4, true)},
        {"body -500", Morrowcart::ChooseBodyFacing(-500.0f), Expect(FacingRole::BodyA3, 3, false)},
        // Rule A.
        {"A 135", Morrowcart::ChooseThreeWayFacing(135.0f), Expect(FacingRole::Up, 0, false)},
        {"A 225", Morrowcart::ChooseThreeWayFacing(225.0f), Expect(FacingRole::Side, 2, false)},
        {"A 270", Morrowcart::ChooseThreeWayFacing(270.0f), Expect(FacingRole::Down, 4, false)},
        {"A 315", Morrowcart::ChooseThreeWayFacing(315.0f), Expect(FacingRole::Side, 6, true)},
        {"A 314", Morrowcart::ChooseThreeWayFacing(314.0f), Expect(FacingRole::Down, 4, true)},
        {"A 0", Morrowcart::ChooseThreeWayFacing(0.0f), Expect(FacingRole::Side, 6, true)},
        {"A 45", Morrowcart::ChooseThreeWayFacing(45.0f), Expect(FacingRole::Up, 0, true)},
        // Rule B; carrying turns the heading by 180 before the reduction.
        {"B 157.5", Morrowcart::ChooseEightWayFacing(157.5f, false),
         Expect(FacingRole::UpDiagonal, 1, false)},
        {"B 247.5", Morrowcart::ChooseEightWayFacing(247.5f, false),
         Expect(FacingRole::DownDiagonal, 3, false)},
        {"B 292.5", Morrowcart::ChooseEightWayFacing(292.5f, false),
         Expect(FacingRole::DownDiagonal, 5, true)},
        {"B 427.5", Morrowcart::ChooseEightWayFacing(427.5f, false), Expect(FacingRole::Up, 0, true)},
        {"B carrying 180", Morrowcart::ChooseEightWayFacing(180.0f, true),
         Expect(FacingRole::AltSide, 6, true)},
        {"B carrying 0", Morrowcart::ChooseEightWayFacing(0.0f, true), Expect(FacingRole::AltSide, 2, false)},
        // Rule C: inclusive on both halves.
        {"C 101.25", Morrowcart::ChooseSixteenWayFacing(101.25f, false), Expect(FacingRole::Up, 0, false)},
        {"C 101.5", Morrowcart::ChooseSixteenWayFacing(101.5f, false), Expect(FacingRole::UpNear, 0, false)},
        {"C 78.75", Morrowcart::ChooseSixteenWayFacing(78.75f, false), Expect(FacingRole::Up, 0, true)},
        {"C 78.5", Morrowcart::ChooseSixteenWayFacing(78.5f, false), Expect(FacingRole::UpNear, 0, true)},
        {"C 168.75", Morrowcart::ChooseSixteenWayFacing(168.75f, false),
         Expect(FacingRole::UpSide, 1, false)},
        {"C 213.75", Morrowcart::ChooseSixteenWayFacing(213.75f, false),
         Expect(FacingRole::DownSide, 2, false)},
        {"C 258.75", Morrowcart::ChooseSixteenWayFacing(258.75f, false),
         Expect(FacingRole::DownNear, 3, false)},
        {"C 270", Morrowcart::ChooseSixteenWayFacing(270.0f, false), Expect(FacingRole::Down, 4, false)},
        {"C 281", Morrowcart::ChooseSixteenWayFacing(281.0f, false), Expect(FacingRole::Down, 4, true)},
        {"C 303.75", Morrowcart::ChooseSixteenWayFacing(303.75f, false),
         Expect(FacingRole::DownDiagonal, 5, true)},
        {"C 0", Morrowcart::ChooseSixteenWayFacing(0.0f, false), Expect(FacingRole::Side, 6, true)},
        {"C walking 0", Morrowcart::ChooseSixteenWayFacing(0.0f, true), Expect(FacingRole::BodyA2, 6, true)},
    };
    // The choices were computed while the table was built, so only the comparison is left; the
    // rule's label names the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(c.choice), c.expected) << c.rule;

    // Rule D: only the mirror; a = 180 exactly faces right.
    EXPECT_FALSE(Morrowcart::ChooseLookMirror(270.0f));
    // Here a is 180.5, just past the half turn that still counts as facing right.
    EXPECT_TRUE(Morrowcart::ChooseLookMirror(270.5f));
}

TEST(FacingChooserTest, TheAngleRulesRepeatEvery360AndMirrorExactlyTheLeftHalf)
{
    // The eight-way and sixteen-way rules take a second argument, so lambdas fix it to false and
    // give all four the same signature. The sweep therefore does not cover carrying or walking.
    const std::function<Morrowcart::FacingChoice(float)> rules[] = {
        &Morrowcart::ChooseBodyFacing, &Morrowcart::ChooseThreeWayFacing,
        [](float angle) { return Morrowcart::ChooseEightWayFacing(angle, false); },
        [](float angle) { return Morrowcart::ChooseSixteenWayFacing(angle, false); }};
    // A step of 0.25 is exact in binary, so the sum gathers no rounding error and the sweep lands
    // precisely on bounds such as 112.5 and on 720 itself, 5761 angles for each rule.
    for (size_t rule = 0; rule < std::size(rules); ++rule)
        for (float angle = -720.0f; angle <= 720.0f; angle += 0.25f)
        {
            const Morrowcart::FacingChoice choice = rules[rule](angle);
            // ReduceFacingAngle takes the raw heading and includes the quarter turn: 0 becomes 270
            // and is mirrored, 270 becomes 180 and is not.
            const bool leftHalf = Morrowcart::ReduceFacingAngle(angle) > 180.0f;
            // ASSERT ends the test at the first bad angle instead of printing thousands of
            // failures.
            ASSERT_EQ(choice.mirrored, leftHalf) << rule << " at " << angle;
            // The reduction leaves 0 at 0 and 360 at 360, the one seam where the halves meet.
            const float reduced = Morrowcart::ReduceFacingAngle(angle);
            // Headings 90 and 450 point the same way but reduce to 0 and 360, so the first is not
            // mirrored and the second is. Comparing them would fail although both results are
            // intended.
            if (reduced != 0.0f && reduced != 360.0f)
            {
                ASSERT_EQ(Describe(choice), Describe(rules[rule](angle + 360.0f))) << rule << " at " << angle;
            }
            // Left-facing indexes only on the mirrored half, right-facing ones only on the other.
            ASSERT_TRUE(choice.mirrored ? choice.index == 0 || choice.index >= 4 : choice.index <= 4)
                << rule << " at " << angle;
            // Takes no part in the rule loop's choice, but has to split the circle at the same
            // place as the four rules.
            ASSERT_EQ(Morrowcart::ChooseLookMirror(angle), leftHalf);
        }
}

TEST(FacingChooserTest, TheChargingRuleMirrorsTheRawAngleAndHoldsTheChargeUntilItsWindUpEnds)
{
    // The mirror depends on the sign of the angle as given: 0 and below are mirrored, anything
    // above is not. The other rules would mirror 400, since it reduces to 310, but here it is
    // merely positive.
    EXPECT_TRUE(Morrowcart::ChooseChargeFacing(0.0f, false, 0.0f, 0.0f, 0.0f).mirrored);
    EXPECT_TRUE(Morrowcart::ChooseChargeFacing(-90.0f, false, 0.0f, 0.0f, 0.0f).mirrored);
    EXPECT_FALSE(Morrowcart::ChooseChargeFacing(0.5f, false, 0.0f, 0.0f, 0.0f).mirrored);
    EXPECT_FALSE(Morrowcart::ChooseChargeFacing(400.0f, false, 0.0f, 0.0f, 0.0f).mirrored) << "no reduction";
    // The flag is false, so the role is Walk and nothing pauses, even though 5 lies before the
    // wind-up's end at 4 + 2 = 6.
    const Morrowcart::ChargeFacing walking = Morrowcart::ChooseChargeFacing(10.0f, false, 5.0f, 4.0f, 2.0f);
    EXPECT_EQ(walking.role, FacingRole::Walk);
    EXPECT_FALSE(walking.paused);
    // At 6 exactly the charge is still held; 6.01 below is the first value past the end and
    // releases it.
    EXPECT_TRUE(Morrowcart::ChooseChargeFacing(10.0f, true, 6.0f, 4.0f, 2.0f).paused);
    const Morrowcart::ChargeFacing charging = Morrowcart::ChooseChargeFacing(10.0f, true, 6.01f, 4.0f, 2.0f);
    EXPECT_EQ(charging.role, FacingRole::Charge);
    EXPECT_FALSE(charging.paused);
}

TEST(FacingChooserTest, DirectionRulesMirrorAtXZeroAndTestTheirBoundsStrictly)
{
    // Gives (0.75, y75) a length of 1, so x remains 0.75 after normalising and the row sits on the
    // bound itself.
    const float y75 = std::sqrt(1.0f - 0.75f * 0.75f);
    struct Case
    {
        float x;
        float y;
        bool normalSet;
        FacingRole role;
        int32_t index;
        bool mirrored;
        bool restarting;
    };
    // The bound of 0.75 is strict: x at 0.75 is a diagonal, while (-4, 1), about -0.97 once
    // normalised, is a side. An x of 0 counts as left, so straight up is mirrored, and the zero
    // vector gets the same result. Mirrored side and diagonal indexes are 8 minus the right-hand
    // ones (2 and 6, 3 and 5), while up stays 0 and down stays 4. Rows with normalSet false expect
    // the Alt roles and no restart.
    const Case cases[] = {
        {1.0f, 0.0f, true, FacingRole::Side, 2, false, true},
        {0.75f, y75, true, FacingRole::UpDiagonal, 1, false, true},
        {0.75f, -y75, true, FacingRole::DownDiagonal, 3, false, false},
        {0.2f, -1.0f, true, FacingRole::Down, 4, false, true},
        {0.0f, 1.0f, true, FacingRole::Up, 0, true, true},
        {0.0f, 0.0f, true, FacingRole::Up, 0, true, true},
        {-0.75f, -y75, true, FacingRole::DownDiagonal, 5, true, true},
        {-4.0f, 1.0f, true, FacingRole::Side, 6, true, true},
        {-1.0f, 1.0f, false, FacingRole::AltUpDiagonal, 7, true, false},
        {0.75f, -y75, false, FacingRole::AltDownDiagonal, 3, false, false},
        {0.1f, -3.0f, false, FacingRole::AltDown, 4, false, false},
    };
    for (const Case& c : cases)
    {
        const Morrowcart::DirectionFacing facing = Morrowcart::ChooseDirectionFacing(c.x, c.y, c.normalSet);
        // Roles are compared by name so that a failure prints words instead of enum numbers.
        EXPECT_EQ(Morrowcart::FacingRoleName(facing.role), Morrowcart::FacingRoleName(c.role))
            << c.x << ", " << c.y;
        EXPECT_EQ(facing.index, c.index) << c.x << ", " << c.y;
        EXPECT_EQ(facing.mirrored, c.mirrored) << c.x << ", " << c.y;
        EXPECT_EQ(facing.restartingPlay, c.restarting) << c.x << ", " << c.y;
    }

    // The turret rule returns no index, and its flag has the opposite sense to mirrored: true
    // means facing right.
    struct TurretCase
    {
        float x;
        float y;
        FacingRole role;
        bool facesRight;
    };
    // The vectors have a length of about 1 except (-2, 0), which shows that length does not
    // matter. As in the table above, x = 0 belongs to the left, so straight up does not face
    // right.
    const TurretCase turrets[] = {
        {1.0f, 0.0f, FacingRole::Side, true},          {0.96f, 0.28f, FacingRole::UpSide, true},
        {0.95f, -0.3122f, FacingRole::DownSide, true}, {0.8f, 0.6f, FacingRole::UpDiagonal, true},
        {0.6f, -0.8f, FacingRole::DownNear, true},     {0.28125f, -0.96f, FacingRole::Down, true},
        {0.0f, 1.0f, FacingRole::Up, false},           {-0.8f, -0.6f, FacingRole::DownDiagonal, false},
        {-2.0f, 0.0f, FacingRole::Side, false},
    };
    for (const TurretCase& c : turrets)
    {
        const Morrowcart::TurretFacing facing = Morrowcart::ChooseTurretFacing(c.x, c.y);
        EXPECT_EQ(Morrowcart::FacingRoleName(facing.role), Morrowcart::FacingRoleName(c.role))
            << c.x << ", " << c.y;
        EXPECT_EQ(facing.facesRight, c.facesRight) << c.x << ", " << c.y;
    }
}
} // namespace
