#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/SkinningKernels.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/meshes/mesh/SubMesh.h"
#include "Runtime/meshes/vertex/VertexData.h"

#include <cstdint>

// The bone influences of one vertex: four weights, then four bone indices.
using BoneInfluence = BoneInfluence4;

// The bulk data of a mesh, shared by reference count between the mesh and the jobs and device work that
// read it. A record with more than one reference is never changed: the mesh copies it first
// (Mesh::UnshareMeshData). The record, its vertex block and its index bytes live under the vertex data label,
// its sub-mesh list under the geometry label, its other arrays under the mesh's label.
class SharedMeshData : public ThreadSharedObject
{
public:
    // Empty vertex data, no indices and no sub-meshes.
    explicit SharedMeshData(MemoryLabel arraysLabel);
    // A copy of every field of the source.
    SharedMeshData(MemoryLabel arraysLabel, const SharedMeshData& source);

    VertexData m_VertexData;
    // The 16-bit indices of all sub-meshes, two bytes an index.
    dynamic_array<uint8_t> m_IndexBuffer;
    dynamic_array<SubMesh> m_SubMeshes;
    dynamic_array<Matrix4x4f> m_BindPose;
    // Empty, or one entry a vertex.
    dynamic_array<BoneInfluence> m_Skin;
    // The derived forms of the skin, built on request: the first two weights rescaled to sum to 1, and the
    // first bone alone.
    dynamic_array<BoneInfluence2> m_Skin2;
    dynamic_array<uint32_t> m_Skin1;
};
