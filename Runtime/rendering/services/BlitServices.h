#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>

// How cameras, image effects, cube captures, the command buffers and the depth textures copy textures through
// the shaders library's blit materials and clear the bound target with the global shader state, and how a
// camera gives the grab passes' textures back; installed by the shaders library above rendering when it
// starts (ServiceSlot<BlitServices>). Without it nothing is copied or cleared. Every function is pure; the
// tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives the answers the comments
// name for a missing library.
class BlitServices
{
public:
    // Graphics.BlitCopy between textures by instance ID (0: none, the screen for the destination).
    virtual void BlitCopy(int32_t sourceID, int32_t destinationID) = 0;
    // Graphics.Blit through a material's pass (-1 all), the destination bound, no cube face.
    virtual void Blit(int32_t sourceID, int32_t destinationID, int32_t materialID, int32_t pass) = 0;
    // Graphics.Blit of every pass of the BlitCopy material into a cube face of the bound destination.
    virtual void BlitCopyToCubeFace(int32_t sourceID, int32_t destinationID, int32_t cubeFace) = 0;
    // ClearViewport with the global shader state: colour (flag 1), depth (2) and stencil (4) of the bound
    // target inside the current viewport.
    virtual void ClearCurrentTarget(uint32_t flags, const ColorRGBA& color, float depth, int32_t stencil) = 0;
    // Gives the grab passes' textures back to the temporary pool once a camera has finished rendering.
    virtual void ReleaseGrabPassTextures() = 0;

protected:
    ~BlitServices() = default;
};
