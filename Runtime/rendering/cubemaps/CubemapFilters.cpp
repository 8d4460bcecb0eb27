/*
 * Fills a cube's mip levels by drawing them face by face, either as a weighted mix of two cubes or
 * as a blurred chain for glossy reflections. The chain alternates between source and scratch, each
 * level blurred from the larger one before it, and can be spread over several calls by face mask
 * and level range. The last stage gathers the chain in the scratch and resamples it into the
 * source by roughness. Textures, shaders and render targets are reached through service slots,
 * which may be empty.
 */
#include "Runtime/rendering/cubemaps/CubemapFilters.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/rendering/cubemaps/CubeFaceDrawing.h"
#include "Runtime/rendering/cubemaps/CubeFilterPass.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kFaceDepthStep = 1.0f / 65536.0f;
constexpr uint32_t kLastFaceBit = 1u << 5;
constexpr int32_t kFilterPoint = 0;
constexpr int32_t kFilterTrilinear = 2;
constexpr float kBlurScale = 1.0f;
constexpr float kBlurRadius = 3.0f;
// The chain level sampled for output levels of fewer than two pixels.
constexpr float kSmallestLevelSample = 7.0f;
constexpr int32_t kMaximumSampleExponent = 8;

Material* HiddenMaterial(const char* shaderName)
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    return shaders != nullptr ? shaders->GetHiddenShaderMaterial(shaderName) : nullptr;
}

struct CubeTexture
{
    int32_t instanceID = 0;
    int32_t textureID = 0;
    int32_t width = 0;
};

bool FindCube(TextureSamplingServices* textures, int32_t instanceID, CubeTexture& cube)
{
    cube.instanceID = instanceID;
    return textures != nullptr && textures->FindTexture(instanceID, cube.textureID, cube.width);
}

// The faces of the mask drawn with the pass into a mip level of the destination, each nearer than the last.
class FaceWriter
{
public:
    FaceWriter(GfxDevice& device, uint32_t faceMask) : m_Device(device), m_FaceMask(faceMask) {}

    void Draw(const CubeFilterPass& pass, int32_t destinationID, int32_t mipLevel)
    {
        for (int32_t face = 0; face < kCubeFaceCount; ++face)
        {
            if ((m_FaceMask & (1u << face)) == 0)
                continue;
            DrawCubeFace(m_Device, pass, destinationID, mipLevel, face, m_Depth);
            // The depth runs on across Draw calls for the life of the writer, and skipped faces
            // take no step: the first quad lies at 0.99998474, the second at 0.99996948.
            m_Depth -= kFaceDepthStep;
        }
    }

private:
    GfxDevice& m_Device;
    uint32_t m_FaceMask;
    float m_Depth = kCubeFilterFirstDepth;
};

// The chain level a glossy output level k of L samples: v = (k / L)^1.5 x 2 x width; 7 for output levels
// smaller than two pixels, else (b - 1) plus v's position between 2^b and 2^(b+1), b the largest exponent up
// to 8 with 2^b <= v.
float RoughnessLevel(int32_t k, int32_t lastLevel, int32_t outputSize, int32_t width)
{
    if (outputSize < 2)
        return kSmallestLevelSample;
    // At width 128 the last level is 7, so level 2 has roughness 2/7, v = 0.1527 x 256 = 39.1 and
    // b = 5; the result is 4 + 7.1 / 32 = 4.22.
    const float roughness = static_cast<float>(k) / static_cast<float>(lastLevel);
    const float v = std::pow(roughness, 1.5f) * 2.0f * static_cast<float>(width);
    int32_t b = 0;
    // The exponent stops at 8, so from v = 512 on the result grows in a straight line: v = 768
    // gives 7 + 512 / 256 = 9.
    while (b < kMaximumSampleExponent && std::ldexp(1.0f, b + 1) <= v)
        ++b;
    const float low = std::ldexp(1.0f, b);
    return static_cast<float>(b - 1) + (v - low) / (2.0f * low - low);
}

