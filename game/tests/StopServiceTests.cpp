/*
 * Tests the three paid services of a stop: a special offer, a repair and a swap of named flags,
 * with Supply9 as the money. A common fixture builds the progress tracker and the switcher, and
 * each derived one adds its own panel. Prices and offers come from RecordFactory's static fields,
 * picks and condition from GameStateStore, so a test fills those, refreshes the panel or calls its
 * paying method, and then reads labels, buttons and store. The paying methods are also called
 * directly while their button is disabled, because they have to refuse by themselves.
 */
#include "game/flow/NamedFlagList.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/StopControls.h"
#include "game/screens/StopServices.h"
#include "game/screens/StopTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/RecordFactory.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <string>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;
using Factory = Morrowcart::RecordFactory;

// The stop's three service panels on closed objects, their buttons kit buttons with a label each and their
// texts labels in the test font, leaving through a switcher over the leave panel; a progress tracker
// counting goals 18, 19 and 23 in the run mode.
class StopServiceTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        Awaken();
        Store::RunMode = true;
        font = NewTestFontAsset("Font");
        tracker = NewComponent<Morrowcart::ProgressTracker>("Progress");
        tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(0);
        // The position here is the slot that GoalCount takes, not the id. Slot 0 (18) counts a
        // bought offer, slot 1 (19) a paid choice in the swap panel, and slot 2 (23) only a choice
        // that replaced a set flag.
        const int32_t goals[] = {18, 19, 23};
        for (size_t i = 0; i < std::size(goals); ++i)
        {
            (*tracker->entries)[static_cast<int32_t>(i)]->id = goals[i];
            auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
            // Far above the counts the tests reach, which are 2 at most, so no goal is completed
            // in the middle of a purchase.
            goal->target = 100.0f;
            (*tracker->entries)[static_cast<int32_t>(i)]->goal = goal;
        }
        api::GameObject* switcherObject = NewObject("Switcher");
        // Closed before the component is added, so the switcher does not start before its entries
        // exist.
        switcherObject->SetActive(false);
        switcher = switcherObject->AddComponent<Morrowcart::ScreenSwitcher>();
        leavePanel = NewObject("Stop");
        switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(1);
        (*switcher->entries)[0] = script_runtime::New<Morrowcart::PanelEntry>();
        (*switcher->entries)[0]->panelObject = leavePanel;
    }

    SpriteUI::SpriteText* Label() { return NewTestLabel("Text", font); }
    // The label is hung below the button because that is where Coloured looks for it, among the
    // button's children. The base type is returned since the panels' button fields hold that type.
    SpriteUI::SpriteControlBase* NewButton()
    {
        auto* button = NewObject("Button")->AddComponent<SpriteUI::UIButton>();
        Label()->get_transform()->set_parent(button->get_transform());
        return button;
    }
    static Morrowcart::CategoryEntry* Entry(int32_t category, const char* text, int32_t frame)
    {
        auto* entry = script_runtime::New<Morrowcart::CategoryEntry>();
        entry->category = category;
        // The short text is what the panels show in their name labels, and the "described" one,
        // kept in name, goes to their text labels. Making the two differ shows up a panel that
        // confuses them.
        entry->text = S(text);
        entry->name = S(std::string(text) + " described");
        entry->frame = frame;
        return entry;
    }
    // Compares all four channels exactly, on the first text found at or below the button.
    static bool Coloured(SpriteUI::SpriteControlBase* button, const api::Color& wanted)
    {
        const api::Color color = button->GetComponentInChildren<SpriteUI::SpriteText>()->color;
        return color.r == wanted.r && color.g == wanted.g && color.b == wanted.b && color.a == wanted.a;
    }
    static std::string Shown(SpriteUI::SpriteText* text) { return Text(text->get_Text()); }
    int32_t GoalCount(int32_t slot) const { return (*tracker->entries)[slot]->count; }

    api::TextAsset* font = nullptr;
    Morrowcart::ProgressTracker* tracker = nullptr;
    Morrowcart::ScreenSwitcher* switcher = nullptr;
    api::GameObject* leavePanel = nullptr;
};

