#pragma once
#include <string_view>

// The scene controller's debug keys: the menu switcher's name and the keys' log lines.
namespace Morrowcart::DebugKeyTexts
{
inline constexpr std::string_view kMenuSwitcherName = "Menu Switcher";
// Followed by the first actor's new flag.
inline constexpr std::string_view kActorFlags = "Debug: the actors are now armoured: ";
inline constexpr std::string_view kErrorLine = "Debug: a test error line";
// Followed by the count of achievement key 18, before and after it advances.
inline constexpr std::string_view kAchievementCount = "Debug: achievement 18 count ";
inline constexpr std::string_view kOverlayHidden = "Debug: overlay hidden";
inline constexpr std::string_view kOverlayShown = "Debug: overlay shown";
inline constexpr std::string_view kRandomFlagSet = "Debug: a random named flag set";
inline constexpr std::string_view kFlagsCleared = "Debug: every named flag cleared";
// Followed by the new value.
inline constexpr std::string_view kStageIndex = "Debug: stage index ";
inline constexpr std::string_view kStoreIntA = "Debug: StoreIntA ";
// Followed by the current entry's text.
inline constexpr std::string_view kRouteJump = "Debug: route jump to ";
inline constexpr std::string_view kStartOptions[] = {"Debug: start option 1", "Debug: start option 2",
                                                     "Debug: start option 3", "Debug: start option 4"};
inline constexpr std::string_view kUnlockAll = "Debug: every unlock set";
inline constexpr std::string_view kClearUnlocks = "Debug: every unlock cleared";
} // namespace Morrowcart::DebugKeyTexts
