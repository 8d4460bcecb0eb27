#pragma once
#include <cstdint>

// The global-illumination settings of a scene (stored as "GISettings" version 2, these fields in order, then
// aligned to 4 bytes); the GI runtime reads the albedo boost, the environment lighting mode and the two
// switches. A stored version 1 held the environment mode as the bool "m_DynamicEnv": true is mode 0, false
// mode 1, none mode 0.
struct GISettings
{
    static constexpr int32_t kCurrentVersion = 2;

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

    static const char* GetTypeString() { return "GISettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(kCurrentVersion);
        transfer.Transfer(m_BounceScale, "m_BounceScale");
        transfer.Transfer(m_IndirectOutputScale, "m_IndirectOutputScale");
        transfer.Transfer(m_AlbedoBoost, "m_AlbedoBoost");
        transfer.Transfer(m_TemporalCoherenceThreshold, "m_TemporalCoherenceThreshold");
        transfer.Transfer(m_EnvironmentLightingMode, "m_EnvironmentLightingMode");
        transfer.Transfer(m_EnableBakedLightmaps, "m_EnableBakedLightmaps");
        transfer.Transfer(m_EnableRealtimeLightmaps, "m_EnableRealtimeLightmaps");
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
        {
            if (!transfer.IsVersionSmallerOrEqual(1))
                return;
            bool dynamicEnvironment = false;
            transfer.Transfer(dynamicEnvironment, "m_DynamicEnv");
            m_EnvironmentLightingMode = transfer.WasLastFieldRead() && !dynamicEnvironment ? 1u : 0u;
        }
    }
};
