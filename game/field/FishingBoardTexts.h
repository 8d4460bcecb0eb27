#pragma once
#include "game/state/SceneNames.h"

#include <array>
#include <string_view>

// The fishing boards' fixed texts: the log line of a party without an able companion, the result lines, the
// variants' finds, the species book's captions and the scene the series ends in.
namespace Morrowcart::FishingBoardTexts
{
inline constexpr std::string_view kNoCompanionLog =
    "No companion is able to fish: the second board stays away.";

// Between the angler's name and what was caught.
inline constexpr std::string_view kSeparator = ": ";
// A plain catch: article, species name, size text, size class + 1, size close and the closing text.
inline constexpr std::string_view kArticle = "caught a ";
inline constexpr std::string_view kStrongboxArticle = "hauled up the ";
inline constexpr std::string_view kSizeText = " of size ";
inline constexpr std::string_view kSizeClose = " of 3";
inline constexpr std::string_view kStrongboxClosing = ", and it holds supplies!";
// The finds of variants 1 to 7, in order.
inline constexpr std::array<std::string_view, 7> kVariantTexts = {
    "a tangle of weed.",   "a sealed tin of food.", "a water-logged boot.",        "a coil of good rope.",
    "a rusted wheel rim.", "a pouch of coins.",     "a drowned crate of nothing.",
};
// After the name of an angler whose fish got away or who caught nothing.
inline constexpr std::string_view kLostText = " lost the fish.";
// The board playing alone speaks of the player without a name.
inline constexpr std::string_view kAlonePrefix = "You";
inline constexpr std::string_view kAloneLostText = " let the fish get away.";
inline constexpr std::string_view kNothingCaught = "Nothing bit this time.";

inline constexpr std::string_view kBookTitle = "Book of Species";
inline constexpr std::string_view kNewSpeciesCaption = "A new species for the book!";

inline constexpr std::string_view kFollowUpScene = SceneNames::kHub;
} // namespace Morrowcart::FishingBoardTexts
