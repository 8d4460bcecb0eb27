#pragma once
#include <string_view>

// The fixed texts of the climb race: its start-up log line and the animations it names.
namespace Morrowcart::ClimbRaceTexts
{
// Logged before the scene controller's life-loss count.
inline constexpr std::string_view kLivesLostLog = "Climb race, lives lost so far: ";
// The pursuer's pose while it is held at its place.
inline constexpr std::string_view kPursuerHoldAnim = "Crouch";
// The thrower's pose during the closing, and the one it ends in.
inline constexpr std::string_view kThrowerPoseAnim = "Cheer";
inline constexpr std::string_view kThrowerRestAnim = "Rest";
} // namespace Morrowcart::ClimbRaceTexts
