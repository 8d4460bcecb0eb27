#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The fixed texts of the field's intro panels and of its event dialog.
namespace Morrowcart::IntroTexts
{
// The supply panel's label, followed by the count of supply kind 8.
inline constexpr std::string_view kSupplyLabel = "Ammunition: ";
// Logged as an error for an area kind that has no intro panel.
inline constexpr std::string_view kNoPanelError = "No intro panel for this area kind";
// The event dialog's log lines.
inline constexpr std::string_view kSuccessLog = "Event dialog: success";
inline constexpr std::string_view kFailLog = "Event dialog: fail";
// The scene a failed event dialog goes on to when a screen had remembered a scene to return to.
inline constexpr std::string_view kFailFollowUpScene = SceneNames::kTravel;
} // namespace Morrowcart::IntroTexts
