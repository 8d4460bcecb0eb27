#pragma once
#include <string_view>

// The fishing game's fixed texts: the splash's animation, the error of a species id without a record and the
// error of a fish that found no free place in a crowded pond.
namespace Morrowcart::FishingTexts
{
inline constexpr std::string_view kSplashAnim = "Splash";
inline constexpr std::string_view kMissingSpeciesError = "The species table has no species of that id.";
inline constexpr std::string_view kCrowdedPondError =
    "The fish found no place apart from the others in the pond and keeps the last one drawn.";
} // namespace Morrowcart::FishingTexts
