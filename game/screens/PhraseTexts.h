#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The fixed texts of the phrase screens: the milestone texts' line marker and its replacement, the reward
// lines, the next level, the pick's log line and the gallery's cell handlers and counter.
namespace Morrowcart::PhraseTexts
{
inline constexpr std::string_view kLineMarker = "[br]";
inline constexpr std::string_view kLineSeparator = "\n";
inline constexpr std::string_view kRewardUnlocked = "A new pick is yours to keep.";
inline constexpr std::string_view kRewardLabel = "Found along the way: ";
inline constexpr std::string_view kRewardJoin = " ";
inline constexpr std::string_view kRewardClose = ".";
// The level the phrase screen goes on to when it ends without a reaction.
inline constexpr std::string_view kNextLevel = SceneNames::kTravel;
inline constexpr std::string_view kPickLog = "Phrase drawn: ";

inline constexpr std::string_view kCellHandlerPrefix = "ShowCell";
inline constexpr std::string_view kCounterOpening = "Phrases seen: ";
inline constexpr std::string_view kCounterJoin = " of ";
} // namespace Morrowcart::PhraseTexts
