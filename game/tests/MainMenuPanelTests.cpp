/*
 * Checks what the main menu panel and three small sprite and button behaviours show for a given
 * game state. The tests write the static store or the achievement counts, call a handler directly,
 * then read back colours, captions, locks and animation names. Because the store is static, the
 * tests set the fields they depend on before acting. The panel's two feature controls start in the
 * opposite state to the one expected, so a refresh that does nothing fails.
 */
#include "game/screens/MainMenuPanel.h"
#include "game/screens/MenuTexts.h"
#include "game/screens/StateBehaviours.h"
#include "game/services/AchievementRegistry.h"
#include "game/state/PersistenceStore.h"
#include "game/state/StateTexts.h"
#include "support/MenuPanelFixture.h"
#include "support/SetupScreenSprites.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;

// The menu panel on a closed object: its option control and two feature controls (kit buttons with a
// label), the option's label and caption, and its lock; the life cycle's achievement registry with 28 zero
// counts.
class MainMenuPanelTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the lines below write through the lifecycle pointer.
        MenuPanelTest::SetUp();
        lifecycle->achievements = script_runtime::New<Morrowcart::AchievementRegistry>();
        lifecycle->achievements->Construct();
        // 28 entries make index 26, the one SetStat writes, a valid slot.
        lifecycle->achievements->counts = Morrowcart::NewArray<int32_t>(28);
        api::GameObject* panelObject = NewObject("Menu Panel");
        // The object is closed before the component is added, so a later activation finds the
        // fields below already filled in.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Morrowcart::MainMenuPanel>();
        panel->optionControl = NewButton("Option");
        panel->featureControlA = NewButton("Feature A");
        panel->featureControlB = NewButton("Feature B");
        panel->optionLabel = NewLabel();
        panel->optionCaption = NewLabel();
        panel->optionLock = NewObject("Lock");
        // The feature controls start switched off and grey, so the first Refresh has to turn them
        // on. Had they started on, the checks for enabled and white would prove nothing.
        for (SpriteUI::SpriteControlBase* control : {panel->featureControlA, panel->featureControlB})
        {
            control->set_InputEnabled(false);
            control->GetComponentInChildren<SpriteUI::SpriteText>()->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        }
    }
    // Writes the count that the option's lock depends on: 0 keeps it locked and 1 is enough to
    // open it.
    void SetStat(int32_t value) { (*lifecycle->achievements->counts)[26] = value; }
    // Exact comparison works because the greys asked for, 0.5 and 1.0, have exact float forms.
    // Alpha is not compared.
    static bool Coloured(SpriteUI::SpriteText* label, float grey)
    {
        return label->color.r == grey && label->color.g == grey && label->color.b == grey;
    }

    Morrowcart::MainMenuPanel* panel = nullptr;
};

TEST_F(MainMenuPanelTest, RefreshOpensTheOptionOnlyOnceStat26IsReached)
{
    // The option is on while its control is still locked, which shows that the caption follows the
    // stored value and not the lock.
    Store::ToggleOption = true;
    panel->Refresh();
    EXPECT_FALSE(panel->optionControl->get_InputEnabled());
    EXPECT_TRUE(Grey(panel->optionControl));
    EXPECT_TRUE(Coloured(panel->optionLabel, 0.5f));
    EXPECT_TRUE(Coloured(panel->optionCaption, 0.5f));
    EXPECT_TRUE(panel->optionLock->get_activeSelf());
    EXPECT_EQ(Shown(panel->optionCaption), Morrowcart::MenuTexts::kOptionOn);
    for (SpriteUI::SpriteControlBase* control : {panel->featureControlA, panel->featureControlB})
    {
        EXPECT_TRUE(control->get_InputEnabled());
        EXPECT_TRUE(White(control));
    }

    // Both inputs are reversed on the same panel, so this Refresh has to undo the grey and the
    // lock that the first one applied.
    SetStat(1);
    Store::ToggleOption = false;
    panel->Refresh();
    EXPECT_TRUE(panel->optionControl->get_InputEnabled());
    EXPECT_TRUE(White(panel->optionControl));
    EXPECT_TRUE(Coloured(panel->optionLabel, 1.0f));
    EXPECT_TRUE(Coloured(panel->optionCaption, 1.0f));
    EXPECT_FALSE(panel->optionLock->get_activeSelf());
    EXPECT_EQ(Shown(panel->optionCaption), Morrowcart::MenuTexts::kOptionOff);
}

