/*
 * Keeps the list of quality levels and the index of the one in force, and pushes that level's
 * values to the texture, rendering and screen services. Loading runs in two steps: Transfer fills
 * the index and the list, converting older layouts, then AwakeFromLoad settles the index and calls
 * ApplySettings. GetCurrent indexes the list without a check, so an empty list or an index outside
 * it has to be repaired first; AwakeFromLoad and CheckConsistency both do that. The setters for
 * vertical sync and shadow distance write into the level in force itself, so the list carries the
 * change from then on.
 */
#include "Runtime/player/settings/QualitySettings.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/platform_ios/PlayerPreferences.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/player/services/TextureServices.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
// The meta flag the stored trees carry on the level list and every field of a level.
constexpr TransferMetaFlags kQualityFieldFlags = 0x800;
// Differs from the flags of the other fields by the lowest bit and is used for "softVegetation"
// alone.
constexpr TransferMetaFlags kSoftVegetationFlags = 0x801;

// The order matches the rows of the value table in MakeDefaultLevels. The same strings are the
// field names under which version 3 or less stored its levels, so changing one stops that level
// from being found in old data.
constexpr const char* kDefaultLevelNames[QualitySettings::kDefaultLevelCount] = {
    "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};

// 1, 2 or 4: values above 4 become 4, 3 becomes 2, values below 1 become 1.
int32_t ClampToOneTwoOrFour(int32_t value)
{
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

// Rounds down to a supported sample count: 1 gives 0, 3 gives 2, 7 gives 4 and 16 gives 8.
int32_t ClampAntiAliasing(int32_t samples)
{
    if (samples <= 1)
        return 0;
    if (samples < 4)
        return 2;
    if (samples < 8)
        return 4;
    return 8;
}

float AtLeastZero(float value)
{
    return value < 0.0f ? 0.0f : value;
}
} // namespace

// Brings each limited field into its range on its own, without comparing fields. The cascade
// splits, the bools and the particle raycast budget have no limit here and stay as they are.
void QualitySetting::Clamp()
{
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = ClampToOneTwoOrFour(shadowCascades);
    shadowDistance = AtLeastZero(shadowDistance);
    shadowNearPlaneOffset = AtLeastZero(shadowNearPlaneOffset);
    blendWeights = ClampToOneTwoOrFour(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 3);
    antiAliasing = ClampAntiAliasing(antiAliasing);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    // The negated test also catches NaN, which a plain "below zero" test would let through.
    if (!(lodBias > 0.0f))
        lodBias = 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}

template <typename TransferFunction> void QualitySetting::Transfer(TransferFunction& transfer)
{
    // The order of the calls below is the stored layout, so moving, adding or dropping one changes
    // the format and needs a new version with a reading path for the old one.
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kQualityFieldFlags);
    transfer.Align();
    transfer.Transfer(pixelLightCount, "pixelLightCount", kQualityFieldFlags);
    transfer.Transfer(shadows, "shadows", kQualityFieldFlags);
    transfer.Transfer(shadowResolution, "shadowResolution", kQualityFieldFlags);
    transfer.Transfer(shadowProjection, "shadowProjection", kQualityFieldFlags);
    transfer.Transfer(shadowCascades, "shadowCascades", kQualityFieldFlags);
    transfer.Transfer(shadowDistance, "shadowDistance", kQualityFieldFlags);
    transfer.Transfer(shadowNearPlaneOffset, "shadowNearPlaneOffset", kQualityFieldFlags);
    transfer.Transfer(shadowCascade2Split, "shadowCascade2Split", kQualityFieldFlags);
    transfer.Transfer(shadowCascade4Split, "shadowCascade4Split", kQualityFieldFlags);
    transfer.Transfer(blendWeights, "blendWeights", kQualityFieldFlags);
    transfer.Transfer(textureQuality, "textureQuality", kQualityFieldFlags);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kQualityFieldFlags);
    transfer.Transfer(antiAliasing, "antiAliasing", kQualityFieldFlags);
    transfer.Transfer(softParticles, "softParticles", kQualityFieldFlags);
    transfer.Transfer(softVegetation, "softVegetation", kSoftVegetationFlags);
    transfer.Transfer(realtimeReflectionProbes, "realtimeReflectionProbes", kQualityFieldFlags);
    transfer.Transfer(billboardsFaceCameraPosition, "billboardsFaceCameraPosition", kQualityFieldFlags);
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kQualityFieldFlags);
    transfer.Transfer(lodBias, "lodBias", kQualityFieldFlags);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kQualityFieldFlags);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kQualityFieldFlags);
    transfer.Align();

    // Levels stored before the vertical sync count had an on/off switch; without it the count stays.
    if constexpr (TransferFunction::IsReading())
    {
        // Only version 1 data goes on from here. A stored switch replaces the count with 1 or 0;
        // when the field is absent, WasLastFieldRead keeps the local false from wiping the count.
        if (!transfer.IsVersionSmallerOrEqual(1))
            return;
        bool syncToVBL = false;
        transfer.Transfer(syncToVBL, "syncToVBL");
        if (transfer.WasLastFieldRead())
            vSyncCount = syncToVBL ? 1 : 0;
    }
}

