#pragma once
#include "Runtime/rendering/services/ShaderPassServices.h"

#include <cstdint>

class Material;
class Shader;

// What the forward and vertex-lit loops and the shadow code ask of a shader's lit and shadow-caster passes:
// the sub-shaders serving each path, the additive pass and its shadows, the LOD fade, the options a pass
// requires, and the shadow casters' pass and state key. The shaders live in the shaders library above
// rendering; installed by that library when it starts (ServiceSlot<LightAndShadowPassServices>). Without it
// no sub-shader serves a path and nothing casts a shadow. Every function is pure; the tests' null base
// (Runtime/testsupport/rendering/NullRenderingServices.h) gives the answers the comments name for a missing
// library.
class LightAndShadowPassServices
{
public:
    // The sub-shader serving the forward path, and the one serving the vertex-lit path for lightmapped or
    // unlightmapped objects; -1 when none does.
    virtual int32_t GetForwardSubShader(Shader&) = 0;
    virtual int32_t GetVertexLitSubShader(Shader&, bool lightmapped) = 0;
    // Whether the sub-shader has a "FORWARDADD" pass.
    virtual bool HasForwardAddPass(Shader&, int32_t subShader) = 0;
    // Whether the sub-shader's additive passes sample shadows.
    virtual bool ForwardAddSupportsShadows(Shader&, int32_t subShader) = 0;
    // Shader::UsesLODFade: the shader's LOD fade mode is 1, or 2 with a fade that is not 0.
    virtual bool UsesLODFade(Shader&, float fade) = 0;
    // The options a pass requires (bit 0: soft vegetation).
    virtual uint32_t GetPassRequiredOptions(Shader&, int32_t subShader, int32_t pass) = 0;
    // Whether a sub-shader of the shader draws shadow casters: not when it casts no shadow; one without a
    // shadow-caster pass of its own takes the shader-wide one.
    virtual bool HasShadowCasterPass(Shader&, int32_t subShader) = 0;
    // That pass set up on the device with the material's values and the global shader state; no channels
    // when there is none, or no material or shader.
    virtual ShaderPassServices::PassSetup SetShadowCasterPass(Material*, Shader*, int32_t subShader) = 0;
    // The material's shadow-caster state key, which the casters sort and batch by: its values are built
    // first when they are missing and its state keys computed again when a change made them stale.
    virtual uint32_t GetShadowCasterStateKey(Material&) = 0;

protected:
    ~LightAndShadowPassServices() = default;
};
