/*
 * Runs two shop panels: each shows the money, prices and stock, opens a dialog for one good,
 * changes the quantity in steps and carries out the purchase. Opening the dialog stores the good's
 * kind, step and quantity in the panel, and the dialog's refresh, its plus and minus buttons and
 * the confirmation all work from those three fields. The templates hold the logic common to both
 * panels and rely on the two types using the same member names. Money, prices and stock are kept
 * outside the panels, so a panel must be refreshed after they change.
 */
#include "game/screens/ShopPanels.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/StopControls.h"
#include "game/screens/TradePanelTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The checks read the money from Supply9, while a payment goes through ApplySupplyChange with this
// kind, so the two must stand for the same supply.
constexpr int32_t kShopMoneyKind = 9;
// A purchase of kind 5 at the shop counts for this goal, once per purchase.
constexpr int32_t kShopKind5Goal = 17;

std::string ShopMoneyText()
{
    return std::string(ShopTexts::kMoneyPrefix) + std::to_string(GameStateStore::Supply9);
}

std::string ShopPriceText(int64_t price)
{
    return std::string(ShopTexts::kPricePrefix) + std::to_string(price);
}

// The price of a quantity of the kind bought in steps: price x quantity / step, truncated, in 64 bits so that
// no product wraps.
int64_t ShopTotalOf(int32_t kind, int32_t quantity, int32_t step)
{
    // The price is for one whole step: price 15, quantity 30 and step 20 give 450 / 20 = 22. A
    // step of 0 gives 0 instead of a division by zero.
    return step != 0 ? static_cast<int64_t>(RecordFactory::GetPrice(kind)) * quantity / step : 0;
}

// The dialog's labels and buttons for the panel's good, quantity and step; the supply shop's unit line leads
// with the stock.
template <typename Panel> void RefreshPurchaseDialog(Panel& panel, bool withStock)
{
    const int32_t price = RecordFactory::GetPrice(panel.kind);
    const int32_t stock = RecordFactory::GetStock(panel.kind);
    const int64_t money = GameStateStore::Supply9;
    std::string unit =
        std::to_string(price) + std::string(ShopTexts::kUnitJoiner) + std::to_string(panel.step);
    if (withStock)
        unit = std::to_string(stock) + std::string(ShopTexts::kStockJoiner) + unit;
    SetLabel(panel.unitPriceLabel, unit);
    const int64_t total = ShopTotalOf(panel.kind, panel.quantity, panel.step);
    SetLabel(panel.totalLabel, std::string(ShopTexts::kTotalPrefix) + std::to_string(total));
    SetLabel(panel.quantityLabel, std::to_string(panel.quantity));
    // The quantity starts at one step and moves by whole steps, so the minus button is off exactly
    // at the lowest amount.
    Required(panel.minusButton)->set_InputEnabled(panel.quantity != panel.step);
    // The plus button looks one step ahead: both the stock and the money must cover the raised
    // quantity. With price 10, step 20 and quantity 40, the next quantity is 60, which needs 60 in
    // stock and 10 x 60 / 20 = 30 in money. The sum is done in 64 bits so that it cannot wrap.
    const int64_t next = static_cast<int64_t>(panel.quantity) + panel.step;
    Required(panel.plusButton)
        ->set_InputEnabled(stock >= next &&
                           money >= (panel.step != 0 ? static_cast<int64_t>(price) * next / panel.step : 0));
    // Having exactly the total is enough to buy.
    SetUsable(panel.buyButton, money >= total);
}

