#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The fixed texts of the word-list spawner: the eleven headings (heading k of list k, the closing heading
// last), the marked word (the first entry of list 6) and the follow-up scene's name.
namespace Morrowcart::WordListTexts
{
inline constexpr std::string_view kHeadings[11] = {"A Morrowcart Journey",
                                                   "Roads and Rules",
                                                   "Pictures",
                                                   "Music",
                                                   "Sounds",
                                                   "Words",
                                                   "Testing",
                                                   "Helping Hands",
                                                   "Fellow Travellers",
                                                   "Early Wagons",
                                                   "Thank You For Travelling"};
inline constexpr std::string_view kMarkedWord = "Wanderer";
inline constexpr std::string_view kFollowUpScene = SceneNames::kTitle;
} // namespace Morrowcart::WordListTexts
