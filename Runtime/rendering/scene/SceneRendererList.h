#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
class Renderer;

// An index into the renderer scene's node array; -1 is no node.
using SceneHandle = int32_t;
constexpr SceneHandle kInvalidSceneHandle = -1;

// One registered renderer as culling reads it.
struct SceneNode
{
    BaseRenderer* renderer = nullptr;
    int32_t layer = 0;
    int32_t occlusionIndex = -1;
    uint16_t lodCollectionIndex = 0;
    uint16_t lodGroupIndex = 0;
    uint32_t lodMask = 0;
    uint8_t wantsWillRender = 0;
    uint8_t dirty = 0;
    uint8_t pendingRemoval = 0;
};

// The node indices a camera's culling found visible: those of the static range and those of the dynamic
// range (counted from the first dynamic node).
struct SceneVisibleNodes
{
    const int32_t* staticIndices = nullptr;
    size_t staticCount = 0;
    const int32_t* dynamicIndices = nullptr;
    size_t dynamicCount = 0;
};

// Array 23 of the global callbacks: after a camera's scene culling, with the nodes it found visible.
inline constexpr GlobalCallbackArray<const SceneVisibleNodes&> kAfterSceneCullingCallbacks{23};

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
    // After a camera's culling: marks the visible nodes and tells the newly visible renderers, with removals
    // locked.
    void OnCullingFinished(const SceneVisibleNodes& visible);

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

    dynamic_array<SceneHandle> m_PendingRemovals;
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
    dynamic_array<uint8_t> m_Visibility;
    dynamic_array<SceneHandle> m_DirtyList;
    int32_t m_LockCount = 0;
};

// The renderer scene; null outside the rendering library's start.
SceneRendererList* GetSceneRendererList();
// The start-up pair of the renderer scene.
void CreateSceneRendererList(void*);
void DestroySceneRendererList(void*);
