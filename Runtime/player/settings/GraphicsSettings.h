#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/settings/PendingReferenceTypes.h"

#include <cstdint>

// The shader of one built-in render path and its mode (stored; only the shader is used).
struct BuiltinShaderSettings
{
    int32_t m_Mode = 1;
    PPtr<PendingShader> m_Shader;

    static const char* GetTypeString() { return "BuiltinShaderSettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Shader, "m_Shader");
    }
};

// The shaders of the built-in deferred render paths, the shaders always in the build and the shader variant
// collections warmed up when the graphics start (the global manager of managers-table slot 6).
//
// Stored form (version 4): the base, "m_Deferred", "m_DeferredReflections", "m_LegacyDeferred",
// "m_AlwaysIncludedShaders", "m_PreloadedShaders".
class GraphicsSettings : public GlobalGameManager
{
    OXLEN_CLASS(GraphicsSettings, GlobalGameManager)

public:
    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode);

    // The three render paths' modes back to 1.
    void ResetOnAdd() override;

    OXLEN_DECLARE_TRANSFER

    // Warms up each preloaded collection in order; references that resolve to nothing are skipped.
    void WarmUpPreloadedShaders();

    BuiltinShaderSettings& GetDeferred() { return m_Deferred; }
    BuiltinShaderSettings& GetDeferredReflections() { return m_DeferredReflections; }
    BuiltinShaderSettings& GetLegacyDeferred() { return m_LegacyDeferred; }
    const dynamic_array<PPtr<PendingShader>>& GetAlwaysIncludedShaders() const
    {
        return m_AlwaysIncludedShaders;
    }
    const dynamic_array<PPtr<PendingShaderVariantCollection>>& GetPreloadedShaders() const
    {
        return m_PreloadedShaders;
    }

private:
    BuiltinShaderSettings m_Deferred;
    BuiltinShaderSettings m_DeferredReflections;
    BuiltinShaderSettings m_LegacyDeferred;
    dynamic_array<PPtr<PendingShader>> m_AlwaysIncludedShaders;
    dynamic_array<PPtr<PendingShaderVariantCollection>> m_PreloadedShaders;
};

// The hide flags of a render path's material.
constexpr uint32_t kRenderPathMaterialHideFlags = 61;

// The material a custom render path draws with, kept in the caller's slot (a material's instance ID, 0 for
// none): made for the shader when the slot is empty, given the shader when the slot's material has another.
// A shader whose active sub-shader has fewer than the given passes is reported and leaves the slot as it is;
// a reference that resolves to no shader leaves it alone silently.
void GetCustomRenderPathMaterial(const BuiltinShaderSettings& settings, int32_t& materialSlot,
                                 int32_t passes);

// The settings of managers-table slot 6; FindGraphicsSettings answers null before they exist.
GraphicsSettings& GetGraphicsSettings();
GraphicsSettings* FindGraphicsSettings();

void RegisterGraphicsSettingsClass();
