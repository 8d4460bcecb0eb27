#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/social/SocialObjects.h"

#include <cstdint>

namespace OxlenEngine::SocialPlatforms
{
// ISocialBackend, the interface every social platform implements, in slot order: 0 the local user, 1 report
// progress (percent), 2 load achievement descriptions, 3 report score, 4 create leaderboard, 5 the
// platform's achievements view, 6 authenticate, 7 load achievements, 8 load a leaderboard's scores.
struct ISocialBackend : script_runtime::ScriptInterface
{
};

// C++ callers reach a platform through its class's call table, one typed function per slot, each calling
// the class's own member; a class registers its table with RegisterSocialBackendClass, a class without one
// is found by its nearest registered base.
struct SocialBackendCalls
{
    SocialLocalUser* (*get_localUser)(ScriptingObject* self);
    void (*ReportProgress)(ScriptingObject* self, ScriptingString* id, double progress,
                           SocialBoolCallback* callback);
    void (*LoadAchievementDescriptions)(ScriptingObject* self, SocialDescriptionsCallback* callback);
    void (*ReportScore)(ScriptingObject* self, int64_t score, ScriptingString* board,
                        SocialBoolCallback* callback);
    SocialLeaderboard* (*CreateLeaderboard)(ScriptingObject* self);
    void (*ShowAchievementsUI)(ScriptingObject* self);
    void (*Authenticate)(ScriptingObject* self, SocialLocalUser* user, SocialBoolCallback* callback);
    void (*LoadAchievements)(ScriptingObject* self, SocialAchievementsCallback* callback);
    void (*LoadScores)(ScriptingObject* self, ScriptingObject* board, SocialBoolCallback* callback);

    // The table of the platform's class; the null-reference error for no platform or a class without one.
    static const SocialBackendCalls* Of(ScriptingObject* platform);
};

template <typename T>
inline constexpr SocialBackendCalls kSocialBackendCallsOf = {
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_localUser(); },
    [](ScriptingObject* self, ScriptingString* id, double progress, SocialBoolCallback* callback)
    { static_cast<T*>(self)->ReportProgress(id, progress, callback); },
    [](ScriptingObject* self, SocialDescriptionsCallback* callback)
    { static_cast<T*>(self)->LoadAchievementDescriptions(callback); },
    [](ScriptingObject* self, int64_t score, ScriptingString* board, SocialBoolCallback* callback)
    { static_cast<T*>(self)->ReportScore(score, board, callback); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->CreateLeaderboard(); },
    [](ScriptingObject* self) { static_cast<T*>(self)->ShowAchievementsUI(); },
    [](ScriptingObject* self, SocialLocalUser* user, SocialBoolCallback* callback)
    { static_cast<T*>(self)->Authenticate(user, callback); },
    [](ScriptingObject* self, SocialAchievementsCallback* callback)
    { static_cast<T*>(self)->LoadAchievements(callback); },
    [](ScriptingObject* self, ScriptingObject* board, SocialBoolCallback* callback)
    { static_cast<T*>(self)->LoadScores(board, callback); },
};

// Files the class's table (a later table of the class replaces it).
void AddSocialBackendCalls(ScriptingClass* platformClass, const SocialBackendCalls* table);

// Registers a class implementing ISocialBackend: the interface, the slot operations under their names, the
// call table.
template <typename T> void RegisterSocialBackendClass(script_runtime::ClassBuilder<T>& builder)
{
    builder.Implements(script_runtime::ClassOf<ISocialBackend>())
        .template Method<&T::get_localUser>("get_localUser")
        .template Method<&T::ReportProgress>("ReportProgress")
        .template Method<&T::LoadAchievementDescriptions>("LoadAchievementDescriptions")
        .template Method<&T::ReportScore>("ReportScore")
        .template Method<&T::CreateLeaderboard>("CreateLeaderboard")
        .template Method<&T::ShowAchievementsUI>("ShowAchievementsUI")
        .template Method<&T::Authenticate>("Authenticate")
        .template Method<&T::LoadAchievements>("LoadAchievements")
        .template Method<&T::LoadScores>("LoadScores");
    AddSocialBackendCalls(script_runtime::ClassOf<T>(), &kSocialBackendCallsOf<T>);
}

// The active social platform, made on first use by the platform selection.
struct SocialActivePlatform : ScriptingObject
{
    static inline ISocialBackend* s_Active = nullptr;

    static ISocialBackend* get_Instance();
    // Replaces the active platform (tests give it a platform of their own; null makes the next use select
    // again).
    static void set_Instance(ISocialBackend* platform) { s_Active = platform; }
};

// The platform selection: always a new Game Center platform.
ISocialBackend* SelectSocialPlatform();

// The interface with its slots, then SocialActivePlatform; registered before any class implementing it.
void RegisterSocialBackend(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine::SocialPlatforms

namespace OxlenEngine
{
// The static entry to the active social platform: each member forwards to its slot of ISocialBackend; no
// active platform raises the null-reference error before forwarding.
struct SocialApi : ScriptingObject
{
    static SocialPlatforms::ISocialBackend* get_Active();
    static SocialPlatforms::SocialLocalUser* get_localUser();
    static void ReportProgress(ScriptingString* id, double progress,
                               SocialPlatforms::SocialBoolCallback* callback);
    static void LoadAchievementDescriptions(SocialPlatforms::SocialDescriptionsCallback* callback);
    static void ReportScore(int64_t score, ScriptingString* board,
                            SocialPlatforms::SocialBoolCallback* callback);
    static SocialPlatforms::SocialLeaderboard* CreateLeaderboard();
    // The platform's standard view: its achievements view.
    static void ShowPlatformView();
    static void LoadAchievements(SocialPlatforms::SocialAchievementsCallback* callback);
};

void RegisterSocialApi(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
