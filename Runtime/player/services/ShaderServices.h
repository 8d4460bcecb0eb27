#pragma once
#include <cstdint>

// What the player asks of materials and shaders, installed by that subsystem when it starts (ServiceSlot);
// while none is installed no shader, material or variant collection resolves and the player skips these
// steps. Objects are named by instance ID.
class ShaderServices
{
public:
    // The shader system's end-of-frame step.
    virtual void EndOfFrame() = 0;
    // The pass count of the shader's active sub-shader: 0 without a sub-shader, -1 when the object is not a
    // shader.
    virtual int32_t CountActivePasses(int32_t shaderID) = 0;
    // A new material of the shader with the hide flags; its instance ID.
    virtual int32_t CreateMaterial(int32_t shaderID, uint32_t hideFlags) = 0;
    virtual int32_t GetMaterialShader(int32_t materialID) = 0;
    virtual void SetMaterialShader(int32_t materialID, int32_t shaderID) = 0;
    // Warms the variants of a shader variant collection up (once per collection); nothing for another object.
    virtual void WarmUpShaderVariantCollection(int32_t collectionID) = 0;
    // The graphics start, before the graphics-time class functions, and the graphics stop.
    virtual void StartGraphics() = 0;
    virtual void StopGraphics() = 0;
    // The graphics start's loading of the built-in error shader, once the built-in resource table is filled.
    virtual void LoadErrorShader() = 0;
    // The shaders' time values at the time (-1: the time manager's game time of the frame).
    virtual void SetTimeValues(float time) = 0;
    // Releases the runtime property sheet of every live material (the engine's clean-up, after the other
    // objects are destroyed).
    virtual void ReleaseMaterialSheets() = 0;
    // Forgets the grab passes' textures without giving them back: the engine clean-up deletes the temporary
    // texture pool they belong to.
    virtual void ForgetGrabPassTextures() = 0;

protected:
    ~ShaderServices() = default;
};
