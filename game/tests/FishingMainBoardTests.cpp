#include "game/field/FishSpecies.h"
#include "game/field/FishingBoardTexts.h"
#include "game/field/FishingMainBoard.h"
#include "game/field/FishingPartnerBoard.h"
#include "game/field/PondFish.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/state/GameStateStore.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "support/FishingFixture.h"
#include "support/LivesHudFixture.h"
#include "support/LoaderPrefab.h"
#include "support/SupplyCounters.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Board = Morrowcart::FishingMainBoard;
using Morrowcart::FishingPartnerBoard;
using Morrowcart::SceneController;
using Store = Morrowcart::GameStateStore;

// The match's board beside the scripted one, over a pond of all 21 species (size class id % 3; species 11,
// the strongbox, does not swim), three initial fish and its decorations, with an inactive partner board,
// a time-skip panel prefab, the loader prefab and a party of five well members. Player 1 presses the space
// bar, player 2 the right shift.
class MainBoardTest : public fishing_test::FishingBoardTest
{
protected:
    static constexpr int32_t kPlayerOneFire = 32;
    static constexpr int32_t kPlayerTwoFire = 303;
    static constexpr float kBookLevel = 0.75f;

    void SetUp() override
    {
        FishingBoardTest::SetUp();
        SceneController::CurrentLevelName = nullptr;
        SceneController::ActivityHours = 0;
        SceneController::TimeSkipOpen = false;
        Morrowcart::InputHub::InitializeStatics();
        Store::InputSchemeA = 0;
        Store::InputSchemeB = 0;
        {
            ReportCapture reports;
            reports.Ignore("Binding joystick", "the hub binds its joystick maps");
            reports.Ignore("No input hub in the scene", "the hub is made on demand");
            reports.IgnoreMode(kReportScriptLog, "the hub is made on demand");
            Morrowcart::InputHub::get_Instance();
        }
        GameObject* skipPrefab = NewGameObject("Time Skip", false);
        GameBehaviour<Morrowcart::TimeSkipPanel>(skipPrefab, "TimeSkipPanel");
        SceneController::TimeSkipPrefab = Handle<api::GameObject>(skipPrefab);
        InstallLoaderPrefab();
        lives_hud_test::SetMembers({0, 0, 0, 0, 0});
        Store::FlagSetC = Morrowcart::NewArray<bool>(21);
        Store::Supply5Flag = true;
        Store::Supply7Flag = true;
        for (int32_t kind : {2, 5, 7, 9, 12})
            SetSupplyCounter(kind, 0);

        table->species = Morrowcart::NewArray<Morrowcart::FishSpecies*>(21);
        for (int32_t id = 0; id < 21; ++id)
        {
            Morrowcart::FishSpecies* species = NewSpecies(("Species " + std::to_string(id)).c_str(), id,
                                                          id == 11 ? 0.0f : 30.0f, 40.0f, false);
            species->sizeClass = id % 3;
            (*table->species)[static_cast<uint64_t>(id)] = species;
        }

        GameObject* partnerObject = NewGameObject("Partner", false);
        partner = GameBehaviour<FishingPartnerBoard>(partnerObject, "FishingPartnerBoard");
        FitBoard(partner);

        GameObject* mainObject = NewGameObject("Main", false);
        main = GameBehaviour<Board>(mainObject, "FishingMainBoard");
        FitBoard(main);
        main->partner = partner;
        main->playerBadge = NewSprite(NewGameObject("Badge"), 1, 4);
        main->playerBadge->Hide(true);
        main->barrenSign = Handle<api::GameObject>(NewGameObject("Barren Sign", false));
        main->startHintA = Handle<api::GameObject>(NewGameObject("Hint A", false));
        main->startHintB = Handle<api::GameObject>(NewGameObject("Hint B", false));
        main->fishPrefabs = Morrowcart::NewArray<api::GameObject*>(3);
        for (uint64_t sizeClass = 0; sizeClass < 3; ++sizeClass)
            (*main->fishPrefabs)[sizeClass] = fishPrefab;
        GameObject* decoration = NewPrefabObject("Decoration");
        NewSprite(decoration, 1, 12);
        decoration->Activate();
        main->decorationPrefab = Handle<api::GameObject>(decoration);
        main->initialFish = 3;
        font = NewTestFontAsset("Font");
        main->messageLabel = NewTestLabel("Message", font);
        main->bookCaption = NewTestLabel("Caption", font);
        main->bookPanel = Handle<api::GameObject>(NewGameObject("Book", false));
        main->bookClip = NewClip("Book", kClipSeconds, kBookLevel);
        main->bookEntries = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(21);
        for (uint64_t id = 0; id < 21; ++id)
            (*main->bookEntries)[id] = NewSprite(NewGameObject("Entry"), 1, 21);
        mainObject->Activate();
        RunFrame();
    }
    void TearDown() override
    {
        GetInputManager().SetKeyState(kPlayerOneFire, false);
        GetInputManager().SetKeyState(kPlayerTwoFire, false);
        FishingBoardTest::TearDown();
    }

