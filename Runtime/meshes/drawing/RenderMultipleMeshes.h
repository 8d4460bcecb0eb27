#pragma once
#include <cstdint>

class BaseRenderer;
class Mesh;
struct MeshBuffers;
struct BatchedDraw;
struct BatchedDrawList;
struct VertexInputMap;

// Drawing a list of mesh renderers with one material pass: runs of one static batch as one draw over ranges
// of the combined mesh, runs of small meshes merged on the CPU into one dynamic batch, the rest node by node.

// Limits of the runs.
constexpr uint32_t kDynamicBatchMaxVerticesPerMesh = 300;
constexpr uint32_t kDynamicBatchMaxChannelVertices = 900;
constexpr uint32_t kDynamicBatchMaxVertices = 65535;
constexpr uint32_t kDynamicBatchMaxFirstIndices = 31999;
constexpr uint32_t kDynamicBatchMaxIndices = 32000;
constexpr uint32_t kStaticBatchMaxIndices = 49152;

// What a node's renderer draws: mesh renderers their cached mesh, static batch index and additional streams;
// intermediate renderers their mesh; other renderers nothing.
struct RendererMeshInfo
{
    Mesh* mesh = nullptr;
    int32_t staticBatchIndex = 0;
    Mesh* additionalStreams = nullptr;
};
RendererMeshInfo GetRendererMeshInfo(BaseRenderer& renderer);

// The channels a dynamic batch carries for a pass reading `needed`: the needed ones with every colour and
// texture-coordinate channel between the lowest and the highest needed of them, since the batch copies those
// as one block.
uint32_t GetBatchChannelMask(uint32_t needed);

// Whether a sub-range of the mesh of the vertex count may join a dynamic batch carrying the channels: at most
// 300 vertices, the CPU copy of vertices and indices kept, and vertex count x channel count at most 900.
bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);

// One draw call for the nodes of a static-batch run over the combined mesh's buffers: one range a node, at
// the first node's world matrix.
void DrawStaticBatch(const Mesh& mesh, const MeshBuffers& buffers, const BatchedDraw* nodes, int32_t count,
                     const VertexInputMap& channels);

// Draws every node of the list with the pass; the first node's custom properties go to the device.
void RenderMultipleMeshes(const BatchedDrawList& list, const VertexInputMap& channels);
