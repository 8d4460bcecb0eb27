#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The service wait overlay's fixed texts: its scene, its two messages and the dot and filler that follow.
namespace Morrowcart::WaitOverlayTexts
{
inline constexpr std::string_view kScene = SceneNames::kBoot;
inline constexpr std::string_view kWaiting = "Connecting";
inline constexpr std::string_view kCancel = "Press any button to play offline";
inline constexpr std::string_view kDot = ".";
// As wide as a dot, so that the line keeps its width.
inline constexpr std::string_view kFiller = " ";
} // namespace Morrowcart::WaitOverlayTexts
