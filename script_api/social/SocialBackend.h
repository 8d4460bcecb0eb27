#pragma once
#include "Platform/script_runtime/InterfaceCalls.h"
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

// The slots, each X(entry, member, signature) (Platform/script_runtime/InterfaceCalls.h).
#define OXLEN_SOCIAL_BACKEND_SLOTS(X)                                                                        \
    X(get_localUser, get_localUser, SocialLocalUser*())                                                      \
    X(ReportProgress, ReportProgress, void(ScriptingString*, double, SocialBoolCallback*))                   \
    X(LoadAchievementDescriptions, LoadAchievementDescriptions, void(SocialDescriptionsCallback*))           \
    X(ReportScore, ReportScore, void(int64_t, ScriptingString*, SocialBoolCallback*))                        \
    X(CreateLeaderboard, CreateLeaderboard, SocialLeaderboard*())                                            \
    X(ShowAchievementsUI, ShowAchievementsUI, void())                                                        \
    X(Authenticate, Authenticate, void(SocialLocalUser*, SocialBoolCallback*))                               \
    X(LoadAchievements, LoadAchievements, void(SocialAchievementsCallback*))                                 \
    X(LoadScores, LoadScores, void(ScriptingObject*, SocialBoolCallback*))

// C++ callers reach a platform through the call table its class files, one typed function per slot, each
// calling the class's own member; a class files its table with RegisterSocialBackendClass, a class deriving
// from one has its table.
struct SocialBackendCalls
{
    OXLEN_SOCIAL_BACKEND_SLOTS(OXLEN_INTERFACE_CALL_ENTRY)

    // The table of the platform's class; the null-reference error for no platform or a class without one.
    static const SocialBackendCalls* Of(ScriptingObject* platform);
};

template <typename T>
inline constexpr SocialBackendCalls kSocialBackendCallsOf = {
    OXLEN_SOCIAL_BACKEND_SLOTS(OXLEN_INTERFACE_CALL_OF)};

// Registers a class implementing ISocialBackend: the interface, the slot operations under their names, the
// call table.
template <typename T> void RegisterSocialBackendClass(script_runtime::ClassBuilder<T>& builder)
{
    builder
        .Implements(script_runtime::ClassOf<ISocialBackend>())
            OXLEN_SOCIAL_BACKEND_SLOTS(OXLEN_INTERFACE_METHOD)
        .InterfaceCalls(script_runtime::ClassOf<ISocialBackend>(), &kSocialBackendCallsOf<T>);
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
