#pragma once
#include <string_view>

// The fixed texts of the field's shots, pools and drop spawner: the named flag that speeds shots up and the
// log lines.
namespace Morrowcart::ShotTexts
{
// Set, every shot flies at twice its speed.
inline constexpr std::string_view kFastShotsFlag = "FastShots";

// Logged before the name of the object a shot met and could not act on.
inline constexpr std::string_view kMissLog = "The shot met nothing it can act on: ";
// Logged before the pool kind a shot pool has no entry for.
inline constexpr std::string_view kUnknownKindError = "The shot pool has no entry of kind ";
// Logged before the number of drops a release takes back, and before the number then free.
inline constexpr std::string_view kReleaseLog = "Drop pool: releasing active drops: ";
inline constexpr std::string_view kReleasedLog = "Drop pool: free drops after the release: ";
} // namespace Morrowcart::ShotTexts