// Pays for the dialog's quantity and takes it from the stop's stock; false, changing nothing, when the money
// or the stock fall short or the quantity is no positive number of steps (the buy button is disabled then,
// but a call by name or a stale dialog would still come here).
template <typename Panel> bool Purchase(Panel& panel)
{
    const int64_t total = ShopTotalOf(panel.kind, panel.quantity, panel.step);
    // All checks come before the first change, so a refusal leaves money, supplies and stock
    // alone. The step must be tested as well as the money, because a step of 0 makes the total 0
    // and would pass as a free purchase.
    if (panel.step <= 0 || panel.quantity < panel.step || GameStateStore::Supply9 < total ||
        RecordFactory::GetStock(panel.kind) < panel.quantity)
        return false;
    // The payment is a negative change of the money supply. The amounts are passed as floats,
    // which hold whole numbers exactly up to 16,777,216.
    OutcomeRoller::ApplySupplyChange(kShopMoneyKind, true, static_cast<float>(-total));
    OutcomeRoller::ApplySupplyChange(panel.kind, true, static_cast<float>(panel.quantity));
    RecordFactory::TakeStock(panel.kind, panel.quantity);
    return true;
}

// The dialog closed after a purchase or a cancel: the goods' buttons take input again and the panel shows
// the stop's goods.
template <typename Panel> void ClosePurchaseDialog(Panel& panel)
{
    // The order matters: SetItemButtons turns on the button of every good, and Refresh then
    // disables those out of stock. The other way round, a good just sold out could be picked
    // again.
    Required(panel.purchaseDialog)->SetActive(false);
    panel.SetItemButtons(true);
    panel.Refresh();
}

// A stocked good's button usable and white with its price shown; one out of stock disabled and grey, its
// price label as it was.
void ShowGood(SpriteUI::SpriteControlBase* button, SpriteUI::SpriteText* priceLabel, int32_t kind)
{
    // Any stock other than 0 counts as stocked.
    const bool stocked = RecordFactory::GetStock(kind) != 0;
    SetUsable(button, stocked);
    if (stocked)
        SetLabel(priceLabel, ShopPriceText(RecordFactory::GetPrice(kind)));
}
} // namespace

// Also run again by OnEnable, so it must bear repeating: it brings back the buttons, renews the
// labels and closes a dialog that was left open.
void ShopPanel::Start()
{
    started = true;
    SetItemButtons(true);
    Refresh();
    Required(purchaseDialog)->SetActive(false);
}

// Later enables repeat the whole start. That undoes the disabling done by GoToFirstPanel and
// GoToSecondPanel when the player comes back to this panel.
void ShopPanel::OnEnable()
{
    // The first enable comes before the start, which does this work.
    if (started)
        Start();
}

// Brings the whole panel in line with the current money, stock and offer. The offer's icon is made
// when an offer first appears, reused by later refreshes and destroyed when there is no offer.
void ShopPanel::Refresh()
{
    SetLabel(moneyLabel, ShopMoneyText());
    // These three prices are written whether or not the good is in stock, because ShowGood writes
    // the price of stocked goods only.
    SetLabel(itemPriceLabelA, ShopPriceText(RecordFactory::GetPrice(6)));
    SetLabel(itemPriceLabelB, ShopPriceText(RecordFactory::GetPrice(5)));
    SetLabel(itemPriceLabelC, ShopPriceText(RecordFactory::GetPrice(7)));
    SetLabel(offerPriceLabel, ShopPriceText(RecordFactory::BasePrice));
    SetLabel(repairPriceLabel, ShopPriceText(RecordFactory::ExtraPrice));
    // The kinds for buttons A, B and C must match those passed by OpenPurchaseA, OpenPurchaseB and
    // OpenPurchaseC, or a button would show one good and sell another.
    ShowGood(itemButtonA, itemPriceLabelA, 6);
    ShowGood(itemButtonB, itemPriceLabelB, 5);
    ShowGood(itemButtonC, itemPriceLabelC, 7);
    CategoryEntry* offer = RecordFactory::OfferEntry;
    if (offer == nullptr)
    {
        SetUsable(offerButton, false);
        if (api::Object::op_Implicit(offerIcon))
            api::Object::DestroyNow(offerIcon->get_gameObject());
        // Clearing the field lets a later offer create a new icon instead of using the destroyed
        // one.
        offerIcon = nullptr;
        return;
    }
    // This also turns the offer button back on after a dialog closes, since SetItemButtons does
    // not cover it.
    SetUsable(offerButton, true);
    if (!api::Object::op_Implicit(offerIcon))
    {
        auto* icon = api::CastTo<api::GameObject>(api::Object::InstantiatePlaced(
            Required(iconPrefab), Required(iconAnchor)->get_transform()->get_position(),
            api::Quaternion::get_identity()));
        Required(icon)->get_transform()->set_parent(get_transform());
        offerIcon = icon->GetComponent<SpriteUI::StateSpriteBase>();
    }
    Required(offerIcon)->PlayAnimIndex(0);
    // The frame is what tells one offer from another. It is set after the animation has been
    // started, so that the start cannot replace it.
    offerIcon->SetCurFrame(offer->frame);
}

