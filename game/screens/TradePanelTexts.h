#pragma once
#include <string_view>

// The fixed texts of the trade panel: the money, stock and unit-value lines, the deal's texts, and the icon
// animation and title of each good sold.
namespace Morrowcart::TradePanelTexts
{
inline constexpr std::string_view kMoneyLabel = "Money: ";
inline constexpr std::string_view kStockSeparator = " / ";
inline constexpr std::string_view kUnitValueLabel = "Each: ";
inline constexpr std::string_view kUnitValueSeparator = " / ";
inline constexpr std::string_view kHaveConnector = " held, ";
inline constexpr std::string_view kStepConnector = " each, sold by ";
inline constexpr std::string_view kDealValueLabel = "Value: ";
inline constexpr std::string_view kIconKind8 = "Shot";
inline constexpr std::string_view kIconKind2 = "Food";
inline constexpr std::string_view kIconKind2Alternative = "Rations";
inline constexpr std::string_view kIconKind1 = "Water";
inline constexpr std::string_view kIconKind3 = "Cloth";
inline constexpr std::string_view kIconKind12 = "Tools";
inline constexpr std::string_view kTitleKind8 = "Sell shot";
inline constexpr std::string_view kTitleKind2 = "Sell food";
inline constexpr std::string_view kTitleKind1 = "Sell water";
inline constexpr std::string_view kTitleKind3 = "Sell cloth";
inline constexpr std::string_view kTitleKind12 = "Sell tools";
} // namespace Morrowcart::TradePanelTexts
