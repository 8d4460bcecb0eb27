#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/renderer/PendingSceneUpdates.h"

#include <cstdint>

class Transform;

// The material a slot names, by the stored reference's type; the class itself lives in the shaders library
// above rendering, which resolves the instance ID (RenderQueueMaterialServices).
struct PendingMaterial
{
    static constexpr const char* kClassName = "Material";
};

// The component base of the scene renderers (class 25, abstract): keeps itself registered in the renderer
// scene while it should be drawn, turns the scene's visibility bookkeeping into "OnBecameVisible" and
// "OnBecameInvisible", and holds the material slots with their sub-mesh table.
//
// Stored form, after the component's: "m_Enabled" (align), "m_CastShadows", "m_ReceiveShadows" (align),
// "m_LightmapIndex", "m_LightmapIndexDynamic", "m_LightmapTilingOffset", "m_LightmapTilingOffsetDynamic",
// "m_Materials", "m_SubsetIndices", "m_StaticBatchRoot", "m_UseLightProbes" (align),
// "m_ReflectionProbeUsage", "m_ProbeAnchor" (align), "m_SortingLayerID", "m_SortingOrder" (align).
class Renderer : public Component, public BaseRenderer
{
    OXLEN_ABSTRACT_CLASS(Renderer, Component)

public:
    static constexpr uint32_t kLightmapMetaFlags = 0x800001;
    static constexpr uint32_t kHiddenMetaFlags = 0x1;
    // The game object's message bit of a component that wants "OnWillRenderObject".
    static constexpr int32_t kWantsWillRenderObjectBit = 16;
    // The listener codes of the visibility notifications.
    static constexpr int32_t kBecameVisibleEvent = 0;
    static constexpr int32_t kBecameInvisibleEvent = 1;

    Renderer(RendererType type, MemoryLabel label, ObjectCreationMode mode);
    ~Renderer() override;

    void CleanupBeforeDestroy() override;
    // The component's step; unless loaded from a file, the renderable value again; for a load, clone or
    // activation the sorting layer value from the tag manager; queued when the game object is active; the
    // sorting key recomputed.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetOnAdd() override;
    void Deactivate(DeactivateOperation operation) override;

    OXLEN_DECLARE_TRANSFER

    // When registered: whether the game object's new message mask wants "OnWillRenderObject", into the node.
    void SupportedMessagesDidChange(int32_t mask) override;

    // BaseRenderer's slots.
    void RendererBecameVisible() final { BecameVisible(); }
    void RendererBecameInvisible() final { BecameInvisible(); }
    int32_t GetLayer() const override;
    const TransformInfo& GetTransformInfo() final { return UpdateTransformInfo(); }
    int32_t GetMaterialCount() const override { return static_cast<int32_t>(m_Materials.size()); }
    int32_t GetMaterialID(int32_t slot) const override { return m_Materials[slot].GetInstanceID(); }
    int32_t GetSubsetIndex(int32_t slot) const override;

    // Sets visible, tells the listeners code 0 and sends "OnBecameVisible".
    virtual void BecameVisible();
    // Clears visible, sends "OnBecameInvisible" and tells the listeners code 1.
    virtual void BecameInvisible();
    // The render transform's world matrix, the local bounds when dirty and the world bounds.
    virtual const TransformInfo& UpdateTransformInfo();
    // Subclasses recompute the local bounds from what they draw.
    virtual void UpdateLocalAABB() {}
    // Stores the sub-mesh of a slot, making the identity table first; a slot out of range is ignored.
    virtual void SetSubsetIndex(int32_t slot, int32_t subMesh);
    virtual void UpdateSceneRegistration();
    virtual void AddToScene();
    virtual void RemoveFromScene();

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsRenderable() const { return m_Renderable; }
    void SetRenderable(bool renderable);
    // True: links the pending-update node unless linked; false: unlinks it.
    void QueueSceneUpdate(bool queue);
    bool IsQueuedForSceneUpdate() const { return m_PendingUpdate.IsLinked(); }
    bool ShouldBeInScene() const;
    void SetTransformDirty();
    void SetBoundsDirty();
    int32_t GetSceneHandle() const { return m_SceneHandle; }
    void SetSceneHandle(int32_t handle) { m_SceneHandle = handle; }
    // When registered: the world bounds, the wants-will-render bit, the layer and the LOD data into the node.
    void UpdateSceneNode();
    bool IsVisible() const { return m_IsVisibleInScene; }
    // The static batch root, the shared identity transform for a batched renderer whose root is gone, else
    // the game object's transform.
    Transform* GetRenderTransform() const;

    void SetMaterialCount(int32_t count);
    void SetMaterial(int32_t materialID, int32_t slot) { m_Materials[slot].SetInstanceID(materialID); }
    // The renderer's own instance of a slot's material (the "Standard" material past the last slot), made
    // through the materials library and stored in the slot; 0 without the materials library.
    int32_t GetInstantiatedMaterial(int32_t slot);
    // The custom properties, made empty under the renderer's memory label on first call; null without the
    // materials library.
    MaterialPropertyBlock* GetOrCreatePropertyBlock()
    {
        return BaseRenderer::GetOrCreatePropertyBlock(GetMemoryLabel());
    }
    // Drops the shader property values animation has set on the renderer: they live in its custom
    // properties, which go.
    void ClearAnimatedValues() { ClearPropertyBlock(); }
    void ResizeSubsetIndices();
    void ClearSubsetIndices();
    const dynamic_array<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    void SetStaticBatchRoot(int32_t transformID) { m_StaticBatchRoot.SetInstanceID(transformID); }
    int32_t GetStaticBatchRoot() const { return m_StaticBatchRoot.GetInstanceID(); }
    int32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int32_t id) { m_SortingLayerID = id; }
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order) { m_SortingOrder = order; }
    int16_t GetSortingLayerValue() const { return m_SortingLayerValue; }

    // Registers, in the pending list's order, every queued renderer that should be drawn and removes the
    // others; with the deferred ones first moved behind the pending ones. Renderers queued during the walk
    // wait in the deferred list.
    static void FlushPendingSceneUpdates(bool includeDeferred);
    // The transform of statically batched renderers whose root is gone; null outside the graphics start.
    static Transform* GetSharedIdentityTransform();

private:
    int32_t m_SceneHandle = -1;
    dynamic_array<PPtr<PendingMaterial>> m_Materials;
    dynamic_array<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    PendingSceneUpdateNode m_PendingUpdate;
    bool m_Enabled = true;
    bool m_Renderable = true;
    int32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayerValue = 0;
};

// Registers class 25 with its message handlers, its two animation bindings (with an animation module) and the
// shared identity transform made at graphics start.
void RegisterRendererClass();
