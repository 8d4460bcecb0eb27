#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/delegates/Delegate.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Texture2D;
}

// The objects of the social API that scripts read and the social platform fills: users, achievements, their
// descriptions, scores and leaderboards, and the callbacks that hand them over.
namespace OxlenEngine::SocialPlatforms
{
struct SocialUserProfile;
struct SocialAchievement;
struct SocialAchievementDescription;
struct SocialScore;

// The callbacks of the social requests: System.Action<bool> and System.Action<T[]> of the four result kinds.
// Invoking a null callback raises the null-reference error at the caller.
struct SocialBoolCallback : OxlenEngine::Delegate
{
    void Invoke(bool value);
};
struct SocialProfilesCallback : OxlenEngine::Delegate
{
    void Invoke(ScriptingArrayOf<SocialUserProfile*>* profiles);
};
struct SocialAchievementsCallback : OxlenEngine::Delegate
{
    void Invoke(ScriptingArrayOf<SocialAchievement*>* achievements);
};
struct SocialDescriptionsCallback : OxlenEngine::Delegate
{
    void Invoke(ScriptingArrayOf<SocialAchievementDescription*>* descriptions);
};
struct SocialScoresCallback : OxlenEngine::Delegate
{
    void Invoke(ScriptingArrayOf<SocialScore*>* scores);
};

// The state of a user profile as the platform knows it; 3 is offline.
enum class SocialUserState : int32_t
{
    Online = 0,
    OnlineAndAway = 1,
    OnlineAndBusy = 2,
    Offline = 3,
    Playing = 4,
};

// Whose scores a leaderboard loads: 0 everyone, 1 friends only.
enum class SocialUserScope : int32_t
{
    Global = 0,
    FriendsOnly = 1,
};

// The period of a leaderboard's scores: 0 today, 1 this week, 2 all time.
enum class SocialTimeScope : int32_t
{
    Today = 0,
    Week = 1,
    AllTime = 2,
};

// A run of leaderboard places: the first place and how many.
struct SocialRange
{
    int32_t from;
    int32_t count;

    void Construct(int32_t fromValue, int32_t valueCount);
};

struct SocialUserProfile : ScriptingObject
{
    ScriptingString* m_UserName;
    ScriptingString* m_ID;
    bool m_IsFriend;
    SocialUserState m_State;
    Texture2D* m_Image;

    // The default name and ID, not a friend, offline, a new 32 x 32 image.
    void Construct();
    void ConstructWith(ScriptingString* name, ScriptingString* id, bool friendFlag, SocialUserState state,
                       Texture2D* image);
    ScriptingString* get_userName() { return m_UserName; }
    ScriptingString* get_id() { return m_ID; }
    bool get_isFriend() { return m_IsFriend; }
    SocialUserState get_state() { return m_State; }
    Texture2D* get_image() { return m_Image; }
    void SetUserName(ScriptingString* name) { m_UserName = name; }
    void SetUserID(ScriptingString* id) { m_ID = id; }
    void SetImage(Texture2D* image) { m_Image = image; }
    // Name, ID, friend flag and state, each pair joined by the separator.
    ScriptingString* ToString();
};

struct SocialLocalUser : SocialUserProfile
{
    ScriptingArrayOf<SocialUserProfile*>* m_Friends;
    bool m_Authenticated;
    bool m_Underage;

    // A default profile without friends, neither signed in nor under age.
    void Construct();
    // The active platform's sign-in of this user.
    void Authenticate(SocialBoolCallback* callback);
    void SetFriends(ScriptingArrayOf<SocialUserProfile*>* friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }
    ScriptingArrayOf<SocialUserProfile*>* get_friends() { return m_Friends; }
    bool get_authenticated() { return m_Authenticated; }
    bool get_underage() { return m_Underage; }
};

struct SocialAchievement : ScriptingObject
{
    bool m_Completed;
    bool m_Hidden;
    ScriptingDateTime m_LastReportedDate;
    ScriptingString* m_ID;
    double m_PercentCompleted;

    void ConstructWithAll(ScriptingString* id, double percentCompleted, bool completed, bool hidden,
                          ScriptingDateTime lastReportedDate);
    // Not completed, not hidden, reported at the earliest date.
    void ConstructWithProgress(ScriptingString* id, double percentCompleted);
    // The default ID at 0 %.
    void Construct();
    ScriptingString* get_id() { return m_ID; }
    void set_id(ScriptingString* id) { m_ID = id; }
    double get_percentCompleted() { return m_PercentCompleted; }
    void set_percentCompleted(double value) { m_PercentCompleted = value; }
    bool get_completed() { return m_Completed; }
    bool get_hidden() { return m_Hidden; }
    ScriptingDateTime get_lastReportedDate() { return m_LastReportedDate; }
    ScriptingString* ToString();
};

struct SocialAchievementDescription : ScriptingObject
{
    ScriptingString* m_Title;
    Texture2D* m_Image;
    ScriptingString* m_AchievedDescription;
    ScriptingString* m_UnachievedDescription;
    bool m_Hidden;
    int32_t m_Points;
    ScriptingString* m_ID;

