/*
 * Builds the six-face float cube that realtime GI takes its surroundings from, choosing the source
 * by the ambient mode. RenderEnvironmentForGI either hands the cube to the skybox capture, fills
 * the faces one by one from three ambient colours, or writes one colour over the whole buffer. The
 * three-colour path goes through a small byte image per face and CopyImageToEnvironmentFace, so it
 * shares that function's linearisation. The caller owns the cube, which must hold 6 x resolution x
 * resolution x 4 floats.
 */
#include "Runtime/lighting/gi/GIEnvironment.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/gi/GIChangeHashes.h"
#include "Runtime/lighting/gi/GISkyboxCapture.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/textures/image/ImageReference.h"
#include "Runtime/textures/image/PixelImage.h"

#include <cstring>

namespace
{
constexpr int32_t kEnvironmentFaceCount = 6;
constexpr int32_t kEnvironmentChannels = 4;

float* FaceTexels(float* cube, int32_t face, int32_t resolution)
{
    // The casts widen before multiplying, so a large resolution does not overflow 32 bits. Face 2
    // at resolution 16 starts at float 2 x 16 x 16 x 4 = 2048.
    return cube + size_t(face) * size_t(resolution) * size_t(resolution) * kEnvironmentChannels;
}

// One colour on every texel of the face, through an 8-bit image as the trilight faces are.
void FillFaceThroughBytes(const ColorRGBA& colour, int32_t face, int32_t resolution, float* cube)
{
    PixelImage image(resolution, resolution, kTexFormatARGB32);
    const ColorRGBA32 bytes(colour);
    // Byte order must match what the copy expects of ARGB32: alpha first, then the three colours.
    const uint8_t argb[kEnvironmentChannels] = {bytes.a, bytes.r, bytes.g, bytes.b};
    for (int32_t y = 0; y < resolution; ++y)
        for (int32_t x = 0; x < resolution; ++x)
            std::memcpy(image.GetRowPtr(y) + x * kEnvironmentChannels, argb, kEnvironmentChannels);
    CopyImageToEnvironmentFace(image, face, 1.0f, resolution, cube);
}
} // namespace

void CopyImageToEnvironmentFace(const ImageReference& image, int32_t face, float intensity,
                                int32_t resolution, float* cube)
{
    const int32_t format = image.GetFormat();
    // A rejected image leaves the face as it was, without any report to the caller. An image
    // larger than the face passes, and only its first resolution rows and columns are used.
    if ((format != kTexFormatARGB32 && format != kTexFormatARGBFloat) || image.GetImageData() == nullptr ||
        image.GetWidth() < resolution || image.GetHeight() < resolution)
        return;
    const float scale = GammaToLinearSpace(intensity);
    // Bytes are always linearised; floats are taken as already linear only when the active colour
    // space is linear.
    const bool convert = !(format == kTexFormatARGBFloat && GetActiveColorSpace() == kLinearColorSpace);
    float* out = FaceTexels(cube, face, resolution);
    for (int32_t y = 0; y < resolution; ++y)
        for (int32_t x = 0; x < resolution; ++x, out += kEnvironmentChannels)
        {
            float rgb[3];
            if (format == kTexFormatARGB32)
            {
                const uint8_t* texel = image.GetRowPtr(y) + x * kEnvironmentChannels;
                // Index 0 holds alpha, which is skipped; a byte of 255 becomes 1.0.
                for (int channel = 0; channel < 3; ++channel)
                    rgb[channel] = texel[1 + channel] / 255.0f;
            }
            else
            {
                const float* texel =
                    reinterpret_cast<const float*>(image.GetRowPtr(y)) + x * kEnvironmentChannels;
                for (int channel = 0; channel < 3; ++channel)
                    rgb[channel] = texel[1 + channel];
            }
            for (int channel = 0; channel < 3; ++channel)
                out[channel] = scale * (convert ? GammaToLinearSpace(rgb[channel]) : rgb[channel]);
            out[3] = 1.0f;
        }
}

bool RenderEnvironmentForGI(int32_t resolution, float* cube)
{
    const RenderSettings* settings = GetRenderSettings();
    if (cube == nullptr || settings == nullptr || resolution <= 0)
        return false;
    const int32_t mode = settings->GetAmbientMode();
    // Skybox mode without a material matches neither this branch nor the trilight one and ends at
    // the flat sky colour below.
    if (mode == RenderSettings::kAmbientSkybox)
        if (Material* skybox = settings->GetSkyboxMaterial())
            return CaptureSkyboxForGI(*skybox, resolution, cube);
    if (mode == RenderSettings::kAmbientTrilight)
    {
        const ColorRGBA equator = GetGIAmbientEquatorColor();
        // The list follows the face order of the cube, so index 2 (+Y) takes the sky and index 3
        // (-Y) the ground.
        const ColorRGBA faces[kEnvironmentFaceCount] = {
            equator, equator, GetGIAmbientSkyColor(), GetGIAmbientGroundColor(), equator, equator};
        for (int32_t face = 0; face < kEnvironmentFaceCount; ++face)
            FillFaceThroughBytes(faces[face], face, resolution, cube);
        return true;
    }
    // This path stays in floats, so a sky component above 1 is not clamped as it is in trilight
    // mode. Alpha is copied as it is, where the image path writes 1.
    const ColorRGBA sky = GetGIAmbientSkyColor();
    const float linear[kEnvironmentChannels] = {GammaToLinearSpace(sky.r), GammaToLinearSpace(sky.g),
                                                GammaToLinearSpace(sky.b), sky.a};
    const size_t texels = size_t(kEnvironmentFaceCount) * size_t(resolution) * size_t(resolution);
    for (size_t texel = 0; texel < texels; ++texel)
        std::memcpy(cube + texel * kEnvironmentChannels, linear, sizeof(linear));
    return true;
}
