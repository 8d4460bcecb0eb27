/*
 * Walks a node list front to back and draws it in runs, each handled by the cheapest way its first
 * node allows. Step looks at one node and hands over to StaticRun, DynamicRun or DrawSingly, which
 * answer the index where the walk goes on, so a node that ends a run is judged afresh as the start
 * of the next. The runs follow list order; nodes are not sorted here. The needed channels, the
 * batch mask and the first node's custom properties are fixed for the whole walk.
 */
#include "Runtime/meshes/drawing/RenderMultipleMeshes.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/drawing/MeshDrawing.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/vertex/ChannelLayouts.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"
#include "Runtime/meshes/vertex/VertexFormat.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/renderer/IntermediateRenderer.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"

#include <bit>

namespace
{
constexpr uint32_t kColorAndTexCoordChannels = 0x7C;
// Transform type bits of a node.
constexpr uint32_t kNonUniformScaleBit = 2;
constexpr uint32_t kOddNegativeScaleBit = 4;
// The batch writer's flag: normals transformed by the inverse transpose.
constexpr uint32_t kBatchNormalsByInverseTranspose = 16;
// A strip's first indices count one more, every joined strip three more (the bridge between strips and the
// repeated index that keeps the winding).
constexpr uint32_t kFirstStripExtraIndices = 1;
constexpr uint32_t kJoinedStripExtraIndices = 3;
// The range array of a static batch stays on the stack while its size plus 15 bytes of alignment slack is
// below 2000 bytes.
constexpr size_t kStackRangeLimit = 2000;
// The largest count that passes the stack test in DrawStaticBatch: size + 15 < 2000 means a size
// of at most 1984, hence the 16. Change the two together, or a count could pass the test and
// overrun the array.
constexpr size_t kMaxStackRanges = (kStackRangeLimit - 16) / sizeof(DrawRange);
// The program stages whose binding makes strips draw as their triangle lists (and quads stay quads).
constexpr int32_t kMultipleStripsAsListsStages[] = {4, 5};

// The sub-mesh a node's index draws; none for a mesh without sub-meshes.
const SubMesh* ClampedSubMesh(const Mesh& mesh, int32_t index)
{
    // Without sub-meshes no index lies below the count, so the comparison gives null whatever the
    // clamp answers.
    const uint32_t clamped = ClampSubMeshIndex(index, mesh.GetSubMeshCount());
    return clamped < mesh.GetSubMeshCount() ? &mesh.GetSubMesh(clamped) : nullptr;
}

bool StripsAsLists(const GfxDevice& device)
{
    bool bound = false;
    for (int32_t stage : kMultipleStripsAsListsStages)
        bound = bound || device.IsShaderActive(stage);
    return bound;
}

// The primitives of a draw range, by its topology.
int32_t RangePrimitives(const DrawRange& range)
{
    // Strips share indices between neighbours, lists do not: 12 indices are 4 triangles as a list
    // but 10 as a strip, 3 quads, 6 lines or 11 line-strip segments.
    switch (range.topology)
    {
    case kPrimitiveTriangles:
        return range.indexCount / 3;
    case kPrimitiveTriangleStrip:
        return range.indexCount - 2;
    case kPrimitiveQuads:
        return range.indexCount / 4;
    case kPrimitiveLines:
        return range.indexCount / 2;
    case kPrimitiveLineStrip:
        return range.indexCount - 1;
    case kPrimitivePoints:
        return range.indexCount;
    }
    return 0;
}

// Whether two meshes hold every colour and texture-coordinate channel of the mask in one format and
// dimension.
bool SameCopiedFormats(const ChannelFormats& first, const ChannelFormats& other, uint32_t batchMask)
{
    // Only the channels of the mask count, and presence is not tested here; DynamicRun compares
    // the available channels on its own.
    for (int32_t channel = kShaderChannelColor; channel <= kShaderChannelTexCoord3; ++channel)
        if ((batchMask & ChannelBit(channel)) != 0 && first[channel] != other[channel])
            return false;
    return true;
}

ChannelFormats FormatsOf(const Mesh& mesh)
{
    return mesh.GetSharedMeshData().m_VertexData.GetChannelFormats();
}

// One walk over a node list with one pass.
class MeshListDrawer
{
public:
    // The properties come from the first node only; an empty list has no first node to read, so
    // they stay null.
    MeshListDrawer(const BatchedDrawList& list, const VertexInputMap& channels)
        : m_Device(GetGfxDevice()), m_List(list), m_Channels(channels), m_Needed(channels.channelMask),
          m_BatchMask(GetBatchChannelMask(channels.channelMask)),
          m_Materials(ServiceSlot<PropertyBlockServices>::Get()),
          m_Properties(list.count > 0 ? list.items[0].renderer->GetCustomProperties() : nullptr)
    {
    }

