/*
 * Decides how each light near one renderer is drawn: as the main light, in an additive per-pixel
 * pass, per vertex, or folded into spherical harmonics. SelectForwardLights walks the renderer's
 * lights in the order given, fills the block's counts, fades and harmonics, and appends the chosen
 * lights to a list shared by many blocks. Lights that find no per-pixel or vertex place go through
 * AddLightToSH. Fades at the edges of the per-pixel and vertex groups soften the change when a
 * light moves from one group to the next.
 */
#include "Runtime/lighting/lights/ForwardLightSelection.h"

#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/probes/RendererProbeLighting.h"
#include "Runtime/lighting/shadervalues/LightPassSetup.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr int32_t kForwardVertexLightLimit = 4;
constexpr int32_t kVertexLitLightLimit = 8;
// A cross-fade only between lights whose importances lie closer than the render mode biases.
constexpr float kFadeImportanceSpan = 1000.0f;
// A light both baked into the lightmaps and lit in real time: baked into the probes too, so a probe-lit
// renderer does not take it as its main light.
constexpr int32_t kBakeKindLightmapped = 1;

float Squared(const Vector3f& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// The selection's working lists, kept between calls (the selection runs on the main thread, once per
// renderer) and grown to the light list's size before a selection writes into them: no allocation per
// renderer once they have grown.
struct SelectionBuffers
{
    std::vector<const ActiveLight*> lights;
    std::vector<float> importance;
    std::vector<const ActiveLight*> perPixel;

    void Reserve(size_t count)
    {
        // One check serves for all three lists because they are only ever resized together.
        if (lights.size() >= count)
            return;
        lights.resize(count);
        importance.resize(count);
        perPixel.resize(count);
    }
};

// The fade at list position p between its neighbours' importances (of count); -1 when no fade applies there.
float BoundaryFade(const float* importance, size_t count, size_t p)
{
    // Needs a neighbour on both sides, so the first and last lights of the list never fade.
    if (p < 1 || p + 1 >= count)
        return -1.0f;
    const float span = importance[p - 1] - importance[p + 1];
    // Written as a negated comparison so that a NaN span is refused as well.
    if (!(span < kFadeImportanceSpan))
        return -1.0f;
    // Falls to 0 as the light nears the one after it: importances 900, 600 and 400 give 200 / 500,
    // about 0.4. The small addend keeps three equal importances from dividing by zero; they give
    // 0.
    return std::clamp((importance[p] - importance[p + 1]) / (span + 0.001f), 0.0f, 1.0f);
}
} // namespace

// Adds one light to the block's harmonics as if it shone evenly on the whole renderer from one
// direction, scaled by the weight. A directional light whose component is gone adds nothing.
void AddLightToSH(const AABB& bounds, const ActiveLight& active, ForwardLightBlock& block, float weight)
{
    // A spot or point light's record holds its place, range and colour from culling; a directional light's
    // direction comes from its component.
    Vector3f direction;
    float scale = weight;
    ColorRGBA finalColor = active.finalColor;
    if (active.lightType == kLightDirectional)
    {
        const Light* light = FindActiveLightComponent(active);
        if (light == nullptr)
            return;
        direction = light->GetBackwardDirection();
        finalColor = light->GetFinalColor();
    }
    else
    {
        const Vector3f toLight = active.position - bounds.m_Center;
        const float distanceSquared = Squared(toLight);
        const float length = std::sqrt(distanceSquared);
        // A light at the centre of the bounds has no direction; the zero vector avoids dividing by
        // almost nothing.
        direction = length < 1e-5f ? Vector3f() : toLight * (1.0f / length);
        const float sizeSquared = Squared(bounds.m_Extent);
        const float rangeSquared = active.range * active.range;
        // Uses the larger of distance and extent, so a light close to the centre of a big renderer
        // does not light all of it at full strength.
        float attenuation =
            1.0f / (1.0f + LightQuadraticFactor(active.range) * std::max(distanceSquared, sizeSquared));
        // A renderer larger than the light's range is reached only in part: a squared extent of
        // 400 against a squared range of 100 leaves a quarter.
        if (sizeSquared > rangeSquared)
            attenuation *= rangeSquared / sizeSquared;
        scale *= attenuation;
    }
    SphericalHarmonicsL2::AddDirectionalLight(
        block.sh, direction,
        ColorRGBA(finalColor.r * scale, finalColor.g * scale, finalColor.b * scale, finalColor.a * scale));
}