    std::vector<Morrowcart::PondFish*> FishOf(Board* of)
    {
        std::vector<Morrowcart::PondFish*> found;
        api::Transform* own = of->get_transform();
        for (int32_t i = 0; i < own->get_childCount(); ++i)
            if (auto* fish = own->GetChild(i)->GetComponent<Morrowcart::PondFish>())
                found.push_back(fish);
        return found;
    }
    int32_t DecorationCount()
    {
        int32_t count = 0;
        api::Transform* own = main->get_transform();
        for (int32_t i = 0; i < own->get_childCount(); ++i)
            if (Morrowcart::Utf8(own->GetChild(i)->get_gameObject()->get_name()) == "Decoration(Clone)")
                count += 1;
        return count;
    }
    // A fish of the species held on the board's hook.
    Morrowcart::PondFish* Hold(Morrowcart::FishingGameBase* on, int32_t id, int32_t variant = 0)
    {
        on->hook->SetActive(true);
        on->hook->get_transform()->set_position({0.0f, -40.0f, 0.0f});
        Morrowcart::PondFish* fish = SpawnFish(id, api::Vector3{-10.0f, -52.0f, 0.0f});
        fish->SetVariant(variant);
        EXPECT_TRUE(on->TryCatch(fish));
        fish->OnHooked(on->hook);
        return fish;
    }
    // The frame the sprite's current animation shows, -1 without one.
    static int32_t ShownFrame(SpriteUI::StateSpriteBase* sprite)
    {
        return sprite->GetCurAnim() != nullptr ? sprite->GetCurAnim()->get_CurrentFrame() : -1;
    }
    std::string Label() { return Morrowcart::Utf8(main->messageLabel->get_Text()); }
    std::string Caption() { return Morrowcart::Utf8(main->bookCaption->get_Text()); }
    // One frame with the key gone down before it, then let go; the clock past the input delay first.
    void StepPressing(int32_t key)
    {
        SceneController::GameTime += 1.5f;
        GetInputManager().SetKeyState(key, true);
        Step();
        GetInputManager().SetKeyState(key, false);
    }

    FishingPartnerBoard* partner = nullptr;
    Board* main = nullptr;
    api::TextAsset* font = nullptr;
};

