/*
 * Runs two shop panels through opening a purchase, changing the quantity, confirming or
 * cancelling, and compares labels, buttons, money and stock at each step. Prices and stocks come
 * from the record factory's static tables and money and goods from the static game state, so a
 * test sets those first and then calls Start, which shows them. OpenPurchase fills the dialog and
 * blocks the item buttons; ConfirmPurchase moves money, goods and stock together or refuses. The
 * last two tests cover the shop's return from a linked panel and the life of its offer icon.
 */
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/ShopPanels.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/StopControls.h"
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

// The two shops on closed objects, their buttons kit buttons with a label each, their texts labels in the
// test font, the supply shop's dialog icon a sprite with the goods' animations. Prices and stocks are set by
// kind; money by the test.
class ShopPanelTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        Awaken();
        font = NewTestFontAsset("Font");
        // Both panels sit on inactive objects, so the engine does not start them by itself and a
        // test can set prices and money before it calls Start.
        shop = NewClosed("Shop")->AddComponent<Morrowcart::ShopPanel>();
        supplies = NewClosed("Supplies")->AddComponent<Morrowcart::SupplyShopPanel>();
        FillDialog(*shop);
        FillDialog(*supplies);
        // The list holds the addresses of the fields, so the loop writes the new label into the
        // panel itself and not into a copy of the pointer.
        for (SpriteUI::SpriteText** text :
             {&shop->moneyLabel, &shop->itemPriceLabelA, &shop->itemPriceLabelB, &shop->itemPriceLabelC,
              &shop->offerPriceLabel, &shop->repairPriceLabel, &supplies->moneyLabel,
              &supplies->itemPriceLabelA, &supplies->itemPriceLabelB, &supplies->itemPriceLabelC,
              &supplies->itemPriceLabelD, &supplies->itemPriceLabelE})
            *text = NewTestLabel("Text", font);
        for (SpriteUI::SpriteControlBase** button :
             {&shop->itemButtonA, &shop->itemButtonB, &shop->itemButtonC, &shop->offerButton,
              &supplies->itemButtonA, &supplies->itemButtonB, &supplies->itemButtonC, &supplies->itemButtonD,
              &supplies->itemButtonE})
            *button = NewButton();
        for (api::GameObject** indicator :
             {&supplies->stockIndicatorA, &supplies->stockIndicatorB, &supplies->stockIndicatorC,
              &supplies->stockIndicatorD, &supplies->stockIndicatorE})
            *indicator = NewObject("In stock");
        supplies->dialogIcon =
            NewNamedAnimationSprite("Icon", {"Shot", "Food", "Rations", "Water", "Cloth", "Tools"});
        shop->iconPrefab = NewNamedAnimationSprite("Offer icon", {"Offer"})->get_gameObject();
        shop->iconAnchor = NewObject("Anchor");
        // A position away from the origin, so that an icon left at the default place would be
        // noticed.
        shop->iconAnchor->get_transform()->set_position({40.0f, -20.0f, 0.0f});
    }

    static api::GameObject* NewClosed(const char* name)
    {
        api::GameObject* gameObject = NewObject(name);
        gameObject->SetActive(false);
        return gameObject;
    }
    // A template because the two panels are filled through the same field names; a panel type
    // without one of them would not compile here.
    template <typename Panel> void FillDialog(Panel& panel)
    {
        panel.purchaseDialog = NewObject("Dialog");
        for (SpriteUI::SpriteText** text :
             {&panel.titleLabel, &panel.unitPriceLabel, &panel.quantityLabel, &panel.totalLabel})
            *text = NewTestLabel("Text", font);
        for (SpriteUI::SpriteControlBase** button : {&panel.minusButton, &panel.plusButton, &panel.buyButton})
            *button = NewButton();
    }
    SpriteUI::SpriteControlBase* NewButton()
    {
        auto* button = NewObject("Button")->AddComponent<SpriteUI::UIButton>();
        // The label must be a child of the button: Coloured() finds the text, and with it the
        // colour, by searching the button's children.
        NewTestLabel("Label", font)->get_transform()->set_parent(button->get_transform());
        return button;
    }
    // The stop's price and stock of a traded kind (trade order 8, 2, 1, 3, 12, 5, 7, 6).
    static void Offer(int32_t kind, int32_t price, int32_t stock)
    {
        // Prices and stocks are stored by place in the trade order, not by kind: kind 8 is at
        // place 0, kind 2 at place 1 and kind 6 at place 7. A kind that is not listed changes
        // nothing.
        const int32_t order[] = {8, 2, 1, 3, 12, 5, 7, 6};
        for (size_t i = 0; i < std::size(order); ++i)
            if (order[i] == kind)
            {
                (*Factory::Prices)[i] = price;
                (*Factory::Stocks)[i] = stock;
            }
    }
    static bool Coloured(SpriteUI::SpriteControlBase* button, const api::Color& wanted)
    {
        // A button's state is read from the colour of its label. The comparison is exact, alpha
        // included, since the expected values are the panel's own constants.
        const api::Color color = button->GetComponentInChildren<SpriteUI::SpriteText>()->color;
        return color.r == wanted.r && color.g == wanted.g && color.b == wanted.b && color.a == wanted.a;
    }
    static std::string Shown(SpriteUI::SpriteText* text) { return Text(text->get_Text()); }
    static std::string Total(int64_t total)
    {
        return std::string(Morrowcart::ShopTexts::kTotalPrefix) + std::to_string(total);
    }
    // The dialog's minus, plus and buy buttons taking input.
    template <typename Panel> static std::string Controls(const Panel& panel)
    {
        // One character per button, with a dot for one that takes no input: ".+B" means that minus
        // is off while plus and buy are on.
        return std::string(panel.minusButton->get_InputEnabled() ? "-" : ".") +
               (panel.plusButton->get_InputEnabled() ? "+" : ".") +
               (panel.buyButton->get_InputEnabled() ? "B" : ".");
    }

    api::TextAsset* font = nullptr;
    Morrowcart::ShopPanel* shop = nullptr;
    Morrowcart::SupplyShopPanel* supplies = nullptr;
};

