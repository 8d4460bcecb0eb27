#pragma once
#include <cstdint>

class Material;
struct VertexInputMap;

// What the rendering pipeline asks of materials and shaders, which live in the shaders library above it;
// installed by that library when it starts (ServiceSlot<MaterialsAndShadersServices>). While none is
// installed no keyword exists (index -1) and no hidden shader is found.
class MaterialsAndShadersServices
{
public:
    // GetOrCreateShaderKeyword: the keyword's index in the global keyword set.
    virtual int32_t GetOrCreateShaderKeyword(const char* name) = 0;
    // The engine's hidden material (hide flags 61) of the shader the script mapper finds by the name, made
    // once; null when there is no such shader.
    virtual Material* GetHiddenShaderMaterial(const char* shaderName) = 0;
    // Material::SetPass with the global shader state: sets the pass up on the device and answers its channel
    // assignment, or null when the pass cannot be used.
    virtual const VertexInputMap* SetPass(Material& material, int32_t pass) = 0;

protected:
    ~MaterialsAndShadersServices() = default;
};
