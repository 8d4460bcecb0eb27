#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/shadows/ShadowCullData.h"

#include <cstdint>

class Shader;

// The render loop's record of one visible renderer: its transform info as of the end of culling, the
// renderer, its LOD fade and whether lights outside the view light it.
struct VisibleNode
{
    TransformInfo transformInfo;
    // Null once the renderer left the scene.
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
    bool litByExtraLights = false;
};

// The replacement a cull carries: the shader (null for none) and its tag ID (-1 for none).
struct ShaderReplacement
{
    Shader* shader = nullptr;
    int32_t tagID = -1;
};

// One light of a visible renderer's light list: its index in the active lights and its importance.
struct ObjectLightEntry
{
    int32_t lightIndex;
    float importance;
};

// One camera's culling: what is visible, the renderers to tell "OnWillRenderObject", the active and shadowed
// lights and, per visible renderer, the lights that reach it sorted by importance. Made empty for each
// cull, filled by CullScene, read by the render loop, waited for and destroyed.
struct CullResults
{
    static constexpr int32_t kRendererTypeCount = 11;

    CullResults();
    // Waits for the jobs, then frees every list.
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    // Sizes each renderer list's index list to its count (the static one too: no occlusion buffer exists).
    void AllocateVisibleLists();
    // Waits for the light list fence and the shadow casters' fences.
    void WaitForJobs();

    JobWaitHandle occlusionFence;
    JobWaitHandle cullingFence;
    CullingOutput cullingOutput;
    JobWaitHandle builderFence;
    dynamic_array<VisibleNode> visibleNodes = dynamic_array<VisibleNode>(kMemTempJobAlloc);
    dynamic_array<BaseRenderer*> willRenderRenderers = dynamic_array<BaseRenderer*>(kMemTempJobAlloc);
    ActiveLights activeLights;
    dynamic_array<Vector4f> lightSpheres = dynamic_array<Vector4f>(kMemTempAlloc);
    JobWaitHandle lightListFence;
    dynamic_array<ObjectLightEntry> objectLightEntries = dynamic_array<ObjectLightEntry>(kMemTempJobAlloc);
    // The lights of visible node k are entries offsets[k] to offsets[k + 1] - 1.
    dynamic_array<uint32_t> objectLightOffsets = dynamic_array<uint32_t>(kMemTempJobAlloc);
    dynamic_array<ShadowCasterCullResult*> shadowedLights =
        dynamic_array<ShadowCasterCullResult*>(kMemTempAlloc);
    SceneCullingParameters parameters;
    // The camera's view as the shadow casters are culled for it; without it no caster is culled.
    ShadowCullData shadowCullData;
    bool hasShadowCullData = false;
    ShaderReplacement replacement;
    JobWaitHandle shadowJobFence;
    bool valid = false;
};

// A renderer leaving the scene (a script may destroy one between a camera's cull and its render) is taken out
// of every existing cull result: its visible nodes keep a null renderer, which the render loops skip.
void ForgetVisibleRenderer(const BaseRenderer& renderer);
