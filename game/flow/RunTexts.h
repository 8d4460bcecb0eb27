#pragma once
#include "game/state/SceneNames.h"

#include <array>
#include <string_view>

// The run's fixed texts: route errors, notices, log lines, the popups' child name and the item names.
namespace Morrowcart::RunTexts
{
// "No leg to " <id> " from this entry".
inline constexpr std::string_view kNoLegBefore = "No leg to ";
inline constexpr std::string_view kNoLegAfter = " from this entry";
// "No route entry with id " <id>.
inline constexpr std::string_view kNoEntry = "No route entry with id ";
// The departure notice: <distance> " miles to " <title>.
inline constexpr std::string_view kDistanceTo = " miles to ";
// The timed condition's end notice.
inline constexpr std::string_view kConditionOver = "The weather clears";
// Pick keys: pick 0 keeping the full distance under condition 5 and speeding up; pick 2 keeping it under
// conditions 2, 1 and 3; pick 1 letting the party travel without supply 1.
inline constexpr std::string_view kKeepsDistanceCondition5 = "Pathfinder";
inline constexpr std::string_view kKeepsDistanceCondition2 = "Warm furs";
inline constexpr std::string_view kKeepsDistanceCondition1 = "Water skins";
inline constexpr std::string_view kKeepsDistanceCondition3 = "Mud runners";
inline constexpr std::string_view kSpeedKey = "Fast oxen";
inline constexpr std::string_view kTravelKey = "Night eyes";
// The message popup's child that holds its text.
inline constexpr std::string_view kPopupTextChild = "Text";
// The run's scene and the scenes it loads.
inline constexpr std::string_view kRunScene = SceneNames::kTravel;
inline constexpr std::string_view kTitleScene = SceneNames::kTitle;
inline constexpr std::string_view kDetourScene = SceneNames::kDetour;
inline constexpr std::string_view kDepartureScene = SceneNames::kDeparture;
// The run ends of items 0, 2 and 3.
inline constexpr std::string_view kItemEndTexts[4] = {"The old map leads you home.", "",
                                                      "You strike it rich.", "The idol's curse follows you."};
// Log lines.
inline constexpr std::string_view kPhaseLog = "Run phase ";
inline constexpr std::string_view kFreshRunLog = "A fresh run at ";
inline constexpr std::string_view kEventLog = "Event: ";
// A level of a run opened while the store holds none: "No run to play in " <level> ", back to the title".
inline constexpr std::string_view kNoRunLog = "No run to play in ";
inline constexpr std::string_view kNoRunLogEnd = ", back to the title";
inline constexpr std::string_view kBackAtStartLog = "Back at the first entry: choosing the next destination";

// The item names of kind-6 events, by the number of the run end they make.
inline constexpr std::array<std::string_view, 4> kItemNames = {"Old map", "Lost child", "Gold nugget",
                                                               "Strange idol"};
} // namespace Morrowcart::RunTexts
