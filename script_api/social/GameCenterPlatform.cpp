/*
 * Connects the script social API to the native Game Center functions. A request stores the
 * script's callback in a static slot and calls a native binding; the answer comes back through the
 * Set, Clear, Trigger and CallbackWrapper methods, which turn native records into social objects
 * and invoke the stored callback. There is one slot for each kind of request, so a later request
 * of the same kind replaces the callback. Leaderboards go through GcLeaderboard wrappers,
 * collected in m_GcBoards. The static constructor must have run before the shared slots, arrays
 * and list are used.
 */
#include "script_api/social/GameCenterPlatform.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Platform/script_runtime/TypeNames.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/debug/Debug.h"
#include "script_api/social/SocialBackend.h"
#include "script_api/social/SocialTexts.h"
#include "script_api/textures/Textures.h"

#include <string>

namespace OxlenEngine::SocialPlatforms::GameCenter
{
namespace
{
// The values are positions in g_GameCenterBindings, so a new binding needs its name and its row at
// the same place in both lists. Rows 0 to 17 belong to GameCenterPlatform, and 18 to 21 to
// GcLeaderboard.
enum GameCenterBinding
{
    kAuthenticate,
    kAuthenticated,
    kUserName,
    kUserID,
    kUnderage,
    kUserImage,
    kLoadFriends,
    kLoadAchievementDescriptions,
    kLoadAchievements,
    kReportProgress,
    kReportScore,
    kLoadScores,
    kShowAchievementsUI,
    kShowLeaderboardUI,
    kLoadUsers,
    kResetAllAchievements,
    kShowDefaultAchievementBanner,
    kShowSpecificLeaderboardUI,
    kLeaderboardLoadScores,
    kLeaderboardLoadScoresWithUsers,
    kLeaderboardLoading,
    kLeaderboardDispose,
};

// The two prefixes are joined to the method signatures as adjacent string literals at compile
// time, and are undefined again right after the table.
#define OXLEN_GAME_CENTER_PLATFORM "OxlenEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
#define OXLEN_GC_LEADERBOARD "OxlenEngine.SocialPlatforms.GameCenter.GcLeaderboard::"
NamedBindingSlot g_GameCenterBindings[] = {
    {OXLEN_GAME_CENTER_PLATFORM "Internal_Authenticate()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_Authenticated()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_UserName()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_UserID()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_Underage()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_UserImage()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_LoadFriends()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_LoadAchievementDescriptions()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_LoadAchievements()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_ReportProgress(System.String,System.Double)", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_ReportScore(System.Int64,System.String)", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_LoadScores(System.String)", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_ShowAchievementsUI()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_ShowLeaderboardUI()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_LoadUsers(System.String[])", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_ResetAllAchievements()", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_ShowDefaultAchievementBanner(System.Boolean)", {}},
    {OXLEN_GAME_CENTER_PLATFORM "Internal_ShowSpecificLeaderboardUI(System.String,System.Int32)", {}},
    {OXLEN_GC_LEADERBOARD
     "Internal_LoadScores(System.String,System.Int32,System.Int32,System.Int32,System.Int32)",
     {}},
    {OXLEN_GC_LEADERBOARD "Internal_LoadScoresWithUsers(System.String,System.Int32,System.String[])", {}},
    {OXLEN_GC_LEADERBOARD "Loading()", {}},
    {OXLEN_GC_LEADERBOARD "Dispose()", {}},
};
#undef OXLEN_GAME_CENTER_PLATFORM
#undef OXLEN_GC_LEADERBOARD

// Function must be written to match the native function behind the row, in parameters and return
// type; the leaderboard rows also take the wrapper object as first argument, which their signature
// texts do not show.
template <typename Function> Function GameCenterNative(GameCenterBinding binding)
{
    return g_GameCenterBindings[binding].Get<Function>();
}

void LogGameCenterMessage(const char* text)
{
    Debug::Log(script_runtime::NewStringFromUtf8(text));
}

// Turns a null reference into the exception a script would expect, before C++ code dereferences
// the pointer. Callers carry on as if the pointer were valid, so they depend on the raise not
// returning.
void RaiseNullReferenceOnNull(const void* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
}

// The length counts elements, and 0 gives an empty array, which this code uses as the answer for
// refused requests so that a script receives an array and not null.
template <typename Element> ScriptingArrayOf<Element>* NewArrayOf(uint64_t length)
{
    return static_cast<ScriptingArrayOf<Element>*>(
        script_runtime::AllocateArray(script_runtime::ClassOfSignatureType<Element>(), length));
}

// The leaderboard as the concrete class; another class raises the invalid cast naming both.
SocialLeaderboard* AsSocialLeaderboard(ScriptingObject* board)
{
    // Null passes through without an exception, as a reference cast does in managed code; a caller
    // that needs a board checks for it separately.
    if (board == nullptr)
        return nullptr;
    ScriptingClass* target = script_runtime::ClassOf<SocialLeaderboard>();
    // Climbing the parent chain accepts SocialLeaderboard itself and classes derived from it.
    for (ScriptingClass* candidate = board->GetClass(); candidate != nullptr; candidate = candidate->parent)
        if (candidate == target)
            return static_cast<SocialLeaderboard*>(board);
    // The message is built only on failure, and names the object's actual class first and
    // SocialLeaderboard second.
    const std::string message = "Cannot cast from source type '" +
                                script_runtime::FullNameOf(board->GetClass()) + "' to destination type '" +
                                script_runtime::FullNameOf(target) + "'.";
    script_runtime::RaiseCoreException("System", "InvalidCastException", message.c_str());
}

// Has to come before a method touches the static members. If the static constructor ran later, it
// would reset a callback that had just been stored, and until it has run the arrays and the board
// list do not exist.
void EnsurePlatformStatics()
{
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<GameCenterPlatform>());
}
} // namespace
} // namespace OxlenEngine::SocialPlatforms::GameCenter

