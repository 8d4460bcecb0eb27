#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITextInput.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/textures/RenderTexture.h"
#include "game/content/ContentTexts.h"
#include "game/field/ActorTexts.h"
#include "game/field/AimingActor.h"
#include "game/field/BossBody.h"
#include "game/field/ChaseRunner.h"
#include "game/field/ClimbRace.h"
#include "game/field/CrossingPanels.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
#include "game/field/LivesHud.h"
#include "game/field/NamedToggleList.h"
#include "game/field/WalkerBody.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/EncounterScreen.h"
#include "game/flow/EventTexts.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/MessagePopup.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/PopupTexts.h"
#include "game/flow/RouteMapPanel.h"
#include "game/flow/RouteScreenTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/RunEventGenerator.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/AchievementGrid.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/DebugPanel.h"
#include "game/screens/EventPopup.h"
#include "game/screens/HelpPagesPanel.h"
#include "game/screens/LaunchResultScreens.h"
#include "game/screens/LaunchScreen.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/MenuTexts.h"
#include "game/screens/NameEntryScreens.h"
#include "game/screens/NameEntryTexts.h"
#include "game/screens/NoticeLabel.h"
#include "game/screens/OptionSelectScreen.h"
#include "game/screens/OptionsPanel.h"
#include "game/screens/OptionsTexts.h"
#include "game/screens/PhraseGallery.h"
#include "game/screens/PhraseList.h"
#include "game/screens/PhraseTexts.h"
#include "game/screens/RepairGame.h"
#include "game/screens/RosterPanel.h"
#include "game/screens/RunEndScreens.h"
#include "game/screens/RunRecordEntryScreen.h"
#include "game/screens/RunStartLinks.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/screens/ScoreTableTexts.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/ScreenUtilityTexts.h"
#include "game/screens/SetupTexts.h"
#include "game/screens/ShopPanels.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/SlotTextEntry.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/StagePicker.h"
#include "game/screens/StopTexts.h"
#include "game/screens/SupplyAllocation.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/screens/ToggleListPanel.h"
#include "game/screens/TradePanel.h"
#include "game/screens/TravelPanels.h"
#include "game/screens/TravelScreen.h"
#include "game/screens/TravelStatsText.h"
#include "game/services/AchievementRegistry.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/TurnTexts.h"
#include "game/state/ValueRecordTexts.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/textures/Textures.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/controls/UIRadioButton.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/BossShots.h"
#include "support/ControlsOnScreen.h"
#include "support/EighthTurnKeys.h"
#include "support/FerryCrossing.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/InjectedKeys.h"
#include "support/InputRecorder.h"
#include "support/InputRecording.h"
#include "support/InputReplayer.h"
#include "support/LabelFaults.h"
#include "support/LaunchPull.h"
#include "support/PresentedFrame.h"
#include "support/PressableControls.h"
#include "support/RoadStateHash.h"
#include "support/RunPopups.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/SceneGameObjects.h"
#include "support/ScriptedFieldFixture.h"
#include "support/SheetPictureReadBack.h"
#include "support/SmallScreenFrames.h"
#include "support/TestProcess.h"
#include "support/WholeSheetSprites.h"
#include "tools/datafolder/AchievementWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/RunPanels.h"
#include "tools/datafolder/ScreenHelperPlacements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Morrowcart
{
namespace
{
namespace api = OxlenEngine;
using Store = GameStateStore;

// The player on the game's scenes and their real cameras: the title's and the run's main cameras cast along
// +z from (x, y) of the view, which spans kRunViewHeight world units from top to bottom around the origin;
// the touches hit the kit controls' real colliders.
class TitleSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
    }

    // Frames until the level is loaded (at most the frames given); whether it is.
    static bool RunUntilLoaded(std::string_view level, int frames = 80)
    {
        for (int frame = 0; frame < frames && LoadedLevel() != level; ++frame)
            RunFrame();
        return LoadedLevel() == level;
    }
    static void RunFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            RunFrame();
    }
    // The screen point over the world point (x, y) of the view.
    CGPoint Over(Vector3f point) const { return view->Over(point.x, point.y); }
    // A tap: the finger lands, a frame runs, it lifts, a frame runs.
    void Tap(Vector3f point) { TapAt(fingers, Over(point)); }
    static void PressEscape()
    {
        InjectKey(SDL_KEYDOWN, SDLK_ESCAPE);
        RunFrame();
        InjectKey(SDL_KEYUP, SDLK_ESCAPE);
        RunFrame();
    }
    // Typed text and the Return key as SDL's text input and key events, handed on by the window system's
    // routing to the first responder, the keyboard's editor; two frames hand them on to the focused field.
    static void TypeIntoKeyboard(const char* typed)
    {
        ASSERT_NE(UITextInputView::FirstResponder(), nullptr) << typed;
        InjectTextInput(typed);
        RunFrames(2);
    }
    static void PressReturn()
    {
        ASSERT_NE(UITextInputView::FirstResponder(), nullptr);
        InjectKey(SDL_KEYDOWN, SDLK_RETURN);
        InjectKey(SDL_KEYUP, SDLK_RETURN);
        RunFrames(2);
    }
    // The title once loaded with its intro done (at most 40 frames after the load); null when it does not
    // load.
    static TitleMenu* ShownTitle()
    {
        if (!RunUntilLoaded(TitleTexts::kTitleScene))
            return nullptr;
        TitleMenu* title = TitleMenu::get_Instance();
        for (int frame = 0; title != nullptr && frame < 40 && !title->introDone; ++frame)
            RunFrame();
        return title;
    }
    // The run scene once loaded with its run controller started (at most 10 frames after the load); null when
    // either is missing.
    static RunController* StartedRun()
    {
        if (!RunUntilLoaded(RunTexts::kRunScene))
            return nullptr;
        for (int frame = 0; frame < 10 && !api::Object::op_Implicit(RunController::get_Instance()); ++frame)
            RunFrame();
        RunController* run = RunController::get_Instance();
        return api::Object::op_Implicit(run) ? run : nullptr;
    }
    // A run past its set-up saved in the slot: the leader "Ada" at the start entry.
    static void PrepareSavedRun(int32_t slot)
    {
        Store::set_StoreIntD(slot);
        Store::SetMemberName(NewString("Ada"), 0);
        Store::StartOption = 1;
        Store::ScriptedRun = false;
        Store::set_ResumeText(NewString(""));
        Store::Save(false, false);
    }
    // A run in its set-up saved in slot 1 at the set-up point.
    static void PrepareRunInItsSetUp(int32_t point)
    {
        PrepareSavedRun(1);
        Store::ScriptedRun = true;
        Store::ScriptedStep = point;
        Store::Save(false, false);
    }
    // The slot's set-up continued through its new-run options, until the panel shows.
    void ContinueTheSetUp(SaveSlotScreen* slots, int32_t slot, api::GameObject* panel)
    {
        Tap(kSlotButtonPositions[slot]);
        ASSERT_TRUE(slots->newRunOptions->get_activeSelf());
        Tap(kContinueSetupButton);
        RunUntilShown(slots->switcher, panel);
    }
    // The shown title's options opened by its options button, three frames on; null when they do not show.
    OptionsPanel* OpenTheTitlesOptions()
    {
        if (ShownTitle() == nullptr)
            return nullptr;
        Tap(kTitleButtonHomes[2]);
        auto* options = SceneController::get_OptionsPanel()->GetComponent<OptionsPanel>();
        RunFrames(3);
        return options;
    }
    // The shown title's help entry tapped until its info pages show; the pages null when they do not.
    void OpenTheInfoPages(TitleMenu*& title, InfoPages*& pages)
    {
        title = ShownTitle();
        ASSERT_NE(title, nullptr);
        pages = SceneBehaviour<InfoPages>("Info Pages");
        ASSERT_NE(pages, nullptr);
        Tap(kTitleHelpButton);
        RunUntilShown(title->switcher, pages->panel);
    }
    // A run in its set-up at the start options, continued from its slot until they show; the title shown,
    // null when it is not.
    void ContinueASetUpAtItsStartOptions(TitleMenu*& title)
    {
        PrepareRunInItsSetUp(13);
        title = ShownTitle();
        ASSERT_NE(title, nullptr);
        ContinueTheSetUp(title->slotScreen, 1, title->slotScreen->resumePanelC);
    }
    // The title's stage picker once its panel is up (at most 20 frames), two frames on; null when it is not.
    static StagePicker* ShownStagePicker()
    {
        auto* stages = SceneBehaviour<StagePicker>("Stage Picker");
        for (int frame = 0;
             stages != nullptr && frame < 20 && !stages->get_gameObject()->get_activeInHierarchy(); ++frame)
            RunFrame();
        if (stages == nullptr || !stages->get_gameObject()->get_activeInHierarchy())
            return nullptr;
        RunFrames(2);
        return stages;
    }

    // The supply allocation's point pool once its panel is up (at most 20 frames), two frames on; null when
    // the scene holds none.
    static PointPool* ShownPointPool()
    {
        auto* pool = SceneBehaviour<PointPool>(SetupTexts::kPointPoolObjectName.data());
        for (int frame = 0; pool != nullptr && frame < 20 && !pool->get_gameObject()->get_activeInHierarchy();
             ++frame)
            RunFrame();
        if (pool != nullptr)
            RunFrames(2);
        return pool;
    }

    // Frames until the switcher shows the panel (at most 20).
    static void RunUntilShown(ScreenSwitcher* switcher, api::GameObject* panel)
    {
        for (int frame = 0; frame < 20 && switcher->currentPanel != panel; ++frame)
            RunFrame();
        EXPECT_EQ(switcher->currentPanel, panel);
        RunFrames(2);
    }
    // The behaviour on the scene's game object of the name, or null.
    template <typename Behaviour> static Behaviour* SceneBehaviour(const char* name)
    {
        GameObject* gameObject = FindSceneGameObject(name);
        if (gameObject == nullptr)
            return nullptr;
        return static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(gameObject))
            ->GetComponent<Behaviour>();
    }
    // The party name entry once its panel is up; null when it is not.
    static PartyNameEntry* ShownPartyNameEntry()
    {
        RunFrames(10);
        auto* entry = SceneBehaviour<PartyNameEntry>("Party Name Entry");
        if (entry == nullptr || !entry->get_gameObject()->get_activeInHierarchy())
            return nullptr;
        return entry;
    }
    // A new endless run begun in the slot until the endless panel's way to the names is tapped: the party
    // name entry once it shows, null when it does not.
    PartyNameEntry* BeginAnEndlessRunsNames(SaveSlotScreen* slots, int32_t slot)
    {
        Tap(kSlotButtonPositions[slot]);
        Tap(kEndlessRunButton);
        RunUntilShown(slots->switcher, slots->endlessPanel);
        Tap(kEndlessNamesButton);
        return ShownPartyNameEntry();
    }
    static constexpr const char* kPartyNames[] = {"Ada", "Bo", "Cy", "Di", "Ed"};
    // The leader's name typed into the leader field, which has the keyboard focus from the panel's first
    // showing (its hint hidden while it has), tapped again, and committed with Return; then the companions
    // into the first member field tapped, each Return moving the focus on to the next empty field.
    void NameTheParty(PartyNameEntry* entry)
    {
        EXPECT_TRUE(entry->enteringLeader);
        EXPECT_FALSE(entry->memberPanel->get_activeSelf());
        SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance();
        EXPECT_EQ(manager->get_FocusObject(), entry->leaderField->AsUIObject());
        EXPECT_FALSE(entry->leaderHint->get_activeSelf());
        Tap(kLeaderFieldPosition);
        ASSERT_EQ(manager->get_FocusObject(), entry->leaderField->AsUIObject());
        TypeIntoKeyboard(kPartyNames[0]);
        EXPECT_EQ(Utf8(entry->leaderField->get_Text()), kPartyNames[0]);
        PressReturn();
        EXPECT_FALSE(entry->enteringLeader);
        EXPECT_EQ(Utf8((*Store::Members)[0]->Name), kPartyNames[0]);
        EXPECT_EQ(Utf8(entry->leaderLabel->get_Text()),
                  std::string(NameEntryTexts::kLeaderLabelPrefix) + kPartyNames[0]);
        RunFrame();
        EXPECT_TRUE(entry->memberPanel->get_activeSelf());
        EXPECT_FALSE(entry->leaderField->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(entry->confirmButton->get_gameObject()->get_activeSelf());
        Tap(kMemberFieldPositions[0]);
        for (size_t index = 0; index < 4; ++index)
        {
            ASSERT_EQ(manager->get_FocusObject(), (*entry->memberFields)[index]->AsUIObject()) << index;
            TypeIntoKeyboard(kPartyNames[index + 1]);
            PressReturn();
        }
        RunFrames(2);
        EXPECT_EQ(manager->get_FocusObject(), nullptr);
    }

    // A new run named in the empty slot 0 and set out from the title into the practice field: its controller
    // once started, null when it is not.
    FieldController* SetOutIntoThePractice()
    {
        Store::DeleteSlotKeys(0);
        TitleMenu* title = ShownTitle();
        if (title == nullptr)
            return nullptr;
        SaveSlotScreen* slots = title->slotScreen;
        Tap(kSlotButtonPositions[0]);
        Tap(PlacedAt("New Run"));
        PartyNameEntry* entry = ShownPartyNameEntry();
        if (entry == nullptr)
            return nullptr;
        NameTheParty(entry);
        Tap(kPartyConfirmButton);
        RunUntilShown(slots->switcher, entry->nextPanel);
        Tap(kOptionConfirmButton);
        if (HasFatalFailure() || !RunUntilLoaded(LookupTexts::kLevelL3))
            return nullptr;
        FieldController* field = nullptr;
        for (int frame = 0; frame < 40 && (field == nullptr || field->startTime == 0.0f); ++frame)
        {
            RunFrame();
            field = FieldController::get_Instance();
        }
        return field;
    }
    // A new normal run from the title into the run scene: the party named in the empty slot 0, the first
    // cart, the practice played by drags at its runners until it ends in the set-up's scene, the stage and
    // the supplies, the points spent row by row as given (row, points), the rest on money. Its run controller
    // once started; null, with a failure, when any step does not show.
    RunController* SetOutOnANewRun(std::initializer_list<std::pair<size_t, int>> points)
    {
        TitleMenu* title = PlayThePracticeToItsEnd();
        if (title == nullptr)
            return nullptr;
        RunUntilShown(title->slotScreen->switcher, title->slotScreen->resumePanelA);
        Tap(kResumeOnButton);
        return ChooseTheSuppliesAndSetOut(points);
    }
    // A new run from the title into the practice, whose runners are shot by drags until it ends in the
    // set-up's scene: the title once shown; null, with a failure, when any step does not show.
    TitleMenu* PlayThePracticeToItsEnd()
    {
        FieldController* field = SetOutIntoThePractice();
        auto* actor = field != nullptr ? api::AsInstanceOf<AimingActor>(field->player) : nullptr;
        if (actor == nullptr)
        {
            ADD_FAILURE() << "no practice in " << LoadedLevel();
            return nullptr;
        }
        for (int shot = 0; shot < 40 && Store::ScriptedStep < 7; ++shot)
        {
            const std::vector<ChaseRunner*> left = LiveRunners(field);
            if (left.empty())
                RunFrames(10);
            else
                ShootByDrag(actor, left.front());
        }
        TitleMenu* title = RunUntilLoaded(ActorTexts::kPracticeEndScene, 4000) ? ShownTitle() : nullptr;
        if (title == nullptr)
            ADD_FAILURE() << "the practice does not end in the title: " << LoadedLevel() << console->All();
        return title;
    }
    // Once the stage picker shows: its supplies, the points spent row by row as given (row, points), the rest
    // on money, and the finish, with seeded draws from there; the run controller once started; null, with a
    // failure, when the supplies do not show.
    RunController* ChooseTheSuppliesAndSetOut(std::initializer_list<std::pair<size_t, int>> points,
                                              uint32_t seed = 1)
    {
        PointPool* pool =
            ShownStagePicker() != nullptr ? (Tap(kStageSuppliesButton), ShownPointPool()) : nullptr;
        if (pool == nullptr)
        {
            ADD_FAILURE() << "no stage or supplies";
            return nullptr;
        }
        const auto tapPlus = [this](size_t row) {
            Tap({kSupplyPlusX, kSupplyRowTop - kSupplyRowStep * static_cast<float>(row), -2.0f});
        };
        for (const auto& [row, count] : points)
            for (int point = 0; point < count; ++point)
                tapPlus(row);
        for (int point = 0; point < pool->max && pool->used < pool->max; ++point)
            tapPlus(std::size(kSupplyRowAmounts) - 1);
        EXPECT_EQ(pool->used, pool->max);
        RunFrame();
        // Seeded draws from here: the run's turns and the first departure's restock are the same every run.
        SeedDraws(seed);
        Tap(kSupplyFinishButton);
        return StartedRun();
    }
    // The field's runners not yet defeated.
    static std::vector<ChaseRunner*> LiveRunners(FieldController* field)
    {
        std::vector<ChaseRunner*> found;
        for (int32_t index = 0; index < field->fieldObjects->GetCount(); ++index)
            if (auto* runner = api::AsInstanceOf<ChaseRunner>((*field->fieldObjects)[index]);
                runner != nullptr && !runner->defeated)
                found.push_back(runner);
        return found;
    }
    // Frames until the field's first bar is full and no runner holds the actor (at most 600): its shot is
    // ready.
    static void RunUntilAShotIsReady(const AimingActor* actor)
    {
        for (int frame = 0; frame < 600 && (!FieldController::BarAFull || actor->frozen); ++frame)
            RunFrame();
    }
    // A drag from the actor toward the runner, let go once the bar is full.
    void ShootByDrag(AimingActor* actor, ChaseRunner* runner)
    {
        RunUntilAShotIsReady(actor);
        const api::Vector3 from = actor->get_transform()->get_position();
        const api::Vector3 to = runner->get_transform()->get_position();
        const float length = std::max(std::hypot(to.x - from.x, to.y - from.y), 1.0f);
        const auto along = [&](float distance)
        {
            return Over(Vector3f(from.x + (to.x - from.x) * distance / length,
                                 from.y + (to.y - from.y) * distance / length, 0.0f));
        };
        fingers.ContactBegan(2, along(0.0f), Now());
        RunFrame();
        for (int step = 1; step <= 4; ++step)
        {
            fingers.ContactMoved(2, along(12.0f * static_cast<float>(step)), Now());
            RunFrame();
        }
        fingers.ContactEnded(2, along(48.0f), Now());
        RunFrames(10);
    }

    std::optional<RunViewPoints> view;
    InjectedFingers fingers;
};

TEST_F(TitleSceneTest, TheBootSceneHandsOnToTheTitleWhoseButtonsSlideHomeAndShowTheSlots)
{
    EXPECT_EQ(LoadedLevel(), SceneTexts::kBootScene);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(AppLifecycle::Instance->ready);
    ASSERT_TRUE(title->introDone);
    EXPECT_TRUE(title->mainPanel->get_activeSelf());
    const char* words[] = {"Play", "More", "Options", "Debug", "Quit"};
    for (size_t index = 0; index < std::size(kTitleButtonHomes); ++index)
    {
        api::Transform* button = (*title->menuButtons)[index]->get_transform();
        const api::Vector3 at = button->get_position();
        EXPECT_EQ(at.x, kTitleButtonHomes[index].x) << index;
        EXPECT_EQ(at.y, kTitleButtonHomes[index].y) << index;
        api::Transform* label = button->Find(NewString("Label"));
        ASSERT_NE(label, nullptr) << index;
        EXPECT_EQ(Utf8(label->GetComponent<SpriteUI::SpriteText>()->text), words[index]);
    }
    // Each slot shows its run's summary or the empty-slot text.
    // Each slot shows its run's summary or the empty-slot text, drawn by its text child in the kit's font.
    for (uint64_t slot = 0; slot < 4; ++slot)
    {
        SpriteUI::UIButton* button = (*title->slotScreen->slotButtons)[slot];
        EXPECT_FALSE(Utf8(button->get_Text()).empty()) << slot;
        ASSERT_NE(button->textChild, nullptr) << slot;
        EXPECT_EQ(Utf8(button->textChild->get_Text()), Utf8(button->get_Text())) << slot;
        EXPECT_NE(button->textChild->texture, nullptr) << slot;
        EXPECT_GT(button->textChild->get_BottomRight().x - button->textChild->get_TopLeft().x, 0.0f) << slot;
        EXPECT_TRUE(button->textChild->get_gameObject()->get_activeInHierarchy()) << slot;
    }
}

// The hint below the menu's buttons shows the desktop's choosing hint in the kit's font.
TEST_F(TitleSceneTest, TheTitlesControlHintShowsTheDesktopsHint)
{
    ASSERT_NE(ShownTitle(), nullptr);
    auto* hint = SceneBehaviour<SpriteUI::SpriteText>("Choose Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->get_gameObject()->get_activeInHierarchy());
    EXPECT_EQ(Utf8(hint->get_Text()), ScreenTexts::kHintC0);
    EXPECT_NE(hint->texture, nullptr);
    EXPECT_GT(hint->get_BottomRight().x - hint->get_TopLeft().x, 0.0f) << "drawn";
}

// The help entry on the slots panel opens the info pages; each page's button turns to its text, and "Back"
// returns to the slots.
TEST_F(TitleSceneTest, TheHelpEntryOpensTheInfoPagesWhoseButtonsTurnThem)
{
    TitleMenu* title = nullptr;
    InfoPages* pages = nullptr;
    OpenTheInfoPages(title, pages);
    ASSERT_NE(pages, nullptr);
    for (size_t page : {1u, 0u, 6u})
    {
        Tap(kInfoPageButtons[page]);
        EXPECT_EQ(Utf8(pages->bodyText->get_Text()), ScreenUtilityTexts::kInfoEntries[page][1]) << page;
    }
    EXPECT_TRUE(pages->bodyText->get_gameObject()->get_activeInHierarchy());
    // The way back keeps to the screen's right edge.
    Tap(PlacedAt("Info Back"));
    RunUntilShown(title->switcher, title->mainPanel);
}

// A screen size's test name: "1280x720".
std::string ScreenSizeName(const ::testing::TestParamInfo<CGSize>& size)
{
    return std::to_string(static_cast<int>(size.param.width)) + "x" +
           std::to_string(static_cast<int>(size.param.height));
}

// The title and the run scene on a window of the size: the boot camera's view is kRunViewHeight units high,
// so the screen's width in world units follows the window's shape.
class EdgeAnchorSceneTest : public TitleSceneTest, public ::testing::WithParamInterface<CGSize>
{
protected:
    EdgeAnchorSceneTest() { KeepTheQualityLevel(); }

    void SetUp() override
    {
        UIScreen::ConfigureMainScreen(GetParam(), 1.0);
        TitleSceneTest::SetUp();
    }

    // Whether the frame shows a button's fill on the inner side of the button's edge at the share of the
    // screen's width, past its rim, and not on its outer side, along the row below the button's word at the
    // world height.
    static bool ButtonEdgeAt(const PresentedFrame& frame, float shareOfWidth, float y, bool rightEdge)
    {
        const float pixelsPerUnit = static_cast<float>(frame.height) / kRunViewHeight;
        const auto row = static_cast<int32_t>(static_cast<float>(frame.height) * 0.5f - y * pixelsPerUnit);
        const auto edge = static_cast<int32_t>(static_cast<float>(frame.width) * shareOfWidth);
        // Inside past the rim (two texels of the 200 units wide buttons' 32, about 12 pixels); outside a few
        // pixels off, as the edge's own pixels blend the two.
        const int32_t inwards = rightEdge ? -20 : 20;
        const int32_t outwards = rightEdge ? 6 : -6;
        const Rgb button = KitCellColour(2);
        return Near(frame.At(edge + inwards, row), button) && !Near(frame.At(edge + outwards, row), button);
    }
};

// A design 1024 units wide puts an edge at x on the share 0.5 + x / 1024 of any screen's width.
TEST_P(EdgeAnchorSceneTest, TheTitlesAndTheStopsEdgeButtonsKeepTheirShareOfTheScreensWidth)
{
    constexpr float kInfoButtonWidth = 200.0f;
    constexpr float kLinkWidth = 200.0f;
    constexpr float kBelowWord = 20.0f;
    TitleMenu* title = nullptr;
    InfoPages* pages = nullptr;
    OpenTheInfoPages(title, pages);
    ASSERT_NE(pages, nullptr);
    const PresentedFrame info(&RunFrame);
    ASSERT_TRUE(info.decoded);
    EXPECT_TRUE(ButtonEdgeAt(info, 0.5f + (kInfoBackButton.x + kInfoButtonWidth / 2.0f) / 1024.0f,
                             kInfoBackButton.y - kBelowWord, true));
    // It answers taps where it is drawn.
    Tap(PlacedAt("Info Back"));
    RunUntilShown(title->switcher, title->mainPanel);

    // The run scene plays the party's records: none without a leader.
    Store::EnsureMembers();
    SceneController::LoadLevel(NewString(RunTexts::kRunScene), true);
    ASSERT_NE(StartedRun(), nullptr);
    auto* stopSwitcher = SceneBehaviour<ScreenSwitcher>("Stop Switcher");
    ASSERT_NE(stopSwitcher, nullptr);
    stopSwitcher->ShowPanelByName(NewString(StopTexts::kStopPanelName));
    RunFrames(20);
    // The departure's popup of the run's first turn lies over the stop on its backdrop: it is closed first.
    if (const std::optional<Vector3f> close = OpenRunPopupCloseButton())
        Tap(*close);
    RunFrames(2);
    const PresentedFrame stop(&RunFrame);
    ASSERT_TRUE(stop.decoded);
    EXPECT_TRUE(ButtonEdgeAt(stop, 0.5f + (kStopTitleLinkButton.x - kLinkWidth / 2.0f) / 1024.0f,
                             kStopTitleLinkButton.y - kBelowWord, false));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, EdgeAnchorSceneTest,
                         ::testing::Values(CGSize{1280.0, 720.0}, CGSize{1024.0, 768.0}), ScreenSizeName);

// The game's screens at the player's default size and on the two phones' (16:9 and 4:3): every control drawn
// lies inside the screen and every label shown reads as it should. The run's edge columns keep to the
// screen's edges, the texts and buttons between them scale their places with its width.
class PhoneScreenSceneTest : public TitleSceneTest, public ::testing::WithParamInterface<CGSize>
{
protected:
    void SetUp() override
    {
        UIScreen::ConfigureMainScreen(GetParam(), 1.0);
        TitleSceneTest::SetUp();
    }

    // Once an achievement's popup, which flies in over every screen and out again, has gone.
    static void ExpectTheScreenReadsWithinItsEdges(const char* screen)
    {
        SCOPED_TRACE(screen);
        const auto popupShown = []
        {
            auto* popups = static_cast<ScriptingArrayOf<MessagePopup*>*>(
                api::Object::FindObjectsOfType(api::SystemTypeOf<MessagePopup>()));
            for (uint64_t index = 0; popups != nullptr && index < popups->length; ++index)
                if ((*popups)[index] != nullptr && (*popups)[index]->shown)
                    return true;
            return false;
        };
        for (int frame = 0; frame < 80 && popupShown(); ++frame)
            RunFrame();
        EXPECT_EQ(ControlsOutsideTheScreen(), "");
        EXPECT_EQ(LabelFaultsShownNow(), "");
    }
    // Every text shown (those whose paths hold the given path fragment, when one is) stands clear of the
    // drawings that are not its own, shown or dimmed.
    static void ExpectTheTextsStandClear(const char* screen, std::string_view pathPart = {})
    {
        SCOPED_TRACE(screen);
        EXPECT_EQ(TextsMeetingOtherDrawings(pathPart), "");
    }
    // The paths of the kit sprites drawn now below the object.
    static std::vector<std::string> SpritesDrawnBelow(api::GameObject* object)
    {
        std::vector<std::string> drawn;
        ScriptingArrayOf<SpriteUI::SpriteRoot*>* sprites = KitSprites();
        for (uint64_t index = 0; sprites != nullptr && index < sprites->length; ++index)
        {
            SpriteUI::SpriteRoot* sprite = (*sprites)[index];
            if (sprite == nullptr || !sprite->get_isActiveAndEnabled() || sprite->hidden ||
                sprite->color.a <= 0.0f)
                continue;
            for (api::Transform* at = sprite->get_transform(); at != nullptr; at = at->get_parent())
                if (at == object->get_transform())
                {
                    drawn.push_back(GameObjectPath(sprite->get_gameObject()));
                    break;
                }
        }
        return drawn;
    }
    // Run popups over the screen closed.
    void CloseTheRunsPopups()
    {
        for (int popup = 0; popup < 4; ++popup)
            if (const std::optional<Vector3f> open = OpenRunPopupCloseButton())
                Tap(*open);
    }
    // The run's stop panel shown, every popup over it closed.
    void ShowTheStopWithItsPopupsClosed()
    {
        auto* stopSwitcher = SceneBehaviour<ScreenSwitcher>("Stop Switcher");
        ASSERT_NE(stopSwitcher, nullptr);
        stopSwitcher->ShowPanelByName(NewString(StopTexts::kStopPanelName));
        RunFrames(20);
        for (int popup = 0; popup < 4; ++popup)
            if (const std::optional<Vector3f> open = OpenRunPopupCloseButton())
                Tap(*open);
        ASSERT_FALSE(OpenRunPopupCloseButton().has_value());
    }
    // Half a line of the game's labels, in pixels of the screen.
    static float HalfALine()
    {
        return game_scenes::kLabelLineHeight * 0.5f * static_cast<float>(GetParam().height) / kRunViewHeight;
    }
    // How far apart in colour the frame's pixels over the region (screen pixels, y up) are, leaving out the
    // boxes given, each grown by four pixels: the most any channel of one differs from the first's.
    static int32_t ColourSpreadOver(const PresentedFrame& frame, const ScreenBox& region,
                                    const std::vector<ScreenBox>& leftOut)
    {
        constexpr float kGrowth = 4.0f;
        std::optional<Rgb> first;
        int32_t spread = 0;
        for (float y = region.bottom; y <= region.top; y += 3.0f)
            for (float x = region.left; x <= region.right; x += 3.0f)
            {
                if (std::any_of(leftOut.begin(), leftOut.end(),
                                [&](const ScreenBox& box)
                                {
                                    return x >= box.left - kGrowth && x <= box.right + kGrowth &&
                                           y >= box.bottom - kGrowth && y <= box.top + kGrowth;
                                }))
                    continue;
                const Rgb pixel =
                    frame.At(static_cast<int32_t>(x), frame.height - 1 - static_cast<int32_t>(y));
                if (!first)
                    first = pixel;
                spread = std::max({spread, std::abs(pixel.r - first->r), std::abs(pixel.g - first->g),
                                   std::abs(pixel.b - first->b)});
            }
        return spread;
    }
    // The box of the kit sprite on the screen, through the camera that draws its layer.
    static ScreenBox ShownBoxOf(SpriteUI::SpriteRoot* sprite)
    {
        return ScreenBoxOf(CameraDrawingLayer(sprite->get_gameObject()->get_layer()), sprite->get_transform(),
                           Plus(sprite->offset, sprite->topLeft), Plus(sprite->offset, sprite->bottomRight));
    }
};

TEST_P(PhoneScreenSceneTest, TheTitleTheSetUpTheRunAndItsStopLieInsideTheScreen)
{
    PrepareSavedRun(2);
    Store::DeleteSlotKeys(0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    ExpectTheScreenReadsWithinItsEdges("title");
    SaveSlotScreen* slots = title->slotScreen;
    ScreenSwitcher* setup = slots->switcher;
    PartyNameEntry* entry = BeginAnEndlessRunsNames(slots, 0);
    ASSERT_NE(entry, nullptr);
    ExpectTheScreenReadsWithinItsEdges("names");
    NameTheParty(entry);
    ExpectTheScreenReadsWithinItsEdges("names given");
    Tap(kPartyConfirmButton);
    RunUntilShown(setup, entry->nextPanel);
    ExpectTheScreenReadsWithinItsEdges("cart");
    ExpectTheTextsStandClear("cart");
    Tap(kOptionConfirmButton);
    ASSERT_NE(ShownStagePicker(), nullptr);
    // The season's popup, flown in over the stage: its badge and its lines stand apart.
    const auto seasonAtItsPlace = []
    {
        auto* popups = static_cast<ScriptingArrayOf<MessagePopup*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<MessagePopup>()));
        for (uint64_t index = 0; popups != nullptr && index < popups->length; ++index)
            if (MessagePopup* popup = (*popups)[index];
                popup != nullptr && popup->shown &&
                Utf8(popup->titleText->get_Text()) == PopupTexts::kStageTitle &&
                api::Vector3::Distance(popup->get_transform()->get_position(), popup->targetPos) < 1.0f)
                return true;
        return false;
    };
    for (int frame = 0; frame < 120 && !seasonAtItsPlace(); ++frame)
        RunFrame();
    ASSERT_TRUE(seasonAtItsPlace());
    ExpectTheTextsStandClear("season popup");
    ExpectTheScreenReadsWithinItsEdges("stage");
    Tap(kStageSuppliesButton);
    PointPool* pool = ShownPointPool();
    ASSERT_NE(pool, nullptr);
    ExpectTheScreenReadsWithinItsEdges("supplies");
    ExpectTheTextsStandClear("supplies");
    for (int point = 0; point < pool->max; ++point)
        Tap(Vector3f(kSupplyPlusX, kSupplyRowTop - kSupplyRowStep * static_cast<float>(point / 10), -2.0f));
    RunFrame();
    Tap(kSupplyFinishButton);
    ASSERT_NE(StartedRun(), nullptr);
    RunFrames(10);
    ExpectTheScreenReadsWithinItsEdges("run");
    // The notice of a "Go" that cannot go, on the travel view (the stop's panels closed, as a departure
    // closes them) beside the medkits' longest line, and the pause menu over the road.
    CloseTheRunsPopups();
    auto* roadSwitcher = SceneBehaviour<ScreenSwitcher>("Stop Switcher");
    ASSERT_NE(roadSwitcher, nullptr);
    roadSwitcher->ShowPanelByName(NewString(StopTexts::kRoadPanelName));
    auto* travelControls = static_cast<ScriptingArrayOf<TravelControls*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<TravelControls>()));
    ASSERT_TRUE(travelControls != nullptr && travelControls->length == 1);
    (*travelControls)[0]->switcher->ShowPanel((*travelControls)[0]->travelPanel);
    RunFrames(10);
    auto* medkit = SceneBehaviour<MedkitPanel>("Medkit Panel");
    ASSERT_NE(medkit, nullptr);
    Store::set_Supply3(9);
    medkit->Refresh();
    SceneController::ShowNotice(NewString(StopTexts::kNoWaterNotice));
    RunFrames(2);
    ExpectTheScreenReadsWithinItsEdges("notice");
    ExpectTheTextsStandClear("notice");
    PressEscape();
    ASSERT_TRUE(SceneController::pauseMenuOpen);
    RunFrames(2);
    ExpectTheScreenReadsWithinItsEdges("pause menu");
    ExpectTheTextsStandClear("pause menu");
    Tap(kPauseResumeButton);
    ASSERT_FALSE(SceneController::pauseMenuOpen);
    auto* stopSwitcher = SceneBehaviour<ScreenSwitcher>("Stop Switcher");
    ASSERT_NE(stopSwitcher, nullptr);
    stopSwitcher->ShowPanelByName(NewString(StopTexts::kStopPanelName));
    RunFrames(20);
    ExpectTheScreenReadsWithinItsEdges("stop");
}

