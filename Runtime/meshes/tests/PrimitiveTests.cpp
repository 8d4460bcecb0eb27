/*
 * Builds the built-in meshes by name and the primitives by type, and checks the geometry and
 * components they come with. The geometry tests fill a fresh mesh, read its triangles and
 * positions back through the mesh's own accessors, and measure the faces from their corners. The
 * test of the default material puts a fake in place of the shader services, so that the material
 * can be recognised by its ID.
 */
#include "MeshRendererFixture.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/primitives/BuiltinMeshGeometry.h"
#include "Runtime/meshes/primitives/CreatePrimitive.h"
#include "Runtime/objects/gameobject/ResetAndAwakeComponent.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using PrimitiveTest = MeshRendererTest;

// Every triangle's face normal (left-handed: clockwise seen from outside) agrees with its vertices' normals,
// and no index leaves the vertices; the bounds are those of the shape.
TEST_F(PrimitiveTest, TheBuiltinMeshesFaceOutwardsAndHaveTheirShapesBounds)
{
    struct Case
    {
        const char* name;
        // Half the size along each axis, as the mesh's bounds store it: the capsule is 1 wide and
        // 2 high, the plane 10 by 10 and flat.
        Vector3f extents;
    };
    const std::vector<Case> cases = {
        {"Sphere.fbx", {0.5f, 0.5f, 0.5f}},       {"New-Sphere.fbx", {0.5f, 0.5f, 0.5f}},
        {"Cube.fbx", {0.5f, 0.5f, 0.5f}},         {"Cylinder.fbx", {0.5f, 1.0f, 0.5f}},
        {"New-Cylinder.fbx", {0.5f, 1.0f, 0.5f}}, {"Capsule.fbx", {0.5f, 1.0f, 0.5f}},
        {"New-Capsule.fbx", {0.5f, 1.0f, 0.5f}},  {"Plane.fbx", {5.0f, 0.0f, 5.0f}},
        {"New-Plane.fbx", {5.0f, 0.0f, 5.0f}},    {"Quad.fbx", {0.5f, 0.5f, 0.0f}},
        {"icosphere.fbx", {1.02f, 1.02f, 1.02f}}, {"icosahedron.fbx", {1.07097f, 1.07097f, 1.07097f}},
        {"pyramid.fbx", {1.0f, 1.0f, 0.5f}},
    };
    // The counts must agree, so a built-in mesh added without a row in the table fails here.
    ASSERT_EQ(BuiltinMeshNames().size(), cases.size());
    for (const Case& c : cases)
    {
        Mesh* mesh = Produce<Mesh>();
        ASSERT_TRUE(MakeBuiltinMeshGeometry(c.name, *mesh)) << c.name;
        const std::string name(c.name);
        // The mesh is named after the file without its four-character extension: "Cube.fbx" gives
        // "Cube".
        EXPECT_EQ(std::string(mesh->GetName()), name.substr(0, name.size() - 4));
        ASSERT_EQ(mesh->GetSubMeshCount(), 1u);
        dynamic_array<uint32_t> triangles(kMemTempAlloc);
        mesh->GetTriangles(triangles);
        ASSERT_FALSE(triangles.empty()) << c.name;
        std::vector<Vector3f> positions(mesh->GetVertexCount());
        mesh->ExtractVertexArray(positions.data());
        // The normals are read in place through this view, each at its vertex index times the
        // stride in bytes from the first.
        const MeshChannelView<Vector3f> normals =
            mesh->GetChannelBegin<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
        ASSERT_NE(normals.pointer, nullptr);
        int32_t inward = 0;
        for (size_t first = 0; first < triangles.size(); first += 3)
        {
            // Checked before the corners are used, since a larger index would read past the end of
            // the positions.
            ASSERT_LT(std::max({triangles[first], triangles[first + 1], triangles[first + 2]}),
                      mesh->GetVertexCount());
            const Vector3f& a = positions[triangles[first]];
            const Vector3f face =
                Cross(positions[triangles[first + 1]] - a, positions[triangles[first + 2]] - a);
            const auto normalAt = [&](uint32_t vertex)
            {
                return *reinterpret_cast<const Vector3f*>(reinterpret_cast<const uint8_t*>(normals.pointer) +
                                                          static_cast<size_t>(vertex) * normals.stride);
            };
            // The first corner's normal stands for the triangle. A triangle without area has a
            // zero cross product and so counts as inward too.
            if (Dot(face, normalAt(triangles[first])) <= 0.0f)
                ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name;
        const AABB& bounds = mesh->GetLocalAABB();
        EXPECT_NEAR(bounds.m_Extent.x, c.extents.x, 1e-4f) << c.name;
        EXPECT_NEAR(bounds.m_Extent.y, c.extents.y, 1e-4f) << c.name;
        EXPECT_NEAR(bounds.m_Extent.z, c.extents.z, 1e-4f) << c.name;
    }
    // An unknown name must be refused without changing the mesh, which keeps its three vertices.
    Mesh* untouched = MakeMesh(3);
    EXPECT_FALSE(MakeBuiltinMeshGeometry("Teapot.fbx", *untouched));
    EXPECT_EQ(untouched->GetVertexCount(), 3u);
}

// The light volumes are drawn scaled by a light's range: the two spheres' faces all lie outside the unit
// sphere, so no lit point within the range is left out, and the spot pyramid's apex is the origin with its
// base at z = 1.
TEST_F(PrimitiveTest, TheLightVolumesEncloseWhatALightReaches)
{
    for (const char* name : {"icosahedron.fbx", "icosphere.fbx"})
    {
        Mesh* mesh = Produce<Mesh>();
        ASSERT_TRUE(MakeBuiltinMeshGeometry(name, *mesh));
        dynamic_array<uint32_t> triangles(kMemTempAlloc);
        mesh->GetTriangles(triangles);
        std::vector<Vector3f> positions(mesh->GetVertexCount());
        mesh->ExtractVertexArray(positions.data());
        // Starts above the distances expected, so that the faces bring it down.
        float nearest = 2.0f;
        for (size_t first = 0; first < triangles.size(); first += 3)
        {
            const Vector3f& a = positions[triangles[first]];
            const Vector3f normal =
                Normalize(Cross(positions[triangles[first + 1]] - a, positions[triangles[first + 2]] - a));
            // The distance of the face's plane from the origin, the same for each of its corners.
            // The corners lie farther out than the middle of a face, so measuring them would not
            // show a face that cuts into the unit sphere.
            nearest = std::min(nearest, std::fabs(Dot(normal, a)));
        }
        EXPECT_GE(nearest, 1.0f) << name;
        // The upper limit keeps the volume tight: its nearest face may stand off the unit sphere
        // by less than one per cent.
        EXPECT_LT(nearest, 1.01f) << name;
    }
    Mesh* pyramid = Produce<Mesh>();
    ASSERT_TRUE(MakeBuiltinMeshGeometry("pyramid.fbx", *pyramid));
    const AABB& bounds = pyramid->GetLocalAABB();
    // Centre minus and plus half size give the ends of the box: with a half depth of 0.5 the
    // centre must be at z = 0.5 for ends at 0 and 1.
    EXPECT_NEAR(bounds.m_Center.z - bounds.m_Extent.z, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.m_Center.z + bounds.m_Extent.z, 1.0f, 1e-6f);
    EXPECT_NEAR(bounds.m_Center.x, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.m_Center.y, 0.0f, 1e-6f);
}

TEST_F(PrimitiveTest, APrimitivesRendererDrawsTheDefaultMaterial)
{
    FakeShaderServices shaders;
    // Marks the fake's material, so that it can be told from another one on the renderers below.
    shaders.defaultMaterial.instanceID = 4242;
    // Installed before the first primitive is made, and declared after the fake so that it is
    // destroyed while the fake still exists.
    const ScopedMaterialsAndShadersServices installed(&shaders);
    ReportCapture capture;
    capture.Ignore("Can't add component because class",
                   "the collider classes belong to physics, which lies above this library");
    for (int32_t type = 0; type < 6; ++type)
    {
        GameObject* primitive = CreatePrimitive(type);
        ASSERT_NE(primitive, nullptr);
        auto* renderer = static_cast<Renderer*>(primitive->FindComponentDerived(ClassID::Renderer));
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(renderer->GetMaterialCount(), 1);
        EXPECT_EQ(renderer->GetMaterialID(0), 4242);
        // No built-in resources here: the filter names no mesh.
        EXPECT_EQ(
            static_cast<MeshFilter*>(primitive->FindComponentExact(ClassID::MeshFilter))->GetSharedMesh(), 0);
    }
    // Indexed by primitive type: type 0 is the sphere and type 5 the quad.
    const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    EXPECT_STREQ(CreatePrimitive(5)->GetName(), names[5]);
    EXPECT_STREQ(CreatePrimitive(0)->GetName(), names[0]);
}
// What the physics classes will do with a primitive's collider: the component as added from code, woken.
TEST_F(PrimitiveTest, AResetAndAwokenComponentIsAsAddedFromCodeAndWoken)
{
    MeshRenderer& renderer = NewMeshRenderer(nullptr, 3);
    // Clears the queued state first, so that finding the renderer queued at the end shows that
    // waking it did so.
    renderer.QueueSceneUpdate(false);
    ResetAndAwakeComponent(renderer);
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_TRUE(renderer.IsQueuedForSceneUpdate());
}
} // namespace
