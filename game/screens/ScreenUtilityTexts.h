#pragma once
#include <string_view>

// The diagnostic overlay's texts.
namespace Morrowcart::ScreenUtilityTexts
{
inline constexpr std::string_view kCornerText = "Corner ";
inline constexpr std::string_view kExtentText = "Extent ";
inline constexpr std::string_view kBucketSeparator = ": ";
} // namespace Morrowcart::ScreenUtilityTexts
