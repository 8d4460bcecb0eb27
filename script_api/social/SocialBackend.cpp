#include "script_api/social/SocialBackend.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Metadata.h"
#include "script_api/social/GameCenterPlatform.h"

#include <utility>
#include <vector>

namespace OxlenEngine::SocialPlatforms
{
namespace
{
using SocialCallsEntry = std::pair<ScriptingClass*, const SocialBackendCalls*>;

std::vector<SocialCallsEntry>& SocialCallsTables()
{
    static std::vector<SocialCallsEntry> tables;
    return tables;
}

[[noreturn]] void RaiseNoPlatform()
{
    script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
}
} // namespace

void AddSocialBackendCalls(ScriptingClass* platformClass, const SocialBackendCalls* table)
{
    for (SocialCallsEntry& entry : SocialCallsTables())
        if (entry.first == platformClass)
        {
            entry.second = table;
            return;
        }
    SocialCallsTables().emplace_back(platformClass, table);
}

const SocialBackendCalls* SocialBackendCalls::Of(ScriptingObject* platform)
{
    if (platform == nullptr)
        RaiseNoPlatform();
    for (ScriptingClass* candidate = platform->GetClass(); candidate != nullptr;
         candidate = candidate->parent)
        for (const SocialCallsEntry& entry : SocialCallsTables())
            if (entry.first == candidate)
                return entry.second;
    RaiseNoPlatform();
}

ISocialBackend* SocialActivePlatform::get_Instance()
{
    if (s_Active == nullptr)
        s_Active = SelectSocialPlatform();
    return s_Active;
}

ISocialBackend* SelectSocialPlatform()
{
    auto* platform = script_runtime::New<GameCenter::GameCenterPlatform>();
    platform->Construct();
    return script_runtime::ObjectAs<ISocialBackend>(platform);
}

void RegisterSocialBackend(script_runtime::ImageBuilder& image)
{
    // A runtime start makes new classes: the tables of the classes before it are forgotten, and so is the
    // platform made of them.
    SocialCallsTables().clear();
    SocialActivePlatform::s_Active = nullptr;
    image.Interface<ISocialBackend>("OxlenEngine.SocialPlatforms", "ISocialBackend")
        .AbstractMethod<SocialLocalUser*()>("get_localUser")
        .AbstractMethod<void(ScriptingString*, double, SocialBoolCallback*)>("ReportProgress")
        .AbstractMethod<void(SocialDescriptionsCallback*)>("LoadAchievementDescriptions")
        .AbstractMethod<void(int64_t, ScriptingString*, SocialBoolCallback*)>("ReportScore")
        .AbstractMethod<SocialLeaderboard*()>("CreateLeaderboard")
        .AbstractMethod<void()>("ShowAchievementsUI")
        .AbstractMethod<void(SocialLocalUser*, SocialBoolCallback*)>("Authenticate")
        .AbstractMethod<void(SocialAchievementsCallback*)>("LoadAchievements")
        .AbstractMethod<void(ScriptingObject*, SocialBoolCallback*)>("LoadScores");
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