// Begins a device frame for the filter's draws when none is open, and ends it again.
class FilterFrameScope
{
public:
    // Whether a frame was open is recorded once here, so the destructor ends only a frame this
    // scope began and a caller's own frame stays open.
    explicit FilterFrameScope(GfxDevice& device) : m_Device(device), m_Began(!device.IsInsideFrame())
    {
        if (m_Began)
            m_Device.BeginFrame();
    }
    ~FilterFrameScope()
    {
        if (m_Began)
            m_Device.EndFrame();
    }

    // A copy would end the same frame a second time.
    FilterFrameScope(const FilterFrameScope&) = delete;
    FilterFrameScope& operator=(const FilterFrameScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Began;
};
} // namespace

bool BlendCubemaps(GfxDevice& device, int32_t a, int32_t b, int32_t destination, float t)
{
    Material* material = HiddenMaterial("Hidden/CubeBlend");
    if (material == nullptr)
        return false;
    TextureSamplingServices* textures = ServiceSlot<TextureSamplingServices>::Get();
    CubeTexture cubeA;
    CubeTexture cubeB;
    CubeTexture target;
    FindCube(textures, a, cubeA);
    FindCube(textures, b, cubeB);
    FindCube(textures, destination, target);

    CubeFilterPass pass(*material);
    pass.SetPass();
    pass.SetCubeTexture("_TexA", cubeA.textureID);
    pass.SetCubeTexture("_TexB", cubeB.textureID);
    pass.SetFloat("_value", std::clamp(t, 0.0f, 1.0f));
    // Only the levels the destination has: binding a missing level binds level 0 instead.
    const int32_t levels = textures != nullptr ? textures->GetTextureMipCount(destination) : 0;
    // Stops at one pixel or at the destination's own level count, whichever comes first: a cube
    // 128 wide with a single mip level gets level 0 only. Without a texture service both limits
    // are 0 and nothing is drawn.
    for (int32_t level = 0, size = target.width; size > 0 && level < levels; ++level, size /= 2)
    {
        pass.SetFloat("_Level", static_cast<float>(level));
        for (int32_t face = 0; face < kCubeFaceCount; ++face)
            DrawCubeFace(device, pass, destination, level, face, kCubeFilterFirstDepth);
    }
    // Instance ID 0 with face -1 binds the back buffer, so later draws do not land in the last
    // cube face.
    if (RenderTargetServices* targets = ServiceSlot<RenderTargetServices>::Get())
        targets->SetActiveRenderTexture(0, 0, -1, 0);
    return true;
}

