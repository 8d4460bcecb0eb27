#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <string_view>

// What scene loading asks of the player: the build settings' scene list, the level clock, the quality
// settings, the engine state reset after a scene load and the renderers' update. Installed by the player
// when it starts; without one no scene is listed and these steps are skipped.
class SceneLoadServices
{
public:
    virtual ~SceneLoadServices() = default;

    // The first build index whose scene name equals the name in any ASCII letter case; -1 when none does.
    virtual int32_t FindSceneIndex(std::string_view name) = 0;
    // The scene path's last component without its extension; empty outside the scenes.
    virtual EngineString GetSceneName(int32_t buildIndex) = 0;
    // "mainData" for 0, "level<index - 1>" for the others; empty outside the scenes.
    virtual EngineString GetLevelFileName(int32_t buildIndex) = 0;
    // The time since the level was loaded starts again.
    virtual void RestartLevelTime() = 0;
    // The quality settings' current level is applied again (previous level -1, not expensive).
    virtual void ApplyQualitySettings() = 0;
    virtual void RunAfterSceneLoadSteps() = 0;
    virtual void UpdateAllRenderers() = 0;
};

// The audio module's step when a single load replaces the scene. Installed by the audio module; without
// one the step is skipped.
class AudioSceneChange
{
public:
    virtual ~AudioSceneChange() = default;
    virtual void OnSceneChange() = 0;
};
