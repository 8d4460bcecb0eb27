#pragma once
#include <string_view>

// The chase runners' fixed texts: their animation names and their log lines.
namespace Morrowcart::RunnerTexts
{
inline constexpr std::string_view kDefeatAnim = "Defeat";
// The stun animation, and the one of a runner whose last step did not rise.
inline constexpr std::string_view kStunAnim = "Stun";
inline constexpr std::string_view kStunLowAnim = "StunLow";

// The freezing runner's contact, and its contact with an obstacle.
inline constexpr std::string_view kFreezeContactLog = "Freezing runner touched ";
inline constexpr std::string_view kFreezeObstacleLog = "Freezing runner steers round an obstacle.";
inline constexpr std::string_view kFacingIndexError =
    "A facing index above 7 was given to the watched runner.";
} // namespace Morrowcart::RunnerTexts