TEST_F(MainBoardTest, AwakeSpawnsTheInitialFishAndSpacedDecorationsAndStartNamesTheLeader)
{
    EXPECT_EQ(FishOf(main).size(), 3u);
    const int32_t decorations = DecorationCount();
    EXPECT_GE(decorations, 6);
    EXPECT_LE(decorations, 11);
    std::vector<api::Vector3> places;
    std::set<int32_t> frames;
    api::Transform* own = main->get_transform();
    for (int32_t i = 0; i < own->get_childCount(); ++i)
        if (own->GetChild(i)->GetComponent<Morrowcart::PondFish>() == nullptr)
        {
            places.push_back(own->GetChild(i)->get_position());
            const int32_t frame = ShownFrame(own->GetChild(i)->GetComponent<SpriteUI::StateSpriteBase>());
            EXPECT_GE(frame, 0);
            EXPECT_LT(frame, 12);
            frames.insert(frame);
        }
    EXPECT_GT(frames.size(), 1u) << "the decorations show frames of their own";
    for (size_t a = 0; a < places.size(); ++a)
    {
        EXPECT_EQ(places[a].y, -120.0f + 19.0f);
        EXPECT_GE(places[a].x, -164.0f);
        EXPECT_LE(places[a].x, 164.0f);
        for (size_t b = a + 1; b < places.size(); ++b)
            EXPECT_GE(api::Vector3::Distance(places[a], places[b]), 36.0f);
    }
    EXPECT_EQ(Morrowcart::Utf8(main->playerName), "Member 0");
    EXPECT_FALSE(main->playerBadge == nullptr || main->playerBadge->hidden);
    EXPECT_FALSE(main->barrenSign->get_activeSelf());
    EXPECT_EQ(main->blinkInterval, 0.5f);
}

TEST_F(MainBoardTest, SpawnedFishTakeVariantsOnlyOfTheirSizeClassAndAMissingSpeciesSpawnsNothing)
{
    const std::map<int32_t, std::set<int32_t>> allowed = {{0, {0, 1, 2}}, {1, {0, 3, 4, 5}}, {2, {0, 6, 7}}};
    std::map<int32_t, std::set<int32_t>> seen;
    int32_t withVariant = 0;
    // Each fish is taken away once read, so that the pond never crowds.
    api::Transform* own = main->get_transform();
    for (int32_t n = 0; n < 400; ++n)
    {
        const int32_t children = own->get_childCount();
        main->SpawnFish();
        ASSERT_EQ(own->get_childCount(), children + 1);
        auto* one = own->GetChild(children)->GetComponent<Morrowcart::PondFish>();
        const int32_t sizeClass = one->speciesId % 3;
        EXPECT_TRUE(allowed.at(sizeClass).count(one->variant)) << one->speciesId << " " << one->variant;
        // The clone's look has not started in the frame it is made in, and shows its frame all the same.
        EXPECT_EQ(ShownFrame(one->lookSprite), one->variant != 0 ? 20 + one->variant : one->speciesId);
        seen[sizeClass].insert(one->variant);
        withVariant += one->variant != 0 ? 1 : 0;
        api::Object::DestroyImmediateNow(one->get_gameObject());
    }
    EXPECT_EQ(seen, allowed) << "every variant of a class comes up";
    EXPECT_GT(withVariant, 60);
    EXPECT_LT(withVariant, 180);

    // A table without the species drawn: nothing is spawned.
    table->species = Morrowcart::NewArray<Morrowcart::FishSpecies*>(0);
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::FishingTexts::kMissingSpeciesError), "no species of that id");
    main->SpawnFish();
    EXPECT_EQ(FishOf(main).size(), 3u);
}