QualitySettings::QualitySettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_QualitySettings(label)
{
}

void QualitySettings::MakeDefaultLevels(LevelList& levels)
{
    // Clearing before the resize makes each level a fresh record. Fields the table does not list,
    // such as shadowProjection and the cascade splits, then hold their member defaults instead of
    // values left from an earlier list.
    levels.clear();
    levels.resize(kDefaultLevelCount);
    struct LevelValues
    {
        int32_t pixelLightCount, shadows, shadowResolution, shadowCascades;
        float shadowDistance;
        int32_t blendWeights, textureQuality, anisotropicTextures, antiAliasing, vSyncCount;
        bool fromGood; // soft vegetation, real-time reflection probes, billboards facing the camera
        float lodBias;
        int32_t particleRaycastBudget;
    };
    // Rows are matched to the members of LevelValues by position and to levels by index, so
    // kGoodLevel (3) must stay the fourth row. That row reads as 2 pixel lights, shadows 2, shadow
    // resolution 1, 2 cascades and a shadow distance of 40.
    constexpr LevelValues kValues[kDefaultLevelCount] = {
        {0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, 0.3f, 4},
        {0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, 0.4f, 16},
        {1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 0, false, 0.7f, 64},
        {2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, true, 1.0f, 256},
        {3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, 1.5f, 1024},
        {4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, 2.0f, 4096},
    };
    for (int32_t index = 0; index < kDefaultLevelCount; ++index)
    {
        const LevelValues& values = kValues[index];
        QualitySetting& level = levels[index];
        level.name = kDefaultLevelNames[index];
        level.pixelLightCount = values.pixelLightCount;
        level.shadows = values.shadows;
        level.shadowResolution = values.shadowResolution;
        level.shadowCascades = values.shadowCascades;
        level.shadowDistance = values.shadowDistance;
        level.blendWeights = values.blendWeights;
        level.textureQuality = values.textureQuality;
        level.anisotropicTextures = values.anisotropicTextures;
        level.antiAliasing = values.antiAliasing;
        level.vSyncCount = values.vSyncCount;
        // Soft particles start at "Beautiful" (index 4), one level above the three switches driven
        // by fromGood.
        level.softParticles = index >= 4;
        level.softVegetation = values.fromGood;
        level.realtimeReflectionProbes = values.fromGood;
        level.billboardsFaceCameraPosition = values.fromGood;
        level.lodBias = values.lodBias;
        level.particleRaycastBudget = values.particleRaycastBudget;
    }
}

void QualitySettings::Reset()
{
    Super::Reset();
    MakeDefaultLevels(m_QualitySettings);
    // Valid because the list was just rebuilt with six levels. Nothing is applied here; the
    // services keep their values until ApplySettings runs.
    m_CurrentQuality = kFantasticLevel;
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    // The fallback has to come before the index is clamped: with an empty list lastLevel would be
    // -1, and std::clamp is undefined when its upper bound is below its lower one.
    if (m_QualitySettings.empty())
    {
        LevelList defaults(kMemTempAlloc);
        MakeDefaultLevels(defaults);
        m_QualitySettings.push_back(defaults[kGoodLevel]);
    }
    for (QualitySetting& level : m_QualitySettings)
        level.Clamp();
    const int32_t lastLevel = static_cast<int32_t>(m_QualitySettings.size()) - 1;
    // After the fallback above the list has one level, so a former index of 5 becomes 0, which is
    // the "Good" level.
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, lastLevel);
}

void QualitySettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Has to precede ApplySettings, which reads the level in force through an unchecked index.
    if (m_QualitySettings.empty())
    {
        WarningString("The stored quality settings hold no level; the \"Good\" level is used.");
        LevelList defaults(kMemTempAlloc);
        MakeDefaultLevels(defaults);
        m_QualitySettings.push_back(defaults[kGoodLevel]);
    }
    // The stored index is passed as the default, so it wins when the preference is not set.
    const int32_t preferred = GetPrefsInt(EngineString(kQualityPreferenceKey), m_CurrentQuality);
    const int32_t lastLevel = static_cast<int32_t>(m_QualitySettings.size()) - 1;
    // With six levels a preference of 9 selects 5 and one of -2 selects 0.
    m_CurrentQuality = preferred < 0 ? 0 : std::min(preferred, lastLevel);
    // No previous level and not expensive: the services receive the values, but no screen mode is
    // requested during the load.
    ApplySettings(-1, false);
}

template <typename TransferFunction> void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    // The index is read before the list, so it cannot be checked against the list's size here;
    // AwakeFromLoad does that later.
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kQualityFieldFlags);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kQualityFieldFlags);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");

    if constexpr (TransferFunction::IsReading())
        ReadOlderVersions(transfer);
}

