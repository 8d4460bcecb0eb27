// Paths a player takes from the title that once failed, each by injected touches through the title's and the
// run's real cameras onto the kit controls' colliders.
#include "game/flow/AppLifecycle.h"
#include "game/flow/EncounterScreen.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/screens/AvatarList.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TitleTexts.h"
#include "game/services/AchievementRecord.h"
#include "game/state/GameStateStore.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/InjectedKeys.h"
#include "support/KitSceneLookups.h"
#include "support/LabelFaults.h"
#include "support/SceneGameObjects.h"
#include "support/TitlePathFixture.h"
#include "tools/datafolder/CampWords.h"
#include "tools/datafolder/GameScenes.h"

#include <string>
#include <string_view>
#include <utility>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

class PlayerPathSceneTest : public TitlePathTest
{
protected:
    // How many of the texts written so far contain the fragment.
    size_t TextsContaining(const std::string& fragment) const
    {
        size_t count = 0;
        for (const ConsoleCapture::Line& line : console->Texts())
            count += line.text.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(PlayerPathSceneTest, ALevelTheBuildLacksIsReportedOnceAndTheTitleStaysUsable)
{
    for (int32_t slot = 0; slot < 4; ++slot)
        Store::DeleteSlotKeys(slot);
    Morrowcart::TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString("Nowhere"));
    RunFrames(60);
    EXPECT_EQ(TextsContaining("Scene 'Nowhere'"), 1u);
    EXPECT_EQ(LoadedLevel(), Morrowcart::TitleTexts::kTitleScene);

    // The cover is gone: a tap on the empty slot offers its new run.
    Tap(kSlotButtonPositions[0]);
    RunFrames(2);
    EXPECT_TRUE(title->slotScreen->newRunOptions->get_activeInHierarchy());
}

TEST_F(PlayerPathSceneTest, ContinuingTheSetUpOfAnEmptySlotBeginsANewRunsSetUpAtTheTitle)
{
    for (int32_t slot = 0; slot < 4; ++slot)
        Store::DeleteSlotKeys(slot);
    Morrowcart::TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kSlotButtonPositions[0]);
    RunFrames(2);
    ASSERT_TRUE(title->slotScreen->newRunOptions->get_activeInHierarchy());
    Tap(kContinueSetupButton);
    RunFrames(30);
    // No run without a party: the party's names are asked for first.
    EXPECT_EQ(LoadedLevel(), Morrowcart::TitleTexts::kTitleScene);
    EXPECT_TRUE(title->slotScreen->newRunPanel->get_activeInHierarchy());
}

// The roster's Back closes the roster over the title's menu panel, whose buttons answer again (the roster
// stayed over them).
TEST_F(PlayerPathSceneTest, TheRostersBackClosesTheRosterTheTitleAnswersAndTheLaunchOpenedOnItsOwnStarts)
{
    Morrowcart::TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[1]);
    RunFrames(20);
    Tap(kMenuRosterButton);
    RunFrames(20);
    GameObject* roster = FindSceneGameObject("RosterPanel");
    ASSERT_NE(roster, nullptr);
    ASSERT_TRUE(roster->IsActiveInHierarchy());
    Tap(kRosterConfirmButton + Vector3f(0.0f, -60.0f, 0.0f));
    RunFrames(2);
    OxlenEngine::GameObject* mainPanel = Morrowcart::SceneController::Instance->menuPanel1;
    ASSERT_NE(mainPanel, nullptr);
    EXPECT_TRUE(mainPanel->get_activeSelf());
    EXPECT_FALSE(roster->IsActiveInHierarchy());
    EXPECT_TRUE(title->menuPanelB->get_activeInHierarchy());
    Tap(kMenuRosterButton);
    RunFrames(20);
    EXPECT_TRUE(roster->IsActiveInHierarchy());
    Tap(kRosterConfirmButton + Vector3f(0.0f, -60.0f, 0.0f));
    RunFrames(2);
    Tap(kTitleButtonHomes[0]);
    RunFrames(20);
    EXPECT_TRUE(title->mainPanel->get_activeInHierarchy());
    EXPECT_FALSE(title->menuPanelB->get_activeInHierarchy());

    // Without a run's outcome record no shooter's screen of the launch shows, and none raises.
    SeatWellParty();
    Store::OutcomeRecord = nullptr;
    ASSERT_TRUE(LoadSceneNamed("Launch"));
    RunFrames(5);
}