TEST_F(MainBoardTest, ACatchShowsItsTextAndCreditsByVariantAndSpecies)
{
    namespace T = Morrowcart::FishingBoardTexts;
    struct Case
    {
        int32_t species;
        int32_t variant;
        std::string text;
        std::map<int32_t, int32_t> credits;
    };
    const std::string size = std::string(T::kSizeText);
    const std::string close = std::string(T::kSizeClose);
    const std::vector<Case> cases = {
        {0, 1, std::string(T::kVariantTexts[0]), {}},
        {0, 2, std::string(T::kVariantTexts[1]), {{12, 1}}},
        {1, 3, std::string(T::kVariantTexts[2]), {{12, 5}}},
        {1, 4, std::string(T::kVariantTexts[3]), {{7, 1}}},
        {1, 5, std::string(T::kVariantTexts[4]), {}},
        {2, 6, std::string(T::kVariantTexts[5]), {{5, 1}}},
        {2, 7, std::string(T::kVariantTexts[6]), {}},
        {3, 0, std::string(T::kArticle) + "Species 3" + size + "1" + close + ".", {{2, 1}}},
        {5, 0, std::string(T::kArticle) + "Species 5" + size + "3" + close + ".", {{2, 3}}},
        {11,
         0,
         std::string(T::kStrongboxArticle) + "Species 11" + size + "3" + close +
             std::string(T::kStrongboxClosing),
         {{2, 3}, {9, 5}}},
    };
    for (const Case& c : cases)
    {
        for (int32_t kind : {2, 5, 7, 9, 12})
            SetSupplyCounter(kind, 0);
        Morrowcart::PondFish* fish = SpawnFish(c.species);
        fish->SetVariant(c.variant);
        main->ShowCatchResult(Morrowcart::NewString("Ann"), fish);
        EXPECT_EQ(Label(), "Ann" + std::string(T::kSeparator) + c.text);
        const std::map<int32_t, int32_t> counters = {{2, Store::Supply2},
                                                     {5, Store::Supply5},
                                                     {7, Store::Supply7},
                                                     {9, Store::Supply9},
                                                     {12, Store::Supply12}};
        for (const auto& [kind, value] : counters)
            EXPECT_EQ(value, c.credits.count(kind) ? c.credits.at(kind) : 0)
                << "species " << c.species << " variant " << c.variant << " kind " << kind;
    }
}

TEST_F(MainBoardTest, AloneAnHourRunsResultsBookAndTimeSkipAndTheLastHourEndsTheSeries)
{
    namespace T = Morrowcart::FishingBoardTexts;
    SceneController::ActivityHours = 2;
    Store::FlagSetC->operator[](4) = true;
    main->state = 5;
    Morrowcart::PondFish* caught = Hold(main, 3);
    main->SetState(6);
    EXPECT_EQ(Label(), std::string(T::kAlonePrefix) + std::string(T::kSeparator) + std::string(T::kArticle) +
                           "Species 3" + std::string(T::kSizeText) + "1" + std::string(T::kSizeClose) + ".");
    // Presses within the input delay do not count.
    GetInputManager().SetKeyState(kPlayerOneFire, true);
    Step();
    GetInputManager().SetKeyState(kPlayerOneFire, false);
    EXPECT_EQ(main->state, 6);
    Heard();
    StepPressing(kPlayerOneFire);
    ASSERT_EQ(main->state, Board::kSpeciesBook);
    EXPECT_TRUE(main->bookPanel->get_activeSelf());
    EXPECT_NEAR(Heard(), kBookLevel, 0.01f);
    EXPECT_EQ(Caption(), T::kNewSpeciesCaption);
    EXPECT_EQ(main->bookIndex, 3);
    EXPECT_TRUE((*Store::FlagSetC)[3]);
    for (uint64_t id = 0; id < 21; ++id)
        EXPECT_EQ((*main->bookEntries)[id]->hidden, id != 3 && id != 4) << id;
    // The new species blinks every half second of the scene clock.
    std::vector<bool> shown;
    for (int frame = 0; frame < 8; ++frame)
    {
        Step();
        shown.push_back(!(*main->bookEntries)[3]->hidden);
    }
    EXPECT_THAT(shown, testing::Contains(false));
    EXPECT_THAT(shown, testing::Contains(true));
    EXPECT_FALSE((*main->bookEntries)[4]->hidden) << "a species marked before does not blink";

    StepPressing(kPlayerOneFire);
    ASSERT_EQ(main->state, Board::kTimeSkip);
    EXPECT_FALSE(main->bookPanel->get_activeSelf());
    ASSERT_NE(main->timeSkipPanel, nullptr);
    auto* panel = main->timeSkipPanel->GetComponent<Morrowcart::TimeSkipPanel>();
    EXPECT_EQ(panel->hoursLeft, 1);
    EXPECT_EQ(panel->turnEventKind, 1);
    EXPECT_EQ(SceneController::ActivityHours, 1);
    Step();
    EXPECT_EQ(main->state, Board::kTimeSkip) << "waits for the panel";
    api::Object::DestroyNow(main->timeSkipPanel);
    Step();
    Step();
    ASSERT_EQ(main->state, Board::kReady);
    EXPECT_TRUE(main->startHintA->get_activeSelf());
    EXPECT_FALSE(api::Object::op_Implicit(caught)) << "the landed fish is replaced";
    EXPECT_EQ(FishOf(main).size(), 4u);

    // The next hour catches nothing: no book, and the series ends when the panel is gone.
    main->BeginCharge();
    EXPECT_EQ(main->state, Board::kCharging);
    EXPECT_FALSE(main->startHintA->get_activeSelf());
    main->state = 5;
    main->SetState(6);
    EXPECT_EQ(Label(), T::kNothingCaught);
    StepPressing(kPlayerOneFire);
    ASSERT_EQ(main->state, Board::kTimeSkip);
    EXPECT_EQ(SceneController::ActivityHours, 0);
    api::Object::DestroyNow(main->timeSkipPanel);
    Step();
    Step();
    EXPECT_EQ(main->state, Board::kFinished);
    EXPECT_EQ(Morrowcart::Utf8(SceneController::CurrentLevelName), T::kFollowUpScene);
}

