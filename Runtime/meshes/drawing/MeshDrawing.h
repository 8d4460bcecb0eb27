#pragma once
#include <cstdint>

class Mesh;
struct MeshBuffers;
struct VertexInputMap;
struct VisibleNode;

// The sub-mesh a draw of `requested` selects among `subMeshCount`: the last one for any request past it, a
// negative request included (it is read unsigned); 0 for a mesh without sub-meshes.
uint32_t ClampSubMeshIndex(int32_t requested, uint32_t subMeshCount);

// One sub-mesh of the mesh with the current pass: the mesh's buffers for the pass's channels (uploading the
// mesh first when needed), with the streams of `additionalStreams` when given; nothing without a vertex
// buffer.
void DrawMeshSubset(const VertexInputMap& channels, Mesh& mesh, int32_t subMesh,
                    const Mesh* additionalStreams);

// One sub-mesh of buffers already fetched: the clamped index, strips as triangle lists while a program is
// bound on stage 4 or 5 (quads as theirs otherwise), nothing without an index buffer, for a mesh without
// sub-meshes or for a range without vertices.
void DrawMeshBuffersSubset(const MeshBuffers& buffers, const Mesh& mesh, const VertexInputMap& channels,
                           int32_t subMesh);

// The mesh at the node's world matrix and transform type: one sub-mesh, or every one in order for -1. The
// device's view and world matrices are restored afterwards (view first). No camera list exists yet, so no
// current camera's view is set: the device's view stays.
void DrawMeshNow(const VertexInputMap& channels, Mesh& mesh, const VisibleNode& node, int32_t subMesh);

// The first sub-mesh of a generated mesh (text, immediate-mode GUI).
void DrawMeshImmediate(const VertexInputMap& channels, Mesh& mesh);