// The perks' list, opened from the title's menu panel, has a way back by its Back button and by Escape: each
// closes the list over the menu panel, whose buttons answer again (the list had only its ways on into a run's
// set-up).
TEST_F(PlayerPathSceneTest, ThePerksBackAndEscapeCloseThePerksListAndTheTitleAnswers)
{
    Morrowcart::TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[1]);
    RunFrames(20);
    Tap(kMenuTogglesButton);
    RunFrames(20);
    GameObject* perks = FindSceneGameObject("TogglePanel");
    ASSERT_NE(perks, nullptr);
    ASSERT_TRUE(perks->IsActiveInHierarchy());
    Tap(kToggleBackButton);
    RunFrames(2);
    EXPECT_FALSE(perks->IsActiveInHierarchy());
    EXPECT_TRUE(title->menuPanelB->get_activeInHierarchy());
    Tap(kMenuTogglesButton);
    RunFrames(20);
    ASSERT_TRUE(perks->IsActiveInHierarchy());
    InjectKey(SDL_KEYDOWN, SDLK_ESCAPE);
    RunFrames(1);
    InjectKey(SDL_KEYUP, SDLK_ESCAPE);
    RunFrames(2);
    EXPECT_FALSE(perks->IsActiveInHierarchy());
    Tap(kMenuRosterButton);
    RunFrames(20);
    GameObject* roster = FindSceneGameObject("RosterPanel");
    ASSERT_NE(roster, nullptr);
    EXPECT_TRUE(roster->IsActiveInHierarchy());
}