namespace OxlenEngine
{
std::span<NamedBindingSlot> GameCenterBindingSlots()
{
    // The span refers to the table itself, not to a copy, so what is written through it is what
    // GameCenterNative reads.
    return SocialPlatforms::GameCenter::g_GameCenterBindings;
}
} // namespace OxlenEngine

namespace OxlenEngine::SocialPlatforms::GameCenter
{
// Only an isFriend of exactly 1 marks a friend. The state does not come from the record: profiles
// built here start as Offline.
SocialUserProfile* ToUserProfile(const GcUserProfileData& data)
{
    auto* profile = script_runtime::New<SocialUserProfile>();
    profile->ConstructWith(data.userName, data.userID, data.isFriend == 1, SocialUserState::Offline,
                           data.image);
    return profile;
}

// Stores one converted profile in a slot of an array that must already have the right size. With a
// length of 3, indices 0 to 2 are stored, while 3 or -1 is logged and the record dropped. A null
// array raises.
void AddToArray(const GcUserProfileData& data, ScriptingArrayOf<SocialUserProfile*>*& array, int32_t index)
{
    RaiseNullReferenceOnNull(array);
    if (index < 0 || static_cast<uint64_t>(index) >= array->length)
    {
        LogGameCenterMessage(SocialTexts::kProfileIndexOutOfRange);
        return;
    }
    (*array)[static_cast<size_t>(index)] = ToUserProfile(data);
}

// The hidden flag arrives as a number, and whatever is not zero counts as hidden.
SocialAchievementDescription* ToAchievementDescription(const GcAchievementDescriptionData& data)
{
    auto* description = script_runtime::New<SocialAchievementDescription>();
    description->Construct(data.identifier, data.title, data.image, data.achievedDescription,
                           data.unachievedDescription, data.hidden != 0, data.points);
    return description;
}

// Both flags count as set when they are not zero, and the report time is converted from Unix
// seconds to a date.
SocialAchievement* ToAchievement(const GcAchievementData& data)
{
    auto* achievement = script_runtime::New<SocialAchievement>();
    achievement->ConstructWithAll(data.identifier, data.percentCompleted, data.completed != 0,
                                  data.hidden != 0, DateFromUnixSeconds(data.lastReportedDate));
    return achievement;
}

SocialScore* ToScore(const GcScoreData& data)
{
    auto* score = script_runtime::New<SocialScore>();
    // The 64-bit score arrives as two 32-bit halves. Each goes through uint32_t first so that a
    // set top bit is not extended as a sign: high 1 and low 5 give 4294967301, high 0 and low -1
    // give 4294967295, and both halves -1 give -1.
    const int64_t value =
        static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(data.valueHigh)) << 32) +
        static_cast<int64_t>(static_cast<uint32_t>(data.valueLow));
    score->ConstructWithAll(data.category, value, data.playerID, DateFromUnixSeconds(data.date),
                            data.formattedValue, data.rank);
    return score;
}

// Puts the shared state into its starting form: no callbacks waiting, no local user, and empty
// arrays, so that a trigger method can pass an array on even if nothing was ever loaded.
void GameCenterPlatform::StaticConstruct()
{
    s_AuthenticateCallback = nullptr;
    s_FriendsCallback = nullptr;
    s_AchievementDescriptionLoaderCallback = nullptr;
    s_AchievementLoaderCallback = nullptr;
    s_ProgressCallback = nullptr;
    s_ScoreCallback = nullptr;
    s_ScoreLoaderCallback = nullptr;
    s_LeaderboardCallback = nullptr;
    s_UsersCallback = nullptr;
    s_ResetAchievements = nullptr;
    m_LocalUser = nullptr;
    s_adCache = NewArrayOf<SocialAchievementDescription*>(0);
    s_friends = NewArrayOf<SocialUserProfile*>(0);
    s_users = NewArrayOf<SocialUserProfile*>(0);
    // The list is constructed before it is published in m_GcBoards, so other code does not see it
    // half built.
    auto* boards = script_runtime::New<ScriptingList<GcLeaderboard*>>();
    boards->Construct();
    m_GcBoards = boards;
}

// The user argument is ignored; GetLocalUser supplies the one local user. The callback is stored
// before the native call, so an answer that arrives during the call already finds it. The same
// order is kept by the other requests.
void GameCenterPlatform::Authenticate(SocialLocalUser*, SocialBoolCallback* callback)
{
    EnsurePlatformStatics();
    s_AuthenticateCallback = callback;
    Internal_Authenticate();
}

// Does not go through RequireAuthentication, unlike the achievement and score requests. The answer
// is gathered in s_friends and delivered by TriggerFriendsCallbackWrapper.
void GameCenterPlatform::LoadFriends(SocialLocalUser*, SocialBoolCallback* callback)
{
    EnsurePlatformStatics();
    s_FriendsCallback = callback;
    Internal_LoadFriends();
}

