#pragma once
#include <string_view>

// The score table's fixed texts: the boards' titles and identifiers, the scope prefixes, separators, the
// waiting and empty-board texts, the signed-in caption and the log lines. The tally screen's board table
// uses the same identifiers.
namespace Morrowcart::ScoreTableTexts
{
inline constexpr std::string_view kOverallTitle = "All roads";
// The four categories are the run's start levels.
inline constexpr std::string_view kCategoryTitles[4] = {"Gentle road", "Fair road", "Hard road",
                                                        "Harsh road"};
inline constexpr std::string_view kCategoryIdentifiers[4] = {
    "morrowcart.board.gentle", "morrowcart.board.fair", "morrowcart.board.hard", "morrowcart.board.harsh"};
inline constexpr std::string_view kOverallIdentifier = "morrowcart.board.all";
inline constexpr std::string_view kBadCategoryLog = "Score table: no board of category ";
inline constexpr std::string_view kScopePrefix1 = "Everyone: ";
inline constexpr std::string_view kScopePrefix2 = "Friends: ";
inline constexpr std::string_view kLocalPrefix = "Best on this device: ";
inline constexpr std::string_view kLocalSuffix = "";
inline constexpr std::string_view kLineSeparator = "\n";
inline constexpr std::string_view kRangeSeparator = " - ";
inline constexpr std::string_view kLoadingText = "Loading";
inline constexpr std::string_view kDotText = ".";
inline constexpr std::string_view kEmptyBoardText = "No scores on this board yet.";
inline constexpr std::string_view kSignedInCaption = "Signed in";
inline constexpr std::string_view kPageLoadedLog = "Score table: entries loaded: ";
inline constexpr std::string_view kEntryLog1 = "Score table: place ";
inline constexpr std::string_view kEntryLog2 = ", ";
inline constexpr std::string_view kEntryLog3 = ": ";
inline constexpr std::string_view kPageStepLog = "Score table: page step ";
} // namespace Morrowcart::ScoreTableTexts