TEST_F(PlayerPathSceneTest, TheMenuPanelsCampSaysWhatThePlaceIsAndItsBackReturnsToTheTitle)
{
    ASSERT_NE(ShownTitle(), nullptr);
    Tap(kTitleButtonHomes[1]);
    RunFrames(20);
    Tap(kMenuCampButton);
    ASSERT_TRUE(RunUntilLoaded(Morrowcart::SceneNames::kCamp)) << LoadedLevel() << console->All();
    RunFrames(5);
    GameObject* panel = FindSceneGameObject("Camp Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsActiveInHierarchy());
    using NamedWords = std::pair<const char*, const char*>;
    for (const auto& [name, words] :
         {NamedWords{"Camp Heading", kCampWordsHeading}, NamedWords{"Camp Line", kCampWordsLine}})
    {
        GameObject* label = FindSceneGameObject(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->IsActiveInHierarchy()) << name;
        auto* text = SceneBehaviour<SpriteUI::SpriteText>(name);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(Morrowcart::Utf8(text->get_Text()), words);
    }
    EXPECT_EQ(LabelFaultsShownNow(), "");
    // The pause menu, kept with the boot scene's controller, shown over the camp as a run's opener shows it:
    // its backdrop covers the camp's words, so that its remark beside the goals, which lies over the camp's
    // line, reads alone.
    Morrowcart::SceneController::get_UiRoot()->SetActive(true);
    Morrowcart::SceneController::pauseMenuOpen = true;
    RunFrames(5);
    auto* remark = SceneBehaviour<SpriteUI::SpriteText>("Remark");
    ASSERT_NE(remark, nullptr);
    EXPECT_NE(Morrowcart::Utf8(remark->get_Text()), "");
    for (const ShownLabel& label : ShownLabels())
        EXPECT_FALSE(label.path.starts_with("LevelRoot/Camp Panel/")) << label.path << " shows over the menu";
    EXPECT_EQ(LabelFaultsShownNow(), "");
    Tap(kPauseResumeButton);
    EXPECT_FALSE(Morrowcart::SceneController::pauseMenuOpen);
    Tap(kCampBackButton);
    EXPECT_TRUE(RunUntilLoaded(Morrowcart::TitleTexts::kTitleScene)) << LoadedLevel() << console->All();
}

TEST_F(PlayerPathSceneTest, AfterAFieldTheRunsPauseMenuResumesAndReturnsToTheTitle)
{
    // A field played first: its pause hook and its drops' pool go with its scene.
    ASSERT_TRUE(LoadSceneNamed("FieldEnd"));
    RunFrames(5);
    SaveRunInSlotOne("");
    ASSERT_TRUE(LoadSceneNamed(std::string(Morrowcart::TitleTexts::kTitleScene).c_str()));
    ASSERT_TRUE(ContinueSlotOneRun());

    for (const Vector3f button : {kPauseResumeButton, kPauseTitleButton})
    {
        InjectKey(SDL_KEYDOWN, SDLK_ESCAPE);
        RunFrame();
        InjectKey(SDL_KEYUP, SDLK_ESCAPE);
        RunFrame();
        ASSERT_TRUE(Morrowcart::SceneController::pauseMenuOpen);
        Tap(button);
        EXPECT_FALSE(Morrowcart::SceneController::pauseMenuOpen);
    }
    EXPECT_TRUE(RunUntilLoaded(Morrowcart::TitleTexts::kTitleScene));
}

TEST_F(PlayerPathSceneTest, ThePauseMenusGoalsLieApartFromTheOptionsCaptionsShownOverThem)
{
    SaveRunInSlotOne("");
    ASSERT_TRUE(ContinueSlotOneRun());
    InjectKey(SDL_KEYDOWN, SDLK_ESCAPE);
    RunFrame();
    InjectKey(SDL_KEYUP, SDLK_ESCAPE);
    RunFrames(5);
    ASSERT_TRUE(Morrowcart::SceneController::pauseMenuOpen);
    // The options panel open over the menu (opened at the title and kept into the run, whose pause menu then
    // opens over it), its volumes slid in.
    Morrowcart::SceneController::Instance->menuPanel2->SetActive(true);
    RunFrames(2);
    Tap(PlacedAt("Open Options"));
    RunFrames(20);
    for (const LabelFault& fault : LabelFaults(ShownLabels()))
        EXPECT_EQ(fault.where.find("Goals Panel"), std::string::npos) << fault.shown;
}

TEST_F(PlayerPathSceneTest, AContinuedRunOpensTheEncounterWithItsChoicesListed)
{
    // A run saved in slot 1, continued from its slot.
    SaveRunInSlotOne("");
    ASSERT_TRUE(ContinueSlotOneRun());

    // The used-text marks as the start restores them from a new save, before any text database woke: none.
    Store::UsedTextMarks = Morrowcart::NewArray<bool>(0);
    // The stranger's shortcut, accepted, loads the encounter.
    Morrowcart::SceneController::LoadLevelSimple(
        Morrowcart::NewString(Morrowcart::TimeSkipTexts::kEndingLevelA));
    ASSERT_TRUE(RunUntilLoaded(Morrowcart::TimeSkipTexts::kEndingLevelA));
    RunFrames(5);
    Morrowcart::EncounterScreen* encounter = Morrowcart::EncounterScreen::get_Instance();
    ASSERT_NE(encounter, nullptr);
    ASSERT_NE(encounter->list, nullptr);
    EXPECT_GT(encounter->list->get_Count(), 0);
}

TEST_F(PlayerPathSceneTest, AFinishedRunsSlotResumesItsEndInALevelOfTheBuildAndTheRunEndHoldsTheAvatarList)
{
    // A run whose end is pending (its resume text set) saved in slot 1; a text no record type owns reads
    // back as the plain end-of-run record, whose level is the field.
    SaveRunInSlotOne("GameOver");
    ASSERT_NE(ShownTitle(), nullptr);
    Tap(kSlotButtonPositions[1]);
    EXPECT_TRUE(RunUntilLoaded(Store::EndOfRunLevel(0)));
    RunFrames(5);
    EXPECT_EQ(TextsContaining("couldn't be loaded"), 0u);
    // The achievements a won run's end unlocks have their popups' list in the run end's level.
    ASSERT_TRUE(LoadSceneNamed(std::string(Morrowcart::SceneTexts::kGameOverScene).c_str()));
    EXPECT_NE(SceneBehaviour<Morrowcart::AvatarList>("Avatar List"), nullptr);
}

TEST_F(PlayerPathSceneTest, ASavedRunNamingEntriesTheRouteLacksIsPlacedOnTheRouteByItsDistance)
{
    // A run 300 miles down a route of another build: its entries 40 and 41 are not on this route.
    Store::StoreIntB = 300;
    Store::StoreIntE = 20;
    Store::EntryIndex = 41;
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(0);
    Store::EntryHistory->Add(40);
    SaveRunInSlotOne("");
    ASSERT_TRUE(ContinueSlotOneRun());
    RunFrames(35);
    // No report of a missing entry: the run stands between two entries of this route, at its distance.
    EXPECT_EQ(TextsContaining(std::string(Morrowcart::RunTexts::kNoEntry)), 0u);
    EXPECT_EQ(Store::StoreIntB, 300);
    ASSERT_NE(Store::EntryHistory, nullptr);
    const int32_t last = (*Store::EntryHistory)[Store::EntryHistory->GetCount() - 1];
    EXPECT_LT(last, 40);
    EXPECT_EQ(Store::EntryIndex, last + 1);
}

TEST_F(PlayerPathSceneTest, ALevelOfARunOpenedWithoutARunReportsItAndReturnsToTheTitle)
{
    console->Ignore(std::string(Morrowcart::RunTexts::kNoRunLog), "each level below is opened without a run");
    ASSERT_NE(ShownTitle(), nullptr);
    // The party as the store holds it when the level is opened: none (a fresh save), or the records a name
    // entry makes, unnamed, before the game's start has loaded the progress marks.
    struct Case
    {
        const char* level;
        bool unnamedPartyWithoutMarks;
    };
    const Case cases[] = {
        {"Run", false}, {"Encounter", false}, {"Launch", false}, {"GameOver", false}, {"GameOver", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.level) + (c.unnamedPartyWithoutMarks ? ", unnamed party" : ""));
        Store::Members = nullptr;
        ScriptingArrayOf<bool>* marks = Store::FlagSetB;
        if (c.unnamedPartyWithoutMarks)
        {
            Store::EnsureMembers();
            Store::FlagSetB = nullptr;
        }
        const std::string report = std::string(Morrowcart::RunTexts::kNoRunLog) + c.level;
        const size_t reports = TextsContaining(report);
        ASSERT_TRUE(LoadSceneNamed(c.level));
        EXPECT_TRUE(RunUntilLoaded(Morrowcart::TitleTexts::kTitleScene));
        EXPECT_EQ(TextsContaining(report), reports + 1);
        Store::FlagSetB = marks;
        ASSERT_NE(ShownTitle(), nullptr);
    }
}

