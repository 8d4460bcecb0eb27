/*
 * Keeps the scene's renderers in parallel arrays of nodes, bounds and visibility bytes, where a
 * renderer's handle is its index. Removal moves the last node into the gap, so handles change and
 * are written back to the moved renderer. While removals are locked, adding is refused and
 * removals wait for EndCameraRender. Culling results arrive through a global callback, which sets
 * visibility bits and reports renderers that came into view; NotifyInvisibleRenderers reports
 * those that left and moves the bits on a frame.
 */
#include "Runtime/rendering/scene/SceneRendererList.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/rendering/renderer/IntermediateRenderer.h"
#include "Runtime/rendering/renderer/Renderer.h"

#include <algorithm>

namespace
{
SceneRendererList* g_SceneRendererList = nullptr;

void RunAfterSceneCulling(const CullingOutput& output, const RendererList*)
{
    // The constructor registers this callback before the global pointer is assigned.
    if (g_SceneRendererList != nullptr)
        g_SceneRendererList->OnCullingFinished(output);
}
} // namespace

SceneRendererList* GetSceneRendererList()
{
    return g_SceneRendererList;
}

void CreateSceneRendererList(void*)
{
    if (g_SceneRendererList == nullptr)
        g_SceneRendererList = OXLEN_NEW(SceneRendererList, kMemRenderer);
}

void DestroySceneRendererList(void*)
{
    OXLEN_DELETE(g_SceneRendererList, kMemRenderer);
    g_SceneRendererList = nullptr;
}

SceneRendererList::SceneRendererList()
    : m_PendingRemovals(kMemDynamicArray), m_Nodes(kMemDynamicArray), m_Bounds(kMemDynamicArray),
      m_Visibility(kMemDynamicArray), m_DirtyList(kMemDynamicArray)
{
    GetGlobalCallbacks().Register(kAfterSceneCullingCallbacks, &RunAfterSceneCulling);
}

SceneRendererList::~SceneRendererList()
{
    GetGlobalCallbacks().Unregister(kAfterSceneCullingCallbacks, &RunAfterSceneCulling);
}

SceneHandle SceneRendererList::AddRenderer(Renderer& renderer)
{
    if (AreRemovalsLocked())
        return kInvalidSceneHandle;
    SceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer.GetWorldAABB());
    // Zero means not seen yet, so the first culling that finds the renderer sends its
    // became-visible message.
    m_Visibility.push_back(0);
    return static_cast<SceneHandle>(m_Nodes.size() - 1);
}

BaseRenderer* SceneRendererList::RemoveRenderer(SceneHandle handle)
{
    if (handle < 0 || static_cast<size_t>(handle) >= m_Nodes.size())
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    if (AreRemovalsLocked())
    {
        // The node stays in place, so indices already handed out by culling keep naming the same
        // renderers.
        m_PendingRemovals.push_back(handle);
        m_Nodes[handle].pendingRemoval = 1;
        return m_Nodes[handle].renderer;
    }
    return RemoveNow(handle);
}