// Takes the good's kind, the step it is sold in and the index of its title. The three fields must
// be set before RefreshDialog, which computes the labels and button states from them.
void ShopPanel::OpenPurchase(int32_t goodKind, int32_t goodStep, size_t title)
{
    Required(purchaseDialog)->SetActive(true);
    SetItemButtons(false);
    // The offer button is not among the goods' buttons, so it is turned off separately; the
    // refresh on closing enables it again if there is an offer.
    Required(offerButton)->set_InputEnabled(false);
    // One step is the smallest purchase, so the dialog opens with the minus button off.
    quantity = goodStep;
    kind = goodKind;
    step = goodStep;
    SetLabel(titleLabel, std::string(ShopTexts::kItemTitles[title]));
    RefreshDialog();
}

void ShopPanel::OpenPurchaseA()
{
    // With a step of 1 the total is simply price x quantity; the same holds for the other two
    // goods of this panel.
    OpenPurchase(6, 1, 0);
}

void ShopPanel::OpenPurchaseB()
{
    OpenPurchase(5, 1, 1);
}

void ShopPanel::OpenPurchaseC()
{
    OpenPurchase(7, 1, 2);
}

void ShopPanel::RefreshDialog()
{
    RefreshPurchaseDialog(*this, false);
}

void ShopPanel::IncreaseQuantity()
{
    // No limit is tested here: the state of the plus button bounds the quantity, and Purchase
    // checks money and stock once more.
    quantity += step;
    RefreshDialog();
}

void ShopPanel::DecreaseQuantity()
{
    // As with the increase, the button's state keeps the quantity at one step or more, and
    // Purchase refuses anything lower.
    quantity -= step;
    RefreshDialog();
}

// Tries the purchase with the quantity shown. On a refusal the dialog stays open and is refreshed,
// so its labels and buttons show the current money and stock.
void ShopPanel::ConfirmPurchase()
{
    if (!Purchase(*this))
    {
        RefreshDialog();
        return;
    }
    ClosePurchaseDialog(*this);
    // Closing the dialog does not clear the kind, so it can still be tested here. The goal moves
    // by one whatever the quantity, and without a tracker the purchase simply stands.
    if (kind == 5)
        if (ProgressTracker* tracker = ProgressTracker::get_Instance())
            tracker->AdvanceByOne(kShopKind5Goal, true);
}

void ShopPanel::CancelPurchase()
{
    // There is nothing to give back: until the confirmation, only the panel's own fields have
    // changed.
    ClosePurchaseDialog(*this);
}

void ShopPanel::GoToFirstPanel()
{
    // The buttons stop taking input before the switch; the start repeated by OnEnable turns them
    // on again.
    SetItemButtons(false);
    Required(offerButton)->set_InputEnabled(false);
    Required(screenSwitcher)->ShowPanel(firstPanel);
}

void ShopPanel::GoToSecondPanel()
{
    SetItemButtons(false);
    Required(offerButton)->set_InputEnabled(false);
    Required(screenSwitcher)->ShowPanel(secondPanel);
}

