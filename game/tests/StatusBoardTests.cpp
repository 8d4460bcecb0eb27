/*
 * Checks a status board that writes the clock, the period and the supplies as text and lets the
 * party rest, and a sky clock that places a sun and a moon by the hour. Both read the hour from
 * StoreIntC in the static store, so the tests set it before each call. A rest depends on the first
 * member's health and, when granted, moves the hour on and leaves an outcome record. The sky clock
 * also looks at the run controller's state: Start and Place set the bodies from the hour alone,
 * and Step then moves them on while the run is moving.
 */
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/screens/StatusBoard.h"
#include "game/screens/StatusTexts.h"
#include "game/screens/TravelTexts.h"
#include "game/state/ValueRecord.h"
#include "script_api/math/Color.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/LoaderPrefab.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{

// The status board with its three labels and its warning, and a sky clock over a sun and a moon, in a scene
// 1000 world units wide: an hour is 100 units, a height step 33.3.
class StatusBoardTest : public lifecycle_test::LifecycleTest
{
protected:
    void SetUp() override
    {
        lifecycle_test::LifecycleTest::SetUp();
        Awaken();
        InstallLoaderPrefab();
        api::TextAsset* font = NewTestFontAsset("Font");
        board = NewComponent<Morrowcart::StatusBoard>("Board");
        board->supplyText = NewTestLabel("Supplies", font);
        board->clockText = NewTestLabel("Clock", font);
        board->periodText = NewTestLabel("Period", font);
        board->warningObject = NewObject("Warning");
        // Hidden at first, so a visible warning can only come from a refused rest.
        board->warningObject->SetActive(false);
        Morrowcart::SceneController::ScreenExtent = {1000.0f, 700.0f};
        api::GameObject* skyObject = NewObject("Sky");
        // The sky object stays inactive, so running a frame does not move the bodies. One call of
        // Step by the test is one step, which the comparisons of before and after rely on.
        skyObject->SetActive(false);
        sky = skyObject->AddComponent<Morrowcart::SkyClock>();
        sky->Construct();
        sky->sun = NewObject("Sun");
        sky->moon = NewObject("Moon");
    }
    static api::Vector3 At(api::GameObject* body) { return body->get_transform()->get_localPosition(); }

    Morrowcart::StatusBoard* board = nullptr;
    Morrowcart::SkyClock* sky = nullptr;
};

TEST_F(StatusBoardTest, TheBoardShowsTheTwelveHourClockThePeriodAndTheNineSuppliesInTheirColours)
{
    Morrowcart::GameStateStore::StoreIntC = 0;
    // These are set in the order in which the board lists them, which is not the order of their
    // numbers: 1, 12, 2, 3, 8, 7, 6, 5, 9. The three at zero, 12, 8 and 5, are the ones expected
    // in the second colour.
    Morrowcart::GameStateStore::Supply1 = 1.5f;
    Morrowcart::GameStateStore::Supply12 = 0;
    Morrowcart::GameStateStore::Supply2 = 40;
    Morrowcart::GameStateStore::Supply3 = 3;
    Morrowcart::GameStateStore::Supply8 = 0;
    Morrowcart::GameStateStore::Supply7 = 1;
    Morrowcart::GameStateStore::Supply6 = 2;
    Morrowcart::GameStateStore::Supply5 = 0;
    Morrowcart::GameStateStore::Supply9 = 70;
    board->Refresh();
    // Hour 0 is written as 12 with the morning text, not as 0, and hour 13 below becomes 1 with
    // the afternoon text.
    EXPECT_EQ(Text(board->clockText->get_Text()), std::string(Morrowcart::StatusTexts::kClockLabel) + "12" +
                                                      std::string(Morrowcart::StatusTexts::kMorning));
    EXPECT_EQ(Text(board->periodText->get_Text()), Morrowcart::TravelTexts::kPeriodA);
    // A colour's text goes in front of each number, white included. The white ones are needed:
    // without them the tint of an empty supply would run on into the numbers after it.
    const std::string w = Text(api::Color{1.0f, 1.0f, 1.0f, 1.0f}.ToString());
    const std::string e = Text(api::Color{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f}.ToString());
    const std::string s(Morrowcart::StatusTexts::kSupplySeparator);
    EXPECT_EQ(Text(board->supplyText->get_Text()), w + "1.5" + s + e + "0" + s + w + "40" + s + w + "3" + s +
                                                       e + "0" + s + w + "1" + s + w + "2" + s + e + "0" + s +
                                                       w + "70");
    Morrowcart::GameStateStore::StoreIntC = 13;
    board->Refresh();
    EXPECT_EQ(Text(board->clockText->get_Text()), std::string(Morrowcart::StatusTexts::kClockLabel) + "1" +
                                                      std::string(Morrowcart::StatusTexts::kAfternoon));
}

