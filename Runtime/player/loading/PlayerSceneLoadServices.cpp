/*
 * Implements the scene loader's service interface by passing each call on to the player's managers
 * and services, through one static object placed in a service slot. That object keeps no state of
 * its own: it looks its target up again on every call, so a manager may appear or go away while
 * the object stays installed.
 */
#include "Runtime/player/loading/PlayerSceneLoadServices.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/loading/AfterSceneLoadSteps.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/scenes/SceneLoadServices.h"

namespace
{
// Settings and managers that do not exist yet answer no scene and skip their step.
class PlayerSceneLoadServices final : public SceneLoadServices
{
public:
    int32_t FindSceneIndex(std::string_view name) override
    {
        const BuildSettings* settings = FindBuildSettings();
        return settings != nullptr ? settings->FindSceneIndex(name) : -1;
    }
    EngineString GetSceneName(int32_t buildIndex) override
    {
        const BuildSettings* settings = FindBuildSettings();
        return settings != nullptr ? settings->GetSceneName(buildIndex) : EngineString();
    }
    EngineString GetLevelFileName(int32_t buildIndex) override
    {
        const BuildSettings* settings = FindBuildSettings();
        return settings != nullptr ? settings->GetLevelFileName(buildIndex) : EngineString();
    }
    void RestartLevelTime() override
    {
        // GetTimeManager returns a reference and cannot report absence, so the slot is tested
        // first.
        if (HasManagerInSlot(kTimeManagerSlot))
            GetTimeManager().RestartLevelTime();
    }
    void ApplyQualitySettings() override
    {
        if (QualitySettings* settings = FindQualitySettings())
            settings->ApplySettings(-1, false);
    }
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    void RunAfterSceneLoadSteps() override { ::RunAfterSceneLoadSteps(); }
    void UpdateAllRenderers() override
    {
        if (RenderingServices* rendering = ServiceSlot<RenderingServices>::Get())
            rendering->UpdateAllRenderers();
    }
};

// Has static storage, so the slot only borrows its address and removal has nothing to free.
PlayerSceneLoadServices s_SceneLoadServices;
} // namespace

void InstallPlayerSceneLoadServices()
{
    ServiceSlot<SceneLoadServices>::Install(&s_SceneLoadServices);
}

void RemovePlayerSceneLoadServices()
{
    ServiceSlot<SceneLoadServices>::Install(nullptr);
}
