#pragma once
#include <string_view>

// The screen info label's captions and the method a panel switch button's button calls.
namespace Morrowcart::ScreenHelperTexts
{
inline constexpr std::string_view kScreenInfoTextA = "Design ";
inline constexpr std::string_view kScreenInfoTextB = ", screen ";
inline constexpr std::string_view kScreenInfoTextC = ", display ";
inline constexpr std::string_view kScreenInfoTextD = ", world ";
inline constexpr std::string_view kScreenInfoSeparator = " x ";
inline constexpr std::string_view kActivateMethodName = "Activate";
} // namespace Morrowcart::ScreenHelperTexts