    void Draw()
    {
        // Static and dynamic batches do not send the properties themselves, so they must be on the
        // device before the first step.
        SendProperties();
        for (int32_t first = 0; first < m_List.count;)
            first = Step(first);
    }

private:
    // Draws the run that starts at the node; answers the node after it.
    int32_t Step(int32_t first)
    {
        // Answers more than `first` on each path, which is what ends the loop in Draw. A node
        // without a mesh, buffers or sub-mesh is skipped.
        const BatchedDraw& node = m_List.items[first];
        const RendererMeshInfo info = GetRendererMeshInfo(*node.renderer);
        MeshBuffers buffers;
        if (info.mesh == nullptr || !info.mesh->GetMeshBuffers(buffers, m_Needed, nullptr, false))
            return first + 1;
        const SubMesh* subMesh = ClampedSubMesh(*info.mesh, node.subsetIndex);
        if (subMesh == nullptr)
            return first + 1;
        const bool strip = subMesh->topology == kPrimitiveTriangleStrip;
        // A strip is charged its extra index from the start: strips of 10 and 20 indices count 11
        // + 23 = 34.
        const uint32_t indexTotal = subMesh->indexCount + (strip ? kFirstStripExtraIndices : 0);
        // Static batch membership is decided before the dynamic test, so such a node does not get
        // merged on the CPU even when it is small enough.
        if (info.staticBatchIndex != 0)
            return StaticRun(first, info, buffers, subMesh->topology, indexTotal);
        // A merged draw has one state for all its nodes, so a mirrored node, which needs its own
        // transform type, is left to DrawSingly. Line strips are left out because joining two
        // would draw a segment between them, and additional streams because the batch copies only
        // the mesh's own vertices.
        if (m_List.dynamicBatching && buffers.indexBuffer != nullptr &&
            CanDynamicBatchMesh(*info.mesh, m_BatchMask, subMesh->vertexCount) &&
            info.additionalStreams == nullptr && subMesh->topology != kPrimitiveLineStrip &&
            indexTotal <= kDynamicBatchMaxFirstIndices && (node.transformType & kOddNegativeScaleBit) == 0)
            return DynamicRun(first, *info.mesh, subMesh->topology, subMesh->vertexCount, indexTotal);
        DrawSingly(first, first + 1);
        return first + 1;
    }

    // Extends the run while nodes share the static batch index, index buffer, topology and needed
    // channels. The index limit is tested for joining nodes only, so a first node above it is
    // still drawn, alone.
    int32_t StaticRun(int32_t first, const RendererMeshInfo& info, const MeshBuffers& buffers,
                      PrimitiveKind topology, uint32_t indexTotal)
    {
        const Mesh& mesh = *info.mesh;
        int32_t end = first + 1;
        for (; end < m_List.count; ++end)
        {
            BaseRenderer& renderer = *m_List.items[end].renderer;
            // The type must be known before the cast below; other renderers carry no static batch
            // index.
            if (renderer.GetRendererType() != kRendererMesh)
                break;
            const MeshRenderer& meshRenderer = static_cast<const MeshRenderer&>(renderer);
            Mesh* other = meshRenderer.GetCachedMesh();
            if (other == nullptr || meshRenderer.GetStaticBatchMeshID() != info.staticBatchIndex)
                break;
            const SubMesh* subMesh = ClampedSubMesh(*other, m_List.items[end].subsetIndex);
            if (subMesh == nullptr || subMesh->topology != topology)
                break;
            MeshBuffers otherBuffers;
            other->GetMeshBuffers(otherBuffers, m_Needed, nullptr, false);
            // The whole run draws with the first mesh's streams and vertex declaration. The
            // exclusive or leaves the channels that only one mesh has, and the mask drops those
            // the pass does not read: 0b0111 against 0b0011 still matches when 0b0011 is needed.
            if (otherBuffers.indexBuffer != buffers.indexBuffer ||
                ((other->GetAvailableChannels() ^ mesh.GetAvailableChannels()) & m_Needed) != 0)
                break;
            const uint32_t indices =
                subMesh->indexCount + (topology == kPrimitiveTriangleStrip ? kJoinedStripExtraIndices : 0);
            if (indexTotal + indices > kStaticBatchMaxIndices)
                break;
            indexTotal += indices;
        }
        // Ranges of a shared index buffer need one; without it the nodes of the run are drawn one
        // at a time.
        if (buffers.indexBuffer != nullptr)
            DrawStaticBatch(mesh, buffers, m_List.items + first, end - first, m_Channels);
        else
            DrawSingly(first, end);
        return end;
    }