void GameCenterPlatform::LoadAchievementDescriptions(SocialDescriptionsCallback* callback)
{
    EnsurePlatformStatics();
    // An unauthenticated player gets an immediate answer with an empty array. Nothing is stored
    // and no native call is made, so a callback still waiting from an earlier request keeps its
    // slot.
    if (!RequireAuthentication())
    {
        RaiseNullReferenceOnNull(callback);
        callback->Invoke(NewArrayOf<SocialAchievementDescription*>(0));
        return;
    }
    // The native side answers through s_adCache: it is sized by ClearAchievementDescriptions,
    // filled slot by slot, and passed to this callback by TriggerAchievementDescriptionCallback.
    s_AchievementDescriptionLoaderCallback = callback;
    Internal_LoadAchievementDescriptions();
}

void GameCenterPlatform::ReportProgress(ScriptingString* id, double progress, SocialBoolCallback* callback)
{
    EnsurePlatformStatics();
    // A refused report is answered at once with false; s_ProgressCallback is left as it was.
    if (!RequireAuthentication())
    {
        CallBack(callback, false);
        return;
    }
    s_ProgressCallback = callback;
    Internal_ReportProgress(id, progress);
}

void GameCenterPlatform::LoadAchievements(SocialAchievementsCallback* callback)
{
    EnsurePlatformStatics();
    if (!RequireAuthentication())
    {
        RaiseNullReferenceOnNull(callback);
        callback->Invoke(NewArrayOf<SocialAchievement*>(0));
        return;
    }
    // AchievementCallbackWrapper answers this request in one step with a whole array of records,
    // so no cache is involved.
    s_AchievementLoaderCallback = callback;
    Internal_LoadAchievements();
}

void GameCenterPlatform::ReportScore(int64_t score, ScriptingString* board, SocialBoolCallback* callback)
{
    EnsurePlatformStatics();
    if (!RequireAuthentication())
    {
        CallBack(callback, false);
        return;
    }
    // ScoreCallbackWrapper later passes the outcome to this callback; the score itself travels as
    // a full 64-bit value.
    s_ScoreCallback = callback;
    Internal_ReportScore(score, board);
}

// Loads by leaderboard name and answers with an array of scores, whereas LoadScores takes a
// leaderboard object, fills that object and answers with a bool.
void GameCenterPlatform::LoadScoresOfBoard(ScriptingString* board, SocialScoresCallback* callback)
{
    EnsurePlatformStatics();
    if (!RequireAuthentication())
    {
        RaiseNullReferenceOnNull(callback);
        callback->Invoke(NewArrayOf<SocialScore*>(0));
        return;
    }
    s_ScoreLoaderCallback = callback;
    Internal_LoadScores(board);
}

void GameCenterPlatform::LoadScores(ScriptingObject* board, SocialBoolCallback* callback)
{
    EnsurePlatformStatics();
    if (!RequireAuthentication())
    {
        CallBack(callback, false);
        return;
    }
    s_LeaderboardCallback = callback;
    SocialLeaderboard* leaderboard = AsSocialLeaderboard(board);
    // The wrapper ties the native request to the script's leaderboard. Adding it to the static
    // list lets IsLeaderboardLoading find it, and keeps it reachable, so that the collector does
    // not run Finalize and dispose it during the load.
    auto* wrapper = script_runtime::New<GcLeaderboard>();
    wrapper->Construct(leaderboard);
    m_GcBoards->Add(wrapper);
    RaiseNullReferenceOnNull(leaderboard);
    // A filter with at least one user ID selects the request by users, which passes on the time
    // scope but neither the range nor the user scope. A null or empty filter selects the request
    // by range, with both scopes.
    ScriptingArrayOf<ScriptingString*>* filter = leaderboard->GetUserFilter();
    if (filter != nullptr && filter->length > 0)
        wrapper->Internal_LoadScoresWithUsers(leaderboard->m_ID,
                                              static_cast<int32_t>(leaderboard->m_TimeScope), filter);
    else
        wrapper->Internal_LoadScores(leaderboard->m_ID, leaderboard->m_Range.from, leaderboard->m_Range.count,
                                     static_cast<int32_t>(leaderboard->m_UserScope),
                                     static_cast<int32_t>(leaderboard->m_TimeScope));
}

bool GameCenterPlatform::IsLeaderboardLoading(ScriptingObject* board)
{
    EnsurePlatformStatics();
    if (!RequireAuthentication())
        return false;
    SocialLeaderboard* leaderboard = AsSocialLeaderboard(board);
    // The list is searched from the oldest entry, and the first wrapper around this board gives
    // the answer. A board that LoadScores has not wrapped is reported as not loading.
    for (int32_t i = 0; i < m_GcBoards->GetCount(); ++i)
    {
        GcLeaderboard* wrapper = (*m_GcBoards)[i];
        if (wrapper->Wraps(leaderboard))
            return wrapper->Loading();
    }
    return false;
}

void GameCenterPlatform::LoadUsers(ScriptingArrayOf<ScriptingString*>* userIDs,
                                   SocialProfilesCallback* callback)
{
    EnsurePlatformStatics();
    if (!RequireAuthentication())
    {
        RaiseNullReferenceOnNull(callback);
        callback->Invoke(NewArrayOf<SocialUserProfile*>(0));
        return;
    }
    // The profiles are collected in s_users and handed over by TriggerUsersCallbackWrapper; the
    // array of IDs goes to the native side as it is.
    s_UsersCallback = callback;
    Internal_LoadUsers(userIDs);
}

// Uses no shared state, so it needs neither the static constructor nor a local user. The two
// leaderboard views and the banner switch are direct calls of the same kind.
void GameCenterPlatform::ShowAchievementsUI()
{
    Internal_ShowAchievementsUI();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    Internal_ShowLeaderboardUI();
}