template <typename TransferFunction> void QualitySettings::ReadOlderVersions(TransferFunction& transfer)
{
    // The version tests are nested, so older data takes more steps: version 4 replaces the index
    // and perhaps the names, version 3 also replaces the whole list, and version 2 also sets the
    // shadow projection.
    if (transfer.IsVersionSmallerOrEqual(4))
    {
        // The level for phones was one of several per-platform defaults.
        int32_t mobileQuality = 2;
        transfer.Transfer(mobileQuality, "m_DefaultMobileQuality");
        m_CurrentQuality = mobileQuality;

        if (transfer.IsVersionSmallerOrEqual(3))
        {
            // Starting from the defaults gives a level or field that is absent from the old data a
            // sensible value.
            LevelList levels(GetMemoryLabel());
            MakeDefaultLevels(levels);
            for (int32_t index = 0; index < kDefaultLevelCount; ++index)
            {
                transfer.Transfer(levels[index], kDefaultLevelNames[index]);
                // The defaults carry projection 1, so data this old needs the 0 set explicitly,
                // after the level has been read.
                if (transfer.IsVersionSmallerOrEqual(2))
                    levels[index].shadowProjection = 0;
            }
            m_QualitySettings = levels;
        }

        // Names go by position, which only makes sense for the default set; a list of another
        // length keeps its stored names.
        if (m_QualitySettings.size() == static_cast<size_t>(kDefaultLevelCount))
        {
            for (int32_t index = 0; index < kDefaultLevelCount; ++index)
                m_QualitySettings[index].name = kDefaultLevelNames[index];
        }
    }
}

OXLEN_DEFINE_TRANSFER(QualitySettings)

void QualitySettings::ApplySettings(int32_t previousLevel, bool expensive)
{
    // The index must already be within the list.
    const QualitySetting& level = GetCurrent();
    if (TextureServices* textures = ServiceSlot<TextureServices>::Get())
    {
        textures->SetAnisoLimit(level.anisotropicTextures);
        textures->SetMasterTextureLimit(level.textureQuality, true);
    }
    if (RenderingServices* rendering = ServiceSlot<RenderingServices>::Get())
    {
        rendering->SetLODBias(level.lodBias);
        int32_t maximumLODLevel = level.maximumLODLevel;
        // The stripped floor counts only while the world is playing: a level maximum of 1 with a
        // floor of 2 gives 2 then, and 1 otherwise.
        if (IsWorldPlaying())
            maximumLODLevel = std::max(maximumLODLevel, m_StrippedMaximumLODLevel);
        rendering->SetMaximumLODLevel(maximumLODLevel);
    }
    // The range test covers both the -1 passed at load and an index that the list does not hold.
    if (expensive && previousLevel >= 0 && previousLevel < static_cast<int32_t>(m_QualitySettings.size()))
    {
        const QualitySetting& previous = m_QualitySettings[previousLevel];
        // Both sides are read from the list as it stands now, so a change made inside one level
        // does not show up here. SetVSyncCount therefore requests the screen mode itself.
        if (previous.antiAliasing != level.antiAliasing || previous.vSyncCount != level.vSyncCount)
            ReapplyScreenMode();
    }
}

void QualitySettings::SetVSyncCount(int32_t count)
{
    // Compares with the count as passed, before clamping. A count of 5 is stored as 2, so passing
    // 5 again gets past this test and requests the mode once more.
    if (Current().vSyncCount == count)
        return;
    Current().vSyncCount = count;
    // Limits the new count to 0 to 2 before the screen mode is requested; it clamps the other
    // levels too.
    CheckConsistency();
    ReapplyScreenMode();
}

void QualitySettings::ReapplyScreenMode()
{
    ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return;
    // A pending value of -1 means none is waiting. Each value is chosen separately, so a size
    // change still in progress is repeated rather than overwritten with the old size.
    const int32_t width = screen->GetPendingWidth() != -1 ? screen->GetPendingWidth() : screen->GetWidth();
    const int32_t height =
        screen->GetPendingHeight() != -1 ? screen->GetPendingHeight() : screen->GetHeight();
    // An integer rather than a bool, since the pending value needs -1 as a third state.
    const int32_t fullScreen = screen->GetPendingFullScreen() != -1 ? screen->GetPendingFullScreen()
                                                                    : (screen->GetIsFullscreen() ? 1 : 0);
    const int32_t refreshRate = screen->GetPendingRefreshRate() != -1
                                    ? screen->GetPendingRefreshRate()
                                    : screen->GetCurrentResolution().refreshRate;
    screen->RequestResolution(width, height, fullScreen, refreshRate);
}

void QualitySettings::SetShadowDistance(float distance)
{
    // Changes only the level in force; another level keeps its own distance. Nothing is pushed, as
    // readers fetch the value through GetCurrent.
    Current().shadowDistance = AtLeastZero(distance);
}

QualitySettings& GetQualitySettings()
{
    // The cast is unchecked, so this slot must hold no other class.
    return static_cast<QualitySettings&>(GetManagerFromTable(kQualitySettingsSlot));
}

QualitySettings* FindQualitySettings()
{
    return static_cast<QualitySettings*>(FindManagerInTable(kQualitySettingsSlot));
}

void RegisterQualitySettingsClass()
{
    RegisterClassOf<QualitySettings>();
}
