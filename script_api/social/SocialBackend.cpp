/*
 * Finds the active social platform, creating it on first use, and forwards the static SocialApi
 * calls to it. A forwarded call asks get_Instance for the platform, asks SocialBackendCalls::Of
 * for the call table of its class, then goes through the slot with the platform as first argument.
 * The shared state is s_Active, which RegisterSocialBackend clears, so a platform made or set
 * before registration is dropped.
 */
#include "script_api/social/SocialBackend.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Metadata.h"
#include "script_api/social/GameCenterPlatform.h"

namespace OxlenEngine::SocialPlatforms
{
namespace
{
// Marked noreturn because Of goes on to return its table: callers use that result without a null
// check.
[[noreturn]] void RaiseNoPlatform()
{
    script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
}
} // namespace

const SocialBackendCalls* SocialBackendCalls::Of(ScriptingObject* platform)
{
    const SocialBackendCalls* calls =
        script_runtime::InterfaceCallsOf<ISocialBackend, SocialBackendCalls>(platform);
    if (calls == nullptr)
        RaiseNoPlatform();
    return calls;
}

// The selected platform stays in s_Active, so later calls return the same object until
// set_Instance or a new registration changes it.
ISocialBackend* SocialActivePlatform::get_Instance()
{
    if (s_Active == nullptr)
        s_Active = SelectSocialPlatform();
    return s_Active;
}

ISocialBackend* SelectSocialPlatform()
{
    auto* platform = script_runtime::New<GameCenter::GameCenterPlatform>();
    // New and Construct are separate steps; the platform has to be constructed before it is
    // returned, since a forwarded call can follow at once.
    platform->Construct();
    return script_runtime::ObjectAs<ISocialBackend>(platform);
}

void RegisterSocialBackend(script_runtime::ImageBuilder& image)
{
    // A runtime start makes new classes: the platform made of the classes before it is forgotten.
    SocialActivePlatform::s_Active = nullptr;
    // The slot list that lays out SocialBackendCalls also produces the interface's abstract
    // methods, so both keep the same order. Add or move a slot in the macro, not here.
    image.Interface<ISocialBackend>("OxlenEngine.SocialPlatforms", "ISocialBackend")
        OXLEN_SOCIAL_BACKEND_SLOTS(OXLEN_INTERFACE_ABSTRACT_METHOD);
    // Sealed together with abstract is how CLI metadata marks a static class. s_Active is
    // registered by address, so the script field and the C++ variable share one storage.
    image
        .Class<SocialActivePlatform, ScriptingObject>("OxlenEngine.SocialPlatforms", "SocialActivePlatform",
                                                      kTypeAttributePublic | kTypeAttributeSealed |
                                                          kTypeAttributeAbstract)
        .StaticField("s_Active", &SocialActivePlatform::s_Active,
                     kFieldAttributePrivate | kFieldAttributeStatic)
        .Method<&SocialActivePlatform::get_Instance>("get_Instance");
}
} // namespace OxlenEngine::SocialPlatforms

namespace OxlenEngine
{
namespace
{
// Gives the platform as the plain object type that Of and the slots take. Callers hold it in a
// local, so the table and the receiver belong to the same object.
ScriptingObject* ActivePlatformObject()
{
    return SocialPlatforms::SocialActivePlatform::get_Instance();
}
} // namespace

SocialPlatforms::ISocialBackend* SocialApi::get_Active()
{
    return SocialPlatforms::SocialActivePlatform::get_Instance();
}

SocialPlatforms::SocialLocalUser* SocialApi::get_localUser()
{
    ScriptingObject* platform = ActivePlatformObject();
    return SocialPlatforms::SocialBackendCalls::Of(platform)->get_localUser(platform);
}

void SocialApi::ReportProgress(ScriptingString* id, double progress,
                               SocialPlatforms::SocialBoolCallback* callback)
{
    ScriptingObject* platform = ActivePlatformObject();
    SocialPlatforms::SocialBackendCalls::Of(platform)->ReportProgress(platform, id, progress, callback);
}

void SocialApi::LoadAchievementDescriptions(SocialPlatforms::SocialDescriptionsCallback* callback)
{
    ScriptingObject* platform = ActivePlatformObject();
    SocialPlatforms::SocialBackendCalls::Of(platform)->LoadAchievementDescriptions(platform, callback);
}

void SocialApi::ReportScore(int64_t score, ScriptingString* board,
                            SocialPlatforms::SocialBoolCallback* callback)
{
    ScriptingObject* platform = ActivePlatformObject();
    SocialPlatforms::SocialBackendCalls::Of(platform)->ReportScore(platform, score, board, callback);
}

SocialPlatforms::SocialLeaderboard* SocialApi::CreateLeaderboard()
{
    ScriptingObject* platform = ActivePlatformObject();
    return SocialPlatforms::SocialBackendCalls::Of(platform)->CreateLeaderboard(platform);
}

void SocialApi::ShowPlatformView()
{
    ScriptingObject* platform = ActivePlatformObject();
    SocialPlatforms::SocialBackendCalls::Of(platform)->ShowAchievementsUI(platform);
}

void SocialApi::LoadAchievements(SocialPlatforms::SocialAchievementsCallback* callback)
{
    ScriptingObject* platform = ActivePlatformObject();
    SocialPlatforms::SocialBackendCalls::Of(platform)->LoadAchievements(platform, callback);
}

// Two members are registered under two names: get_localUser also as GetLocalUser, and
// ShowPlatformView also as ShowAchievementsUI. Both names of a pair run the same C++ function.
void RegisterSocialApi(script_runtime::ImageBuilder& image)
{
    image
        .Class<SocialApi, ScriptingObject>(
            "OxlenEngine", "SocialApi", kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract)
        .Method<&SocialApi::get_Active>("get_Active")
        .Method<&SocialApi::get_localUser>("get_localUser")
        .Method<&SocialApi::get_localUser>("GetLocalUser")
        .Method<&SocialApi::ReportProgress>("ReportProgress")
        .Method<&SocialApi::LoadAchievementDescriptions>("LoadAchievementDescriptions")
        .Method<&SocialApi::ReportScore>("ReportScore")
        .Method<&SocialApi::CreateLeaderboard>("CreateLeaderboard")
        .Method<&SocialApi::ShowPlatformView>("ShowPlatformView")
        .Method<&SocialApi::ShowPlatformView>("ShowAchievementsUI")
        .Method<&SocialApi::LoadAchievements>("LoadAchievements");
}
} // namespace OxlenEngine