class SpecialOfferTest : public StopServiceTest
{
protected:
    void SetUp() override
    {
        StopServiceTest::SetUp();
        api::GameObject* panelObject = NewObject("Offer");
        // This panel is never activated, so Refresh and Buy run only when a test calls them, and
        // no frame changes the labels in between.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Morrowcart::SpecialOfferPanel>();
        panel->iconPrefab = NewNamedAnimationSprite("Icon", {"Picks"})->get_gameObject();
        panel->buyButton = NewButton();
        panel->screenSwitcher = switcher;
        panel->leavePanel = leavePanel;
        // The loop goes over the addresses of the fields, so each field gets a label of its own.
        // With a shared label a later text would overwrite an earlier one and hide a wrong
        // assignment.
        for (SpriteUI::SpriteText** text :
             {&panel->moneyLabel, &panel->singleNameLabel, &panel->singleTextLabel, &panel->singlePriceLabel,
              &panel->offerNameLabel, &panel->offerTextLabel, &panel->currentNameLabel,
              &panel->currentTextLabel, &panel->comparisonPriceLabel})
            *text = Label();
        for (api::GameObject** object :
             {&panel->singleGroup, &panel->singleIconAnchor, &panel->comparisonGroup, &panel->offerIconAnchor,
              &panel->currentIconAnchor})
            *object = NewObject("Group");
        Factory::BasePrice = 50;
        Factory::OfferEntry = Entry(2, "Lamp", 3);
    }
    static int32_t FrameOf(SpriteUI::StateSpriteBase* icon) { return icon->curAnim->get_CurrentFrame(); }

    Morrowcart::SpecialOfferPanel* panel = nullptr;
};

TEST_F(SpecialOfferTest, WithoutACurrentPickTheOfferShowsAloneWithOnePickBesideItWithBothIcons)
{
    // Exactly the price of 50 is enough to buy. The second half takes 49, one short, and the
    // button closes.
    Store::Supply9 = 50;
    panel->Refresh();
    EXPECT_TRUE(panel->singleGroup->get_activeSelf());
    EXPECT_FALSE(panel->comparisonGroup->get_activeSelf());
    EXPECT_EQ(Shown(panel->singleNameLabel), "Lamp");
    EXPECT_EQ(Shown(panel->singleTextLabel), "Lamp described");
    EXPECT_EQ(Shown(panel->singlePriceLabel), std::string(Morrowcart::ShopTexts::kPriceLead) + "50" +
                                                  std::string(Morrowcart::ShopTexts::kSinglePriceSuffix));
    ASSERT_NE(panel->singleIcon, nullptr);
    EXPECT_EQ(FrameOf(panel->singleIcon), 3);
    // The icon becomes a child of the group and not of the anchor object.
    EXPECT_EQ(panel->singleIcon->get_transform()->get_parent(), panel->singleGroup->get_transform());
    // Only the layout in use gets its icon: the offer's icon for the comparison does not exist
    // until a current pick makes that layout appear.
    EXPECT_EQ(panel->offerIcon, nullptr);
    EXPECT_TRUE(panel->buyButton->get_InputEnabled());

    // The offer has category 2, so Pick2 is the pick it is compared with. Frames 3 and 1 differ,
    // so swapped icons would be noticed.
    Store::Pick2 = Entry(2, "Smith", 1);
    Store::Supply9 = 49;
    panel->Refresh();
    EXPECT_FALSE(panel->singleGroup->get_activeSelf());
    EXPECT_TRUE(panel->comparisonGroup->get_activeSelf());
    EXPECT_EQ(Shown(panel->offerNameLabel), "Lamp");
    EXPECT_EQ(Shown(panel->currentNameLabel), "Smith");
    EXPECT_EQ(Shown(panel->currentTextLabel), "Smith described");
    ASSERT_NE(panel->offerIcon, nullptr);
    ASSERT_NE(panel->currentIcon, nullptr);
    EXPECT_EQ(FrameOf(panel->offerIcon), 3);
    EXPECT_EQ(FrameOf(panel->currentIcon), 1);
    EXPECT_FALSE(panel->buyButton->get_InputEnabled());
    EXPECT_TRUE(Coloured(panel->buyButton, Morrowcart::kShopGrey));
}

