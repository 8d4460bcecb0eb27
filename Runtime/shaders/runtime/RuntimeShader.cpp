/*
 * Picks the sub-shader that draws, overall and per render path, and derives the shader's queue,
 * projector and batching facts from the active one's tags. ChooseSubShaders first refreshes every
 * sub-shader's facts and then works through the list in order, so earlier sub-shaders win. The
 * choices are stored as indices, so after the list changes it has to run again before they are
 * used.
 */
#include "Runtime/shaders/runtime/RuntimeShader.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/SubShader.h"

#include <limits>

namespace Prismatica
{
namespace
{
constexpr int32_t kDefaultQueue = 2000;

int32_t s_GlobalMaximumLOD = std::numeric_limits<int32_t>::max();
} // namespace

int32_t GetGlobalMaximumShaderLOD()
{
    return s_GlobalMaximumLOD;
}

void SetGlobalMaximumShaderLOD(int32_t lod)
{
    s_GlobalMaximumLOD = lod;
}

RuntimeShader::RuntimeShader() : defaultProperties(OXLEN_NEW(PropertySheet, kMemShader, kMemShader)) {}

RuntimeShader::~RuntimeShader()
{
    for (SubShader* subShader : subShaders)
        OXLEN_DELETE(subShader, kMemShader);
    defaultProperties->Release();
}

void RuntimeShader::ChooseSubShaders()
{
    // Gathered over all sub-shaders, even those that the LOD limit rules out below.
    needsLighting = false;
    for (SubShader* subShader : subShaders)
    {
        subShader->ComputeInfo();
        needsLighting = needsLighting || subShader->needsLighting;
    }
    const int32_t lodLimit = maximumLOD == -1 ? GetGlobalMaximumShaderLOD() : maximumLOD;

    int32_t firstEligible = -1;
    for (int32_t& index : subShaderPerRenderPath)
        index = -1;
    for (size_t i = 0; i < subShaders.size(); ++i)
    {
        const SubShader& subShader = *subShaders[i];
        if (subShader.PassCount() < 1 || subShader.lod > lodLimit)
            continue;
        const int32_t index = static_cast<int32_t>(i);
        if (firstEligible == -1)
            firstEligible = index;
        // Only unclaimed paths are taken: if sub-shader 0 has mask 1 and sub-shader 1 has mask 5,
        // path 0 stays with 0 and path 2 goes to 1.
        for (int32_t path = 0; path < kRenderPathCount; ++path)
            if (subShaderPerRenderPath[path] == -1 && (subShader.renderPathMask & (1 << path)) != 0)
                subShaderPerRenderPath[path] = index;
    }
    // A path is left to the lower paths when one of them is served by an earlier sub-shader.
    for (int32_t path = 2; path < kRenderPathCount; ++path)
    {
        // With path 0 on sub-shader 0 and path 2 on sub-shader 1, 0 < 1 clears path 2; equal
        // indices keep both. Paths 0 and 1 are never cleared.
        const int32_t index = subShaderPerRenderPath[path];
        if (index == -1)
            continue;
        for (int32_t lower = 0; lower < path; ++lower)
            if (subShaderPerRenderPath[lower] != -1 && subShaderPerRenderPath[lower] < index)
            {
                subShaderPerRenderPath[path] = -1;
                break;
            }
    }
    // Without an eligible sub-shader index 0 is used, so a non-empty shader still has an active
    // one.
    activeSubShaderIndex = firstEligible == -1 ? 0 : firstEligible;

    queue = kDefaultQueue;
    ignoreProjector = false;
    disableBatchingMode = 0;
    // The defaults above stand for an empty shader; GetActiveSubShader would index past the end of
    // the list.
    if (subShaders.empty())
        return;
    const SubShader& active = GetActiveSubShader();
    const int32_t queueValue = active.GetTag(kTagQueue);
    if (queueValue != -1)
    {
        const char* text = GetShaderTagName(queueValue);
        if (!ParseQueueName(text, queue))
        {
            // Puts the default back in case the parser has changed `queue` before failing.
            queue = kDefaultQueue;
            ErrorString(("Undefined Queue: '" + EngineString(text) + "'").c_str());
        }
    }
    ignoreProjector = active.GetTag(kTagIgnoreProjector) == kTagTrue;
    const int32_t disableBatching = active.GetTag(GetShaderTagID("DisableBatching"));
    if (disableBatching == kTagTrue)
        disableBatchingMode = 1;
    else if (disableBatching != -1 && disableBatching == GetShaderTagID("LodFading"))
        disableBatchingMode = 2;
}

void RuntimeShader::RemoveUnsupportedSubShaders()
{
    // Walking backwards keeps the indices still to be visited valid across the erase, and testing
    // before the decrement ends the unsigned loop at 0.
    for (size_t i = subShaders.size(); i-- > 0;)
    {
        if (subShaders[i]->RemoveUnsupportedPasses())
            continue;
        OXLEN_DELETE(subShaders[i], kMemShader);
        subShaders.erase(subShaders.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int32_t RuntimeShader::GetTag(int32_t tagID, bool activeOnly) const
{
    if (activeOnly)
        return subShaders.empty() ? -1 : GetActiveSubShader().GetTag(tagID);
    for (const SubShader* subShader : subShaders)
    {
        const int32_t value = subShader->GetTag(tagID);
        if (value != -1)
            return value;
    }
    return -1;
}

int32_t RuntimeShader::GetSubShaderQueue(int32_t index) const
{
    // An index outside the list answers the shader's queue.
    if (index < 0 || static_cast<size_t>(index) >= subShaders.size())
        return queue;
    const int32_t own = subShaders[static_cast<size_t>(index)]->queue;
    return own == -1 ? queue : own;
}

bool RuntimeShader::IsBatchingDisabled(float lodFade) const
{
    return disableBatchingMode == 1 || (disableBatchingMode == 2 && lodFade != 0.0f);
}

} // namespace Prismatica
