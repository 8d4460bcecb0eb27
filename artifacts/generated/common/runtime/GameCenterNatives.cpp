/*
 * Forwards script calls to the Game Center layer, converting strings, string arrays and flags on
 * the way in and texts to script strings on the way out. The leaderboard functions also keep a
 * native request pointer inside the script object itself: a load stores it, the loading query
 * reads it, and dispose deletes it and clears the field. That field is the only state handled
 * here; the rest belongs to the layer.
 */
#include "artifacts/generated/common/runtime/GameCenterNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "artifacts/generated/common/runtime/GameCenterLayer.h"

#include <cstring>
#include <string>

namespace game_center_natives
{
namespace
{
std::string ToText(BindingString value)
{
    // The size is passed along with the pointer, so the copy does not stop at a zero character
    // inside the text.
    const EngineString text = BindingString::ToStdString(value);
    return std::string(text.c_str(), text.size());
}

ScriptingString* NewScriptString(const std::string& text)
{
    return ScriptingStringNewLength(text.data(), text.size());
}

// The native handle field of a GcLeaderboard object: its first field, pointer-sized.
game_center::GcLeaderboardRequest* ReadRequest(ScriptingObject* self)
{
    game_center::GcLeaderboardRequest* request = nullptr;
    // The field is copied as raw bytes just past the object header, so the pointer must stay the
    // first field of the script class. The null check runs before the offset is added; afterwards
    // a null object would look like a small non-null address.
    std::memcpy(&request,
                reinterpret_cast<const char*>(RaiseNullReferenceIfNull(self)) + kScriptingObjectHeaderSize,
                sizeof(request));
    return request;
}

void WriteRequest(ScriptingObject* self, game_center::GcLeaderboardRequest* request)
{
    std::memcpy(reinterpret_cast<char*>(RaiseNullReferenceIfNull(self)) + kScriptingObjectHeaderSize,
                &request, sizeof(request));
}
} // namespace

void Authenticate()
{
    // Called for its effect, with the result ignored: it creates the layer's state on first use
    // and caches the script domain, so it has to come before Authenticate.
    game_center::IsGameCenterAvailable();
    game_center::Authenticate();
}

bool Authenticated()
{
    return game_center::Authenticated();
}

ScriptingString* UserName()
{
    return NewScriptString(game_center::UserName());
}

ScriptingString* UserID()
{
    return NewScriptString(game_center::UserID());
}

bool Underage()
{
    return game_center::Underage();
}

ScriptingObject* UserImage()
{
    return game_center::UserImage();
}

void LoadFriends()
{
    game_center::LoadFriends();
}

void LoadAchievementDescriptions()
{
    game_center::LoadAchievementDescriptions();
}

void LoadAchievements()
{
    game_center::LoadAchievements();
}

void ReportProgress(BindingString identifier, double progress)
{
    game_center::ReportProgress(ToText(identifier), progress);
}

void ReportScore(int64_t score, BindingString category)
{
    game_center::ReportScore(score, ToText(category));
}

void LoadScores(BindingString category)
{
    game_center::LoadScores(ToText(category));
}

void ShowAchievementsUI()
{
    game_center::ShowAchievementsUI();
}

void ShowLeaderboardUI()
{
    // The null pointer says that no category was given, which differs from the pointer to an empty
    // text that ShowSpecificLeaderboardUI can pass.
    game_center::ShowLeaderboardUI(nullptr, 2);
}

void LoadUsers(ScriptingArray* userIDs)
{
    game_center::LoadUsers(game_center::StringArrayToVector(userIDs));
}

void ResetAllAchievements()
{
    game_center::ResetAllAchievements();
}

void ShowDefaultAchievementBanner(uint8_t value)
{
    game_center::SetShowCompletionBanner(value != 0);
}

void ShowSpecificLeaderboardUI(BindingString category, int32_t timeScope)
{
    const std::string text = ToText(category);
    game_center::ShowLeaderboardUI(&text, timeScope);
}

void LeaderboardLoadScores(ScriptingObject* self, BindingString category, int32_t rangeStart,
                           int32_t rangeCount, int32_t playerScope, int32_t timeScope)
{
    // WriteRequest checks for null too, but its arguments are evaluated first, so without this
    // line a load would already have started for a null object.
    RaiseNullReferenceIfNull(self);
    WriteRequest(self, game_center::LoadLeaderboardRequest(self, ToText(category), rangeStart, rangeCount,
                                                           playerScope, timeScope));
}

void LeaderboardLoadScoresWithUsers(ScriptingObject* self, BindingString category, int32_t timeScope,
                                    ScriptingArray* userIDs)
{
    RaiseNullReferenceIfNull(self);
    WriteRequest(self, game_center::LoadLeaderboardRequestWithUsers(
                           self, ToText(category), timeScope, game_center::StringArrayToVector(userIDs)));
}

bool LeaderboardLoading(ScriptingObject* self)
{
    return game_center::RequestLoading(ReadRequest(self));
}

void LeaderboardDispose(ScriptingObject* self)
{
    // The field owns the request. Clearing it after the delete makes a second dispose harmless,
    // because deleting a null pointer does nothing.
    delete ReadRequest(self);
    WriteRequest(self, nullptr);
}
} // namespace game_center_natives
