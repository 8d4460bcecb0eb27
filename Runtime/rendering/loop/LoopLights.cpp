/*
 * Answers the questions the render loops ask about lights: which lights reach an object, which
 * passes are drawn for it and whether a shader has lighting passes at all. The pass tests depend
 * only on their arguments, while the base pass reset writes to the device and the global keywords.
 */
#include "Runtime/rendering/loop/LoopLights.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/BuiltinKeywords.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"

ObjectLightRange GetObjectLightRange(const CullResults& results, const RenderQueueEntry& entry)
{
    // The index comes from pointer distance, so entry.node must point into this same visibleNodes
    // array.
    const size_t node = static_cast<size_t>(entry.node - results.visibleNodes.data());
    // A node's list ends where the next one starts, so the offsets need one element more than the
    // nodes. With offsets {0, 2, 5}, node 1 gets first 2 and count 3, while node 2 gets an empty
    // range.
    if (node + 1 >= results.objectLightOffsets.size())
        return {};
    const size_t first = results.objectLightOffsets[node];
    return {first, results.objectLightOffsets[node + 1] - first};
}

void SetNoBasePassLights()
{
    GetGfxDevice().builtinValues.vectors[kBuiltinVectorLightColor0] = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    // The light colour is cleared even when no shader state service is registered; only the
    // keyword is then left alone.
    if (GlobalShaderStateServices* shaders = ServiceSlot<GlobalShaderStateServices>::Get())
        shaders->SetGlobalKeyword(kKeywordVertexLightOn, false);
}

bool PassMatchesVertexLit(uint32_t qualityOptions, uint32_t requiredOptions, int32_t lightMode,
                          bool lightmapped, bool useRGBM)
{
    // A single missing option rejects the pass: required 0b110 against quality 0b010 leaves 0b100.
    if ((requiredOptions & ~qualityOptions) != 0)
        return false;
    switch (lightMode)
    {
    case kLightModeAlways:
        return true;
    case kLightModeVertex:
        return !lightmapped;
    case kLightModeVertexLM:
        return lightmapped && !useRGBM;
    case kLightModeVertexLMRGBM:
        return lightmapped && useRGBM;
    default:
        return false;
    }
}

bool PassMatchesForward(uint32_t qualityOptions, uint32_t requiredOptions, int32_t lightMode,
                        bool lightmapped, bool useRGBM, bool vertexLitSubShader, bool hasAdditiveLights)
{
    if (vertexLitSubShader)
        return PassMatchesVertexLit(qualityOptions, requiredOptions, lightMode, lightmapped, useRGBM);
    if ((requiredOptions & ~qualityOptions) != 0)
        return false;
    // Lightmapping plays no part here, unlike in the vertex-lit test.
    return lightMode == kLightModeAlways || lightMode == kLightModeForwardBase ||
           (lightMode == kLightModeForwardAdd && hasAdditiveLights);
}

bool HasLightingPasses(ShaderPassServices& shaders, Shader& shader)
{
    const int32_t subShaders = shaders.GetSubShaderCount(shader);
    for (int32_t subShader = 0; subShader < subShaders; ++subShader)
    {
        const int32_t passes = shaders.GetPassCount(shader, subShader);
        for (int32_t pass = 0; pass < passes; ++pass)
        {
            const int32_t mode = shaders.GetPassLightMode(shader, subShader, pass);
            // An always-drawn, lightmapped vertex or deferred pass does not count, so a shader
            // with only those answers false.
            if (mode == kLightModeVertex || mode == kLightModeForwardBase || mode == kLightModeForwardAdd ||
                mode == kLightModePrePassBase || mode == kLightModePrePassFinal)
                return true;
        }
    }
    return false;
}
