#pragma once
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/rendering/culling/CullScene.h"
#include "Runtime/testsupport/rendering/FixedBoundsRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// One renderer list built by hand: its renderers with their nodes and bounds.
struct TestRendererList
{
    FixedBoundsRenderer& Add(const Vector3f& center, int32_t layer = 0,
                             const Vector3f& extent = Vector3f(0.5f, 0.5f, 0.5f))
    {
        renderers.push_back(std::make_unique<FixedBoundsRenderer>(AABB(center, extent), layer));
        SceneNode node;
        node.renderer = renderers.back().get();
        node.layer = layer;
        nodes.push_back(node);
        bounds.push_back(AABB(center, extent));
        return *renderers.back();
    }
    RendererList View() const { return {bounds.data(), nodes.data(), nodes.size()}; }

    std::vector<std::unique_ptr<FixedBoundsRenderer>> renderers;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
};

// The parameters of a camera whose frustum is the box [-10, 10] on every axis (shifted by centreX along x),
// seeing every layer; the far plane (index 5) faces -z.
inline void SetBoxFrustum(SceneCullingParameters& parameters, float centreX = 0.0f)
{
    const Plane planes[6] = {
        Plane(Vector3f(1.0f, 0.0f, 0.0f), 10.0f - centreX),
        Plane(Vector3f(-1.0f, 0.0f, 0.0f), 10.0f + centreX),
        Plane(Vector3f(0.0f, 1.0f, 0.0f), 10.0f),
        Plane(Vector3f(0.0f, -1.0f, 0.0f), 10.0f),
        Plane(Vector3f(0.0f, 0.0f, 1.0f), 10.0f),
        Plane(Vector3f(0.0f, 0.0f, -1.0f), 10.0f),
    };
    parameters.SetCullingPlanes(planes, 6);
    parameters.cullingMask = 0xFFFFFFFFu;
}

// The visible indices of one list of a finished cull.
inline std::vector<int32_t> VisibleIndices(const CullResults& results, RendererListIndex list)
{
    const IndexList& visible = results.cullingOutput.visible[list];
    return std::vector<int32_t>(visible.indices, visible.indices + visible.size);
}

// Culls the lists with the parameters the test set up, the lists pointed at, and waits for every job.
inline void CullLists(CullResults& results, const std::vector<const TestRendererList*>& lists)
{
    for (size_t list = 0; list < lists.size(); ++list)
        results.parameters.renderers[list] = lists[list] != nullptr ? lists[list]->View() : RendererList{};
    results.AllocateVisibleLists();
    CullScene(nullptr, results);
    results.WaitForJobs();
}
