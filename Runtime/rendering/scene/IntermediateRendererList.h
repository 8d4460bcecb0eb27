#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/scene/SceneNode.h"

#include <cstddef>

// The renderers drawn for one frame (the renderer scene holds the global list, drawn by every camera; each
// camera owns its own): node and world-bounds arrays of equal length, as culling reads them. Destroying the
// list deletes the renderers still in it.
class IntermediateRendererList
{
public:
    IntermediateRendererList();
    ~IntermediateRendererList();
    IntermediateRendererList(const IntermediateRendererList&) = delete;
    IntermediateRendererList& operator=(const IntermediateRendererList&) = delete;

    size_t GetCount() const { return m_Nodes.size(); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    RendererList GetRendererList() const { return {m_Bounds.data(), m_Nodes.data(), m_Nodes.size()}; }

private:
    friend class SceneRendererList;

    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
};