// Sets all three buttons alike without looking at the stock, so a call that enables them has to be
// followed by Refresh.
void ShopPanel::SetItemButtons(bool enabled)
{
    for (SpriteUI::SpriteControlBase* button : {itemButtonA, itemButtonB, itemButtonC})
        Required(button)->set_InputEnabled(enabled);
}

void SupplyShopPanel::Start()
{
    // The goods' buttons need no enabling first, because Refresh sets each of them by its stock.
    Refresh();
    Required(purchaseDialog)->SetActive(false);
}

void SupplyShopPanel::Refresh()
{
    SetLabel(moneyLabel, ShopMoneyText());
    // Ties each button to its indicator, price label and kind. The kinds must agree with those in
    // OpenPurchaseA to OpenPurchaseE, which repeat them.
    const struct
    {
        SpriteUI::SpriteControlBase* button;
        api::GameObject* indicator;
        SpriteUI::SpriteText* priceLabel;
        int32_t kind;
    } goods[] = {{itemButtonA, stockIndicatorA, itemPriceLabelA, 8},
                 {itemButtonB, stockIndicatorB, itemPriceLabelB, 2},
                 {itemButtonC, stockIndicatorC, itemPriceLabelC, 1},
                 {itemButtonD, stockIndicatorD, itemPriceLabelD, 3},
                 {itemButtonE, stockIndicatorE, itemPriceLabelE, 12}};
    for (const auto& good : goods)
    {
        // The indicator is active for the same goods whose buttons ShowGood makes usable.
        Required(good.indicator)->SetActive(RecordFactory::GetStock(good.kind) != 0);
        ShowGood(good.button, good.priceLabel, good.kind);
    }
}

// Works like the other panel's method, but also sets the dialog's icon by animation name; there is
// no offer button to turn off here.
void SupplyShopPanel::OpenPurchase(int32_t goodKind, int32_t goodStep, ScriptingString* icon, size_t title)
{
    Required(purchaseDialog)->SetActive(true);
    SetItemButtons(false);
    quantity = goodStep;
    kind = goodKind;
    step = goodStep;
    Required(dialogIcon)->PlayAnimName(icon);
    SetLabel(titleLabel, std::string(ShopTexts::kItemTitles[title]));
    RefreshDialog();
}

void SupplyShopPanel::OpenPurchaseA()
{
    // This good is sold in twenties, and its price is for twenty: at a price of 10, a quantity of
    // 40 costs 10 x 40 / 20 = 20.
    OpenPurchase(8, 20, NewString(TradePanelTexts::kIconKind8), 3);
}

void SupplyShopPanel::OpenPurchaseB()
{
    // The option changes only the icon; the kind, the step of 10 and the title are the same either
    // way.
    const std::string_view icon =
        GameStateStore::ToggleOption ? TradePanelTexts::kIconKind2 : TradePanelTexts::kIconKind2Alternative;
    OpenPurchase(2, 10, NewString(icon), 4);
}

void SupplyShopPanel::OpenPurchaseC()
{
    OpenPurchase(1, 1, NewString(TradePanelTexts::kIconKind1), 5);
}

void SupplyShopPanel::OpenPurchaseD()
{
    OpenPurchase(3, 1, NewString(TradePanelTexts::kIconKind3), 6);
}

void SupplyShopPanel::OpenPurchaseE()
{
    OpenPurchase(12, 1, NewString(TradePanelTexts::kIconKind12), 7);
}

void SupplyShopPanel::RefreshDialog()
{
    // True puts the stock in front of the price and step on the unit line.
    RefreshPurchaseDialog(*this, true);
}

void SupplyShopPanel::IncreaseQuantity()
{
    // The plus button's state is the limit here too, so the dialog has to be refreshed after every
    // change.
    quantity += step;
    RefreshDialog();
}

void SupplyShopPanel::DecreaseQuantity()
{
    quantity -= step;
    RefreshDialog();
}

void SupplyShopPanel::ConfirmPurchase()
{
    // A refused purchase keeps the dialog open with fresh values; a successful one counts towards
    // no goal in this panel.
    if (!Purchase(*this))
    {
        RefreshDialog();
        return;
    }
    ClosePurchaseDialog(*this);
}

