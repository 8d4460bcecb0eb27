/*
 * Drives a mesh renderer, and the mesh filter that feeds it, through their public calls and checks
 * what comes out: the draws the device notes, the local bounds and the dirty flags. The tests
 * share a mesh whose two sub-meshes differ in both index range and position, so a noted draw or a
 * box tells which sub-mesh was used. Dirty flags are settled through GetCleanTransformInfo before
 * a change whose effect on them is checked.
 */
#include "Runtime/meshes/tests/MeshRendererFixture.h"

#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Centre and extent are compared exactly; the boxes used here have whole or half coordinates,
// which a float holds without rounding.
void ExpectBounds(const AABB& bounds, const Vector3f& center, const Vector3f& extent)
{
    EXPECT_EQ(bounds.m_Center, center);
    EXPECT_EQ(bounds.m_Extent, extent);
}

// A renderer's local bounds after the transform information was brought up to date.
AABB LocalBounds(MeshRenderer& renderer)
{
    // Asking for the clean information also settles the dirty flags, which later checks of
    // IsBoundsDirty rely on.
    return renderer.GetCleanTransformInfo().localAABB;
}

// A mesh of two sub-meshes: triangles over x = 0, 1, 2 and over x = 4, 5, 6.
Mesh* MakeTwoSubMeshMesh()
{
    Mesh* mesh = Produce<Mesh>();
    // Vertex 3 belongs to neither sub-mesh. The first one spans x 0..2 and y 0..1, the second x
    // 4..6 and y 0..2, the whole mesh x 0..6 and y 0..2.
    const Vector3f positions[7] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0},
                                   {4, 0, 0}, {5, 0, 0}, {6, 2, 0}};
    mesh->SetVertices(positions, 7);
    mesh->SetSubMeshCount(2, false);
    const uint32_t first[3] = {0, 1, 2};
    const uint32_t second[3] = {4, 5, 6};
    EXPECT_TRUE(mesh->SetTriangles(0, first, 3, kPrimitiveTriangles));
    EXPECT_TRUE(mesh->SetTriangles(1, second, 3, kPrimitiveTriangles));
    return mesh;
}
} // namespace

TEST_F(MeshRendererTest, EveryMaterialSlotDrawsItsSubMeshAndSlotsPastTheLastDrawTheLast)
{
    MeshRenderer& renderer = NewMeshRenderer(MakeTwoSubMeshMesh(), 3);
    VertexInputMap channels;
    channels.Set(kShaderChannelVertex, 0);
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        renderer.Render(renderer.GetSubsetIndex(slot), channels);
    // Each item reads topology/first byte/index count. The second sub-mesh starts at byte 6, after
    // three 16-bit indices; slot 2 has no third sub-mesh and repeats the second.
    EXPECT_THAT(device->events, ElementsAre("draw 0/0/3", "draw 0/6/3", "draw 0/6/3"));

    // Without a mesh nothing is drawn.
    device->events.clear();
    // Instance ID 0 stands for no mesh.
    renderer.SetSharedMesh(0);
    renderer.Render(0, channels);
    EXPECT_THAT(device->events, IsEmpty());
}

TEST_F(MeshRendererTest, TheCustomPropertiesGoToTheDeviceBeforeTheDraw)
{
    FakeShaderServices shaders;
    ScopedMaterialsAndShadersServices installed(&shaders);
    MeshRenderer& renderer = NewMeshRenderer(MakeTwoSubMeshMesh());
    // Creating the block is enough: it is handed over although no property was set in it.
    renderer.GetOrCreatePropertyBlock();
    VertexInputMap channels;
    channels.Set(kShaderChannelVertex, 0);
    // Render takes a sub-mesh index, not a slot, so sub-mesh 1 draws although the renderer has one
    // slot.
    renderer.Render(1, channels);
    EXPECT_THAT(shaders.calls, ElementsAre("SetPropertyBlockOnDevice 0"));
    EXPECT_THAT(device->events, ElementsAre("draw 0/6/3"));
}

TEST_F(MeshRendererTest, TheFilterHandsItsMeshToARendererAddedAfterItAndOnEverySet)
{
    Mesh* mesh = MakeTwoSubMeshMesh();
    GameObject& gameObject = NewGameObject();
    MeshFilter* filter = Produce<MeshFilter>();
    gameObject.AddComponentInternal(filter);
    // The game object has no renderer yet, so the filter must keep the ID and hand it over when
    // one is added.
    filter->SetSharedMesh(mesh->GetInstanceID());

    MeshRenderer* renderer = Produce<MeshRenderer>();
    gameObject.AddComponentInternal(renderer);
    EXPECT_EQ(renderer->GetSharedMeshID(), mesh->GetInstanceID());
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);

    Mesh* other = MakeTwoSubMeshMesh();
    // This time the renderer is already there, and the set itself has to pass the mesh on.
    filter->SetSharedMesh(other->GetInstanceID());
    EXPECT_EQ(filter->GetSharedMesh(), other->GetInstanceID());
    EXPECT_EQ(renderer->GetCachedMesh(), other);
}

