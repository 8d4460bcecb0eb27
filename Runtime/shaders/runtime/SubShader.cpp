/*
 * Keeps a sub-shader's passes with their references and derives from them what the renderer asks
 * about the sub-shader as a whole. RemoveUnsupportedPasses has each pass read its light mode and
 * thins the list; ComputeInfo then works from those light modes and the passes that remain, so it
 * belongs after the removal. Both use FindShadowCasterPass to keep the stored caster index in step
 * with the list.
 */
#include "Runtime/shaders/runtime/SubShader.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/runtime/LightModes.h"
#include "Runtime/shaders/runtime/Pass.h"

namespace Prismatica
{
namespace
{

// Slots of the program table may be null and are skipped; one program with shadow keywords is
// enough.
bool UsesShadowKeywords(const Pass& pass)
{
    for (const Program* program : pass.state.programs)
        if (program != nullptr && program->UsesShadowKeywords())
            return true;
    return false;
}
} // namespace

// The Pass objects are shared, not cloned, so a change made to a pass through one sub-shader shows
// in the other.
SubShader::SubShader(const SubShader& source)
    : passes(source.passes), tags(source.tags), lod(source.lod), renderPathMask(source.renderPathMask),
      hasForwardAddPass(source.hasForwardAddPass),
      forwardAddSupportsShadows(source.forwardAddSupportsShadows), needsLighting(source.needsLighting),
      castsShadows(source.castsShadows), shadowCasterPassIndex(source.shadowCasterPassIndex),
      queue(source.queue)
{
    for (Pass* pass : passes)
        pass->AddReference();
}

SubShader::~SubShader()
{
    for (Pass* pass : passes)
        pass->Release();
}

void SubShader::AddPass(Pass* pass)
{
    passes.push_back(pass);
}

int32_t SubShader::GetTag(int32_t tagID) const
{
    const auto tag = tags.find(tagID);
    return tag == tags.end() ? -1 : tag->second;
}

// The reference is given back while the list still holds the pointer. Later passes move down by
// one, which is why the loops that call this do not advance their index after a removal.
void SubShader::RemovePass(size_t index)
{
    passes[index]->Release();
    passes.erase(passes.begin() + static_cast<std::ptrdiff_t>(index));
}

bool SubShader::RemoveUnsupportedPasses()
{
    // Bit n: render path n lost a pass (bit 5 for the passes of no path).
    uint32_t failedPaths = 0;
    bool removed = false;
    size_t index = 0;
    while (index < passes.size())
    {
        Pass& pass = *passes[index];
        pass.ReadLightMode();
        if (pass.IsSupported())
        {
            ++index;
            continue;
        }
        const int32_t lightModeValue = pass.GetTag(kTagLightMode);
        // A pass without a LightMode tag, or with one in the vertex range, cannot be given up.
        // This return skips the second sweep and the index update, so after false the list may be
        // only partly thinned.
        if (lightModeValue == -1 || (lightModeValue >= kTagVertex && lightModeValue <= kTagVertexLMRGBM))
            return false;
        // The path is noted before RemovePass, since releasing the pass may end it. A failed pass
        // of path 2 sets 0x4, and the sweep below then removes the supported passes of path 2 too.
        failedPaths |= 1u << RenderPathOfLightMode(pass.lightMode);
        RemovePass(index);
        removed = true;
    }
    if (failedPaths != 0)
    {
        // A render path is served by all of its passes or not at all.
        index = 0;
        while (index < passes.size())
        {
            if ((failedPaths & (1u << RenderPathOfLightMode(passes[index]->lightMode))) != 0)
                RemovePass(index);
            else
                ++index;
        }
    }
    // Removals shift the positions: a caster at 3 is at 2 once an earlier pass has gone, or is
    // gone itself.
    if (removed && shadowCasterPassIndex >= 0)
        shadowCasterPassIndex = FindShadowCasterPass();
    if (passes.empty())
    {
        PrintToConsole("WARNING: Shader ");
        PrintToConsole("Unsupported: '%s' - All passes removed\n", CurrentShaderName().c_str());
        return false;
    }
    return true;
}

void SubShader::ComputeInfo()
{
    renderPathMask = 0;
    hasForwardAddPass = false;
    forwardAddSupportsShadows = false;
    needsLighting = false;
    bool hasAlwaysPass = false;
    for (const Pass* pass : passes)
    {
        if (LightModeCountsTowardMask(pass->lightMode))
            renderPathMask |= 1 << RenderPathOfLightMode(pass->lightMode);
        if ((renderPathMask & kLitRenderPathMask) != 0)
            needsLighting = true;
        if (pass->lightMode == kLightModeAlways)
            hasAlwaysPass = true;
        if (pass->lightMode == kLightModeForwardAdd)
        {
            hasForwardAddPass = true;
            if (UsesShadowKeywords(*pass) || pass->GetTag(kTagShadowSupport) != -1)
                forwardAddSupportsShadows = true;
        }
    }
    // A sub-shader of Always passes only draws on the vertex-lit and forward paths.
    if (renderPathMask == 0 && hasAlwaysPass)
        renderPathMask = (1 << 0) | (1 << 2);
    shadowCasterPassIndex = FindShadowCasterPass();
    // This only ever turns castsShadows off; true comes from the member's initial value or from
    // the copied sub-shader.
    if (GetTag(kTagForceNoShadowCasting) == kTagTrue)
        castsShadows = false;
    queue = -1;
    const int32_t queueValue = GetTag(kTagQueue);
    if (queueValue != -1)
    {
        const char* text = GetShaderTagName(queueValue);
        if (!ParseQueueName(text, queue))
        {
            // Set again so that a name that fails to parse leaves the same -1 as a missing tag.
            queue = -1;
            ErrorString(("Undefined Queue: '" + EngineString(text) + "'").c_str());
        }
    }
}

int32_t SubShader::FindShadowCasterPass() const
{
    for (size_t i = 0; i < passes.size(); ++i)
    {
        const int32_t lightModeValue = passes[i]->GetTag(kTagLightMode);
        if (lightModeValue != -1 && CompareIgnoreCase(GetShaderTagName(lightModeValue), "SHADOWCASTER") == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace Prismatica