// Expects the entries in falling importance: slots are given out first come, first served, and the
// fades compare neighbours in the list. The block's lights are found afterwards from firstLight
// and the two counts, per-pixel lights first.
void SelectForwardLights(const ObjectLightEntry* entries, size_t count, const ActiveLights& activeLights,
                         BaseRenderer* renderer, const AABB& bounds, uint32_t layer,
                         const ForwardLightConfig& config, ForwardLightBlock& block,
                         dynamic_array<const ActiveLight*>& lightList)
{
    const bool litByProbes =
        renderer != nullptr &&
        IsRendererLitByProbes(*renderer,
                              (config.flags & ForwardLightConfig::kProbeTetrahedra) != 0 &&
                                  (config.flags & ForwardLightConfig::kProbePositions) != 0,
                              (config.flags & ForwardLightConfig::kProbePositions) != 0);
    const bool lightmapped = (config.flags & ForwardLightConfig::kLightmapped) != 0;
    const bool vertexLit = (config.flags & ForwardLightConfig::kVertexLitSubShader) != 0;
    const bool noForwardAdd = (config.flags & ForwardLightConfig::kNoForwardAdd) != 0;
    block.mainLight = nullptr;
    block.additiveCount = 0;
    block.vertexCount = 0;
    block.additiveFade = 1.0f;
    block.vertexFade = 1.0f;
    // Taken before anything is appended, as the list may already hold the lights of other
    // renderers.
    block.firstLight = lightList.size();

    thread_local SelectionBuffers buffers;
    buffers.Reserve(count);
    // These pointers stay good for the whole call, since the buffers grow only in the Reserve
    // above.
    const ActiveLight** lights = buffers.lights.data();
    float* importance = buffers.importance.data();
    size_t lightCount = 0;
    for (size_t index = 0; index < count; ++index)
    {
        const int32_t lightIndex = entries[index].lightIndex;
        if (lightIndex < 0 || static_cast<size_t>(lightIndex) >= activeLights.lights.size())
            continue;
        const ActiveLight& light = activeLights.lights[static_cast<size_t>(lightIndex)];
        if (!vertexLit && light.outsideView)
            continue;
        lights[lightCount] = &light;
        // Packed in step with the lights, so after skipped entries a position still means the same
        // light in both lists.
        importance[lightCount] = entries[index].importance;
        ++lightCount;
    }

    // Vertex-lit rendering takes the first lights as they come, up to eight, and leaves the main
    // light null, the harmonics zero and the fades at 1.
    if (vertexLit)
    {
        std::fill(block.sh, block.sh + 27, 0.0f);
        const size_t taken = std::min(lightCount, static_cast<size_t>(kVertexLitLightLimit));
        block.vertexCount = static_cast<int32_t>(taken);
        lightList.insert(lightList.end(), lights, lights + taken);
        return;
    }

    const uint32_t layerBit = 1u << (layer & 31u);
    // The light at index 0 is the main light candidate for all renderers; this one takes it only
    // if its layer, the cookie and the baking allow.
    const ActiveLight* first = activeLights.lights.empty() ? nullptr : &activeLights.lights[0];
    if (activeLights.hasMainLight && first != nullptr && (first->cullingMask & layerBit) != 0 &&
        !first->hasCookie && (!litByProbes || first->bakeKind != kBakeKindLightmapped))
        block.mainLight = first;
    // A probe-lit renderer starts from zero instead, because its own probe lighting is added at
    // the end and the ambient probe would come on top of it.
    if (config.ambientProbe != nullptr && !litByProbes)
        std::copy(config.ambientProbe, config.ambientProbe + 27, block.sh);
    else
        std::fill(block.sh, block.sh + 27, 0.0f);

    const ActiveLight** perPixel = buffers.perPixel.data();
    int32_t perPixelCount = 0;
    const ActiveLight* vertex[kForwardVertexLightLimit];
    size_t vertexCount = 0;
    size_t boundary = 0;
    bool hasBoundary = false;
    for (size_t index = 0; index < lightCount; ++index)
    {
        const ActiveLight& light = *lights[index];
        const bool realtimeOnLightmapped = lightmapped && light.bakeKind == 0;
        // The main light is already placed and must not take another slot; on a lightmapped
        // renderer a light with bakeKind 0 still goes through the choices below.
        if (&light == first && block.mainLight != nullptr && !realtimeOnLightmapped)
            continue;
        if (block.mainLight == nullptr)
        {
            if (light.renderMode != kLightRenderNotImportant && light.lightType == kLightDirectional &&
                !light.hasCookie && !realtimeOnLightmapped)
            {
                block.mainLight = &light;
                continue;
            }
        }
        bool pixel = false;
        // Important lights ignore the per-pixel limit but count towards it: with a limit of 2, two
        // important lights leave no slot for an automatic one behind them.
        if (light.renderMode == kLightRenderImportant)
            pixel = !noForwardAdd;
        else if (light.renderMode != kLightRenderNotImportant)
            pixel = perPixelCount < config.pixelLightCount && !noForwardAdd;
        if (pixel)
        {
            perPixel[perPixelCount++] = &light;
            // Only an automatic light that takes the last slot marks the boundary; an important
            // light keeps its slot whatever its rank, so it needs no fade.
            if (perPixelCount == config.pixelLightCount && light.renderMode != kLightRenderImportant)
            {
                boundary = index;
                hasBoundary = true;
            }
            continue;
        }
        // On a lightmapped renderer, lights without a per-pixel slot are dropped: neither vertex
        // lights nor harmonics take them.
        if (lightmapped)
            continue;
        // Of six leftover point lights, four become vertex lights and two go into the harmonics;
        // directional lights go there at once.
        if (light.lightType == kLightDirectional || vertexCount == kForwardVertexLightLimit)
            AddLightToSH(bounds, light, block, 1.0f);
        else
            vertex[vertexCount++] = &light;
    }

    size_t lastVertexPosition = static_cast<size_t>(perPixelCount) + vertexCount;
    const float pixelFade = hasBoundary ? BoundaryFade(importance, lightCount, boundary) : -1.0f;
    if (pixelFade >= 0.0f)
    {
        // The boundary light is dimmed in its per-pixel pass and the rest of it handed to the next
        // cheaper group: a directional light with a fade of 0.4 puts 0.6 into the harmonics.
        block.additiveFade = pixelFade;
        if (!lightmapped)
        {
            if (lights[boundary]->lightType == kLightDirectional)
                AddLightToSH(bounds, *lights[boundary], block, 1.0f - pixelFade);
            else
            {
                // With all four vertex slots taken, the last vertex light gives way. The position
                // moves back with it, but is not raised for the light put in front, which was
                // already counted among the per-pixel lights.
                if (vertexCount == kForwardVertexLightLimit)
                {
                    --vertexCount;
                    --lastVertexPosition;
                }
                // Copied from the back because source and target overlap; at most three lights are
                // left here, so the shift stays inside the array.
                std::copy_backward(vertex, vertex + vertexCount, vertex + vertexCount + 1);
                vertex[0] = perPixel[perPixelCount - 1];
                ++vertexCount;
            }
        }
    }
    if (vertexCount > 0 && lastVertexPosition >= 1)
    {
        const float vertexFade = BoundaryFade(importance, lightCount, lastVertexPosition - 1);
        if (vertexFade >= 0.0f)
            block.vertexFade = vertexFade;
    }

    block.additiveCount = perPixelCount;
    block.vertexCount = static_cast<int32_t>(vertexCount);
    lightList.insert(lightList.end(), perPixel, perPixel + perPixelCount);
    lightList.insert(lightList.end(), vertex, vertex + vertexCount);

    SphericalHarmonicsL2 probes;
    // Added to the harmonics rather than written over them, so the lights folded in above are
    // kept; if no probe lighting is found, they stand alone.
    if (litByProbes && GetRendererProbeLighting(*renderer, bounds, probes))
        std::transform(block.sh, block.sh + 27, probes.sh, block.sh, std::plus<float>());
}
