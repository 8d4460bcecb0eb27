/*
 * Starts and stops the meshes library and ties it to the code that reaches it through service
 * slots. The small classes here each implement one service interface by forwarding to other
 * functions, and hold no state of their own. StartMeshes makes the managers and pools and then
 * installs the static instances in the slots; StopMeshes empties the slots and then destroys what
 * was made, both in reverse order.
 */
#include "Runtime/meshes/startup/MeshesStartup.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/meshes/batch/BatchVertexTransforms.h"
#include "Runtime/meshes/billboards/BillboardBatchManager.h"
#include "Runtime/meshes/billboards/BillboardBatchWriting.h"
#include "Runtime/meshes/drawing/MeshDrawing.h"
#include "Runtime/meshes/drawing/QuadIndexBuffer.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/mesh/MeshIDPool.h"
#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/sprites/SpriteVertexWriting.h"
#include "Runtime/meshes/terrain/TerrainSetup.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"
#include "Runtime/meshes/wind/TreeWindManager.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/services/MeshServices.h"
#include "Runtime/rendering/services/MeshesAndSpritesServices.h"

namespace
{
// Both methods share GetLayoutVertexDeclaration and differ only in its third argument, which is
// true for the real declaration and left out for the other.
class LayoutVertexFormats final : public VertexFormats
{
public:
    VertexDeclaration* GetVertexDeclaration(const ChannelLayout& layout, uint32_t channelMask) override
    {
        return GetLayoutVertexDeclaration(layout, channelMask);
    }
    VertexDeclaration* GetRealVertexDeclaration(const ChannelLayout& layout, uint32_t channelMask) override
    {
        return GetLayoutVertexDeclaration(layout, channelMask, true);
    }
};

class TransformedMeshBatchWriter final : public MeshBatchWriter
{
public:
    // The leading :: in the body is needed: inside the class the bare name finds this method
    // first, so the call would recurse without end.
    void TransformVerticesForBatch(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                                   const uint8_t* positions, int32_t normalOffset, int32_t tangentOffset,
                                   uint32_t sourceStride, const uint8_t* copySource, uint32_t copySize,
                                   uint32_t copyStride, uint32_t transformFlags) override
    {
        ::TransformVerticesForBatch(destination, matrix, vertexCount, positions, normalOffset, tangentOffset,
                                    sourceStride, copySource, copySize, copyStride, transformFlags);
    }
};

class ImmediateQuadIndexBuffers final : public QuadIndexBuffers
{
public:
    // Here too :: reaches the free function; the bare name would call this method again.
    IndexBuffer* CreateQuadIndexBuffer(GfxDevice& device) override { return ::CreateQuadIndexBuffer(device); }
};

class SpriteVertexWriter final : public SpriteBatchWriter
{
public:
    // Goes to WriteSpriteVertices, which picks the vertex layout from the two flags.
    void TransformSpriteVertices(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                                 const SpriteVertex* vertices, ColorRGBA32 color, bool writeNormal,
                                 bool writeTangent) override
    {
        WriteSpriteVertices(destination, matrix, vertexCount, vertices, color, writeNormal, writeTangent);
    }
};

class BillboardBatchWriter final : public TreeBillboardBatchWriter
{
public:
    // Unpacks the batch into the plain arguments of WriteBillboardBatch and hands its result back
    // unchanged.
    int32_t WriteTreeBillboards(uint8_t* vertices, uint16_t* indices, int32_t baseVertex,
                                const TreeBillboardBatch& batch) override
    {
        return WriteBillboardBatch(vertices, indices, baseVertex, batch.members, batch.instances,
                                   batch.count);
    }
};

// The rendering pipeline's view of meshes (the command buffers' mesh draws).
class PipelineMeshServices final : public MeshesAndSpritesServices
{
public:
    Mesh* FindMesh(int32_t instanceID) override { return DereferencePPtr<Mesh>(instanceID); }
    // The free function takes a fourth argument, passed as null here. Without the :: the call
    // would find only this three-parameter method and not compile.
    void DrawMeshSubset(const VertexInputMap& channels, Mesh& mesh, int32_t subMesh) override
    {
        ::DrawMeshSubset(channels, mesh, subMesh, nullptr);
    }
};

PipelineMeshServices s_PipelineMeshServices;

class PlayerMeshServices final : public MeshServices
{
public:
    void UpdateAllSkinnedMeshes() override { SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr); }
};

// The slots are given the addresses of these statics, so installing a service allocates nothing
// and emptying a slot frees nothing.
LayoutVertexFormats s_VertexFormats;
TransformedMeshBatchWriter s_MeshBatchWriter;
ImmediateQuadIndexBuffers s_QuadIndexBuffers;
SpriteVertexWriter s_SpriteVertexWriter;
BillboardBatchWriter s_BillboardBatchWriter;
PlayerMeshServices s_PlayerMeshServices;
} // namespace

// The managers and pools are made before the first slot is filled, so a caller that finds one of
// these services also finds what stands behind it.
void StartMeshes()
{
    CreateMeshVertexFormatManager();
    CreateBillboardBatchManager();
    CreateMeshIDPool();
    CreateMeshIntermediateRendererPool();
    CreateTerrainSetup();
    CreateTreeWind();
    ServiceSlot<VertexFormats>::Install(&s_VertexFormats);
    ServiceSlot<MeshBatchWriter>::Install(&s_MeshBatchWriter);
    ServiceSlot<QuadIndexBuffers>::Install(&s_QuadIndexBuffers);
    ServiceSlot<SpriteBatchWriter>::Install(&s_SpriteVertexWriter);
    ServiceSlot<TreeBillboardBatchWriter>::Install(&s_BillboardBatchWriter);
    ServiceSlot<MeshServices>::Install(&s_PlayerMeshServices);
    ServiceSlot<MeshesAndSpritesServices>::Install(&s_PipelineMeshServices);
}

void StopMeshes()
{
    // The slots are emptied before anything is destroyed, so none still offers a service whose
    // managers or pools are gone.
    ServiceSlot<MeshesAndSpritesServices>::Install(nullptr);
    ServiceSlot<MeshServices>::Install(nullptr);
    ServiceSlot<TreeBillboardBatchWriter>::Install(nullptr);
    ServiceSlot<SpriteBatchWriter>::Install(nullptr);
    ServiceSlot<QuadIndexBuffers>::Install(nullptr);
    ServiceSlot<MeshBatchWriter>::Install(nullptr);
    ServiceSlot<VertexFormats>::Install(nullptr);
    // Destruction mirrors creation: the tree wind, made last, goes first, and the vertex format
    // manager, made first, goes last. A new pair belongs at matching places in both functions.
    DestroyTreeWind();
    DestroyTerrainSetup();
    DestroyMeshIntermediateRendererPool();
    DestroyMeshIDPool();
    DestroyBillboardBatchManager();
    DestroyMeshVertexFormatManager();
}
