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

// The scene names of the game flow, the root objects of the hub and of an additively loaded level, and the
// scene controller's and loader's log lines.
namespace Morrowcart::SceneTexts
{
inline constexpr std::string_view kBootScene = "Boot";
inline constexpr std::string_view kMenuScene = "Menu";
inline constexpr std::string_view kHubScene = "Hub";
inline constexpr std::string_view kGameOverScene = "GameOver";
inline constexpr std::string_view kArcadeScene = "Arcade";
inline constexpr std::string_view kIntroScene = "Intro";
// Recorded as the current level by the scene controller's Awake.
inline constexpr std::string_view kStartLevel = "Boot";
inline constexpr std::string_view kHubRootName = "HubRoot";
inline constexpr std::string_view kLevelRootName = "LevelRoot";
inline constexpr std::string_view kGameOverLog = "The leader is lost: game over";
inline constexpr std::string_view kServiceMessageLog = "Service message: ";
inline constexpr std::string_view kAchievementReportedLog1 = "Achievement reported: ";
inline constexpr std::string_view kAchievementReportedLog2 = " (progress 1)";
inline constexpr std::string_view kNoHubRootLog = "The hub's root object is missing";
// The screen switcher's shortcut prefixes (a shortcut's name is its prefix and its index in decimal) and the
// panel its fixed-panel handler shows.
inline constexpr std::string_view kShowShortcutPrefix = "ShowScreen";
inline constexpr std::string_view kToggleShortcutPrefix = "ToggleScreen";
inline constexpr std::string_view kFixedPanelName = "MainPanel";
// The panel the boot scene's switcher shows after a restart to a panel.
inline constexpr std::string_view kRestartPanelName = "OptionsPanel";
} // namespace Morrowcart::SceneTexts