// The title's options on each of their pages, the help's pages, the menu panel and its perks list.
TEST_P(PhoneScreenSceneTest, TheTitlesOptionsPagesTheHelpAndTheMenusLieInsideTheScreen)
{
    OptionsPanel* options = OpenTheTitlesOptions();
    ASSERT_NE(options, nullptr);
    ExpectTheScreenReadsWithinItsEdges("options");
    Tap(kOptionsOpenButton);
    ASSERT_TRUE(options->mainPage->get_activeSelf());
    ExpectTheScreenReadsWithinItsEdges("options' main page");
    Tap(kOptionsDisplayButton);
    ASSERT_TRUE(options->resolutionPage->get_activeSelf());
    RunFrame();
    ExpectTheScreenReadsWithinItsEdges("display page");
    Tap(kOptionsBackButton);
    Tap(kOptionsSaveButton);
    ASSERT_FALSE(SceneController::get_OptionsPanel()->get_activeSelf());

    TitleMenu* title = nullptr;
    InfoPages* pages = nullptr;
    OpenTheInfoPages(title, pages);
    ASSERT_NE(pages, nullptr);
    ExpectTheScreenReadsWithinItsEdges("help");
    Tap(PlacedAt("Info Back"));
    RunUntilShown(title->switcher, title->mainPanel);

    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    ExpectTheScreenReadsWithinItsEdges("menu panel");
    Tap(kMenuTogglesButton);
    auto* perks = SceneBehaviour<ToggleListPanel>("Toggle Panel");
    ASSERT_NE(perks, nullptr);
    RunUntilShown(title->slotScreen->switcher, perks->get_transform()->get_parent()->get_gameObject());
    ExpectTheScreenReadsWithinItsEdges("perks");
}

// The run end: its first line, the record entry's title, leader line and begin button.
TEST_P(PhoneScreenSceneTest, TheRunEndsLinesAndButtonsLieInsideTheScreen)
{
    Store::EnsureMembers();
    SceneController::LoadLevel(NewString(SceneTexts::kGameOverScene), true);
    ASSERT_TRUE(RunUntilLoaded(SceneTexts::kGameOverScene)) << LoadedLevel();
    // The record's begin button shows 2 s on; the season's popup, which flies in over the screen, has gone.
    for (int frame = 0; frame < 60; ++frame)
    {
        SceneController::GameTime += 0.5f;
        RunFrame();
    }
    // Its first line, the won or the lost run's, among the labels read.
    const std::vector<ShownLabel> shown = ShownLabels();
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const ShownLabel& label)
                           { return label.path.ends_with("Won Text") || label.path.ends_with("Lost Text"); }),
              shown.end());
    ExpectTheScreenReadsWithinItsEdges("run end");
}

// Over the title the score table; the run with its first popup open; the stop's repair game as it plays and
// its result, the shop; the crossing.
TEST_P(PhoneScreenSceneTest, TheScoreTableTheRunsPopupTheStopsRepairAndShopAndTheCrossingLieInsideTheScreen)
{
    // Where the pressable control whose path ends with the name lies on the screen.
    const auto control = [](std::string_view name) -> std::optional<CGPoint>
    {
        for (const PressableControl& found : PressableControls())
            if (found.path.ends_with(name))
                return found.point;
        return std::nullopt;
    };
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    ASSERT_FALSE(SpritesDrawnBelow(title->menuPanelB).empty());
    Tap(kMenuScoresButton);
    ASSERT_NE(ScoreTablePanel::get_Instance(), nullptr);
    RunFrames(4);
    ExpectTheScreenReadsWithinItsEdges("score table");
    // The table hides the menu it opens over, every piece of it.
    EXPECT_EQ(SpritesDrawnBelow(title->menuPanelB), std::vector<std::string>());
    const std::optional<CGPoint> closeTable = control("/Close");
    ASSERT_TRUE(closeTable.has_value());
    TapAt(fingers, *closeTable);
    RunFrames(4);

    // A worn cart and spare parts for its repair.
    Store::EnsureMembers();
    Store::Supply12 = 2;
    Store::Condition = 60;
    SceneController::LoadLevel(NewString(RunTexts::kRunScene), true);
    RunController* run = StartedRun();
    ASSERT_NE(run, nullptr);
    std::optional<Vector3f> close;
    for (int frame = 0; frame < 40 && !(close = OpenRunPopupCloseButton()); ++frame)
        RunFrame();
    ASSERT_TRUE(close.has_value());
    ExpectTheScreenReadsWithinItsEdges("run popup");
    Tap(*close);
    // The longest message of the turns wraps within the screen.
    run->ShowMessagePopup(NewString(TurnTexts::kSupply1GoneScripted));
    RunFrames(4);
    ExpectTheScreenReadsWithinItsEdges("long run popup");
    close = OpenRunPopupCloseButton();
    ASSERT_TRUE(close.has_value());
    Tap(*close);

    ShowTheStopWithItsPopupsClosed();
    if (HasFatalFailure())
        return;
    auto* repair = api::Object::FindObjectOfType<RepairGame>();
    ASSERT_NE(repair, nullptr);
    const std::optional<CGPoint> useOne = control("/UseOne");
    ASSERT_TRUE(useOne.has_value());
    TapAt(fingers, *useOne);
    ASSERT_TRUE(repair->playArea->get_activeSelf());
    RunFrames(4);
    ExpectTheScreenReadsWithinItsEdges("repair game");
    for (int frame = 0; frame < 600 && !repair->resultPanel->get_activeSelf(); ++frame)
        RunFrame();
    ASSERT_TRUE(repair->resultPanel->get_activeSelf());
    ExpectTheScreenReadsWithinItsEdges("repair result");
    SceneBehaviour<ScreenSwitcher>("Stop Switcher")->ShowPanelByName(NewString(ShopTexts::kShopPanelName));
    RunFrames(20);
    ExpectTheScreenReadsWithinItsEdges("shop");
    // The supply shop's purchase dialog on its water: its lines and its good's icon stand apart, the amount
    // on the row of its minus and plus, between them.
    SceneBehaviour<ScreenSwitcher>("Stop Switcher")
        ->ShowPanelByName(NewString(ShopTexts::kSupplyShopPanelName));
    RunFrames(20);
    auto* supplies = api::Object::FindObjectOfType<SupplyShopPanel>();
    ASSERT_NE(supplies, nullptr);
    supplies->OpenPurchaseC();
    ASSERT_TRUE(supplies->purchaseDialog->get_activeSelf());
    RunFrames(2);
    ExpectTheScreenReadsWithinItsEdges("purchase dialog");
    ExpectTheTextsStandClear("purchase dialog", "/Purchase Dialog/");
    const std::vector<ShownLabel> dialogLabels = ShownLabels();
    const ShownLabel* amount = ShownLabelOf(dialogLabels, supplies->quantityLabel);
    ASSERT_NE(amount, nullptr);
    const ScreenBox minus = ShownBoxOf(supplies->minusButton);
    const ScreenBox plus = ShownBoxOf(supplies->plusButton);
    EXPECT_TRUE(amount->box.left >= minus.right && amount->box.right <= plus.left &&
                amount->box.bottom >= minus.bottom && amount->box.top <= minus.top)
        << BoxText(amount->box) << " between " << BoxText(minus) << " and " << BoxText(plus);

    Store::Supply9 = 100;
    Store::TurnState = 1;
    SceneController::LoadLevel(NewString(SceneNames::kCrossing), true);
    ASSERT_TRUE(RunUntilLoaded(SceneNames::kCrossing)) << LoadedLevel();
    RunFrames(30);
    ASSERT_NE(api::Object::FindObjectOfType<CrossingInfoPanel>(), nullptr);
    ExpectTheScreenReadsWithinItsEdges("crossing");
}

// The encounter: the record's text and its option, the option's button at least half a line below the text.
TEST_P(PhoneScreenSceneTest, TheEncountersTextAndItsOptionStandApartInsideTheScreen)
{
    Store::EnsureMembers();
    SceneController::PendingEventKey = NewString("1-ford");
    SceneController::LoadLevel(NewString(TimeSkipTexts::kEndingLevelA), true);
    for (int frame = 0; frame < 60 && !api::Object::op_Implicit(EncounterScreen::get_Instance()); ++frame)
        RunFrame();
    ASSERT_NE(EncounterScreen::get_Instance(), nullptr);
    RunFrames(3);
    const std::vector<ShownLabel> shown = ShownLabels();
    const auto body =
        std::find_if(shown.begin(), shown.end(),
                     [](const ShownLabel& label) { return label.path.ends_with("/Body Text"); });
    const auto option =
        std::find_if(shown.begin(), shown.end(),
                     [](const ShownLabel& label) { return label.text == ContentTexts::kWordLeave; });
    ASSERT_NE(body, shown.end());
    ASSERT_NE(option, shown.end());
    ASSERT_NE(option->control, nullptr);
    const ScreenBox buttonBox = ShownBoxOf(option->control);
    EXPECT_GE(body->box.bottom - buttonBox.top, HalfALine())
        << BoxText(body->box) << " over " << BoxText(buttonBox);
    ExpectTheScreenReadsWithinItsEdges("encounter");
}

// The endless run's two offers at their longest, a shorter way on three lines: each offer's lines end at
// least half a line above its accept button, which meets no other label shown (the pace lines below it).
TEST_P(PhoneScreenSceneTest, TheEndlessOffersLinesEndAboveTheirAcceptButtons)
{
    Store::EnsureMembers();
    for (int32_t member = 0; member < 5; ++member)
        Store::SetMemberName(NewString(kPartyNames[member]), member);
    Store::RunMode = true;
    SceneController::LoadLevel(NewString(RunTexts::kRunScene), true);
    ASSERT_NE(StartedRun(), nullptr);
    RunFrames(5);
    for (int popup = 0; popup < 4; ++popup)
        if (const std::optional<Vector3f> open = OpenRunPopupCloseButton())
            Tap(*open);
    auto* play = api::Object::FindObjectOfType<PlayScreen>();
    ASSERT_NE(play, nullptr);
    for (SpriteUI::SpriteText* info : {play->offerInfoLabel0, play->offerInfoLabel1})
        if (const std::string text = Utf8(info->get_Text());
            text.find(RouteScreenTexts::kHighlightNote) == std::string::npos)
            info->set_Text(NewString(text + GreenNote(RouteScreenTexts::kHighlightNote)));
    RunFrames(2);
    const std::vector<ShownLabel> shown = ShownLabels();
    for (const char* number : {"1", "2"})
    {
        SCOPED_TRACE(number);
        const auto info = std::find_if(shown.begin(), shown.end(),
                                       [&](const ShownLabel& label) {
                                           return label.path.ends_with(std::string("/Offer Info ") + number);
                                       });
        const auto accept = std::find_if(
            shown.begin(), shown.end(),
            [&](const ShownLabel& label)
            { return label.path.find(std::string("/Accept Offer ") + number + "/") != std::string::npos; });
        ASSERT_NE(info, shown.end());
        ASSERT_NE(accept, shown.end());
        ASSERT_NE(accept->control, nullptr);
        const ScreenBox buttonBox = ShownBoxOf(accept->control);
        EXPECT_GE(info->box.bottom - buttonBox.top, HalfALine())
            << BoxText(info->box) << " over " << BoxText(buttonBox);
        for (const ShownLabel& label : shown)
        {
            if (&label == &*accept)
                continue;
            EXPECT_TRUE(label.box.right <= buttonBox.left || label.box.left >= buttonBox.right ||
                        label.box.top <= buttonBox.bottom || label.box.bottom >= buttonBox.top)
                << label.path << " at " << BoxText(label.box) << " meets " << BoxText(buttonBox);
        }
    }
    ExpectTheScreenReadsWithinItsEdges("offers");
}

// The guided practice's walking hint, shown once its view moves on, with one of the field's objects (its
// runners, the practice's rocks, its scenery) passing under its words: they still read.
TEST_P(PhoneScreenSceneTest, ThePracticesWalkingHintReadsOverTheFieldPassingBelowIt)
{
    FieldController* field = SetOutIntoThePractice();
    ASSERT_NE(field, nullptr);
    field->HideKind7Extra();
    ASSERT_TRUE(field->practiceHintC->get_gameObject()->get_activeSelf());
    FieldObject* piece = nullptr;
    for (int32_t index = 0; index < field->fieldObjects->GetCount() && piece == nullptr; ++index)
        if (FieldObject* object = (*field->fieldObjects)[index]; object != field->goalMarker)
            piece = object;
    ASSERT_NE(piece, nullptr);
    const api::Vector3 hint = field->practiceHintC->get_transform()->get_position();
    const api::Vector3 at = piece->get_transform()->get_position();
    piece->get_transform()->set_position({hint.x, hint.y, at.z});
    RunFrames(2);
    ExpectTheTextsStandClear("walking hint", "/Practice Hint C");
}

// The phones' screens' tests that read the presented frame: multisampled.
class PhoneScreenPixelTest : public PhoneScreenSceneTest
{
protected:
    PhoneScreenPixelTest() { KeepTheQualityLevel(); }
};

// The stop's repair menu: around its words and around its buttons the travel view dimmed below them does not
// show, the frame is one plain colour there.
TEST_P(PhoneScreenPixelTest, TheStopsRepairMenuHidesTheTravelViewBetweenItsWordsAndButtons)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    Store::EnsureMembers();
    for (int32_t member = 0; member < 5; ++member)
        Store::SetMemberName(NewString(kPartyNames[member]), member);
    Store::Supply12 = 10;
    Store::Condition = 60;
    SceneController::LoadLevel(NewString(RunTexts::kRunScene), true);
    ASSERT_NE(StartedRun(), nullptr);
    ShowTheStopWithItsPopupsClosed();
    if (HasFatalFailure())
        return;
    auto* repair = api::Object::FindObjectOfType<RepairGame>();
    ASSERT_NE(repair, nullptr);
    ASSERT_TRUE(repair->menu->get_activeInHierarchy());
    std::vector<ScreenBox> words;
    for (const ShownLabel& label : ShownLabels())
        if (label.path.find("/Repair Menu/") != std::string::npos && !label.text.empty() &&
            label.control == nullptr)
            words.push_back(label.box);
    ASSERT_FALSE(words.empty());
    std::vector<ScreenBox> buttons;
    for (uint64_t index = 0; index < repair->amountButtons->length; ++index)
        buttons.push_back(ShownBoxOf((*repair->amountButtons)[index]));
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    // The words' row and the buttons' block each lie on their card: around them, one plain colour.
    for (const std::vector<ScreenBox>* own : {&words, &buttons})
    {
        ScreenBox region = own->front();
        for (const ScreenBox& box : *own)
            region = {std::min(region.left, box.left), std::min(region.bottom, box.bottom),
                      std::max(region.right, box.right), std::max(region.top, box.top)};
        EXPECT_LE(ColourSpreadOver(frame, region, *own), 8) << BoxText(region);
    }
    ExpectTheScreenReadsWithinItsEdges("repair menu");
}

// A set-up continued from its slot's new-run options, which stay open below it, at a closed stage: where an
// open stage shows its two start buttons, no dimmed button of the title shows, the frame is one plain colour.
TEST_P(PhoneScreenPixelTest, AClosedStageShowsNoDimmedButtonWhereItsStartButtonsWouldBe)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    TitleMenu* title = nullptr;
    ContinueASetUpAtItsStartOptions(title);
    ASSERT_NE(title, nullptr);
    Tap(kStartOptionButtons[0]);
    StagePicker* stages = ShownStagePicker();
    ASSERT_NE(stages, nullptr);
    Tap(kStageNextButton);
    RunFrames(2);
    ASSERT_FALSE(stages->startObject->get_activeSelf());
    ASSERT_TRUE(title->slotScreen->newRunOptions->get_activeSelf());
    api::Camera* camera = CameraDrawingLayer(stages->get_gameObject()->get_layer());
    ASSERT_NE(camera, nullptr);
    const ScreenBox startButtons = ScreenBoxOf(
        camera, stages->get_transform(),
        {kStageBeginButton.x - 100.0f, kStageBeginButton.y + 30.0f, kStageBeginButton.z},
        {kStageSuppliesButton.x + 100.0f, kStageSuppliesButton.y - 30.0f, kStageSuppliesButton.z});
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    EXPECT_LE(ColourSpreadOver(frame, startButtons, {}), 8) << BoxText(startButtons);
    ExpectTheScreenReadsWithinItsEdges("closed stage");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, PhoneScreenSceneTest,
                         ::testing::Values(CGSize{1280.0, 720.0}, CGSize{1136.0, 640.0},
                                           CGSize{2048.0, 1536.0}),
                         ScreenSizeName);
INSTANTIATE_TEST_SUITE_P(PhoneSizes, PhoneScreenPixelTest,
                         ::testing::Values(CGSize{1280.0, 720.0}, CGSize{1136.0, 640.0},
                                           CGSize{2048.0, 1536.0}),
                         ScreenSizeName);

TEST_F(TitleSceneTest, ATappedSavedSlotContinuesIntoTheRunWhereEscapePausesAndTheMenuReturnsToTheTitle)
{
    PrepareSavedRun(1);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    EXPECT_EQ(Utf8((*slots->slotButtons)[1]->get_Text()).substr(0, 3), "Ada");

    Tap(kSlotButtonPositions[1]);
    EXPECT_EQ(Store::get_StoreIntD(), 1);
    ASSERT_NE(StartedRun(), nullptr);
    EXPECT_EQ(Utf8((*Store::Members)[0]->Name), "Ada");

    api::GameObject* pauseRoot = SceneController::get_UiRoot();
    ASSERT_NE(pauseRoot, nullptr);
    EXPECT_FALSE(pauseRoot->get_activeSelf());
    PressEscape();
    EXPECT_TRUE(pauseRoot->get_activeSelf());
    EXPECT_TRUE(SceneController::pauseMenuOpen);
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);

    // The menu's button back to the title.
    Tap(kPauseTitleButton);
    EXPECT_FALSE(pauseRoot->get_activeSelf());
    EXPECT_FALSE(SceneController::pauseMenuOpen);
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
    ASSERT_TRUE(RunUntilLoaded(TitleTexts::kTitleScene));
    EXPECT_NE(TitleMenu::get_Instance(), nullptr);
}

// A saved slot tapped continues its run; while its level loads, an empty slot tapped and a new run started
// there change nothing: the run loads with its own party in its own slot, each medkit button naming its
// member.
TEST_F(TitleSceneTest, WhileAContinuedRunLoadsNoOtherSlotStartsANewRunUnderIt)
{
    Store::DeleteSlotKeys(2);
    const char* members[] = {"Ben", "Cy", "Dot", "Eve"};
    for (int32_t slot = 1; slot <= 4; ++slot)
        Store::SetMemberName(NewString(members[slot - 1]), slot);
    PrepareSavedRun(1);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    ASSERT_EQ(Utf8((*slots->slotButtons)[2]->get_Text()), TitleTexts::kEmptySlotText);
    Tap(kSlotButtonPositions[1]);
    ASSERT_TRUE(SceneController::IsTransitionActive());
    Tap(kSlotButtonPositions[2]);
    EXPECT_FALSE(slots->newRunOptions->get_activeSelf());
    // The new run's choice, had it shown, would empty the party of the run that loads.
    slots->newRunOptions->SetActive(true);
    Tap(kNewRunButton);
    RunController* run = StartedRun();
    ASSERT_NE(run, nullptr);
    RunFrames(5);
    EXPECT_EQ(Store::get_StoreIntD(), 1);
    EXPECT_FALSE(Store::ScriptedRun);
    auto* medkit = SceneBehaviour<MedkitPanel>("Medkit Panel");
    ASSERT_NE(medkit, nullptr);
    const char* party[] = {"Ada", "Ben", "Cy", "Dot", "Eve"};
    for (uint64_t slot = 0; slot < std::size(party); ++slot)
        EXPECT_EQ(Utf8((*medkit->memberButtons)[slot]->get_Text()), party[slot]) << slot;
}

TEST_F(TitleSceneTest, AContinuedRunShowsItsTravelControlsByTheirWordsWithNoLabelFault)
{
    // The whole party named, as the names panel leaves it: the medkit's buttons show the members' names, the
    // longest of the default names whole, a longer typed one shortened within its button.
    const char* members[] = {"Ben", "Bartholomew", "Dot", "Evangeline of the Ford"};
    for (int32_t slot = 1; slot <= 4; ++slot)
        Store::SetMemberName(NewString(members[slot - 1]), slot);
    PrepareSavedRun(1);
    ASSERT_NE(ShownTitle(), nullptr);
    Tap(kSlotButtonPositions[1]);
    ASSERT_NE(StartedRun(), nullptr);
    RunFrames(10);
    // The departure's popup of the run's first turn lies over the travel controls: it is closed first.
    if (const std::optional<Vector3f> close = OpenRunPopupCloseButton())
        Tap(*close);
    RunFrames(2);
    std::vector<std::string> texts;
    for (const ShownLabel& label : ShownLabels())
        texts.push_back(label.text);
    for (const char* word : {"Go", "Stop", "Pause"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), word), texts.end()) << word;
    EXPECT_EQ(LabelFaultsShownNow(), "");

    // The mini map's dots show once its button draws it, each in the mini map's own corner, clear of the
    // view's middle.
    GameObject* markersObject = FindSceneGameObject("Markers");
    ASSERT_NE(markersObject, nullptr);
    api::Transform* markers =
        static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(markersObject))->get_transform();
    const auto shownDots = [&]
    {
        std::vector<api::Vector3> shown;
        for (int32_t index = 0; index < markers->get_childCount(); ++index)
            if (markers->GetChild(index)->get_gameObject()->get_activeInHierarchy())
                shown.push_back(markers->GetChild(index)->get_position());
        return shown;
    };
    EXPECT_TRUE(shownDots().empty());
    Tap(kMiniMapButton);
    RunFrames(2);
    const std::vector<api::Vector3> dots = shownDots();
    EXPECT_FALSE(dots.empty());
    for (const api::Vector3& dot : dots)
    {
        EXPECT_NEAR(dot.x, kMiniMapOrigin.x, 60.0f);
        EXPECT_NEAR(dot.y, kMiniMapOrigin.y, 130.0f);
    }
    EXPECT_EQ(LabelFaultsShownNow(), "");
}