TEST_F(SpecialOfferTest, BuyingTheOfferTakesItIntoThePicksAndLeavesAtOnceAndABuyByNameWithoutMoneyDoesNothing)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the purchase's saves and hand-offs log their lines");
    reports.Ignore("which is not a Oxlen engine type",
                   "the icons' copies ask for mesh classes the test lacks");
    Morrowcart::CategoryEntry* offer = Factory::OfferEntry;
    // One short of the price: money, offer and pick all have to stay as they were, so the check
    // has to come before the first change.
    Store::Supply9 = 49;
    panel->Buy();
    EXPECT_EQ(Store::Supply9, 49);
    EXPECT_EQ(Factory::OfferEntry, offer);
    EXPECT_EQ(Store::Pick2, nullptr);

    // 70 less the price of 50 leaves 20. The pick is the very entry that was offered, not a copy,
    // and the offer is cleared, so the same entry cannot be bought twice.
    Store::Supply9 = 70;
    panel->Buy();
    EXPECT_EQ(Store::Pick2, offer);
    EXPECT_EQ(Store::Supply9, 20);
    EXPECT_EQ(Factory::OfferEntry, nullptr);
    // No frame has run since Buy, so the change of panel happens within the call.
    EXPECT_EQ(switcher->currentPanel, leavePanel);
    EXPECT_EQ(GoalCount(0), 1);
    // The stop's saved text no longer offers it.
    Factory::OfferEntry = offer;
    // The offer was put back by hand just before this, so it can only be null afterwards if the
    // load found it gone. That shows that Buy cleared the offer before it saved.
    Factory::LoadState();
    EXPECT_EQ(Factory::OfferEntry, nullptr);
}

class RepairPanelTest : public StopServiceTest
{
protected:
    void SetUp() override
    {
        StopServiceTest::SetUp();
        api::GameObject* panelObject = NewObject("Repair");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Morrowcart::RepairPanel>();
        panel->moneyLabel = Label();
        panel->infoLabel = Label();
        panel->buyButton = NewButton();
        panel->screenSwitcher = switcher;
        panel->leavePanel = leavePanel;
        panel->statusPanel = NewObject("Party")->AddComponent<Morrowcart::PartyStatusPanel>();
        for (SpriteUI::StateSpriteBase** sprite :
             {&panel->stageSprite, &panel->layerA, &panel->layerB, &panel->layerC, &panel->layerD})
            *sprite = NewNamedAnimationSprite("Look", {"0", "1", "2", "3", "4", "5"});
        Factory::ExtraPrice = 30;
        // Activated only after labels, button, sprites and price are set, because from here on the
        // panel runs with each frame and reads them.
        panelObject->SetActive(true);
    }

    Morrowcart::RepairPanel* panel = nullptr;
};

TEST_F(RepairPanelTest, ARepairAt95Reaches100ThenTheButtonGreysAndThePreviewGoes)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the payment's saves and hand-offs log their lines");
    // A repair adds 20, which would give 115 from 95, so the result has to stop at 100.
    Store::Condition = 95;
    Store::Supply9 = 100;
    // Nothing refreshes the panel by hand here: one frame is enough for it to set its button, text
    // and preview.
    RunFrames(1);
    EXPECT_TRUE(panel->buyButton->get_InputEnabled());
    EXPECT_TRUE(Coloured(panel->buyButton, Morrowcart::kUsableColor));
    EXPECT_TRUE(panel->statusPanel->previewShown);
    // The preview shows the whole repair, 20 of 100, and not just the 5 points that are still
    // missing.
    EXPECT_FLOAT_EQ(panel->statusPanel->previewExtra, 0.2f);
    // A reverse search limited to position 0 tests for a beginning, so the text after the price
    // and the first joiner is left open.
    EXPECT_EQ(Shown(panel->infoLabel)
                  .rfind(std::string(Morrowcart::ShopTexts::kPriceLead) + "30" +
                             std::string(Morrowcart::ShopTexts::kRepairJoinerA),
                         0),
              0u);
    panel->Repair();
    EXPECT_EQ(Store::Condition, 100);
    // The full price of 30 is paid even though only 5 points were gained: 100 - 30 = 70.
    EXPECT_EQ(Store::Supply9, 70);
    EXPECT_EQ(Shown(panel->moneyLabel), std::string(Morrowcart::ShopTexts::kMoneyPrefix) + "70");
    // No frame lies between the repair and these checks, so the panel has to bring its own display
    // up to date within the call.
    EXPECT_FALSE(panel->buyButton->get_InputEnabled());
    EXPECT_TRUE(Coloured(panel->buyButton, Morrowcart::kShopGrey));
    EXPECT_FALSE(panel->statusPanel->previewShown);
    // Called by name at full condition, and short of money: nothing is paid.
    panel->Repair();
    // At 50 there is room for a repair, so it is the money, 29 against a price of 30, that has to
    // stop this call.
    Store::Condition = 50;
    Store::Supply9 = 29;
    panel->Repair();
    EXPECT_EQ(Store::Condition, 50);
    EXPECT_EQ(Store::Supply9, 29);
}