TEST_F(ShopPanelTest, ShotMovesInTwentiesTotalsPriceTimesQuantityOverTwentyAndBuysTheDialogsTotal)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the purchase's saves and hand-offs log their lines");
    Offer(8, 30, 60);
    Store::Supply9 = 90;
    Store::Supply8 = 5;
    supplies->Start();
    EXPECT_FALSE(supplies->purchaseDialog->get_activeSelf());
    EXPECT_EQ(Shown(supplies->moneyLabel), std::string(Morrowcart::ShopTexts::kMoneyPrefix) + "90");
    EXPECT_EQ(Shown(supplies->itemPriceLabelA), std::string(Morrowcart::ShopTexts::kPricePrefix) + "30");
    // Opens at one step of 20, where minus is off because there is no smaller amount. The unit
    // price covers a whole step, so 20, 40 and 60 cost 30, 60 and 90.
    supplies->OpenPurchaseA();
    EXPECT_EQ(CurrentAnimationName(static_cast<SpriteUI::StateSprite*>(supplies->dialogIcon)), "Shot");
    EXPECT_EQ(Shown(supplies->titleLabel), Morrowcart::ShopTexts::kItemTitles[3]);
    EXPECT_FALSE(supplies->itemButtonA->get_InputEnabled());
    EXPECT_EQ(Shown(supplies->unitPriceLabel), "60 in stock, 30 for 20");
    // Quantity, total and the controls at each step: plus stops at the stock, buy holds at money = total.
    EXPECT_EQ(Shown(supplies->quantityLabel), "20");
    EXPECT_EQ(Shown(supplies->totalLabel), Total(30));
    EXPECT_EQ(Controls(*supplies), ".+B");
    supplies->IncreaseQuantity();
    EXPECT_EQ(Shown(supplies->totalLabel), Total(60));
    EXPECT_EQ(Controls(*supplies), "-+B");
    supplies->IncreaseQuantity();
    EXPECT_EQ(Shown(supplies->quantityLabel), "60");
    EXPECT_EQ(Shown(supplies->totalLabel), Total(90));
    EXPECT_EQ(Controls(*supplies), "-.B");
    EXPECT_TRUE(Coloured(supplies->buyButton, Morrowcart::kUsableColor));

    // Spends all 90 on 60 units: money 90 - 90 = 0, goods 5 + 60 = 65, stock 60 - 60 = 0. The
    // dialog closes and the money label is refreshed in the same call.
    supplies->ConfirmPurchase();
    EXPECT_EQ(Store::Supply9, 0);
    EXPECT_EQ(Store::Supply8, 65);
    EXPECT_EQ(Factory::GetStock(8), 0);
    EXPECT_FALSE(supplies->purchaseDialog->get_activeSelf());
    EXPECT_EQ(Shown(supplies->moneyLabel), std::string(Morrowcart::ShopTexts::kMoneyPrefix) + "0");
    // Sold out: indicator hidden, button disabled and grey, its price label as it was.
    EXPECT_FALSE(supplies->stockIndicatorA->get_activeSelf());
    EXPECT_FALSE(supplies->itemButtonA->get_InputEnabled());
    EXPECT_TRUE(Coloured(supplies->itemButtonA, Morrowcart::kShopGrey));
    EXPECT_EQ(Shown(supplies->itemPriceLabelA), std::string(Morrowcart::ShopTexts::kPricePrefix) + "30");
}