void GameCenterPlatform::ShowLeaderboardUIFor(ScriptingString* board, SocialTimeScope timeScope)
{
    // The scope is sent as its underlying number, so the enumeration's values are part of the
    // agreement with the native side.
    Internal_ShowSpecificLeaderboardUI(board, static_cast<int32_t>(timeScope));
}

// Sent without an authentication check here; TriggerResetAchievementCallback brings the result
// back.
void GameCenterPlatform::ResetAllAchievements(SocialBoolCallback* callback)
{
    EnsurePlatformStatics();
    s_ResetAchievements = callback;
    Internal_ResetAllAchievements();
}

void GameCenterPlatform::ShowAchievementBanner(bool value)
{
    Internal_ShowDefaultAchievementBanner(value);
}

// The new board is a plain script object. It gets a native counterpart only when LoadScores wraps
// it.
SocialLeaderboard* GameCenterPlatform::CreateLeaderboard()
{
    auto* board = script_runtime::New<SocialLeaderboard>();
    board->Construct();
    return board;
}

SocialAchievement* GameCenterPlatform::CreateAchievement()
{
    auto* achievement = script_runtime::New<SocialAchievement>();
    achievement->Construct();
    return achievement;
}

// Reading this property can have effects, since GetLocalUser may create the user and refresh it
// from the native side.
SocialLocalUser* GameCenterPlatform::get_localUser()
{
    return GetLocalUser();
}

SocialLocalUser* GameCenterPlatform::GetLocalUser()
{
    EnsurePlatformStatics();
    // The user is created on first use and then shared, so later calls return the same object.
    if (m_LocalUser == nullptr)
    {
        auto* user = script_runtime::New<SocialLocalUser>();
        user->Construct();
        m_LocalUser = user;
    }
    // Once the player is authenticated, the details are fetched as long as the user still carries
    // the default ID. After a refresh brings a real ID, this test fails and later calls skip the
    // five further native queries. The null check protects the conversion to UTF-8.
    if (Internal_Authenticated() && m_LocalUser->get_id() != nullptr &&
        script_runtime::StringToUtf8(m_LocalUser->get_id()) == SocialTexts::kDefaultID)
        RefreshLocalUser();
    return m_LocalUser;
}

// Overwrites the local user's state with what the native side reports now. It does not create the
// user: m_LocalUser must have been set by GetLocalUser, and null raises.
void GameCenterPlatform::RefreshLocalUser()
{
    RaiseNullReferenceOnNull(m_LocalUser);
    m_LocalUser->SetAuthenticated(Internal_Authenticated());
    m_LocalUser->SetUserName(Internal_UserName());
    m_LocalUser->SetUserID(Internal_UserID());
    m_LocalUser->SetUnderage(Internal_Underage());
    m_LocalUser->SetImage(Internal_UserImage());
}

// Judges by the flag kept on the local user, which GetLocalUser may just have refreshed, and not
// by a separate native query. On failure it only logs; answering the script is left to the caller.
bool GameCenterPlatform::RequireAuthentication()
{
    if (GetLocalUser()->get_authenticated())
        return true;
    LogGameCenterMessage(SocialTexts::kNotAuthenticated);
    return false;
}

void GameCenterPlatform::ResizeUserArray(ScriptingArrayOf<SocialUserProfile*>*& array, int32_t count)
{
    // An array that already has the wanted length is kept together with its entries, which later
    // writes then replace one by one.
    if (array != nullptr && array->length == static_cast<uint64_t>(count))
        return;
    // The parameter is a reference to the static member, so the new array replaces the shared one.
    // A count of -1 matches no real length in the test above and ends here as an empty array.
    array = NewArrayOf<SocialUserProfile*>(static_cast<uint64_t>(count < 0 ? 0 : count));
}

// Adds a picture to a profile that is already in the array, so the profile must be stored before
// its image. An index outside the array is logged and ignored, but an empty slot within it raises.
void GameCenterPlatform::SetUserArrayImage(ScriptingArrayOf<SocialUserProfile*>*& array, Texture2D* texture,
                                           int32_t index)
{
    RaiseNullReferenceOnNull(array);
    if (index < 0 || static_cast<uint64_t>(index) >= array->length)
    {
        LogGameCenterMessage(SocialTexts::kFriendImageIndexOutOfRange);
        LogGameCenterMessage(SocialTexts::kImageNotStored);
        return;
    }
    SocialUserProfile* profile = (*array)[static_cast<size_t>(index)];
    RaiseNullReferenceOnNull(profile);
    profile->SetImage(texture);
}

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    EnsurePlatformStatics();
    // With no callback waiting, the local user is not refreshed here either.
    if (s_AuthenticateCallback == nullptr)
        return;
    // The refresh comes before the callback, so a script that reads the local user inside it sees
    // the new name, ID and authentication state. A result of 1 means success; other numbers are
    // passed on as false.
    RefreshLocalUser();
    s_AuthenticateCallback->Invoke(result == 1);
}

// First step of a friends answer: sizes s_friends so that SetFriends and SetFriendImage have slots
// to write to.
void GameCenterPlatform::ClearFriends(int32_t count)
{
    EnsurePlatformStatics();
    ResizeUserArray(s_friends, count);
}

void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t index)
{
    EnsurePlatformStatics();
    AddToArray(data, s_friends, index);
}

