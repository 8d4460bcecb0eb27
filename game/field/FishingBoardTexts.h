#pragma once
#include <string_view>

// The fishing boards' fixed texts: the log line of a party without an able companion.
namespace Morrowcart::FishingBoardTexts
{
inline constexpr std::string_view kNoCompanionLog = "No companion is able to fish: the second board stays away.";
} // namespace Morrowcart::FishingBoardTexts
