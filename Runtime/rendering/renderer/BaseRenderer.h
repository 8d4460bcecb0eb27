#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class MaterialPropertyBlock;
class Transform;
struct VertexInputMap;

// The kind of drawable, fixed by the class at construction; culling sorts renderers into lists by it.
enum RendererType : uint8_t
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererSprite = 4,
    kRendererParticle = 5,
    kRendererIntermediate = 10,
};

// What culling and the render loops read of a renderer's placement: the world matrix, the world and local
// bounds and the kind of transform the matrix is.
struct TransformInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    int32_t transformType = 0;
};

class BaseRenderer;

// One draw a draw batcher holds back to submit with others of the same pass and renderer type.
struct BatchedDraw
{
    Matrix4x4f worldMatrix;
    BaseRenderer* renderer = nullptr;
    int32_t subsetIndex = 0;
    // The flags of the renderer's transform info.
    uint32_t transformType = 0;
};

// The draws a renderer's RenderMultiple submits together, and whether they may be batched dynamically.
struct BatchedDrawList
{
    const BatchedDraw* items = nullptr;
    int32_t count = 0;
    bool dynamicBatching = false;
};

// Everything a camera can draw: its placement, bounds, layer, material slots, shadow and lightmap settings,
// sorting key and visibility flag, and the virtual operations that draw it.
class BaseRenderer
{
public:
    // A lightmap index that means "not lightmapped" (65534 means the same).
    static constexpr uint16_t kNoLightmap = 0xFFFF;
    static constexpr uint16_t kNoLightmapTemporary = 0xFFFE;
    // The key of sorting layer value 0 and order 0.
    static constexpr uint32_t kDefaultSortingKey = 0x80008000u;

    explicit BaseRenderer(RendererType type);
    // Frees the custom properties.
    virtual ~BaseRenderer();

    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one material slot with the pass already set on the device.
    virtual void Render(int32_t subsetIndex, const VertexInputMap& channels) = 0;
    virtual bool SupportsRenderMultiple() const { return false; }
    // Draws a run of renderers of this one's type with the pass already set; a kind that cannot merge them
    // draws each item at its world matrix.
    virtual void RenderMultiple(const BatchedDrawList& batch, const VertexInputMap& channels);
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    virtual int32_t GetLayer() const = 0;
    // Subtracted from the renderer's sort depth by the render loop.
    virtual float GetSortDepthBias() const { return 0.0f; }
    virtual int32_t GetMaterialCount() const = 0;
    virtual int32_t GetMaterialID(int32_t slot) const = 0;
    virtual int32_t GetSubsetIndex(int32_t slot) const { return slot; }
    virtual int32_t GetStaticBatchMeshID() const { return 0; }
    virtual int32_t GetMeshSortKey() const { return 0; }
    virtual uint16_t GetSubSortOrder() const { return 0; }
    // Brings the transform info up to date and returns it; the dirty flags stay set.
    virtual const TransformInfo& GetTransformInfo() = 0;

    // The transform info, brought up to date (and both dirty flags cleared) when either flag is set; else the
    // stored one, without a call.
    const TransformInfo& GetCleanTransformInfo();
    // The world bounds of GetCleanTransformInfo.
    AABB GetWorldAABB() { return GetCleanTransformInfo().worldAABB; }

    RendererType GetRendererType() const { return m_RendererType; }
    bool IsLightmapped() const { return m_LightmapIndex < kNoLightmapTemporary; }
    // A static or a realtime lightmap: the lightmap scale-offsets apply.
    bool HasAnyLightmap() const
    {
        return m_LightmapIndex < kNoLightmapTemporary || m_LightmapIndexDynamic < kNoLightmapTemporary;
    }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    bool IsTransformDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }
    // Both flags cleared, by whoever brought the transform info up to date.
    void ClearDirtyFlags();
    uint32_t GetSortingKey() const { return m_SortingKey; }
    // For a drawable that sorts by another's layer and order (a canvas batch by its canvas's).
    void SetSortingKey(uint32_t key) { m_SortingKey = key; }
    // 0 no probes, 1 the probes blended at the renderer's point, 2 the one probe of the probe index.
    int32_t GetLightProbeUsage() const { return m_LightProbeUsage; }
    void SetLightProbeUsage(int32_t usage) { m_LightProbeUsage = usage; }
    // Usage 1: the probe cell found last (-1 none), where the next lookup starts; usage 2: the probe.
    int32_t& LightProbeIndex() { return m_LightProbeIndex; }
    int32_t GetLightProbeIndex() const { return m_LightProbeIndex; }
    int32_t GetReflectionProbeUsage() const { return m_ReflectionProbeUsage; }
    void SetReflectionProbeUsage(int32_t usage) { m_ReflectionProbeUsage = usage; }
    // The transform whose position picks the reflection probes (instance ID, 0 the renderer's own).
    void SetProbeAnchor(int32_t transformID) { m_ProbeAnchor.SetInstanceID(transformID); }
    int32_t GetProbeAnchor() const { return m_ProbeAnchor.GetInstanceID(); }
    uint8_t GetCastShadows() const { return m_CastShadows; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    // Stored only: nothing else is told.
    void SetCastShadows(uint8_t mode) { m_CastShadows = mode; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }
    uint16_t GetLightmapIndex() const { return m_LightmapIndex; }
    uint16_t GetLightmapIndexDynamic() const { return m_LightmapIndexDynamic; }
    void SetLightmapIndex(uint16_t index) { m_LightmapIndex = index; }
    void SetLightmapIndexDynamic(uint16_t index) { m_LightmapIndexDynamic = index; }
    // The scale and offset of the static and the realtime lightmap.
    const Vector4f& GetLightmapST() const { return m_LightmapTilingOffset; }
    void SetLightmapST(const Vector4f& scaleOffset) { m_LightmapTilingOffset = scaleOffset; }
    const Vector4f& GetLightmapSTDynamic() const { return m_LightmapTilingOffsetDynamic; }

    // The per-renderer shader property overrides; null until made. The block belongs to the materials
    // library above, which makes and frees it (PropertyBlockServices).
    MaterialPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    // Frees the custom properties and clears the pointer.
    void ClearPropertyBlock();

    // The key whose unsigned order is the (layer value, order) order.
    static uint32_t ComputeSortingKey(int16_t layerValue, int16_t order);

protected:
    // The custom properties, made empty under the label on first call; null without the materials library.
    MaterialPropertyBlock* GetOrCreatePropertyBlock(MemoryLabel label);

    Vector4f m_LightmapTilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
    Vector4f m_LightmapTilingOffsetDynamic{1.0f, 1.0f, 0.0f, 0.0f};
    uint16_t m_LightmapIndex = kNoLightmap;
    uint16_t m_LightmapIndexDynamic = kNoLightmap;
    RendererType m_RendererType;
    uint8_t m_CastShadows = 1;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    int32_t m_ReflectionProbeUsage = 0;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    TransformInfo m_TransformInfo;
    MaterialPropertyBlock* m_CustomProperties = nullptr;
    uint32_t m_SortingKey = kDefaultSortingKey;
    int32_t m_LightProbeUsage = 0;
    int32_t m_LightProbeIndex = -1;
    PPtr<Transform> m_ProbeAnchor;
};
