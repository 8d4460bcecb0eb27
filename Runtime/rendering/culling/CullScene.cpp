/*
 * Runs one camera's cull from renderer lists to visible nodes, mixing jobs with callbacks on the
 * calling thread. Culling fills an index list per renderer list, and the builder turns these into
 * visible nodes. Callbacks and script messages follow, then the transforms are copied and the
 * object light lists scheduled. The steps share CullResults and later ones read what earlier ones
 * wrote, so their order matters, and the renderer lists must be set before CullScene starts.
 */
#include "Runtime/rendering/culling/CullScene.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/rendering/culling/LightCulling.h"
#include "Runtime/rendering/culling/ObjectLightLists.h"
#include "Runtime/rendering/culling/SceneCulling.h"
#include "Runtime/rendering/lod/LODFade.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"

namespace
{
// What the visible-node job reads and fills.
struct VisibleNodeBuilder
{
    CullResults* results;
    bool typeHasCallbacks[CullResults::kRendererTypeCount];
    dynamic_array<BaseRenderer*>* typeLists;
};

float LODFadeOf(const SceneCullingParameters& parameters, const SceneNode& node)
{
    // A fade of 0 covers nodes without a LOD mask, a cull without LOD data and indices past the
    // end of the tables: with a lodDataCount of 2, collection index 2 is already out of range.
    if (node.lodMask == 0 || parameters.lodData == nullptr ||
        node.lodCollectionIndex >= parameters.lodDataCount)
        return 0.0f;
    const CameraLODData& lod = parameters.lodData[node.lodCollectionIndex];
    if (node.lodGroupIndex >= lod.count)
        return 0.0f;
    return ComputeLODFade(node.lodGroupIndex, node.lodMask, lod.masks, lod.fades);
}

void BuildVisibleNodes(void* userData)
{
    VisibleNodeBuilder& builder = *static_cast<VisibleNodeBuilder*>(userData);
    CullResults& results = *builder.results;
    const SceneCullingParameters& parameters = results.parameters;
    // The renderers themselves are read only for the per-type lists; without callbacks the nodes suffice.
    bool anyTypeHasCallbacks = false;
    for (bool hasCallbacks : builder.typeHasCallbacks)
        anyTypeHasCallbacks = anyTypeHasCallbacks || hasCallbacks;
    for (int32_t list = 0; list < kRendererListCount; ++list)
    {
        const IndexList& visible = results.cullingOutput.visible[list];
        const RendererList& renderers = parameters.renderers[list];
        // Nodes follow the order of the renderer lists and, within one, of its index list. A
        // node's place in visibleNodes is the k of the object light offsets.
        results.visibleNodes.reserve(results.visibleNodes.size() + static_cast<size_t>(visible.size));
        for (int32_t i = 0; i < visible.size; ++i)
        {
            const SceneNode& node = renderers.nodes[visible.indices[i]];
            if (node.wantsWillRender != 0)
                results.willRenderRenderers.push_back(node.renderer);
            if (anyTypeHasCallbacks)
            {
                const int32_t type = node.renderer->GetRendererType();
                // Both arrays have one element per type below kRendererTypeCount, so a larger type
                // number must not index them.
                if (type < CullResults::kRendererTypeCount && builder.typeHasCallbacks[type])
                    builder.typeLists[type].push_back(node.renderer);
            }
            // The transform info is copied once the scripts' messages are sent.
            results.visibleNodes.push_back(
                VisibleNode{TransformInfo{}, node.renderer, LODFadeOf(parameters, node), false});
        }
    }
}

void SendWillRenderObject(const dynamic_array<BaseRenderer*>& renderers)
{
    if (renderers.empty())
        return;
    SceneRendererList* scene = GetSceneRendererList();
    // The array holds plain pointers and a script may destroy a renderer while handling the
    // message, so removals stay locked until the last message is sent.
    if (scene != nullptr)
        scene->LockRemovals(true);
    // Only scene renderers, which are components, can want the message: intermediate nodes never do.
    for (BaseRenderer* renderer : renderers)
    {
        MessageData data;
        static_cast<Renderer*>(renderer)->SendMessage(Messages::OnWillRenderObject, data);
    }
    if (scene != nullptr)
        scene->LockRemovals(false);
}
} // namespace

void SetCullingRendererLists(SceneCullingParameters& parameters, SceneRendererList& scene,
                             const IntermediateRendererList* cameraRenderers)
{
    parameters.renderers[kStaticRenderers] = scene.GetStaticRendererList();
    parameters.renderers[kDynamicRenderers] = scene.GetDynamicRendererList();
    parameters.renderers[kGlobalIntermediateRenderers] = scene.GetIntermediateRenderers().GetRendererList();
    // A missing camera list is written as an empty one, so reused parameters keep no list from an
    // earlier cull.
    parameters.renderers[kCameraIntermediateRenderers] =
        cameraRenderers != nullptr ? cameraRenderers->GetRendererList() : RendererList{};
    parameters.renderers[kExtensionRenderers] = RendererList{};
}

void CullScene(Camera* camera, CullResults& results)
{
    const SceneCullingParameters& parameters = results.parameters;
    SceneCullingJobs cullingJobs;
    const bool culledHere = cullingJobs.Schedule(results.cullingFence, parameters, results.cullingOutput);

    // Lists only for the renderer types that have callbacks.
    dynamic_array<BaseRenderer*> typeLists[CullResults::kRendererTypeCount];
    // The builder and typeLists live on this stack and the job works through a pointer to them, so
    // builderFence must be waited for before the lists are read and before this function returns.
    VisibleNodeBuilder builder{&results, {}, typeLists};
    for (int32_t type = 0; type < CullResults::kRendererTypeCount; ++type)
    {
        typeLists[type] = dynamic_array<BaseRenderer*>(kMemTempJobAlloc);
        builder.typeHasCallbacks[type] =
            GetGlobalCallbacks().GetArray(RendererTypeCallbacks(type).index).GetCount() != 0;
    }
    // A cull small enough to run here builds its visible nodes here too, once the culling callbacks ran.
    if (culledHere)
        results.builderFence = JobWaitHandle{};
    else
        ScheduleSingleJobAfter(results.builderFence, &BuildVisibleNodes, &builder, results.cullingFence);

    // Comes before the wait on the culling fence, so light culling can overlap scene culling jobs
    // that are still running.
    if (parameters.cullLights)
        CullLightsAndShadowCasters(results);

    // The callbacks below are handed the culling output, so the jobs writing it must have
    // finished.
    WaitForJobGroup(results.cullingFence);
    GetGlobalCallbacks().Run(kAfterSceneCullingCallbacks, results.cullingOutput, parameters.renderers);

    if (culledHere)
        BuildVisibleNodes(&builder);
    WaitForJobGroup(results.builderFence);
    for (int32_t type = 0; type < CullResults::kRendererTypeCount; ++type)
        if (builder.typeHasCallbacks[type])
            GetGlobalCallbacks().Run(RendererTypeCallbacks(type), typeLists[type].data(),
                                     typeLists[type].size(), camera);

    SendWillRenderObject(results.willRenderRenderers);

    // A script may move its object while answering OnWillRenderObject, so the transform is read
    // only now and the node records the new place.
    for (VisibleNode& node : results.visibleNodes)
        node.transformInfo = node.renderer->GetCleanTransformInfo();

    // Comes last because the light lists are kept per visible node, and the nodes are complete
    // only now. The function does not wait for lightListFence; WaitForJobs does.
    if (parameters.cullLights)
        ScheduleObjectLightLists(results);
}
