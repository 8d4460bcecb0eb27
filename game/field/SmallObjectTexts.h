#pragma once
#include <string_view>

// The fixed texts of the field's small objects.
namespace Morrowcart::SmallObjectTexts
{
// The object name of player one's actor, which an aiming reticle fires from.
inline constexpr std::string_view kAimingActorName = "Player A";
} // namespace Morrowcart::SmallObjectTexts
