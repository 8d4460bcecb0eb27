#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The fixed names that the lookups turn into game values: the supply names N1 to N16, the outcome names O0 to
// O27, the two error lines and the levels an outcome leads to.
namespace Morrowcart::LookupTexts
{
inline constexpr std::string_view kSupplyNames[16] = {
    "Water", "Tools", "Food", "Cloth", "Cloths",        "Shot",   "Coin",    "Coins",
    "Axle",  "Axles", "Ox",   "Oxen",  "Keg of powder", "Powder", "Nothing", "None"};
inline constexpr std::string_view kUnknownSupplyError = "Unknown supply name: ";
inline constexpr std::string_view kOutcomeNames[28] = {
    "Ambush",  "Blizzard",  "Crossing", "Drought",  "Epidemic", "Ferry",     "Fortune",
    "Gorge",   "Hailstorm", "Inn",      "Journey",  "Kinsfolk", "Landslide", "Market",
    "Mission", "Nightfall", "Outpost",  "Pass",     "Quarry",   "Ruins",     "Settlement",
    "Trail",   "Upriver",   "Valley",   "Wildfire", "Wayside",  "Yonder",    "Zenith"};
inline constexpr std::string_view kUnknownOutcomeError = "Unknown outcome name";
// The level after outcomes of kinds 2, 3, 10 and 14, after every other one ended in a play field, and after
// every other.
inline constexpr std::string_view kLevelL1 = SceneNames::kLevelL1;
inline constexpr std::string_view kLevelL2 = SceneNames::kLevelL2;
inline constexpr std::string_view kLevelL3 = SceneNames::kLevelL3;
} // namespace Morrowcart::LookupTexts