TEST_F(MainMenuPanelTest, TwoFlipsRestoreTheCaptionAndSaveEachFlip)
{
    Store::ToggleOption = false;
    const std::string key(Morrowcart::StateTexts::kToggleOptionKey);
    // Empties the log, so that saves made during set-up are not counted at the end.
    TakeLog();
    panel->FlipToggleOption();
    EXPECT_TRUE(Store::ToggleOption);
    EXPECT_EQ(Shown(panel->optionCaption), Morrowcart::MenuTexts::kOptionOn);
    // The second argument is the opposite of the expected value, so falling back to it for a
    // missing key would fail the check.
    EXPECT_EQ(Morrowcart::PersistenceStore::GetBool(key, false), true);
    panel->FlipToggleOption();
    EXPECT_FALSE(Store::ToggleOption);
    EXPECT_EQ(Shown(panel->optionCaption), Morrowcart::MenuTexts::kOptionOff);
    EXPECT_EQ(Morrowcart::PersistenceStore::GetBool(key, true), false);
    RunFrames(1);
    const std::vector<std::string> log = TakeLog();
    // The count is exact: one SaveAll line for each of the two flips.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.starts_with("SaveAll"); }),
              2);
}

TEST_F(MainMenuPanelTest, ThePanelHandlersShowTheControllersPanels)
{
    // The handlers are static and take no panel. They find these objects through the controller,
    // so the objects must be in place before the loop.
    controller->menuPanel1 = NewObject("Main");
    controller->menuPanel4 = NewObject("Achievements");
    controller->menuPanel5 = NewObject("Records");
    for (auto [show, shown] :
         {std::pair{&Morrowcart::MainMenuPanel::ShowMainPanel, controller->menuPanel1},
          std::pair{&Morrowcart::MainMenuPanel::ShowAchievementsPanel, controller->menuPanel4},
          std::pair{&Morrowcart::MainMenuPanel::ShowRecordsPanel, controller->menuPanel5}})
    {
        // Hidden first, because a new object could already be showing and the check would then
        // pass without the handler.
        shown->SetActive(false);
        show();
        EXPECT_TRUE(shown->get_activeSelf()) << Text(shown->get_name());
    }
    panel->get_gameObject()->SetActive(true);
    EXPECT_EQ(Morrowcart::MainMenuPanel::Instance, panel);
}

// The small state behaviours.
class StateBehavioursTest : public MenuPanelTest
{
protected:
    // The animations are named after their own index, so a sprite set to index 3 reads "three".
    // Indices 0 to 4 have a name.
    static SpriteUI::StateSprite* Counted(const char* name)
    {
        return NewNamedAnimationSprite(name, {"zero", "one", "two", "three", "four"});
    }
};

TEST_F(StateBehavioursTest, StatusSpritesSetOnlyTheSpritesItHas)
{
    // The two store fields differ, so a sprite fed from the wrong one shows the wrong name.
    Store::StoreIntA = 1;
    Store::StageIndex = 3;
    api::GameObject* holder = NewObject("Status");
    holder->SetActive(false);
    auto* status = holder->AddComponent<Morrowcart::StatusSprites>();
    // Sprites A and C and the platform are still null when the object is activated; the refresh
    // has to pass over them and still set B.
    status->stateSpriteB = Counted("B");
    // Its enable refreshes it.
    holder->SetActive(true);
    EXPECT_EQ(CurrentAnimationName(status->stateSpriteB), "three");

    status->stateSpriteA = Counted("A");
    status->stateSpriteC = Counted("C");
    api::GameObject* platform = NewObject("Platform");
    status->platformObject = platform->get_transform();
    // The scripted back end answers the panel flag false and the choice flag true.
    status->Refresh();
    EXPECT_EQ(CurrentAnimationName(status->stateSpriteA), "one");
    EXPECT_FALSE(platform->get_activeSelf());
    EXPECT_EQ(CurrentAnimationName(status->stateSpriteC), "zero");
}

TEST_F(StateBehavioursTest, TheOptionSpriteAndTheDisabledButtonFollowTheirObject)
{
    // The second animation carries the option's storage key as its name, and that is the name
    // Start must select.
    SpriteUI::StateSprite* sprite =
        NewNamedAnimationSprite("Option", {"idle", std::string(Morrowcart::StateTexts::kToggleOptionKey)});
    auto* option = sprite->get_gameObject()->AddComponent<Morrowcart::OptionSprite>();
    Store::ToggleOption = false;
    option->Start();
    // With the option off, the test asks just for some animation other than the option's.
    EXPECT_NE(CurrentAnimationName(sprite), Morrowcart::StateTexts::kToggleOptionKey);
    Store::ToggleOption = true;
    option->Start();
    EXPECT_EQ(CurrentAnimationName(sprite), Morrowcart::StateTexts::kToggleOptionKey);

    SpriteUI::UIButton* button = NewButton();
    button->get_gameObject()->AddComponent<Morrowcart::DisabledButton>()->Start();
    EXPECT_FALSE(button->get_InputEnabled());
    EXPECT_TRUE(Grey(button));
}
} // namespace
} // namespace lifecycle_test