TEST_F(ShopPanelTest, StockEqualToTheStepOpensWithPlusAndMinusOffAndShortMoneyGreysBuy)
{
    struct Case
    {
        int32_t stock;
        int32_t money;
        // At price 8 for a step of 10, plus needs both the stock and the money for a second step.
        // A stock of 10 rules it out at any money; with 30 in stock, 8 buys one step but not the
        // 16 for two, and 7 does not even buy one.
        const char* controls;
    } cases[] = {{10, 500, "..B"}, {30, 500, ".+B"}, {30, 7, "..."}, {30, 8, "..B"}};
    for (const Case& c : cases)
    {
        Offer(2, 8, c.stock);
        Store::Supply9 = c.money;
        // Started again in each round, because the stock and the money were changed directly and
        // the panel has to show the new values.
        supplies->Start();
        supplies->OpenPurchaseB();
        EXPECT_EQ(supplies->quantity, 10);
        EXPECT_EQ(Controls(*supplies), c.controls) << c.stock << " " << c.money;
        EXPECT_TRUE(
            Coloured(supplies->buyButton, c.money >= 8 ? Morrowcart::kUsableColor : Morrowcart::kShopGrey));
        // Cancelling gives the item buttons their input back, which the next round's opening takes
        // away again.
        supplies->CancelPurchase();
        EXPECT_TRUE(supplies->itemButtonB->get_InputEnabled());
    }
}

TEST_F(ShopPanelTest, AConfirmByNameWithoutTheMoneyOrTheStockChangesNothing)
{
    Offer(3, 40, 2);
    Store::Supply9 = 39;
    Store::Supply3 = 1;
    supplies->Start();
    supplies->OpenPurchaseD();
    // Called directly, as a call by name would do, so the state of the buy button does not stand
    // in the way. With 39 against a price of 40 the method has to refuse by itself.
    supplies->ConfirmPurchase();
    // A stale quantity beyond the stock, with money enough.
    Store::Supply9 = 400;
    // Three units cost 120, well within 400, so money cannot be the reason for the refusal: the
    // stock of 2 is. Goods still at 1 and stock at 2 rule out that either confirm went through.
    supplies->quantity = 3;
    supplies->ConfirmPurchase();
    EXPECT_EQ(Store::Supply9, 400);
    EXPECT_EQ(Store::Supply3, 1);
    EXPECT_EQ(Factory::GetStock(3), 2);
    // A refused purchase leaves the dialog open and the item buttons blocked, so the player can
    // still change the quantity or cancel.
    EXPECT_TRUE(supplies->purchaseDialog->get_activeSelf());
    EXPECT_FALSE(supplies->itemButtonD->get_InputEnabled());
}

TEST_F(ShopPanelTest, AShopPurchaseOfKind5AdvancesGoal17OncePerPurchase)
{
    // Goals count in the run mode.
    Store::RunMode = true;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the purchase's saves and hand-offs log their lines");
    auto* tracker = NewComponent<Morrowcart::ProgressTracker>("Progress");
    tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(0);
    (*tracker->entries)[0]->id = 17;
    auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
    // Far above the two purchases made here, so the counting is seen without the goal being
    // reached.
    goal->target = 100.0f;
    (*tracker->entries)[0]->goal = goal;
    Offer(5, 40, 3);
    Store::Supply9 = 200;
    Store::Supply5 = 0;
    shop->Start();
    EXPECT_EQ(Shown(shop->itemPriceLabelB), std::string(Morrowcart::ShopTexts::kPricePrefix) + "40");
    shop->OpenPurchaseB();
    EXPECT_FALSE(shop->offerButton->get_InputEnabled());
    EXPECT_EQ(Shown(shop->unitPriceLabel), "40 for 1");
    // Raises the quantity to 2, which costs 80 and leaves 120 of the 200. The goal still moves by
    // 1, as it counts purchases and not units.
    shop->IncreaseQuantity();
    shop->ConfirmPurchase();
    EXPECT_EQ(Store::Supply9, 120);
    EXPECT_EQ(Store::Supply5, 2);
    EXPECT_EQ((*tracker->entries)[0]->count, 1);
    shop->OpenPurchaseB();
    // The dialog opens at one unit again. That takes the last of the stock, 3 - 2 - 1 = 0, and
    // brings the goal to 2.
    shop->ConfirmPurchase();
    EXPECT_EQ((*tracker->entries)[0]->count, 2);
    EXPECT_EQ(Factory::GetStock(5), 0);
    EXPECT_TRUE(Coloured(shop->itemButtonB, Morrowcart::kShopGrey));
}