BaseRenderer* SceneRendererList::RemoveNow(SceneHandle handle)
{
    BaseRenderer* removed = m_Nodes[handle].renderer;
    const size_t last = m_Nodes.size() - 1;
    if (static_cast<size_t>(handle) != last)
    {
        // With five nodes, removing handle 1 copies node 4 into slot 1 and leaves four. The order
        // of nodes is not kept.
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_Visibility[handle] = m_Visibility[last];
        // The old entry in the dirty list still names the last slot, so the new slot is queued
        // too.
        if (m_Nodes[handle].dirty != 0)
            m_DirtyList.push_back(handle);
        // A node waiting for its removal belongs to a renderer that has already left the scene (and may be
        // gone): only its waiting entry follows it, so that the camera's end removes this node and no other.
        if (m_Nodes[handle].pendingRemoval != 0)
            std::replace(m_PendingRemovals.begin(), m_PendingRemovals.end(), static_cast<SceneHandle>(last),
                         handle);
        else
            // Only scene renderers own nodes of this array; the per-frame renderers live in their own list.
            static_cast<Renderer*>(m_Nodes[handle].renderer)->SetSceneHandle(handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
    return removed;
}

void SceneRendererList::MarkBoundsDirty(SceneHandle handle)
{
    SceneNode& node = m_Nodes[handle];
    if (node.dirty != 0)
        return;
    node.dirty = 1;
    m_DirtyList.push_back(handle);
}

void SceneRendererList::UpdateDirtyBounds()
{
    for (SceneHandle handle : m_DirtyList)
    {
        // Removals can leave stale or repeated handles here: the first test drops those past the
        // end, the second those whose node is already up to date.
        if (static_cast<size_t>(handle) >= m_Nodes.size() || m_Nodes[handle].dirty == 0)
            continue;
        m_Bounds[handle] = m_Nodes[handle].renderer->GetWorldAABB();
        m_Nodes[handle].dirty = 0;
    }
    m_DirtyList.clear();
}

void SceneRendererList::EndCameraRender()
{
    if (m_PendingRemovals.empty())
        return;
    // Removing from the highest handle down keeps the lower waiting handles valid. With 2 and 5
    // waiting among seven nodes, node 6 first moves to slot 5, and then from there to slot 2.
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    for (size_t i = m_PendingRemovals.size(); i-- > 0;)
        RemoveNow(m_PendingRemovals[i]);
    m_PendingRemovals = dynamic_array<SceneHandle>(kMemDynamicArray);
}

void SceneRendererList::NotifyInvisibleRenderers()
{
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        // Equality means seen in the previous frame and not in this one. The shift then ages this
        // frame's bit and drops the others, so this has to run once between the cullings of two
        // frames.
        if (m_Visibility[i] == kVisibleLastFrame)
            m_Nodes[i].renderer->RendererBecameInvisible();
        m_Visibility[i] = static_cast<uint8_t>((m_Visibility[i] & kVisibleThisFrame) << 1);
    }
}

void SceneRendererList::OnCullingFinished(const CullingOutput& output)
{
    const IndexList& visibleStatic = output.visible[kStaticRenderers];
    for (int32_t i = 0; i < visibleStatic.size; ++i)
        m_Visibility[visibleStatic.indices[i]] |= kVisibleThisFrame;
    const IndexList& visibleDynamic = output.visible[kDynamicRenderers];
    // Dynamic indices count from the end of the static nodes: with 10 static nodes, dynamic index
    // 3 is node 13.
    for (int32_t i = 0; i < visibleDynamic.size; ++i)
        m_Visibility[GetStaticCount() + visibleDynamic.indices[i]] |= kVisibleThisFrame;
    // The messages can make a renderer leave the scene; the lock makes such removals wait, so the
    // loop's indices stay valid.
    LockRemovals(true);
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        // A renderer also seen last frame, or already told through another camera this frame,
        // carries a further bit and is skipped.
        if (m_Visibility[i] != kVisibleThisFrame)
            continue;
        m_Nodes[i].renderer->RendererBecameVisible();
        m_Visibility[i] |= kBecameVisibleSent;
    }
    LockRemovals(false);
}

void SceneRendererList::AddIntermediateRenderer(IntermediateRendererList& list,
                                                IntermediateRenderer& renderer)
{
    SceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    // From here the list owns the renderer, and clearing the list deletes it.
    list.m_Nodes.push_back(node);
    list.m_Bounds.push_back(renderer.GetWorldAABB());
}

void SceneRendererList::ClearIntermediateRenderers(IntermediateRendererList& list, size_t firstIndex)
{
    if (firstIndex >= list.m_Nodes.size())
        return;
    // With five renderers and a firstIndex of 3, the last two are deleted and the first three
    // stay.
    for (size_t i = firstIndex; i < list.m_Nodes.size(); ++i)
        delete static_cast<IntermediateRenderer*>(list.m_Nodes[i].renderer);
    list.m_Nodes.resize(firstIndex);
    list.m_Bounds.resize(firstIndex);
}