void SupplyShopPanel::CancelPurchase()
{
    ClosePurchaseDialog(*this);
}

void SupplyShopPanel::Leave()
{
    Required(screenSwitcher)->ShowPanel(leavePanel);
}

// Like its counterpart it ignores the stock; Refresh afterwards disables the goods that have run
// out.
void SupplyShopPanel::SetItemButtons(bool enabled)
{
    for (SpriteUI::SpriteControlBase* button :
         {itemButtonA, itemButtonB, itemButtonC, itemButtonD, itemButtonE})
        Required(button)->set_InputEnabled(enabled);
}

void RegisterShopPanels(script_runtime::ImageBuilder& image)
{
    // The quoted names are separate from the C++ identifiers, so renaming a member does not change
    // its registered name. The helpers OpenPurchase and SetItemButtons are not registered and are
    // called from C++ only.
    image.Class<ShopPanel, api::MonoBehaviour>("", "ShopPanel")
        .Field<&ShopPanel::purchaseDialog>("purchaseDialog")
        .Field<&ShopPanel::titleLabel>("titleLabel")
        .Field<&ShopPanel::unitPriceLabel>("unitPriceLabel")
        .Field<&ShopPanel::quantityLabel>("quantityLabel")
        .Field<&ShopPanel::totalLabel>("totalLabel")
        .Field<&ShopPanel::minusButton>("minusButton")
        .Field<&ShopPanel::plusButton>("plusButton")
        .Field<&ShopPanel::buyButton>("buyButton")
        .Field<&ShopPanel::kind>("kind")
        .Field<&ShopPanel::quantity>("quantity")
        .Field<&ShopPanel::step>("step")
        .Field<&ShopPanel::moneyLabel>("moneyLabel")
        .Field<&ShopPanel::itemButtonA>("itemButtonA")
        .Field<&ShopPanel::itemButtonB>("itemButtonB")
        .Field<&ShopPanel::itemButtonC>("itemButtonC")
        .Field<&ShopPanel::itemPriceLabelA>("itemPriceLabelA")
        .Field<&ShopPanel::itemPriceLabelB>("itemPriceLabelB")
        .Field<&ShopPanel::itemPriceLabelC>("itemPriceLabelC")
        .Field<&ShopPanel::offerButton>("offerButton")
        .Field<&ShopPanel::offerPriceLabel>("offerPriceLabel")
        .Field<&ShopPanel::repairPriceLabel>("repairPriceLabel")
        .Field<&ShopPanel::iconPrefab>("iconPrefab")
        .Field<&ShopPanel::iconAnchor>("iconAnchor")
        .Field<&ShopPanel::offerIcon>("offerIcon")
        .Field<&ShopPanel::screenSwitcher>("screenSwitcher")
        .Field<&ShopPanel::firstPanel>("firstPanel")
        .Field<&ShopPanel::secondPanel>("secondPanel")
        .Field<&ShopPanel::started>("started", kFieldAttributePrivate)
        .Method<&ShopPanel::Start>("Start")
        .Method<&ShopPanel::OnEnable>("OnEnable")
        .Method<&ShopPanel::Refresh>("Refresh")
        .Method<&ShopPanel::OpenPurchaseA>("OpenPurchaseA")
        .Method<&ShopPanel::OpenPurchaseB>("OpenPurchaseB")
        .Method<&ShopPanel::OpenPurchaseC>("OpenPurchaseC")
        .Method<&ShopPanel::RefreshDialog>("RefreshDialog")
        .Method<&ShopPanel::IncreaseQuantity>("IncreaseQuantity")
        .Method<&ShopPanel::DecreaseQuantity>("DecreaseQuantity")
        .Method<&ShopPanel::ConfirmPurchase>("ConfirmPurchase")
        .Method<&ShopPanel::CancelPurchase>("CancelPurchase")
        .Method<&ShopPanel::GoToFirstPanel>("GoToFirstPanel")
        .Method<&ShopPanel::GoToSecondPanel>("GoToSecondPanel");
    // A handler added to this panel needs its own entry here to be registered under a name, as
    // each of the five opening methods has.
    image.Class<SupplyShopPanel, api::MonoBehaviour>("", "SupplyShopPanel")
        .Field<&SupplyShopPanel::purchaseDialog>("purchaseDialog")
        .Field<&SupplyShopPanel::titleLabel>("titleLabel")
        .Field<&SupplyShopPanel::unitPriceLabel>("unitPriceLabel")
        .Field<&SupplyShopPanel::quantityLabel>("quantityLabel")
        .Field<&SupplyShopPanel::totalLabel>("totalLabel")
        .Field<&SupplyShopPanel::minusButton>("minusButton")
        .Field<&SupplyShopPanel::plusButton>("plusButton")
        .Field<&SupplyShopPanel::buyButton>("buyButton")
        .Field<&SupplyShopPanel::kind>("kind")
        .Field<&SupplyShopPanel::quantity>("quantity")
        .Field<&SupplyShopPanel::step>("step")
        .Field<&SupplyShopPanel::moneyLabel>("moneyLabel")
        .Field<&SupplyShopPanel::itemButtonA>("itemButtonA")
        .Field<&SupplyShopPanel::itemButtonB>("itemButtonB")
        .Field<&SupplyShopPanel::itemButtonC>("itemButtonC")
        .Field<&SupplyShopPanel::itemButtonD>("itemButtonD")
        .Field<&SupplyShopPanel::itemButtonE>("itemButtonE")
        .Field<&SupplyShopPanel::stockIndicatorA>("stockIndicatorA")
        .Field<&SupplyShopPanel::stockIndicatorB>("stockIndicatorB")
        .Field<&SupplyShopPanel::stockIndicatorC>("stockIndicatorC")
        .Field<&SupplyShopPanel::stockIndicatorD>("stockIndicatorD")
        .Field<&SupplyShopPanel::stockIndicatorE>("stockIndicatorE")
        .Field<&SupplyShopPanel::itemPriceLabelA>("itemPriceLabelA")
        .Field<&SupplyShopPanel::itemPriceLabelB>("itemPriceLabelB")
        .Field<&SupplyShopPanel::itemPriceLabelC>("itemPriceLabelC")
        .Field<&SupplyShopPanel::itemPriceLabelD>("itemPriceLabelD")
        .Field<&SupplyShopPanel::itemPriceLabelE>("itemPriceLabelE")
        .Field<&SupplyShopPanel::dialogIcon>("dialogIcon")
        .Field<&SupplyShopPanel::screenSwitcher>("screenSwitcher")
        .Field<&SupplyShopPanel::leavePanel>("leavePanel")
        .Method<&SupplyShopPanel::Start>("Start")
        .Method<&SupplyShopPanel::Refresh>("Refresh")
        .Method<&SupplyShopPanel::OpenPurchaseA>("OpenPurchaseA")
        .Method<&SupplyShopPanel::OpenPurchaseB>("OpenPurchaseB")
        .Method<&SupplyShopPanel::OpenPurchaseC>("OpenPurchaseC")
        .Method<&SupplyShopPanel::OpenPurchaseD>("OpenPurchaseD")
        .Method<&SupplyShopPanel::OpenPurchaseE>("OpenPurchaseE")
        .Method<&SupplyShopPanel::RefreshDialog>("RefreshDialog")
        .Method<&SupplyShopPanel::IncreaseQuantity>("IncreaseQuantity")
        .Method<&SupplyShopPanel::DecreaseQuantity>("DecreaseQuantity")
        .Method<&SupplyShopPanel::ConfirmPurchase>("ConfirmPurchase")
        .Method<&SupplyShopPanel::CancelPurchase>("CancelPurchase")
        .Method<&SupplyShopPanel::Leave>("Leave");
}
} // namespace Morrowcart