// The run's open popups under the run controller closed: a message closes, a choice closes and resumes. The
// texts of the messages closed.
std::vector<std::string> CloseOpenPopups(RunController* run)
{
    std::vector<std::string> closed;
    api::Transform* children = run->get_transform();
    for (int32_t i = 0; i < children->get_childCount(); ++i)
    {
        api::Transform* child = children->GetChild(i);
        if (!child->get_gameObject()->get_activeSelf())
            continue;
        if (auto* choice = child->GetComponent<EndingPopup>())
            choice->CloseAndResume();
        else if (auto* message = child->GetComponent<EventPopup>())
        {
            if (message->messageText != nullptr)
                closed.push_back(Utf8(message->messageText->get_Text()));
            message->Close();
        }
    }
    return closed;
}

TEST_F(TitleSceneTest, AContinuedRunTravelsFromTheTitleShowsItsNoticeAndStopsToTheStopPanel)
{
    PrepareSavedRun(1);
    Store::SetMemberName(NewString("Bo"), 1);
    Store::TravelLevel = 0;
    Store::Supply1 = 100.0f;
    Store::Supply2 = 500;
    // 30 units along the road from the start entry to the first (at 120). A save made outside the run scene
    // writes the current entry as the store finds it there, the default entry 0, so the run scene locates the
    // party on the route again from the travelled distance as it starts.
    Store::StoreIntB = 30;
    Store::TurnState = 4;
    Store::Save(false, false);
    Store::LoadedSlot = 1;
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kSlotButtonPositions[1]);
    RunController* run = StartedRun();
    ASSERT_NE(run, nullptr);
    TravelScreen* travel = run->travelView;
    ASSERT_TRUE(api::Object::op_Implicit(travel));
    RunFrame();
    EXPECT_TRUE(SceneController::RunActive);
    // The stats show in place of the party's status display.
    travel->statusDisplay->get_gameObject()->SetActive(false);
    travel->statsText->get_gameObject()->SetActive(true);

    // Go: the party moves and the turns run; the stats follow the distance travelled. Seeded draws: the
    // turns' events are the same every run (unseeded, a turn could raise an ending event, whose close loads a
    // scene of its own, or an event still holding the screen when the trade panel is tapped).
    SeedDraws(1);
    Tap(kTravelGoButton);
    EXPECT_TRUE(run->moving);
    EXPECT_TRUE(travel->labelAnimating);
    const int32_t startDistance = Store::StoreIntB;
    const int32_t startHours = Store::HoursElapsed;
    // The turns run until three have passed or the party stands at the first entry (the arrival, which waits
    // for the arrival presenter).
    for (int frame = 0; frame < 600 && Store::HoursElapsed < startHours + 3 && Store::TurnState != 1; ++frame)
    {
        SceneController::GameTime += 1.0f;
        RunFrame();
        CloseOpenPopups(run);
    }
    EXPECT_EQ(Store::EntryIndex, 1);
    EXPECT_EQ(Store::HoursElapsed, startHours + 3);
    EXPECT_NE(Store::TurnState, 1);
    EXPECT_GT(Store::StoreIntB, startDistance);
    EXPECT_EQ(Store::StoreIntE, Store::StoreIntB);
    const std::string stats = Utf8(travel->statsText->summaryText->get_Text());
    EXPECT_NE(stats.find(std::to_string(Store::StoreIntB)), std::string::npos) << stats;

    // A notice shows on the notice label while the travel screen is up.
    SceneController::ShowNotice(NewString("A wheel creaks"));
    EXPECT_TRUE(SceneController::NoticeShown);
    GameObject* notice = FindSceneGameObject("Notice(Clone)");
    ASSERT_NE(notice, nullptr);
    auto* label =
        static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(notice))->GetComponent<NoticeLabel>();
    EXPECT_EQ(Utf8(label->label->get_Text()), "A wheel creaks");

    // A sale at the trade panel, shown as a stop's panel shows it: 20 of kind 8 at 9 a unit's worth of 3,
    // raised to 40 and confirmed.
    Store::Supply8 = 45;
    const int32_t startMoney = Store::Supply9;
    (*RecordFactory::Prices)[0] = 9;
    GameObject* tradeObject = FindSceneGameObject("Trade Panel");
    ASSERT_NE(tradeObject, nullptr);
    auto* trade =
        static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(tradeObject))->GetComponent<TradePanel>();
    ASSERT_TRUE(api::Object::op_Implicit(trade));
    trade->get_gameObject()->SetActive(true);
    RunFrame();
    ASSERT_TRUE(trade->sellButton8->get_InputEnabled());
    Tap(kTradeSellButtons[0]);
    ASSERT_TRUE(trade->dealPanel->get_activeSelf());
    EXPECT_EQ(trade->amount, 20);
    Tap(kTradeDealButtons[0]);
    EXPECT_EQ(trade->amount, 40);
    Tap(kTradeDealButtons[2]);
    EXPECT_EQ(Store::Supply8, 5);
    EXPECT_EQ(Store::Supply9, startMoney + RecordFactory::GetSellValue(8, 2));
    EXPECT_GT(Store::Supply9, startMoney);
    trade->get_gameObject()->SetActive(false);

    // Stop: the party halts and the stop panel shows behind the cover.
    Tap(kTravelStopButton);
    EXPECT_FALSE(run->moving);
    EXPECT_FALSE(travel->labelAnimating);
    ScreenSwitcher* stops = travel->stopSwitcher;
    api::GameObject* stopPanel = (*stops->entries)[1]->panelObject;
    for (int frame = 0; frame < 20 && stops->currentPanel != stopPanel; ++frame)
        RunFrame();
    EXPECT_EQ(stops->currentPanel, stopPanel);
}

TEST_F(
    TitleSceneTest,
    ANewEndlessRunNamesItsPartyChoosesItsCartStageAndSuppliesSetsOutForItsFirstOfferAndTakesTheSecondAtItsStop)
{
    // The save file outlives the test process: slot 0 starts empty.
    Store::DeleteSlotKeys(0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    ASSERT_EQ(Utf8((*slots->slotButtons)[0]->get_Text()), TitleTexts::kEmptySlotText);
    ScreenSwitcher* setup = slots->switcher;

    // The empty slot offers a new run; the endless run's panel goes on to the party name entry.
    Tap(kSlotButtonPositions[0]);
    ASSERT_TRUE(slots->newRunOptions->get_activeSelf());
    Tap(kEndlessRunButton);
    EXPECT_FALSE(slots->newRunOptions->get_activeSelf());
    EXPECT_TRUE(Store::RunMode);
    RunUntilShown(setup, slots->endlessPanel);
    Tap(kEndlessNamesButton);
    PartyNameEntry* entry = ShownPartyNameEntry();
    ASSERT_NE(entry, nullptr);
    NameTheParty(entry);
    ASSERT_TRUE(entry->confirmButton->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(slots->endlessPanel->get_activeSelf());
    Tap(kPartyConfirmButton);
    for (size_t index = 0; index < std::size(kPartyNames); ++index)
        EXPECT_EQ(Utf8((*Store::Members)[index]->Name), kPartyNames[index]) << index;
    // The endless start: out of the set-up, at distance 0.
    EXPECT_FALSE(Store::ScriptedRun);
    EXPECT_EQ(Store::ScriptedStep, 0);

    // The cart: option 2's button, then the confirm, which goes on to the stage picker in the endless set-up.
    api::GameObject* optionPanel = entry->nextPanel;
    RunUntilShown(setup, optionPanel);
    auto* options = SceneBehaviour<OptionSelectScreen>("Option Select");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(Store::StoreIntA, 0);
    Tap(kOptionButtons[1]);
    EXPECT_EQ(Store::StoreIntA, 2);
    EXPECT_EQ(Utf8(options->descriptionText->get_Text()), Utf8(Store::GetOptionText(2)));
    ASSERT_TRUE(options->confirmObject->get_activeSelf());
    Tap(kOptionConfirmButton);
    EXPECT_EQ(Store::ScriptedStep, 100);
    RunUntilShown(setup, options->endlessPanel);

    // The stage: stage 1 is closed, stage 0 open; on to the supplies.
    auto* stages = SceneBehaviour<StagePicker>("Stage Picker");
    ASSERT_NE(stages, nullptr);
    RunFrames(2);
    Tap(kStageNextButton);
    EXPECT_EQ(stages->selection, 1);
    EXPECT_TRUE(stages->lockObject->get_activeSelf());
    EXPECT_FALSE(stages->startObject->get_activeSelf());
    Tap(kStagePreviousButton);
    EXPECT_EQ(stages->selection, 0);
    EXPECT_TRUE(stages->startObject->get_activeSelf());
    EXPECT_EQ(Store::StageIndex, 0);
    Tap(kStageSuppliesButton);

    // The supplies: the endless run's level 1 has 18 points, ten on kind 2, four on kind 1 and four on
    // kind 9.
    PointPool* pool = ShownPointPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->max, 18);
    const auto plusOf = [](size_t row)
    { return Vector3f(kSupplyPlusX, kSupplyRowTop - kSupplyRowStep * static_cast<float>(row), -2.0f); };
    for (int point = 0; point < 11; ++point)
        Tap(plusOf(1));
    for (int point = 0; point < 4; ++point)
        Tap(plusOf(0));
    for (int point = 0; point < 5; ++point)
        Tap(plusOf(7));
    EXPECT_EQ(pool->used, 18);
    RunFrame();
    Tap(kSupplyFinishButton);

    // The run scene at distance 0 with those supplies.
    RunController* run = StartedRun();
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(Store::ScriptedRun);
    EXPECT_EQ(Store::StoreIntB, 0);
    EXPECT_EQ(Store::Supply2, 10 * kSupplyRowAmounts[1]);
    EXPECT_EQ(Store::Supply9, 4 * kSupplyRowAmounts[7]);
    EXPECT_EQ(Store::Supply12, 10);
    EXPECT_EQ(Store::Supply1, static_cast<float>(4 * kSupplyRowAmounts[0]));
    EXPECT_FALSE(Store::StoreFlagC);
    EXPECT_FALSE(Store::StoreFlagD);
    EXPECT_EQ(Store::StoreIntA, 2);
    EXPECT_EQ(Utf8((*Store::Members)[0]->Name), kPartyNames[0]);

    // Its route screen offers two destinations, each named with its distance (the labels, each a name
    // and its distance, the stay's two offers); a new party has no way ahead yet, so its first turn takes
    // the first offer for it: the destination, at its distance.
    TravelScreen* travel = run->travelView;
    ASSERT_TRUE(api::Object::op_Implicit(travel));
    RunFrame();
    auto* route = SceneBehaviour<PlayScreen>("Route Screen");
    ASSERT_NE(route, nullptr);
    const auto expectTheOffersNamedWithTheirDistances = [route](const char* where)
    {
        SpriteUI::SpriteText* offerNames[] = {route->offerNameLabel0, route->offerNameLabel1};
        SpriteUI::SpriteText* offerInfos[] = {route->offerInfoLabel0, route->offerInfoLabel1};
        for (uint64_t offer = 0; offer < 2; ++offer)
        {
            EXPECT_FALSE(Utf8(offerNames[offer]->get_Text()).empty()) << where << " " << offer;
            EXPECT_NE(
                Utf8(offerInfos[offer]->get_Text()).find(std::to_string((*route->offerDistance)[offer])),
                std::string::npos)
                << where << " " << Utf8(offerInfos[offer]->get_Text());
        }
    };
    expectTheOffersNamedWithTheirDistances("start");
    const std::string firstOffer = Utf8(route->offerNameLabel0->get_Text());
    const int32_t firstDistance = (*route->offerDistance)[0];
    EXPECT_EQ(Utf8(static_cast<ScriptingString*>(Store::ScheduledObject)), firstOffer);
    EXPECT_EQ(Store::ScheduledAt, firstDistance);
    EXPECT_FALSE(route->offersRoot->get_activeInHierarchy()) << "the offers are spent on the road";

    // The road: the departure's notice names the offer, the party goes and an hour passes (seeded draws, as
    // in the continued run's test), then every turn on to the offer's end, where the party arrives at the
    // stop of that name.
    SeedDraws(1);
    std::vector<std::string> shown = CloseOpenPopups(run);
    RunFrames(2);
    Tap(kTravelGoButton);
    EXPECT_TRUE(run->moving);
    const auto travelUntil = [&](const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 3000 && !done(); ++frame)
        {
            SceneController::GameTime += 1.0f;
            RunFrame();
            for (std::string& text : CloseOpenPopups(run))
                shown.push_back(std::move(text));
        }
    };
    const int32_t startHours = Store::HoursElapsed;
    travelUntil([&] { return Store::HoursElapsed != startHours; });
    EXPECT_GT(Store::HoursElapsed, startHours);
    EXPECT_GT(Store::StoreIntB, 0);
    EXPECT_LT(Store::StoreIntB, firstDistance);
    const std::string notice =
        std::to_string(firstDistance) + std::string(RunTexts::kDistanceTo) + firstOffer;
    EXPECT_NE(std::find(shown.begin(), shown.end(), notice), shown.end()) << notice;
    travelUntil([] { return Store::TurnState == Store::kArrivedPhase; });
    ASSERT_EQ(Store::TurnState, Store::kArrivedPhase);
    ArrivalPresenter* presenter = run->arrivalPresenter;
    travelUntil([&] { return Store::TurnState == Store::kStayingPhase; });
    EXPECT_EQ(Store::StoreIntB, firstDistance);
    ASSERT_TRUE(RunFramesUntil([&] { return presenter->get_gameObject()->get_activeInHierarchy(); }, 40));
    SpriteUI::SpriteText* stopName = presenter->modeLabelA->get_gameObject()->get_activeInHierarchy()
                                         ? presenter->modeLabelA
                                         : presenter->modeLabelB;
    EXPECT_EQ(Utf8(stopName->get_Text()), firstOffer);

    // Past the arrival the stop's route screen offers two destinations of its own: a touch on the second's
    // accept button makes it the destination, at its distance from the stop, and the party leaves (seeded
    // draws: straight onto the road).
    Tap(kArrivalContinueButton);
    ASSERT_TRUE(RunFramesUntil([&] { return presenter->stopPanel->get_activeInHierarchy(); }, 100));
    ASSERT_TRUE(route->offersRoot->get_activeInHierarchy());
    expectTheOffersNamedWithTheirDistances("the stop");
    const std::string secondOffer = Utf8(route->offerNameLabel1->get_Text());
    SeedDraws(1);
    Tap(kOfferCorners[1] + kOfferAcceptOffset);
    EXPECT_EQ(Store::TurnState, 4) << "the seeded departure sets out on the road";
    EXPECT_EQ(Utf8(static_cast<ScriptingString*>(Store::ScheduledObject)), secondOffer);
    EXPECT_EQ(Store::ScheduledAt, firstDistance + (*route->offerDistance)[1]);
    EXPECT_EQ(Store::EntryHistory->GetCount(), 2);
    travelUntil([&] { return Store::StoreIntB > firstDistance; });
    EXPECT_GT(Store::StoreIntB, firstDistance);
}

// A new run's departure starts its practice field, played by touches alone: each runner shot by a drag from
// the traveller toward it, a runner that reaches the traveller holding it only for a moment, until the
// practice's thrower finishes the last wave and the practice ends in the set-up's scene.
// The endless run named by slots: the new-run panel's link opens the slot name entry, whose slots hold five
// default names as it first shows; the leader's draw gives one the companions do not hold, an edited slot
// keeps the name typed into the field moved onto it, and the confirm names the party from the slots, saves
// the endless start with the names and shows the option screen.
TEST_F(TitleSceneTest, TheSlotNameEntryAnswersItsRowsTapsAndItsConfirmSavesTheSlotsNames)
{
    Store::DeleteSlotKeys(0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    ScreenSwitcher* setup = slots->switcher;
    ASSERT_NE(BeginAnEndlessRunsNames(slots, 0), nullptr);
    GameObject* panelObject = FindSceneGameObject(kSlotNamesPanelName);
    ASSERT_NE(panelObject, nullptr);
    auto* panel = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(panelObject));
    Tap(PlacedAt("Name Slots"));
    RunUntilShown(setup, panel);
    auto* entry = SceneBehaviour<SlotTextEntryB>("Slot Name Entry");
    ASSERT_NE(entry, nullptr);
    const auto slotText = [&](size_t slot) { return Utf8((*entry->slots)[slot]->get_Text()); };
    std::set<std::string> shown;
    for (size_t slot = 0; slot < 5; ++slot)
    {
        EXPECT_NE(slotText(slot), "") << slot;
        EXPECT_NE(slotText(slot), NameEntryTexts::kNoNameLeft) << slot;
        shown.insert(slotText(slot));
    }
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_TRUE(entry->confirmButton->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(entry->fieldHint->get_activeSelf());
    EXPECT_FALSE(entry->focusIndicator->get_activeSelf());

    Tap(PlacedAt("Slot Draw"));
    for (size_t slot = 1; slot < 5; ++slot)
        EXPECT_NE(slotText(0), slotText(slot)) << slot;
    EXPECT_NE(slotText(0), "");

    SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance();
    Tap(PlacedAt("Slot Edit 2"));
    // The tap's handler gives the field the focus; its keyboard and the typing mark show a frame later.
    RunFrames(2);
    ASSERT_EQ(manager->get_FocusObject(), entry->Field()->AsUIObject());
    EXPECT_EQ(slotText(2), "");
    EXPECT_FALSE(entry->confirmButton->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(entry->fieldHint->get_activeSelf());
    EXPECT_TRUE(entry->focusIndicator->get_activeSelf());
    TypeIntoKeyboard("Zed");
    PressReturn();
    EXPECT_EQ(slotText(2), "Zed");
    EXPECT_EQ(entry->editIndex, -1);
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    EXPECT_FALSE(entry->focusIndicator->get_activeSelf());
    ASSERT_TRUE(entry->confirmButton->get_gameObject()->get_activeSelf());

    std::vector<std::string> named;
    for (size_t slot = 0; slot < 5; ++slot)
        named.push_back(slotText(slot));
    Tap(PlacedAt("Slot Names Confirm"));
    for (size_t slot = 0; slot < 5; ++slot)
        EXPECT_EQ(Utf8((*Store::Members)[slot]->Name), named[slot]) << slot;
    EXPECT_FALSE(Store::ScriptedRun);
    const std::string saved =
        PersistenceStore::GetString(std::string(StateTexts::kRunTextPrefix) + "0").value_or("");
    for (const std::string& name : named)
        EXPECT_NE(saved.find(name), std::string::npos) << name;
    RunUntilShown(setup, entry->confirmPanel);
}

TEST_F(TitleSceneTest,
       ANewRunSetsOutIntoThePracticeFieldWhoseRunnersAreShotHoldTheTravellerAMomentAndEndInTheSetUp)
{
    // Shots a previous run kept: the new run drops them, and its practice shoots from a count of its own.
    Store::Supply8 = 53;
    FieldController* field = SetOutIntoThePractice();
    ASSERT_NE(field, nullptr) << LoadedLevel();
    EXPECT_EQ(field->areaKind, 9);
    EXPECT_EQ(Store::Supply8, 999);
    EXPECT_TRUE(Store::ScriptedRun);
    EXPECT_TRUE(FieldController::AimInputOpen) << "a field played from the run takes the player's aim";

    // The practice's waves come for the traveller.
    auto* actor = api::AsInstanceOf<AimingActor>(field->player);
    ASSERT_NE(actor, nullptr);
    const auto runners = [&] { return LiveRunners(field); };
    const auto shootAt = [&](ChaseRunner* runner) { ShootByDrag(actor, runner); };

    // The first wave's one runner, shot: the practice sends its second wave.
    RunFrames(2);
    ASSERT_EQ(Store::ScriptedStep, 2);
    ASSERT_EQ(runners().size(), 1u);
    for (int shot = 0; shot < 4 && Store::ScriptedStep == 2; ++shot)
        shootAt(runners().front());
    ASSERT_GE(Store::ScriptedStep, 3) << console->All();

    // The second wave's runners left to reach the traveller: each holds it for a moment and lets it go, and
    // the traveller stays where it stood (the push of their contact does not carry it off).
    RunFrames(2);
    ASSERT_EQ(Store::ScriptedStep, 4);
    const api::Vector3 stood = actor->get_transform()->get_position();
    bool held = false;
    for (int frame = 0; frame < 2000 && !held; ++frame)
    {
        RunFrame();
        held = actor->frozen;
    }
    ASSERT_TRUE(held) << "a runner reached the traveller";
    for (int frame = 0; frame < 400 && actor->frozen; ++frame)
        RunFrame();
    EXPECT_FALSE(actor->frozen) << "the runner's hold lets go";
    const api::Vector3 after = actor->get_transform()->get_position();
    EXPECT_LT(std::hypot(after.x - stood.x, after.y - stood.y), 60.0f);

    // Its runners shot, the practice goes on to its third wave.
    for (int shot = 0; shot < 12 && Store::ScriptedStep == 4; ++shot)
    {
        const std::vector<ChaseRunner*> left = runners();
        if (left.empty())
            RunFrames(10);
        else
            shootAt(left.front());
    }
    ASSERT_GE(Store::ScriptedStep, 5) << console->All();

    // The third wave comes with one shot left: once it is spent the practice's thrower joins the traveller
    // and downs the rest, and the practice ends in the set-up's scene.
    RunFrames(2);
    ASSERT_EQ(Store::ScriptedStep, 6);
    EXPECT_EQ(Store::Supply8, 1);
    for (int shot = 0; shot < 4 && Store::ScriptedStep == 6; ++shot)
        if (const std::vector<ChaseRunner*> left = runners(); !left.empty())
            shootAt(left.front());
    ASSERT_EQ(Store::ScriptedStep, 7) << console->All();
    ASSERT_TRUE(RunUntilLoaded(ActorTexts::kPracticeEndScene, 4000)) << LoadedLevel() << console->All();
    EXPECT_EQ(Store::ScriptedStep, 8);

    // The title goes on with the set-up: the stage and the supplies, then into the run.
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    RunUntilShown(slots->switcher, slots->resumePanelA);
    Tap(kResumeOnButton);
    ASSERT_NE(ShownStagePicker(), nullptr);
    Tap(kStageSuppliesButton);
    PointPool* pool = ShownPointPool();
    ASSERT_NE(pool, nullptr);
    // Every point spent, row by row as far as each row takes them.
    for (size_t row = 0; row < std::size(kSupplyRowAmounts) && pool->used < pool->max; ++row)
        for (int point = 0; point < pool->max && pool->used < pool->max; ++point)
            Tap({kSupplyPlusX, kSupplyRowTop - kSupplyRowStep * static_cast<float>(row), -2.0f});
    ASSERT_EQ(pool->used, pool->max);
    RunFrame();
    Tap(kSupplyFinishButton);
    EXPECT_NE(StartedRun(), nullptr) << LoadedLevel() << console->All();
    EXPECT_FALSE(Store::ScriptedRun) << "the set-up ends with the supplies";
}

TEST_F(TitleSceneTest,
       ThePracticesRunnersReachingTheTravellerLeaveItUprightInTheViewAndThePracticeIsPlayedToItsEnd)
{
    FieldController* field = SetOutIntoThePractice();
    ASSERT_NE(field, nullptr) << LoadedLevel();
    auto* actor = api::AsInstanceOf<AimingActor>(field->player);
    ASSERT_NE(actor, nullptr);
    const CGSize screen = UIScreen::MainScreen()->Bounds().size;
    // Frames with the runners on the traveller: it stands upright (turned about its up alone, as its facing
    // mirrors it), inside the view and near where it stood when the first of them reached it.
    const auto standItsGround = [&](int frames)
    {
        for (int frame = 0; frame < 2000 && !actor->frozen; ++frame)
            RunFrame();
        ASSERT_TRUE(actor->frozen) << "a runner reached the traveller";
        const api::Vector3 stood = actor->get_transform()->get_position();
        for (int frame = 0; frame < frames; ++frame)
        {
            RunFrame();
            const api::Vector3 turn = actor->get_transform()->get_eulerAngles();
            const api::Vector3 at = actor->get_transform()->get_position();
            const CGPoint point = Over(Vector3f(at.x, at.y, 0.0f));
            ASSERT_NEAR(std::remainder(turn.x, 360.0f), 0.0f, 0.01f) << frame;
            ASSERT_NEAR(std::remainder(turn.z, 360.0f), 0.0f, 0.01f) << frame;
            ASSERT_TRUE(point.x > 0.0 && point.x < screen.width && point.y > 0.0 && point.y < screen.height)
                << frame << ": " << at.x << ", " << at.y;
            ASSERT_LT(std::hypot(at.x - stood.x, at.y - stood.y), 30.0f) << frame;
        }
        for (int frame = 0; frame < 40 && actor->frozen; ++frame)
            RunFrame();
        EXPECT_FALSE(actor->frozen) << "the runners' hold lets go";
    };
    // A shot by the arrow keys nearest the way to the runner (one of eight) and the fire key.
    const auto shootByKeys = [&](ChaseRunner* runner)
    {
        RunUntilAShotIsReady(actor);
        const api::Vector3 from = actor->get_transform()->get_position();
        const api::Vector3 to = runner->get_transform()->get_position();
        const std::vector<SDL_Keycode> keys =
            EighthTurnKeys(to.x - from.x, to.y - from.y, SDLK_RIGHT, SDLK_LEFT, SDLK_UP, SDLK_DOWN);
        for (SDL_Keycode key : keys)
            InjectKey(SDL_KEYDOWN, key);
        RunFrames(2);
        InjectKey(SDL_KEYDOWN, SDLK_SPACE);
        RunFrames(3);
        InjectKey(SDL_KEYUP, SDLK_SPACE);
        for (SDL_Keycode key : keys)
            InjectKey(SDL_KEYUP, key);
        RunFrames(10);
    };

    // The first wave's runner reaches the traveller and stays on it; shot by the keys.
    RunFrames(2);
    ASSERT_EQ(Store::ScriptedStep, 2);
    standItsGround(320);
    for (int shot = 0; shot < 6 && Store::ScriptedStep == 2; ++shot)
        if (const std::vector<ChaseRunner*> left = LiveRunners(field); !left.empty())
            shootByKeys(left.front());
    ASSERT_GE(Store::ScriptedStep, 3) << console->All();

    // The second wave's runners reach it too; shot by drags.
    RunFrames(2);
    ASSERT_EQ(Store::ScriptedStep, 4);
    standItsGround(320);
    for (int shot = 0; shot < 12 && Store::ScriptedStep == 4; ++shot)
    {
        const std::vector<ChaseRunner*> left = LiveRunners(field);
        if (left.empty())
            RunFrames(10);
        else
            ShootByDrag(actor, left.front());
    }
    ASSERT_GE(Store::ScriptedStep, 5) << console->All();

    // The third wave with its one shot; the thrower downs the rest and the practice ends in the set-up.
    RunFrames(2);
    ASSERT_EQ(Store::ScriptedStep, 6);
    for (int shot = 0; shot < 4 && Store::ScriptedStep == 6; ++shot)
        if (const std::vector<ChaseRunner*> left = LiveRunners(field); !left.empty())
            ShootByDrag(actor, left.front());
    ASSERT_EQ(Store::ScriptedStep, 7) << console->All();
    ASSERT_TRUE(RunUntilLoaded(ActorTexts::kPracticeEndScene, 4000)) << LoadedLevel() << console->All();
    EXPECT_EQ(Store::ScriptedStep, 8);
    EXPECT_FALSE(console->Contains("Exception")) << console->All();
}

TEST_F(TitleSceneTest, ASetUpRunContinuedAtItsStartOptionsStartsItsStageWithTheStagesRecord)
{
    // A run in its set-up saved at the start options' point.
    PrepareRunInItsSetUp(13);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    // A run in its set-up shows as an empty slot, whose new-run options continue its set-up.
    EXPECT_EQ(Utf8((*slots->slotButtons)[1]->get_Text()), TitleTexts::kEmptySlotText);
    Tap(kSlotButtonPositions[1]);
    ASSERT_TRUE(slots->newRunOptions->get_activeSelf());
    Tap(kContinueSetupButton);
    RunUntilShown(slots->switcher, slots->resumePanelC);
    Tap(kStartOptionButtons[2]);
    EXPECT_EQ(Store::StartOption, 3);
    ASSERT_NE(ShownStagePicker(), nullptr);

    // The stage's start outside the endless mode: the stage's record and the record scene, whose play field
    // this folder does not hold yet.
    console->Ignore("couldn't be loaded because it has not been added to the build settings",
                    "the record scene's play field is not part of the default data folder yet");
    Tap(kStageBeginButton);
    EXPECT_EQ(Store::ScriptedStep, 81);
    ValueRecord* record = Store::OutcomeRecord;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Kind, 7);
    EXPECT_EQ(record->IntA, 12);
    EXPECT_EQ(record->Variant, 1);
    EXPECT_EQ(record->FloatC, 5.0f);
    EXPECT_EQ(record->FloatD, 35.0f);
    EXPECT_EQ(record->FloatE, 1.5f);
    EXPECT_EQ(Utf8(SceneController::CurrentLevelName), SetupTexts::kRecordScene);
    RunFrames(20);
}

TEST_F(TitleSceneTest, ANormalRunsSuppliesEndItsSetUpAndItsSlotContinuesIntoTravel)
{
    // A run in its set-up saved at the start options' point, lacking supplies 9 and 2, continued from its
    // slot.
    Store::StoreFlagC = true;
    Store::StoreFlagD = true;
    PrepareRunInItsSetUp(13);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    ContinueTheSetUp(title->slotScreen, 1, title->slotScreen->resumePanelC);
    Tap(kStartOptionButtons[2]);
    ASSERT_NE(ShownStagePicker(), nullptr);
    Tap(kStageSuppliesButton);

    // Start option 3: eight points, spent on kind 1; the finish ends the set-up at resume point 15.
    PointPool* pool = ShownPointPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->max, 8);
    for (int point = 0; point < 8; ++point)
        Tap({kSupplyPlusX, kSupplyRowTop, -2.0f});
    RunFrame();
    Tap(kSupplyFinishButton);
    EXPECT_EQ(Store::ScriptedStep, 15);
    EXPECT_FALSE(Store::ScriptedRun);
    EXPECT_EQ(Store::Supply1, static_cast<float>(8 * kSupplyRowAmounts[0]));
    // Supplies 9 and 2 were left at 0: both lack flags stay.
    EXPECT_TRUE(Store::StoreFlagC);
    EXPECT_TRUE(Store::StoreFlagD);
    // The set-up is over: travel follows (a run left in its set-up travelled on and never arrived at a stop).
    ASSERT_TRUE(RunUntilLoaded(RunTexts::kRunScene));
    EXPECT_FALSE(Store::ScriptedRun);
    EXPECT_EQ(Store::Supply1, static_cast<float>(8 * kSupplyRowAmounts[0]));
}