    // Extends the run on the CPU-side limits and formats, then draws it. The totals arrive with
    // the first node counted and become the sizes reserved on the device.
    int32_t DynamicRun(int32_t first, const Mesh& mesh, PrimitiveKind topology, uint32_t vertexTotal,
                       uint32_t indexTotal)
    {
        // The channels the meshes really have, which may be fewer than the mask; they define the
        // vertex layout of the batch, so each joining mesh must have the same set.
        const uint32_t batchedChannels = mesh.GetAvailableChannels() & m_BatchMask;
        const ChannelFormats formats = FormatsOf(mesh);
        int32_t end = first + 1;
        for (; end < m_List.count; ++end)
        {
            const BatchedDraw& node = m_List.items[end];
            if ((node.transformType & kOddNegativeScaleBit) != 0)
                break;
            const RendererMeshInfo info = GetRendererMeshInfo(*node.renderer);
            if (info.mesh == nullptr || info.staticBatchIndex != 0 || info.additionalStreams != nullptr)
                break;
            const SubMesh* subMesh = ClampedSubMesh(*info.mesh, node.subsetIndex);
            if (subMesh == nullptr || subMesh->topology != topology ||
                !CanDynamicBatchMesh(*info.mesh, m_BatchMask, subMesh->vertexCount))
                break;
            const uint32_t indices =
                subMesh->indexCount + (topology == kPrimitiveTriangleStrip ? kJoinedStripExtraIndices : 0);
            // Tested before adding, so the totals stay within the limits: at 31990 indices a list
            // of 12 would make 32002, and its node starts the next run instead.
            if (vertexTotal + subMesh->vertexCount > kDynamicBatchMaxVertices ||
                indexTotal + indices > kDynamicBatchMaxIndices)
                break;
            MeshBuffers buffers;
            // The batch copies from CPU data, yet a node whose buffers are unavailable ends the
            // run, and Step then skips it or draws it singly.
            if (!info.mesh->GetMeshBuffers(buffers, m_Needed, nullptr, false) ||
                buffers.indexBuffer == nullptr)
                break;
            if (!SameCopiedFormats(formats, FormatsOf(*info.mesh), m_BatchMask) ||
                (info.mesh->GetAvailableChannels() & m_BatchMask) != batchedChannels)
                break;
            vertexTotal += subMesh->vertexCount;
            indexTotal += indices;
        }
        // One total of zero means no node of the run has anything to draw, so the whole run is
        // passed over. A strip's index total is at least 1 through its extra index, so empty
        // strips are caught by the vertex total or in DrawDynamicBatch.
        if (indexTotal == 0 || vertexTotal == 0)
            return end;
        // A lone mesh gains nothing from being copied, so it draws from its own buffers.
        if (end - first == 1)
            DrawSingly(first, end);
        else
            DrawDynamicBatch(first, end, batchedChannels, formats, topology, vertexTotal, indexTotal);
        return end;
    }