TEST_F(RepairPanelTest, TheBonusPickRepairsThirty)
{
    EXPECT_EQ(Morrowcart::RepairPanel::GetRepairAmount(), 20);
    // The text of the pick in slot 3 decides: with the bonus text a repair gives 30, with another
    // text or no pick at all it gives 20. The amount is worked out on each call, so a changed pick
    // counts at once.
    Store::Pick3 = Entry(3, std::string(Morrowcart::StopTexts::kRepairBonusText).c_str(), 0);
    EXPECT_EQ(Morrowcart::RepairPanel::GetRepairAmount(), 30);
    Store::Pick3 = Entry(3, "Smith", 0);
    EXPECT_EQ(Morrowcart::RepairPanel::GetRepairAmount(), 20);
}

class SwapServiceTest : public StopServiceTest
{
protected:
    void SetUp() override
    {
        StopServiceTest::SetUp();
        flags = NewObject("Flags")->AddComponent<Morrowcart::NamedFlagList>();
        // The tests go by index: 1 is "Wolves", the flag set at the start, and 4 is "Tolls", the
        // one on offer.
        const char* names[] = {"Bridges", "Wolves", "Fairs", "Ferries", "Tolls"};
        flags->entries = Morrowcart::NewArray<Morrowcart::NamedFlag*>(std::size(names));
        for (size_t i = 0; i < std::size(names); ++i)
        {
            auto* flag = script_runtime::New<Morrowcart::NamedFlag>();
            flag->name = S(names[i]);
            flag->displayText = S(std::string(names[i]) + " described");
            (*flags->entries)[i] = flag;
        }
        // The offer is the same object as the list's entry 4, not a copy, so setting it through
        // the panel can be read back from the list.
        Factory::FlagEntry = Flag(4);
        api::GameObject* panelObject = NewObject("Swap");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Morrowcart::SwapServicePanel>();
        for (SpriteUI::SpriteText** text :
             {&panel->titleLabel, &panel->moneyLabel, &panel->offerNameLabel, &panel->offerTextLabel})
            *text = Label();
        panel->offerDetails = NewObject("Details");
        for (SpriteUI::SpriteControlBase** button :
             {&panel->choiceButtonA, &panel->choiceButtonB, &panel->choiceButtonC})
            *button = NewButton();
        // The list, the offer, the labels and the buttons are all in place before the panel is
        // opened.
        panelObject->SetActive(true);
    }
    Morrowcart::NamedFlag* Flag(uint64_t index) const { return (*flags->entries)[index]; }
    // Puts the three buttons into one string, so a single comparison covers texts, order and
    // input. A plus means that the button takes input and a minus that it does not, as in "Wolves+
    // ".
    std::string Choices() const
    {
        std::string shown;
        for (SpriteUI::SpriteControlBase* button :
             {panel->choiceButtonA, panel->choiceButtonB, panel->choiceButtonC})
            shown += Text(button->get_Text()) + (button->get_InputEnabled() ? "+" : "-") + " ";
        return shown;
    }

    Morrowcart::NamedFlagList* flags = nullptr;
    Morrowcart::SwapServicePanel* panel = nullptr;
};

