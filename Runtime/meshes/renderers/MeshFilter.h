#pragma once
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class Mesh;

// Names the mesh its game object draws (class 33) and hands it to the game object's mesh renderer: when it
// is loaded, when the mesh is set and whenever a component is added to the game object.
//
// Stored form, after the component's: "m_Mesh" (older data: "m_LodMesh").
class MeshFilter final : public Component
{
    OXLEN_CLASS(MeshFilter, Component)

public:
    static constexpr uint32_t kMeshMetaFlags = 0x800;

    MeshFilter(MemoryLabel label, ObjectCreationMode mode);
    ~MeshFilter() override;

    // The component's step, then the mesh handed to the renderer.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // Stores the mesh and hands it to a mesh renderer of the game object.
    void SetSharedMesh(int32_t meshID);
    int32_t GetSharedMesh() const { return m_Mesh.GetInstanceID(); }
    // Hands the mesh to the game object's mesh renderer when that renderer holds another mesh ID.
    void AssignMeshToRenderer();

private:
    PPtr<Mesh> m_Mesh;
};

// Registers class 33 with its "OnDidAddComponent" handler and the renaming of its older field name.
void RegisterMeshFilterClass();
