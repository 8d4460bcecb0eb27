#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/rendering/renderer/IntermediateRenderer.h"

#include <cstddef>
#include <cstdint>

class Camera;
class IndexBuffer;
class MaterialPropertyBlock;
class VertexBuffer;
class VertexDeclaration;

// One batch of a UI canvas drawn for one camera: the canvas's buffers (owned by the canvas) and the batch's
// draw ranges, each with its property block or none.
class CanvasBatchIntermediateRenderer final : public IntermediateRenderer
{
public:
    struct DrawRangeEntry
    {
        DrawRange range;
        const MaterialPropertyBlock* properties = nullptr;
    };

    // Takes a block of the pool, initialises the renderer and adds it to the camera's list, or to the global
    // list without a camera; null when the pool or the renderer scene does not exist.
    static CanvasBatchIntermediateRenderer* Create(VertexBuffer* vertexBuffer, VertexDeclaration* declaration,
                                                   uint32_t vertexStride, IndexBuffer* indexBuffer,
                                                   const Matrix4x4f& matrix, uint16_t sortIndex,
                                                   const AABB& localBounds, int32_t materialID, int32_t layer,
                                                   uint8_t castShadows, bool receiveShadows, Camera* camera);
    // The block goes back to the pool.
    static void operator delete(void* block);

    void AddDrawRange(const DrawRange& range, const MaterialPropertyBlock* properties);
    const dynamic_array<DrawRangeEntry>& GetDrawRanges() const { return m_DrawRanges; }

    // Each draw range in order: its property block to the device, then the range drawn from the buffers.
    void Render(int32_t subsetIndex, const VertexInputMap& channels) override;
    uint16_t GetSubSortOrder() const override { return m_SortIndex; }
    void OnMeshDeleted() override;

private:
    CanvasBatchIntermediateRenderer(VertexBuffer* vertexBuffer, VertexDeclaration* declaration,
                                    uint32_t vertexStride, IndexBuffer* indexBuffer, uint16_t sortIndex);

    uint16_t m_SortIndex;
    VertexBuffer* m_VertexBuffer;
    IndexBuffer* m_IndexBuffer;
    uint32_t m_VertexStride;
    VertexDeclaration* m_VertexDeclaration;
    dynamic_array<DrawRangeEntry> m_DrawRanges;
};

// The start-up pair of the pool "CanvasBatchIntermediateRenderer".
void CreateCanvasBatchIntermediateRendererPool(void*);
void DestroyCanvasBatchIntermediateRendererPool(void*);