    void DrawDynamicBatch(int32_t first, int32_t end, uint32_t batchedChannels, const ChannelFormats& formats,
                          PrimitiveKind topology, uint32_t vertexTotal, uint32_t indexTotal)
    {
        // The batch begins at the first node that has something to copy, so a run of empty nodes
        // opens none.
        bool begun = false;
        for (int32_t index = first; index < end; ++index)
        {
            const BatchedDraw& node = m_List.items[index];
            Mesh& mesh = *GetRendererMeshInfo(*node.renderer).mesh;
            const uint32_t subMeshIndex = ClampSubMeshIndex(node.subsetIndex, mesh.GetSubMeshCount());
            const SubMesh& subMesh = mesh.GetSubMesh(subMeshIndex);
            const uint16_t* indices = mesh.GetSubMeshIndexPointer(subMeshIndex);
            // Skipped nodes remain in the totals, which makes the reserved sizes upper bounds
            // rather than exact counts.
            if (indices == nullptr || subMesh.vertexCount == 0 || subMesh.indexCount == 0)
                continue;
            if (!begun)
            {
                ChannelLayout layout;
                const uint32_t stride =
                    BuildMergedChannelLayout(batchedChannels, formats, 0, kDefaultChannelFormats, layout);
                VertexDeclaration* declaration =
                    GetMeshVertexFormatManager().GetVertexFormat(layout).GetVertexDeclaration(m_Needed,
                                                                                              nullptr);
                // A batch the device cannot take (no room in its dynamic buffer) is drawn node by node.
                if (!m_Device.BeginDynamicBatching(m_Channels, batchedChannels, stride, declaration,
                                                   static_cast<int32_t>(vertexTotal),
                                                   static_cast<int32_t>(indexTotal), topology))
                {
                    // Nothing has been copied at this point, so redrawing the run from its first
                    // node draws no mesh twice.
                    DrawSingly(first, end);
                    return;
                }
                begun = true;
            }
            // Under non-uniform scale the world matrix would tilt normals off their surface: with
            // scale (2, 1, 1) the normal (1, 1, 0) must become (0.5, 1, 0) before normalising, not
            // (2, 1, 0). The flag is left out when the pass reads no normals.
            const uint32_t flags = (node.transformType & kNonUniformScaleBit) != 0 &&
                                           (m_Needed & ChannelBit(kShaderChannelNormal)) != 0
                                       ? kBatchNormalsByInverseTranspose
                                       : 0;
            m_Device.DynamicBatchMesh(node.worldMatrix, mesh.GetBatchVertexSource(),
                                      static_cast<int32_t>(subMesh.firstVertex),
                                      static_cast<int32_t>(subMesh.vertexCount), indices,
                                      static_cast<int32_t>(subMesh.indexCount), flags);
            // The device holds the mesh's data until it has drawn the batch.
            m_Device.ReleaseSharedMeshData(mesh.AcquireSharedMeshData());
        }
        // Begin and end must pair up, and there is no batch to end if all nodes were skipped.
        if (begun)
            m_Device.EndDynamicBatching(0);
    }

    // Fetches the buffers again, this time with the renderer's additional streams, which Step
    // leaves out; a node can therefore still be skipped here.
    void DrawSingly(int32_t first, int32_t end)
    {
        for (int32_t index = first; index < end; ++index)
        {
            const BatchedDraw& node = m_List.items[index];
            const RendererMeshInfo info = GetRendererMeshInfo(*node.renderer);
            MeshBuffers buffers;
            if (info.mesh == nullptr ||
                !info.mesh->GetMeshBuffers(buffers, m_Needed, info.additionalStreams, false))
                continue;
            // These are the list's shared properties, not the node's own. They and the world
            // matrix must be set before the draw that uses them.
            SendProperties();
            m_Device.SetWorldMatrixAndType(node.worldMatrix, node.transformType);
            DrawMeshBuffersSubset(buffers, *info.mesh, m_Channels, node.subsetIndex);
        }
    }

    void SendProperties()
    {
        if (m_Properties != nullptr && m_Materials != nullptr)
            m_Materials->SetPropertyBlockOnDevice(*m_Properties);
    }

    GfxDevice& m_Device;
    // Both references point at the caller's objects, so the drawer must not outlive the call that
    // made it.
    const BatchedDrawList& m_List;
    const VertexInputMap& m_Channels;
    const uint32_t m_Needed;
    // Decides what a dynamic batch copies and compares, while m_Needed decides which buffers and
    // declaration the pass gets.
    const uint32_t m_BatchMask;
    PropertyBlockServices* const m_Materials;
    const MaterialPropertyBlock* const m_Properties;
};
} // namespace

