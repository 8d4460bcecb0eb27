#pragma once
#include "ColliderFixture.h"

#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/module/PhysicsModule.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <utility>
#include <vector>

// The collider world with the mesh, mesh filter and mesh collider classes, the physics module installed (the
// meshes cook their shared collision meshes through it), the meshes library started and a recording device
// current, so that a mesh can upload and drop its CPU copy.
class MeshPhysicsTest : public ColliderTest
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        StartMeshes();
        ColliderTest::SetUp();
        CreatePhysicsModule();
    }
    void TearDown() override
    {
        ColliderTest::TearDown();
        DestroyPhysicsModule();
        StopMeshes();
        SetGfxDevice(nullptr);
    }
    void RegisterClasses() override
    {
        ColliderTest::RegisterClasses();
        RegisterMeshClass();
        RegisterMeshFilterClass();
        RegisterMeshRendererClass();
        RegisterMeshColliderClass();
    }

public:
    // A mesh named "Probe" with the positions and one sub-mesh per index list of the given topology.
    static Mesh& MakeMesh(const std::vector<Vector3f>& positions,
                          const std::vector<std::pair<std::vector<uint16_t>, PrimitiveKind>>& subMeshes)
    {
        Mesh* mesh = Produce<Mesh>();
        mesh->SetName("Probe");
        mesh->ResizeVertices(static_cast<uint32_t>(positions.size()), 1u << kShaderChannelVertex);
        mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
        mesh->SetSubMeshCount(static_cast<uint32_t>(subMeshes.size()), false);
        for (uint32_t index = 0; index < subMeshes.size(); ++index)
            mesh->SetIndices(index, subMeshes[index].first.data(),
                             static_cast<uint32_t>(subMeshes[index].first.size()), subMeshes[index].second,
                             kMeshIndices16Bit);
        return *mesh;
    }

    // A cube of side 2 with four vertices of its own per face: 24 vertices over 8 positions, 36 indices.
    static Mesh& MakeCube()
    {
        std::vector<Vector3f> positions;
        std::vector<uint16_t> indices;
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-1.0f, 1.0f})
            {
                const auto base = static_cast<uint16_t>(positions.size());
                for (int corner = 0; corner < 4; ++corner)
                {
                    float p[3];
                    p[axis] = side;
                    p[(axis + 1) % 3] = (corner & 1) ? 1.0f : -1.0f;
                    p[(axis + 2) % 3] = (corner & 2) ? 1.0f : -1.0f;
                    positions.emplace_back(p[0], p[1], p[2]);
                }
                const uint16_t face[6] = {0, 1, 3, 0, 3, 2};
                for (uint16_t offset : face)
                    indices.push_back(static_cast<uint16_t>(base + offset));
            }
        return MakeMesh(positions, {{indices, kPrimitiveTriangles}});
    }

    RecordingGfxDevice device;
};