void GameCenterPlatform::SetFriendImage(Texture2D* texture, int32_t index)
{
    EnsurePlatformStatics();
    SetUserArrayImage(s_friends, texture, index);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    EnsurePlatformStatics();
    // The local user receives the friends before the callback runs, so the callback can read them
    // there. This happens whatever the result is, and also when no callback is waiting.
    if (s_friends != nullptr)
        GetLocalUser()->SetFriends(s_friends);
    if (s_FriendsCallback != nullptr)
        s_FriendsCallback->Invoke(result == 1);
}

// Sizes s_users for an answer to LoadUsers, under the same rules as the friends array; SetUser and
// SetUserImage then fill it.
void GameCenterPlatform::ClearUsers(int32_t count)
{
    EnsurePlatformStatics();
    ResizeUserArray(s_users, count);
}

void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t index)
{
    EnsurePlatformStatics();
    AddToArray(data, s_users, index);
}

void GameCenterPlatform::SetUserImage(Texture2D* texture, int32_t index)
{
    EnsurePlatformStatics();
    SetUserArrayImage(s_users, texture, index);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    EnsurePlatformStatics();
    // The script receives the s_users array itself and no success flag, so an empty array is the
    // only sign that nothing was found.
    if (s_UsersCallback != nullptr)
        s_UsersCallback->Invoke(s_users);
}

void GameCenterPlatform::ClearAchievementDescriptions(int32_t count)
{
    EnsurePlatformStatics();
    // Follows the rules of ResizeUserArray, which handles profiles only: an equal length keeps the
    // array, and a negative count gives an empty one.
    if (s_adCache != nullptr && s_adCache->length == static_cast<uint64_t>(count))
        return;
    s_adCache = NewArrayOf<SocialAchievementDescription*>(static_cast<uint64_t>(count < 0 ? 0 : count));
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t index)
{
    EnsurePlatformStatics();
    RaiseNullReferenceOnNull(s_adCache);
    // Stricter than AddToArray: an index outside the cache raises an exception here, where a
    // profile would merely be logged and dropped.
    if (index < 0 || static_cast<uint64_t>(index) >= s_adCache->length)
        script_runtime::RaiseCoreException("System", "IndexOutOfRangeException",
                                           "Index was outside the bounds of the array.");
    (*s_adCache)[static_cast<size_t>(index)] = ToAchievementDescription(data);
}

void GameCenterPlatform::SetAchievementDescriptionImage(Texture2D* texture, int32_t index)
{
    EnsurePlatformStatics();
    // A missing cache is treated like a bad index, logged and ignored. An empty slot still raises
    // below, so the description must be stored before its image.
    if (index < 0 || s_adCache == nullptr || static_cast<uint64_t>(index) >= s_adCache->length)
    {
        LogGameCenterMessage(SocialTexts::kDescriptionImageIndexOutOfRange);
        return;
    }
    SocialAchievementDescription* description = (*s_adCache)[static_cast<size_t>(index)];
    RaiseNullReferenceOnNull(description);
    description->SetImage(texture);
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    EnsurePlatformStatics();
    if (s_AchievementDescriptionLoaderCallback == nullptr || s_adCache == nullptr)
        return;
    // An empty cache is worth a log message but is still delivered, so the script's callback runs
    // in that case too.
    if (s_adCache->length == 0)
        LogGameCenterMessage(SocialTexts::kNoDescriptions);
    s_AchievementDescriptionLoaderCallback->Invoke(s_adCache);
}

void GameCenterPlatform::AchievementCallbackWrapper(ScriptingArrayOf<GcAchievementData>* result)
{
    EnsurePlatformStatics();
    // Without a waiting callback the records are dropped before the conversion, and a null result
    // then goes unnoticed.
    if (s_AchievementLoaderCallback == nullptr)
        return;
    RaiseNullReferenceOnNull(result);
    if (result->length == 0)
        LogGameCenterMessage(SocialTexts::kNoAchievements);
    // The new array has exactly one slot per record, so record i becomes achievement i and the
    // order is kept.
    auto* achievements = NewArrayOf<SocialAchievement*>(result->length);
    for (uint64_t i = 0; i < result->length; ++i)
        (*achievements)[i] = ToAchievement((*result)[i]);
    s_AchievementLoaderCallback->Invoke(achievements);
}

// The bool comes straight from the native side, unlike the numeric result of the friends and
// authentication answers. The callback stays in its slot afterwards.
void GameCenterPlatform::ProgressCallbackWrapper(bool success)
{
    EnsurePlatformStatics();
    if (s_ProgressCallback != nullptr)
        s_ProgressCallback->Invoke(success);
}

void GameCenterPlatform::ScoreCallbackWrapper(bool success)
{
    EnsurePlatformStatics();
    if (s_ScoreCallback != nullptr)
        s_ScoreCallback->Invoke(success);
}

void GameCenterPlatform::ScoreLoaderCallbackWrapper(ScriptingArrayOf<GcScoreData>* result)
{
    EnsurePlatformStatics();
    if (s_ScoreLoaderCallback == nullptr)
        return;
    // Null raises, but an empty result is delivered as an empty array, without the log message
    // that achievements get.
    RaiseNullReferenceOnNull(result);
    auto* scores = NewArrayOf<SocialScore*>(result->length);
    for (uint64_t i = 0; i < result->length; ++i)
        (*scores)[i] = ToScore((*result)[i]);
    s_ScoreLoaderCallback->Invoke(scores);
}

// Reports only whether a leaderboard load succeeded. The scores reach the board separately,
// through the setters of GcLeaderboard.
void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    EnsurePlatformStatics();
    if (s_LeaderboardCallback != nullptr)
        s_LeaderboardCallback->Invoke(success);
}

