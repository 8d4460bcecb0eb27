#pragma once
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstdint>

// The natives of OxlenEngine.SocialPlatforms.GameCenter's GameCenterPlatform and GcLeaderboard: each a thin
// shim over one operation of the Game Center layer (GameCenterLayer.h). Null strings read as empty.
namespace game_center_natives
{
void Authenticate();
bool Authenticated();
ScriptingString* UserName();
ScriptingString* UserID();
bool Underage();
ScriptingObject* UserImage();
void LoadFriends();
void LoadAchievementDescriptions();
void LoadAchievements();
void ReportProgress(BindingString identifier, double progress);
void ReportScore(int64_t score, BindingString category);
void LoadScores(BindingString category);
void ShowAchievementsUI();
void ShowLeaderboardUI();
void LoadUsers(ScriptingArray* userIDs);
void ResetAllAchievements();
// Any non-zero value is true.
void ShowDefaultAchievementBanner(uint8_t value);
void ShowSpecificLeaderboardUI(BindingString category, int32_t timeScope);

// GcLeaderboard: its first field holds the address of its native request, or zero.
void LeaderboardLoadScores(ScriptingObject* self, BindingString category, int32_t rangeStart,
                           int32_t rangeCount, int32_t playerScope, int32_t timeScope);
void LeaderboardLoadScoresWithUsers(ScriptingObject* self, BindingString category, int32_t timeScope,
                                    ScriptingArray* userIDs);
bool LeaderboardLoading(ScriptingObject* self);
// Frees the request when there is one; always sets the field to zero.
void LeaderboardDispose(ScriptingObject* self);
} // namespace game_center_natives
