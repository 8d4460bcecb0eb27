/*
 * Compile-time strings for the diagnostic overlay and the info pages; as inline constants they can
 * be included in several sources without clashing definitions.
 */
#pragma once
#include <string_view>

// The diagnostic overlay's texts, and the info pages' handler prefix and entries (title, text).
namespace Morrowcart::ScreenUtilityTexts
{
inline constexpr std::string_view kInfoHandlerPrefix = "ShowEntry";
// The first index picks the page, the second its title (0) or text (1), so kInfoEntries[1][0] is
// "Supplies". An eighth row needs a larger bound to compile.
inline constexpr std::string_view kInfoEntries[7][2] = {
    {"The road",
     "Morrowcart lies at the end of a long road. Travel from stop to stop and keep your party alive."},
    {"Supplies", "Food, water and tools run low as you travel. Trade and forage to keep them up."},
    {"Your party", "Five travel together. Rest when their health falls, or they may be lost on the way."},
    {"Stops", "At each stop you can trade, rest, repair the cart or wait for better weather."},
    {"Encounters", "Strangers and trouble meet you on the road. Choose your answer with care."},
    {"The field", "Some troubles are met in the field: steer, aim and gather before time runs out."},
    {"Goals", "Goals open new stages and options. Finished goals are kept from run to run."}};
inline constexpr std::string_view kCornerText = "Corner ";
inline constexpr std::string_view kExtentText = "Extent ";
inline constexpr std::string_view kBucketSeparator = ": ";
} // namespace Morrowcart::ScreenUtilityTexts
