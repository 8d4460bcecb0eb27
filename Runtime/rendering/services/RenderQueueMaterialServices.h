#pragma once
#include <cstdint>

class Material;
class Shader;

// What the render queues, the depth and shadow passes and the light lists read of materials to place a draw:
// the live material of an instance ID, its render queue and tags, the ids the loops sort by, and whether a
// deferred path still lights it forward. The materials live in the shaders library above rendering, held by
// pointer for the length of a loop; installed by that library when it starts
// (ServiceSlot<RenderQueueMaterialServices>). Without it no material resolves and nothing is drawn. Every
// function is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives the
// answers the comments name for a missing library.
class RenderQueueMaterialServices
{
public:
    // The live material of an instance ID; null when it names none.
    virtual Material* FindMaterial(int32_t materialID) = 0;
    // Material::GetDefault.
    virtual Material* GetDefaultMaterial() = 0;
    // The material's custom render queue; -1 when it has none.
    virtual int32_t GetCustomRenderQueue(Material&) = 0;
    // Material::GetTagValue: the material's value id of the tag; -1 when it gives the tag none.
    virtual int32_t GetMaterialTagValue(Material&, int32_t tagID) = 0;
    // The shader's render queue.
    virtual int32_t GetShaderQueue(Shader&) = 0;
    // A sub-shader's render queue: its own, or the shader's when it names none.
    virtual int32_t GetSubShaderQueue(Shader&, int32_t subShader) = 0;
    // The instance IDs the loops sort by.
    virtual int32_t GetMaterialInstanceID(Material&) = 0;
    virtual int32_t GetShaderInstanceID(Shader&) = 0;
    // Whether a material drawn on a deferred render path (2 or 3) still needs forward lighting: its render
    // queue is above 2500 or its shader has no pass for the path. An unresolved material stands for the
    // default material.
    virtual bool NeedsForwardLighting(int32_t materialID, int32_t renderPath) = 0;

protected:
    ~RenderQueueMaterialServices() = default;
};
