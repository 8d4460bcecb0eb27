#pragma once
#include <cstdint>

class Mesh;
struct VertexInputMap;

// What the rendering pipeline asks of meshes, which live in the meshes library above it; installed by that
// library when it starts (ServiceSlot<MeshesAndSpritesServices>). While none is installed no mesh resolves.
class MeshesAndSpritesServices
{
public:
    // The live mesh of an instance ID; null when it names none.
    virtual Mesh* FindMesh(int32_t instanceID) = 0;
    // DrawMeshSubset: one sub-mesh of the mesh with the current pass's channels.
    virtual void DrawMeshSubset(const VertexInputMap& channels, Mesh& mesh, int32_t subMesh) = 0;

protected:
    ~MeshesAndSpritesServices() = default;
};
