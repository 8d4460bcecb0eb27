#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"

#include <cstdint>

// One quality level: the rendering-cost switches readers take from the level in force. A new record holds
// the values of the "Fastest" level.
//
// Stored form (version 2, every field with meta flag 0x800, "softVegetation" 0x801): the name, alignment,
// five ints, three floats, "shadowCascade4Split", four ints, four bools, alignment, "vSyncCount", "lodBias",
// "maximumLODLevel", "particleRaycastBudget", alignment. The vertical sync count is stored after the bools.
struct QualitySetting
{
    EngineString name = "Fastest";
    int32_t pixelLightCount = 0;
    int32_t shadows = 0;
    int32_t shadowResolution = 0;
    int32_t shadowProjection = 1;
    int32_t shadowCascades = 1;
    float shadowDistance = 15.0f;
    float shadowNearPlaneOffset = 2.0f;
    float shadowCascade2Split = 1.0f / 3.0f;
    Vector3f shadowCascade4Split = Vector3f(1.0f / 15.0f, 0.2f, 7.0f / 15.0f);
    int32_t blendWeights = 1;
    int32_t textureQuality = 1;
    int32_t anisotropicTextures = 0;
    int32_t antiAliasing = 0;
    int32_t vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    float lodBias = 0.3f;
    int32_t maximumLODLevel = 0;
    int32_t particleRaycastBudget = 4;

    // Every field into its range: counts and modes to their ranges, cascades and blend weights to 1, 2 or 4,
    // anti-aliasing to 0, 2, 4 or 8, negative distances and a bias not above 0 to 0.
    void Clamp();

    static const char* GetTypeString() { return "QualitySetting"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);
};

// The game's quality levels and the level in force (the global manager of managers-table slot 11). The
// level is chosen when the settings are loaded (the stored index, overridden by the preference
// "OxlenGraphicsQuality") and stays for the process; readers take their values from GetCurrent each time.
//
// Stored form (version 5): the base, "m_CurrentQuality" and "m_QualitySettings" (meta flag 0x800), then
// "m_StrippedMaximumLODLevel". Older data read by name: version 4 or less takes the level from
// "m_DefaultMobileQuality" (2 without it) and gives a list of exactly six levels the default names; version 3
// or less reads the six levels from the fields "Fastest" to "Fantastic"; version 2 or less turns their
// shadow projection to 0.
class alignas(16) QualitySettings : public GlobalGameManager
{
    OXLEN_CLASS(QualitySettings, GlobalGameManager)

public:
    static constexpr int32_t kDefaultLevelCount = 6;
    static constexpr int32_t kGoodLevel = 3;
    static constexpr int32_t kFantasticLevel = 5;
    // The player preference that, when present, selects the level at load.
    static constexpr const char* kQualityPreferenceKey = "OxlenGraphicsQuality";

    using LevelList = dynamic_array<QualitySetting>;

    QualitySettings(MemoryLabel label, ObjectCreationMode mode);

    // The six default levels, "Fastest" to "Fantastic".
    static void MakeDefaultLevels(LevelList& levels);

    // The six default levels with "Fantastic" in force; the stripped LOD floor stays.
    void Reset() override;
    // At least one level (a "Good" one when the list is empty), every field in range, the index in range.
    void CheckConsistency() override;
    // Selects the level (the preference, else the stored index, kept within the list) and applies it. A
    // stored empty list, which no reader could use, is given the "Good" level with a warning.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // Pushes the level in force into the textures (anisotropy, master texture limit) and the level-of-detail
    // manager (bias, maximum level, at least the stripped floor). With expensive, a level whose
    // anti-aliasing or vertical sync differs from the previous level's also re-requests the screen mode.
    void ApplySettings(int32_t previousLevel, bool expensive);
    // Stores the count (when it differs from the one in force), checks consistency, re-requests the
    // screen mode.
    void SetVSyncCount(int32_t count);
    // Requests the pending screen mode, the current one where nothing is pending, so that the display surface
    // takes the new anti-aliasing and vertical sync.
    void ReapplyScreenMode();

    const QualitySetting& GetCurrent() const { return m_QualitySettings[m_CurrentQuality]; }
    int32_t GetCurrentIndex() const { return m_CurrentQuality; }
    const LevelList& GetLevels() const { return m_QualitySettings; }
    LevelList& GetLevels() { return m_QualitySettings; }
    void SetCurrentIndex(int32_t index) { m_CurrentQuality = index; }
    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    // Negative distances store 0.
    void SetShadowDistance(float distance);
    int32_t GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    void SetStrippedMaximumLODLevel(int32_t level) { m_StrippedMaximumLODLevel = level; }

private:
    // The fields of data stored with version 4 or less (read by name only).
    template <typename TransferFunction> void ReadOlderVersions(TransferFunction& transfer);
    QualitySetting& Current() { return m_QualitySettings[m_CurrentQuality]; }

    LevelList m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;
    int32_t m_CurrentQuality = 0;
};

// The settings of managers-table slot 11; FindQualitySettings answers null before they exist.
QualitySettings& GetQualitySettings();
QualitySettings* FindQualitySettings();

void RegisterQualitySettingsClass();
