#pragma once
#include <cstdint>

// The global-illumination settings of a scene (stored as "GISettings", these fields in order, then aligned to
// 4 bytes); the GI runtime reads the albedo boost, the environment lighting mode and the two switches.
struct GISettings
{
    GISettings() { SetDefaults(); }
    // Bounce, indirect output, albedo boost and coherence threshold 1, mode 0, both kinds of lightmaps on.
    void SetDefaults();

    float m_BounceScale;
    float m_IndirectOutputScale;
    float m_AlbedoBoost;
    float m_TemporalCoherenceThreshold;
    uint32_t m_EnvironmentLightingMode;
    bool m_EnableBakedLightmaps;
    bool m_EnableRealtimeLightmaps;
};
