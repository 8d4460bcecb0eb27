#pragma once
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <cstdint>

// A shader seam for drawing shadow casters with a test's own GL program: every material ID resolves to one
// material whose shader has a shadow-caster pass, and setting that pass runs the given function.
class CasterPassShaders final : public NullMaterialsAndShadersServices
{
public:
    using UseProgram = void (*)(void* userData);
    CasterPassShaders(UseProgram useProgram, void* userData) : m_UseProgram(useProgram), m_UserData(userData)
    {
    }

    Material* FindMaterial(int32_t) override { return reinterpret_cast<Material*>(&m_Record); }
    Shader* GetMaterialShader(Material&) override { return reinterpret_cast<Shader*>(&m_Record); }
    bool HasShadowCasterPass(Shader&, int32_t) override { return true; }
    PassSetup SetShadowCasterPass(Material*, Shader*, int32_t) override
    {
        ++passesSet;
        m_UseProgram(m_UserData);
        return PassSetup{&m_Channels, true};
    }

    int32_t passesSet = 0;

private:
    UseProgram m_UseProgram;
    void* m_UserData;
    int32_t m_Record = 0;
    VertexInputMap m_Channels;
};