TEST_F(SwapServiceTest, EightyEnablesTheChoicesUntintedAndSeventyNineTintsAndDisablesThem)
{
    // With one flag set, it takes the first choice and the other two show the text for an empty
    // one.
    Flag(1)->isSet = true;
    const std::string free(Morrowcart::ShopTexts::kEmptyChoiceText);
    const std::string tint = Text(Morrowcart::kShortfallTint.ToString());
    const std::string lead(Morrowcart::ShopTexts::kSwapMoneyLead);
    // 80 is exactly the price of a swap, so it is enough. 79 below is the first amount that is
    // not.
    Store::Supply9 = 80;
    panel->Refresh();
    EXPECT_EQ(Choices(), "Wolves+ " + free + "+ " + free + "+ ");
    EXPECT_EQ(Shown(panel->moneyLabel), lead + std::string(Morrowcart::ShopTexts::kPricePrefix) + "80");
    EXPECT_EQ(Shown(panel->titleLabel), Morrowcart::ShopTexts::kSwapOpenTitle);
    EXPECT_EQ(Shown(panel->offerNameLabel), "Tolls");
    EXPECT_EQ(Shown(panel->offerTextLabel), "Tolls described");
    Store::Supply9 = 79;
    panel->Refresh();
    EXPECT_EQ(Choices(), "Wolves- " + free + "- " + free + "- ");
    // The tint stands between the lead and the amount, so only the amount is coloured. With enough
    // money there is no colour text at all, as the comparison at 80 shows.
    EXPECT_EQ(Shown(panel->moneyLabel),
              lead + tint + std::string(Morrowcart::ShopTexts::kPricePrefix) + "79");
    // The button is disabled, but the method is called directly and has to refuse by itself: no
    // money goes and the offered flag stays unset.
    panel->ChooseFirst();
    EXPECT_EQ(Store::Supply9, 79);
    EXPECT_FALSE(Factory::FlagEntry->isSet);
}

TEST_F(SwapServiceTest, AFreeSlotPaysEightyAndSetsTheOfferKeepingTheSetOneAndANamedOneIsSwapped)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the swap's saves and hand-offs log their lines");
    reports.Ignore("cannot show its text: the scene has no UIManager", "the buttons' labels are the test's");
    Flag(1)->isSet = true;
    // Enough for two swaps at 80 each: 200 falls to 120 and then to 40.
    Store::Supply9 = 200;
    panel->Refresh();
    // Only "Wolves" is set, so the second choice is an empty one. Nothing has to make way, and the
    // offer is added beside the flag already set.
    panel->ChooseSecond();
    EXPECT_EQ(Store::Supply9, 120);
    EXPECT_TRUE(Flag(1)->isSet);
    EXPECT_TRUE(Flag(4)->isSet);
    EXPECT_EQ(GoalCount(1), 1);
    EXPECT_EQ(GoalCount(2), 0);
    // Taken: the details hide, the title says so, the choices no longer take input, and the money is
    // untinted.
    EXPECT_FALSE(panel->offerDetails->get_activeSelf());
    EXPECT_EQ(Shown(panel->titleLabel), Morrowcart::ShopTexts::kSwapTakenTitle);
    EXPECT_FALSE(panel->choiceButtonA->get_InputEnabled());
    // The offer is taken by now, so another choice must neither cost money nor clear the flag
    // behind the first button.
    panel->ChooseFirst();
    EXPECT_EQ(Store::Supply9, 120);

    // Unsetting the offered flag and refreshing opens the panel for another choice. "Wolves" is
    // still set and so is the first choice again, which makes the next call a real exchange.
    Flag(4)->isSet = false;
    panel->Refresh();
    panel->ChooseFirst();
    EXPECT_FALSE(Flag(1)->isSet);
    EXPECT_TRUE(Flag(4)->isSet);
    EXPECT_EQ(Store::Supply9, 40);
    // Both paid choices count in slot 1, while slot 2 counts only this one, which took the place
    // of a set flag.
    EXPECT_EQ(GoalCount(1), 2);
    EXPECT_EQ(GoalCount(2), 1);
}
} // namespace
} // namespace lifecycle_test