RendererMeshInfo GetRendererMeshInfo(BaseRenderer& renderer)
{
    RendererMeshInfo info;
    // The type selects the cast, and types from kRendererIntermediate upward are read as
    // intermediate renderers. A static batch index of 0 means the renderer belongs to no static
    // batch.
    if (renderer.GetRendererType() == kRendererMesh)
    {
        const MeshRenderer& meshRenderer = static_cast<const MeshRenderer&>(renderer);
        info.mesh = meshRenderer.GetCachedMesh();
        info.staticBatchIndex = meshRenderer.GetStaticBatchMeshID();
        info.additionalStreams = meshRenderer.GetAdditionalVertexStreams();
    }
    else if (renderer.GetRendererType() >= kRendererIntermediate)
        info.mesh = static_cast<const IntermediateRenderer&>(renderer).GetMesh();
    return info;
}

uint32_t GetBatchChannelMask(uint32_t needed)
{
    // Fills the gap between needed channels: for 0x15 the copied part is 0x14, bits 2 and 4, the
    // span is 0x1C and the result 0x1D, which adds bit 3.
    const uint32_t copied = needed & kColorAndTexCoordChannels;
    // With no bit set the highest index would be -1, and shifting by it is undefined.
    if (copied == 0)
        return needed;
    const int32_t lowest = std::countr_zero(copied);
    const int32_t highest = 31 - std::countl_zero(copied);
    // Starting from 2u gives all bits up to and including the highest; the second mask removes
    // those below the lowest.
    const uint32_t span = ((2u << highest) - 1) & ~((1u << lowest) - 1);
    return needed | span;
}

bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    const SharedMeshData& data = mesh.GetSharedMeshData();
    // The batch reads vertices too: a mesh that kept its indices but dropped its vertices has nothing to
    // copy.
    if (vertexCount > kDynamicBatchMaxVerticesPerMesh || data.m_IndexBuffer.empty() ||
        data.m_VertexData.GetData() == nullptr)
        return false;
    // Counts the channels of the mask, not those the mesh has: three channels allow the full 300
    // vertices, four allow 225. The limit of 300 above also keeps the product from overflowing.
    return vertexCount * static_cast<uint32_t>(std::popcount(channelMask)) <= kDynamicBatchMaxChannelVertices;
}

// Looks up each node's sub-mesh in this one mesh and sends all ranges in a single call. The caller
// must have checked that the nodes share the buffers.
void DrawStaticBatch(const Mesh& mesh, const MeshBuffers& buffers, const BatchedDraw* nodes, int32_t count,
                     const VertexInputMap& channels)
{
    if (count <= 0 || mesh.GetSubMeshCount() == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    // The one matrix applies to all ranges; the other nodes' matrices are not read.
    device.SetWorldMatrixAndType(nodes[0].worldMatrix, 0);
    const bool stripsAsLists = StripsAsLists(device);
    DrawRange stackRanges[kMaxStackRanges];
    // Decides both where the ranges live and whether they are freed at the end, so the two uses
    // must keep sharing this one value.
    const bool onStack = static_cast<size_t>(count) * sizeof(DrawRange) + 15 < kStackRangeLimit;
    DrawRange* ranges = onStack ? stackRanges
                                : static_cast<DrawRange*>(OXLEN_MALLOC_ALIGNED(
                                      kMemTempAlloc, sizeof(DrawRange) * static_cast<size_t>(count), 16));
    int32_t primitives = 0;
    int32_t vertices = 0;
    for (int32_t index = 0; index < count; ++index)
    {
        ranges[index] = mesh.GetSubMeshForDraw(
            ClampSubMeshIndex(nodes[index].subsetIndex, mesh.GetSubMeshCount()), stripsAsLists);
        // Counted from the range as drawn, so a strip turned into a list is counted as a list.
        primitives += RangePrimitives(ranges[index]);
        vertices += ranges[index].vertexCount;
    }
    device.DrawBuffers(buffers.indexBuffer, buffers.streams.data(), buffers.streamCount, ranges, count,
                       buffers.vertexDeclaration, channels);
    device.AddBatchStats(primitives, vertices, count);
    if (!onStack)
        OXLEN_FREE(kMemTempAlloc, ranges);
}

void RenderMultipleMeshes(const BatchedDrawList& list, const VertexInputMap& channels)
{
    MeshListDrawer(list, channels).Draw();
}
