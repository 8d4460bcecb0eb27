#pragma once
#include <string_view>

// The fixed texts of the stop's shops, its services (the special offer, the repair and the swap) and the
// small panels: the labels' prefixes and joiners, the purchase dialog's titles, the placeholder of an empty
// flag button and the error line of a fourth set flag.
namespace Morrowcart::ShopTexts
{
// Shared by the shops and the services.
inline constexpr std::string_view kMoneyPrefix = "Money: ";
inline constexpr std::string_view kPricePrefix = "Coins: ";
// The purchase dialog: "<price> for <step>", the supply shop's "<stock> in stock, <price> for <step>". The
// kit's font has no currency sign.
inline constexpr std::string_view kUnitJoiner = " for ";
inline constexpr std::string_view kStockJoiner = " in stock, ";
inline constexpr std::string_view kTotalPrefix = "Total: ";
// The goods' dialog titles: the shop's kinds 6, 5 and 7, the supply shop's kinds 8, 2, 1, 3 and 12.
inline constexpr std::string_view kItemTitles[8] = {"Buy oxen", "Buy powder", "Buy axles", "Buy shot",
                                                    "Buy food", "Buy water",  "Buy cloth", "Buy tools"};

// The special offer and the repair: "Price: <price> ..." after the lead-in.
inline constexpr std::string_view kPriceLead = "Price: ";
inline constexpr std::string_view kSinglePriceSuffix = " to add it to the party";
inline constexpr std::string_view kComparisonPriceSuffix = " to swap it for your own";
inline constexpr std::string_view kRepairJoinerA = " mends the cart. The road here is ";
inline constexpr std::string_view kRepairJoinerB = ".";

// The swap service.
inline constexpr std::string_view kSwapTakenTitle = "You have made the swap here.";
inline constexpr std::string_view kSwapOpenTitle = "Swap one of your cart's fittings for:";
inline constexpr std::string_view kSwapMoneyLead = "A swap costs 80. ";
inline constexpr std::string_view kEmptyChoiceText = "Free slot";
inline constexpr std::string_view kTooManyFlagsError =
    "More than three fittings are set; the rest are not shown";

// The run scene's panels of the stop's shops and services, after its arrival and stop panels.
inline constexpr std::string_view kShopPanelName = "ShopPanel";
inline constexpr std::string_view kSupplyShopPanelName = "SupplyShopPanel";
inline constexpr std::string_view kOfferPanelName = "OfferPanel";
inline constexpr std::string_view kRepairPanelName = "RepairPanel";
inline constexpr std::string_view kSwapPanelName = "SwapPanel";

// The small panels: an achievement's extra line and the midpoint label's unit.
inline constexpr std::string_view kAchievementExtraLead = "Reward: ";
inline constexpr std::string_view kMidpointSuffix = " miles";
} // namespace Morrowcart::ShopTexts
