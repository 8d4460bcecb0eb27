#pragma once
#include <string_view>

// The settings panel's label texts: one per control mode (0 to 3) and the settings flag's two.
namespace Morrowcart::OptionTexts
{
inline constexpr std::string_view kModeTexts[] = {"Two sticks", "Left stick", "Right stick", "Shared pad"};
inline constexpr std::string_view kFlagClear = "Off";
inline constexpr std::string_view kFlagSet = "On";
} // namespace Morrowcart::OptionTexts
