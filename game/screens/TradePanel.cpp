/*
 * Sells goods for money in two stages. Refresh draws the overview of money, stock and unit values
 * and decides which sell buttons can be used. A sell button opens a deal, which sets step, kind
 * and amount; plus and minus move the amount by whole steps, and RefreshDeal redraws the deal
 * after each change. ConfirmDeal or CancelDeal closes the deal and returns to a fresh overview.
 * The supplies themselves live outside the panel and change only in ConfirmDeal.
 */
#include "game/screens/TradePanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/StopControls.h"
#include "game/screens/TradePanelTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Color.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace
{
constexpr int32_t kMoneyKind = 9;
// The goal that counts the units of kind 2 sold.
constexpr int32_t kFoodSoldGoal = 20;
// The stock and unit-value lines' order of the goods.
constexpr int32_t kLineKinds[] = {1, 12, 2, 3, 8};

// Whole-number division drops the remainder: a price of 10 gives 3, and a price of 2 gives 0,
// which makes Refresh treat the good as not for sale.
int32_t UnitValue(int32_t kind)
{
    return RecordFactory::GetPrice(kind) / 3;
}

// Takes a number of batches, not units; callers divide the amount by the step first.
int32_t BatchValue(int32_t kind, int32_t batches)
{
    return RecordFactory::GetSellValue(kind, batches);
}

// Kind 1 is kept as a float, so it is read directly and even a fraction counts as held; the other
// kinds are whole counts.
bool Holds(int32_t kind)
{
    return kind == 1 ? GameStateStore::Supply1 != 0.0f : OutcomeRoller::GetSupply(kind) != 0;
}

std::string CounterText(int32_t kind)
{
    return kind == 1 ? ValueText(StoredValue(GameStateStore::Supply1))
                     : std::to_string(OutcomeRoller::GetSupply(kind));
}
} // namespace

void TradePanel::Start()
{
    Required(dealPanel)->SetActive(false);
    Refresh();
}

void TradePanel::Refresh()
{
    Required(moneyText)->set_Text(
        NewString(std::string(TradePanelTexts::kMoneyLabel) + std::to_string(GameStateStore::Supply9)));
    Required(stockText)->get_gameObject()->SetActive(true);
    Required(valueText)->get_gameObject()->SetActive(true);
    std::string stock;
    std::string values(TradePanelTexts::kUnitValueLabel);
    // Both lines are built in one pass over the same order, so the third unit value belongs to the
    // third stock figure. Separators go only between goods.
    for (size_t i = 0; i < std::size(kLineKinds); ++i)
    {
        const int32_t lineKind = kLineKinds[i];
        if (i > 0)
        {
            stock += TradePanelTexts::kStockSeparator;
            values += TradePanelTexts::kUnitValueSeparator;
        }
        // The colour's text is written in front of each count, so every good carries its own
        // colour and does not inherit that of the good before it.
        stock += Utf8((Holds(lineKind) ? kUsableColor : kShortfallTint).ToString()) + CounterText(lineKind);
        values += std::to_string(UnitValue(lineKind));
    }
    stockText->set_Text(NewString(stock));
    valueText->set_Text(NewString(values));
    const std::pair<SpriteUI::SpriteControlBase*, int32_t> buttons[] = {
        {sellButton8, 8}, {sellButton2, 2}, {sellButton1, 1}, {sellButton3, 3}, {sellButton12, 12}};
    // A good needs both stock and a unit value above zero; one whose price rounds down to nothing
    // stays unusable however much is held.
    for (const auto& [button, buttonKind] : buttons)
        SetUsable(button, Holds(buttonKind) && UnitValue(buttonKind) != 0);
}

// Shared by the five parameterless openers, which supply the kind and the batch size. The deal
// starts at one batch, even if less than that is in stock; RefreshDeal then keeps it from being
// confirmed.
void TradePanel::OpenDeal(int32_t dealKind, int32_t dealStep, ScriptingString* icon, ScriptingString* title)
{
    Required(dealPanel)->SetActive(true);
    // With the sell buttons off, another deal cannot be opened from them over this one.
    DisableSellButtons();
    Required(goodsIcon)->PlayAnimName(icon);
    // Step, kind and amount must all be set before RefreshDeal, which reads the three of them.
    step = dealStep;
    kind = dealKind;
    amount = dealStep;
    Required(dealTitleText)->set_Text(title);
    RefreshDeal();
}