TEST_F(TitleSceneTest, TheWayBackToTheSetUpFromTheRunOpensTheTitleOnTheStartOptionsOfItsResumePoint)
{
    // A run in its set-up, past its supplies, in the run scene.
    PrepareRunInItsSetUp(15);
    SceneController::LoadLevel(NewString(RunTexts::kRunScene), true);
    ASSERT_TRUE(RunUntilLoaded(RunTexts::kRunScene));
    // The run-start links' way back, as a button of the scene calls it: resume point 14 and the set-up scene.
    auto* linksObject = script_runtime::New<api::GameObject>();
    linksObject->ConstructWithName(NewString("Links"));
    auto* links = linksObject->AddComponent<RunSceneLinks>();
    links->ToSetup();
    EXPECT_EQ(Store::ScriptedStep, 14);
    EXPECT_EQ(Utf8(SceneController::CurrentLevelName), SetupTexts::kSetupScene);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    // The title opens on the start options of points 13 and 14, which go on to the stage picker.
    RunUntilShown(title->slotScreen->switcher, title->slotScreen->resumePanelC);
    EXPECT_EQ(Store::ScriptedStep, 13);
    Tap(kStartOptionButtons[0]);
    EXPECT_EQ(Store::StartOption, 1);
    EXPECT_NE(ShownStagePicker(), nullptr);
}

TEST_F(TitleSceneTest, AStageStartedInTheEndlessSetUpKeepsItsPointAndItsSlotContinuesThereOnTheNewRunPanel)
{
    TitleMenu* title = nullptr;
    ContinueASetUpAtItsStartOptions(title);
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    ScreenSwitcher* setup = slots->switcher;
    // The depart panel's endless set-up: resume point 100, on to the stage picker.
    setup->ShowPanelByName(NewString("DepartPanel"));
    RunFrames(20);
    Tap(kDepartEndlessButton);
    EXPECT_EQ(Store::ScriptedStep, 100);
    ASSERT_NE(ShownStagePicker(), nullptr);

    // The start outside the endless mode at point 100 asks for the set-up scene: the title, which shows, so
    // nothing loads over it; the point is saved, and the slot continues the set-up at it.
    Tap(kStageBeginButton);
    EXPECT_EQ(Store::ScriptedStep, 100);
    EXPECT_EQ(Utf8(SceneController::CurrentLevelName), SetupTexts::kSetupScene);
    RunFrames(10);
    EXPECT_EQ(TitleMenu::get_Instance(), title);
    // The stage panel stays up over the slots, which take no touch through it; the title shown again as the
    // set-up scene opens on the saved point's panel, the new-run panel.
    api::Application::LoadLevel(NewString(TitleTexts::kTitleScene));
    RunFrames(2);
    title = ShownTitle();
    ASSERT_NE(title, nullptr);
    slots = title->slotScreen;
    RunUntilShown(slots->switcher, slots->newRunPanel);
    EXPECT_EQ(Store::ScriptedStep, 100);
}

// The tests of TitleSceneTest that read the presented frame: the default screen, multisampled.
using TitlePixelTest = FullScreenFrames<TitleSceneTest>;

// The depart panel shows the chosen cart's picture and the stage's land, read again each time it shows.
TEST_F(TitlePixelTest, TheDepartPanelShowsTheChosenCartAndTheStageEachTimeItShows)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    TitleMenu* title = nullptr;
    ContinueASetUpAtItsStartOptions(title);
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    const auto pictureAt =
        [](const PresentedFrame& frame, Vector3f at, const std::vector<KitSheetArea>& areas)
    {
        return ClosestSheetPicture(areas,
                                   [&](float u, float v)
                                   {
                                       return PixelOverRunView(frame, at.x + (u - 0.5f) * kDepartSpriteSide,
                                                               at.y + (0.5f - v) * kDepartSpriteSide);
                                   });
    };
    const std::vector<KitSheetArea> vehicles = SheetCells(kKitVehiclePictureCount, &KitVehiclePictureCorner);
    std::vector<KitSheetArea> lands;
    for (int32_t land = 0; land < 6; ++land)
        lands.push_back(KitStageGroundArea(land));
    for (const auto& [cart, stage] : {std::pair{5, 3}, std::pair{16, 2}})
    {
        SCOPED_TRACE(cart);
        Store::StoreIntA = cart;
        Store::StageIndex = stage;
        slots->switcher->ShowPanelByName(NewString("DepartPanel"));
        RunFrames(20);
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        EXPECT_EQ(pictureAt(frame, kDepartCartSprite, vehicles), cart);
        EXPECT_EQ(pictureAt(frame, kDepartStageSprite, lands), stage);
        slots->switcher->ShowPanel(slots->resumePanelC);
        RunFrames(20);
    }
}

TEST_F(TitleSceneTest, ASlotWithAPendingLaunchRecordContinuesIntoTheLaunchOnItWhoseFinishClearsIt)
{
    // A run past its set-up saved with the text of a pending kind-2 record.
    PrepareSavedRun(1);
    Store::SetMemberName(NewString("Bo"), 1);
    Store::Supply8 = 5;
    Store::set_ResumeText(NewString(ValueRecordTexts::kKind2Text));
    Store::Save(false, false);
    SceneController::PendingEventKey = NewString("");
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kSlotButtonPositions[1]);
    ASSERT_TRUE(RunUntilLoaded(LookupTexts::kLevelL1, 120)) << LoadedLevel();
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 2);
    LaunchScreenKind2* screen = nullptr;
    for (int frame = 0;
         frame < 80 && (screen == nullptr || !screen->CanAim() || !LaunchScreen::FirstShooterReady); ++frame)
    {
        RunFrame();
        screen = api::Object::FindObjectOfType<LaunchScreenKind2>();
    }
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->CanAim());
    EXPECT_EQ(Utf8(Store::get_ResumeText()), ValueRecordTexts::kKind2Text);

    // A pull down and a release shoots; a contact with the character decides; its result's continue finishes
    // the launch, which clears the pending record, and the run goes on.
    PullDownAndRelease(fingers, *view, Over({0.0f, -100.0f, 0.0f}), &RunFrame, &Now);
    ASSERT_NE(screen->firstShot, nullptr);
    api::GameObject* target = screen->characterB->get_transform()->GetChild(0)->get_gameObject();
    screen->firstShot->GetComponent<ShotContactRelay>()->OnContact(target);
    for (int frame = 0; frame < 400 && !screen->resultPanel->get_activeSelf(); ++frame)
        RunFrame();
    ASSERT_TRUE(screen->resultPanel->get_activeSelf());
    Tap(kLaunchContinueButton);
    EXPECT_EQ(Utf8(Store::get_ResumeText()), "");
    EXPECT_TRUE(RunUntilLoaded(RunTexts::kRunScene, 120)) << LoadedLevel();
}

TEST_F(TitleSceneTest, TheShowcaseIsTheLastSceneAndLoadsByName)
{
    api::Application::LoadLevel(NewString(kShowcaseSceneName));
    ASSERT_TRUE(RunUntilLoaded(kShowcaseSceneName, 4));
    for (const char* name : {"Main Camera", "Cube", "Sphere", "Quad", "Kit Sprite", "Kit Camera"})
        EXPECT_NE(FindSceneGameObject(name), nullptr) << name;
}

// The pixel over the world point (x, y) of the view.
Rgb AtRunView(const PresentedFrame& frame, float x, float y)
{
    const float unitsPerPixel = kRunViewHeight / static_cast<float>(frame.height);
    return frame.At(static_cast<int32_t>(static_cast<float>(frame.width) / 2.0f + x / unitsPerPixel),
                    static_cast<int32_t>(static_cast<float>(frame.height) / 2.0f - y / unitsPerPixel));
}

// A kit button shows each of its states in that state's cell of the sheet: its fill at the middle of its left
// half and its rim at its left edge (the over state, which marks the keys' focus, in a gold rim).
TEST_F(TitlePixelTest, AKitButtonDrawsEachOfItsStatesInItsOwnCell)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    auto* button = (*title->menuButtons)[0]->GetComponent<SpriteUI::UIButton>();
    ASSERT_NE(button, nullptr);
    const Vector3f home = kTitleButtonHomes[0];
    const float width = button->width;
    const float unitsPerTexel = width / static_cast<float>(kKitSheetCellSide);
    const auto toRgb = [](ColorRGBA32 colour) { return Rgb{colour.r, colour.g, colour.b}; };
    std::vector<Rgb> fills;
    for (int32_t state = 0; state < kKitButtonStateCount; ++state)
    {
        SCOPED_TRACE(state);
        button->SetControlState(state);
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const KitSheetTexel cell = KitButtonStateCorner(state);
        const Rgb fill = toRgb(KitSheetTexelColour(cell.x + 8, cell.row + 16));
        EXPECT_TRUE(Near(AtRunView(frame, home.x - width / 4.0f, home.y), fill));
        EXPECT_TRUE(Near(AtRunView(frame, home.x - width / 2.0f + unitsPerTexel, home.y),
                         toRgb(KitSheetTexelColour(cell.x + 1, cell.row + 16))));
        for (const Rgb& other : fills)
            EXPECT_FALSE(Near(fill, other));
        fills.push_back(fill);
    }
    EXPECT_TRUE(Near(fills[0], toRgb(kKitSheetCellColors[2])));
}

TEST_F(TitlePixelTest, TheAchievementsPanelOpenedFromTheTitleShowsItsIconsAndTheDoneMarks)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    // The platform reports achievement 5 complete: its count reached its target.
    constexpr int32_t kDone = 5;
    AchievementRegistry* achievements = AppLifecycle::Instance->achievements;
    ASSERT_NE(achievements, nullptr);
    (*achievements->counts)[kDone] = achievements->GetRecord(kDone)->target;
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    Tap(kMenuAchievementsButton);
    api::GameObject* panel = SceneController::Instance->menuPanel4;
    ASSERT_TRUE(panel->get_activeSelf());
    RunFrames(2);
    auto* grid = panel->GetComponent<AchievementGrid>();
    ASSERT_EQ(grid->Cells->GetCount(), 28);
    EXPECT_EQ(Utf8(grid->CountText->get_Text()),
              std::string(MenuTexts::kCountOpening) + "1" + std::string(MenuTexts::kCountClosing));

    // Each icon shows its own achievement's picture of the sheet, at its place in the grid; only the done one
    // carries the white mark in its corner.
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    const std::vector<KitSheetArea> icons = SheetCells(kKitAchievementIconCount, &KitAchievementIconCorner);
    for (int32_t index = 0; index < 28; ++index)
    {
        const float x = -423.0f + 141.0f * static_cast<float>(index % 7);
        const float y = 210.0f - 141.0f * static_cast<float>(index / 7);
        const auto shownAt = [&](float u, float v) {
            return AtRunView(frame, x + (u - 0.5f) * kAchievementIconSide,
                             y + (0.5f - v) * kAchievementIconSide);
        };
        EXPECT_EQ(ClosestSheetPicture(icons, shownAt), index);
        const Rgb corner = AtRunView(frame, x + kAchievementMarkOffset.x, y + kAchievementMarkOffset.y);
        EXPECT_EQ(Near(corner, Rgb{255, 255, 255}), index == kDone) << index;
    }

    // Its close in the title brings no in-game menu.
    Tap(kAchievementCloseButton);
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_FALSE(SceneController::get_UiRoot()->get_activeSelf());
}

TEST_F(TitlePixelTest, TheAchievementDetailNamesItsAchievementOverADimmedGridWhoseButtonsWaitForItsClose)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    Tap(kMenuAchievementsButton);
    api::GameObject* panel = SceneController::Instance->menuPanel4;
    ASSERT_TRUE(panel->get_activeSelf());
    RunFrames(2);
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded);
    const Rgb gridBefore = AtRunView(before, -423.0f, 210.0f);

    Tap(kAchievementDetailButton);
    auto* detail = panel->GetComponentInChildren<AchievementDetail>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->popupObject->get_activeSelf());
    ASSERT_NE(detail->shownDetail, nullptr);
    auto* view = detail->shownDetail->GetComponent<AchievementDetailView>();
    ASSERT_NE(view, nullptr);
    const AchievementWord& words = kAchievementWords[kAchievementDetailEntry];
    EXPECT_EQ(Utf8(view->titleLabel->get_Text()), words.name);
    EXPECT_EQ(Utf8(view->textLabel->get_Text()), words.description);
    RunFrame();
    EXPECT_EQ(LabelFaultsShownNow(), "");

    // The grid below shows dimmed, and its close waits for the detail's.
    const PresentedFrame shown(&RunFrame);
    ASSERT_TRUE(shown.decoded);
    const Rgb gridShown = AtRunView(shown, -423.0f, 210.0f);
    EXPECT_LT(gridShown.r + gridShown.g + gridShown.b, (gridBefore.r + gridBefore.g + gridBefore.b) / 2);
    Tap(kAchievementCloseButton);
    EXPECT_TRUE(panel->get_activeSelf());
    // What a player can press now is the detail's close alone, which stands behind the view's camera, within
    // its clip planes.
    const std::vector<PressableControl> pressable = PressableControls();
    ASSERT_EQ(pressable.size(), 1u);
    EXPECT_TRUE(pressable[0].path.ends_with("/Close Detail")) << pressable[0].path;
    Tap(kAchievementDetailClose);
    EXPECT_FALSE(detail->popupObject->get_activeSelf());
    Tap(kAchievementCloseButton);
    EXPECT_FALSE(panel->get_activeSelf());
}

TEST_F(TitleSceneTest, TheScoreTableOfAnEmptyBoardSaysSoAndOffersNoOnlineScopeTheServiceCannotServe)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    Tap(kMenuScoresButton);
    ScoreTablePanel* table = ScoreTablePanel::get_Instance();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->get_gameObject()->get_activeInHierarchy());
    RunFrame();
    EXPECT_EQ(Utf8(table->messageText->get_Text()), ScoreTableTexts::kEmptyBoardText);
    EXPECT_EQ(Utf8(table->valuesText->get_Text()), "");
    // The game's service serves no online board: neither its sign-in nor the scopes are offered, and a touch
    // where the scopes were opens nothing.
    ASSERT_NE(table->scopeControl, nullptr);
    EXPECT_FALSE(table->scopeControl->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(table->signInControl->get_gameObject()->get_activeSelf());
    Tap(kScoreScopesButton);
    EXPECT_FALSE(table->scopeMenu->get_activeSelf());
    EXPECT_EQ(LabelFaultsShownNow(), "");
    // Its boards still answer.
    Tap(kScoreBoardsButton);
    EXPECT_TRUE(table->boardMenu->get_activeSelf());
    Tap(kScoreBoardButtons[4]);
    EXPECT_FALSE(table->boardMenu->get_activeSelf());
    RunFrame();
    EXPECT_EQ(Utf8(table->titleText->get_Text()),
              std::string(ScoreTableTexts::kLocalPrefix) + std::string(ScoreTableTexts::kOverallTitle));
}

TEST_F(TitlePixelTest, ThePhraseGalleryOpenedFromTheTitleShowsItsFirstPageWithOnlyTheDrawnPhrasesEnabled)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    // Phrases 1 and 3 (indices 0 and 2) have been drawn.
    PhraseList* phrases = PhraseList::get_Instance();
    ASSERT_NE(phrases, nullptr);
    ASSERT_EQ(phrases->get_Count(), PhraseList::kAuthoredCount);
    ScriptingArrayOf<bool>* marks = Store::CoverPhraseMarks(phrases->get_Count());
    for (uint64_t index = 0; index < marks->length; ++index)
        (*marks)[index] = false;
    (*marks)[0] = true;
    (*marks)[2] = true;
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    Tap(kMenuRecordsButton);
    api::GameObject* panel = SceneController::Instance->menuPanel5;
    ASSERT_TRUE(panel->get_activeSelf());
    RunFrames(2);
    auto* gallery = panel->GetComponent<PhraseGallery>();
    ASSERT_EQ(gallery->cells->GetCount(), PhraseGallery::kPageSize);
    EXPECT_EQ(Utf8(gallery->counterText->get_Text()), std::string(PhraseTexts::kCounterOpening) + "2" +
                                                          std::string(PhraseTexts::kCounterJoin) + "392");
    for (int32_t index = 0; index < PhraseGallery::kPageSize; ++index)
    {
        SpriteUI::UIButton* cell = (*gallery->cells)[index];
        EXPECT_EQ(Utf8(cell->get_Text()), std::to_string(index + 1)) << index;
        EXPECT_EQ(cell->get_InputEnabled(), index == 0 || index == 2) << index;
    }
    EXPECT_FALSE(gallery->previousButton->get_InputEnabled());
    EXPECT_TRUE(gallery->nextButton->get_InputEnabled());
    EXPECT_EQ(LabelFaultsShownNow(), "");

    // A drawn phrase's cell shows the sheet's blue cell, an undrawn one its red, in the corner away from the
    // number. The first cell has the keys' focus as the kept gallery opens over the title: it shows the
    // highlight instead.
    EXPECT_EQ((*gallery->cells)[0]->get_ControlState(), 1);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    const float corner = kGalleryCellSide / 2.0f - 12.0f;
    const auto cellCorner = [&](int32_t index)
    {
        return AtRunView(frame, -360.0f + 120.0f * static_cast<float>(index % 7) + corner,
                         220.0f - 156.0f * static_cast<float>(index / 7) - corner);
    };
    const ColorRGBA32 blue = kKitSheetCellColors[2];
    const ColorRGBA32 red = kKitSheetCellColors[0];
    EXPECT_TRUE(Near(cellCorner(2), Rgb{blue.r, blue.g, blue.b}));
    for (int32_t index : {1, 3, 20})
        EXPECT_TRUE(Near(cellCorner(index), Rgb{red.r, red.g, red.b})) << index;

    // A touch on a drawn phrase opens it; the first four show their extra at the panel's first touch and
    // close at the second. An undrawn phrase's cell takes no touch.
    Tap({-360.0f + 120.0f * 2.0f, 220.0f, 0.0f});
    EXPECT_TRUE(gallery->detailPanel->get_activeSelf());
    EXPECT_EQ(gallery->selectedIndex, 2);
    EXPECT_EQ(Utf8(gallery->phraseText->get_Text()), Utf8(phrases->GetPhrase(2)));
    RunFrame();
    EXPECT_EQ(LabelFaultsShownNow(), "");
    Tap(kGalleryDetailButton);
    EXPECT_TRUE(gallery->extra2->get_gameObject()->get_activeSelf());
    Tap(kGalleryDetailButton);
    EXPECT_FALSE(gallery->detailPanel->get_activeSelf());
    EXPECT_FALSE(gallery->extra2->get_gameObject()->get_activeSelf());
    Tap({-360.0f + 120.0f, 220.0f, 0.0f});
    EXPECT_FALSE(gallery->detailPanel->get_activeSelf());

    // Its close in the title brings no in-game menu.
    Tap(kGalleryCloseButton);
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_FALSE(SceneController::get_UiRoot()->get_activeSelf());
}

TEST_F(TitleSceneTest, TheAchievementsPanelOpenedFromThePauseMenuClosesBackToIt)
{
    PrepareSavedRun(1);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kSlotButtonPositions[1]);
    ASSERT_TRUE(RunUntilLoaded(RunTexts::kRunScene));
    RunFrames(5);
    api::GameObject* pauseRoot = SceneController::get_UiRoot();
    PressEscape();
    ASSERT_TRUE(pauseRoot->get_activeSelf());

    Tap(kPauseAchievementsButton);
    api::GameObject* panel = SceneController::Instance->menuPanel4;
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_FALSE(pauseRoot->get_activeSelf());
    RunFrames(2);
    EXPECT_EQ(panel->GetComponent<AchievementGrid>()->Cells->GetCount(), 28);
    Tap(kAchievementCloseButton);
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_TRUE(pauseRoot->get_activeSelf());

    // The phrase gallery and the help pages open from the menu too, and close back to it.
    Tap(kPauseRecordsButton);
    api::GameObject* records = SceneController::Instance->menuPanel5;
    EXPECT_TRUE(records->get_activeSelf());
    EXPECT_FALSE(pauseRoot->get_activeSelf());
    Tap(kGalleryCloseButton);
    EXPECT_FALSE(records->get_activeSelf());
    EXPECT_TRUE(pauseRoot->get_activeSelf());

    Tap(kPauseHelpButton);
    api::GameObject* help = SceneController::Instance->menuPanel6;
    EXPECT_TRUE(help->get_activeSelf());
    EXPECT_FALSE(pauseRoot->get_activeSelf());
    // Each page's button is captioned with its page, inside the button, and none shares a caption.
    std::set<std::string> captions;
    for (int32_t handler = 0; handler < HelpPagesPanel::kHandlerCount; ++handler)
    {
        GameObject* tile = FindSceneGameObject(("PageHandler" + std::to_string(handler)).c_str());
        ASSERT_NE(tile, nullptr) << handler;
        api::Transform* label = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(tile))
                                    ->get_transform()
                                    ->Find(NewString("Label"));
        ASSERT_NE(label, nullptr) << handler;
        auto* caption = label->GetComponent<SpriteUI::SpriteText>();
        ASSERT_NE(caption, nullptr) << handler;
        const std::string text = Utf8(caption->get_Text());
        EXPECT_FALSE(text.empty()) << handler;
        EXPECT_TRUE(caption->get_gameObject()->get_activeInHierarchy()) << text;
        EXPECT_LE(caption->get_BottomRight().x - caption->get_TopLeft().x, kHelpPageButtonSize.x) << text;
        captions.insert(text);
    }
    EXPECT_EQ(captions.size(), static_cast<size_t>(HelpPagesPanel::kHandlerCount));
    Tap(HelpPageButtonPosition(4));
    EXPECT_EQ(Utf8(help->GetComponent<HelpPagesPanel>()->pageText->get_Text()), MenuTexts::kPage4);
    Tap(HelpPageButtonPosition(12));
    EXPECT_EQ(Utf8(help->GetComponent<HelpPagesPanel>()->pageText->get_Text()), MenuTexts::kPage13);
    Tap(kHelpCloseButton);
    EXPECT_FALSE(help->get_activeSelf());
    EXPECT_TRUE(pauseRoot->get_activeSelf());
}

// The title's pictures are the sheet's own: the menu panel's option mark an option box, the cart choice's
// carts the cart and its locked carts a padlock, not the sheet's plain cells.
TEST_F(TitlePixelTest, TheOptionMarkIsABoxAndTheLockedCartsShowAPadlock)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    Store::DeleteSlotKeys(0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    std::vector<KitSheetArea> candidates = SheetCells(4,
                                                      [](int32_t cell) {
                                                          return KitSheetTexel{cell * 32, 0};
                                                      });
    for (const MarkPicture mark : {MarkPicture::Box, MarkPicture::TickedBox, MarkPicture::Lock})
        candidates.push_back(KitCellArea(KitMarkPictureCorner(mark)));
    candidates.push_back(KitCellArea(KitVehiclePictureCorner(0)));
    const auto shownPicture = [&](const PresentedFrame& frame, Vector3f at, float side)
    {
        return ClosestSheetPicture(
            candidates, [&](float u, float v)
            { return PixelOverRunView(frame, at.x + (u - 0.5f) * side, at.y + (0.5f - v) * side); });
    };
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    RunFrames(2);
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const int32_t mark = shownPicture(frame, kMenuOptionMark, kMenuOptionMarkSide);
        EXPECT_TRUE(mark == 4 || mark == 5) << mark;
    }

    Tap(kTitleButtonHomes[0]);
    RunUntilShown(title->switcher, title->menuPanelA);
    PartyNameEntry* entry = BeginAnEndlessRunsNames(title->slotScreen, 0);
    ASSERT_NE(entry, nullptr);
    NameTheParty(entry);
    Tap(kPartyConfirmButton);
    RunUntilShown(title->slotScreen->switcher, entry->nextPanel);
    auto* options = SceneBehaviour<OptionSelectScreen>("Option Select");
    ASSERT_NE(options, nullptr);
    RunFrames(2);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    constexpr float kPortraitShown = kOptionPortraitSide * kOptionPortraitScale;
    EXPECT_EQ(shownPicture(frame, kOptionButtons[0], kPortraitShown), 7);
    EXPECT_EQ(shownPicture(frame, kOptionButtons[std::size(kOptionButtons) - 1], kPortraitShown), 6);
}

// Each cart of the choice shows its own vehicle within its button, the preview the chosen one: a second tap
// of a button shows its variant on both, and a portrait the choice leaves keeps its size.
TEST_F(TitlePixelTest, EachCartOfTheChoiceShowsItsOwnVehicleWithinItsButtonAndThePreviewTheChosenOne)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    Store::DeleteSlotKeys(0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    PartyNameEntry* entry = BeginAnEndlessRunsNames(title->slotScreen, 0);
    ASSERT_NE(entry, nullptr);
    NameTheParty(entry);
    Tap(kPartyConfirmButton);
    RunUntilShown(title->slotScreen->switcher, entry->nextPanel);
    ASSERT_NE(SceneBehaviour<OptionSelectScreen>("Option Select"), nullptr);
    const std::vector<KitSheetArea> vehicles = SheetCells(kKitVehiclePictureCount, &KitVehiclePictureCorner);
    const auto shownVehicle = [&](const PresentedFrame& frame, Vector3f at, float side)
    {
        return ClosestSheetPicture(
            vehicles, [&](float u, float v)
            { return PixelOverRunView(frame, at.x + (u - 0.5f) * side, at.y + (0.5f - v) * side); });
    };
    constexpr float kPortraitShown = kOptionPortraitSide * kOptionPortraitScale;
    constexpr Vector3f kPreview{400.0f, 250.0f, 0.0f};
    constexpr float kPreviewSide = 120.0f;
    // The first four buttons are open on a fresh store: each shows its own option's vehicle.
    RunFrames(2);
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        for (size_t button = 0; button < 4; ++button)
            EXPECT_EQ(shownVehicle(frame, kOptionButtons[button], kPortraitShown),
                      kOptionButtonVehicles[button][0])
                << button;
        EXPECT_EQ(shownVehicle(frame, kPreview, kPreviewSide), 0);
    }
    // (button tapped, vehicle of the preview, vehicle of that button's portrait): the third tap in a row of a
    // button with a variant chooses the variant.
    constexpr int32_t kChoices[][3] = {{1, 2, 2}, {1, 2, 2}, {1, 3, 3}, {3, 6, 6},
                                       {0, 0, 0}, {0, 0, 0}, {0, 1, 1}};
    for (const auto& [button, preview, portrait] : kChoices)
    {
        Tap(kOptionButtons[button]);
        RunFrames(2);
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        EXPECT_EQ(shownVehicle(frame, kPreview, kPreviewSide), preview) << button;
        EXPECT_EQ(shownVehicle(frame, kOptionButtons[button], kPortraitShown), portrait) << button;
        // The first portrait, which the choice leaves, and the third, never chosen, show their first vehicle
        // at the same size.
        for (const int32_t other : {0, 2})
        {
            if (other == button)
                continue;
            EXPECT_EQ(shownVehicle(frame, kOptionButtons[other], kPortraitShown),
                      kOptionButtonVehicles[other][0])
                << button << " " << other;
        }
    }
}

