#pragma once
#include <string_view>

// The fixed texts of the game flow's sounds: the missing sound player's and the missing audio service's log
// lines, and the pieces of the music-change warning.
namespace Morrowcart::FlowTexts
{
inline constexpr std::string_view kNoSoundPlayer = "No sound player in the scene";
inline constexpr std::string_view kNoAudioService = "No audio service: sound requests are dropped";
// "Music change: <current clip> -> <new clip>, source volume <v>, music volume <m>, playing <True|False>".
inline constexpr std::string_view kMusicChange = "Music change: ";
inline constexpr std::string_view kMusicChangeTo = " -> ";
inline constexpr std::string_view kMusicSourceVolume = ", source volume ";
inline constexpr std::string_view kMusicTargetVolume = ", music volume ";
inline constexpr std::string_view kMusicPlaying = ", playing ";
} // namespace Morrowcart::FlowTexts
