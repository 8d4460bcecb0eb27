#pragma once
#include <string_view>

// The message popup's titles of an avatar notice, a stage notice and a store notice.
namespace Morrowcart::PopupTexts
{
inline constexpr std::string_view kAvatarTitle = "Achievement";
inline constexpr std::string_view kStageTitle = "A new season";
inline constexpr std::string_view kStoreTitle = "Found on the road";
} // namespace Morrowcart::PopupTexts