// The kept sub-panels lie in front of the screen they open over, on backdrops that take its touches: the
// options over the title's menu panel dim it, the achievements over it keep its records button from
// opening the records under them; in a run, the achievements opened from the pause menu show their icons.
TEST_F(TitlePixelTest, TheKeptSubPanelsDrawInFrontOfTheMenusAndTakeTheTouchesMeantForTheScreenBelow)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    PrepareSavedRun(1);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    const Rgb button = KitCellColour(2);
    // A button's fill above its word.
    const auto fillOf = [](const PresentedFrame& frame, Vector3f at)
    { return PixelOverRunView(frame, at.x, at.y + 20.0f); };
    const auto dimmed = [&](const Rgb& pixel) { return pixel.b < button.b / 2 && pixel.g < button.g / 2; };
    Tap(kTitleButtonHomes[2]);
    ASSERT_TRUE(SceneController::get_OptionsPanel()->get_activeSelf());
    RunFrames(2);
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        EXPECT_TRUE(dimmed(fillOf(frame, kMenuRosterButton)));
        // Undimmed, and lit: the options take the keys' focus as they open, on their open button.
        const Rgb open = fillOf(frame, kOptionsOpenButton);
        EXPECT_TRUE(open.g > button.g && open.b > button.b * 0.9) << open.r << " " << open.g << " " << open.b;
    }
    api::GameObject* setUpShown = title->slotScreen->switcher->currentPanel;
    Tap(kMenuRosterButton);
    RunFrames(5);
    EXPECT_EQ(title->slotScreen->switcher->currentPanel, setUpShown);
    Tap(kOptionsOpenButton);
    Tap(kOptionsSaveButton);
    ASSERT_FALSE(SceneController::get_OptionsPanel()->get_activeSelf());

    Tap(kMenuAchievementsButton);
    ASSERT_TRUE(SceneController::Instance->menuPanel4->get_activeSelf());
    RunFrames(2);
    Tap(kMenuRecordsButton);
    EXPECT_FALSE(SceneController::Instance->menuPanel5->get_activeSelf());
    EXPECT_TRUE(SceneController::Instance->menuPanel4->get_activeSelf());
    Tap(kAchievementCloseButton);

    Tap(kTitleButtonHomes[0]);
    RunUntilShown(title->switcher, title->menuPanelA);
    Tap(kSlotButtonPositions[1]);
    ASSERT_TRUE(RunUntilLoaded(RunTexts::kRunScene));
    RunFrames(5);
    PressEscape();
    ASSERT_TRUE(SceneController::get_UiRoot()->get_activeSelf());
    Tap(kPauseAchievementsButton);
    ASSERT_TRUE(SceneController::Instance->menuPanel4->get_activeSelf());
    RunFrames(2);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    const std::vector<KitSheetArea> icons = SheetCells(kKitAchievementIconCount, &KitAchievementIconCorner);
    for (const int32_t index : {0, 27})
    {
        const float x = -423.0f + 141.0f * static_cast<float>(index % 7);
        const float y = 210.0f - 141.0f * static_cast<float>(index / 7);
        const auto shownAt = [&](float u, float v)
        {
            return PixelOverRunView(frame, x + (u - 0.5f) * kAchievementIconSide,
                                    y + (0.5f - v) * kAchievementIconSide);
        };
        EXPECT_EQ(ClosestSheetPicture(icons, shownAt), index);
    }
}

TEST_F(TitlePixelTest, TheOptionsOpenedFromTheTitleDriveTheMusicByTheDraggedSliderAndSaveTheVolumes)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[2]);
    api::GameObject* panel = SceneController::get_OptionsPanel();
    ASSERT_TRUE(panel->get_activeSelf());
    auto* options = panel->GetComponent<OptionsPanel>();
    ASSERT_NE(options, nullptr);
    // The warm-up's two frames load the never-saved volumes, 1, into the sources.
    RunFrames(3);
    SoundPlayer* sounds = SoundPlayer::get_Instance();
    ASSERT_NE(sounds, nullptr);
    EXPECT_FLOAT_EQ(sounds->musicSource->get_volume(), 1.0f);
    Tap(kOptionsOpenButton);
    EXPECT_TRUE(options->volumesLive);
    EXPECT_TRUE(options->mainPage->get_activeSelf());
    EXPECT_FALSE(options->openHiddenObject->get_activeSelf());
    EXPECT_FLOAT_EQ(options->musicSlider->get_Value(), 1.0f);

    // The music slider's knob rests at its right end; dragged to the bar's middle, the music plays at half.
    const float travel = kOptionsSliderSize.x * 0.5f - kOptionsKnobInset;
    const Vector3f knob = kOptionsSliders[0] + Vector3f(travel, 0.0f, 0.0f);
    fingers.ContactBegan(1, Over(knob), Now());
    RunFrame();
    fingers.ContactMoved(1, Over(kOptionsSliders[0]), Now());
    RunFrame();
    EXPECT_NEAR(options->musicSlider->get_Value(), 0.5f, 0.02f);
    EXPECT_NEAR(sounds->musicSource->get_volume(), options->musicSlider->get_Value(), 1e-6f);
    fingers.ContactEnded(1, Over(kOptionsSliders[0]), Now());
    RunFrame();
    const float music = sounds->musicSource->get_volume();

    // Drawn as a slider: the filled cell left of the knob, the knob's cell at the middle, the empty cell
    // right of it.
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const Vector3f bar = kOptionsSliders[0];
        const ColorRGBA32 filled = kKitSheetCellColors[1];
        const ColorRGBA32 knobCell = kKitSheetCellColors[3];
        EXPECT_TRUE(Near(AtRunView(frame, bar.x - 90.0f, bar.y), Rgb{filled.r, filled.g, filled.b}));
        EXPECT_TRUE(Near(AtRunView(frame, bar.x, bar.y), Rgb{knobCell.r, knobCell.g, knobCell.b}));
        EXPECT_TRUE(
            Near(AtRunView(frame, bar.x + 90.0f, bar.y),
                 Rgb{kKitSheetFrameInnerColor.r, kKitSheetFrameInnerColor.g, kKitSheetFrameInnerColor.b}));
    }

    // Save closes the panel with the volumes in the store; in the title no in-game menu comes back.
    Tap(kOptionsSaveButton);
    EXPECT_FALSE(panel->get_activeSelf());
    EXPECT_FALSE(SceneController::get_UiRoot()->get_activeSelf());
    EXPECT_FLOAT_EQ(PersistenceStore::GetFloat(StateTexts::kVolumeKeys[0]), music);
    EXPECT_FLOAT_EQ(PersistenceStore::GetFloat(StateTexts::kVolumeKeys[1]), 1.0f);
    EXPECT_FLOAT_EQ(PersistenceStore::GetFloat(StateTexts::kVolumeKeys[2]), 1.0f);
}

TEST_F(TitleSceneTest, TheDisplayPageOfAScreenWithoutResolutionsSaysSoAndItsBackReturnsToTheOptions)
{
    OptionsPanel* options = OpenTheTitlesOptions();
    ASSERT_NE(options, nullptr);
    Tap(kOptionsOpenButton);
    Tap(kOptionsDisplayButton);
    ASSERT_TRUE(options->resolutionPage->get_activeSelf());
    // The player's screen lists no resolution to pick: the label says so, also after a step.
    EXPECT_EQ(Utf8(options->resolutionLabel->get_Text()), OptionsTexts::kNoResolutionsText);
    Tap(kOptionsNextButton);
    EXPECT_EQ(Utf8(options->resolutionLabel->get_Text()), OptionsTexts::kNoResolutionsText);
    RunFrame();
    EXPECT_EQ(LabelFaultsShownNow(), "");
    Tap(kOptionsBackButton);
    EXPECT_TRUE(options->mainPage->get_activeSelf());
    EXPECT_FALSE(options->resolutionPage->get_activeSelf());
}

// The render texture's pixel at (x, y) from its bottom row.
Rgb TexturePixel(::RenderTexture& texture, int32_t x, int32_t y)
{
    ::RenderTexture::SetActive(&texture, 0, -1, 0);
    uint8_t pixel[4] = {};
    ImageView image;
    image.Init(1, 1, 4, kTexFormatARGB32, pixel);
    EXPECT_TRUE(GetGfxDevice().ReadbackImage(image, x, y, 1, 1, 0, 0));
    ::RenderTexture::SetActive(nullptr, 0, -1, 0);
    return {pixel[1], pixel[2], pixel[3]};
}

TEST_F(TitlePixelTest, TheTextureViewDrawsTheMainCameraIntoItsRenderTextureUntilItIsSwitchedOff)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[2]);
    api::GameObject* panel = SceneController::get_OptionsPanel();
    auto* options = panel->GetComponent<OptionsPanel>();
    ASSERT_NE(options, nullptr);
    RunFrames(3);
    Tap(kOptionsOpenButton);
    const int32_t width = GetScreenManager()->GetWidth();
    const int32_t height = GetScreenManager()->GetHeight();
    // The music slider's middle, in pixels from the bottom left.
    const int32_t x = width / 2 + static_cast<int32_t>(kOptionsSliders[0].x / view->unitsPerPixel);
    const int32_t y = height / 2 + static_cast<int32_t>(kOptionsSliders[0].y / view->unitsPerPixel);

    // A render texture of the screen's size, and the view's frame, extra object and prefab of our own.
    auto* texture = Produce<::RenderTexture>();
    texture->Reset();
    texture->SetWidth(width);
    texture->SetHeight(height);
    ASSERT_TRUE(texture->Create());
    auto newObject = [](const char* name)
    {
        auto* object = script_runtime::New<api::GameObject>();
        object->ConstructWithName(NewString(name));
        object->SetActive(false);
        return object;
    };
    options->viewFrame = newObject("View Frame");
    options->viewExtra = newObject("View Extra");
    options->viewPrefab = newObject("View Rig");
    options->viewTexture = static_cast<api::RenderTexture*>(GetOrCreateScriptingWrapper(texture));

    // The main camera draws the open options into the texture: the slider stands out from the background.
    options->ToggleTextureView();
    RunFrame();
    EXPECT_TRUE(SceneController::textureViewMode);
    const Rgb slider = TexturePixel(*texture, x, y);
    EXPECT_FALSE(Near(slider, TexturePixel(*texture, 1, 1)));

    // Switched off, the camera no longer draws into the texture: the closed options leave it as it was.
    options->ToggleTextureView();
    EXPECT_FALSE(SceneController::textureViewMode);
    panel->SetActive(false);
    RunFrames(2);
    EXPECT_TRUE(Near(TexturePixel(*texture, x, y), slider));
    EXPECT_EQ(options->viewFrame->get_transform()->get_childCount(), 0);
}

TEST_F(TitlePixelTest, TheDebugOverlayStaysHiddenOutsideADevelopmentBuild)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    api::GameObject* overlay = SceneController::DebugOverlay;
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->GetComponent<DebugPanel>(), nullptr);
    ASSERT_FALSE(api::Debug::get_isDebugBuild());
    // Its entry on the title is disabled and greyed.
    auto* entry = SceneBehaviour<SpriteUI::UIButton>("Title Button 4");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->get_InputEnabled());
    EXPECT_EQ(entry->GetComponentInChildren<SpriteUI::SpriteText>()->color.r, 0.5f);
    // Its grey word reads on its disabled cell: the word's pixels stand three times as bright as the fill
    // beside them (the relative luminance of each, plus the flare of a screen's black).
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const Vector3f at = kTitleButtonHomes[3];
        Rgb word{0, 0, 0};
        for (float x = at.x - 50.0f; x <= at.x + 50.0f; x += 1.0f)
            for (float y = at.y - 10.0f; y <= at.y + 10.0f; y += 1.0f)
                if (const Rgb pixel = PixelOverRunView(frame, x, y); pixel.g > word.g)
                    word = pixel;
        const Rgb fill = PixelOverRunView(frame, at.x - 90.0f, at.y);
        const auto luminance = [](const Rgb& pixel)
        {
            const auto linear = [](int32_t channel)
            { return std::pow(static_cast<float>(channel) / 255.0f, 2.2f); };
            return 0.2126f * linear(pixel.r) + 0.7152f * linear(pixel.g) + 0.0722f * linear(pixel.b);
        };
        EXPECT_GE((luminance(word) + 0.05f) / (luminance(fill) + 0.05f), 3.0f)
            << "word " << word.g << ", fill " << fill.g;
    }
    Tap(kTitleButtonHomes[3]);
    EXPECT_FALSE(overlay->get_activeSelf());
}

// The title of a development build's data folder.
class DevelopmentTitleSceneTest : public FullScreenFrames<TitleSceneTest>
{
protected:
    DevelopmentTitleSceneTest() { WriteDevelopmentBuild(); }
};

TEST_F(DevelopmentTitleSceneTest, TheDebugOverlayOpensFromTheTitleAndItsPagesAnswerTouches)
{
    Store::SetMemberName(NewString("Ada"), 0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    api::GameObject* overlay = SceneController::DebugOverlay;
    ASSERT_NE(overlay, nullptr);
    auto* panel = overlay->GetComponent<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    auto* entry = SceneBehaviour<SpriteUI::UIButton>("Title Button 4");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->get_InputEnabled());
    Tap(kTitleButtonHomes[3]);
    ASSERT_TRUE(overlay->get_activeSelf());
    // Its screen readout: the design size 768 high at 1280 wide for each 768 pixels of the screen's height,
    // the window's pixels.
    auto* screenInfo = SceneBehaviour<SpriteUI::SpriteText>("Screen Info");
    ASSERT_NE(screenInfo, nullptr);
    // The label's start and first update follow the overlay's opening.
    RunFrames(2);
    EXPECT_EQ(Utf8(screenInfo->get_Text())
                  .rfind("Design 1200 x 768, screen 1280 x 720, display 1280 x 720, world ", 0),
              0u)
        << Utf8(screenInfo->get_Text()) << console->All();

    // The members page's first button selects the leader, whose name the info label shows.
    Tap(kDebugPageButtons + Vector3f(kDebugButtonStep.x, 0.0f, 0.0f));
    RunUntilShown(panel->pageSwitcher, panel->page2);
    Tap(kDebugFirstButton);
    EXPECT_EQ(panel->selectedMember, (*Store::Members)[0]);
    EXPECT_EQ(Utf8(panel->infoLabel->get_Text()), "Ada");
    Tap(kDebugCloseButton);
    EXPECT_FALSE(overlay->get_activeSelf());
}

// The menu panel's option mark beside the toggle option: the option's own look when the option is on as the
// panel first shows.
TEST_F(TitleSceneTest, TheMenuPanelsOptionMarkShowsTheOptionsLookWhenThePanelShowsWithTheOptionOn)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Store::set_ToggleOption(true);
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    auto* mark = SceneBehaviour<SpriteUI::StateSprite>("Option Mark");
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(mark->GetCurAnim(), nullptr);
    EXPECT_EQ(Utf8(mark->GetCurAnim()->name), StateTexts::kToggleOptionKey);
}

TEST_F(TitleSceneTest, TheRosterAndThePerksOpenFromTheMenuPanelAndAnswerTouches)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    ScreenSwitcher* setup = title->slotScreen->switcher;

    // The roster opens on its first entry; a closed one shows the goals it needs, an open one confirms.
    Tap(kMenuRosterButton);
    auto* roster = SceneBehaviour<RosterPanel>("Roster");
    ASSERT_NE(roster, nullptr);
    RunUntilShown(setup, roster->get_transform()->get_parent()->get_gameObject());
    EXPECT_EQ(Utf8(roster->nameText->get_Text()), "Wanderers");
    EXPECT_EQ(LabelFaultsShownNow(), "");
    const Vector3f rowStep{0.0f, -kRosterRowStep, 0.0f};
    Tap(kRosterEntryButtons + rowStep * 2.0f);
    EXPECT_EQ(roster->selected, 2);
    EXPECT_TRUE(roster->lockObject->get_activeSelf());
    EXPECT_EQ(Utf8(roster->lockText->get_Text()),
              std::string(MenuTexts::kMissingPrefix) + "5" + std::string(MenuTexts::kMissingSuffix));
    Tap(kRosterConfirmButton);
    EXPECT_NE(Utf8(setup->currentPanel->get_name()), "NewRunPanel");
    Tap(kRosterEntryButtons);
    EXPECT_EQ(roster->selected, 0);
    EXPECT_TRUE(roster->detailsObject->get_activeSelf());
    Store::Supply2 = 0;
    Tap(kRosterConfirmButton);
    EXPECT_EQ(Store::Supply2, 200);
    RunFrames(5);
    EXPECT_EQ(Utf8(setup->currentPanel->get_name()), "NewRunPanel");

    // The perks, from the menu panel of the title shown again: a first tap shows a toggle's line, a second
    // switches it.
    api::Application::LoadLevel(NewString(TitleTexts::kTitleScene));
    RunFrames(2);
    title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    setup = title->slotScreen->switcher;
    Tap(kMenuTogglesButton);
    auto* perks = SceneBehaviour<ToggleListPanel>("Toggle Panel");
    ASSERT_NE(perks, nullptr);
    RunUntilShown(setup, perks->get_transform()->get_parent()->get_gameObject());
    EXPECT_EQ(LabelFaultsShownNow(), "");
    NamedToggleEntry* first = (*NamedToggleList::get_Instance()->entries)[0];
    EXPECT_FALSE(first->on);
    Tap(kToggleButtons);
    EXPECT_TRUE(perks->infoPanel->get_activeSelf());
    EXPECT_FALSE(first->on);
    Tap(kToggleButtons);
    EXPECT_TRUE(first->on);
    EXPECT_TRUE((*perks->markers)[0]->get_activeSelf());
}

// The set-up panels open over the title's slot column and menu panel: each lies on a backdrop that dims them
// and takes the touches meant for them, while the title's own buttons stay bright and in reach.
TEST_F(TitlePixelTest, TheSetUpPanelsLieOnBackdropsThatDimTheWholeTitleAndTakeItsTouches)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    PrepareSavedRun(2);
    Store::DeleteSlotKeys(0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    ScreenSwitcher* setup = title->slotScreen->switcher;
    const Rgb button = KitCellColour(2);
    // A button's fill left of its word, past its rim.
    const auto fillOf = [](const PresentedFrame& frame, Vector3f at)
    { return PixelOverRunView(frame, at.x - 90.0f, at.y); };
    const auto dimmed = [&](const Rgb& pixel) { return pixel.b < button.b / 2 && pixel.g < button.g / 2; };
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        EXPECT_TRUE(Near(fillOf(frame, kSlotButtonPositions[2]), button));
        EXPECT_TRUE(Near(fillOf(frame, kTitleButtonHomes[2]), button));
    }
    // The saved slot's summary wraps within its button.
    EXPECT_NE(Utf8((*title->slotScreen->slotButtons)[2]->get_Text()), TitleTexts::kEmptySlotText);
    EXPECT_EQ(LabelFaultsShownNow(), "");

    // Each panel of a new endless run's set-up: the slots and the title's own buttons behind it dimmed, every
    // label shown read as it should, and touches on the saved slot and on the title's buttons reach nothing.
    const auto expectTheTitleDimmedAndOutOfReach = [&](const char* panel)
    {
        SCOPED_TRACE(panel);
        EXPECT_EQ(Utf8(setup->currentPanel->get_name()), panel);
        {
            const PresentedFrame frame(&RunFrame);
            ASSERT_TRUE(frame.decoded);
            for (const Vector3f& at : {kSlotButtonPositions[2], kTitleButtonHomes[0], kTitleButtonHomes[4]})
            {
                const Rgb pixel = fillOf(frame, at);
                EXPECT_TRUE(dimmed(pixel))
                    << at.x << ", " << at.y << ": " << pixel.r << ", " << pixel.g << ", " << pixel.b;
            }
        }
        EXPECT_EQ(LabelFaultsShownNow(), "");
        Tap(kSlotButtonPositions[2]);
        Tap(kTitleButtonHomes[1]);
        RunFrames(20);
        EXPECT_EQ(LoadedLevel(), TitleTexts::kTitleScene);
        EXPECT_EQ(Utf8(setup->currentPanel->get_name()), panel);
        EXPECT_NE(title->switcher->currentPanel, title->menuPanelB);
    };
    Tap(kSlotButtonPositions[0]);
    Tap(kEndlessRunButton);
    RunUntilShown(setup, title->slotScreen->endlessPanel);
    Tap(kEndlessNamesButton);
    PartyNameEntry* entry = ShownPartyNameEntry();
    ASSERT_NE(entry, nullptr);
    expectTheTitleDimmedAndOutOfReach("NewRunPanel");
    NameTheParty(entry);
    Tap(kPartyConfirmButton);
    RunUntilShown(setup, entry->nextPanel);
    expectTheTitleDimmedAndOutOfReach("OptionPanel");
    Tap(kOptionConfirmButton);
    StagePicker* stages = ShownStagePicker();
    ASSERT_NE(stages, nullptr);
    expectTheTitleDimmedAndOutOfReach("StagePanel");

    // Every stage's description ends above its rating bars.
    for (int32_t stage = 0; stage < 6; ++stage)
    {
        RunFrames(2);
        if (stages->descriptionText->get_gameObject()->get_activeInHierarchy())
        {
            SpriteUI::SpriteText* description = stages->descriptionText;
            api::Camera* camera = CameraDrawingLayer(description->get_gameObject()->get_layer());
            ASSERT_NE(camera, nullptr);
            const ScreenBox text = ScreenBoxOf(camera, description->get_transform(), description->topLeft,
                                               description->bottomRight);
            SpriteUI::SpriteRoot* bar = stages->bar1;
            const ScreenBox barBox =
                ScreenBoxOf(camera, bar->get_transform(), Plus(bar->offset, bar->topLeft),
                            Plus(bar->offset, bar->bottomRight));
            EXPECT_GT(text.bottom, barBox.top)
                << stage << " " << BoxText(text) << " over " << BoxText(barBox);
        }
        Tap(kStageNextButton);
    }
    while (stages->selection != 0)
        Tap(kStagePreviousButton);
    RunFrames(2);
    Tap(kStageSuppliesButton);
    ASSERT_NE(ShownPointPool(), nullptr);
    expectTheTitleDimmedAndOutOfReach("SupplyPanel");

    // Each supply row is named by a label that ends left of its minus button, on the row's line.
    const std::vector<ShownLabel> shown = ShownLabels();
    ASSERT_FALSE(shown.empty());
    const std::string_view names[] = {"Water", "Food", "Cloth", "Powder", "Oxen", "Axles", "Shot", "Money"};
    for (size_t row = 0; row < std::size(names); ++row)
    {
        const float y = kSupplyRowTop - kSupplyRowStep * static_cast<float>(row);
        const api::Vector3 minus =
            shown.front().camera->WorldToScreenPoint({kSupplyMinusX - 20.0f, y, -2.5f});
        const auto named = std::find_if(shown.begin(), shown.end(),
                                        [&](const ShownLabel& label) { return label.text == names[row]; });
        ASSERT_NE(named, shown.end()) << names[row];
        EXPECT_LT(named->box.right, minus.x) << names[row];
        EXPECT_LT(named->box.bottom, minus.y) << names[row];
        EXPECT_GT(named->box.top, minus.y) << names[row];
    }
}

// The title's scenes on to the run end: the road until the leader's death, the run's record and its tally.
// The success road's recording and its state hashes at the checkpoints, in the tree's replays folder; the
// name of the start the recording begins in, the run saved 5 units before "Last Inn" (entry 20, at 310).
constexpr const char* kSuccessRoadRecording = "success-road.recording";
constexpr const char* kSuccessRoadHashes = "success-road.hashes";
constexpr const char* kSuccessRoadStart = "level-2-run-saved-before-last-inn";
constexpr int32_t kSuccessRoadSavedDistance = 305;