void GameCenterPlatform::TriggerResetAchievementCallback(bool result)
{
    EnsurePlatformStatics();
    if (s_ResetAchievements != nullptr)
        s_ResetAchievements->Invoke(result);
}

void GameCenterPlatform::Internal_Authenticate()
{
    GameCenterNative<void (*)()>(kAuthenticate)();
}

bool GameCenterPlatform::Internal_Authenticated()
{
    return GameCenterNative<bool (*)()>(kAuthenticated)();
}

ScriptingString* GameCenterPlatform::Internal_UserName()
{
    return GameCenterNative<ScriptingString* (*)()>(kUserName)();
}

ScriptingString* GameCenterPlatform::Internal_UserID()
{
    return GameCenterNative<ScriptingString* (*)()>(kUserID)();
}

bool GameCenterPlatform::Internal_Underage()
{
    return GameCenterNative<bool (*)()>(kUnderage)();
}

Texture2D* GameCenterPlatform::Internal_UserImage()
{
    // The native function returns a plain object pointer, and the cast does not check its class,
    // so the binding must return a Texture2D or null.
    return static_cast<Texture2D*>(GameCenterNative<ScriptingObject* (*)()>(kUserImage)());
}

void GameCenterPlatform::Internal_LoadFriends()
{
    GameCenterNative<void (*)()>(kLoadFriends)();
}

void GameCenterPlatform::Internal_LoadAchievementDescriptions()
{
    GameCenterNative<void (*)()>(kLoadAchievementDescriptions)();
}

void GameCenterPlatform::Internal_LoadAchievements()
{
    GameCenterNative<void (*)()>(kLoadAchievements)();
}

void GameCenterPlatform::Internal_ReportProgress(ScriptingString* id, double progress)
{
    // Strings cross to the native side wrapped in BindingString, while numbers are passed
    // directly. The other bindings with string parameters do the same.
    GameCenterNative<void (*)(BindingString, double)>(kReportProgress)(BindingString{id}, progress);
}

void GameCenterPlatform::Internal_ReportScore(int64_t score, ScriptingString* category)
{
    GameCenterNative<void (*)(int64_t, BindingString)>(kReportScore)(score, BindingString{category});
}

void GameCenterPlatform::Internal_LoadScores(ScriptingString* category)
{
    GameCenterNative<void (*)(BindingString)>(kLoadScores)(BindingString{category});
}

void GameCenterPlatform::Internal_ShowAchievementsUI()
{
    GameCenterNative<void (*)()>(kShowAchievementsUI)();
}

void GameCenterPlatform::Internal_ShowLeaderboardUI()
{
    GameCenterNative<void (*)()>(kShowLeaderboardUI)();
}

void GameCenterPlatform::Internal_LoadUsers(ScriptingArrayOf<ScriptingString*>* userIds)
{
    GameCenterNative<void (*)(ScriptingArray*)>(kLoadUsers)(userIds);
}

void GameCenterPlatform::Internal_ResetAllAchievements()
{
    GameCenterNative<void (*)()>(kResetAllAchievements)();
}

void GameCenterPlatform::Internal_ShowDefaultAchievementBanner(bool value)
{
    // The flag crosses as one byte holding 1 or 0, not as a C++ bool.
    GameCenterNative<void (*)(uint8_t)>(kShowDefaultAchievementBanner)(value ? 1 : 0);
}

void GameCenterPlatform::Internal_ShowSpecificLeaderboardUI(ScriptingString* leaderboardID, int32_t timeScope)
{
    GameCenterNative<void (*)(BindingString, int32_t)>(kShowSpecificLeaderboardUI)(
        BindingString{leaderboardID}, timeScope);
}

void GcLeaderboard::Construct(SocialLeaderboard* board)
{
    m_GenericLeaderboard = board;
}

void GcLeaderboard::SetScores(ScriptingArrayOf<GcScoreData>* scoreDatas)
{
    // A wrapper without a board ignores the scores, and does so before the null check, so null
    // records raise only when there is a board to fill.
    if (m_GenericLeaderboard == nullptr)
        return;
    RaiseNullReferenceOnNull(scoreDatas);
    auto* scores = NewArrayOf<SocialScore*>(scoreDatas->length);
    for (uint64_t i = 0; i < scoreDatas->length; ++i)
        (*scores)[i] = ToScore((*scoreDatas)[i]);
    // The board is given the complete new array in one step after the conversion, so it does not
    // hold a partly filled one.
    m_GenericLeaderboard->SetScores(scores);
}

void GcLeaderboard::SetLocalScore(GcScoreData scoreData)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetLocalUserScore(ToScore(scoreData));
}

void GcLeaderboard::SetMaxRange(ScriptingObject* maxRange)
{
    // The value arrives as a boxed object and is unboxed as an unsigned 32-bit integer, so the box
    // must hold exactly that type.
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetMaxRange(script_runtime::Unbox<uint32_t>(maxRange));
}

void GcLeaderboard::SetTitle(ScriptingString* title)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetTitle(title);
}

// Registered below as the virtual Finalize, so the collector calls it for an unreachable wrapper
// and the native part is released through Dispose.
void GcLeaderboard::Finalize()
{
    Dispose();
}

