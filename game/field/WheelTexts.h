#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The fixed texts of the wheel event.
namespace Morrowcart::WheelTexts
{
// The result sprite's animations by the stop frame's group (A: frames 0, 1, 2, 15, 16, 17; B: 6 to 11; C:
// the others), and its final one.
inline constexpr std::string_view kGroupAnimations[3] = {"WheelLow", "WheelHigh", "WheelMiddle"};
inline constexpr std::string_view kFinalAnimation = "WheelResult";
// The result text: the group's lead, the member's name, the link and the health change.
inline constexpr std::string_view kGroupLeads[3] = {"A poor turn: ", "A lucky turn: ", "A fair turn: "};
inline constexpr std::string_view kChangeLink = " gains health ";
// The second player's prompt and its partner.
inline constexpr std::string_view kPromptAnimation = "PromptPress";
inline constexpr std::string_view kPromptPartnerAnimation = "PromptPartnerPress";
// The scene the event leaves to.
inline constexpr std::string_view kLeaveScene = SceneNames::kTravel;
} // namespace Morrowcart::WheelTexts
