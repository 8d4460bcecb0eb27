#pragma once
#include "game/state/LookupTexts.h"

#include <string_view>

// The fixed texts of the game's content: the name decorations and the sample line's separator, and the
// text database's condition keywords, separator, supply names, entry suffix, closing text and error lines.
namespace Morrowcart::ContentTexts
{
// D0 to D35: set A uses D0 to D9, D10 is the rare extra prefix of both sets, set B uses D11 to D35.
inline constexpr std::string_view kDecorations[36] = {
    " the Bold", "son",  "wyn",    " of the Ridge", " the Younger", "Old ",   "ley",   "Big ",  "Little ",
    "Lucky ",    "Sir ", "ford",   "ton",           "by",           "wick",   "dale",  "field", "more",
    "Mac",       "ham",  "worth",  "stead",         "well",         "brook",  "croft", "hurst", "mere",
    "wood",      "gate", "bridge", "cliff",         "holm",         "thorpe", "shaw",  "low",   "bury"};
inline constexpr std::string_view kSampleSeparator = ", ";

// The condition grammar: the party clause is the party keyword alone, the supply clause the supply keyword,
// a supply name and a decimal amount; tokens are joined by the separator.
inline constexpr std::string_view kPartyKeyword = "party";
inline constexpr std::string_view kSupplyKeyword = "supply";
inline constexpr char kConditionSeparator = '/';
// The supply names of conditions in table order; they are the store's supply names, which outcome scripts
// use as well.
inline constexpr std::string_view kConditionSupplyNames[9] = {
    LookupTexts::kSupplyNames[2], LookupTexts::kSupplyNames[0],  LookupTexts::kSupplyNames[3],
    LookupTexts::kSupplyNames[1], LookupTexts::kSupplyNames[10], LookupTexts::kSupplyNames[12],
    LookupTexts::kSupplyNames[8], LookupTexts::kSupplyNames[5],  LookupTexts::kSupplyNames[6]};
// The key of event n's first record is n in decimal followed by the entry suffix.
inline constexpr std::string_view kEntrySuffix = "-start";
// The caption and outcome script that leaves an event.
inline constexpr std::string_view kClosingText = "Leave";
// Marks a stage-word slot in the content's texts.
inline constexpr char kStageSlot = '\037';

inline constexpr std::string_view kNoCandidateError = "No event fits the party's state";
inline constexpr std::string_view kMissingEntryError = "No first record for event ";
inline constexpr std::string_view kMissingEntryNote = "The event stays unused";
inline constexpr std::string_view kUnknownSupplyError = "Unknown supply in an event condition: ";
} // namespace Morrowcart::ContentTexts
