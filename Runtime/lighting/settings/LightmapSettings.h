#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/lighting/settings/GISettings.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class Texture2D;

// The light probe asset a scene refers to, by its stored type; the class itself comes with the light probes.
struct PendingLightProbes
{
    static constexpr const char* kClassName = "LightProbes";
};

// One baked lightmap: its colour texture and its indirect (directional) texture.
struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
};

// The per-scene manager of baked and realtime global illumination (class 157, slot 23 of the managers
// table): the scene's lightmaps, their mode, the GI settings, the light probes, the scene's GI system mapping
// and the share of processor time of the GI workers. Construction and reset are built here; loading, the
// lightmaps' handling and the GI runtime come with the lighting runtime, which also registers the class.
class LightmapSettings : public LevelGameManager
{
    OXLEN_CLASS(LightmapSettings, LevelGameManager)

public:
    static constexpr int32_t kDefaultLightmapsMode = 1;
    static constexpr int32_t kDefaultRuntimeCPUUsage = 25;

    LightmapSettings(MemoryLabel label, ObjectCreationMode mode);

    // The mode, the CPU usage and the GI settings back to their defaults; the lists stay.
    void Reset() override;

    const GISettings& GetGISettings() const { return m_GISettings; }
    GISettings& GetGISettings() { return m_GISettings; }
    int32_t GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int32_t mode) { m_LightmapsMode = mode; }
    int32_t GetRuntimeCPUUsage() const { return m_RuntimeCPUUsage; }
    const dynamic_array<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    dynamic_array<LightmapData>& GetLightmaps() { return m_Lightmaps; }
    int32_t GetLightProbesID() const { return m_LightProbes.GetInstanceID(); }
    const EnlightenSceneMapping& GetEnlightenSceneMapping() const { return m_EnlightenSceneMapping; }

private:
    // Per lightmap the texture IDs of the colour texture (low half) and of the indirect one (high half),
    // built when the lightmaps are loaded.
    dynamic_array<uint64_t> m_LightmapTexturePairs{kMemDynamicArray};
    // Per realtime GI system three texture IDs, set by the GI runtime.
    dynamic_array<uint32_t> m_RealtimeGITextures{kMemDynamicArray};
    PPtr<PendingLightProbes> m_LightProbes;
    dynamic_array<LightmapData> m_Lightmaps{kMemDynamicArray};
    // The lightmaps each additively loaded scene appended.
    dynamic_array<SceneIndexRange> m_AddedSceneLightmaps{kMemDynamicArray};
    int32_t m_LightmapsMode = kDefaultLightmapsMode;
    GISettings m_GISettings;
    EnlightenSceneMapping m_EnlightenSceneMapping;
    int32_t m_RuntimeCPUUsage = kDefaultRuntimeCPUUsage;
};

// The current scene's lightmap settings (slot 23); null while the slot is empty.
LightmapSettings* GetLightmapSettings();
// The GI settings of the current scene's lightmap settings, read afresh on every call; null while slot 23
// is empty.
const GISettings* GetGISettings();
