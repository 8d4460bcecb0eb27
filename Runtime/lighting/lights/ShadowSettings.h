#pragma once
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstdint>

// How a light casts shadows: the kind (0 none, 1 hard, 2 soft; any value but 0 casts), the shadow map
// resolution (-1 takes the quality level's), the darkness and the two depth biases.
struct ShadowSettings
{
    static constexpr TransferMetaFlags kTypeMetaFlags = 0x800;
    static constexpr int32_t kResolutionFromQuality = -1;

    int32_t m_Type = 0;
    int32_t m_Resolution = kResolutionFromQuality;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_NormalBias = 0.4f;

    void Reset() { *this = ShadowSettings(); }

    static const char* GetTypeString() { return "ShadowSettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Type, "m_Type", kTypeMetaFlags);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_NormalBias, "m_NormalBias");
    }
};