    void Construct(ScriptingString* id, ScriptingString* title, Texture2D* image, ScriptingString* achieved,
                   ScriptingString* unachieved, bool hidden, int32_t points);
    void SetImage(Texture2D* image) { m_Image = image; }
    ScriptingString* get_id() { return m_ID; }
    void set_id(ScriptingString* id) { m_ID = id; }
    ScriptingString* get_title() { return m_Title; }
    Texture2D* get_image() { return m_Image; }
    ScriptingString* get_achievedDescription() { return m_AchievedDescription; }
    ScriptingString* get_unachievedDescription() { return m_UnachievedDescription; }
    bool get_hidden() { return m_Hidden; }
    int32_t get_points() { return m_Points; }
    ScriptingString* ToString();
};

struct SocialScore : ScriptingObject
{
    ScriptingDateTime m_Date;
    ScriptingString* m_FormattedValue;
    ScriptingString* m_UserID;
    int32_t m_Rank;
    ScriptingString* m_LeaderboardID;
    int64_t m_Value;

    void ConstructWithAll(ScriptingString* leaderboardID, int64_t value, ScriptingString* userID,
                          ScriptingDateTime date, ScriptingString* formattedValue, int32_t rank);
    // The default user ID, now, no formatted value, rank -1.
    void ConstructWithValue(ScriptingString* leaderboardID, int64_t value);
    ScriptingString* get_leaderboardID() { return m_LeaderboardID; }
    void set_leaderboardID(ScriptingString* id) { m_LeaderboardID = id; }
    int64_t get_value() { return m_Value; }
    void set_value(int64_t value) { m_Value = value; }
    int32_t get_rank() { return m_Rank; }
    ScriptingDateTime get_date() { return m_Date; }
    ScriptingString* get_formattedValue() { return m_FormattedValue; }
    ScriptingString* get_userID() { return m_UserID; }
    ScriptingString* ToString();
};

struct SocialLeaderboard : ScriptingObject
{
    bool m_Loading;
    SocialScore* m_LocalUserScore;
    uint32_t m_MaxRange;
    ScriptingArrayOf<SocialScore*>* m_Scores;
    ScriptingString* m_Title;
    ScriptingArrayOf<ScriptingString*>* m_UserIDs;
    ScriptingString* m_ID;
    SocialUserScope m_UserScope;
    SocialRange m_Range;
    SocialTimeScope m_TimeScope;

    // The default ID and title, places 1 to 10 of everyone of all time, a local score of 0, no scores and no
    // user filter.
    void Construct();
    void SetUserFilter(ScriptingArrayOf<ScriptingString*>* userIDs) { m_UserIDs = userIDs; }
    ScriptingArrayOf<ScriptingString*>* GetUserFilter() { return m_UserIDs; }
    // The active platform's score load of this leaderboard.
    void LoadScores(SocialBoolCallback* callback);
    void SetLocalUserScore(SocialScore* score) { m_LocalUserScore = score; }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(ScriptingArrayOf<SocialScore*>* scores) { m_Scores = scores; }
    void SetTitle(ScriptingString* title) { m_Title = title; }
    ScriptingString* get_id() { return m_ID; }
    void set_id(ScriptingString* id) { m_ID = id; }
    SocialUserScope get_userScope() { return m_UserScope; }
    void set_userScope(SocialUserScope scope) { m_UserScope = scope; }
    SocialRange get_range() { return m_Range; }
    void set_range(SocialRange range) { m_Range = range; }
    SocialTimeScope get_timeScope() { return m_TimeScope; }
    void set_timeScope(SocialTimeScope scope) { m_TimeScope = scope; }
    SocialScore* get_localUserScore() { return m_LocalUserScore; }
    bool get_loading() { return m_Loading; }
    ScriptingString* get_title() { return m_Title; }
    ScriptingArrayOf<SocialScore*>* get_scores() { return m_Scores; }
    uint32_t get_maxRange() { return m_MaxRange; }
    // A null scores or user filter array raises the null-reference error.
    ScriptingString* ToString();
};

// Invokes the callback; the null-reference error for none.
void CallBack(SocialBoolCallback* callback, bool value);

// The date-time 1970-01-01 00:00:00.000 plus the seconds.
ScriptingDateTime DateFromUnixSeconds(int32_t seconds);

void RegisterSocialObjects(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine::SocialPlatforms
