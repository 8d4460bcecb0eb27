#pragma once
#include <string_view>

// The fixed texts of the trade on offer: the five record types' names, captions and tier texts, the per-slot
// key prefix of the trade-state text and the log lines.
namespace Morrowcart::TradeTexts
{
inline constexpr std::string_view kTypeNames[5] = {"Crate", "Barrel", "Bundle", "Chest", "Parcel"};
// The captions of types 0, 1 and 3; types 2 and 4 show their type name as the caption.
inline constexpr std::string_view kCaptionCrate = "A crate of goods";
inline constexpr std::string_view kCaptionBarrel = "A barrel of stores";
inline constexpr std::string_view kCaptionChest = "A locked chest";
// Types 0 to 2 have one text for each tier 1 to 3; types 3 and 4 one text for any tier.
inline constexpr std::string_view kTierTexts[3][3] = {
    {"Small crate", "Crate", "Large crate"},
    {"Small barrel", "Barrel", "Large barrel"},
    {"Small bundle", "Bundle", "Large bundle"},
};
inline constexpr std::string_view kChestTierText = "Chest of coin";
inline constexpr std::string_view kParcelTierText = "Sealed parcel";

inline constexpr std::string_view kTradeStatePrefix = "TradeState";
inline constexpr std::string_view kRestockLog = "Restocking the trade";
inline constexpr std::string_view kNewRecordsLog = "New trade offers";
inline constexpr std::string_view kLoadStateLog = "Loading the trade";
} // namespace Morrowcart::TradeTexts
