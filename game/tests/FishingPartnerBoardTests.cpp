#include "game/field/FishingBoardTexts.h"
#include "game/field/FishingPartnerBoard.h"
#include "game/field/PondFish.h"
#include "game/input/InputHub.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "support/FishingFixture.h"
#include "support/LivesHudFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::FishingPartnerBoard;
using Morrowcart::MemberRecord;

// The second player's board beside the scripted one, over the same pond, with the party's members of the
// statuses; player 2 presses and lets go of the keyboard's right shift.
class PartnerBoardTest : public fishing_test::FishingBoardTest
{
protected:
    static constexpr int32_t kPlayerTwoFire = 303;

    void SetUp() override
    {
        FishingBoardTest::SetUp();
        Morrowcart::InputHub::InitializeStatics();
        Morrowcart::GameStateStore::InputSchemeA = 0;
        Morrowcart::GameStateStore::InputSchemeB = 0;
    }
    void TearDown() override
    {
        GetInputManager().SetKeyState(kPlayerTwoFire, false);
        FishingBoardTest::TearDown();
    }

    FishingPartnerBoard* NewPartner(const std::vector<int32_t>& statuses)
    {
        lives_hud_test::SetMembers(statuses);
        GameObject* partnerObject = NewGameObject("Partner", false);
        auto* partner = GameBehaviour<FishingPartnerBoard>(partnerObject, "FishingPartnerBoard");
        FitBoard(partner);
        partnerObject->Activate();
        return partner;
    }
    // One frame with player 2's fire button gone down before it, then let go.
    void StepPressing()
    {
        GetInputManager().SetKeyState(kPlayerTwoFire, true);
        Step();
        GetInputManager().SetKeyState(kPlayerTwoFire, false);
    }
    static void IgnoreMadeHub(ReportCapture& reports)
    {
        reports.Ignore("Binding joystick", "the hub binds its joystick maps");
        reports.Ignore("No input hub in the scene", "the hub is made on demand");
        reports.IgnoreMode(kReportScriptLog, "the hub is made on demand and binds its joystick maps");
    }
};

TEST_F(PartnerBoardTest, StartTakesTheFirstAbleCompanionOrHidesTheBoardWithoutOne)
{
    struct Case
    {
        std::vector<int32_t> statuses;
        const char* name;
    };
    const int32_t well = MemberRecord::kWell;
    const int32_t down = MemberRecord::kDown;
    const int32_t dead = MemberRecord::kDead;
    for (const Case& c :
         {Case{{well, down, well, well, dead}, "Member 2"}, Case{{well, down, dead, down, dead}, nullptr}})
    {
        ReportCapture reports;
        FishingPartnerBoard* partner = NewPartner(c.statuses);
        RunFrame();
        if (c.name == nullptr)
        {
            EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre(
                testing::HasSubstr(std::string(Morrowcart::FishingBoardTexts::kNoCompanionLog)))));
            EXPECT_FALSE(partner->get_gameObject()->get_activeSelf());
        }
        else
        {
            IgnoreMadeHub(reports);
            EXPECT_EQ(Morrowcart::Utf8(partner->playerName), c.name);
            EXPECT_TRUE(partner->get_gameObject()->get_activeSelf());
        }
    }
}