TEST_F(MainBoardTest, WithoutALeaderTheStartNamesThePlayerWithTheEmptyTextAndTheBoardPlaysOn)
{
    // No party at all, and a party whose leader's slot is empty.
    for (const bool withParty : {false, true})
    {
        SCOPED_TRACE(withParty);
        Morrowcart::GameStateStore::Members = nullptr;
        if (withParty)
        {
            Morrowcart::GameStateStore::EnsureMembers();
            (*Morrowcart::GameStateStore::Members)[0] = nullptr;
        }
        main->playerName = Morrowcart::NewString("Someone");
        main->Start();
        EXPECT_EQ(Morrowcart::Utf8(main->playerName), "");
    }
}

TEST_F(MainBoardTest, ABarrenBoardShowsItsSignAndPassesAllHoursInOneSkip)
{
    main->barren = true;
    main->Start();
    EXPECT_TRUE(main->barrenSign->get_activeSelf());
    EXPECT_EQ(main->initialFish, 0);
    SceneController::ActivityHours = 5;
    main->state = 7;
    main->SetState(Board::kTimeSkip);
    EXPECT_EQ(main->timeSkipPanel->GetComponent<Morrowcart::TimeSkipPanel>()->hoursLeft, 5);
    EXPECT_EQ(SceneController::ActivityHours, 0);
}

