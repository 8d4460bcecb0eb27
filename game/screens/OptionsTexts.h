#pragma once
#include "game/screens/TitleTexts.h"

#include <string_view>

// The options panel's captions and log lines.
namespace Morrowcart::OptionsTexts
{
inline constexpr std::string_view kOnText = "On";
inline constexpr std::string_view kOffText = "Off";
// The resolution label on a screen that lists no resolution to pick (a device's own screen).
inline constexpr std::string_view kNoResolutionsText = "This screen keeps its own size";
inline constexpr std::string_view kRevertCountdownPrefix = "Reverting in ";
inline constexpr std::string_view kRevertCountdownSuffix = " seconds";
inline constexpr std::string_view kTextureViewOnLogText = "Texture view on";
inline constexpr std::string_view kTextureViewOffLogText = "Texture view off";
inline constexpr std::string_view kTitleSceneName = TitleTexts::kTitleScene;
} // namespace Morrowcart::OptionsTexts