ConvolveResult ConvolveCubemap(GfxDevice& device, int32_t source, int32_t scratch, bool skipCopy,
                               uint32_t faceMask, int32_t firstMip, int32_t lastMip, bool finish)
{
    TextureSamplingServices* textures = ServiceSlot<TextureSamplingServices>::Get();
    CubeTexture sourceCube;
    CubeTexture scratchCube;
    Material* copyMaterial = HiddenMaterial("Hidden/CubeCopy");
    Material* blurMaterial = HiddenMaterial("Hidden/CubeBlur");
    // FindCube answers false without a texture service, so past this check the textures pointer is
    // not null and is used directly.
    if (!FindCube(textures, source, sourceCube) || !FindCube(textures, scratch, scratchCube) ||
        copyMaterial == nullptr || blurMaterial == nullptr)
        return kConvolveFailed;
    // A negative last level means every level down to one pixel.
    if (lastMip < 0)
        lastMip = std::numeric_limits<int32_t>::max();
    const bool separateScratch = scratch != source;
    const int32_t width = sourceCube.width;

    // The blur and copy passes ask for whole levels, so both cubes are read without filtering
    // while the chain is being built.
    textures->SetFilterMode(source, kFilterPoint);
    textures->SetFilterMode(scratch, kFilterPoint);
    const DeviceMatrixState savedMatrices(device);
    const FilterFrameScope frame(device);
    FaceWriter faces(device, faceMask);
    CubeFilterPass copy(*copyMaterial);
    CubeFilterPass blur(*blurMaterial);
    copy.SetPass();
    blur.SetPass();

    // The blur chain: odd levels from the source into the scratch, even levels back into the source.
    bool reachedLastLevel = false;
    // Directions span -1 to 1 across a face, so 2 / width is one texel of level 0, which level 1
    // samples. At width 128 it is 1/64, and it doubles with each level.
    float texel = 2.0f / static_cast<float>(width);
    int32_t lastLevel = 0;
    for (int32_t level = 1, size = width / 2; size > 0; ++level, size /= 2, texel *= 2.0f)
    {
        lastLevel = level;
        // The loop runs on past lastMip so that lastLevel still counts the whole chain, which the
        // roughness is measured against.
        if (level > lastMip)
            continue;
        if (level < firstMip)
        {
            // An even firstMip samples the scratch at the odd level before it, which this call
            // does not blur. With firstMip 4, level 3 is copied over from the source, or skipCopy
            // leaves the scratch's own level 3 in place. An odd firstMip samples the source, so it
            // needs no copy.
            if (separateScratch && level == firstMip - 1 && level % 2 == 1 && !skipCopy)
            {
                copy.SetCubeTexture("_MainTex", sourceCube.textureID);
                copy.SetFloat("_Level", static_cast<float>(level));
                faces.Draw(copy, scratch, level);
            }
        }
        else
        {
            const bool odd = level % 2 == 1;
            blur.SetCubeTexture("_MainTex", odd ? sourceCube.textureID : scratchCube.textureID);
            blur.SetFloat("_Texel", texel);
            blur.SetFloat("_Scale", kBlurScale);
            blur.SetFloat("_Radius", kBlurRadius);
            blur.SetFloat("_Level", static_cast<float>(level - 1));
            faces.Draw(blur, odd ? scratch : source, level);
        }
        // At width 128 this turns true at level 7, so only when lastMip is 7 or more.
        reachedLastLevel = size == 1;
    }

    bool complete = false;
    if (reachedLastLevel && finish)
    {
        // The scratch gets the levels it lacks, so that it holds the whole blurred chain.
        copy.SetCubeTexture("_MainTex", sourceCube.textureID);
        for (int32_t level = 0; level <= lastLevel; ++level)
        {
            // Odd levels from firstMip on were blurred into the scratch by this call; the rest,
            // level 0 included, come from the source.
            if (level >= firstMip && level % 2 == 1)
                continue;
            copy.SetFloat("_Level", static_cast<float>(level));
            faces.Draw(copy, scratch, level);
        }
        // RoughnessLevel gives fractional levels, so the scratch has to blend between two of them.
        // The gathering above must be finished first, because the loop below overwrites the source
        // levels it copied from.
        textures->SetFilterMode(scratch, kFilterTrilinear);
        copy.SetCubeTexture("_MainTex", scratchCube.textureID);
        for (int32_t level = 1, size = width / 2; size > 0; ++level, size /= 2)
        {
            copy.SetFloat("_Level", RoughnessLevel(level, lastLevel, size, width));
            faces.Draw(copy, source, level);
        }
        complete = (faceMask & kLastFaceBit) != 0;
    }
    else if (separateScratch)
    {
        // The odd levels blurred into the scratch go back into the source.
        copy.SetCubeTexture("_MainTex", scratchCube.textureID);
        bool copiedOnePixelLevel = false;
        // Only odd levels are visited, so the size falls by four each time: at width 128 levels 1,
        // 3, 5 and 7 are 64, 16, 4 and 1 pixels wide.
        for (int32_t level = 1, size = width / 2; size > 0; level += 2, size /= 4)
        {
            if (level < firstMip || level > lastMip)
                continue;
            copy.SetFloat("_Level", static_cast<float>(level));
            faces.Draw(copy, source, level);
            copiedOnePixelLevel = size == 1;
        }
        complete = copiedOnePixelLevel && (faceMask & kLastFaceBit) != 0;
    }

    if (RenderTargetServices* targets = ServiceSlot<RenderTargetServices>::Get())
        targets->SetActiveRenderTexture(0, 0, -1, 0);
    // A source whose chain is incomplete stays point filtered after the call.
    if (complete)
        textures->SetFilterMode(source, kFilterTrilinear);
    return complete ? kConvolveComplete : kConvolveIncomplete;
}
