#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GKLeaderboard;
class GKImage;
class GKError;

// The native half of the Game Center social platform over the GameKit layer. Results reach script code
// through the callbacks of GameCenterCallbacks.h. The layer's shared values (the state, the achievement
// cache, the counters, the banner flag, the shown views) are touched by the natives on the main thread and
// by completion handlers on the GameKit queue: one mutex guards them, held only around their reads and
// writes, never across a script call.
namespace game_center
{
// The native record behind one script GcLeaderboard object.
struct GcLeaderboardRequest
{
    std::shared_ptr<GKLeaderboard> leaderboard;
    ScriptingObject* owner = nullptr;
};

// Looks the eight GameKit classes up once; a failed load is never tried again.
void LoadGameKit();
// Creates the state on first use (availability fixed then) and caches the script domain.
bool IsGameCenterAvailable();
// The device's system version compared numerically: true unless it is below the version.
bool IsSystemVersionAtLeast(const char* version);

// A new 76 x 76 texture (format 5, no mipmaps) with cleared pixels, as its script handle.
ScriptingObject* CreateDefaultPlayerImage();
// A texture of the image's size holding the image; the handle also when sizing failed.
ScriptingObject* TextureFromImage(const std::shared_ptr<GKImage>& image);
ScriptingObject* TextureFromPhotoResult(const std::shared_ptr<GKImage>& image, bool failed);

void Authenticate();
bool Authenticated();
std::string UserName();
std::string UserID();
bool Underage();
ScriptingObject* UserImage();

void LoadFriends();
void LoadUsers(std::vector<std::string> playerIDs);
void LoadAchievementDescriptions();
void LoadAchievements();
void ReportProgress(const std::string& identifier, double progress);
void ResetAllAchievements();
void SetShowCompletionBanner(bool show);
bool GetShowCompletionBanner();
void ReportScore(int64_t score, const std::string& category);
void LoadScores(const std::string& category);
GcLeaderboardRequest* LoadLeaderboardRequest(ScriptingObject* owner, const std::string& category,
                                             int32_t rangeStart, int32_t rangeCount, int32_t playerScope,
                                             int32_t timeScope);
GcLeaderboardRequest* LoadLeaderboardRequestWithUsers(ScriptingObject* owner, const std::string& category,
                                                      int32_t timeScope, std::vector<std::string> playerIDs);
bool RequestLoading(const GcLeaderboardRequest* request);

void ShowAchievementsUI();
void ShowLeaderboardUI(const std::string* category, int32_t timeScope);

// The elements of a script string array as UTF-8 texts, in order (a null element reads as empty).
std::vector<std::string> StringArrayToVector(ScriptingArray* array);

// Tests, which share the one process: GameKit not tried yet, no state, no cache, counters at 0, banner off,
// no shown view, the callback queue empty.
void ForgetGameCenterLayer();

// Tests: the number of cached achievements (-1 without a cache) and the photo counter.
int32_t CachedAchievementCount();
int32_t PlayerPhotoCounter();
} // namespace game_center
