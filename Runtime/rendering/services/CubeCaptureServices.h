#pragma once

#include <cstdint>

// What rendering a camera into a cube reads of its target.
struct CubeTargetFacts
{
    enum Kind : int32_t
    {
        kNotACubeTarget = 0,
        kCubemapTexture = 1,
        kRenderTexture = 2,
    };
    Kind kind = kNotACubeTarget;
    // A cubemap's readable flag and its texture format (of its shared data, else its own).
    bool readable = false;
    // A cubemap's texture format, or a render texture's colour format.
    int32_t format = -1;
    // A render texture's dimension (4 a cube).
    int32_t dimension = 0;
    int32_t width = 0;
};

// What rendering a camera into a cube asks of its target, a cubemap or a render texture of the textures
// library above rendering, by instance ID; installed by that library when it starts
// (ServiceSlot<CubeCaptureServices>).
// Every function is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives
// the answers the comments name for a missing library.
class CubeCaptureServices
{
public:
    // What the object of the instance ID is as a cube target.
    virtual CubeTargetFacts FindCubeTarget(int32_t instanceID) = 0;
    // Texture2D::ReadPixels of the bound target's size x size pixels into a cubemap's face, flipped
    // vertically when asked.
    virtual void ReadPixelsIntoCubemapFace(int32_t cubemapID, int32_t face, int32_t size, bool flip) = 0;
    // Texture::SetStoredColorSpace(sRGB) and Texture2D::Apply of a cubemap.
    virtual void ApplyCubemapAsSRGB(int32_t cubemapID) = 0;

protected:
    ~CubeCaptureServices() = default;
};