class RunEndSceneTest : public ScriptedFieldPlay<FerryCrossingPlay<TitleSceneTest>>
{
protected:
    // The run's open choice popup of the ending kind; null when none shows.
    static EndingPopup* OpenChoice(int32_t kind)
    {
        RunController* run = RunController::get_Instance();
        if (!api::Object::op_Implicit(run))
            return nullptr;
        api::Transform* children = run->get_transform();
        for (int32_t i = 0; i < children->get_childCount(); ++i)
        {
            api::Transform* child = children->GetChild(i);
            auto* choice = child->GetComponent<EndingPopup>();
            if (child->get_gameObject()->get_activeSelf() && choice != nullptr && choice->endingKind == kind)
                return choice;
        }
        return nullptr;
    }
    // A touch on the named button of the popup.
    void TapPopupButton(EventPopup& popup, std::string_view button)
    {
        api::Transform* child = popup.get_transform()->Find(NewString(button));
        ASSERT_NE(child, nullptr) << button;
        const api::Vector3 at = child->get_position();
        Tap(Vector3f(at.x, at.y, at.z));
    }
    // Touches on the close buttons of the run's open popups (a choice's declines it), but a choice of the
    // kept ending kind, which stays open.
    void TapOpenPopupsClosed(int32_t keptChoice = -1)
    {
        RunController* run = RunController::get_Instance();
        if (!api::Object::op_Implicit(run))
            return;
        api::Transform* children = run->get_transform();
        for (int32_t i = 0; i < children->get_childCount(); ++i)
        {
            api::Transform* child = children->GetChild(i);
            auto* popup = child->GetComponent<EventPopup>();
            if (!child->get_gameObject()->get_activeSelf() || popup == nullptr)
                continue;
            if (auto* choice = api::AsInstanceOf<EndingPopup>(popup);
                choice != nullptr && choice->endingKind == keptChoice)
                continue;
            if (child->Find(NewString("Close")) != nullptr)
            {
                TapPopupButton(*popup, "Close");
                return;
            }
        }
    }
    // The travel screen's go, then the turns, their popups closed by touches (but a choice of the kept ending
    // kind), until the condition holds or the run end loads (at most 3000 frames).
    void TravelUntil(const std::function<bool()>& done, int32_t keptChoice = -1)
    {
        for (int frame = 0; frame < 10 && !api::Object::op_Implicit(RunController::get_Instance()); ++frame)
            RunFrame();
        ASSERT_TRUE(api::Object::op_Implicit(RunController::get_Instance()));
        RunFrame();
        Tap(kTravelGoButton);
        for (int frame = 0; frame < 3000 && LoadedLevel() != SceneTexts::kGameOverScene && !done(); ++frame)
        {
            SceneController::GameTime += 1.0f;
            RunFrame();
            TapOpenPopupsClosed(keptChoice);
        }
    }
    // The encounter's options taken by touches, "Leave" first wherever the record offers it, until
    // one of them leaves it for the run scene (at most ten options); false, with a failure, when it does not.
    bool LeaveTheEncounter()
    {
        for (int option = 0; option < 10; ++option)
        {
            for (int frame = 0; frame < 60 && !api::Object::op_Implicit(EncounterScreen::get_Instance());
                 ++frame)
                RunFrame();
            EncounterScreen* screen = EncounterScreen::get_Instance();
            if (!api::Object::op_Implicit(screen))
                break;
            RunFrames(3);
            SpriteUI::UIButton* chosen = nullptr;
            ScriptingArrayOf<SpriteUI::UIButton*>* buttons =
                screen->GetComponentsInChildren<SpriteUI::UIButton>();
            for (uint64_t index = 0; buttons != nullptr && index < buttons->length; ++index)
            {
                SpriteUI::UIButton* button = (*buttons)[index];
                if (!button->get_InputEnabled() || !button->get_gameObject()->get_activeInHierarchy())
                    continue;
                if (chosen == nullptr || Utf8(button->get_Text()) == ContentTexts::kWordLeave)
                    chosen = button;
            }
            if (chosen == nullptr)
            {
                ADD_FAILURE() << "the encounter shows no option to take";
                return false;
            }
            const api::Vector3 at = chosen->get_transform()->get_position();
            Tap(Vector3f(at.x, at.y, at.z));
            RunFrames(2);
            if (SceneController::CurrentLevelName != nullptr &&
                Utf8(SceneController::CurrentLevelName) != TimeSkipTexts::kEndingLevelA)
                return RunUntilLoaded(RunTexts::kRunScene);
        }
        ADD_FAILURE() << "the encounter was not left for the run: " << LoadedLevel();
        return false;
    }
    // The road on to the endless destination, where the party stays, and past its arrival into the stop's
    // panel, beside which the route screen offers two destinations: the one picked taken by a touch (with
    // the draws seeded first, when a seed is given), which becomes the destination and leaves the stop.
    void TakeAnOfferAtTheNextEndlessStop(const std::function<size_t(const PlayScreen&)>& pick,
                                         std::optional<uint64_t> seed = std::nullopt)
    {
        TravelUntil([] { return Store::TurnState == 2; });
        ASSERT_EQ(Store::TurnState, 2) << LoadedLevel() << console->All();
        RunFrames(2);
        ASSERT_NO_FATAL_FAILURE(ContinueIntoTheStopPanel());
        auto* route = SceneBehaviour<PlayScreen>("Route Screen");
        ASSERT_NE(route, nullptr);
        ASSERT_TRUE(route->offersRoot->get_activeInHierarchy());
        const size_t offer = pick(*route);
        const std::string name =
            Utf8((offer == 0 ? route->offerNameLabel0 : route->offerNameLabel1)->get_Text());
        if (seed)
            SeedDraws(*seed);
        Tap(kOfferCorners[offer] + kOfferAcceptOffset);
        EXPECT_EQ(Utf8(static_cast<ScriptingString*>(Store::ScheduledObject)), name);
        EXPECT_NE(Store::TurnState, 2) << "the party leaves the stop";
        RunFrames(2);
    }
    // The slow pace by a touch on its button: the cart wears least a turn, so a starving party's turns run
    // out before the cart gives out.
    void TapTheSlowPace()
    {
        auto* pace = SceneBehaviour<PacePanel>("Pace Panel");
        ASSERT_NE(pace, nullptr);
        TapOn((*pace->paceButtons)[0]);
        EXPECT_EQ(Store::TravelLevel, 0);
    }
    // With seeded draws, the road until the starving leader's death loads the run end: each stop reached is
    // left by touches (a normal run for the map's next entry, an endless run by its first offer), and a
    // crossing that a departure opens is crossed by raft to the hub, whose "Travel on" goes on.
    void TravelUntilTheRunEnds()
    {
        SeedDraws(1);
        for (int leg = 0; leg < 40 && LoadedLevel() != SceneTexts::kGameOverScene; ++leg)
        {
            if (Store::TurnState == 3 || LoadedLevel() == SceneNames::kCrossing)
            {
                ASSERT_NO_FATAL_FAILURE(CrossByRaftAndTravelOnFromTheHub());
                continue;
            }
            TravelUntil([] { return Store::TurnState == 2; });
            if (LoadedLevel() == SceneTexts::kGameOverScene)
                break;
            ASSERT_EQ(Store::TurnState, 2) << LoadedLevel() << console->All();
            ASSERT_LT(Store::EntryIndex, 21) << "the party reached the final stop alive";
            ASSERT_NO_FATAL_FAILURE(ContinueIntoTheStopPanel());
            if (Store::RunMode)
                Tap(kOfferCorners[0] + kOfferAcceptOffset);
            else
                ASSERT_NO_FATAL_FAILURE(DepartFor(Store::EntryIndex + 1));
            RunFrames(2);
        }
        ASSERT_EQ(LoadedLevel(), SceneTexts::kGameOverScene);
        EXPECT_FALSE(Store::IsLeaderAlive());
        RunFrames(2);
    }
    // The run's record: the begin button after its delay, three texts typed, each committed with Return; the
    // next button goes on to the tally, which is returned (null when it does not show).
    ScoreTallyScreen* RecordTheRun()
    {
        auto* record = SceneBehaviour<RunRecordEntryScreen>("Run Record");
        if (record == nullptr)
            return nullptr;
        for (int frame = 0; frame < 20 && !record->beginButton->get_activeSelf(); ++frame)
        {
            SceneController::GameTime += 0.5f;
            RunFrame();
        }
        EXPECT_TRUE(record->beginButton->get_activeSelf());
        Tap(kRecordBeginButton);
        for (const char* typed : {"Dry", "Long", "Road"})
        {
            // The focused field's keyboard opens within a few frames.
            for (int frame = 0; frame < 5 && UITextInputView::FirstResponder() == nullptr; ++frame)
                RunFrame();
            TypeIntoKeyboard(typed);
            PressReturn();
        }
        EXPECT_EQ(Utf8(record->recordLabel->get_Text()), "Dry\nLong\nRoad");
        EXPECT_TRUE(record->donePanel->get_activeSelf());
        Tap(kRecordNextButton);
        auto* tally = SceneBehaviour<ScoreTallyScreen>("Score Tally");
        if (tally == nullptr || !tally->get_gameObject()->get_activeSelf())
            return nullptr;
        RunFrame();
        return tally;
    }
    // One text of the tally each half second of the scene clock, up to its last, which submits the score and
    // resets the run; then the after object shows.
    static void RevealTheTally(ScoreTallyScreen* tally)
    {
        const int32_t texts = tally->lines->GetCount();
        ASSERT_GT(texts, 2);
        for (int32_t text = tally->nextLine; text < texts; ++text)
        {
            RunFrame();
            EXPECT_EQ(tally->nextLine, text) << text;
            SceneController::GameTime += tally->lineDelay;
            RunFrame();
            EXPECT_EQ(tally->nextLine, text + 1) << text;
        }
        EXPECT_EQ(Store::StoreIntB, 0);
        RunFrames(2);
        EXPECT_TRUE(tally->afterObject->get_activeSelf());
        EXPECT_FALSE(tally->revealObject->get_activeSelf());
    }
    // A line of the tally: its label, then the pad, its value and a tail; the pad fills the line to one short
    // of the tally's line width, reckoned for the value or, where the line shows it marked, for `reckoned`.
    struct TallyLine
    {
        std::string label;
        std::string value;
        std::string tail = {};
        std::string reckoned = {};
    };
    // The tally's label once every line is revealed: the lines, each on a line of its own.
    static std::string TallyShown(const ScoreTallyScreen& tally, const std::vector<TallyLine>& lines)
    {
        std::string shown;
        for (const TallyLine& line : lines)
        {
            const std::string& reckoned = line.reckoned.empty() ? line.value : line.reckoned;
            const int64_t pads = tally.lineWidth - 1 - static_cast<int64_t>(line.label.size()) -
                                 static_cast<int64_t>(reckoned.size());
            shown += "\n" + line.label + std::string(static_cast<size_t>(std::max<int64_t>(pads, 0)), '.') +
                     line.value + line.tail;
        }
        return shown;
    }
    // Whether the local table's rows hold the name with the value.
    static bool LocalTableHolds(ScriptingArrayOf<ScriptingString*>* names, ScriptingArrayOf<int32_t>* values,
                                std::string_view name, int32_t value)
    {
        for (uint64_t row = 0; row < names->length && row < values->length; ++row)
            if (Utf8((*names)[row]) == name && (*values)[row] == value)
                return true;
        return false;
    }
    // The row of the name and the value in the score table's two columns; -1 when no row holds both.
    static int32_t ScoreTableRowOf(ScoreTablePanel* table, std::string_view name, int32_t value)
    {
        const std::string names = Utf8(table->namesText->get_Text());
        const std::string values = Utf8(table->valuesText->get_Text());
        size_t nameStart = 0;
        size_t valueStart = 0;
        for (int32_t row = 0; row < ScoreTablePanel::kRows; ++row)
        {
            const size_t nameEnd = names.find('\n', nameStart);
            const size_t valueEnd = values.find('\n', valueStart);
            if (nameEnd == std::string::npos || valueEnd == std::string::npos)
                return -1;
            if (names.substr(nameStart, nameEnd - nameStart) == name &&
                values.substr(valueStart, valueEnd - valueStart) == std::to_string(value))
                return row;
            nameStart = nameEnd + 1;
            valueStart = valueEnd + 1;
        }
        return -1;
    }
    // The score table over the tally by its touch: the local board of the run's category, with the leader's
    // row of the score; null, with a failure, when the table does not show.
    ScoreTablePanel* ShowTheScoreTableOverTheTally(int32_t category, int32_t score)
    {
        Tap(kTallyScoresButton);
        ScoreTablePanel* table = ScoreTablePanel::get_Instance();
        if (table == nullptr || !table->get_gameObject()->get_activeInHierarchy())
        {
            ADD_FAILURE() << "the score table does not show";
            return nullptr;
        }
        RunFrame();
        EXPECT_TRUE(table->useCategory);
        EXPECT_EQ(table->category, category);
        EXPECT_GE(ScoreTableRowOf(table, "Ada", score), 0);
        return table;
    }
    // The title after the tally's continue, its intro done; null when it does not load.
    TitleMenu* ContinueToTheTitle()
    {
        Tap(kTallyContinueButton);
        return ShownTitle();
    }
    // The road until the party stays at its next stop with the arrival shown; the stop's title.
    std::string TravelToTheNextStop()
    {
        TravelUntil([] { return Store::TurnState == 2 || Store::Condition == 0 || !Store::IsLeaderAlive(); });
        if ((LoadedLevel() != RunTexts::kRunScene && LoadedLevel() != SceneTexts::kHubScene) ||
            Store::TurnState != 2)
        {
            ADD_FAILURE() << "no stop reached: " << LoadedLevel() << ", phase " << Store::TurnState
                          << ", distance " << Store::StoreIntB << ", supply 1 " << Store::Supply1
                          << ", condition " << Store::Condition << ", halted "
                          << Store::AnySupplyFlagCleared() << ", state "
                          << RunController::get_Instance()->state << ", popup "
                          << RunController::get_PopupOpen() << ", last turn "
                          << RunController::get_Instance()->lastTurnTime << console->All();
            return "";
        }
        ArrivalPresenter* presenter = RunController::get_Instance()->arrivalPresenter;
        for (int frame = 0; frame < 20 && !presenter->get_gameObject()->get_activeInHierarchy(); ++frame)
            RunFrame();
        EXPECT_TRUE(presenter->get_gameObject()->get_activeInHierarchy());
        return Utf8(presenter->titleLabel->get_Text());
    }
    // The arrival's continue by a touch, into the stop panel, and the departure for the entry of the id.
    void LeaveTheStopFor(int32_t id)
    {
        Tap(kArrivalContinueButton);
        DepartFor(id);
    }
    // Once the stop panel shows: a touch on the map's node of the entry of the id, which the map shows as a
    // leg's end, and one on the stop's depart.
    void DepartFor(int32_t id)
    {
        ArrivalPresenter* presenter = RunController::get_Instance()->arrivalPresenter;
        for (int frame = 0; frame < 100 && !presenter->stopPanel->get_activeInHierarchy(); ++frame)
            RunFrame();
        ASSERT_TRUE(presenter->stopPanel->get_activeInHierarchy());
        RouteEntry* destination = RunController::get_Instance()->FindEntry(id);
        ASSERT_NE(destination, nullptr);
        api::GameObject* node = destination->marker;
        ASSERT_TRUE(node->get_activeInHierarchy()) << Utf8(destination->name) << " is not on the map";
        const api::Vector3 at = node->get_transform()->get_position();
        Tap(Vector3f(at.x, at.y, at.z));
        auto* route = SceneBehaviour<PlayScreen>("Route Screen");
        ASSERT_NE(route, nullptr);
        ASSERT_EQ(route->selectedEntry, destination);
        EXPECT_EQ(Utf8(route->destinationNameLabel->get_Text()), Utf8(destination->name));
        Tap(kStopDepartButton);
    }
    // The arrival's continue by a touch, until the stop panel shows.
    void ContinueIntoTheStopPanel()
    {
        Tap(kArrivalContinueButton);
        ArrivalPresenter* presenter = RunController::get_Instance()->arrivalPresenter;
        for (int frame = 0; frame < 100 && !presenter->stopPanel->get_activeInHierarchy(); ++frame)
            RunFrame();
        ASSERT_TRUE(presenter->stopPanel->get_activeInHierarchy());
    }
    // From the stop panel, by touches: its shop, the supplies, 20 shots bought, and back from the supplies
    // and the shop to the stop panel, which stays (the party staying at the stop is not announced again).
    void BuyTwentyShotsAtTheStopsShop()
    {
        ArrivalPresenter* presenter = RunController::get_Instance()->arrivalPresenter;
        const auto panelNamed = [&](std::string_view name) -> api::GameObject*
        {
            for (uint64_t i = 0; i < presenter->switcher->entries->length; ++i)
                if (Utf8((*presenter->switcher->entries)[i]->panelObject->get_name()) == name)
                    return (*presenter->switcher->entries)[i]->panelObject;
            return nullptr;
        };
        api::GameObject* shopPanel = panelNamed(ShopTexts::kShopPanelName);
        api::GameObject* suppliesPanel = panelNamed(ShopTexts::kSupplyShopPanelName);
        ASSERT_NE(shopPanel, nullptr);
        ASSERT_NE(suppliesPanel, nullptr);
        Tap(kStopShopButton);
        for (int frame = 0; frame < 40 && !shopPanel->get_activeInHierarchy(); ++frame)
            RunFrame();
        Tap(kShopLinkButtons[0]);
        for (int frame = 0; frame < 40 && !suppliesPanel->get_activeInHierarchy(); ++frame)
            RunFrame();
        ASSERT_TRUE(suppliesPanel->get_activeInHierarchy());
        auto* supplies = suppliesPanel->GetComponent<SupplyShopPanel>();
        ASSERT_NE(supplies, nullptr);
        RunFrame();
        const int32_t shots = Store::Supply8;
        Tap(kSupplyShopItemButtons[0]);
        ASSERT_TRUE(supplies->purchaseDialog->get_activeSelf());
        EXPECT_EQ(supplies->quantity, 20);
        Tap(kPurchaseButtons[2]);
        EXPECT_FALSE(supplies->purchaseDialog->get_activeSelf());
        EXPECT_EQ(Store::Supply8, shots + 20);
        Tap(kServiceBackButton);
        for (int frame = 0; frame < 40 && !shopPanel->get_activeInHierarchy(); ++frame)
            RunFrame();
        ASSERT_TRUE(shopPanel->get_activeInHierarchy());
        Tap(kShopLinkButtons[3]);
        for (int frame = 0; frame < 40; ++frame)
            RunFrame();
        ASSERT_TRUE(presenter->stopPanel->get_activeInHierarchy())
            << "the shop's way back shows the stop panel";
        EXPECT_FALSE(presenter->get_gameObject()->get_activeInHierarchy());
    }
    // The ford's stop left for "Hill Fort" by touches on the map and the depart, which opens the crossing:
    // crossed by the ferry, or by a raft, which costs no money (its losses taken when it fails, its result's
    // "OK" touched), to the hub, whose "Travel on" goes back to the road.
    void CrossTheFordAndTravelOnFromTheHub(bool byRaft = false)
    {
        DepartFor(2);
        if (HasFatalFailure())
            return;
        CrossToTheHubAndTravelOn(byRaft);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Store::EntryIndex, 2);
    }
    // A crossing that a departure opened, crossed by raft; the hub's "Travel on" goes back to the road.
    void CrossByRaftAndTravelOnFromTheHub() { CrossToTheHubAndTravelOn(true); }
    // The crossing as it opens: crossed by the ferry or by a raft, to the hub, whose "Travel on" goes back to
    // the road, the party leaving the stop.
    void CrossToTheHubAndTravelOn(bool byRaft)
    {
        ASSERT_TRUE(RunUntilLoaded(SceneNames::kCrossing)) << LoadedLevel() << console->All();
        ASSERT_TRUE(
            RunFramesUntil([] { return api::Object::FindObjectOfType<CrossingInfoPanel>() != nullptr; }));
        RunFrames(5);
        if (byRaft)
        {
            ASSERT_NE(FloatARaft(), nullptr);
            RunFrame();
            Tap(kCrossingResultOkButton);
            ASSERT_TRUE(RunUntilLoaded(SceneTexts::kHubScene, 120)) << LoadedLevel() << console->All();
        }
        else
            ASSERT_TRUE(CrossByTheFerryToTheHub()) << LoadedLevel() << console->All();
        RunFrames(20);
        Tap(kHubTravelOnButton);
        ASSERT_TRUE(RunFramesUntil([] { return api::Object::op_Implicit(RunController::get_Instance()); }))
            << console->All();
        EXPECT_EQ(Store::TurnState, 4);
    }
    // At the ford's stop panel: 20 shots bought at their price, then on through the ford's crossing by raft
    // (the ferry's hours would rest the party) and the hub until the food is gone and the leader dies, and
    // the run's end read to its score on the title's table.
    void BuyShotsCrossTheFordAndStarveToTheScoreTable()
    {
        const int32_t money = Store::Supply9;
        const int32_t price = RecordFactory::GetPrice(8);
        ASSERT_GE(money, price);
        BuyTwentyShotsAtTheStopsShop();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Store::Supply9, money - price);
        CrossTheFordAndTravelOnFromTheHub(true);
        if (HasFatalFailure())
            return;
        TravelUntilTheRunEnds();
        if (HasFatalFailure())
            return;
        ReadTheFailedRunsTallyAndFindItsScoreFromTheTitle();
    }
    // The starved normal run's end: past the ford with no food left; its record typed, its tally read line
    // by line (half the distance, the gentle road's multiplier 1, the final score), the score on the run's
    // board, shown by the score table over the tally and by the title's once the run goes on to the title.
    void ReadTheFailedRunsTallyAndFindItsScoreFromTheTitle()
    {
        const int32_t distance = Store::StoreIntB;
        EXPECT_GT(distance, 120);
        EXPECT_EQ(Store::Supply2, 0);
        ScoreTallyScreen* tally = RecordTheRun();
        ASSERT_NE(tally, nullptr);
        EXPECT_NE(Utf8(Store::RunRecordText).find("Road"), std::string::npos);
        const std::string half =
            std::to_string(static_cast<int32_t>(std::nearbyint(static_cast<float>(distance) * 0.5f)));
        const std::string normalLines =
            TallyShown(*tally, {{"Miles travelled " + std::to_string(distance), half},
                                {"Road gentle", "1x", "", "1"},
                                {"Final score", half}});
        RevealTheTally(tally);
        EXPECT_EQ(Utf8(tally->tallyLabel->get_Text()), normalLines);
        const int32_t score = static_cast<int32_t>(tally->score);
        EXPECT_EQ(std::to_string(score), half);
        ASSERT_GT(score, 0);
        EXPECT_TRUE(tally->normalRun);
        EXPECT_EQ(tally->modeNumber, 1);
        EXPECT_FALSE(tally->success);
        EXPECT_TRUE(LocalTableHolds(Store::ScoreNames1, Store::ScoreValues1, "Ada", score));

        // The score table over the tally shows the run's row on the first category's local board.
        ScoreTablePanel* table = ShowTheScoreTableOverTheTally(1, score);
        ASSERT_NE(table, nullptr);
        Tap(kScoreCloseButton);

        // A run that failed continues to the title, whose menu panel's table shows the row too.
        TitleMenu* title = ContinueToTheTitle();
        ASSERT_NE(title, nullptr);
        Tap(kTitleButtonHomes[1]);
        RunUntilShown(title->switcher, title->menuPanelB);
        Tap(kMenuScoresButton);
        ASSERT_TRUE(table->get_gameObject()->get_activeInHierarchy());
        RunFrame();
        EXPECT_GE(ScoreTableRowOf(table, "Ada", score), 0);
    }
    // A normal run saved on the road 5 units before "Last Inn" (entry 20, at 310), continued from slot 1 by a
    // touch (the route's rebuild places it by its distance); the road, with seeded draws, up to that stop,
    // and its leaving for the final stop (id 21).
    void LeaveEntry20ForTheFinalStop(const std::function<void()>& prepare = {})
    {
        ContinueARunSavedOnTheRoadAt(kSuccessRoadSavedDistance, prepare);
        EXPECT_EQ(Store::EntryIndex, 20);
        ASSERT_EQ(TravelToTheNextStop(), "Last Inn");
        LeaveTheStopFor(21);
    }
    // The run of LeaveEntry20ForTheFinalStop at the final stop, whose arrival's continue, by a touch, starts
    // the lives field; null, with a failure, when the run does not get there or the field does not start.
    FieldController* StartTheLivesFieldAtTheFinalStop(const std::function<void()>& prepare)
    {
        LeaveEntry20ForTheFinalStop(prepare);
        if (HasFatalFailure())
            return nullptr;
        const std::string stop = TravelToTheNextStop();
        if (stop != StopTexts::kFinalStopTitle)
        {
            ADD_FAILURE() << "the road ends at " << stop << ", not the final stop";
            return nullptr;
        }
        // The field's draws seeded as it starts: its items and walkers are the same whatever the road.
        SeedDraws(1);
        Tap(kArrivalContinueButton);
        FieldController* lives = StartedField(LookupTexts::kLevelL3, 1);
        if (lives == nullptr)
            ADD_FAILURE() << "no lives field in " << LoadedLevel() << console->All();
        return lives;
    }
    // A normal run with food for the road saved in slot 1 at the distance (and what the preparation sets).
    static void SaveARunOnTheRoadAt(int32_t distance, const std::function<void()>& prepare)
    {
        PrepareSavedRun(1);
        Store::Supply1 = 100.0f;
        Store::Supply2 = 500;
        Store::StoreIntB = distance;
        Store::TurnState = 4;
        if (prepare)
            prepare();
        Store::Save(false, false);
        Store::LoadedSlot = 1;
    }
    // The run of SaveARunOnTheRoadAt continued from slot 1 by a touch, with seeded draws.
    void ContinueARunSavedOnTheRoadAt(int32_t distance, const std::function<void()>& prepare = {})
    {
        SaveARunOnTheRoadAt(distance, prepare);
        ASSERT_NE(ShownTitle(), nullptr);
        Tap(kSlotButtonPositions[1]);
        ASSERT_NE(StartedRun(), nullptr);
        SeedDraws(1);
    }
    // The field of the area kind once it has started in the level, loaded or added over the hub (at most the
    // frames given); null when it does not.
    static FieldController* StartedField(std::string_view level, int32_t kind, int frames = 200)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            FieldController* field = FieldController::get_Instance();
            const bool inLevel = LoadedLevel() == level || (LoadedLevel() == SceneTexts::kHubScene &&
                                                            Utf8(SceneController::CurrentLevelName) == level);
            if (inLevel && field != nullptr && field->areaKind == kind && field->startTime != 0.0f)
                return field;
            RunFrame();
        }
        return nullptr;
    }
    // A new run from the title at the road's second level: the practice played to its end, the stage begun
    // (the guided practice, whose goal the actor reaches by taps near the view's right edge), the guided
    // road's turns back to the title's start options, "Fair", the stage of the index chosen by the picker's
    // next button, and the supplies as ChooseTheSuppliesAndSetOut spends them; the run controller once
    // started; null, with a failure, when any step does not show.
    RunController* SetOutOnANewRunAtLevel2(int32_t stage,
                                           std::initializer_list<std::pair<size_t, int>> points,
                                           uint32_t seed = 1)
    {
        TitleMenu* title = PlayThePracticeToItsEnd();
        if (title == nullptr)
            return nullptr;
        RunUntilShown(title->slotScreen->switcher, title->slotScreen->resumePanelA);
        Tap(kResumeOnButton);
        if (ShownStagePicker() == nullptr)
        {
            ADD_FAILURE() << "no stage after the practice";
            return nullptr;
        }
        // Seeded draws from here: the guided road's turns are the same every run.
        SeedDraws(1);
        Tap(kStageBeginButton);
        FieldController* guided = StartedField(LookupTexts::kLevelL3, 7);
        if (guided == nullptr || guided->goalMarker == nullptr)
        {
            ADD_FAILURE() << "no guided practice in " << LoadedLevel() << console->All();
            return nullptr;
        }
        const float goalY = guided->goalMarker->get_transform()->get_position().y;
        for (int tap = 0; tap < 12 && Store::ScriptedStep == 81; ++tap)
        {
            Tap(Vector3f(500.0f, goalY, 0.0f));
            for (int frame = 0; frame < 20 && Store::ScriptedStep == 81; ++frame)
                RunFrame();
        }
        if (StartedRun() == nullptr)
        {
            ADD_FAILURE() << "the guided practice does not go on to the road: step " << Store::ScriptedStep
                          << console->All();
            return nullptr;
        }
        // The guided road's three scripted events are the run's: the incident and the member status by their
        // titles and a marked incident, which gives the third turn its event (without one, a third turn with
        // no message left the road for a next turn, which never came once the road's water was gone).
        RunEventGenerator* events = RunEventGenerator::get_Instance();
        if (events == nullptr)
        {
            ADD_FAILURE() << "no event generator on the guided road";
            return nullptr;
        }
        const auto titled = [](auto* list, std::string_view title)
        {
            for (int32_t index = 0; index < list->GetCount(); ++index)
                if (Utf8((*list)[index]->get_Title()) == title)
                    return true;
            return false;
        };
        EXPECT_TRUE(titled(events->incidentsA1, EventTexts::kScriptedIncident));
        EXPECT_TRUE(titled(events->memberStatuses, EventTexts::kScriptedStatus));
        bool marked = false;
        for (int32_t index = 0; index < events->incidentsA1->GetCount(); ++index)
            marked = marked || (*events->incidentsA1)[index]->get_StatusMark();
        EXPECT_TRUE(marked);
        // Its three scripted turns, their popups closed by touches; the third goes back to the title.
        TravelUntil([] { return LoadedLevel() == TitleTexts::kTitleScene; });
        title = ShownTitle();
        if (title == nullptr)
        {
            ADD_FAILURE() << "the guided road does not end in the title: step " << Store::ScriptedStep
                          << ", phase " << Store::TurnState << ", supply 1 " << Store::Supply1
                          << console->All();
            return nullptr;
        }
        // The slot's set-up continued: the start options.
        EXPECT_EQ(Store::ScriptedStep, 13);
        ContinueTheSetUp(title->slotScreen, 0, title->slotScreen->resumePanelC);
        Tap(kStartOptionButtons[1]);
        EXPECT_EQ(Store::StartOption, 2);
        StagePicker* stages = ShownStagePicker();
        for (int step = 0; stages != nullptr && step < 6 && stages->selection != stage; ++step)
            Tap(kStageNextButton);
        return ChooseTheSuppliesAndSetOut(points, seed);
    }
    // Player one's actor walked onto the lives field's items in turn by taps toward each, with the field's
    // timed waves held, until only the count of its items is left to take or the field has ended; false, with
    // a failure, when no item is left to walk to. A tap lands on the item where the view shows it, else at
    // the view's edge toward it (the view follows the actor until the field's end, where an item may lie a
    // few units inside the edge: a tap short of it would leave the actor standing beside it).
    bool TakeTheLivesFieldsItems(FieldController& field, int32_t left)
    {
        HoldFieldWaves(field);
        constexpr float kEdgeMargin = 4.0f;
        const api::Vector2 extent = SceneController::get_ScreenExtent();
        const api::Vector2 reach{0.5f * extent.x - kEdgeMargin, 0.5f * extent.y - kEdgeMargin};
        for (int taken = 0;
             taken < 20 && field.get_gameObject()->get_activeSelf() && field.player->remainingTargets > left;
             ++taken)
        {
            FieldTarget* item = nullptr;
            for (int32_t index = 0; index < field.fieldObjects->GetCount() && item == nullptr; ++index)
                if (auto* target = api::AsInstanceOf<FieldTarget>((*field.fieldObjects)[index]);
                    target != nullptr && target->get_gameObject()->get_activeInHierarchy())
                    item = target;
            if (item == nullptr)
            {
                ADD_FAILURE() << "no item left with " << field.player->remainingTargets << " to take";
                return false;
            }
            api::GameObject* itemObject = item->get_gameObject();
            for (int tap = 0; tap < 40 && api::Object::op_Implicit(itemObject) &&
                              itemObject->get_activeSelf() && field.get_gameObject()->get_activeSelf();
                 ++tap)
            {
                const api::Vector3 at = itemObject->get_transform()->get_position();
                Tap(Vector3f(std::clamp(at.x, -reach.x, reach.x), std::clamp(at.y, -reach.y, reach.y), 0.0f));
                for (int frame = 0;
                     frame < 10 && api::Object::op_Implicit(itemObject) && itemObject->get_activeSelf();
                     ++frame)
                    RunFrame();
            }
        }
        return true;
    }
    // Once the kind-19 field is won: its continue ends the run with the leader alive, the run end's success
    // object; the run's record, then the tally line by line with the values the store gives: the distance,
    // the healthy, weakened and marked travellers, the cart's condition, the supplies, the days, the level's
    // multiplier 2 and the final score, which the score table over the tally shows.
    void ReadTheWonRunsEndToItsScore()
    {
        Tap(kFieldContinueButton);
        ASSERT_TRUE(RunUntilLoaded(SceneTexts::kGameOverScene)) << LoadedLevel() << console->All();
        EXPECT_NE(Store::OutcomeRecord, nullptr);
        EXPECT_EQ(Store::OutcomeRecord->Kind, 19) << "no field started again";
        RunFrames(2);
        auto* end = SceneBehaviour<RunEndScreen>("Run End");
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(end->successObject->get_activeSelf());
        EXPECT_FALSE(end->failureObject->get_activeSelf());

        ScoreTallyScreen* tally = RecordTheRun();
        ASSERT_NE(tally, nullptr);
        EXPECT_NE(Utf8(Store::RunRecordText).find("Dry - Long - Road"), std::string::npos);
        EXPECT_TRUE(tally->success);
        int32_t healthy = 0;
        int32_t lost = 0;
        int32_t flagged = 0;
        for (uint64_t index = 0; index < Store::Members->length; ++index)
        {
            const MemberRecord* member = (*Store::Members)[index];
            flagged += member->Status != MemberRecord::kDead && member->RoleFlag ? 1 : 0;
            lost += !member->RoleFlag && member->Status == MemberRecord::kDown ? 1 : 0;
            healthy += !member->RoleFlag && member->Status == MemberRecord::kWell ? 1 : 0;
        }
        std::vector<TallyLine> expected;
        float sum = 0.0f;
        const auto product = [&](const std::string& label, float count, float factor)
        {
            const float value = std::nearbyint(count * factor);
            sum += value;
            expected.push_back({label, std::to_string(static_cast<int32_t>(value))});
        };
        product("Miles travelled " + std::to_string(Store::StoreIntB), static_cast<float>(Store::StoreIntB),
                0.5f);
        product("Healthy travellers " + std::to_string(healthy), static_cast<float>(healthy), 500.0f);
        product("Weakened travellers " + std::to_string(lost), static_cast<float>(lost), 400.0f);
        product("Marked travellers " + std::to_string(flagged), static_cast<float>(flagged), 300.0f);
        product(Utf8(StateTextTable::GetStageTextB()) + " cart at " + std::to_string(Store::Condition) + "%",
                static_cast<float>(Store::Condition) / 100.0f, 500.0f);
        product("Water " + ScoreTallyScreen::NumberText(Store::Supply1), Store::Supply1, 4.0f);
        product("Tools " + std::to_string(Store::Supply12), static_cast<float>(Store::Supply12), 0.5f);
        product("Cloth " + std::to_string(Store::Supply3), static_cast<float>(Store::Supply3), 2.0f);
        product("Shot " + std::to_string(Store::Supply8), static_cast<float>(Store::Supply8), 0.02f);
        product("Food: " + std::to_string(Store::Supply2) + " rations", static_cast<float>(Store::Supply2),
                0.04f);
        product("Money " + std::to_string(Store::Supply9), static_cast<float>(Store::Supply9), 0.2f);
        EXPECT_FALSE(Store::ExtraConsumption);
        const int32_t days = Store::get_TurnCount();
        product("Arrived in " + std::to_string(days) + " days", static_cast<float>(1000 - days), 1.0f);
        expected.push_back({"Road fair", "2x", "", "2"});
        const int32_t score = static_cast<int32_t>(2.0f * sum);
        expected.push_back({"Final score", std::to_string(score)});
        const std::string lines = TallyShown(*tally, expected);
        RevealTheTally(tally);
        EXPECT_EQ(Utf8(tally->tallyLabel->get_Text()), lines);
        EXPECT_EQ(static_cast<int32_t>(tally->score), score);
        EXPECT_EQ(tally->modeNumber, 2);
        EXPECT_TRUE(LocalTableHolds(Store::ScoreNames2, Store::ScoreValues2, "Ada", score));

        // The score table over the tally shows the run's row on the second category's local board.
        EXPECT_NE(ShowTheScoreTableOverTheTally(2, score), nullptr);
    }
    // A touch on the control's place.
    void TapOn(api::Component* control)
    {
        const api::Vector3 at = control->get_transform()->get_position();
        Tap(Vector3f(at.x, at.y, at.z));
    }
    // Touches on the run's open popups' close buttons until none is open (a few at most).
    void CloseTheRunsPopups()
    {
        for (int popup = 0; popup < 5 && RunController::get_PopupOpen(); ++popup)
        {
            TapOpenPopupsClosed();
            RunFrames(2);
        }
    }
    // A new run of level 2 from the title, as SetOutOnANewRunAtLevel2 sets it out at the first stage with
    // the water of two points, the food of eight and the shots of two (40, for the leader's kind-19 field
    // at the final stop), on the road to the ford: on its way
    // there, once the first turn has left the start and its popups are closed, the slow pace and the light
    // rations by touches on their buttons; the run controller, null when it does not start.
    RunController* SetOutSlowlyOnLightRationsAtLevel2()
    {
        RunController* run = SetOutOnANewRunAtLevel2(0, {{0, 2}, {1, 8}, {6, 2}}, 3);
        if (run == nullptr)
            return nullptr;
        TravelUntil([] { return Store::EntryIndex == 1 && RunController::get_Instance()->state == 4; });
        CloseTheRunsPopups();
        TapTheSlowPace();
        TapOn(SceneBehaviour<SettingTwoPicker>("Setting Two Picker")->buttonZero);
        EXPECT_EQ(Store::ConsumptionLevel, 0);
        return run;
    }
    // The crossing's raft by a touch, until its run is done; the run, null, with a failure, when it does not
    // start or end.
    CrossingRun* FloatARaft()
    {
        Tap(kCrossingButtons[2]);
        CrossingRun* crossing = nullptr;
        if (!RunFramesUntil(
                [&]
                {
                    crossing = api::Object::FindObjectOfType<CrossingRun>();
                    return crossing != nullptr;
                },
                20) ||
            !RunFramesUntil([&] { return crossing->done; }, 200))
        {
            ADD_FAILURE() << "the raft's crossing does not end" << console->All();
            return nullptr;
        }
        return crossing;
    }
    // From the road to "Hill Fort" (entry 2): each stop reached, its arrival's continue and the map's next
    // entry and the depart touched, up to "Last Inn" (entry 20) left for the final destination. Once no
    // companion is left alive the leader eats the usual rations, chosen by a touch.
    void TravelStopByStopToTheFinalStop()
    {
        for (int32_t id = 2; id <= 20; ++id)
        {
            ASSERT_EQ(TravelToTheNextStop(), Utf8(RunController::get_Instance()->FindEntry(id)->name));
            LeaveTheStopFor(id + 1);
            if (HasFatalFailure())
                return;
            if (Store::ConsumptionLevel == 0 && Store::CountLivingMembers() == 1)
            {
                CloseTheRunsPopups();
                // The travel view's controls answer again once the party has left the stop that covered them.
                SpriteUI::UIRadioButton* usual =
                    SceneBehaviour<SettingTwoPicker>("Setting Two Picker")->buttonOne;
                ASSERT_TRUE(RunFramesUntil([&] { return usual->get_InputEnabled(); }, 60))
                    << "stop "
                    << RunController::get_Instance()->arrivalPresenter->stopPanel->get_activeInHierarchy()
                    << " phase " << Store::TurnState << " at " << Store::StoreIntB;
                TapOn(usual);
                EXPECT_EQ(Store::ConsumptionLevel, 1);
            }
        }
    }
    // A normal run of level 2 with 40 shots, as its preparation makes the saved run.
    static void MakeTheSavedRunLevel2WithFortyShots()
    {
        Store::StartOption = 2;
        Store::Supply8 = 40;
    }
    // The success road from a normal run saved on the way to "Last Inn" (entry 20) with what the preparation
    // sets, continued from its slot and sent on to the final stop, whose arrival's continue starts the lives
    // field.
    void PlayTheLevel2SuccessRoad(const std::function<void()>& prepare)
    {
        FieldController* lives = StartTheLivesFieldAtTheFinalStop(prepare);
        ASSERT_NE(lives, nullptr);
        // The lives field won by the actor's walks; above level 1 its continue ends the run with the kind-19
        // record, whose field player B's strokes and player two's keys win (its draws seeded as it starts).
        ASSERT_TRUE(WinTheLivesField(*lives)) << console->All();
        SeedDraws(1);
        Tap(kFieldContinueButton);
        ASSERT_NE(Store::OutcomeRecord, nullptr);
        EXPECT_EQ(Store::OutcomeRecord->Kind, 19);
        FieldController* last = StartedField(LookupTexts::kLevelL2, 19);
        ASSERT_NE(last, nullptr) << console->All();
        RunFrame();
        ASSERT_TRUE(WinTheKind19Field(*last)) << console->All();

        // Its continue ends the run in success, read to its score.
        ReadTheWonRunsEndToItsScore();
    }
    // The lives field won by taking every item: the field ends on its route won panel.
    bool WinTheLivesField(FieldController& field)
    {
        return TakeTheLivesFieldsItems(field, 0) && !field.get_gameObject()->get_activeSelf() &&
               field.hud->routeWonPanel->get_activeSelf();
    }
};

