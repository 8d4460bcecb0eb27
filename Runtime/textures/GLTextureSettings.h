#pragma once
#include <cstdint>

// The serialized sampler settings of a texture (type name "GLTextureSettings", four 32-bit fields).
struct GLTextureSettings
{
    enum FilterMode : int32_t
    {
        kFilterPoint = 0,
        kFilterBilinear = 1,
        kFilterTrilinear = 2,
    };
    enum WrapMode : int32_t
    {
        kWrapRepeat = 0,
        kWrapClamp = 1,
    };

    int32_t m_FilterMode = kFilterBilinear;
    // The requested anisotropy level; 0 turns anisotropy off.
    int32_t m_Aniso = 1;
    // Added to the level of detail by the sampler.
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = kWrapRepeat;

    void Reset() { *this = GLTextureSettings(); }
    // Clamps the filter mode into 0..2 and the wrap mode into 0..1; other fields may hold any value.
    void CheckConsistency();

    static const char* GetTypeString() { return "GLTextureSettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};
