#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"
#include "Runtime/serialization/loading/LoadOperation.h"
#include "Runtime/serialization/scenes/SceneManager.h"

#include <atomic>
#include <cstdint>

// One scene load: the preload thread reads the scene's preload assets, its shared-assets file and the
// scene's objects; the main thread integrates them in slices, holds activation one frame, then activates
// the scene by its mode.
class LoadSceneOperation final : public LoadOperation
{
public:
    LoadSceneOperation(LoadedScene& scene, const char* levelPath, SceneLoadMode mode, bool demandsCompletion);

    bool GetAllowSceneActivation() const override { return m_AllowActivation; }
    void SetAllowSceneActivation(bool allow) override { m_AllowActivation = allow; }
    void RunOnPreloadThread() override;
    bool IntegrateSliced(int32_t timeSliceMs) override;
    void FinishOnMainThread() override;
    bool DemandsCompletion() const override { return m_DemandsCompletion; }

    LoadedScene& GetScene() const { return *m_Scene; }
    SceneLoadMode GetMode() const { return m_Mode; }

private:
    void ReadPreloadData();
    void CloseSceneFiles();
    void RunSceneCallbacksAndAwake();
    void ActivateAdditive();
    void ActivateSingle();
    void ActivateMainData();
    void AwakeSingleScene();
    void ReleaseLoadData();

    LoadedScene* m_Scene;
    EngineString m_LevelPath;
    dynamic_array<int32_t> m_PreloadList;
    ClassOrderPostLoadQueue m_PostLoadQueue;
    SceneLoadMode m_Mode;
    std::atomic<bool> m_AllowActivation{true};
    bool m_ActivationHeld = false;
    bool m_DemandsCompletion;
};
