#pragma once
#include "game/flow/FlowTexts.h"

#include <string_view>

// The arcade run's fixed texts: the members' status labels, the message line's texts, the reserve display's
// frame, the animation names of the portraits and health bars, the input layer's name, the segment window's
// log fragments, the tag that removes chasers and the scenes the run is left for.
namespace Morrowcart::ArcadeTexts
{
// Status labels; a member whose label is the dead marker is dead.
inline constexpr std::string_view kSicknessLabel = "Sick";
inline constexpr std::string_view kAilmentLabel = "Ailing";
inline constexpr std::string_view kInjuryLabel = "Hurt";
inline constexpr std::string_view kDeadMarker = "Dead";

// Message lines, around a member's name or an amount.
inline constexpr std::string_view kSicknessSuffix = " fell sick!";
inline constexpr std::string_view kAilmentPrefix = "Bad water: ";
inline constexpr std::string_view kAilmentSuffix = " is ailing!";
inline constexpr std::string_view kInjurySuffix = " was hurt!";
inline constexpr std::string_view kDeathSuffix = " died!";
inline constexpr std::string_view kBonusPrefix = "Found ";
inline constexpr std::string_view kBonusSuffix = " fuel!";
inline constexpr std::string_view kHealText = "Everyone feels better!";
inline constexpr std::string_view kBonusModeText = "Full tank! Head back home!";
inline constexpr std::string_view kRunLostText = "The journey is over.";

// The reserve display: prefix, the reserve rounded up, suffix.
inline constexpr std::string_view kReservePrefix = "Fuel: ";
inline constexpr std::string_view kReserveSuffix = "";

// Animations of the portraits and health bars.
inline constexpr std::string_view kNormalAnimation = "Normal";
inline constexpr std::string_view kAfflictedAnimation = "Afflicted";
inline constexpr std::string_view kDeadAnimation = "Dead";

// The layer whose number is the input camera's mask.
inline constexpr std::string_view kInputLayerName = "Arcade";

// The segment window's log line: prefix, index, middle, then per segment its number, separator and marker.
inline constexpr std::string_view kWindowLogPrefix = "Segments around ";
inline constexpr std::string_view kWindowLogMiddle = ": ";
inline constexpr std::string_view kWindowLogSeparator = "=";
inline constexpr std::string_view kWindowLogOn = "on ";
inline constexpr std::string_view kWindowLogOff = "off ";

// A collider whose object carries this tag removes the chaser whose crash handler it touches.
inline constexpr std::string_view kChaserRemovalTag = "ChaserRemover";

// The run's exits: restarting loads the first, leaving the second.
inline constexpr std::string_view kRestartScene = SceneTexts::kArcadeScene;
inline constexpr std::string_view kLeaveScene = SceneTexts::kHubScene;
} // namespace Morrowcart::ArcadeTexts