TEST_F(PartnerBoardTest, PlayerTwosButtonCastsWithoutSplashAndALandedFishIsKeptInTheLastState)
{
    ReportCapture reports;
    IgnoreMadeHub(reports);
    FishingPartnerBoard* partner = NewPartner({0, 0, 0, 0, 0});
    RunFrame();
    EXPECT_EQ(partner->lastStateTime, -1.0f);
    // The last state time stays at -1: a press counts once the clock is past the input delay less one.
    Morrowcart::SceneController::GameTime = -0.5f;
    StepPressing();
    EXPECT_EQ(partner->state, 0) << "the clock at -0.375 is not past 0";
    EXPECT_EQ(partner->rodAngle, 90.0f);
    Morrowcart::SceneController::GameTime = 0.0f;
    StepPressing();
    EXPECT_EQ(partner->state, FishingPartnerBoard::kCharging);
    EXPECT_EQ(partner->lastStateTime, -1.0f);
    Step();
    Step();
    Heard();
    StepPressing();
    EXPECT_EQ(partner->state, FishingPartnerBoard::kCastFlight);
    EXPECT_TRUE(partner->hook->get_activeSelf());
    EXPECT_EQ(PlaceOf(partner->hook).x, partner->castFrom.x);
    EXPECT_EQ(PlaceOf(partner->hook).y, partner->castFrom.y);
    for (int frame = 0; frame < 30 && partner->state == FishingPartnerBoard::kCastFlight; ++frame)
        Step();
    ASSERT_EQ(partner->state, FishingPartnerBoard::kSinking);
    EXPECT_EQ(PlaceOf(partner->hook).x, partner->castTo.x);
    EXPECT_LT(Heard(), 0.01f) << "the second board's cast lands without a splash";

    // A fish reeled in to the shore is landed 102 beyond the shore's edge and lifted.
    partner->hook->get_transform()->set_position({-140.0f, 5.0f, 0.0f});
    Morrowcart::PondFish* fish = SpawnFish(0, api::Vector3{-140.0f, 5.0f, 0.0f});
    ASSERT_TRUE(partner->TryCatch(fish));
    fish->OnHooked(partner->hook);
    partner->SetState(FishingPartnerBoard::kReeling);
    Heard();
    partner->SetState(FishingPartnerBoard::kLanding);
    EXPECT_EQ(PlaceOf(partner->hook).x, -170.0f + 32.0f - 134.0f);
    EXPECT_EQ(PlaceOf(partner->hook).z, -5.0f);
    EXPECT_FALSE(partner->tensionPanel->get_activeSelf());
    EXPECT_NEAR(Heard(), kLandLevel, 0.01f);
    EXPECT_EQ(fish->state, Morrowcart::PondFish::kLanded);
    for (int frame = 0; frame < 40 && partner->state == FishingPartnerBoard::kLanding; ++frame)
        Step();
    ASSERT_EQ(partner->state, FishingPartnerBoard::kDone);
    EXPECT_GE(PlaceOf(partner->hook).y, 100.0f);
    for (int frame = 0; frame < 4; ++frame)
        StepPressing();
    EXPECT_EQ(partner->state, FishingPartnerBoard::kDone);
    EXPECT_EQ(partner->heldFish, fish) << "kept until the main board starts the next hour";
    EXPECT_EQ(partner->linePhase, 0);

    // Back to ready: the hook hidden, the rod at rest.
    partner->SetState(FishingPartnerBoard::kReady);
    EXPECT_FALSE(partner->hook->get_activeSelf());
    EXPECT_EQ(partner->rodAngle, 90.0f);
}

TEST_F(PartnerBoardTest, AnEmptyHookReeledToTheShoreIsHiddenAndTheBoardIsDone)
{
    ReportCapture reports;
    IgnoreMadeHub(reports);
    FishingPartnerBoard* partner = NewPartner({0, 0, 0, 0, 0});
    RunFrame();
    partner->hook->SetActive(true);
    partner->hook->get_transform()->set_position({-150.0f, -2.0f, 0.0f});
    partner->tensionPanel->SetActive(true);
    partner->SetState(FishingPartnerBoard::kReeling);
    partner->power->level = 1.0f;
    for (int frame = 0; frame < 20 && partner->state == FishingPartnerBoard::kReeling; ++frame)
        Step();
    EXPECT_EQ(partner->state, FishingPartnerBoard::kDone);
    EXPECT_FALSE(partner->hook->get_activeSelf());
    EXPECT_FALSE(partner->tensionPanel->get_activeSelf());
}
} // namespace
