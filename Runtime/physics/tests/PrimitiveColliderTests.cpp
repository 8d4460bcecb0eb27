// The built-in primitives take the collider of their kind: sphere, capsules of height 2, a box fitting the
// cube and mesh colliders over the plane and the quad; a falling sphere primitive rests on a plane primitive.
#include "MeshPhysicsFixture.h"

#include "Runtime/meshes/primitives/BuiltinMeshGeometry.h"
#include "Runtime/meshes/primitives/CreatePrimitive.h"
#include "Runtime/testsupport/serialization/ScopedBuiltinResources.h"

#include <gmock/gmock.h>

#include <memory>

namespace
{
// Supplies the built-in meshes that the primitives look up by path ID. The geometry is generated
// in SetUp, so no resource file has to be read.
class PrimitiveColliderTest : public MeshPhysicsTest
{
protected:
    void SetUp() override
    {
        MeshPhysicsTest::SetUp();
        std::vector<std::pair<int64_t, Mesh*>> meshes;
        for (const char* name : {"New-Sphere.fbx", "New-Capsule.fbx", "New-Cylinder.fbx", "Cube.fbx",
                                 "New-Plane.fbx", "Quad.fbx"})
        {
            Mesh* mesh = Produce<Mesh>();
            MakeBuiltinMeshGeometry(name, *mesh);
            meshes.emplace_back(GetBuiltinResourcePathID(ClassID::Mesh, name), mesh);
        }
        // Made once all six meshes are listed, and held through a pointer so that TearDown can end
        // it at a chosen moment.
        builtins = std::make_unique<ScopedBuiltinResources>(meshes);
    }
    void TearDown() override
    {
        // Must go before the base tear-down, since it refers to meshes that were produced under
        // the base fixture.
        builtins.reset();
        MeshPhysicsTest::TearDown();
    }

    std::unique_ptr<ScopedBuiltinResources> builtins;
};

// Keeps the component order, so the test can check where the collider sits and not merely that it
// exists.
std::vector<int32_t> ComponentClasses(const GameObject& gameObject)
{
    std::vector<int32_t> classes;
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
        classes.push_back(gameObject.GetComponentAtIndex(index).GetClassID());
    return classes;
}
} // namespace

TEST_F(PrimitiveColliderTest, EachKindTakesItsColliderBetweenFilterAndRenderer)
{
    // Indexed by primitive type: 0 sphere, 1 capsule, 2 cylinder, 3 cube, 4 plane, 5 quad. The
    // cylinder takes a capsule, having no collider kind of its own here.
    const int32_t colliders[] = {ClassID::SphereCollider, ClassID::CapsuleCollider, ClassID::CapsuleCollider,
                                 ClassID::BoxCollider,    ClassID::MeshCollider,    ClassID::MeshCollider};
    for (int32_t type = 0; type < 6; ++type)
    {
        GameObject* primitive = CreatePrimitive(type);
        ASSERT_NE(primitive, nullptr);
        EXPECT_THAT(ComponentClasses(*primitive),
                    ::testing::ElementsAre(ClassID::Transform, ClassID::MeshFilter, colliders[type],
                                           ClassID::MeshRenderer))
            << type;
        // Looked up by the base class, which fits all six kinds. A shape must exist already,
        // without any step having run.
        auto* collider = static_cast<Collider*>(primitive->FindComponentDerived(ClassID::Collider));
        EXPECT_NE(collider->GetShape(), nullptr) << type;
    }

    GameObject& cube = *CreatePrimitive(3);
    EXPECT_STREQ(cube.GetName(), "Cube");
    auto& box = *static_cast<BoxCollider*>(cube.FindComponentExact(ClassID::BoxCollider));
    EXPECT_EQ(box.GetSize(), Vector3f(1.0f, 1.0f, 1.0f)) << "fits the cube's mesh";
    auto& capsule =
        *static_cast<CapsuleCollider*>(CreatePrimitive(1)->FindComponentExact(ClassID::CapsuleCollider));
    EXPECT_EQ(capsule.GetHeight(), 2.0f);
    GameObject& plane = *CreatePrimitive(4);
    auto& mesh = *static_cast<MeshCollider*>(plane.FindComponentExact(ClassID::MeshCollider));
    // The collider shares the filter's mesh, so what is seen and what is hit agree.
    EXPECT_EQ(mesh.GetSharedMesh(),
              static_cast<MeshFilter*>(plane.FindComponentExact(ClassID::MeshFilter))->GetSharedMesh());
    EXPECT_FALSE(mesh.GetConvex());
}

TEST_F(PrimitiveColliderTest, ASpherePrimitiveWithABodyRestsOnAPlanePrimitive)
{
    StartTime();
    CreatePrimitive(4);
    GameObject& ball = *CreatePrimitive(0);
    // Off the centre in x and z, so the ball lands on the plane's surface and not just at its
    // origin.
    ball.GetTransformComponent()->SetLocalPosition(Vector3f(1.0f, 3.0f, -2.0f));
    AddBody(ball);
    for (int step = 0; step < 200; ++step)
        manager->SimulateFixedStep();
    // The plane lies at 0 and the sphere's radius is 0.5, which gives the resting height. A plane
    // without a working collider would let the ball fall far below it.
    EXPECT_NEAR(ball.GetTransformComponent()->GetPosition().y, 0.5f, 0.05f);
}
