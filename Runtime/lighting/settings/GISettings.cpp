/*
 * Gives the settings their starting values; the constructor calls it, so no field stays
 * uninitialised.
 */
#include "Runtime/lighting/settings/GISettings.h"

void GISettings::SetDefaults()
{
    m_BounceScale = 1.0f;
    m_IndirectOutputScale = 1.0f;
    m_AlbedoBoost = 1.0f;
    m_TemporalCoherenceThreshold = 1.0f;
    m_EnvironmentLightingMode = 0;
    m_EnableBakedLightmaps = true;
    m_EnableRealtimeLightmaps = true;
}
