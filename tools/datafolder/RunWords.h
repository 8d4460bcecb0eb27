#pragma once
#include "game/screens/TradePanelTexts.h"
#include "tools/datafolder/ControlWords.h"

// The words of the run scene's controls that its behaviours leave without a text: the travel screen's go,
// stop and pause, the popups' answers, the trade's goods (each button sells its good, titled as its deal) and
// the deal's steps, the stop's arrival, wait, departure and repair.
inline constexpr ControlWord kRunWords[] = {
    {"Travel Screen/Go", "Go"},
    {"Travel Screen/Stop", "Stop"},
    {"Travel Screen/Pause", "Pause"},
    {"Message Popup/Close", "OK"},
    {"Choice Popup/Accept", "Accept"},
    {"Choice Popup/Close", "Not now"},
    {"Trade Panel/Sell 8", Morrowcart::TradePanelTexts::kTitleKind8},
    {"Trade Panel/Sell 2", Morrowcart::TradePanelTexts::kTitleKind2},
    {"Trade Panel/Sell 1", Morrowcart::TradePanelTexts::kTitleKind1},
    {"Trade Panel/Sell 3", Morrowcart::TradePanelTexts::kTitleKind3},
    {"Trade Panel/Sell 12", Morrowcart::TradePanelTexts::kTitleKind12},
    {"Deal Panel/Plus", "One more"},
    {"Deal Panel/Minus", "One less"},
    {"Deal Panel/Confirm", "Make the deal"},
    {"Deal Panel/Cancel", "Cancel"},
    {"UseOne", "Use 1 tool"},
    {"UseTwo", "Use 2 tools"},
    {"UseFour", "Use 4 tools"},
    {"UseEight", "Use 8 tools"},
    {"Repair Continue", "Continue"},
    {"ArrivalPanel/Continue", "Continue"},
    {"Fewer Hours", "Fewer hours"},
    {"More Hours", "More hours"},
    {"StopPanel/Wait", "Wait"},
    {"StopPanel/Depart", "Depart"},
    {"Idle Activity/Activity", "Go fishing"},
};

// A shop's price label until the shop shows the good's price: a good out of stock keeps it.
inline constexpr std::string_view kUnstockedPriceWord = "Sold out";