TEST_F(MainBoardTest, PlayerTwoJoinsUntilReelingAndBothBoardsResultsAndLossesRunThroughTheMainBoard)
{
    namespace T = Morrowcart::FishingBoardTexts;
    // Not while landing.
    main->state = 5;
    main->hook->SetActive(true);
    main->hook->get_transform()->set_position({-138.0f, 0.0f, 0.0f});
    StepPressing(kPlayerTwoFire);
    EXPECT_FALSE(partner->get_gameObject()->get_activeSelf());
    main->state = 4;
    main->hook->SetActive(false);
    main->SetState(0);
    StepPressing(kPlayerTwoFire);
    ASSERT_TRUE(partner->get_gameObject()->get_activeSelf());
    Step();
    EXPECT_EQ(Morrowcart::Utf8(partner->playerName), "Member 1");

    // This board's line is lost while the partner still plays: it waits, then both show their results.
    main->state = 3;
    partner->state = 4;
    main->LoseLine();
    EXPECT_TRUE(main->waitingForPartner);
    EXPECT_FALSE(main->hook->get_activeSelf());
    EXPECT_EQ(main->state, 3);
    Morrowcart::PondFish* partnerFish = Hold(partner, 2);
    partner->state = 6;
    Step();
    ASSERT_EQ(main->state, 6);
    EXPECT_FALSE(main->waitingForPartner);
    EXPECT_EQ(Label(), "Member 0" + std::string(T::kLostText));
    StepPressing(kPlayerOneFire);
    EXPECT_EQ(main->state, 6) << "the first press shows the partner's result";
    EXPECT_TRUE(main->partnerResultShown);
    EXPECT_EQ(Label(), "Member 1" + std::string(T::kSeparator) + std::string(T::kArticle) + "Species 2" +
                           std::string(T::kSizeText) + "3" + std::string(T::kSizeClose) + ".");
    StepPressing(kPlayerOneFire);
    ASSERT_EQ(main->state, Board::kSpeciesBook) << "the partner's plain fish opens the book";
    EXPECT_EQ(partner->bookIndex, 2);
    EXPECT_TRUE((*Store::FlagSetC)[2]);
    EXPECT_TRUE(api::Object::op_Implicit(partnerFish)) << "kept until the next hour";

    // The next hour: the partner's fish and both boards' escaped fish are replaced on this board.
    main->escapeCount = 2;
    partner->escapeCount = 1;
    const size_t before = FishOf(main).size();
    main->SetState(0);
    Step();
    EXPECT_FALSE(api::Object::op_Implicit(partnerFish));
    EXPECT_EQ(FishOf(main).size(), before + 4);
    EXPECT_EQ(main->escapeCount, 0);
    EXPECT_EQ(partner->escapeCount, 0);
    EXPECT_EQ(partner->state, 0);

    // A partner whose line was lost loses its fish at the first press.
    Morrowcart::PondFish* lostFish = Hold(partner, 0);
    partner->lineLost = true;
    partner->state = 6;
    main->state = 5;
    main->SetState(6);
    StepPressing(kPlayerOneFire);
    EXPECT_EQ(Label(), "Member 1" + std::string(T::kLostText));
    EXPECT_FALSE(partner->lineLost);
    Step();
    EXPECT_FALSE(api::Object::op_Implicit(lostFish));
    StepPressing(kPlayerOneFire);
    EXPECT_EQ(main->state, Board::kTimeSkip) << "no plain fish on either board";
}
} // namespace

namespace
{
TEST_F(MainBoardTest, WithThePartnerPlayingTheLandedBoardWaitsAndALostLineIsReplacedUnderItsName)
{
    namespace T = Morrowcart::FishingBoardTexts;
    partner->get_gameObject()->SetActive(true);
    Step();
    partner->state = 3;
    main->state = 5;
    main->hook->SetActive(true);
    main->hook->get_transform()->set_position({-138.0f, 120.0f, -5.0f});
    Step();
    EXPECT_EQ(main->state, 5) << "the hook is up, but the partner still plays";
    partner->state = 6;
    Step();
    ASSERT_EQ(main->state, 6);

    // A line lost at the end: both tension panels hidden and the fish replaced on this board.
    Morrowcart::PondFish* lost = Hold(main, 0);
    main->lineLost = true;
    partner->tensionPanel->SetActive(true);
    const size_t before = FishOf(main).size();
    main->state = 5;
    main->SetState(6);
    EXPECT_EQ(Label(), "Member 0" + std::string(T::kLostText));
    EXPECT_FALSE(main->lineLost);
    EXPECT_FALSE(main->tensionPanel->get_activeSelf());
    EXPECT_FALSE(partner->tensionPanel->get_activeSelf());
    Step();
    EXPECT_FALSE(api::Object::op_Implicit(lost));
    EXPECT_EQ(FishOf(main).size(), before + 1) << "the replacement swims on this board";

    // Alone, the same loss speaks of the player without a name; with the partner back in play the line
    // goes straight to the results.
    partner->get_gameObject()->SetActive(false);
    Hold(main, 0);
    main->lineLost = true;
    main->state = 5;
    main->SetState(6);
    EXPECT_EQ(Label(), std::string(T::kAlonePrefix) + std::string(T::kAloneLostText));
    main->state = 3;
    main->LoseLine();
    EXPECT_EQ(main->state, 6);
    EXPECT_FALSE(main->waitingForPartner);
}
} // namespace
