#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstdint>

class Material;
class MaterialPropertyBlock;
class Object;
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
    // Material::GetInstantiatedMaterial: the owner's own instance of the material (loaded if needed), a copy
    // named after it with " (Instance)" appended and owned by the owner, or the material itself when it
    // already is the owner's instance. Instance IDs; 0 when the material does not resolve.
    virtual int32_t GetInstantiatedMaterial(int32_t materialID, Object& owner) = 0;
    // The built-in material made from the shader named "Standard" (the error shader when that shader is
    // missing); its instance ID.
    virtual int32_t GetStandardMaterial() = 0;

    // The per-renderer property blocks, which rendering holds by pointer only. A new empty block under the
    // label; null when none can be made (and without the materials library).
    virtual MaterialPropertyBlock* CreatePropertyBlock(MemoryLabel) { return nullptr; }
    // Frees a block CreatePropertyBlock made; null is ignored.
    virtual void DestroyPropertyBlock(MaterialPropertyBlock*) {}
    // Hands a block's values to the device for the next draw (GfxDevice::SetShaderProperties).
    virtual void SetPropertyBlockOnDevice(const MaterialPropertyBlock&) {}
    // Whether a material drawn on a deferred render path (2 or 3) still needs forward lighting: its render
    // queue is above 2500 or its shader has no pass for the path. An unresolved material stands for the
    // default material.
    virtual bool NeedsForwardLighting(int32_t /*materialID*/, int32_t /*renderPath*/) { return true; }
    // The shaders' time values at the time; -1 takes the time manager's frame time (a camera's set-up).
    virtual void SetShaderTimeValues(float /*time*/) {}
    // Gives the grab passes' textures back to the temporary pool once a camera has finished rendering.
    virtual void ReleaseGrabPassTextures() {}

protected:
    ~MaterialsAndShadersServices() = default;
};