void TradePanel::OpenDeal8()
{
    OpenDeal(8, 20, NewString(TradePanelTexts::kIconKind8), NewString(TradePanelTexts::kTitleKind8));
}

void TradePanel::OpenDeal2()
{
    // The option changes only the icon; batch size and title are the same either way.
    const std::string_view icon =
        GameStateStore::ToggleOption ? TradePanelTexts::kIconKind2 : TradePanelTexts::kIconKind2Alternative;
    OpenDeal(2, 10, NewString(icon), NewString(TradePanelTexts::kTitleKind2));
}

void TradePanel::OpenDeal1()
{
    OpenDeal(1, 1, NewString(TradePanelTexts::kIconKind1), NewString(TradePanelTexts::kTitleKind1));
}

void TradePanel::OpenDeal3()
{
    OpenDeal(3, 1, NewString(TradePanelTexts::kIconKind3), NewString(TradePanelTexts::kTitleKind3));
}

void TradePanel::OpenDeal12()
{
    OpenDeal(12, 1, NewString(TradePanelTexts::kIconKind12), NewString(TradePanelTexts::kTitleKind12));
}

void TradePanel::RefreshDeal()
{
    const int32_t have = OutcomeRoller::GetSupply(kind);
    Required(dealStockText)
        ->set_Text(NewString(std::to_string(have) + std::string(TradePanelTexts::kHaveConnector) +
                             std::to_string(UnitValue(kind)) + std::string(TradePanelTexts::kStepConnector) +
                             std::to_string(step)));
    // With amount 60 and step 20 this is 3 batches. The zero test covers a call before any deal
    // has set the step.
    const int32_t batches = step != 0 ? amount / step : 0;
    Required(dealValueText)
        ->set_Text(NewString(std::string(TradePanelTexts::kDealValueLabel) +
                             std::to_string(BatchValue(kind, batches))));
    Required(amountText)->set_Text(NewString(std::to_string(amount)));
    // The amount starts at one step and moves by whole steps, so stopping at equality keeps it
    // from falling to zero.
    Required(minusButton)->set_InputEnabled(amount != step);
    // Another whole batch must still be in stock: with 45 held and step 20, amount 20 allows plus
    // (45 against 40) but amount 40 does not (45 against 60). The wider type keeps the sum from
    // overflowing.
    Required(plusButton)->set_InputEnabled(static_cast<int64_t>(have) >= static_cast<int64_t>(amount) + step);
    // Testing one step is enough here, because the plus button never lets the amount grow beyond
    // the stock.
    SetUsable(confirmButton, have >= step);
}

// Has no limit of its own; it relies on RefreshDeal's button states, and ConfirmDeal checks the
// amount again.
void TradePanel::IncreaseAmount()
{
    amount += step;
    RefreshDeal();
}

void TradePanel::DecreaseAmount()
{
    amount -= step;
    RefreshDeal();
}

void TradePanel::ConfirmDeal()
{
    // The confirm button is disabled while the goods are short; a call by name without them sells nothing.
    if (step <= 0 || amount < step || OutcomeRoller::GetSupply(kind) < amount)
    {
        RefreshDeal();
        return;
    }
    // The check above guarantees a positive step, so this division cannot fail.
    const int32_t value = BatchValue(kind, amount / step);
    OutcomeRoller::ApplySupplyChange(kMoneyKind, true, static_cast<float>(value));
    // The goods are taken by a negative change of the full amount in units, whereas the payment
    // was worked out from batches.
    OutcomeRoller::ApplySupplyChange(kind, true, static_cast<float>(-amount));
    Required(dealPanel)->SetActive(false);
    // This turns on all five buttons whatever the stock, so Refresh must come after it to apply
    // each good's own state.
    EnableSellButtons();
    Refresh();
    // Closing the deal leaves kind and amount untouched, so they still describe the sale. Units
    // are counted, not batches: two batches of 10 advance the goal by 20. Without a tracker the
    // sale stands and nothing is counted.
    if (kind == 2)
        if (ProgressTracker* tracker = ProgressTracker::get_Instance())
            tracker->Advance(kFoodSoldGoal, amount, true);
}

