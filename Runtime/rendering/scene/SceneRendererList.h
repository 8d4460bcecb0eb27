#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/scene/IntermediateRendererList.h"
#include "Runtime/rendering/scene/SceneNode.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
class IntermediateRenderer;
class Renderer;

// Array 23 of the global callbacks: after a camera's scene culling jobs (and after the shadow code's caster
// culling), with the visible indices of each renderer list and the lists they index.
inline constexpr GlobalCallbackArray<const CullingOutput&, const RendererList*> kAfterSceneCullingCallbacks{
    23};

// The renderer scene: every renderer that should be drawn in one flat node array, with its world bounds and
// a visibility byte per node in two more arrays of the same length, so that culling walks plain arrays.
// Visibility bits: 0 seen by a camera this frame, 1 seen in the previous frame, 2 became-visible sent this
// frame. No occlusion data exists, so the static range is empty and every node is dynamic.
class SceneRendererList
{
public:
    static constexpr uint8_t kVisibleThisFrame = 1;
    static constexpr uint8_t kVisibleLastFrame = 2;
    static constexpr uint8_t kBecameVisibleSent = 4;

    // Registers the after-culling step in array 23 of the global callbacks; the destructor unregisters it.
    SceneRendererList();
    ~SceneRendererList();

    SceneRendererList(const SceneRendererList&) = delete;
    SceneRendererList& operator=(const SceneRendererList&) = delete;

    // Appends a node for the renderer with its world bounds and visibility 0; -1 while removals are locked.
    SceneHandle AddRenderer(Renderer& renderer);
    // Removes the node (deferred while locked) by moving the last node into its place; the renderer that was
    // there, or null with "Invalid SceneHandle" for a handle outside the array.
    BaseRenderer* RemoveRenderer(SceneHandle handle);
    // Copies the world bounds of every renderer marked dirty into the bounds array.
    void UpdateDirtyBounds();
    // Appends the handle to the dirty list and marks its node, unless the node is marked already.
    void MarkBoundsDirty(SceneHandle handle);
    void LockRemovals(bool lock) { m_LockCount += lock ? 1 : -1; }
    bool AreRemovalsLocked() const { return m_LockCount > 0; }
    // Performs the removals deferred while locked, from the highest handle down.
    void EndCameraRender();
    // Frame start: tells the renderers seen last frame and not this one that they became invisible, then
    // moves this frame's bit into last frame's.
    void NotifyInvisibleRenderers();
    // After a camera's culling: marks the visible nodes of the static and dynamic lists and tells the newly
    // visible renderers, with removals locked.
    void OnCullingFinished(const CullingOutput& output);

    // Appends a node (the renderer's layer, occlusion index -1, the rest 0) and its world bounds to the list.
    static void AddIntermediateRenderer(IntermediateRendererList& list, IntermediateRenderer& renderer);
    // Deletes the list's renderers from the first index on and cuts both arrays to that length.
    static void ClearIntermediateRenderers(IntermediateRendererList& list, size_t firstIndex);
    // The per-frame submissions that every camera draws.
    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    // The static and dynamic ranges as culling's first two renderer lists.
    RendererList GetStaticRendererList() { return {m_Bounds.data(), m_Nodes.data(), GetStaticCount()}; }
    RendererList GetDynamicRendererList()
    {
        return {GetDynamicBounds(), GetDynamicNodes(), GetDynamicCount()};
    }

    size_t GetStaticCount() const { return 0; }
    size_t GetDynamicCount() const { return m_Nodes.size() - GetStaticCount(); }
    size_t GetNodeCount() const { return m_Nodes.size(); }
    SceneNode* GetNodes() { return m_Nodes.data(); }
    SceneNode* GetDynamicNodes() { return m_Nodes.data() + GetStaticCount(); }
    AABB* GetBounds() { return m_Bounds.data(); }
    AABB* GetDynamicBounds() { return m_Bounds.data() + GetStaticCount(); }
    uint8_t* GetVisibility() { return m_Visibility.data(); }
    const dynamic_array<SceneHandle>& GetPendingRemovals() const { return m_PendingRemovals; }

private:
    BaseRenderer* RemoveNow(SceneHandle handle);

    IntermediateRendererList m_IntermediateRenderers;
    dynamic_array<SceneHandle> m_PendingRemovals;
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
    dynamic_array<uint8_t> m_Visibility;
    dynamic_array<SceneHandle> m_DirtyList;
    int32_t m_LockCount = 0;
};

// The renderer scene; null outside the rendering library's start.
SceneRendererList* GetSceneRendererList();
// The start-up pair of the renderer scene. A creation while a scene exists keeps that one (a nested start
// would otherwise lose it with the renderers it lists); the first destruction ends it.
void CreateSceneRendererList(void*);
void DestroySceneRendererList(void*);
