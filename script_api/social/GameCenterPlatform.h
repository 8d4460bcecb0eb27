#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/social/GameCenterRecords.h"
#include "script_api/social/SocialObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine::SocialPlatforms::GameCenter
{
struct GcLeaderboard;

// The social platform of this device. Requests store their callback (the latest request of a kind wins)
// and start the native operation; the native side answers through the receivers below, found by name. The
// requests that need a signed-in player answer at once, false or an empty array, when there is none.
struct GameCenterPlatform : ScriptingObject
{
    static inline SocialBoolCallback* s_AuthenticateCallback = nullptr;
    static inline SocialBoolCallback* s_FriendsCallback = nullptr;
    static inline SocialDescriptionsCallback* s_AchievementDescriptionLoaderCallback = nullptr;
    static inline SocialAchievementsCallback* s_AchievementLoaderCallback = nullptr;
    static inline SocialBoolCallback* s_ProgressCallback = nullptr;
    static inline SocialBoolCallback* s_ScoreCallback = nullptr;
    static inline SocialScoresCallback* s_ScoreLoaderCallback = nullptr;
    static inline SocialBoolCallback* s_LeaderboardCallback = nullptr;
    static inline SocialProfilesCallback* s_UsersCallback = nullptr;
    static inline ScriptingArrayOf<SocialAchievementDescription*>* s_adCache = nullptr;
    static inline ScriptingArrayOf<SocialUserProfile*>* s_friends = nullptr;
    static inline ScriptingArrayOf<SocialUserProfile*>* s_users = nullptr;
    static inline SocialBoolCallback* s_ResetAchievements = nullptr;
    static inline SocialLocalUser* m_LocalUser = nullptr;
    static inline ScriptingList<GcLeaderboard*>* m_GcBoards = nullptr;

    void Construct() {}
    static void StaticConstruct();

    // Requests.
    void Authenticate(SocialLocalUser* user, SocialBoolCallback* callback);
    void LoadFriends(SocialLocalUser* user, SocialBoolCallback* callback);
    void LoadAchievementDescriptions(SocialDescriptionsCallback* callback);
    // Progress in percent.
    void ReportProgress(ScriptingString* id, double progress, SocialBoolCallback* callback);
    void LoadAchievements(SocialAchievementsCallback* callback);
    void ReportScore(int64_t score, ScriptingString* board, SocialBoolCallback* callback);
    void LoadScoresOfBoard(ScriptingString* board, SocialScoresCallback* callback);
    // Loads the scores of the leaderboard (a SocialLeaderboard; another class raises the invalid cast):
    // by its user filter when it has one, else by its range.
    void LoadScores(ScriptingObject* board, SocialBoolCallback* callback);
    bool IsLeaderboardLoading(ScriptingObject* board);
    void LoadUsers(ScriptingArrayOf<ScriptingString*>* userIDs, SocialProfilesCallback* callback);
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    void ShowLeaderboardUIFor(ScriptingString* board, SocialTimeScope timeScope);
    void ResetAllAchievements(SocialBoolCallback* callback);
    void ShowAchievementBanner(bool value);
    SocialLeaderboard* CreateLeaderboard();
    SocialAchievement* CreateAchievement();
    // The local user, made on first use; refreshed while it still has the starting ID and the player is
    // signed in.
    SocialLocalUser* get_localUser();
    static SocialLocalUser* GetLocalUser();
    static void RefreshLocalUser();
    // True when signed in; otherwise logs and false.
    static bool RequireAuthentication();
    // Keeps the array when it has the count, else a new array of count nulls.
    static void ResizeUserArray(ScriptingArrayOf<SocialUserProfile*>*& array, int32_t count);
    // An index outside the array logs twice and stores nothing.
    static void SetUserArrayImage(ScriptingArrayOf<SocialUserProfile*>*& array, Texture2D* texture,
                                  int32_t index);

    // Receivers.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t count);
    static void SetFriends(GcUserProfileData data, int32_t index);
    static void SetFriendImage(Texture2D* texture, int32_t index);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void ClearUsers(int32_t count);
    static void SetUser(GcUserProfileData data, int32_t index);
    static void SetUserImage(Texture2D* texture, int32_t index);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t count);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t index);
    static void SetAchievementDescriptionImage(Texture2D* texture, int32_t index);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(ScriptingArrayOf<GcAchievementData>* result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(ScriptingArrayOf<GcScoreData>* result);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool result);

    // Bindings.
    static void Internal_Authenticate();
    static bool Internal_Authenticated();
    static ScriptingString* Internal_UserName();
    static ScriptingString* Internal_UserID();
    static bool Internal_Underage();
    static Texture2D* Internal_UserImage();
    static void Internal_LoadFriends();
    static void Internal_LoadAchievementDescriptions();
    static void Internal_LoadAchievements();
    static void Internal_ReportProgress(ScriptingString* id, double progress);
    static void Internal_ReportScore(int64_t score, ScriptingString* category);
    static void Internal_LoadScores(ScriptingString* category);
    static void Internal_ShowAchievementsUI();
    static void Internal_ShowLeaderboardUI();
    static void Internal_LoadUsers(ScriptingArrayOf<ScriptingString*>* userIds);
    static void Internal_ResetAllAchievements();
    static void Internal_ShowDefaultAchievementBanner(bool value);
    static void Internal_ShowSpecificLeaderboardUI(ScriptingString* leaderboardID, int32_t timeScope);
};

// A leaderboard load in progress: the native request's address and the leaderboard it fills.
struct GcLeaderboard : ScriptingObject
{
    void* m_InternalLeaderboard;
    SocialLeaderboard* m_GenericLeaderboard;

    void Construct(SocialLeaderboard* board);
    bool Wraps(SocialLeaderboard* board) { return board == m_GenericLeaderboard; }
    // Receivers: nothing without a leaderboard.
    void SetScores(ScriptingArrayOf<GcScoreData>* scoreDatas);
    void SetLocalScore(GcScoreData scoreData);
    // The range arrives boxed as System.UInt32.
    void SetMaxRange(ScriptingObject* maxRange);
    void SetTitle(ScriptingString* title);
    // Gives the native request back.
    void Finalize();

    // Bindings.
    void Internal_LoadScores(ScriptingString* category, int32_t from, int32_t count, int32_t userScope,
                             int32_t timeScope);
    void Internal_LoadScoresWithUsers(ScriptingString* category, int32_t timeScope,
                                      ScriptingArrayOf<ScriptingString*>* userIDs);
    bool Loading();
    void Dispose();
};

// The record conversions into the social API's objects.
SocialUserProfile* ToUserProfile(const GcUserProfileData& data);
// Stores the converted profile at the index; an index outside the array logs and stores nothing. A null
// array raises the null-reference error.
void AddToArray(const GcUserProfileData& data, ScriptingArrayOf<SocialUserProfile*>*& array, int32_t index);
SocialAchievementDescription* ToAchievementDescription(const GcAchievementDescriptionData& data);
SocialAchievement* ToAchievement(const GcAchievementData& data);
SocialScore* ToScore(const GcScoreData& data);

void RegisterGameCenterPlatform(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine::SocialPlatforms::GameCenter