void GcLeaderboard::Internal_LoadScores(ScriptingString* category, int32_t from, int32_t count,
                                        int32_t userScope, int32_t timeScope)
{
    // The leaderboard bindings pass the wrapper itself as first argument, so the native side knows
    // which request is meant; the platform's own bindings have no such argument.
    GameCenterNative<void (*)(ScriptingObject*, BindingString, int32_t, int32_t, int32_t, int32_t)>(
        kLeaderboardLoadScores)(this, BindingString{category}, from, count, userScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(ScriptingString* category, int32_t timeScope,
                                                 ScriptingArrayOf<ScriptingString*>* userIDs)
{
    GameCenterNative<void (*)(ScriptingObject*, BindingString, int32_t, ScriptingArray*)>(
        kLeaderboardLoadScoresWithUsers)(this, BindingString{category}, timeScope, userIDs);
}

bool GcLeaderboard::Loading()
{
    return GameCenterNative<bool (*)(ScriptingObject*)>(kLeaderboardLoading)(this);
}

void GcLeaderboard::Dispose()
{
    GameCenterNative<void (*)(ScriptingObject*)>(kLeaderboardDispose)(this);
}

// The names in quotes are what scripts and lookups by name see, and some differ from the C++ ones:
// LoadScoresOfBoard appears as LoadScores, IsLeaderboardLoading as GetLoading and
// RequireAuthentication as VerifyAuthentication. TriggerFriendsCallbackWrapper is registered under
// two names, so both reach the same code.
void RegisterGameCenterPlatform(script_runtime::ImageBuilder& image)
{
    constexpr const char* kNamespace = "OxlenEngine.SocialPlatforms.GameCenter";
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    auto platform = image.Class<GameCenterPlatform, ScriptingObject>(kNamespace, "GameCenterPlatform");
    platform
        .StaticField("s_AuthenticateCallback", &GameCenterPlatform::s_AuthenticateCallback, kPrivateStatic)
        .StaticField("s_FriendsCallback", &GameCenterPlatform::s_FriendsCallback, kPrivateStatic)
        .StaticField("s_AchievementDescriptionLoaderCallback",
                     &GameCenterPlatform::s_AchievementDescriptionLoaderCallback, kPrivateStatic)
        .StaticField("s_AchievementLoaderCallback", &GameCenterPlatform::s_AchievementLoaderCallback,
                     kPrivateStatic)
        .StaticField("s_ProgressCallback", &GameCenterPlatform::s_ProgressCallback, kPrivateStatic)
        .StaticField("s_ScoreCallback", &GameCenterPlatform::s_ScoreCallback, kPrivateStatic)
        .StaticField("s_ScoreLoaderCallback", &GameCenterPlatform::s_ScoreLoaderCallback, kPrivateStatic)
        .StaticField("s_LeaderboardCallback", &GameCenterPlatform::s_LeaderboardCallback, kPrivateStatic)
        .StaticField("s_UsersCallback", &GameCenterPlatform::s_UsersCallback, kPrivateStatic)
        .StaticField("s_adCache", &GameCenterPlatform::s_adCache, kPrivateStatic)
        .StaticField("s_friends", &GameCenterPlatform::s_friends, kPrivateStatic)
        .StaticField("s_users", &GameCenterPlatform::s_users, kPrivateStatic)
        .StaticField("s_ResetAchievements", &GameCenterPlatform::s_ResetAchievements, kPrivateStatic)
        .StaticField("m_LocalUser", &GameCenterPlatform::m_LocalUser, kPrivateStatic)
        .StaticField("m_GcBoards", &GameCenterPlatform::m_GcBoards, kPrivateStatic)
        .StaticConstructor(&GameCenterPlatform::StaticConstruct)
        .Constructor<&GameCenterPlatform::Construct>()
        .Method<&GameCenterPlatform::LoadFriends>("LoadFriends")
        .Method<&GameCenterPlatform::LoadScoresOfBoard>("LoadScores")
        .Method<&GameCenterPlatform::IsLeaderboardLoading>("GetLoading")
        .Method<&GameCenterPlatform::LoadUsers>("LoadUsers")
        .Method<&GameCenterPlatform::ShowLeaderboardUI>("ShowLeaderboardUI")
        .Method<&GameCenterPlatform::ShowLeaderboardUIFor>("ShowLeaderboardUI")
        .Method<&GameCenterPlatform::ResetAllAchievements>("ResetAllAchievements")
        .Method<&GameCenterPlatform::ShowAchievementBanner>("ShowDefaultAchievementCompletionBanner")
        .Method<&GameCenterPlatform::CreateAchievement>("CreateAchievement")
        .Method<&GameCenterPlatform::GetLocalUser>("GetLocalUser", kPrivate)
        .Method<&GameCenterPlatform::RefreshLocalUser>("RefreshLocalUser", kPrivate)
        .Method<&GameCenterPlatform::RequireAuthentication>("VerifyAuthentication", kPrivate)
        .Method<&GameCenterPlatform::AuthenticateCallbackWrapper>("AuthenticateCallbackWrapper", kPrivate)
        .Method<&GameCenterPlatform::TriggerFriendsCallbackWrapper>("FriendsCallbackWrapper", kPrivate)
        .Method<&GameCenterPlatform::TriggerFriendsCallbackWrapper>("TriggerFriendsCallbackWrapper", kPrivate)
        .Method<&GameCenterPlatform::ClearFriends>("ClearFriends", kPrivate)
        .Method<&GameCenterPlatform::SetFriends>("SetFriends", kPrivate)
        .Method<&GameCenterPlatform::SetFriendImage>("SetFriendImage", kPrivate)
        .Method<&GameCenterPlatform::ClearUsers>("ClearUsers", kPrivate)
        .Method<&GameCenterPlatform::SetUser>("SetUser", kPrivate)
        .Method<&GameCenterPlatform::SetUserImage>("SetUserImage", kPrivate)
        .Method<&GameCenterPlatform::TriggerUsersCallbackWrapper>("TriggerUsersCallbackWrapper", kPrivate)
        .Method<&GameCenterPlatform::ClearAchievementDescriptions>("ClearAchievementDescriptions", kPrivate)
        .Method<&GameCenterPlatform::SetAchievementDescription>("SetAchievementDescription", kPrivate)
        .Method<&GameCenterPlatform::SetAchievementDescriptionImage>("SetAchievementDescriptionImage",
                                                                     kPrivate)
        .Method<&GameCenterPlatform::TriggerAchievementDescriptionCallback>(
            "TriggerAchievementDescriptionCallback", kPrivate)
        .Method<&GameCenterPlatform::AchievementCallbackWrapper>("AchievementCallbackWrapper", kPrivate)
        .Method<&GameCenterPlatform::ProgressCallbackWrapper>("ProgressCallbackWrapper", kPrivate)
        .Method<&GameCenterPlatform::ScoreCallbackWrapper>("ScoreCallbackWrapper", kPrivate)
        .Method<&GameCenterPlatform::ScoreLoaderCallbackWrapper>("ScoreLoaderCallbackWrapper", kPrivate)
        .Method<&GameCenterPlatform::LeaderboardCallbackWrapper>("LeaderboardCallbackWrapper", kPrivate)
        .Method<&GameCenterPlatform::TriggerResetAchievementCallback>("TriggerResetAchievementCallback",
                                                                      kPrivate)
        .Method<&GameCenterPlatform::Internal_Authenticate>("Internal_Authenticate", kPrivate)
        .Method<&GameCenterPlatform::Internal_Authenticated>("Internal_Authenticated", kPrivate)
        .Method<&GameCenterPlatform::Internal_UserName>("Internal_UserName", kPrivate)
        .Method<&GameCenterPlatform::Internal_UserID>("Internal_UserID", kPrivate)
        .Method<&GameCenterPlatform::Internal_Underage>("Internal_Underage", kPrivate)
        .Method<&GameCenterPlatform::Internal_UserImage>("Internal_UserImage", kPrivate)
        .Method<&GameCenterPlatform::Internal_LoadFriends>("Internal_LoadFriends", kPrivate)
        .Method<&GameCenterPlatform::Internal_LoadAchievementDescriptions>(
            "Internal_LoadAchievementDescriptions", kPrivate)
        .Method<&GameCenterPlatform::Internal_LoadAchievements>("Internal_LoadAchievements", kPrivate)
        .Method<&GameCenterPlatform::Internal_ReportProgress>("Internal_ReportProgress", kPrivate)
        .Method<&GameCenterPlatform::Internal_ReportScore>("Internal_ReportScore", kPrivate)
        .Method<&GameCenterPlatform::Internal_LoadScores>("Internal_LoadScores", kPrivate)
        .Method<&GameCenterPlatform::Internal_ShowAchievementsUI>("Internal_ShowAchievementsUI", kPrivate)
        .Method<&GameCenterPlatform::Internal_ShowLeaderboardUI>("Internal_ShowLeaderboardUI", kPrivate)
        .Method<&GameCenterPlatform::Internal_LoadUsers>("Internal_LoadUsers", kPrivate)
        .Method<&GameCenterPlatform::Internal_ResetAllAchievements>("Internal_ResetAllAchievements", kPrivate)
        .Method<&GameCenterPlatform::Internal_ShowDefaultAchievementBanner>(
            "Internal_ShowDefaultAchievementBanner", kPrivate)
        .Method<&GameCenterPlatform::Internal_ShowSpecificLeaderboardUI>("Internal_ShowSpecificLeaderboardUI",
                                                                         kPrivate);
    // Receives the same builder, so whatever it registers lands on GameCenterPlatform, after the
    // members listed above.
    RegisterSocialBackendClass(platform);
    // Wraps carries the script name Contains. Apart from the constructor the members are private
    // to scripts, because boards are used through GameCenterPlatform.
    image.Class<GcLeaderboard, ScriptingObject>(kNamespace, "GcLeaderboard")
        .Field<&GcLeaderboard::m_InternalLeaderboard>("m_InternalLeaderboard", kFieldAttributePrivate)
        .Field<&GcLeaderboard::m_GenericLeaderboard>("m_GenericLeaderboard", kFieldAttributePrivate)
        .Constructor<&GcLeaderboard::Construct>()
        .Method<&GcLeaderboard::Wraps>("Contains", kPrivate)
        .Method<&GcLeaderboard::SetScores>("SetScores", kPrivate)
        .Method<&GcLeaderboard::SetLocalScore>("SetLocalScore", kPrivate)
        .Method<&GcLeaderboard::SetMaxRange>("SetMaxRange", kPrivate)
        .Method<&GcLeaderboard::SetTitle>("SetTitle", kPrivate)
        .Method<&GcLeaderboard::Finalize>("Finalize", kPrivate | kMethodAttributeVirtual)
        .Method<&GcLeaderboard::Internal_LoadScores>("Internal_LoadScores", kPrivate)
        .Method<&GcLeaderboard::Internal_LoadScoresWithUsers>("Internal_LoadScoresWithUsers", kPrivate)
        .Method<&GcLeaderboard::Loading>("Loading", kPrivate)
        .Method<&GcLeaderboard::Dispose>("Dispose", kPrivate);
}
} // namespace OxlenEngine::SocialPlatforms::GameCenter