// The tests of RunEndSceneTest that read the presented frame: the default screen, multisampled.
using RunEndPixelTest = FullScreenFrames<RunEndSceneTest>;

TEST_F(RunEndPixelTest,
       AStarvingEndlessRunEndsInItsRecordAndTallyWhoseBoardTheScoreTableShowsThereAndFromTheTitle)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    Store::DeleteSlotKeys(0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    ScreenSwitcher* setup = slots->switcher;

    // A new endless run in the empty slot 0: the party named, option 2, stage 0, and supplies with food for a
    // few days (two stops' way, then the party starves).
    PartyNameEntry* entry = BeginAnEndlessRunsNames(slots, 0);
    ASSERT_NE(entry, nullptr);
    NameTheParty(entry);
    Tap(kPartyConfirmButton);
    RunUntilShown(setup, entry->nextPanel);
    auto* options = SceneBehaviour<OptionSelectScreen>("Option Select");
    ASSERT_NE(options, nullptr);
    Tap(kOptionButtons[1]);
    Tap(kOptionConfirmButton);
    RunUntilShown(setup, options->endlessPanel);
    RunFrames(2);
    Tap(kStageSuppliesButton);
    PointPool* pool = ShownPointPool();
    ASSERT_NE(pool, nullptr);
    const auto plusOf = [](size_t row)
    { return Vector3f(kSupplyPlusX, kSupplyRowTop - kSupplyRowStep * static_cast<float>(row), -2.0f); };
    for (int point = 0; point < 4; ++point)
        Tap(plusOf(0));
    for (int point = 0; point < 2; ++point)
        Tap(plusOf(7));
    for (int point = 0; point < 2; ++point)
        Tap(plusOf(6));
    for (int point = 0; point < 10; ++point)
        Tap(plusOf(1));
    EXPECT_EQ(pool->used, pool->max);
    RunFrame();
    Tap(kSupplyFinishButton);
    RunController* run = StartedRun();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(Store::Supply2, 10 * kSupplyRowAmounts[1]);
    EXPECT_TRUE(Store::RunMode);
    // The route screen's two offers: the new party's first turn takes the first and sets out for it.
    RunFrames(2);
    auto* route = SceneBehaviour<PlayScreen>("Route Screen");
    ASSERT_NE(route, nullptr);
    const std::string firstOffer = Utf8(route->offerNameLabel0->get_Text());
    ASSERT_FALSE(firstOffer.empty());
    EXPECT_EQ(Utf8(static_cast<ScriptingString*>(Store::ScheduledObject)), firstOffer);
    EXPECT_FALSE(route->offersRoot->get_activeInHierarchy());
    // On the road, the departure's notice closed, the slow pace and the light rations by touches.
    CloseTheRunsPopups();
    ASSERT_NO_FATAL_FAILURE(TapTheSlowPace());
    TapOn(SceneBehaviour<SettingTwoPicker>("Setting Two Picker")->buttonZero);
    EXPECT_EQ(Store::ConsumptionLevel, 0);

    // A sale at the trade panel, shown as a stop's panel shows it: 20 shots at 9, raised to 40 and confirmed.
    const int32_t shots = Store::Supply8;
    const int32_t money = Store::Supply9;
    (*RecordFactory::Prices)[0] = 9;
    auto* trade = SceneBehaviour<TradePanel>("Trade Panel");
    ASSERT_NE(trade, nullptr);
    trade->get_gameObject()->SetActive(true);
    RunFrame();
    Tap(kTradeSellButtons[0]);
    ASSERT_TRUE(trade->dealPanel->get_activeSelf());
    // The deal's goods icon shows the sheet's picture of the shots sold, of all the goods' pictures.
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const auto goodsCorner = [](int32_t good)
        { return KitGoodsPictureCorner(static_cast<GoodsPicture>(good)); };
        const auto shownAt = [&](float u, float v)
        {
            return AtRunView(frame, kTradeIconPosition.x + (u - 0.5f) * kAvatarIconSide,
                             kTradeIconPosition.y + (0.5f - v) * kAvatarIconSide);
        };
        EXPECT_EQ(ClosestSheetPicture(SheetCells(kKitGoodsPictureCount, goodsCorner), shownAt),
                  static_cast<int32_t>(GoodsPicture::Shot));
        EXPECT_EQ(SpritesShowingTheWholeSheet(), std::vector<std::string>{});
    }
    Tap(kTradeDealButtons[0]);
    EXPECT_EQ(trade->amount, 40);
    Tap(kTradeDealButtons[2]);
    EXPECT_EQ(Store::Supply8, shots - 40);
    EXPECT_EQ(Store::Supply9, money + RecordFactory::GetSellValue(8, 2));
    trade->get_gameObject()->SetActive(false);

    // On the road (seeded draws) a kind-3 choice shows: its accept, by a touch, opens the encounter, whose
    // options, taken by touches, leave it for the road again.
    SeedDraws(6);
    TravelUntil([] { return OpenChoice(EndingPopup::kEncounterEnding) != nullptr; },
                EndingPopup::kEncounterEnding);
    EndingPopup* choice = OpenChoice(EndingPopup::kEncounterEnding);
    ASSERT_NE(choice, nullptr) << LoadedLevel() << console->All();
    TapPopupButton(*choice, "Accept");
    ASSERT_TRUE(RunUntilLoaded(TimeSkipTexts::kEndingLevelA)) << console->All();
    ASSERT_TRUE(LeaveTheEncounter()) << console->All();
    EXPECT_TRUE(Store::RunMode);
    EXPECT_EQ(Utf8(static_cast<ScriptingString*>(Store::ScheduledObject)), firstOffer);

    // The road on to the offer's end, where the party stays and, past its arrival, the route screen offers
    // two more: the nearer taken by a touch (seeded draws for its departure), which leaves the stop; then the
    // road on to that offer's end, the next stop, whose first offer is taken by a touch.
    ASSERT_NO_FATAL_FAILURE(TakeAnOfferAtTheNextEndlessStop(
        [](const PlayScreen& stop) -> size_t
        { return (*stop.offerDistance)[0] <= (*stop.offerDistance)[1] ? 0 : 1; },
        9));
    EXPECT_EQ(Store::EntryHistory->GetCount(), 2);
    ASSERT_NO_FATAL_FAILURE(TakeAnOfferAtTheNextEndlessStop([](const PlayScreen&) -> size_t { return 0; }));
    EXPECT_EQ(Store::EntryHistory->GetCount(), 3);

    // The road until the starving leader's death ends the run: the companions starve first, then the leader.
    TravelUntilTheRunEnds();
    if (HasFatalFailure())
        return;

    // The run end: the failure object, the end flag set.
    auto* end = SceneBehaviour<RunEndScreen>("Run End");
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->failureObject->get_activeSelf());
    EXPECT_FALSE(end->successObject->get_activeSelf());
    EXPECT_TRUE(Store::StoreFlagA);

    // The run's record and the tally, whose last text submits the score to the overall board and resets the
    // run, whose slot is deleted.
    ScoreTallyScreen* tally = RecordTheRun();
    ASSERT_NE(tally, nullptr);
    EXPECT_NE(Utf8(Store::EndlessRecordText).find("Road"), std::string::npos);
    // Line by line: the five endless counts at 0 points, the subtotal, the toggles' bonus and no penalty (the
    // run's toggles are off), the subtotal again, the days on the road at 5 points off each, the final score.
    EXPECT_FALSE(Store::ExtraConsumption);
    const int32_t days = Store::get_TurnCount();
    ASSERT_GT(days, 0);
    const std::string daysOff = std::to_string(5 * days);
    const std::string endlessLines =
        TallyShown(*tally, {{"Carts passed 0", "0"},
                            {"Bandits outrun 0", "0"},
                            {"Rivers forded 0", "0"},
                            {"Towns visited 0", "0"},
                            {"Goods traded 0", "0"},
                            {"Subtotal", "0", "\n"},
                            {"Toggle bonus 0%", "0"},
                            {"No penalties", "0"},
                            {"Subtotal", "0"},
                            {"Days on the road " + std::to_string(days), "-" + daysOff, "", daysOff},
                            {"Final score", "0"}});
    RevealTheTally(tally);
    EXPECT_EQ(Utf8(tally->tallyLabel->get_Text()), endlessLines);
    const int32_t score = static_cast<int32_t>(tally->score);
    EXPECT_EQ(score, 0);
    EXPECT_FALSE(tally->normalRun);
    EXPECT_TRUE(LocalTableHolds(Store::ScoreNames5, Store::ScoreValues5, kPartyNames[0], score));
    // The tally's lines start at its first: no placeholder before them.
    EXPECT_EQ(LabelFaultsShownNow(), "");

    // The score table over the tally: the overall board's local table. A starving endless run scores 0,
    // which the saved tables keep as an empty row.
    Tap(kTallyScoresButton);
    ScoreTablePanel* table = ScoreTablePanel::get_Instance();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->get_gameObject()->get_activeInHierarchy());
    RunFrame();
    EXPECT_FALSE(table->useCategory);
    const std::string localPrefix(ScoreTableTexts::kLocalPrefix);
    EXPECT_EQ(Utf8(table->titleText->get_Text()), localPrefix + std::string(ScoreTableTexts::kOverallTitle));
    EXPECT_FALSE(table->onlineControls->get_activeSelf());
    Tap(kScoreCloseButton);
    EXPECT_FALSE(table->get_gameObject()->get_activeSelf());

    // Continue: the title, whose slot 0 is empty again; its menu panel opens the table on the first
    // category's board, whose board menu turns it to the overall board, and its close shows the menu panel
    // again.
    title = ContinueToTheTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Utf8((*title->slotScreen->slotButtons)[0]->get_Text()), TitleTexts::kEmptySlotText);
    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    auto* menu = SceneBehaviour<MainMenuPanel>("Menu Panel");
    ASSERT_NE(menu, nullptr);
    Tap(kMenuScoresButton);
    ASSERT_TRUE(table->get_gameObject()->get_activeInHierarchy());
    EXPECT_FALSE(menu->get_gameObject()->get_activeSelf());
    RunFrame();
    EXPECT_TRUE(table->useCategory);
    EXPECT_EQ(Utf8(table->titleText->get_Text()),
              localPrefix + std::string(ScoreTableTexts::kCategoryTitles[0]));
    Tap(kScoreBoardsButton);
    ASSERT_TRUE(table->boardMenu->get_activeSelf());
    Tap(kScoreBoardButtons[4]);
    EXPECT_FALSE(table->boardMenu->get_activeSelf());
    RunFrame();
    EXPECT_EQ(Utf8(table->titleText->get_Text()), localPrefix + std::string(ScoreTableTexts::kOverallTitle));
    Tap(kScoreCloseButton);
    EXPECT_FALSE(table->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(menu->get_gameObject()->get_activeSelf());

    // The player quits and starts again on the same home, which reads back what this run left.
    ShutDown();
    EXPECT_EQ(player_test_process::RunTestOnThisHome(
                  "RunEndSceneTest.DISABLED_TheRestartedPlayerReadsBackTheEndOfTheStarvedEndlessRun"),
              0);
}

// The lives field's goal items stand behind the field's other objects (their own depth) but in front of its
// ground: each one in the view at the field's start is drawn where it stands, so a player can see what to
// walk to.
TEST_F(RunEndPixelTest, TheLivesFieldsItemsShowWhereTheyStand)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    FieldController* lives = StartTheLivesFieldAtTheFinalStop({});
    ASSERT_NE(lives, nullptr);
    HoldFieldWaves(*lives);
    RunFrames(2);
    // Each item in the view, read where it stands and again once it is put aside: the ground under it must
    // differ from its picture somewhere along its middle row.
    api::Camera* camera = api::Camera::get_main();
    ASSERT_NE(camera, nullptr);
    const api::Vector3 view = camera->get_transform()->get_position();
    const api::Vector2 extent = SceneController::get_ScreenExtent();
    int32_t read = 0;
    for (int32_t index = 0; index < lives->fieldObjects->GetCount(); ++index)
    {
        auto* item = api::AsInstanceOf<FieldTarget>((*lives->fieldObjects)[index]);
        if (item == nullptr || !item->get_gameObject()->get_activeInHierarchy())
            continue;
        const api::Vector3 at = item->get_transform()->get_position();
        const float x = at.x - view.x;
        const float y = at.y - view.y;
        if (std::abs(x) > 0.5f * extent.x - 10.0f || std::abs(y) > 0.5f * extent.y - 10.0f)
            continue;
        const PresentedFrame shown(&RunFrame);
        ASSERT_TRUE(shown.decoded);
        item->get_gameObject()->SetActive(false);
        const PresentedFrame ground(&RunFrame);
        item->get_gameObject()->SetActive(true);
        bool differs = false;
        for (float dx = -4.0f; dx <= 4.0f; dx += 2.0f)
            differs =
                differs || !Near(PixelOverRunView(shown, x + dx, y), PixelOverRunView(ground, x + dx, y));
        EXPECT_TRUE(differs) << "item " << index << " at " << at.x << ", " << at.y << ", " << at.z
                             << " does not show";
        ++read;
    }
    EXPECT_GT(read, 0) << "no item in the view";
}

// Run only by the starving endless run's test, in a player started again on its home: the title shows slot 0
// empty; the run's record, typed before the tally, is kept under the slot's key; and the score table, opened
// from the title and turned to the overall board, holds no row of the party's leader: the run scored 0, and
// the saved tables keep a row below 1 as an empty row.
TEST_F(RunEndSceneTest, DISABLED_TheRestartedPlayerReadsBackTheEndOfTheStarvedEndlessRun)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Utf8((*title->slotScreen->slotButtons)[0]->get_Text()), TitleTexts::kEmptySlotText);
    const std::string records =
        PersistenceStore::GetString(SlotKey(NameEntryTexts::kRunRecordsKey, 0)).value_or("");
    EXPECT_NE(records.find("Ada - Dry - Long - Road"), std::string::npos) << records;

    Tap(kTitleButtonHomes[1]);
    RunUntilShown(title->switcher, title->menuPanelB);
    Tap(kMenuScoresButton);
    ScoreTablePanel* table = ScoreTablePanel::get_Instance();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->get_gameObject()->get_activeInHierarchy());
    RunFrame();
    Tap(kScoreBoardsButton);
    Tap(kScoreBoardButtons[4]);
    RunFrame();
    EXPECT_EQ(Utf8(table->titleText->get_Text()),
              std::string(ScoreTableTexts::kLocalPrefix) + std::string(ScoreTableTexts::kOverallTitle));
    EXPECT_EQ(ScoreTableRowOf(table, kPartyNames[0], 0), -1);
    EXPECT_EQ(Utf8((*Store::ScoreNames5)[0]), StateTexts::kNamePlaceholder);
    EXPECT_EQ((*Store::ScoreValues5)[0], 0);
}
// The whole route's road, from the title.
using WholeRouteSceneTest = RunEndSceneTest;

TEST_F(RunEndSceneTest, ANormalRunBuysAtItsStopStarvesOnTheNextLegAndItsScoreShowsOverTheTallyAndFromTheTitle)
{
    // A normal run of level 1 with little food, some money and a weakened party saved in slot 1, 30 units
    // along the road to the first entry, as the continued run's test saves it; continued from its slot.
    PrepareSavedRun(1);
    Store::Supply1 = 100.0f;
    Store::Supply2 = 40;
    Store::Supply9 = 100;
    Store::TravelLevel = 0;
    Store::StoreIntB = 30;
    Store::TurnState = 4;
    // The saved party is worn by the road it has travelled: every traveller at 40 health (the route's turns
    // from here are too few to starve a party at full health).
    for (uint64_t member = 0; member < Store::Members->length; ++member)
        (*Store::Members)[member]->Health = 40;
    Store::Save(false, false);
    Store::LoadedSlot = 1;
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(kSlotButtonPositions[1]);
    ASSERT_TRUE(RunUntilLoaded(RunTexts::kRunScene));
    EXPECT_FALSE(Store::RunMode);
    SeedDraws(1);

    // The arrival at "Ford", continued by a touch into the stop panel, whose shop sells 20 shots: the stop's
    // shots as the departure's restock stocks them (the run was continued on the road, after its departure),
    // 60 at 24 the 20.
    ASSERT_EQ(TravelToTheNextStop(), "Ford");
    EXPECT_EQ(Store::StoreIntB, 120);
    ContinueIntoTheStopPanel();
    (*RecordFactory::Prices)[0] = 24;
    (*RecordFactory::Stocks)[0] = 60;
    BuyShotsCrossTheFordAndStarveToTheScoreTable();
}

// A new run set out from the title with no food, at the slow pace: its first stop "Ford", where the shop
// sells it shots, the ford's crossing by raft, the road on until the companions and then the leader starve,
// the run end's record and tally, and its score on the run's board, over the tally and from the title.
TEST_F(RunEndSceneTest, ANewRunStopsAtTheFordsShopCrossesStarvesAndItsScoreShowsOverTheTallyAndFromTheTitle)
{
    RunController* run = SetOutOnANewRun({{0, 6}, {6, 6}});
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(Store::RunMode);
    EXPECT_EQ(Store::Supply2, 0);
    // Once the first turn has left the start and its popups are closed, the slow pace by a touch.
    TravelUntil([] { return Store::EntryIndex == 1 && RunController::get_Instance()->state == 4; });
    CloseTheRunsPopups();
    ASSERT_NO_FATAL_FAILURE(TapTheSlowPace());
    ASSERT_EQ(TravelToTheNextStop(), "Ford");
    ContinueIntoTheStopPanel();
    // The stop's shots as the first departure's restock stocked them (the seeded draws give it shots; an
    // entry that is not flagged often has none).
    ASSERT_GE(RecordFactory::GetStock(8), 20);
    BuyShotsCrossTheFordAndStarveToTheScoreTable();
}

TEST_F(RunEndSceneTest, ANormalRunPastEntry20ArrivesAtTheFinalStopWhoseContinueEndsTheRunInTheLivesField)
{
    // A normal run saved on the way to "Last Inn" (entry 20), continued from its slot and sent on from there
    // to the final stop, the last leg; the party has passed entry 20 last.
    LeaveEntry20ForTheFinalStop();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Store::TurnState, 4);
    ASSERT_EQ(TravelToTheNextStop(), StopTexts::kFinalStopTitle);
    EXPECT_EQ(Store::EntryIndex, 21);
    EXPECT_EQ(Store::LastHistoryEntry(), 20);

    // Its continue, by a touch, ends the run with the end-of-run record: the lives field in the field scene.
    Tap(kArrivalContinueButton);
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 1);
    EXPECT_EQ(Utf8(Store::OutcomeRecord->Text), StopTexts::kEndOfRunText);
    FieldController* lives = StartedField(LookupTexts::kLevelL3, 1);
    ASSERT_NE(lives, nullptr) << console->All();
    EXPECT_NE(lives->livesHud, nullptr);
}

TEST_F(RunEndSceneTest, ALevel2RunWinsTheLivesFieldAndTheKind19FieldAtTheFinalStopAndEndsInSuccess)
{
    PlayTheLevel2SuccessRoad(&MakeTheSavedRunLevel2WithFortyShots);
}

// The success road of ALevel2RunWinsTheLivesFieldAndTheKind19FieldAtTheFinalStopAndEndsInSuccess played with
// its recording written, into the folder that OXLEN_REPLAY_WRITE_FOLDER names, with the state hashes at its
// checkpoints: run by tools/renew-replay-hashes.sh, which renews the tree's recording and its hashes.
TEST_F(RunEndSceneTest, DISABLED_WritesTheSuccessRoadsRecording)
{
    const char* folder = std::getenv("OXLEN_REPLAY_WRITE_FOLDER");
    ASSERT_NE(folder, nullptr) << "run by tools/renew-replay-hashes.sh";
    std::optional<input_recording::Recorder> recorder;
    // The recording starts once the run is saved, from the fixture's seed.
    PlayTheLevel2SuccessRoad(
        [&]
        {
            MakeTheSavedRunLevel2WithFortyShots();
            StartClocksAfresh();
            recorder.emplace(kSuccessRoadStart, kFrameRandomSeed, kFrameSeconds, &GameStateHash);
            SeedDraws(kFrameRandomSeed);
        });
    ASSERT_FALSE(HasFailure());
    const input_recording::Recording recording = recorder->Finished();
    std::vector<input_recording::Checkpoint> checkpoints;
    for (const int64_t frame : input_recording::CheckpointFrames(recording.frames))
        checkpoints.push_back({frame, recorder->StateHashes()[static_cast<size_t>(frame)], 0});
    recorder.reset();
    const std::string recordingText = input_recording::Write(recording);
    ASSERT_TRUE(input_recording::Read(recordingText).recording.has_value()) << "the written recording reads";
    WriteTextFile(std::string(folder) + "/" + kSuccessRoadRecording, recordingText);
    WriteTextFile(std::string(folder) + "/" + kSuccessRoadHashes,
                  input_recording::CheckpointsText(checkpoints));
}

