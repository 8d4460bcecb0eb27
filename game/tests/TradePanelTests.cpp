/*
 * Drives a trade panel wired up by hand and checks its texts, button states and the stock counters
 * after each step. The fixture supplies labels, buttons and prices; a test then fills the static
 * counters, calls Start and walks the panel through opening, enlarging, confirming or cancelling a
 * deal. The counters have to be filled before Start, since the texts and buttons are checked
 * straight after it. What a sale changes is read back from the static store, not from the panel.
 */
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/screens/TradePanel.h"
#include "game/screens/TradePanelTexts.h"
#include "game/state/RecordFactory.h"
#include "script_api/math/Color.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{

const api::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const api::Color kGrey{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};
const api::Color kNoStock{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f};

// The trade panel on a closed object, its five sell buttons, plus, minus and confirm buttons kit buttons with
// a label each, its texts labels in the test font; the prices the test's (the trade's order 8, 2, 1, 3, 12).
class TradePanelTest : public lifecycle_test::LifecycleTest
{
protected:
    void SetUp() override
    {
        lifecycle_test::LifecycleTest::SetUp();
        Awaken();
        // The font has to exist before the labels below and the ones NewButton makes, since all of
        // them are given it.
        font = NewTestFontAsset("Font");
        api::GameObject* panelObject = NewObject("Trade");
        // The object is switched off before the panel is added, while its references are still
        // null. Each test calls Start itself once its counters are set.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Morrowcart::TradePanel>();
        // The loops go over the addresses of the panel's fields, so that every field gets a label
        // or button of its own.
        for (SpriteUI::SpriteText** text :
             {&panel->moneyText, &panel->stockText, &panel->valueText, &panel->dealTitleText,
              &panel->dealStockText, &panel->amountText, &panel->dealValueText})
            *text = NewTestLabel("Text", font);
        for (SpriteUI::SpriteControlBase** button :
             {&panel->sellButton8, &panel->sellButton2, &panel->sellButton1, &panel->sellButton3,
              &panel->sellButton12, &panel->plusButton, &panel->minusButton, &panel->confirmButton})
            *button = NewButton();
        panel->dealPanel = NewObject("Deal");
        panel->goodsIcon = NewObject("Icon")->AddComponent<SpriteUI::StateSprite>();
        // The expected unit values are a third of these prices, rounded down: 9 gives 3, 6 gives
        // 2, 2 gives 0 and 30 gives 10.
        PriceEach({9, 6, 2, 30, 30});
    }

    SpriteUI::SpriteControlBase* NewButton()
    {
        auto* button = NewObject("Button")->AddComponent<SpriteUI::UIButton>();
        SpriteUI::SpriteText* label = NewTestLabel("Label", font);
        // Coloured finds the label by searching the button's children, so without this parent it
        // would have no text to read.
        label->get_transform()->set_parent(button->get_transform());
        return button;
    }
    // The prices of kinds 8, 2, 1, 3 and 12.
    static void PriceEach(std::initializer_list<int32_t> prices)
    {
        // Prices are matched to kinds by position alone: the first value lands in entry 0, which
        // is kind 8's. A list in another order would price the wrong goods.
        size_t index = 0;
        for (int32_t price : prices)
            (*Morrowcart::RecordFactory::Prices)[index++] = price;
    }
    static bool Coloured(SpriteUI::SpriteControlBase* button, const api::Color& wanted)
    {
        const api::Color color = button->GetComponentInChildren<SpriteUI::SpriteText>()->color;
        return color.r == wanted.r && color.g == wanted.g && color.b == wanted.b && color.a == wanted.a;
    }
    static bool White(SpriteUI::SpriteControlBase* button) { return Coloured(button, kWhite); }
    static bool Grey(SpriteUI::SpriteControlBase* button) { return Coloured(button, kGrey); }
    static std::string Shown(SpriteUI::SpriteText* text) { return Text(text->get_Text()); }

    api::TextAsset* font = nullptr;
    Morrowcart::TradePanel* panel = nullptr;
};

TEST_F(TradePanelTest, TheLinesShowStockAndUnitValuesAndOnlyHeldGoodsWorthSomethingCanBeSold)
{
    Morrowcart::GameStateStore::Supply9 = 12;
    Morrowcart::GameStateStore::Supply8 = 45;
    Morrowcart::GameStateStore::Supply2 = 0;
    // A stock with a fraction shows that this counter is printed as 2.5 and not cut to a whole
    // number.
    Morrowcart::GameStateStore::Supply1 = 2.5f;
    Morrowcart::GameStateStore::Supply3 = 5;
    Morrowcart::GameStateStore::Supply12 = 7;
    panel->Start();
    EXPECT_FALSE(panel->dealPanel->get_activeSelf());
    EXPECT_EQ(Shown(panel->moneyText), std::string(Morrowcart::TradePanelTexts::kMoneyLabel) + "12");
    const std::string white = Text(kWhite.ToString());
    const std::string s(Morrowcart::TradePanelTexts::kStockSeparator);
    // The lines run through kinds 1, 12, 2, 3 and 8, not in the order of the prices. Each number
    // carries its own colour tag, and the empty kind 2 gets the no-stock colour.
    EXPECT_EQ(Shown(panel->stockText), white + "2.5" + s + white + "7" + s + Text(kNoStock.ToString()) + "0" +
                                           s + white + "5" + s + white + "45");
    const std::string v(Morrowcart::TradePanelTexts::kUnitValueSeparator);
    EXPECT_EQ(Shown(panel->valueText), std::string(Morrowcart::TradePanelTexts::kUnitValueLabel) + "0" + v +
                                           "10" + v + "2" + v + "10" + v + "3");
    // Kind 2 has no stock, kind 1's price 2 is worth nothing a unit.
    EXPECT_TRUE(panel->sellButton8->get_InputEnabled());
    EXPECT_TRUE(White(panel->sellButton8));
    EXPECT_FALSE(panel->sellButton2->get_InputEnabled());
    EXPECT_TRUE(Grey(panel->sellButton2));
    EXPECT_FALSE(panel->sellButton1->get_InputEnabled());
    EXPECT_TRUE(Grey(panel->sellButton1));
    EXPECT_TRUE(panel->sellButton3->get_InputEnabled());
    EXPECT_TRUE(panel->sellButton12->get_InputEnabled());
}