TEST_F(MeshRendererTest, TheSameMeshChangesNothingAndAnotherMeshClearsTheSubMeshTable)
{
    Mesh* mesh = MakeTwoSubMeshMesh();
    MeshRenderer& renderer = NewMeshRenderer(mesh, 2);
    // Setting one slot makes a table for both: slot 0 gets the 1 given here and slot 1 also reads
    // 1.
    renderer.SetSubsetIndex(0, 1);
    // Settles the flags, so that a dirty flag seen below can come from nothing but the next
    // SetSharedMesh.
    renderer.GetCleanTransformInfo();

    renderer.SetSharedMesh(mesh->GetInstanceID());
    EXPECT_FALSE(renderer.IsBoundsDirty());
    EXPECT_FALSE(renderer.IsTransformDirty());
    EXPECT_THAT(renderer.GetSubsetIndices(), ElementsAre(1u, 1u));

    Mesh* other = MakeTwoSubMeshMesh();
    renderer.SetSharedMesh(other->GetInstanceID());
    EXPECT_TRUE(renderer.IsTransformDirty());
    EXPECT_THAT(renderer.GetSubsetIndices(), IsEmpty());
    // The renderer left the first mesh's users: its changes no longer reach it.
    renderer.GetCleanTransformInfo();
    // If the renderer were still among this mesh's users, the new bounds would mark it dirty.
    mesh->SetBounds(AABB(Vector3f(9, 9, 9), Vector3f(1, 1, 1)));
    EXPECT_FALSE(renderer.IsBoundsDirty());
    other->SetBounds(AABB(Vector3f(7, 7, 7), Vector3f(1, 1, 1)));
    EXPECT_TRUE(renderer.IsBoundsDirty());
    ExpectBounds(LocalBounds(renderer), Vector3f(7, 7, 7), Vector3f(1, 1, 1));
}

TEST_F(MeshRendererTest, ADestroyedMeshStopsTheDrawingAndLeavesTheID)
{
    Mesh* mesh = MakeTwoSubMeshMesh();
    const int32_t meshID = mesh->GetInstanceID();
    MeshRenderer& renderer = NewMeshRenderer(mesh);
    // The renderer must drop its cached pointer here, since the object behind it is gone; the ID
    // is a plain number and stays.
    DestroyObjectByInstanceID(meshID);
    EXPECT_EQ(renderer.GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer.GetSharedMeshID(), meshID);

    VertexInputMap channels;
    channels.Set(kShaderChannelVertex, 0);
    renderer.Render(0, channels);
    EXPECT_THAT(device->events, IsEmpty());
    // Forces the bounds to be computed anew; without a mesh they become an empty box at the
    // origin.
    renderer.SetTransformDirty();
    ExpectBounds(LocalBounds(renderer), Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

TEST_F(MeshRendererTest, LocalBoundsFollowTheMeshOrTheSubMeshesOfTheSlots)
{
    // Expected boxes follow from the vertex ranges: the whole mesh spans x 0..6 and y 0..2, which
    // gives centre (3, 1, 0) and extent (3, 1, 0).
    Mesh* mesh = MakeTwoSubMeshMesh();
    MeshRenderer& renderer = NewMeshRenderer(mesh, 1);
    // No table: the mesh's bounds.
    ExpectBounds(LocalBounds(renderer), Vector3f(3, 1, 0), Vector3f(3, 1, 0));

    // A statically batched renderer with one slot: its own sub-mesh.
    renderer.SetSubsetIndex(0, 1);
    ExpectBounds(LocalBounds(renderer), Vector3f(5, 1, 0), Vector3f(1, 1, 0));
    // A sub-mesh index past the last one bounds the last sub-mesh, as the draw does.
    renderer.SetSubsetIndex(0, 9);
    ExpectBounds(LocalBounds(renderer), Vector3f(5, 1, 0), Vector3f(1, 1, 0));

    // Several slots: the box around each slot's sub-mesh.
    renderer.SetMaterialCount(2);
    renderer.SetSubsetIndex(0, 0);
    renderer.SetSubsetIndex(1, 1);
    // The union of x 0..2 and x 4..6 is again the whole mesh's box.
    ExpectBounds(LocalBounds(renderer), Vector3f(3, 1, 0), Vector3f(3, 1, 0));
    // With both slots on sub-mesh 0 the box shrinks to x 0..2 and y 0..1, so the table decides and
    // not the number of sub-meshes.
    renderer.SetSubsetIndex(1, 0);
    ExpectBounds(LocalBounds(renderer), Vector3f(1, 0.5f, 0), Vector3f(1, 0.5f, 0));
}

TEST_F(MeshRendererTest, TheStaticBatchIndexNeedsATableAndTheSortKeyIsTheMeshsInternalID)
{
    Mesh* mesh = MakeTwoSubMeshMesh();
    // The mesh is awakened before its internal ID is read, as the sort key below must not be 0.
    mesh->AwakeFromLoad(kAwakePlain);
    MeshRenderer& renderer = NewMeshRenderer(mesh);
    EXPECT_EQ(renderer.GetStaticBatchMeshID(), 0);
    EXPECT_NE(renderer.GetMeshSortKey(), 0);
    EXPECT_EQ(renderer.GetMeshSortKey(), static_cast<int32_t>(mesh->GetInternalMeshID()));
    // Any entry creates the table, and with it the renderer reports the mesh as its static batch
    // mesh.
    renderer.SetSubsetIndex(0, 1);
    EXPECT_EQ(renderer.GetStaticBatchMeshID(), mesh->GetInstanceID());
    renderer.SetSharedMesh(0);
    EXPECT_EQ(renderer.GetStaticBatchMeshID(), 0);
    EXPECT_EQ(renderer.GetMeshSortKey(), 0);
    EXPECT_EQ(renderer.GetRendererType(), kRendererMesh);
    EXPECT_TRUE(renderer.SupportsRenderMultiple());
}