TEST_F(ShopPanelTest, TheShopShownAgainAfterALinkedPanelTakesInputAgain)
{
    Offer(6, 40, 3);
    api::GameObject* panelObject = shop->get_gameObject();
    api::GameObject* switcherObject = NewClosed("Switcher");
    shop->screenSwitcher = switcherObject->AddComponent<Morrowcart::ScreenSwitcher>();
    shop->firstPanel = NewObject("Supplies");
    shop->screenSwitcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(2);
    for (uint64_t i = 0; i < 2; ++i)
    {
        (*shop->screenSwitcher->entries)[i] = script_runtime::New<Morrowcart::PanelEntry>();
        (*shop->screenSwitcher->entries)[i]->panelObject = i == 0 ? panelObject : shop->firstPanel;
    }
    panelObject->SetActive(true);
    // One frame, so that the engine itself starts the newly activated panel; this test does not
    // call Start.
    RunFrames(1);
    EXPECT_TRUE(shop->itemButtonA->get_InputEnabled());
    shop->GoToFirstPanel();
    EXPECT_FALSE(panelObject->get_activeSelf());
    // Leaving for the linked panel switches the shop's buttons off, so something has to switch
    // them on again when it returns.
    EXPECT_FALSE(shop->itemButtonA->get_InputEnabled());
    // Shown again (the kit panel's bring-in activates it).
    panelObject->SetActive(true);
    // No frame runs between the activation and this check, so the input has to come back with the
    // activation itself. Waiting for Start would not do, as that ran on the first showing.
    EXPECT_TRUE(shop->itemButtonA->get_InputEnabled());
}

TEST_F(ShopPanelTest, TheOfferIconIsMadeOnFirstNeedAndDestroyedWithoutAnOffer)
{
    auto* entry = script_runtime::New<Morrowcart::CategoryEntry>();
    entry->text = S("Lamp");
    entry->frame = 2;
    // Set before Start, which decides from this entry whether there is an offer. The offer label
    // shows the base price and the repair label the extra price.
    Factory::OfferEntry = entry;
    Factory::BasePrice = 55;
    Factory::ExtraPrice = 31;
    shop->Start();
    EXPECT_EQ(Shown(shop->offerPriceLabel), std::string(Morrowcart::ShopTexts::kPricePrefix) + "55");
    EXPECT_EQ(Shown(shop->repairPriceLabel), std::string(Morrowcart::ShopTexts::kPricePrefix) + "31");
    ASSERT_NE(shop->offerIcon, nullptr);
    SpriteUI::StateSpriteBase* icon = shop->offerIcon;
    // The icon is a copy of the prefab, placed under the shop and moved to the anchor's position
    // (40, -20).
    EXPECT_EQ(icon->get_transform()->get_parent(), shop->get_transform());
    EXPECT_EQ(icon->get_transform()->get_position().x, 40.0f);
    EXPECT_EQ(icon->get_transform()->get_position().y, -20.0f);
    EXPECT_TRUE(shop->offerButton->get_InputEnabled());
    shop->Refresh();
    // The same object as before: a refresh with an offer keeps the existing icon and does not make
    // a second one.
    EXPECT_EQ(shop->offerIcon, icon);

    Factory::OfferEntry = nullptr;
    shop->Refresh();
    // Destroying an object takes effect at the end of a frame, so one has to pass before the icon
    // is really gone.
    RunFrames(1);
    // The pointer kept here is still not null after the destruction, so a plain comparison would
    // tell nothing. The engine's own conversion says whether the object is alive.
    EXPECT_FALSE(api::Object::op_Implicit(icon));
    EXPECT_FALSE(shop->offerButton->get_InputEnabled());
    EXPECT_TRUE(Coloured(shop->offerButton, Morrowcart::kShopGrey));
}
} // namespace
} // namespace lifecycle_test
