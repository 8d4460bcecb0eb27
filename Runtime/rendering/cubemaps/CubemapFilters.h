#pragma once
#include <cstdint>

class GfxDevice;

// The cubemap filtering reflection probes use, drawn face by face through the hidden cube shaders. Cubes are
// named by instance ID and reached through the texture service; the shaders through the shader service.

// The depth of the first face a filter draws; each convolution face lies 2^-16 nearer than the one before.
constexpr float kCubeFilterFirstDepth = 0.99998474f;

// Blends cubes a and b into every mip level of the destination with the weight t (clamped to 0..1), then
// binds the back buffer. False when "Hidden/CubeBlend" is missing.
bool BlendCubemaps(GfxDevice& device, int32_t a, int32_t b, int32_t destination, float t);

enum ConvolveResult : int32_t
{
    kConvolveFailed = -1,
    kConvolveIncomplete = 0,
    kConvolveComplete = 1,
};

// Builds the blurred mip chain of the source cube for glossy reflections, the faces of faceMask (bit i face
// i) over the mip levels firstMip..lastMip, through the scratch cube (which may be the source). With finish,
// once the last level is reached, the scratch holds the whole chain and each source level k copies the
// chain's level of roughness k / (last level). Complete only when the mask has bit 5, the last face, so a
// probe updated face by face completes on the call that does face 5. Failed when either cube or
// "Hidden/CubeCopy" or "Hidden/CubeBlur" is missing.
ConvolveResult ConvolveCubemap(GfxDevice& device, int32_t source, int32_t scratch, bool skipCopy,
                               uint32_t faceMask, int32_t firstMip, int32_t lastMip, bool finish);
