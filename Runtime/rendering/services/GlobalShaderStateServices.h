#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

// What cameras, the render loops, the shadow code and the command buffers set in the global shader state
// that every pass reads: the global keywords, the global property sheet's values (by name and by property
// name id), the time values, the device's built-in textures and the pass stencil switch. The state lives in
// the shaders library above rendering; installed by that library when it starts
// (ServiceSlot<GlobalShaderStateServices>). While none is installed no keyword exists (index -1) and nothing
// is set. Every function is pure; the tests' null base
// (Runtime/testsupport/rendering/NullRenderingServices.h) gives the answers the comments name for a missing
// library.
class GlobalShaderStateServices
{
public:
    // GetOrCreateShaderKeyword: the keyword's index in the global keyword set.
    virtual int32_t GetOrCreateShaderKeyword(const char* name) = 0;
    // Sets or clears a keyword of the global keyword set.
    virtual void SetGlobalKeyword(int32_t keyword, bool enabled) = 0;
    // A vector and a matrix of the global property sheet.
    virtual void SetGlobalVector(const char* name, const Vector4f&) = 0;
    virtual void SetGlobalMatrix(const char* name, const Matrix4x4f&) = 0;
    // A texture of the global property sheet, the texture by instance ID (0 none).
    virtual void SetGlobalTexture(const char* name, int32_t textureID) = 0;
    // A texture of the global property sheet known only by its device texture ID (a shadow map), with its
    // dimension (2 a 2D texture, 4 a cube map) and size; 0 clears it.
    virtual void SetGlobalDeviceTexture(const char* name, int32_t textureID, int32_t dimension, int32_t width,
                                        int32_t height) = 0;
    // The command buffers' operations: a texture set as a global texture under a property name id, the
    // global property sheet's values by property name id, and a property name id's name.
    virtual void SetGlobalTextureByName(int32_t nameID, int32_t textureID) = 0;
    virtual void SetGlobalFloatByName(int32_t nameID, float) = 0;
    virtual void SetGlobalVectorByName(int32_t nameID, const Vector4f&) = 0;
    virtual void SetGlobalMatrixByName(int32_t nameID, const Matrix4x4f&) = 0;
    virtual const char* GetPropertyName(int32_t nameID) = 0;
    // The pass stencil switch set; its previous value answered.
    virtual bool SetPassStencilAllowed(bool allowed) = 0;
    // The shaders' time values at the time; -1 takes the time manager's frame time (a camera's set-up).
    virtual void SetShaderTimeValues(float time) = 0;
    // BuiltinTextureSlot::Set: one of the device's built-in textures by device texture ID and dimension.
    virtual void SetBuiltinTexture(int32_t slot, int32_t textureID, int32_t dimension) = 0;

protected:
    ~GlobalShaderStateServices() = default;
};
