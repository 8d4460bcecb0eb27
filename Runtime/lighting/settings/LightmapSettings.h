#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/lighting/settings/GISettings.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/services/RenderLoopLightingServices.h"

#include <cstdint>
#include <utility>

class PostLoadQueue;
class Texture;
class Texture2D;

// One baked lightmap: its colour texture and its indirect (directional) texture.
struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);
};

// The per-scene manager of baked and realtime global illumination (class 157, slot 23 of the managers
// table): the scene's lightmaps with their device texture IDs, their mode, the GI settings, the light probes,
// the scene's GI system mapping and the share of processor time of the GI workers.
//
// Stored form, version 5: "m_EnlightenSceneMapping", "m_LightProbes", "m_Lightmaps", "m_LightmapsMode"
// (then align), "m_GISettings", "m_RuntimeCPUUsage". The guided read gives files up to version 3 mode 1 and
// files up to version 1 baked lightmaps on and realtime ones off.
class LightmapSettings : public LevelGameManager
{
    OXLEN_CLASS(LightmapSettings, LevelGameManager)

public:
    static constexpr int32_t kCurrentVersion = 5;
    static constexpr int32_t kDefaultLightmapsMode = 1;
    static constexpr int32_t kDefaultRuntimeCPUUsage = 25;

    LightmapSettings(MemoryLabel label, ObjectCreationMode mode);

    // The mode, the CPU usage and the GI settings back to their defaults; the lists stay.
    void Reset() override;
    // Builds the lightmaps' texture IDs; the load mode is not used.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    const GISettings& GetGISettings() const { return m_GISettings; }
    GISettings& GetGISettings() { return m_GISettings; }
    int32_t GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int32_t mode) { m_LightmapsMode = mode; }
    int32_t GetRuntimeCPUUsage() const { return m_RuntimeCPUUsage; }
    const dynamic_array<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    dynamic_array<LightmapData>& GetLightmaps() { return m_Lightmaps; }
    int32_t GetLightProbesID() const { return m_LightProbes.GetInstanceID(); }
    void SetLightProbesID(int32_t instanceID) { m_LightProbes.SetInstanceID(instanceID); }
    const EnlightenSceneMapping& GetEnlightenSceneMapping() const { return m_EnlightenSceneMapping; }
    EnlightenSceneMapping& GetEnlightenSceneMapping() { return m_EnlightenSceneMapping; }

    // Per lightmap the device texture IDs of its colour and its indirect texture, the built-in black
    // texture's for a texture that does not resolve (the entry stays, so indices keep their lightmap).
    void UpdateLightmapTextureIDs();
    const dynamic_array<LightmapTextureIDs>& GetLightmapTextureIDs() const { return m_LightmapTextureIDs; }
    // The GI runtime's output textures per system atlas (lightmap, directionality, normal).
    void SetRealtimeLightmapTextureIDs(const LightmapTextureIDs* textures, size_t count);
    const dynamic_array<LightmapTextureIDs>& GetRealtimeLightmapTextureIDs() const
    {
        return m_RealtimeLightmapTextureIDs;
    }

    // The light probe asset, loaded when needed; null for a null or unresolvable reference.
    LightProbes* GetLightProbes() const;
    bool HasLightProbePositions() const;
    bool HasLightProbeTetrahedra() const;
    // A probe's lighting, its realtime part scaled by the indirect output scale.
    bool GetLightProbe(int32_t probeIndex, SphericalHarmonicsL2& coefficients) const;
    // The probes' blend at the position from the cached cell (written back), the realtime part scaled alike;
    // false without a probe asset.
    bool GetInterpolatedLightProbe(const Vector3f& position, int32_t& cellIndex,
                                   SphericalHarmonicsL2& coefficients) const;

    // The first lightmap's decode values (its usage mode, its linear flag only in linear colour space);
    // those of usage mode 0 without one.
    Vector4f GetLightmapDecodeValues() const;
    // The realtime lightmaps' decode values.
    static Vector4f GetRealtimeLightmapDecodeValues();

    // The lightmaps each scene contributed, in load order.
    const dynamic_array<SceneIndexRange>& GetSceneLightmapRanges() const { return m_SceneLightmapRanges; }
    // The scene's lightmap range; -1 when it has none.
    int32_t FindSceneRange(int32_t sceneHandle) const;
    // The loaded scene as the only one: one range of all systems and, when there are lightmaps, of all
    // lightmaps (the lightmap ranges stay as they are without lightmaps).
    void SetSingleScene(int32_t sceneHandle);
    // Merges the lightmap settings among the queue's managers (the first that resolves to lightmap settings)
    // into these: the new renderers' lightmap indices moved behind the current lightmaps and atlases (no
    // index moves past 0xFFFD), the lightmaps and systems appended, the probes replaced when the loaded
    // settings name some; the loaded settings are destroyed. A different lightmaps mode is warned about
    // when the loaded scene brings lightmaps or systems; this mode stays.
    void MergeLoadedScene(int32_t sceneHandle, PostLoadQueue& queue);
    // Appends the scene's lightmaps with their range; refused with an error when the total would pass 65533.
    void AppendLightmaps(int32_t sceneHandle, const dynamic_array<LightmapData>& lightmaps);
    // Removes the scene's lightmaps and range; answers the index from which the later scenes' lightmap
    // indices move and by how much (kNoLightmapIndexThreshold, 0 for none: no range or the last one).
    std::pair<uint32_t, int32_t> RemoveLightmaps(int32_t sceneHandle);

    // The settings as the render loops read them, refreshed by the call.
    const LightmapSettingsView& GetView();

    OXLEN_DECLARE_TRANSFER

private:
    template <typename TransferFunction> void ApplyStoredVersionRules(TransferFunction& transfer);

    dynamic_array<LightmapTextureIDs> m_LightmapTextureIDs{kMemDynamicArray};
    dynamic_array<LightmapTextureIDs> m_RealtimeLightmapTextureIDs{kMemDynamicArray};
    PPtr<LightProbes> m_LightProbes;
    dynamic_array<LightmapData> m_Lightmaps{kMemDynamicArray};
    // The lightmaps each additively loaded scene appended.
    dynamic_array<SceneIndexRange> m_SceneLightmapRanges{kMemDynamicArray};
    int32_t m_LightmapsMode = kDefaultLightmapsMode;
    GISettings m_GISettings;
    EnlightenSceneMapping m_EnlightenSceneMapping;
    int32_t m_RuntimeCPUUsage = kDefaultRuntimeCPUUsage;
    LightmapSettingsView m_View;
};

// A texture's device texture ID, the built-in black texture's for null.
int32_t GetTextureIDOrBlack(const Texture* texture);

// The current scene's lightmap settings (slot 23); null while the slot is empty.
LightmapSettings* GetLightmapSettings();
// The light probe asset of the current scene's lightmap settings; null without lightmap settings or asset.
LightProbes* GetLightProbes();
// The GI settings of the current scene's lightmap settings, read afresh on every call; null while slot 23
// is empty.
const GISettings* GetGISettings();

void RegisterLightmapSettingsClass();
