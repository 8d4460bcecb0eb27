/*
 * Draws canvas batches through renderers placed in blocks of one file-wide pool. Create finds the
 * target list, takes a block, constructs and initialises the renderer in it and links it to the
 * list. The caller then adds draw ranges, which Render submits in the order they were added. The
 * pool must be created before the first Create call and must outlive the renderers, since deleting
 * one hands its block back.
 */
#include "Runtime/rendering/renderer/CanvasBatchIntermediateRenderer.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/renderer/IntermediateRendererPool.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"

#include <new>

namespace
{
IntermediateRendererPool g_CanvasBatchPool("CanvasBatchIntermediateRenderer",
                                           static_cast<uint32_t>(sizeof(CanvasBatchIntermediateRenderer)),
                                           static_cast<uint32_t>(alignof(CanvasBatchIntermediateRenderer)));
}

void CreateCanvasBatchIntermediateRendererPool(void*)
{
    g_CanvasBatchPool.Create();
}

void DestroyCanvasBatchIntermediateRendererPool(void*)
{
    g_CanvasBatchPool.Destroy();
}

CanvasBatchIntermediateRenderer::CanvasBatchIntermediateRenderer(VertexBuffer* vertexBuffer,
                                                                 VertexDeclaration* declaration,
                                                                 uint32_t vertexStride,
                                                                 IndexBuffer* indexBuffer, uint16_t sortIndex)
    : m_SortIndex(sortIndex), m_VertexBuffer(vertexBuffer), m_IndexBuffer(indexBuffer),
      m_VertexStride(vertexStride), m_VertexDeclaration(declaration), m_DrawRanges(kMemDynamicArray)
{
}

CanvasBatchIntermediateRenderer* CanvasBatchIntermediateRenderer::Create(
    VertexBuffer* vertexBuffer, VertexDeclaration* declaration, uint32_t vertexStride,
    IndexBuffer* indexBuffer, const Matrix4x4f& matrix, uint16_t sortIndex, const AABB& localBounds,
    int32_t materialID, int32_t layer, uint8_t castShadows, bool receiveShadows, Camera* camera)
{
    // The list is looked up before a block is taken, so a missing scene returns null with nothing
    // to give back.
    IntermediateRendererList* list = GetSubmissionList(camera);
    if (list == nullptr)
        return nullptr;
    void* block = g_CanvasBatchPool.Allocate();
    if (block == nullptr)
        return nullptr;
    auto* renderer = new (block)
        CanvasBatchIntermediateRenderer(vertexBuffer, declaration, vertexStride, indexBuffer, sortIndex);
    // Placement and bounds are filled in before the list receives the renderer, so whoever walks
    // the list finds them complete.
    renderer->Initialize(matrix, localBounds, materialID, layer, castShadows, receiveShadows);
    SceneRendererList::AddIntermediateRenderer(*list, *renderer);
    return renderer;
}

void CanvasBatchIntermediateRenderer::operator delete(void* block)
{
    // Runs after the destructor, so the draw range array is already released when the block
    // returns to the pool.
    g_CanvasBatchPool.Deallocate(block);
}

void CanvasBatchIntermediateRenderer::AddDrawRange(const DrawRange& range,
                                                   const MaterialPropertyBlock* properties)
{
    // Only the pointer to the property block is kept: the block must stay alive until the last
    // Render of this batch.
    m_DrawRanges.push_back({range, properties});
}

// The subset index is ignored, because one call draws the whole batch.
void CanvasBatchIntermediateRenderer::Render(int32_t, const VertexInputMap& channels)
{
    GfxDevice& device = GetGfxDevice();
    PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get();
    const VertexStream stream{m_VertexBuffer, m_VertexStride};
    for (const DrawRangeEntry& entry : m_DrawRanges)
    {
        if (entry.properties != nullptr && materials != nullptr)
            materials->SetPropertyBlockOnDevice(*entry.properties);
        device.DrawBuffers(m_IndexBuffer, &stream, 1, &entry.range, 1, m_VertexDeclaration, channels);
    }
}

void CanvasBatchIntermediateRenderer::OnMeshDeleted()
{
    // With no ranges left, Render's loop has nothing to do and the buffer pointers are no longer
    // used.
    m_DrawRanges = dynamic_array<DrawRangeEntry>(kMemDynamicArray);
}
