/*
 * Implements the social objects that script code handles (users, achievements, descriptions,
 * scores and leaderboards), the callbacks that deliver them, and their registration. The
 * constructors fill in fields, taking placeholder texts from SocialTexts where the caller gives
 * none. The ToString members turn fields into text with the shared helpers at the top and join the
 * pieces into one script string. Authenticate and LoadScores do no work of their own: they pass
 * the object to the active platform through its call table. RegisterSocialObjects publishes the
 * types under the names script code uses.
 */
#include "script_api/social/SocialObjects.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/social/SocialBackend.h"
#include "script_api/social/SocialTexts.h"
#include "script_api/textures/Textures.h"

#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <string>

namespace OxlenEngine::SocialPlatforms
{
namespace
{
// Ticks are 100 ns long, so ten million make a second. The 64-bit type matters: tick counts for
// present-day dates are far beyond 32 bits.
constexpr int64_t kTicksPerSecond = 10'000'000;
// 1970-01-01 00:00:00 in ticks of 100 ns since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Turns a null pointer into the script's null-reference error. The raise does not return, so
// callers may dereference the pointer on the next line.
void RaiseNullReferenceIfNone(const void* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
}

// Takes no length, so the text must end with a zero byte.
ScriptingString* Literal(const char* text)
{
    return script_runtime::NewStringFromUtf8(text);
}

// The default text forms of the values the text forms join.
std::string TextOf(ScriptingString* text)
{
    // A null string reads as empty, so an object constructed with missing texts can still be
    // printed.
    return text != nullptr ? script_runtime::StringToUtf8(text) : std::string();
}

// Integers have no overload here and go through std::to_string instead: an int argument would be
// ambiguous between the bool and double forms. A C string would silently choose this one and print
// True.
std::string TextOf(bool value)
{
    return value ? "True" : "False";
}

std::string TextOf(double value)
{
    return FormatDouble(value);
}

// The table is indexed by the enum's numeric value, so its order must follow the enum. A number
// outside 0 to 4 is printed as digits: 3 gives "Offline", 7 gives "7".
std::string TextOfState(SocialUserState state)
{
    static constexpr const char* kNames[] = {"Online", "OnlineAndAway", "OnlineAndBusy", "Offline",
                                             "Playing"};
    const auto index = static_cast<int32_t>(state);
    return index >= 0 && index < 5 ? kNames[index] : std::to_string(index);
}

// Same fallback as for the user state: 0 and 1 have names, and a value such as 2 prints as "2".
std::string TextOfUserScope(SocialUserScope scope)
{
    const auto value = static_cast<int32_t>(scope);
    return value == 0 ? "Global" : value == 1 ? "FriendsOnly" : std::to_string(value);
}

// The index is the numeric value again, here from 0 to 2; 3 or -1 prints as the number itself.
std::string TextOfTimeScope(SocialTimeScope scope)
{
    static constexpr const char* kNames[] = {"Today", "Week", "AllTime"};
    const auto index = static_cast<int32_t>(scope);
    return index >= 0 && index < 3 ? kNames[index] : std::to_string(index);
}

// The core library's invariant date form, "MM/dd/yyyy HH:mm:ss".
std::string TextOfDate(ScriptingDateTime date)
{
    // Rounds down to whole seconds, also before 1970, where C++ division rounds towards zero. One
    // tick before the epoch gives quotient 0 and remainder -1, so the result is -1 second and
    // prints as 12/31/1969 23:59:59. Tick 0 divides evenly, needs no correction and prints as
    // 01/01/0001 00:00:00.
    const int64_t seconds = (date.ticks - kUnixEpochTicks) / kTicksPerSecond -
                            ((date.ticks - kUnixEpochTicks) % kTicksPerSecond < 0 ? 1 : 0);
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // Splits the seconds without a time zone shift, so the text shows the clock time the ticks
    // hold. A date from LocalNow already contains the local offset; localtime_r here would add it
    // twice.
    gmtime_r(&time, &parts);
    // Large enough for any result: six ints of at most 11 characters, five separators and the
    // terminator come to 72 bytes.
    char text[96];
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d %02d:%02d:%02d", parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

// Concatenates the parts as given and adds nothing between them; callers list separators and
// labels as parts of their own. The size is passed along, so the string's end does not depend on
// finding a terminator.
ScriptingString* Joined(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += part;
    return script_runtime::NewStringFromUtf8(text.c_str(), text.size());
}

// The present local clock time in whole seconds. tm_gmtoff is the offset east of UTC in seconds,
// so at two hours ahead 7200 is added before the change to ticks. DateFromUnixSeconds adds no such
// offset, so the two kinds of date differ by the local offset for the same moment.
ScriptingDateTime LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ScriptingDateTime{kUnixEpochTicks +
                             (static_cast<int64_t>(now) + local.tm_gmtoff) * kTicksPerSecond};
}

// Makes an array of length 0, not a null reference, so that code reading the length of a fresh
// object's array works. The array class is found from the C++ element type.
template <typename Element> ScriptingArrayOf<Element>* EmptyArrayOf()
{
    return static_cast<ScriptingArrayOf<Element>*>(
        script_runtime::AllocateArray(script_runtime::ClassOfSignatureType<Element>(), 0));
}
} // namespace

// A value-type argument is handed over by address. The address is that of the parameter, which
// lives until InvokeWithArguments returns.
void SocialBoolCallback::Invoke(bool value)
{
    void* arguments[] = {&value};
    InvokeWithArguments(arguments);
}

// An array is a reference type, so its pointer goes into the argument slot itself. Taking its
// address, as the bool form does, would hand the callback the wrong pointer. The three array
// callbacks below follow the same rule.
void SocialProfilesCallback::Invoke(ScriptingArrayOf<SocialUserProfile*>* profiles)
{
    void* arguments[] = {profiles};
    InvokeWithArguments(arguments);
}

void SocialAchievementsCallback::Invoke(ScriptingArrayOf<SocialAchievement*>* achievements)
{
    void* arguments[] = {achievements};
    InvokeWithArguments(arguments);
}

void SocialDescriptionsCallback::Invoke(ScriptingArrayOf<SocialAchievementDescription*>* descriptions)
{
    void* arguments[] = {descriptions};
    InvokeWithArguments(arguments);
}

void SocialScoresCallback::Invoke(ScriptingArrayOf<SocialScore*>* scores)
{
    void* arguments[] = {scores};
    InvokeWithArguments(arguments);
}

// Raises the null-reference error when there is no callback, so a caller for which the callback is
// optional must test for null first.
void CallBack(SocialBoolCallback* callback, bool value)
{
    RaiseNullReferenceIfNone(callback);
    callback->Invoke(value);
}

// Seconds are widened to 64 bits before the multiplication; in 32 bits the product would overflow
// from 215 seconds on. Second 1 becomes 621,355,968,010,000,000 ticks. Negative seconds give dates
// before 1970.
ScriptingDateTime DateFromUnixSeconds(int32_t seconds)
{
    return ScriptingDateTime{kUnixEpochTicks + static_cast<int64_t>(seconds) * kTicksPerSecond};
}

void SocialRange::Construct(int32_t fromValue, int32_t valueCount)
{
    from = fromValue;
    count = valueCount;
}

// The form without arguments: placeholder name and ID, not a friend, offline.
void SocialUserProfile::Construct()
{
    m_UserName = Literal(SocialTexts::kDefaultUserName);
    m_ID = Literal(SocialTexts::kDefaultID);
    m_IsFriend = false;
    m_State = SocialUserState::Offline;
    // Each profile built this way gets a 32 by 32 texture of its own, so changing the image of one
    // does not show in another.
    auto* image = script_runtime::New<Texture2D>();
    image->ConstructWithSize(32, 32);
    m_Image = image;
}

// Stores the arguments as they come and puts no placeholder in for a null, so a profile whose
// photo arrives later can start with a null image and get it through SetImage.
void SocialUserProfile::ConstructWith(ScriptingString* name, ScriptingString* id, bool friendFlag,
                                      SocialUserState state, Texture2D* image)
{
    m_UserName = name;
    m_ID = id;
    m_IsFriend = friendFlag;
    m_State = state;
    m_Image = image;
}

// Joins name, ID, friend flag and state in that order; the image has no text form. A friend in
// state 0 ends with "True", the separator and "Online".
ScriptingString* SocialUserProfile::ToString()
{
    const std::string separator = SocialTexts::kSeparator;
    return Joined({TextOf(m_UserName), separator, TextOf(m_ID), separator, TextOf(m_IsFriend), separator,
                   TextOfState(m_State)});
}

void SocialLocalUser::Construct()
{
    // The base part is set up by an explicit call, since these Construct members do not chain on
    // their own. Without it the name, ID, state and image of the local user would be left unset.
    SocialUserProfile::Construct();
    m_Friends = EmptyArrayOf<SocialUserProfile*>();
    m_Authenticated = false;
    m_Underage = false;
}

// Passes this user as the object to authenticate. The first get_Instance call selects a platform
// if none is active, and the second then finds the same one as receiver. Without a platform, Of
// raises before the slot is reached.
void SocialLocalUser::Authenticate(SocialBoolCallback* callback)
{
    SocialBackendCalls::Of(SocialActivePlatform::get_Instance())
        ->Authenticate(SocialActivePlatform::get_Instance(), this, callback);
}

void SocialAchievement::ConstructWithAll(ScriptingString* id, double percentCompleted, bool completed,
                                         bool hidden, ScriptingDateTime lastReportedDate)
{
    m_ID = id;
    m_PercentCompleted = percentCompleted;
    m_Completed = completed;
    m_Hidden = hidden;
    m_LastReportedDate = lastReportedDate;
}

// Completed is not worked out from the percentage: an achievement made with 100.0 still starts as
// not completed. The date starts at tick 0, which prints as 01/01/0001 00:00:00 and not as a 1970
// date.
void SocialAchievement::ConstructWithProgress(ScriptingString* id, double percentCompleted)
{
    ConstructWithAll(id, percentCompleted, false, false, ScriptingDateTime{0});
}

// Goes through the two-argument form, which goes through the full one, so the defaults for flags
// and date are set in one place.
void SocialAchievement::Construct()
{
    ConstructWithProgress(Literal(SocialTexts::kDefaultAchievementID), 0.0);
}

ScriptingString* SocialAchievement::ToString()
{
    const std::string separator = SocialTexts::kSeparator;
    return Joined({TextOf(m_ID), separator, TextOf(m_PercentCompleted), separator, TextOf(m_Completed),
                   separator, TextOf(m_Hidden), separator, TextOfDate(m_LastReportedDate)});
}

// The two description strings are neighbours of the same type, achieved first; the compiler will
// not notice if a caller swaps them.
void SocialAchievementDescription::Construct(ScriptingString* id, ScriptingString* title, Texture2D* image,
                                             ScriptingString* achieved, ScriptingString* unachieved,
                                             bool hidden, int32_t points)
{
    m_ID = id;
    m_Title = title;
    m_Image = image;
    m_AchievedDescription = achieved;
    m_UnachievedDescription = unachieved;
    m_Hidden = hidden;
    m_Points = points;
}

// Points come before the hidden flag here, the reverse of the constructor's order. The image is
// left out.
ScriptingString* SocialAchievementDescription::ToString()
{
    const std::string separator = SocialTexts::kSeparator;
    return Joined({TextOf(m_ID), separator, TextOf(m_Title), separator, TextOf(m_AchievedDescription),
                   separator, TextOf(m_UnachievedDescription), separator, std::to_string(m_Points), separator,
                   TextOf(m_Hidden)});
}

// Takes three strings and two integers, so check positions when calling: leaderboard, value, user,
// date, formatted value, rank. The formatted value is stored as given and not derived from the
// number.
void SocialScore::ConstructWithAll(ScriptingString* leaderboardID, int64_t value, ScriptingString* userID,
                                   ScriptingDateTime date, ScriptingString* formattedValue, int32_t rank)
{
    m_LeaderboardID = leaderboardID;
    m_Value = value;
    m_UserID = userID;
    m_Date = date;
    m_FormattedValue = formattedValue;
    m_Rank = rank;
}

// For a score made on this device: the placeholder user ID, the local time of the call as date,
// and rank -1. The methods registered below can change its leaderboard and value but not its rank,
// date or user.
void SocialScore::ConstructWithValue(ScriptingString* leaderboardID, int64_t value)
{
    ConstructWithAll(leaderboardID, value, Literal(SocialTexts::kDefaultID), LocalNow(), Literal(""), -1);
}

// Five labels, each ahead of its value: rank, value, leaderboard, user, date. The raw number is
// printed, not the formatted value.
ScriptingString* SocialScore::ToString()
{
    const auto& labels = SocialTexts::kScoreLabels;
    return Joined({labels[0], std::to_string(m_Rank), labels[1], std::to_string(m_Value), labels[2],
                   TextOf(m_LeaderboardID), labels[3], TextOf(m_UserID), labels[4], TextOfDate(m_Date)});
}

void SocialLeaderboard::Construct()
{
    m_ID = Literal(SocialTexts::kDefaultLeaderboardID);
    // Starts at 1 with a count of 10, so the default request covers positions 1 to 10.
    m_Range = SocialRange{1, 10};
    m_UserScope = SocialUserScope::Global;
    m_TimeScope = SocialTimeScope::AllTime;
    m_Loading = false;
    auto* score = script_runtime::New<SocialScore>();
    // The local user's score is a real object from the start, with value 0 and the same
    // placeholder leaderboard ID as the board, so reading it before a load gives no null.
    score->ConstructWithValue(Literal(SocialTexts::kDefaultLeaderboardID), 0);
    m_LocalUserScore = score;
    m_MaxRange = 0;
    // Empty instead of null, because ToString reads the length of this array and of m_UserIDs.
    m_Scores = EmptyArrayOf<SocialScore*>();
    m_Title = Literal(SocialTexts::kDefaultLeaderboardID);
    m_UserIDs = EmptyArrayOf<ScriptingString*>();
}

// Hands the leaderboard itself to the platform, so the platform has its ID, range and scopes to
// read and its setters to store results with. Set the filters before this call.
void SocialLeaderboard::LoadScores(SocialBoolCallback* callback)
{
    SocialBackendCalls::Of(SocialActivePlatform::get_Instance())
        ->LoadScores(SocialActivePlatform::get_Instance(), this, callback);
}

ScriptingString* SocialLeaderboard::ToString()
{
    // These two arrays are dereferenced for their lengths, so a null one must raise the script
    // error before the text is built. Null ID or title strings need no check, since TextOf prints
    // them as empty.
    RaiseNullReferenceIfNone(m_Scores);
    RaiseNullReferenceIfNone(m_UserIDs);
    const auto& labels = SocialTexts::kLeaderboardLabels;
    // Pairs ten labels with ten values, so a value added here needs its own label at the same
    // index. The scores and the user filter appear as counts: ten loaded scores print as 10. The
    // local user's score is not included.
    return Joined({labels[0], TextOf(m_ID),
                   labels[1], TextOf(m_Title),
                   labels[2], TextOf(m_Loading),
                   labels[3], std::to_string(m_Range.from),
                   labels[4], std::to_string(m_Range.count),
                   labels[5], std::to_string(m_MaxRange),
                   labels[6], std::to_string(m_Scores->length),
                   labels[7], TextOfUserScope(m_UserScope),
                   labels[8], TextOfTimeScope(m_TimeScope),
                   labels[9], std::to_string(m_UserIDs->length),
                   "'"});
}

// The quoted names are what script code looks types and members up by, so renaming a C++ member
// must leave its string alone. Enums and the range type come first, a base class before the class
// derived from it, and the delegates last, after the classes their names mention.
void RegisterSocialObjects(script_runtime::ImageBuilder& image)
{
    constexpr const char* kNamespace = "OxlenEngine.SocialPlatforms";
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    // Virtual without a new-slot flag: by the CLI rules such a method takes over the base slot of
    // the same name and signature, so ToString called through a base reference reaches these
    // versions.
    constexpr uint16_t kToString = kMethodAttributePublic | kMethodAttributeVirtual;
    image.Enum<SocialUserState>(kNamespace, "SocialUserState");
    image.Enum<SocialUserScope>(kNamespace, "SocialUserScope");
    image.Enum<SocialTimeScope>(kNamespace, "SocialTimeScope");
    image.ValueType<SocialRange>(kNamespace, "SocialRange")
        .Field<&SocialRange::from>("from")
        .Field<&SocialRange::count>("count")
        .Constructor<&SocialRange::Construct>();
    image.Class<SocialUserProfile, ScriptingObject>(kNamespace, "SocialUserProfile")
        .Field<&SocialUserProfile::m_UserName>("m_UserName", kPrivate)
        .Field<&SocialUserProfile::m_ID>("m_ID", kPrivate)
        .Field<&SocialUserProfile::m_IsFriend>("m_IsFriend", kPrivate)
        .Field<&SocialUserProfile::m_State>("m_State", kPrivate)
        .Field<&SocialUserProfile::m_Image>("m_Image", kPrivate)
        .Constructor<&SocialUserProfile::Construct>()
        .Constructor<&SocialUserProfile::ConstructWith>()
        .Method<&SocialUserProfile::get_userName>("get_userName")
        .Method<&SocialUserProfile::get_id>("get_id")
        .Method<&SocialUserProfile::get_isFriend>("get_isFriend")
        .Method<&SocialUserProfile::get_state>("get_state")
        .Method<&SocialUserProfile::get_image>("get_image")
        .Method<&SocialUserProfile::SetUserName>("SetUserName")
        .Method<&SocialUserProfile::SetUserID>("SetUserID")
        .Method<&SocialUserProfile::SetImage>("SetImage")
        .Method<&SocialUserProfile::ToString>("ToString", kToString);
    // Lists just what the local user adds to SocialUserProfile. It registers no ToString, so it
    // prints as a plain profile, without friends, authenticated or underage.
    image.Class<SocialLocalUser, SocialUserProfile>(kNamespace, "SocialLocalUser")
        .Field<&SocialLocalUser::m_Friends>("m_Friends", kPrivate)
        .Field<&SocialLocalUser::m_Authenticated>("m_Authenticated", kPrivate)
        .Field<&SocialLocalUser::m_Underage>("m_Underage", kPrivate)
        .Constructor<&SocialLocalUser::Construct>()
        .Method<&SocialLocalUser::Authenticate>("Authenticate")
        .Method<&SocialLocalUser::SetFriends>("SetFriends")
        .Method<&SocialLocalUser::SetAuthenticated>("SetAuthenticated")
        .Method<&SocialLocalUser::SetUnderage>("SetUnderage")
        .Method<&SocialLocalUser::get_friends>("get_friends")
        .Method<&SocialLocalUser::get_authenticated>("get_authenticated")
        .Method<&SocialLocalUser::get_underage>("get_underage");
    // The three constructors differ in parameter count: five, two and none. ID and percentage have
    // setters, while completed, hidden and the date can be read but are set by construction.
    image.Class<SocialAchievement, ScriptingObject>(kNamespace, "SocialAchievement")
        .Field<&SocialAchievement::m_Completed>("m_Completed", kPrivate)
        .Field<&SocialAchievement::m_Hidden>("m_Hidden", kPrivate)
        .Field<&SocialAchievement::m_LastReportedDate>("m_LastReportedDate", kPrivate)
        .Field<&SocialAchievement::m_ID>("m_ID", kPrivate)
        .Field<&SocialAchievement::m_PercentCompleted>("m_PercentCompleted", kPrivate)
        .Constructor<&SocialAchievement::ConstructWithAll>()
        .Constructor<&SocialAchievement::ConstructWithProgress>()
        .Constructor<&SocialAchievement::Construct>()
        .Method<&SocialAchievement::get_id>("get_id")
        .Method<&SocialAchievement::set_id>("set_id")
        .Method<&SocialAchievement::get_percentCompleted>("get_percentCompleted")
        .Method<&SocialAchievement::set_percentCompleted>("set_percentCompleted")
        .Method<&SocialAchievement::get_completed>("get_completed")
        .Method<&SocialAchievement::get_hidden>("get_hidden")
        .Method<&SocialAchievement::get_lastReportedDate>("get_lastReportedDate")
        .Method<&SocialAchievement::ToString>("ToString", kToString);
    // SetImage is there because the image can arrive after the description was built. Apart from
    // the image and the ID, the values have getters and no setters.
    image.Class<SocialAchievementDescription, ScriptingObject>(kNamespace, "SocialAchievementDescription")
        .Field<&SocialAchievementDescription::m_Title>("m_Title", kPrivate)
        .Field<&SocialAchievementDescription::m_Image>("m_Image", kPrivate)
        .Field<&SocialAchievementDescription::m_AchievedDescription>("m_AchievedDescription", kPrivate)
        .Field<&SocialAchievementDescription::m_UnachievedDescription>("m_UnachievedDescription", kPrivate)
        .Field<&SocialAchievementDescription::m_Hidden>("m_Hidden", kPrivate)
        .Field<&SocialAchievementDescription::m_Points>("m_Points", kPrivate)
        .Field<&SocialAchievementDescription::m_ID>("m_ID", kPrivate)
        .Constructor<&SocialAchievementDescription::Construct>()
        .Method<&SocialAchievementDescription::SetImage>("SetImage")
        .Method<&SocialAchievementDescription::get_id>("get_id")
        .Method<&SocialAchievementDescription::set_id>("set_id")
        .Method<&SocialAchievementDescription::get_title>("get_title")
        .Method<&SocialAchievementDescription::get_image>("get_image")
        .Method<&SocialAchievementDescription::get_achievedDescription>("get_achievedDescription")
        .Method<&SocialAchievementDescription::get_unachievedDescription>("get_unachievedDescription")
        .Method<&SocialAchievementDescription::get_hidden>("get_hidden")
        .Method<&SocialAchievementDescription::get_points>("get_points")
        .Method<&SocialAchievementDescription::ToString>("ToString", kToString);
    // There is no constructor without arguments: a score needs at least a leaderboard ID and a
    // value.
    image.Class<SocialScore, ScriptingObject>(kNamespace, "SocialScore")
        .Field<&SocialScore::m_Date>("m_Date", kPrivate)
        .Field<&SocialScore::m_FormattedValue>("m_FormattedValue", kPrivate)
        .Field<&SocialScore::m_UserID>("m_UserID", kPrivate)
        .Field<&SocialScore::m_Rank>("m_Rank", kPrivate)
        .Field<&SocialScore::m_LeaderboardID>("m_LeaderboardID", kPrivate)
        .Field<&SocialScore::m_Value>("m_Value", kPrivate)
        .Constructor<&SocialScore::ConstructWithAll>()
        .Constructor<&SocialScore::ConstructWithValue>()
        .Method<&SocialScore::get_leaderboardID>("get_leaderboardID")
        .Method<&SocialScore::set_leaderboardID>("set_leaderboardID")
        .Method<&SocialScore::get_value>("get_value")
        .Method<&SocialScore::set_value>("set_value")
        .Method<&SocialScore::get_rank>("get_rank")
        .Method<&SocialScore::get_date>("get_date")
        .Method<&SocialScore::get_formattedValue>("get_formattedValue")
        .Method<&SocialScore::get_userID>("get_userID")
        .Method<&SocialScore::ToString>("ToString", kToString);
    // The setters fall into two groups: ID, user filter, scopes and range describe what to load,
    // while scores, title, maximum range and the local user's score hold results. The loading flag
    // has a getter here but no setter.
    image.Class<SocialLeaderboard, ScriptingObject>(kNamespace, "SocialLeaderboard")
        .Field<&SocialLeaderboard::m_Loading>("m_Loading", kPrivate)
        .Field<&SocialLeaderboard::m_LocalUserScore>("m_LocalUserScore", kPrivate)
        .Field<&SocialLeaderboard::m_MaxRange>("m_MaxRange", kPrivate)
        .Field<&SocialLeaderboard::m_Scores>("m_Scores", kPrivate)
        .Field<&SocialLeaderboard::m_Title>("m_Title", kPrivate)
        .Field<&SocialLeaderboard::m_UserIDs>("m_UserIDs", kPrivate)
        .Field<&SocialLeaderboard::m_ID>("m_ID", kPrivate)
        .Field<&SocialLeaderboard::m_UserScope>("m_UserScope", kPrivate)
        .Field<&SocialLeaderboard::m_Range>("m_Range", kPrivate)
        .Field<&SocialLeaderboard::m_TimeScope>("m_TimeScope", kPrivate)
        .Constructor<&SocialLeaderboard::Construct>()
        .Method<&SocialLeaderboard::SetUserFilter>("SetUserFilter")
        .Method<&SocialLeaderboard::GetUserFilter>("GetUserFilter")
        .Method<&SocialLeaderboard::LoadScores>("LoadScores")
        .Method<&SocialLeaderboard::SetLocalUserScore>("SetLocalUserScore")
        .Method<&SocialLeaderboard::SetMaxRange>("SetMaxRange")
        .Method<&SocialLeaderboard::SetScores>("SetScores")
        .Method<&SocialLeaderboard::SetTitle>("SetTitle")
        .Method<&SocialLeaderboard::get_id>("get_id")
        .Method<&SocialLeaderboard::set_id>("set_id")
        .Method<&SocialLeaderboard::get_userScope>("get_userScope")
        .Method<&SocialLeaderboard::set_userScope>("set_userScope")
        .Method<&SocialLeaderboard::get_range>("get_range")
        .Method<&SocialLeaderboard::set_range>("set_range")
        .Method<&SocialLeaderboard::get_timeScope>("get_timeScope")
        .Method<&SocialLeaderboard::set_timeScope>("set_timeScope")
        .Method<&SocialLeaderboard::get_localUserScore>("get_localUserScore")
        .Method<&SocialLeaderboard::get_loading>("get_loading")
        .Method<&SocialLeaderboard::get_title>("get_title")
        .Method<&SocialLeaderboard::get_scores>("get_scores")
        .Method<&SocialLeaderboard::get_maxRange>("get_maxRange")
        .Method<&SocialLeaderboard::ToString>("ToString", kToString);
    // The delegate classes are named as closed generic types: `1 is the number of type parameters,
    // followed by the argument's full name, with [] for an array. Those names must match the
    // namespace and class names registered above.
    RegisterDelegateClass<SocialBoolCallback>(image, "System", "Action`1<System.Boolean>");
    RegisterDelegateClass<SocialProfilesCallback>(
        image, "System", "Action`1<OxlenEngine.SocialPlatforms.SocialUserProfile[]>");
    RegisterDelegateClass<SocialAchievementsCallback>(
        image, "System", "Action`1<OxlenEngine.SocialPlatforms.SocialAchievement[]>");
    RegisterDelegateClass<SocialDescriptionsCallback>(
        image, "System", "Action`1<OxlenEngine.SocialPlatforms.SocialAchievementDescription[]>");
    RegisterDelegateClass<SocialScoresCallback>(image, "System",
                                                "Action`1<OxlenEngine.SocialPlatforms.SocialScore[]>");
}
} // namespace OxlenEngine::SocialPlatforms