TEST_F(StatusBoardTest, ALeaderOfTwentyCannotRestAndOneOfTwentyOneRestsWithTheRestRecord)
{
    // The members have to exist before slot 0 can be given its health.
    Morrowcart::GameStateStore::EnsureMembers();
    Morrowcart::GameStateStore::MemberInSlot(0)->Health = 20;
    Morrowcart::GameStateStore::OutcomeRecord = nullptr;
    // One capture spans the refused and the granted rest, so a stray report from either would be
    // found at the end.
    ReportCapture reports;
    reports.Ignore("Run text of slot", "the rest's save logs its run text");
    reports.Ignore("Reading the remote slot", "the rest's save hands the slot on");
    board->Rest();
    EXPECT_TRUE(board->warningObject->get_activeSelf());
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
    // The refusal wants to play a sound and this scene has no player for it, hence one report. The
    // granted rest further down has to add none.
    EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::FlowTexts::kNoSoundPlayer)}));

    Morrowcart::GameStateStore::RunMode = true;
    auto* tracker = NewComponent<Morrowcart::ProgressTracker>("Progress");
    // The entry set up below has id 15 and a count of 3, and the rest has to bring that count back
    // to 0. Starting above zero is what makes the reset visible.
    tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(0);
    (*tracker->entries)[0]->id = 15;
    (*tracker->entries)[0]->count = 3;
    // Health has to be above 20: exactly 20 was refused above and 21 is enough. The warning is
    // still up from that refusal, so this call also has to take it down.
    Morrowcart::GameStateStore::MemberInSlot(0)->Health = 21;
    Morrowcart::GameStateStore::StoreIntC = 5;
    board->Rest();
    EXPECT_FALSE(board->warningObject->get_activeSelf());
    // A rest costs one hour, here from 5 to 6.
    EXPECT_EQ(Morrowcart::GameStateStore::StoreIntC, 6);
    Morrowcart::ValueRecord* record = Morrowcart::GameStateStore::OutcomeRecord;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Kind, 0);
    EXPECT_EQ(record->IntC, 4);
    EXPECT_EQ(record->IntA, 6);
    EXPECT_EQ(record->IntB, 16);
    EXPECT_EQ(Text(record->Text), Morrowcart::StatusTexts::kRestText);
    EXPECT_EQ(record->FloatF, 40.0f);
    EXPECT_EQ(record->FloatA, 0.2f);
    EXPECT_EQ(record->FloatB, 0.05f);
    EXPECT_EQ(record->FloatC, 5.0f);
    EXPECT_EQ(record->FloatD, 35.0f);
    EXPECT_EQ(record->FloatE, 1.0f);
    EXPECT_EQ((*tracker->entries)[0]->count, 0);
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(StatusBoardTest, TheSunAndMoonStandByTheHourAndTheSunRisesBeforeNoonWhileMoving)
{
    auto* run = script_runtime::New<Morrowcart::RunController>();
    run->Construct();
    // The sky clock finds the run through this shared instance, so it has to be set before the
    // first Step. State 0 is a run standing still: Step leaves the bodies where Start put them.
    Morrowcart::RunController::instance = run;
    run->state = 0;
    struct Case
    {
        int32_t hour;
        api::Vector3 sun;
        api::Vector3 moon;
    };
    const float w = 100.0f;
    // The sun's x is (hour - 12) * 100 in these cases, and its height falls from 480 at noon. At
    // 18 that is x = 600 and 480 - 6 * 33.3 = 280. At hour 0 it is twelve hours off, x = -1200,
    // but no lower than 280. The moon does the same around midnight: at 18 it is six hours early,
    // so x = -600 and y = 280.
    const Case cases[] = {
        {0, {-12.0f * w, 280.0f, 0.0f}, {0.0f, 480.0f, 0.0f}},
        {12, {0.0f, 480.0f, 0.0f}, {-12.0f * w, 280.0f, 0.0f}},
        {18, {6.0f * w, 280.0f, 0.0f}, {-6.0f * w, 280.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hour);
        Morrowcart::GameStateStore::StoreIntC = c.hour;
        sky->Start();
        sky->Step();
        // The height step of 33.3 is a rounded third, so the positions are compared with a small
        // tolerance.
        EXPECT_NEAR(At(sky->sun).x, c.sun.x, 0.01f);
        EXPECT_NEAR(At(sky->sun).y, c.sun.y, 0.01f);
        EXPECT_NEAR(At(sky->moon).x, c.moon.x, 0.01f);
        EXPECT_NEAR(At(sky->moon).y, c.moon.y, 0.01f);
    }
    // On the move at 9: the sun climbs, the moon sinks, both drift right.
    Morrowcart::GameStateStore::StoreIntC = 9;
    // Place sets both bodies from the hour without moving them, which gives a known start for the
    // step that follows.
    sky->Place();
    const api::Vector3 sunBefore = At(sky->sun);
    const api::Vector3 moonBefore = At(sky->moon);
    run->state = 2;
    // A frame has to pass first, so that Step has some frame time to move the bodies by.
    RunFrames(1);
    sky->Step();
    EXPECT_GT(At(sky->sun).y, sunBefore.y);
    EXPECT_GT(At(sky->sun).x, sunBefore.x);
    EXPECT_LT(At(sky->moon).y, moonBefore.y);

    // Across noon the sun turns to sink; the moon rises only after hour 17.
    const std::pair<int32_t, std::pair<bool, bool>> rises[] = {{11, {true, false}},
                                                               {12, {false, false}},
                                                               {14, {false, false}},
                                                               {17, {false, false}},
                                                               {18, {false, true}}};
    for (const auto& [hour, rising] : rises)
    {
        SCOPED_TRACE(hour);
        Morrowcart::GameStateStore::StoreIntC = hour;
        // The bodies are not placed anew between hours but go on from where the last step left
        // them. Only the direction of each step counts, so the positions are read again just
        // before it.
        const api::Vector3 sunAt = At(sky->sun);
        const api::Vector3 moonAt = At(sky->moon);
        RunFrames(1);
        sky->Step();
        // A false in the table says only that the body did not rise: sinking and standing still
        // both pass.
        EXPECT_EQ(At(sky->sun).y > sunAt.y, rising.first);
        EXPECT_EQ(At(sky->moon).y > moonAt.y, rising.second);
        EXPECT_GT(At(sky->sun).x, sunAt.x);
    }
}
} // namespace
} // namespace lifecycle_test
