#pragma once
#include <string_view>

// The carrier's animation names: its grab and its defeat (the facing sets are the choosers' roles).
namespace Morrowcart::CarrierTexts
{
inline constexpr std::string_view kGrabAnim = "Grab";
inline constexpr std::string_view kDefeatAnim = "Defeat";
} // namespace Morrowcart::CarrierTexts