TEST_F(TradePanelTest, ADealOfShotOpensAtItsStepGrowsByBatchesAndPaysTheirValue)
{
    Morrowcart::GameStateStore::Supply9 = 0;
    // 45 units cover two batches of 20 but not a third, which puts both limits of the amount
    // within one press of plus.
    Morrowcart::GameStateStore::Supply8 = 45;
    panel->Start();
    panel->OpenDeal8();
    EXPECT_TRUE(panel->dealPanel->get_activeSelf());
    // An open deal locks the sell buttons, even that of kind 3, which is not being sold.
    EXPECT_FALSE(panel->sellButton8->get_InputEnabled());
    EXPECT_FALSE(panel->sellButton3->get_InputEnabled());
    EXPECT_EQ(panel->amount, 20);
    EXPECT_EQ(Shown(panel->dealTitleText), Morrowcart::TradePanelTexts::kTitleKind8);
    EXPECT_EQ(Shown(panel->dealStockText),
              "45" + std::string(Morrowcart::TradePanelTexts::kHaveConnector) + "3" +
                  std::string(Morrowcart::TradePanelTexts::kStepConnector) + "20");
    EXPECT_TRUE(panel->plusButton->get_InputEnabled());
    // The deal opens at one batch, the smallest amount, so there is nothing to take away yet.
    EXPECT_FALSE(panel->minusButton->get_InputEnabled());
    EXPECT_TRUE(panel->confirmButton->get_InputEnabled());
    panel->IncreaseAmount();
    EXPECT_EQ(Shown(panel->amountText), "40");
    EXPECT_EQ(Shown(panel->dealValueText), std::string(Morrowcart::TradePanelTexts::kDealValueLabel) + "6");
    // A third batch would need 60 units and only 45 are held.
    EXPECT_FALSE(panel->plusButton->get_InputEnabled());
    EXPECT_TRUE(panel->minusButton->get_InputEnabled());
    panel->ConfirmDeal();
    // Two batches at 3 each pay 6 into Supply9, and 45 - 40 leaves 5 of kind 8.
    EXPECT_EQ(Morrowcart::GameStateStore::Supply9, 6);
    EXPECT_EQ(Morrowcart::GameStateStore::Supply8, 5);
    EXPECT_FALSE(panel->dealPanel->get_activeSelf());
    // The 5 units left are less than a batch, yet the sell button comes back on: it asks for some
    // stock, and the check for a whole batch is left to the confirm button.
    EXPECT_TRUE(panel->sellButton8->get_InputEnabled());
}

TEST_F(TradePanelTest, ShortGoodsDisableTheConfirmAndAConfirmByNameSellsNothing)
{
    Morrowcart::GameStateStore::Supply9 = 3;
    Morrowcart::GameStateStore::Supply8 = 15;
    panel->Start();
    panel->OpenDeal8();
    // The deal still opens with 15 units, short of the first batch of 20, but it can be neither
    // confirmed nor enlarged.
    EXPECT_FALSE(panel->confirmButton->get_InputEnabled());
    EXPECT_TRUE(Grey(panel->confirmButton));
    EXPECT_FALSE(panel->plusButton->get_InputEnabled());
    // The call goes past the disabled button, so ConfirmDeal has to check the stock itself. It
    // leaves both counters alone and the deal open, until CancelDeal closes it.
    panel->ConfirmDeal();
    EXPECT_EQ(Morrowcart::GameStateStore::Supply9, 3);
    EXPECT_EQ(Morrowcart::GameStateStore::Supply8, 15);
    EXPECT_TRUE(panel->dealPanel->get_activeSelf());
    panel->CancelDeal();
    EXPECT_FALSE(panel->dealPanel->get_activeSelf());
    EXPECT_TRUE(panel->sellButton8->get_InputEnabled());
}

TEST_F(TradePanelTest, FoodSoldInTheRunModeCountsItsUnitsForTheirGoal)
{
    Morrowcart::GameStateStore::RunMode = true;
    Morrowcart::GameStateStore::Supply2 = 30;
    ReportCapture reports;
    // Plain log lines are ignored so that the check at the end can name the one report that is
    // left.
    reports.IgnoreMode(kReportScriptLog, "the sale's saves and remote hand-offs log their lines");
    auto* tracker = NewComponent<Morrowcart::ProgressTracker>("Progress");
    tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(0);
    (*tracker->entries)[0]->id = 20;
    auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
    // The target of 100 stays well above the 10 units sold, so this sale adds to the count without
    // reaching the goal.
    goal->target = 100.0f;
    (*tracker->entries)[0]->goal = goal;
    panel->Start();
    panel->OpenDeal2();
    // Kind 2 opens at 10 units, where kind 8 opens at 20: the step belongs to the kind.
    EXPECT_EQ(panel->amount, 10);
    panel->ConfirmDeal();
    EXPECT_EQ(Morrowcart::GameStateStore::Supply2, 20);
    EXPECT_EQ((*tracker->entries)[0]->count, 10);
    // The icon has no animations here (in the scenes it wakes with them as the panel shows).
    EXPECT_TRUE(reports.ExpectReports({"Animation \"Rations\" not found!"}));
}
} // namespace
} // namespace lifecycle_test
