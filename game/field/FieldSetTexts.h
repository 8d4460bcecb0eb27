#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The fixed texts of the lurking spawner, the kind sets and the scene jump button.
namespace Morrowcart::FieldSetTexts
{
// The lurker's animation when its trigger only animates it, and the reveal before it turns into a runner.
inline constexpr std::string_view kLurkAnim = "Lurk";
inline constexpr std::string_view kRevealAnim = "Reveal";
// The kind-13 countdown: the text before the seconds left, and their number format.
inline constexpr std::string_view kCountdownPrefix = "Time left: ";
inline constexpr std::string_view kCountdownFormat = "F0";
// The scene the jump button loads.
inline constexpr std::string_view kJumpScene = SceneNames::kTravel;
} // namespace Morrowcart::FieldSetTexts
