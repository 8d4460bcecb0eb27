#pragma once
#include <cstdint>

class Material;
class Shader;
struct VertexInputMap;

// How the render loops, the sky, the flares, the halos, the cube filters, the command buffers and the depth
// textures find a shader and set one of its passes up on the device: a material's shader, the shaders the
// script mapper lists, the hidden materials of the engine's shaders, sub-shaders by tag, passes and their
// light modes. The shaders live in the shaders library above rendering; installed by that library when it
// starts (ServiceSlot<ShaderPassServices>). Without it no shader is found and no pass is set. Every function
// is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives the answers the
// comments name for a missing library.
class ShaderPassServices
{
public:
    struct PassSetup
    {
        // The channel assignment of the pass's vertex program; null when the pass cannot be used.
        const VertexInputMap* channels = nullptr;
        // Whether draws of the pass may be batched: false when the shader disables batching for the LOD fade
        // or the pass is a grab pass.
        bool batchable = false;
    };

    // The engine's hidden material (hide flags 61) of the shader the script mapper finds by the name, made
    // once; null when there is no such shader.
    virtual Material* GetHiddenShaderMaterial(const char* shaderName) = 0;
    // ScriptMapper::FindShader: the shader the script mapper lists under the name; null when none.
    virtual Shader* FindShader(const char* name) = 0;
    // Shader::IsSupported: a sub-shader of it runs on the device.
    virtual bool IsShaderSupported(Shader&) = 0;
    // Material::GetShader: its shader, or the error shader when it has none.
    virtual Shader* GetMaterialShader(Material&) = 0;
    // Material::SetPass with the global shader state: sets the pass up on the device and answers its channel
    // assignment, or null when the pass cannot be used.
    virtual const VertexInputMap* SetPass(Material& material, int32_t pass) = 0;
    // Material::SetPassWithSubshader with the global shader state: the pass of the shader's sub-shader set up
    // on the device with the material's values.
    virtual PassSetup SetPassWithSubshader(Material&, Shader&, int32_t subShader, int32_t pass) = 0;
    // GetShaderTagID: the interned tag name.
    virtual int32_t GetShaderTagID(const char* name) = 0;
    // The index of the shader's active sub-shader.
    virtual int32_t GetActiveSubShader(Shader&) = 0;
    // The number of the shader's sub-shaders.
    virtual int32_t GetSubShaderCount(Shader&) = 0;
    // A sub-shader's value id of the tag; -1 when it has none.
    virtual int32_t GetSubShaderTagValue(Shader&, int32_t subShader, int32_t tagID) = 0;
    // Shader::FindSubShaderByTag: the first sub-shader whose tag has the value; -1 when none.
    virtual int32_t FindSubShaderByTag(Shader&, int32_t tagID, int32_t value) = 0;
    // The number of passes of a sub-shader.
    virtual int32_t GetPassCount(Shader&, int32_t subShader) = 0;
    // A pass's light mode (0 "ALWAYS" to 11 "META").
    virtual int32_t GetPassLightMode(Shader&, int32_t subShader, int32_t pass) = 0;
    // Whether a pass is a grab pass rather than a normal drawing pass.
    virtual bool IsGrabPass(Shader&, int32_t subShader, int32_t pass) = 0;
    // Shader::ProcessQueuedShaders: the shader work queued while a camera rendered.
    virtual void ProcessQueuedShaders() = 0;

protected:
    ~ShaderPassServices() = default;
};