// No supply was touched while the deal was open, so there is nothing to give back; the old step,
// kind and amount stay until the next deal overwrites them.
void TradePanel::CancelDeal()
{
    Required(dealPanel)->SetActive(false);
    EnableSellButtons();
    Refresh();
}

void TradePanel::Leave()
{
    Required(screenSwitcher)->ShowPanel(leavePanel);
}

void TradePanel::DisableSellButtons()
{
    for (SpriteUI::SpriteControlBase* button :
         {sellButton8, sellButton2, sellButton1, sellButton3, sellButton12})
        Required(button)->set_InputEnabled(false);
}

void TradePanel::EnableSellButtons()
{
    for (SpriteUI::SpriteControlBase* button :
         {sellButton8, sellButton2, sellButton1, sellButton3, sellButton12})
        Required(button)->set_InputEnabled(true);
}

void RegisterTradePanel(script_runtime::ImageBuilder& image)
{
    // OpenDeal takes arguments and is not registered; only its five parameterless openers can be
    // reached by name.
    image.Class<TradePanel, OxlenEngine::MonoBehaviour>("", "TradePanel")
        .Field<&TradePanel::moneyText>("moneyText")
        .Field<&TradePanel::sellButton8>("sellButton8")
        .Field<&TradePanel::sellButton2>("sellButton2")
        .Field<&TradePanel::sellButton1>("sellButton1")
        .Field<&TradePanel::sellButton3>("sellButton3")
        .Field<&TradePanel::sellButton12>("sellButton12")
        .Field<&TradePanel::stockText>("stockText")
        .Field<&TradePanel::valueText>("valueText")
        .Field<&TradePanel::dealPanel>("dealPanel")
        .Field<&TradePanel::goodsIcon>("goodsIcon")
        .Field<&TradePanel::dealTitleText>("dealTitleText")
        .Field<&TradePanel::dealStockText>("dealStockText")
        .Field<&TradePanel::amountText>("amountText")
        .Field<&TradePanel::dealValueText>("dealValueText")
        .Field<&TradePanel::step>("step")
        .Field<&TradePanel::kind>("kind")
        .Field<&TradePanel::amount>("amount")
        .Field<&TradePanel::plusButton>("plusButton")
        .Field<&TradePanel::minusButton>("minusButton")
        .Field<&TradePanel::confirmButton>("confirmButton")
        .Field<&TradePanel::screenSwitcher>("screenSwitcher")
        .Field<&TradePanel::leavePanel>("leavePanel")
        .Method<&TradePanel::Start>("Start")
        .Method<&TradePanel::Refresh>("Refresh")
        .Method<&TradePanel::OpenDeal8>("OpenDeal8")
        .Method<&TradePanel::OpenDeal2>("OpenDeal2")
        .Method<&TradePanel::OpenDeal1>("OpenDeal1")
        .Method<&TradePanel::OpenDeal3>("OpenDeal3")
        .Method<&TradePanel::OpenDeal12>("OpenDeal12")
        .Method<&TradePanel::RefreshDeal>("RefreshDeal")
        .Method<&TradePanel::IncreaseAmount>("IncreaseAmount")
        .Method<&TradePanel::DecreaseAmount>("DecreaseAmount")
        .Method<&TradePanel::ConfirmDeal>("ConfirmDeal")
        .Method<&TradePanel::CancelDeal>("CancelDeal")
        .Method<&TradePanel::Leave>("Leave")
        .Method<&TradePanel::DisableSellButtons>("DisableSellButtons")
        .Method<&TradePanel::EnableSellButtons>("EnableSellButtons");
}
} // namespace Morrowcart