// An achievement reached in any scene of the run is counted and its popup queued in that scene's list (the
// platform services report it there), without the guard's error: each level a run reaches holds the list,
// and the hub's is the one again once the run added over it has gone.
TEST_F(PlayerPathSceneTest, AnAchievementReachedInEachSceneOfARunIsCountedAndQueuedWithoutAnError)
{
    namespace Names = Morrowcart::SceneNames;
    struct Row
    {
        std::string_view scene;
        // The run added over the hub and gone before the hub shows again.
        bool afterARun;
        int32_t achievement;
    };
    // The hub last: the levels loaded while it is the loaded one are added over it.
    const Row rows[] = {
        {Names::kEncounter, false, 5}, {Names::kInterlude, false, 6}, {Names::kFishing, false, 21},
        {Names::kCamp, false, 22},     {Names::kHub, false, 11},      {Names::kHub, true, 3},
    };
    SaveRunInSlotOne("");
    ASSERT_TRUE(ContinueSlotOneRun()) << console->All();
    Store::UsedTextMarks = Morrowcart::NewArray<bool>(0);
    const auto load = [](std::string_view scene)
    {
        Morrowcart::SceneController::ArrivalFlag = true;
        Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString(scene));
        return RunUntilLoaded(scene);
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.scene) + (row.afterARun ? " after a run" : ""));
        if (row.afterARun)
        {
            Morrowcart::SceneController::LoadLevelSimple(
                Morrowcart::NewString(Morrowcart::RunTexts::kRunScene));
            ASSERT_TRUE(RunFramesUntil(
                [] { return api::Object::op_Implicit(Morrowcart::RunController::get_Instance()); }));
            RunFrames(5);
            Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString(row.scene));
            ASSERT_TRUE(RunFramesUntil(
                [] { return !api::Object::op_Implicit(Morrowcart::RunController::get_Instance()); }));
        }
        else
            ASSERT_TRUE(load(row.scene)) << LoadedLevel() << console->All();
        RunFrames(5);
        const size_t guardsBefore = TextsContaining(std::string(Morrowcart::SceneTexts::kGuardAdvance));
        Morrowcart::AppLifecycle* app = Morrowcart::AppLifecycle::get_Instance();
        ASSERT_NE(app, nullptr);
        const int32_t target = app->GetAchievementRecord(row.achievement)->target;
        ASSERT_GT(target, 0);
        for (int32_t count = app->GetStatValue(row.achievement); count < target; ++count)
            app->AdvanceAchievement(row.achievement);
        EXPECT_EQ(app->GetStatValue(row.achievement), target);
        Morrowcart::AvatarList* list = Morrowcart::AvatarList::get_Instance();
        ASSERT_TRUE(api::Object::op_Implicit(list));
        EXPECT_TRUE(list->get_gameObject()->get_activeInHierarchy());
        EXPECT_EQ(TextsContaining(std::string(Morrowcart::SceneTexts::kGuardAdvance)), guardsBefore);
        RunFrames(5);
    }
}
} // namespace
