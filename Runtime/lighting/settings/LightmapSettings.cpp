#include "Runtime/lighting/settings/LightmapSettings.h"

#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/managers/ManagerTable.h"

LightmapSettings::LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

void LightmapSettings::Reset()
{
    Super::Reset();
    m_LightmapsMode = kDefaultLightmapsMode;
    m_RuntimeCPUUsage = kDefaultRuntimeCPUUsage;
    m_GISettings.SetDefaults();
}

LightmapSettings* GetLightmapSettings()
{
    return DynamicCast<LightmapSettings>(FindManagerInTable(kLightmapSettingsSlot));
}

const GISettings* GetGISettings()
{
    const LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? &settings->GetGISettings() : nullptr;
}