// The tree's recording of the success road replayed from its start (the level-2 run saved on the way to
// "Last Inn"): it ends in success on the tally. Each checkpoint's state and frame hash is printed for the
// test that runs this one in two players.
TEST_F(RunEndSceneTest, DISABLED_ReplaysTheSuccessRoadsRecording)
{
    const input_recording::ReadResult read =
        input_recording::Read(ReadTextFile(std::string(OXLEN_REPLAYS_FOLDER) + "/" + kSuccessRoadRecording));
    ASSERT_TRUE(read.recording.has_value()) << read.error;
    const input_recording::Recording& recording = *read.recording;
    ASSERT_EQ(recording.start, kSuccessRoadStart);
    ASSERT_EQ(recording.frameSeconds, kFrameSeconds);
    SaveARunOnTheRoadAt(kSuccessRoadSavedDistance, &MakeTheSavedRunLevel2WithFortyShots);
    StartClocksAfresh();
    SeedGlobalRandomState(recording.seed);
    const auto takeStep = [](std::string_view step)
    {
        FieldController* field = FieldController::get_Instance();
        if (step != kHoldFieldWavesStep || field == nullptr)
            return false;
        HoldFieldWaves(*field);
        return true;
    };
    const std::vector<input_recording::Checkpoint> checkpoints =
        input_recording::Replay(recording, fingers, &RunFrame, &Now, takeStep, true);
    for (const input_recording::Checkpoint& checkpoint : checkpoints)
        std::printf("%s %lld %016llx %016llx\n", input_recording::kCheckpointLinePrefix,
                    static_cast<long long>(checkpoint.frame),
                    static_cast<unsigned long long>(checkpoint.state),
                    static_cast<unsigned long long>(checkpoint.picture));
    std::fflush(stdout);
    EXPECT_EQ(LoadedLevel(), SceneTexts::kGameOverScene);
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 19);
    auto* tally = SceneBehaviour<ScoreTallyScreen>("Score Tally");
    ASSERT_NE(tally, nullptr);
    EXPECT_TRUE(tally->success);
}

// The success road's recording replayed in two fresh players, one after the other: at each of its twenty
// checkpoints both reach the same game state and present the same frame, bit for bit, and the state is the
// one the tree's hashes hold (a change to the game's outcome fails here until tools/renew-replay-hashes.sh
// renews them).
TEST(SuccessRoadReplayTest, TwoPlayersReplayingItsRecordingReachItsGoldenStatesAndTheSameFrames)
{
    const std::optional<std::vector<input_recording::Checkpoint>> golden = input_recording::ReadCheckpoints(
        ReadTextFile(std::string(OXLEN_REPLAYS_FOLDER) + "/" + kSuccessRoadHashes));
    ASSERT_TRUE(golden.has_value() && golden->size() == 20) << "the tree's hashes do not read";
    std::vector<input_recording::Checkpoint> runs[2];
    for (std::vector<input_recording::Checkpoint>& run : runs)
    {
        std::string output;
        ASSERT_EQ(
            player_test_process::RunSelf(
                {"/proc/self/exe", "--gtest_filter=RunEndSceneTest.DISABLED_ReplaysTheSuccessRoadsRecording",
                 "--gtest_also_run_disabled_tests"},
                &output),
            0)
            << output;
        run = input_recording::PrintedCheckpoints(output);
        ASSERT_EQ(run.size(), golden->size()) << output;
    }
    for (size_t index = 0; index < golden->size(); ++index)
    {
        const int64_t frame = (*golden)[index].frame;
        EXPECT_EQ(runs[0][index].frame, frame);
        EXPECT_EQ(runs[0][index].state, runs[1][index].state)
            << "the two players' states differ at frame " << frame;
        EXPECT_EQ(runs[0][index].picture, runs[1][index].picture)
            << "the two players' frames differ at frame " << frame;
        EXPECT_EQ(runs[0][index].state, (*golden)[index].state)
            << "the state at frame " << frame << " is not the recording's: renew the hashes on purpose with "
            << "tools/renew-replay-hashes.sh";
    }
}

TEST_F(RunEndSceneTest, TheLivesFieldsWalkersTakeItsTwoLivesAroundTheLastShotAndTheClimbRaceIsWon)
{
    // A normal run whose last three members were lost on the road, saved on the way to "Last Inn" (entry 20),
    // continued from its slot and sent on to the final stop, whose arrival's continue starts the lives field:
    // two lives, the leader's and the first member's.
    FieldController* lives = StartTheLivesFieldAtTheFinalStop(
        []
        {
            for (uint64_t index = 2; index < Store::Members->length; ++index)
                (*Store::Members)[index]->Status = MemberRecord::kDown;
        });
    ASSERT_NE(lives, nullptr);
    ASSERT_EQ(lives->livesHud->lives, 2);

    // Six or seven of its eight items taken: from then on the field's waves send walkers, and the first to
    // reach the actor, which stands still, takes a life and the first member, whose last shot the run's
    // event loads.
    ASSERT_TRUE(TakeTheLivesFieldsItems(*lives, 2)) << console->All();
    ASSERT_TRUE(lives->get_gameObject()->get_activeSelf());
    const int32_t left = lives->player->remainingTargets;
    EXPECT_GE(lives->goalCount - left, 6);
    // The goal line counts the items walked onto.
    EXPECT_EQ(Utf8(lives->livesHud->goalText->text),
              std::string(FieldTexts::kGoalTextStart) + std::to_string(lives->goalCount - left) +
                  std::string(FieldTexts::kGoalTextMiddle) + std::to_string(lives->goalCount));
    ReleaseFieldWaves(*lives);
    bool walkerSent = false;
    for (int frame = 0; frame < 2000 && Store::OutcomeRecord->Kind == 1; ++frame)
    {
        for (int32_t index = 0; index < lives->fieldObjects->GetCount(); ++index)
            walkerSent =
                walkerSent || api::AsInstanceOf<WalkerBody>((*lives->fieldObjects)[index]) != nullptr;
        RunFrame();
    }
    EXPECT_TRUE(walkerSent);
    ASSERT_EQ(Store::OutcomeRecord->Kind, 2) << console->All();
    EXPECT_EQ((*Store::Members)[1]->Status, MemberRecord::kDown);
    EXPECT_TRUE(SceneController::FieldLossFlag);
    EXPECT_EQ(SceneController::ResumeCount, left);

    // The last shot, left without a shot until its hints show, whose "Look away" leaves the member behind and
    // goes back to the run at the final stop; its continue starts the lives field again, with the one life
    // and the items that were left.
    ASSERT_TRUE(RunUntilLoaded(LookupTexts::kLevelL1, 120)) << LoadedLevel() << console->All();
    LaunchScreenKind2* shot = nullptr;
    ASSERT_TRUE(RunFramesUntil(
        [&]
        {
            shot = api::Object::FindObjectOfType<LaunchScreenKind2>();
            return shot != nullptr && shot->firstHint->get_activeInHierarchy();
        },
        200))
        << console->All();
    Tap(kLaunchLookAwayButton);
    ASSERT_TRUE(RunUntilLoaded(RunTexts::kRunScene, 120)) << LoadedLevel() << console->All();
    EXPECT_EQ((*Store::Members)[1]->Status, MemberRecord::kDead);
    ArrivalPresenter* presenter = RunController::get_Instance()->arrivalPresenter;
    ASSERT_TRUE(RunFramesUntil([&] { return presenter->get_gameObject()->get_activeInHierarchy(); }, 40))
        << "phase " << Store::TurnState << console->All();
    EXPECT_EQ(Utf8(presenter->titleLabel->get_Text()), StopTexts::kFinalStopTitle);
    Tap(kArrivalContinueButton);
    lives = StartedField(LookupTexts::kLevelL3, 1);
    ASSERT_NE(lives, nullptr) << console->All();
    EXPECT_EQ(lives->livesHud->lives, 1);
    EXPECT_EQ(lives->player->remainingTargets, left);

    // Its walkers come at once (six items are done); the first to reach the actor takes the last life: the
    // run ends with the climb race's record, every member but the leader dead.
    FieldController* race = StartedField(LookupTexts::kLevelL2, 20, 2000);
    ASSERT_NE(race, nullptr) << LoadedLevel() << console->All();
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 20);
    const MemberRecord* leader = (*Store::Members)[0];
    EXPECT_NE(leader->Status, MemberRecord::kDead);
    for (uint64_t index = 1; index < Store::Members->length; ++index)
        EXPECT_EQ((*Store::Members)[index]->Status, MemberRecord::kDead) << index;

    // The race won by taps on its control: its panel, the leader at health 1 and marked down; its continue
    // goes back to the run scene.
    ASSERT_NE(race->kind20Runner, nullptr);
    ASSERT_TRUE(TapTheClimbToTheTop(*race->kind20Runner));
    for (int frame = 0; frame < 400 && race->get_gameObject()->get_activeSelf(); ++frame)
        RunFrame();
    ASSERT_TRUE(race->hud->kind20WonPanel->get_activeSelf()) << console->All();
    EXPECT_EQ(leader->Health, 1);
    EXPECT_EQ(leader->Status, MemberRecord::kDown);
    Tap(kFieldContinueButton);
    EXPECT_TRUE(RunUntilLoaded(RunTexts::kRunScene)) << LoadedLevel() << console->All();
}

// A new run set out from the title leaves its start by itself, the route screen choosing the ford: the
// distance shown by the mini map falls as the turns go, the slot continued from the title goes on with the
// run, and the party arrives at "Ford", whose leaving opens the crossing.
TEST_F(RunEndSceneTest,
       ANewRunLeavesTheStartByItselfIsContinuedFromItsSlotAndTravelsToTheFordWhoseDepartureOpensTheCrossing)
{
    RunController* run = SetOutOnANewRun({{0, 4}, {1, 4}});
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(Store::RunMode);
    EXPECT_FALSE(Store::ScriptedRun);
    // The first turn takes the route screen's choice: on the way to the ford, the start passed.
    ASSERT_TRUE(RunFramesUntil([] { return Store::EntryIndex == 1; })) << console->All();
    ASSERT_NE(Store::EntryHistory, nullptr);
    ASSERT_EQ(Store::EntryHistory->GetCount(), 1);
    EXPECT_EQ((*Store::EntryHistory)[0], 0);
    auto* route = SceneBehaviour<PlayScreen>("Route Screen");
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(route->get_gameObject()->get_activeInHierarchy());
    auto* map = SceneBehaviour<RouteMapPanel>("Route Map Panel");
    ASSERT_NE(map, nullptr);
    // The run's popups lie over the run on their backdrops and open as its turns go on: the map's button is
    // tapped with none open, until the map's distance changes (a few times at most).
    const auto tapTheMap = [this, map]
    {
        const std::string shown = Utf8(map->distanceLabel->get_Text());
        for (int attempt = 0; attempt < 5 && Utf8(map->distanceLabel->get_Text()) == shown; ++attempt)
        {
            if (const std::optional<Vector3f> close = OpenRunPopupCloseButton())
                Tap(*close);
            if (!OpenRunPopupCloseButton().has_value())
                Tap(kMiniMapButton);
        }
    };
    tapTheMap();
    const std::string before = Utf8(map->distanceLabel->get_Text());

    // A few turns on: the distance to go is less, and the party is on the road to the ford.
    TravelUntil([] { return Store::StoreIntB >= 60; });
    ASSERT_EQ(LoadedLevel(), RunTexts::kRunScene);
    EXPECT_EQ(Store::StoreIntE, Store::StoreIntB);
    tapTheMap();
    const std::string along = Utf8(map->distanceLabel->get_Text());
    EXPECT_NE(along, before);
    EXPECT_EQ(along.find(std::to_string(run->GetDistanceToNext())), 0u) << along;
    EXPECT_LT(run->GetDistanceToNext(), 120);

    // The run is saved as it goes: to the title by the pause menu and back by its slot, it goes on from where
    // it stood (the set-up's practice is not opened again).
    const int32_t travelled = Store::StoreIntB;
    PressEscape();
    Tap(kPauseTitleButton);
    ASSERT_NE(ShownTitle(), nullptr);
    Tap(kSlotButtonPositions[0]);
    run = StartedRun();
    ASSERT_NE(run, nullptr) << LoadedLevel();
    EXPECT_EQ(Store::StoreIntB, travelled);
    EXPECT_EQ(Store::EntryIndex, 1);

    // The arrival at the ford; its stop left for "Hill Fort" opens the crossing.
    ASSERT_EQ(TravelToTheNextStop(), "Ford");
    EXPECT_EQ(Store::StoreIntB, 120);
    LeaveTheStopFor(2);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntilLoaded(SceneNames::kCrossing)) << LoadedLevel() << console->All();
    EXPECT_EQ(Store::TurnState, 3);
    EXPECT_FALSE(console->Contains("Exception")) << console->All();
}

TEST_F(RunEndSceneTest, TwoStopsInARowAreLeftByTouchesOnTheMapDrawnAgainAtEachDeparture)
{
    // A run saved on the way to "Stonebridge" (entry 3, at 140): the map drawn at the scene's start shows
    // entry 3's leg to "Marsh Gate" (entry 4), and nothing further.
    ContinueARunSavedOnTheRoadAt(135);
    if (HasFatalFailure())
        return;
    RunController* run = RunController::get_Instance();
    EXPECT_FALSE(run->GetEntryById(5)->marker->get_activeSelf());
    ASSERT_EQ(TravelToTheNextStop(), "Stonebridge");
    LeaveTheStopFor(4);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Store::TurnState, 4);
    EXPECT_EQ(Store::EntryIndex, 4);
    EXPECT_EQ(Store::LastHistoryEntry(), 3);
    // On the road the stop's panel is gone and the travel view is in sight.
    RunFrames(3);
    EXPECT_FALSE(run->arrivalPresenter->stopPanel->get_activeInHierarchy());
    EXPECT_TRUE(run->travelView->get_gameObject()->get_activeInHierarchy());

    // Within the same scene the map now stands at entry 4: its leg to "Oakhollow" (entry 5), the entry left
    // among the passed ones, whose node takes no touch.
    auto* route = SceneBehaviour<PlayScreen>("Route Screen");
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(run->GetEntryById(5)->marker->get_activeSelf());
    EXPECT_EQ(Utf8(route->destinationNameLabel->get_Text()), "Oakhollow");
    EXPECT_FALSE(run->GetEntryById(3)->marker->GetComponent<SpriteUI::UIButton>()->get_InputEnabled());
    ASSERT_EQ(TravelToTheNextStop(), "Marsh Gate");
    LeaveTheStopFor(5);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Store::EntryIndex, 5);
    EXPECT_EQ(Store::LastHistoryEntry(), 4);
    ASSERT_EQ(TravelToTheNextStop(), "Oakhollow");
}

// A player reading a stop's panel loses nothing to the road: left there for many frames of the scene clock,
// the party eats no food, loses no health and spends no turn; its departure, by touches, starts the turns
// again.
TEST_F(RunEndSceneTest, APartyLeftAtAStopsPanelSpendsNoTurnsThereAndItsDepartureStartsThemAgain)
{
    ContinueARunSavedOnTheRoadAt(135);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(TravelToTheNextStop(), "Stonebridge");
    ASSERT_NO_FATAL_FAILURE(ContinueIntoTheStopPanel());
    // The arrival's own turn and its popups done first.
    for (int frame = 0; frame < 60; ++frame)
    {
        SceneController::GameTime += 1.0f;
        RunFrame();
        TapOpenPopupsClosed();
    }
    const int32_t food = Store::Supply2;
    const int32_t health = (*Store::Members)[0]->Health;
    const int32_t turns = Store::get_TurnCount();
    for (int frame = 0; frame < 600; ++frame)
    {
        SceneController::GameTime += 1.0f;
        RunFrame();
        TapOpenPopupsClosed();
    }
    EXPECT_EQ(Store::TurnState, 2);
    EXPECT_EQ(Store::Supply2, food);
    EXPECT_EQ((*Store::Members)[0]->Health, health);
    EXPECT_EQ(Store::get_TurnCount(), turns);

    DepartFor(4);
    if (HasFatalFailure())
        return;
    for (int frame = 0; frame < 60 && Store::get_TurnCount() == turns; ++frame)
    {
        SceneController::GameTime += 1.0f;
        RunFrame();
        TapOpenPopupsClosed();
    }
    EXPECT_GT(Store::get_TurnCount(), turns);
    EXPECT_LT(Store::Supply2, food);
}

TEST_F(RunEndSceneTest, ARunWithAMarkedNameLeavesForTheFinalDestinationWinsTheKind18FieldAndGoesOnToTheLaunch)
{
    // A normal run with a marked name and 10 shots saved on the way to "Last Inn" (entry 20), continued from
    // its slot: leaving there for the final destination with the marked name ends the run with the kind-18
    // record.
    Store::SavedMemberName = NewString("Mara");
    LeaveEntry20ForTheFinalStop([] { Store::Supply8 = 10; });
    if (HasFatalFailure())
        return;
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 18);
    EXPECT_EQ(Store::TurnState, 4);
    FieldController* field = StartedField(LookupTexts::kLevelL3, 18);
    ASSERT_NE(field, nullptr) << console->All();

    // The field's boss comes in; player one's actor, walked by a tap to the middle of the view, shoots it by
    // a finger's drag twice while it attacks (each time standing 150 units left of it), with the field's
    // timed waves held. Its defeat makes the marked name's new member and ends with the kind-2 record, which
    // loads "Launch".
    HoldFieldWaves(*field);
    auto* actor = api::AsInstanceOf<AimingActor>(field->player);
    ASSERT_NE(actor, nullptr);
    Tap(Vector3f(0.0f, 0.0f, 0.0f));
    BossBody* boss = nullptr;
    for (int frame = 0; frame < 40 && boss == nullptr; ++frame)
    {
        RunFrame();
        for (int32_t index = 0; index < field->fieldObjects->GetCount() && boss == nullptr; ++index)
            boss = api::AsInstanceOf<BossBody>((*field->fieldObjects)[index]);
    }
    ASSERT_NE(boss, nullptr) << "the kind-18 field's event brings its boss in";
    for (int32_t left = boss->hitPoints; left > 0; --left)
    {
        for (int frame = 0; frame < 200 && boss->state != BossState::Attack; ++frame)
            RunFrame();
        ASSERT_EQ(boss->state, BossState::Attack) << console->All();
        ShootTheBossFromTheLeft(*view, fingers, actor, boss, &RunFrame, &Now);
        for (int frame = 0; frame < 12 && boss->hitPoints == left; ++frame)
            RunFrame();
        ASSERT_EQ(boss->hitPoints, left - 1) << "shots " << Store::Supply8 << console->All();
    }
    MemberRecord* joined = SceneController::SelectedMember;
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(Utf8(joined->Name), "Mara" + std::string(FieldTexts::kNewMemberNameSuffix));
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 2);
    EXPECT_TRUE(RunUntilLoaded(LookupTexts::kLevelL1)) << LoadedLevel() << console->All();
}
// A run saved on its way to the ford leaves the ford's stop by a raft whose crossing is lost: its losses are
// taken, its result's "OK" leaves for the hub, and "Travel on" takes the road on to "Hill Fort".
TEST_F(RunEndSceneTest, ARaftCrossingLostAtTheFordTakesItsLossesAndItsOkLeavesForTheHubAndTheRoadGoesOn)
{
    ContinueARunSavedOnTheRoadAt(90);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(TravelToTheNextStop(), "Ford");
    LeaveTheStopFor(2);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntilLoaded(SceneNames::kCrossing)) << LoadedLevel() << console->All();
    ASSERT_TRUE(RunFramesUntil([] { return api::Object::FindObjectOfType<CrossingInfoPanel>() != nullptr; }));
    RunFrames(5);
    // A draw that the raft misses.
    SeedDraws(4);
    const int32_t condition = Store::Condition;
    CrossingRun* crossing = FloatARaft();
    ASSERT_NE(crossing, nullptr);
    ASSERT_FALSE(crossing->success) << "roll " << crossing->roll << " threshold " << crossing->threshold;
    EXPECT_GT(crossing->lostKinds->GetCount(), 0);
    EXPECT_LT(Store::Condition, condition);
    RunFrame();
    Tap(kCrossingResultOkButton);
    ASSERT_TRUE(RunUntilLoaded(SceneTexts::kHubScene, 120)) << LoadedLevel() << console->All();
    RunFrames(20);
    Tap(kHubTravelOnButton);
    ASSERT_TRUE(RunFramesUntil([] { return api::Object::op_Implicit(RunController::get_Instance()); }))
        << console->All();
    EXPECT_EQ(Store::StoreIntB, 120);
    // The run scene lies over the hub, which stays the loaded level: the road until the next stop.
    TravelUntil([] { return Store::TurnState == 2; });
    EXPECT_EQ(Store::TurnState, 2) << console->All();
    EXPECT_EQ(Store::StoreIntB, 130);
    EXPECT_EQ(Store::EntryIndex, 2);
    EXPECT_FALSE(console->Contains("Exception")) << console->All();
}

// A new run whose stage is begun rather than supplied plays the guided practice and the guided road, whose
// third scripted turn goes back to the title's start options: "Fair" sets out on the road's second level,
// with the party whole again and from the route's start.
TEST_F(RunEndSceneTest, TheGuidedRoadOfANewRunGoesBackToTheStartOptionsWhoseSecondLevelSetsOut)
{
    RunController* run = SetOutOnANewRunAtLevel2(0, {{0, 2}, {1, 4}});
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(Store::ScriptedRun);
    EXPECT_FALSE(Store::RunMode);
    EXPECT_EQ(Store::StartOption, 2);
    EXPECT_EQ(Store::Supply1, static_cast<float>(2 * kSupplyRowAmounts[0]));
    // The party as it set out: member 1 has its own name back (the guided road named it after the guide),
    // no name is kept aside (the marked name that the final destination tests), the members the guided
    // practice killed are well, and the run sets out from the start on its first day: at the ford it has
    // travelled the first leg alone, 120 miles and a fifth more at the second level.
    EXPECT_EQ(Utf8((*Store::Members)[1]->Name), kPartyNames[1]);
    EXPECT_EQ(Utf8(Store::SavedMemberName), "");
    for (uint64_t index = 1; index < Store::Members->length; ++index)
    {
        EXPECT_EQ((*Store::Members)[index]->Status, MemberRecord::kWell) << index;
        EXPECT_EQ((*Store::Members)[index]->Health, 100) << index;
    }
    EXPECT_EQ(Store::StoreIntB, 0);
    EXPECT_EQ(Store::get_TurnCount(), 0);
    ASSERT_EQ(TravelToTheNextStop(), "Ford");
    EXPECT_EQ(Store::StoreIntB, 144);
    EXPECT_EQ(Store::StoreIntE, 144);
    EXPECT_FALSE(console->Contains("Exception")) << console->All();
}

// A new run from the title at the road's second level: the guided road to its start options, "Fair", the
// supplies, slow pace and light rations; the ford's crossing by a raft, then every stop of the route in turn
// to the final stop, whose lives field the actor's walks win (its items are only taken, never shot), and its
// kind-19 field, which the leader wins alone; the run's end in success read to its score.
TEST_F(WholeRouteSceneTest,
       ANewLevel2RunTravelsTheWholeRouteAndItsLeaderWinsTheFinalStopsLivesAndKind19FieldsInSuccess)
{
    RunController* run = SetOutSlowlyOnLightRationsAtLevel2();
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(TravelToTheNextStop(), "Ford");
    ContinueIntoTheStopPanel();
    CrossTheFordAndTravelOnFromTheHub(true);
    if (HasFatalFailure())
        return;
    TravelStopByStopToTheFinalStop();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(TravelToTheNextStop(), StopTexts::kFinalStopTitle) << console->All();
    EXPECT_EQ(Store::LastHistoryEntry(), 20);
    EXPECT_TRUE(Store::IsLeaderAlive());
    EXPECT_GT(Store::Condition, 0);

    // The game's own save at the final stop, kept for the second ending.
    const std::string runTextKey = SlotKey(StateTexts::kRunTextPrefix, 0);
    const std::string finalStopSave = PersistenceStore::GetString(runTextKey).value_or("");
    ASSERT_FALSE(finalStopSave.empty());

    // The final stop's continue ends the run with the end-of-run record: the lives field, added over the hub
    // the run goes on from since the ford, with its draws seeded as it starts; won by the actor's walks,
    // above level 1 its continue goes on to the kind-19 field.
    SeedDraws(1);
    Tap(kArrivalContinueButton);
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 1);
    FieldController* lives = StartedField(LookupTexts::kLevelL3, 1);
    ASSERT_NE(lives, nullptr) << "no lives field in " << LoadedLevel() << console->All();
    ASSERT_TRUE(WinTheLivesField(*lives)) << console->All();
    Tap(kFieldContinueButton);
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 19);
    // No companion is well: the leader plays the kind-19 field alone, player B's strokes turning the rotor
    // and the leader's drags shooting; its continue ends the run in success, read to its score.
    FieldController* last = StartedField(LookupTexts::kLevelL2, 19);
    ASSERT_NE(last, nullptr) << console->All();
    RunFrame();
    EXPECT_EQ(Store::FirstWellMember(), nullptr);
    ASSERT_TRUE(WinTheKind19FieldAlone(*last)) << "shots " << Store::Supply8 << console->All();
    ReadTheWonRunsEndToItsScore();
    if (HasFatalFailure())
        return;

    // The second ending from the same stop: its save back as the game wrote it, and the player started again
    // on this home.
    PersistenceStore::SetString(runTextKey, finalStopSave);
    PersistenceStore::SyncRemote(true);
    ShutDown();
    EXPECT_EQ(
        player_test_process::RunTestOnThisHome(
            "WholeRouteSceneTest.DISABLED_"
            "TheFinalStopsSaveContinuedLosesTheLivesFieldsLastLifeAndWinsTheClimbRaceAndTheKind19Field"),
        0);
}

// Run only by the whole route's test, in a player started again on its home, whose slot 0 holds the game's
// own save at the final stop: continued from the title, the final stop's continue starts the lives field,
// whose one life (the leader's: the companions starved on the road) the walkers take once most of its items
// are taken. The run ends with the climb race's record; the race, won by taps on its control, leaves the
// leader at health 1, marked down, and its continue goes on to the kind-19 field of the second level, which
// the leader wins alone: the run's end in success, read to its score.
TEST_F(WholeRouteSceneTest,
       DISABLED_TheFinalStopsSaveContinuedLosesTheLivesFieldsLastLifeAndWinsTheClimbRaceAndTheKind19Field)
{
    ASSERT_NE(ShownTitle(), nullptr);
    Tap(kSlotButtonPositions[0]);
    RunController* run = StartedRun();
    ASSERT_NE(run, nullptr) << LoadedLevel() << console->All();
    ArrivalPresenter* presenter = run->arrivalPresenter;
    ASSERT_TRUE(RunFramesUntil([&] { return presenter->get_gameObject()->get_activeInHierarchy(); }, 40))
        << "phase " << Store::TurnState << console->All();
    EXPECT_EQ(Utf8(presenter->titleLabel->get_Text()), StopTexts::kFinalStopTitle);
    SeedDraws(1);
    Tap(kArrivalContinueButton);
    FieldController* lives = StartedField(LookupTexts::kLevelL3, 1);
    ASSERT_NE(lives, nullptr) << console->All();
    ASSERT_EQ(lives->livesHud->lives, 1);
    ASSERT_TRUE(TakeTheLivesFieldsItems(*lives, 2)) << console->All();
    ReleaseFieldWaves(*lives);
    FieldController* race = StartedField(LookupTexts::kLevelL2, 20, 2000);
    ASSERT_NE(race, nullptr) << LoadedLevel() << console->All();
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 20);
    ASSERT_NE(race->kind20Runner, nullptr);
    ASSERT_TRUE(TapTheClimbToTheTop(*race->kind20Runner));
    for (int frame = 0; frame < 400 && race->get_gameObject()->get_activeSelf(); ++frame)
        RunFrame();
    ASSERT_TRUE(race->hud->kind20WonPanel->get_activeSelf()) << console->All();
    const MemberRecord* leader = (*Store::Members)[0];
    EXPECT_EQ(leader->Health, 1);
    EXPECT_EQ(leader->Status, MemberRecord::kDown);
    Tap(kFieldContinueButton);
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 19);
    FieldController* last = StartedField(LookupTexts::kLevelL2, 19);
    ASSERT_NE(last, nullptr) << console->All();
    RunFrame();
    ASSERT_TRUE(WinTheKind19FieldAlone(*last)) << "shots " << Store::Supply8 << console->All();
    ReadTheWonRunsEndToItsScore();
}
} // namespace
} // namespace Morrowcart
