// The script side of physics: the ray casts, bodies and colliders through their bindings into the physics
// scene, the defaults the short forms hand on, the hit record's derived members and the collision objects
// the physics module makes for collision messages.
#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/physics/manager/SimulationEventRecords.h"
#include "Runtime/physics/module/CollisionToScript.h"
#include "Runtime/physics/module/PhysicsModule.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/physics/Collision.h"
#include "script_api/physics/Physics.h"
#include "script_api/physics/PhysicsComponents.h"
#include "support/PhysicsScriptFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// The distance of a cast without an end. It is passed through the bindings as an ordinary float.
constexpr float kForever = std::numeric_limits<float>::infinity();

// The arguments the last intercepted ray cast binding received.
struct InterceptedCast
{
    // Held by value, because the binding receives a pointer that need not outlive the call.
    Vector3f direction;
    float distance = 0.0f;
    int32_t layerMask = 0;
    // Starts at -1, which no case expects, so a binding that was never reached shows up as a
    // mismatch. A start of 0 would look like the default that the short forms pass.
    int32_t triggerInteraction = -1;
};
// Written by the interceptors and read by the tests. It is global because a binding is replaced by
// a plain function, which has no fixture to write to.
InterceptedCast g_Cast;
// Starts at -1 because 0 is the very value that the force test expects.
int32_t g_ForceMode = -1;

// The parameters follow the binding's signature, with the hit record as an untyped pointer that is
// left alone. The origin is ignored, so a wrong origin would not be noticed here.
bool InterceptRaycast(const Vector3f*, const Vector3f* direction, void*, float distance, int32_t layerMask,
                      int32_t triggerInteraction)
{
    g_Cast = {*direction, distance, layerMask, triggerInteraction};
    return false;
}

// Unlike the single cast it has no hit parameter, so the distance follows the direction directly.
// The null result is only fit for callers that drop it.
ScriptingArray* InterceptRaycastAll(const Vector3f*, const Vector3f* direction, float distance,
                                    int32_t layerMask, int32_t triggerInteraction)
{
    g_Cast = {*direction, distance, layerMask, triggerInteraction};
    return nullptr;
}

// Ignores the body and the vector and keeps the mode alone. It fits all four force bindings, since
// they share one parameter list.
void InterceptForce(ScriptingObject*, const Vector3f*, int32_t mode)
{
    g_ForceMode = mode;
}

class PhysicsApiTest : public PhysicsScriptTest
{
protected:
    // The recorded arguments outlive a test because they are globals, so they are put back to
    // their start values here.
    void SetUp() override
    {
        PhysicsScriptTest::SetUp();
        g_Cast = {};
        g_ForceMode = -1;
    }

    // Writes the fields directly, so the direction keeps the length it was given. The test of the
    // short forms relies on this when it looks for a z of 2 at the binding.
    static api::Ray RayAlong(const api::Vector3& origin, const api::Vector3& direction)
    {
        api::Ray ray;
        ray.m_Origin = origin;
        ray.m_Direction = direction;
        return ray;
    }
};

// Two unit boxes stand on the z axis: the wall from 4.5 to 5.5 without a body, and the crate from
// 9.5 to 10.5 with one. Between them they cover both sources of the hit's transform.
TEST_F(PhysicsApiTest, SceneRaycastsHitTheBoxAndGiveItsScriptObjects)
{
    GameObject& wall = NewObject("Wall", Vector3f(0.0f, 0.0f, 5.0f));
    BoxCollider& box = Add<BoxCollider>(wall);
    GameObject& crate = NewObject("Crate", Vector3f(0.0f, 0.0f, 10.0f));
    Add<BoxCollider>(crate);
    Rigidbody& body = Add<Rigidbody>(crate);

    api::RaycastHit hit{};
    // An unnormalised direction is normalised by the engine.
    ASSERT_TRUE(api::Physics::Raycast(api::Vector3{0.0f, 0.0f, 0.0f}, api::Vector3{0.0f, 0.0f, 3.0f}, hit,
                                      kForever, -1, api::QueryTriggerInteraction::UseGlobal));
    // The near face is at 5 - 0.5 = 4.5. Had the distance been counted in lengths of the given
    // direction, which is 3 long, it would be 1.5.
    EXPECT_NEAR(hit.get_point().z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.get_distance(), 4.5f, 1e-4f);
    EXPECT_NEAR(hit.get_normal().z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.get_collider(), HandleOf<api::Collider>(&box));
    EXPECT_EQ(hit.get_rigidbody(), nullptr) << "a static collider";
    EXPECT_EQ(hit.get_transform(), HandleOf<api::Transform>(wall.GetTransformComponent()));

    // From behind the wall the crate's body is hit: the hit gives the body and its transform.
    const api::Ray fromBehindWall = RayAlong(api::Vector3{0.0f, 0.0f, 6.0f}, api::Vector3{0.0f, 0.0f, 1.0f});
    // The ray starts at 6, past the wall's far face at 5.5, so the crate is the first thing in its
    // way. The same hit record is reused and must be overwritten.
    ASSERT_TRUE(api::Physics::Raycast(fromBehindWall, hit, kForever));
    EXPECT_EQ(hit.get_rigidbody(), HandleOf<api::Rigidbody>(&body));
    EXPECT_EQ(hit.get_transform(), HandleOf<api::Transform>(crate.GetTransformComponent()));

    ScriptingArrayOf<api::RaycastHit>* all = api::Physics::RaycastAll(
        RayAlong(api::Vector3{0.0f, 0.0f, 0.0f}, api::Vector3{0.0f, 0.0f, 1.0f}), 100.0f);
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(ScriptingArrayLength(all), 2u);
    // The two hits are gathered and searched because the test assumes no order among them, unlike
    // its 2D counterpart, which indexes the nearest first.
    std::vector<api::Collider*> hitColliders{(*all)[0].get_collider(), (*all)[1].get_collider()};
    EXPECT_NE(std::find(hitColliders.begin(), hitColliders.end(), HandleOf<api::Collider>(&box)),
              hitColliders.end());

    // Only the stretch between the points counts. The wall's face at 4.5 lies within an end of 6
    // and beyond an end of 4.
    EXPECT_TRUE(
        api::Physics::RaycastBetween(api::Vector3{0.0f, 0.0f, 0.0f}, api::Vector3{0.0f, 0.0f, 6.0f}, hit));
    EXPECT_FALSE(
        api::Physics::RaycastBetween(api::Vector3{0.0f, 0.0f, 0.0f}, api::Vector3{0.0f, 0.0f, 4.0f}, hit))
        << "the wall lies beyond the end";
}

// A zero vector has no direction to normalise, so it must come back as a miss even with endless
// length and a wall straight ahead.
TEST_F(PhysicsApiTest, AZeroDirectionMissesWithANullColliderAndAnEmptyArray)
{
    GameObject& wall = NewObject("Wall", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider& box = Add<BoxCollider>(wall);
    api::RaycastHit hit{};
    // The record starts out naming a live collider, so the null found after the cast shows that a
    // miss clears it rather than leaving old data behind.
    hit.m_Collider = HandleOf<api::Collider>(&box);
    EXPECT_FALSE(api::Physics::Raycast(api::Vector3{0.0f, 0.0f, -5.0f}, api::Vector3{0.0f, 0.0f, 0.0f}, hit,
                                       kForever, -1, api::QueryTriggerInteraction::UseGlobal));
    EXPECT_EQ(hit.get_collider(), nullptr);
    ScriptingArrayOf<api::RaycastHit>* all =
        api::Physics::RaycastAll(api::Vector3{0.0f, 0.0f, -5.0f}, api::Vector3{0.0f, 0.0f, 0.0f}, kForever,
                                 -1, api::QueryTriggerInteraction::Collide);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(ScriptingArrayLength(all), 0u);
    // Filled again, since the first cast has already cleared it. Otherwise the last check would
    // pass without the call doing anything.
    hit.m_Collider = HandleOf<api::Collider>(&box);
    // Equal end points give both a zero direction and a zero length.
    EXPECT_FALSE(
        api::Physics::RaycastBetween(api::Vector3{0.0f, 0.0f, -5.0f}, api::Vector3{0.0f, 0.0f, -5.0f}, hit));
    EXPECT_EQ(hit.get_collider(), nullptr);
}

// Each row calls one overload and lists what must arrive at the binding. The overrides last for
// the whole test, so nothing is cast into the scene.
TEST_F(PhysicsApiTest, TheShortFormsHandOnTheirDefaults)
{
    BindingOverride raycast("OxlenEngine.Physics::INTERNAL_CALL_Internal_Raycast(OxlenEngine.Vector3&,"
                            "OxlenEngine.Vector3&,OxlenEngine.RaycastHit&,System.Single,System.Int32,"
                            "OxlenEngine.QueryTriggerInteraction)",
                            &InterceptRaycast);
    BindingOverride raycastAll(
        "OxlenEngine.Physics::INTERNAL_CALL_RaycastAll(OxlenEngine.Vector3&,OxlenEngine."
        "Vector3&,System.Single,System.Int32,OxlenEngine.QueryTriggerInteraction)",
        &InterceptRaycastAll);
    const api::Ray ray = RayAlong(api::Vector3{1.0f, 2.0f, 3.0f}, api::Vector3{0.0f, 0.0f, 2.0f});
    api::RaycastHit hit{};
    // The call is wrapped in a function object because the overloads take different arguments. A
    // row's last three values are the distance, mask and trigger mode expected, where a form that
    // leaves out the mask must send -5, all bits but bit 2, and one that leaves out the mode must
    // send 0.
    struct Case
    {
        const char* form;
        std::function<void()> cast;
        float distance;
        int32_t layerMask;
        int32_t triggerInteraction;
    } cases[] = {
        {"Raycast(ray, hit, d)", [&] { api::Physics::Raycast(ray, hit, 7.0f); }, 7.0f, -5, 0},
        {"Raycast(ray, hit, d, mask)", [&] { api::Physics::Raycast(ray, hit, 7.0f, 0x30); }, 7.0f, 0x30, 0},
        {"Raycast(ray, hit, d, mask, mode)",
         [&] { api::Physics::Raycast(ray, hit, 7.0f, 0x30, api::QueryTriggerInteraction::Collide); }, 7.0f,
         0x30, 2},
        {"RaycastAll(ray, d)", [&] { api::Physics::RaycastAll(ray, 8.0f); }, 8.0f, -5, 0},
        {"RaycastAll(ray, d, mask)", [&] { api::Physics::RaycastAll(ray, 8.0f, 0x10); }, 8.0f, 0x10, 0},
        {"RaycastAll(ray, d, mask, mode)",
         [&] { api::Physics::RaycastAll(ray, 8.0f, 0x10, api::QueryTriggerInteraction::Ignore); }, 8.0f, 0x10,
         1},
    };
    for (const Case& c : cases)
    {
        // Neighbouring rows share values, such as the distance 7, so without this reset a form
        // that never reached its binding could pass on what the row before it recorded.
        g_Cast = {};
        c.cast();
        EXPECT_EQ(g_Cast.distance, c.distance) << c.form;
        EXPECT_EQ(g_Cast.layerMask, c.layerMask) << c.form;
        EXPECT_EQ(g_Cast.triggerInteraction, c.triggerInteraction) << c.form;
        // The ray's direction is 2 long and must arrive so, as normalising is left to the engine's
        // side of the binding.
        EXPECT_EQ(g_Cast.direction.z, 2.0f) << c.form << ": the direction as given";
    }

    // Between two points: the unnormalised direction end - start and its length.
    api::Physics::RaycastBetween(api::Vector3{1.0f, 1.0f, 1.0f}, api::Vector3{4.0f, 5.0f, 1.0f}, hit);
    // The direction is (4 - 1, 5 - 1, 1 - 1) = (3, 4, 0), and its length is the square root of 9 +
    // 16, which is 5. These numbers were picked so that the floats compare exactly.
    EXPECT_EQ(g_Cast.direction.x, 3.0f);
    EXPECT_EQ(g_Cast.direction.y, 4.0f);
    EXPECT_EQ(g_Cast.distance, 5.0f);
    EXPECT_EQ(g_Cast.layerMask, -5);
    EXPECT_EQ(g_Cast.triggerInteraction, 0);
}

// Calls the forms that take a vector alone and checks the mode they add. No step is run, so the
// body's motion plays no part.
TEST_F(PhysicsApiTest, TheFourForceOperationsHandModeForce)
{
    GameObject& crate = NewObject("Crate", Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody& body = Add<Rigidbody>(crate);
    body.SetIsKinematic(true);
    api::Rigidbody* handle = HandleOf<api::Rigidbody>(&body);
    // The four bindings differ only in their name, so the signature is written once and appended
    // to each.
    const char* suffix = "(OxlenEngine.Rigidbody,OxlenEngine.Vector3&,OxlenEngine.ForceMode)";
    struct Case
    {
        const char* binding;
        // The pointer's type picks the overload with a single vector, which is the form that has
        // to supply the mode itself.
        void (api::Rigidbody::*push)(api::Vector3);
    } cases[] = {{"AddForce", &api::Rigidbody::AddForce},
                 {"AddRelativeForce", &api::Rigidbody::AddRelativeForce},
                 {"AddTorque", &api::Rigidbody::AddTorque},
                 {"AddRelativeTorque", &api::Rigidbody::AddRelativeTorque}};
    for (const Case& c : cases)
    {
        // For the third row this gives "OxlenEngine.Rigidbody::INTERNAL_CALL_AddTorque" followed
        // by the suffix. It is declared before the override, so the characters handed over stay
        // valid until the override is gone.
        const std::string name = std::string("OxlenEngine.Rigidbody::INTERNAL_CALL_") + c.binding + suffix;
        BindingOverride force(name.c_str(), &InterceptForce);
        // The earlier operations have already left a 0 here, so the next one would pass unseen
        // without this.
        g_ForceMode = -1;
        (handle->*c.push)(api::Vector3{1.0f, 0.0f, 0.0f});
        EXPECT_EQ(g_ForceMode, 0) << c.binding;
    }
}

TEST_F(PhysicsApiTest, ARelativeForceOnATurnedBodyPushesAlongItsOwnAxis)
{
    GameObject& crate = NewObject("Crate", Vector3f(0.0f, 0.0f, 0.0f));
    // A quarter turn about y: the body's own z axis is the world's x axis.
    const float half = std::sqrt(0.5f);
    // The y and w parts are the sine and cosine of half the angle. For 90 degrees both are those
    // of 45, the square root of one half. The rotation is set before the body is added, so the
    // body starts out turned.
    crate.GetTransformComponent()->SetRotation(Quaternionf(0.0f, half, 0.0f, half));
    Add<BoxCollider>(crate);
    Rigidbody& body = Add<Rigidbody>(crate);
    // Gravity would add a downward speed in the step and break the check that y stays 0.
    body.SetUseGravity(false);
    api::Rigidbody* handle = HandleOf<api::Rigidbody>(&body);
    handle->AddRelativeForce(api::Vector3{0.0f, 0.0f, 50.0f});
    // A force only turns into velocity when the simulation advances, so the step must come before
    // the read.
    StepFixed(1);
    const api::Vector3 velocity = handle->get_velocity();
    // A loose lower bound: the test is about the axis, and does not tie itself to the step's
    // length or the body's mass.
    EXPECT_GT(velocity.x, 0.5f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);

    // The body is still turned and its z velocity is still near 0. Had this force been taken in
    // the body's own axes it would have gone into x again, leaving z unchanged.
    handle->AddForce(api::Vector3{0.0f, 0.0f, 50.0f});
    StepFixed(1);
    EXPECT_GT(handle->get_velocity().z, 0.5f) << "a world force along world z";
}

// Values are written on one side and read back on the other, so a setter and getter that merely
// agreed with each other would not be enough for most of these members.
TEST_F(PhysicsApiTest, BodyAndColliderMembersReachTheEngine)
{
    GameObject& crate = NewObject("Crate", Vector3f(0.0f, 2.0f, 0.0f));
    BoxCollider& box = Add<BoxCollider>(crate);
    Rigidbody& body = Add<Rigidbody>(crate);
    GameObject& ball = NewObject("Ball", Vector3f(5.0f, 0.0f, 0.0f));
    SphereCollider& sphere = Add<SphereCollider>(ball);
    GameObject& pill = NewObject("Pill", Vector3f(-5.0f, 0.0f, 0.0f));
    CapsuleCollider& capsule = Add<CapsuleCollider>(pill);

    api::Rigidbody* bodyHandle = HandleOf<api::Rigidbody>(&body);
    bodyHandle->set_velocity(api::Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(body.GetVelocity().y, 2.0f);
    EXPECT_EQ(bodyHandle->get_velocity().z, 3.0f);
    EXPECT_FALSE(bodyHandle->get_isKinematic());
    // Set on the engine's component this time, to show that the script getter reads live state and
    // keeps no copy.
    body.SetIsKinematic(true);
    EXPECT_TRUE(bodyHandle->get_isKinematic());

    auto* boxHandle = HandleOf<api::BoxCollider>(&box);
    // The box shares its game object with the body, while the sphere's object has none and must
    // give null.
    EXPECT_EQ(boxHandle->get_attachedRigidbody(), bodyHandle);
    EXPECT_EQ(HandleOf<api::SphereCollider>(&sphere)->get_attachedRigidbody(), nullptr);
    boxHandle->set_size(api::Vector3{2.0f, 4.0f, 6.0f});
    boxHandle->set_center(api::Vector3{0.0f, 1.0f, 0.0f});
    EXPECT_EQ(box.GetSize().z, 6.0f);
    EXPECT_EQ(boxHandle->get_center().y, 1.0f);
    const api::Bounds bounds = boxHandle->get_bounds();
    // Bounds are in world space: the object's y of 2 plus the collider's centre offset of 1 gives
    // 3. Extents are half sizes, so a height of 4 gives 2.
    EXPECT_NEAR(bounds.m_Center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(bounds.m_Extents.y, 2.0f, 1e-4f);
    boxHandle->set_isTrigger(true);
    EXPECT_TRUE(box.GetIsTrigger());
    EXPECT_TRUE(boxHandle->get_isTrigger());
    // Left until the bounds have been read, so that they are those of an enabled collider.
    boxHandle->set_enabled(false);
    EXPECT_FALSE(box.GetEnabled());
    EXPECT_FALSE(boxHandle->get_enabled());

    auto* sphereHandle = HandleOf<api::SphereCollider>(&sphere);
    sphereHandle->set_radius(1.5f);
    sphereHandle->set_center(api::Vector3{0.0f, 0.0f, 1.0f});
    EXPECT_EQ(sphere.GetRadius(), 1.5f);
    EXPECT_EQ(sphereHandle->get_radius(), 1.5f);
    EXPECT_EQ(sphereHandle->get_center().z, 1.0f);

    auto* capsuleHandle = HandleOf<api::CapsuleCollider>(&capsule);
    // Four values that all differ, so a setter wired to the wrong field would show in the reads
    // below.
    capsuleHandle->set_radius(0.25f);
    capsuleHandle->set_height(3.0f);
    capsuleHandle->set_direction(2);
    capsuleHandle->set_center(api::Vector3{1.0f, 0.0f, 0.0f});
    EXPECT_EQ(capsule.GetHeight(), 3.0f);
    EXPECT_EQ(capsuleHandle->get_radius(), 0.25f);
    EXPECT_EQ(capsuleHandle->get_height(), 3.0f);
    EXPECT_EQ(capsuleHandle->get_direction(), 2);
    EXPECT_EQ(capsuleHandle->get_center().x, 1.0f);
}

// The engine's collider refers to its mesh by instance ID and the script side by handle, so the
// two are compared in their own terms. An ID of 0 stands for no mesh.
TEST_F(PhysicsApiTest, MeshColliderMembersReachTheEngineAndNullClearsTheMesh)
{
    auto* mesh = Produce<Mesh>();
    MeshCollider& collider = Add<MeshCollider>(NewObject("Hull", Vector3f(0.0f, 0.0f, 0.0f)));
    auto* handle = HandleOf<api::MeshCollider>(&collider);
    auto* meshHandle = HandleOf<api::Mesh>(mesh);
    EXPECT_EQ(handle->get_sharedMesh(), nullptr);
    handle->set_sharedMesh(meshHandle);
    EXPECT_EQ(collider.GetSharedMesh(), mesh->GetInstanceID());
    EXPECT_EQ(handle->get_sharedMesh(), meshHandle);
    handle->set_sharedMesh(nullptr);
    EXPECT_EQ(collider.GetSharedMesh(), 0);
    handle->set_convex(true);
    EXPECT_TRUE(collider.GetConvex());
    EXPECT_TRUE(handle->get_convex());
    // The setter takes the value without changing what the getter answers, which stays true.
    handle->set_smoothSphereCollisions(false);
    EXPECT_TRUE(handle->get_smoothSphereCollisions());
}

// The hit records are built by hand, so the lookup is checked without a cast. The face index picks
// three corners from the index list, and m_UV holds the weights of the second and third corner,
// with the first getting what is left of 1.
TEST_F(PhysicsApiTest, TexCoordInterpolatesTheHitTrianglesCornersOnMeshCollidersOnly)
{
    auto* mesh = Produce<Mesh>();
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    mesh->SetVertices(positions, 4);
    // Face 0 is (0, 1, 2) and face 1 is (2, 1, 3). The corners of face 1 are not in rising order,
    // so mixing up their order changes the result.
    const uint16_t triangles[] = {0, 1, 2, 2, 1, 3};
    mesh->SetIndices(0, triangles, 6, kPrimitiveTriangles, kMeshIndices16Bit);
    // Two floats for each vertex: (0, 0), (0.25, 0), (0, 0.5) and (0.75, 1).
    const float first[] = {0.0f, 0.0f, 0.25f, 0.0f, 0.0f, 0.5f, 0.75f, 1.0f};
    mesh->SetUv(0, first, 4, 2);
    MeshCollider& collider = Add<MeshCollider>(NewObject("Floor", Vector3f(0.0f, 0.0f, 0.0f)));
    collider.SetSharedMesh(mesh->GetInstanceID());
    BoxCollider& box = Add<BoxCollider>(NewObject("Box", Vector3f(5.0f, 0.0f, 0.0f)));

    api::RaycastHit hit{};
    hit.m_Collider = HandleOf<api::Collider>(&collider);
    hit.m_FaceID = 1;
    hit.m_UV = api::Vector2{1.0f, 0.0f};
    EXPECT_EQ(hit.get_texCoord().x, 0.25f) << "the second corner of triangle (2, 1, 3)";
    hit.m_UV = api::Vector2{0.25f, 0.5f};
    const api::Vector2 mixed = hit.get_texCoord();
    // The weights are 0.25 for vertex 2, 0.25 for vertex 1 and 0.5 for vertex 3. In x that is 0 +
    // 0.0625 + 0.375 = 0.4375, and in y it is 0.125 + 0 + 0.5 = 0.625.
    EXPECT_FLOAT_EQ(mixed.x, 0.25f * 0.25f + 0.5f * 0.75f);
    EXPECT_FLOAT_EQ(mixed.y, 0.25f * 0.0f + 0.5f * 1.0f + 0.25f * 0.5f);

    // The second channel for set 1 when the mesh has one, else the first.
    api::Vector2 output;
    api::Vector2 uv{1.0f, 0.0f};
    api::Vector3 point{};
    // The binding is called directly to choose the set. The two trailing ones are the face and the
    // set, and since the mesh has only its first channel so far, the answer is again vertex 1's
    // 0.25.
    api::RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord(output, hit.m_Collider, uv, point, 1, 1);
    EXPECT_EQ(output.x, 0.25f);
    const float second[] = {0.0f, 0.0f, 9.0f, 8.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Vertex 1 alone gets values here, so a 9 can only come from the second channel at the right
    // corner.
    mesh->SetUv(1, second, 4, 2);
    api::RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord(output, hit.m_Collider, uv, point, 1, 1);
    EXPECT_EQ(output.x, 9.0f);

    // Without a mesh to look into, whether the collider is null or a box, the answer is a zero
    // coordinate and not an exception.
    for (api::Collider* other : {static_cast<api::Collider*>(nullptr), HandleOf<api::Collider>(&box)})
    {
        hit.m_Collider = other;
        EXPECT_EQ(hit.get_texCoord().x, 0.0f);
        EXPECT_EQ(hit.get_texCoord().y, 0.0f);
    }
    hit.m_Collider = HandleOf<api::Collider>(&collider);
    // The mesh has two triangles, so 1 is the last valid face. An index past it must give zeros
    // rather than read beyond the index list.
    hit.m_FaceID = 2;
    EXPECT_EQ(hit.get_texCoord().x, 0.0f) << "a face the mesh does not have";
}

// The whole path that the test above takes apart: the mesh is set through the script handle, the
// ray is cast in the scene, and the face and weights that it reports feed the texture coordinate.
TEST_F(PhysicsApiTest, ARayDownOntoAMeshColliderHitsItsTriangleAndReadsItsTexCoord)
{
    // The module cooks the mesh's shared collision mesh, as in the player.
    CreatePhysicsModule();
    auto* mesh = Produce<Mesh>();
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    // Makes room for four vertices that hold a position only. The mask has one bit for each
    // channel.
    mesh->ResizeVertices(4, 1u << kShaderChannelVertex);
    mesh->SetVertices(positions, 4);
    // The corners are ordered so that the cross product of each triangle's edges points up, toward
    // the ray. The quad of the test above is wound the other way.
    const uint16_t triangles[] = {0, 2, 1, 2, 3, 1};
    mesh->SetIndices(0, triangles, 6, kPrimitiveTriangles, kMeshIndices16Bit);
    // Each corner's coordinate equals its x and z, so the result can be read straight off the hit
    // point: (0.25, 0.25).
    const float uvs[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    mesh->SetUv(0, uvs, 4, 2);
    MeshCollider& collider = Add<MeshCollider>(NewObject("Screen", Vector3f(0.0f, 0.0f, 0.0f)));
    HandleOf<api::MeshCollider>(&collider)->set_sharedMesh(HandleOf<api::Mesh>(mesh));

    api::RaycastHit hit{};
    ASSERT_TRUE(api::Physics::Raycast(api::Vector3{0.25f, 5.0f, 0.25f}, api::Vector3{0.0f, -1.0f, 0.0f}, hit,
                                      kForever, -1, api::QueryTriggerInteraction::UseGlobal));
    EXPECT_EQ(hit.get_collider(), HandleOf<api::Collider>(&collider));
    EXPECT_NEAR(hit.get_distance(), 5.0f, 1e-4f);
    EXPECT_NEAR(hit.get_texCoord().x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.get_texCoord().y, 0.25f, 1e-4f);
    // The collider and the mesh go while the module that cooked the mesh's collision mesh can release it.
    DestroyObjectImmediate(collider.GetGameObject(), false);
    DestroyObjectImmediate(mesh, false);
    DestroyPhysicsModule();
}

// The near box covers z from 2.5 to 3.5, right in the ray's path. A scene cast would stop at it,
// but the collider's own cast goes on to the sphere's front at 6 - 0.5 = 5.5.
TEST_F(PhysicsApiTest, AColliderRaycastTestsThatColliderAloneAndNamesIt)
{
    GameObject& near = NewObject("Near", Vector3f(0.0f, 0.0f, 3.0f));
    Add<BoxCollider>(near);
    GameObject& far = NewObject("Far", Vector3f(0.0f, 0.0f, 6.0f));
    SphereCollider& sphere = Add<SphereCollider>(far);
    auto* handle = HandleOf<api::SphereCollider>(&sphere);
    api::RaycastHit hit{};
    ASSERT_TRUE(handle->Raycast(RayAlong(api::Vector3{0.0f, 0.0f, 0.0f}, api::Vector3{0.0f, 0.0f, 1.0f}), hit,
                                kForever));
    EXPECT_NEAR(hit.get_point().z, 5.5f, 1e-4f) << "the box in front is not tested";
    EXPECT_EQ(hit.get_collider(), handle);
    // Runs 3 units above the sphere's centre and misses. The record still names the sphere from
    // the cast before, so the null below shows that it is cleared.
    EXPECT_FALSE(handle->Raycast(RayAlong(api::Vector3{0.0f, 3.0f, 0.0f}, api::Vector3{0.0f, 0.0f, 1.0f}),
                                 hit, kForever));
    EXPECT_EQ(hit.get_collider(), nullptr);
}

// Covers the two ways to have no collider: a record that never had one, and a record whose
// collider has been destroyed since.
TEST_F(PhysicsApiTest, AHitWithoutALiveColliderGivesNullBodyAndTransform)
{
    api::RaycastHit hit{};
    EXPECT_EQ(hit.get_rigidbody(), nullptr);
    EXPECT_EQ(hit.get_transform(), nullptr);
    // A collider destroyed since the cast counts as null under the handle equality.
    GameObject& crate = NewObject("Crate", Vector3f(0.0f, 0.0f, 0.0f));
    hit.m_Collider = HandleOf<api::Collider>(&Add<BoxCollider>(crate));
    // Added after the handle was stored in the record. The body is still found, because it is
    // looked up when asked for.
    Add<Rigidbody>(crate);
    // Makes sure that there is a body to lose, as otherwise the nulls after the destruction would
    // prove nothing.
    ASSERT_NE(hit.get_rigidbody(), nullptr);
    DestroyObjectImmediate(&crate, false);
    // The expectation runs inside the callback, so one line checks both that the answer is null
    // and that nothing is raised.
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(hit.get_rigidbody(), nullptr); }), "");
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(hit.get_transform(), nullptr); }), "");
}

// Every call here must end in a script exception instead of reaching a component that is gone. The
// components are spread over two objects, and both are destroyed before any row runs.
TEST_F(PhysicsApiTest, EveryNativeFamilyRaisesForANullOrDestroyedComponent)
{
    GameObject& crate = NewObject("Crate", Vector3f(0.0f, 0.0f, 0.0f));
    auto* body = HandleOf<api::Rigidbody>(&Add<Rigidbody>(crate));
    auto* box = HandleOf<api::BoxCollider>(&Add<BoxCollider>(crate));
    GameObject& ball = NewObject("Ball", Vector3f(3.0f, 0.0f, 0.0f));
    auto* sphere = HandleOf<api::SphereCollider>(&Add<SphereCollider>(ball));
    auto* capsule = HandleOf<api::CapsuleCollider>(&Add<CapsuleCollider>(ball));
    auto* hull = HandleOf<api::MeshCollider>(&Add<MeshCollider>(ball));
    auto* controller = HandleOf<api::CharacterController>(&Add<CharacterController>(ball));
    DestroyObjectImmediate(&crate, false);
    DestroyObjectImmediate(&ball, false);
    // Serves as the out record for Raycast and, through its zero point, as a vector that the
    // direct binding calls can take by reference.
    api::RaycastHit hit{};
    // Most rows go through a handle whose component was destroyed. The two "on null" rows call the
    // static binding instead, since a member function cannot be called on a null pointer in C++.
    struct Case
    {
        const char* call;
        std::function<void()> run;
    } cases[] = {
        {"Rigidbody.isKinematic", [&] { body->get_isKinematic(); }},
        {"Rigidbody.velocity", [&] { body->set_velocity(api::Vector3{}); }},
        {"Rigidbody.AddForce",
         [&] {
             body->AddForce(api::Vector3{1.0f, 0.0f, 0.0f});
         }},
        {"Rigidbody.AddForce on null",
         [&] { api::Rigidbody::INTERNAL_CALL_AddForce(nullptr, hit.m_Point, api::ForceMode::Force); }},
        {"Collider.enabled", [&] { box->get_enabled(); }},
        {"Collider.attachedRigidbody", [&] { box->get_attachedRigidbody(); }},
        {"Collider.bounds", [&] { box->get_bounds(); }},
        {"Collider.Raycast", [&] { box->Raycast(api::Ray{}, hit, 1.0f); }},
        {"BoxCollider.size", [&] { box->get_size(); }},
        {"SphereCollider.radius", [&] { sphere->set_radius(1.0f); }},
        {"CapsuleCollider.height", [&] { capsule->get_height(); }},
        {"CapsuleCollider.center", [&] { capsule->set_center(api::Vector3{}); }},
        {"MeshCollider.sharedMesh", [&] { hull->set_sharedMesh(nullptr); }},
        {"MeshCollider.convex", [&] { hull->get_convex(); }},
        {"CharacterController.Move",
         [&] {
             controller->Move(api::Vector3{1.0f, 0.0f, 0.0f});
         }},
        {"CharacterController.Move on null",
         [&] { api::CharacterController::INTERNAL_CALL_Move(nullptr, hit.m_Point); }},
        {"CharacterController.isGrounded", [&] { controller->get_isGrounded(); }},
        {"CharacterController.height", [&] { controller->get_height(); }},
        {"CharacterController.center", [&] { controller->get_center(); }},
        {"CharacterController.stepOffset", [&] { controller->get_stepOffset(); }},
    };
    // The row's name is printed on failure, as the expected text is the same for all of them.
    for (const Case& c : cases)
        EXPECT_EQ(RaisedBy(c.run), "System.NullReferenceException: ") << c.call;
}

// A cube's body and collider touching a static floor collider, and the record of their collision.
class CollisionObjectTest : public PhysicsScriptTest
{
protected:
    // The cube spans y from 0.5 to 1.5 and the floor from -0.5 to 0.5, so they meet at 0.5, the
    // height of both contact points. No step is run; the report is written by hand with the cube
    // as side 0.
    void SetUp() override
    {
        PhysicsScriptTest::SetUp();
        cube = &NewObject("Cube", Vector3f(0.0f, 1.0f, 0.0f));
        cubeCollider = &Add<BoxCollider>(*cube);
        cubeBody = &Add<Rigidbody>(*cube);
        floor = &NewObject("Floor", Vector3f(0.0f, 0.0f, 0.0f));
        floorCollider = &Add<BoxCollider>(*floor);
        // The report needs a memory label when it is made, so it sits in an optional and is built
        // anew for each test.
        report.emplace(kMemPhysics);
        report->events = 4;
        // Only side 0 gets a body. The floor has none, so its side of the report stays without
        // one.
        report->body0 = cubeBody;
        report->collider0 = cubeCollider;
        report->collider1 = floorCollider;
        report->impulse = Vector3f(0.0f, 2.0f, 0.0f);
        report->relativeVelocity = Vector3f(0.0f, -3.0f, 0.0f);
        // Each entry holds side 0's collider, side 1's collider, the point and the normal, which
        // points up from the floor to the cube.
        report->contacts.push_back(
            {cubeCollider, floorCollider, Vector3f(0.5f, 0.5f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)});
        report->contacts.push_back(
            {cubeCollider, floorCollider, Vector3f(-0.5f, 0.5f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)});
    }
    void TearDown() override
    {
        // The report and its contact list go first, while the fixture they were built under is
        // still up.
        report.reset();
        PhysicsScriptTest::TearDown();
    }

    // Converts the one report for either receiver: 0 addresses the cube and 1 the floor. The flag
    // stays set in the report, so each call has to pass it.
    api::Collision* Delivered(uint8_t flipped)
    {
        report->flipped = flipped;
        return static_cast<api::Collision*>(CollisionToScript(*report));
    }

    // Plain pointers to what SetUp made, kept so that the tests can compare the handles and
    // instance IDs of both sides.
    GameObject* cube = nullptr;
    BoxCollider* cubeCollider = nullptr;
    Rigidbody* cubeBody = nullptr;
    GameObject* floor = nullptr;
    BoxCollider* floorCollider = nullptr;
    std::optional<CollisionReport> report;
};

// The two messages come from the same report. The cube gets the normals as stored and the velocity
// negated, -3 to 3, while the floor gets the normals negated and the velocity as stored.
TEST_F(CollisionObjectTest, EachSideSeesTheOtherWithItsOwnNormalsAndIDs)
{
    api::Collision* toCube = Delivered(0);
    ASSERT_NE(toCube, nullptr);
    EXPECT_EQ(toCube->get_collider(), HandleOf<api::Collider>(floorCollider));
    EXPECT_EQ(toCube->get_rigidbody(), nullptr);
    EXPECT_EQ(toCube->get_gameObject(), HandleOf<api::GameObject>(floor));
    EXPECT_EQ(toCube->get_relativeVelocity().y, 3.0f) << "negated for side 0";
    EXPECT_EQ(toCube->get_impulse().y, 2.0f);
    // The event bits are handed through unchanged.
    EXPECT_EQ(toCube->m_Events, 4);
    ScriptingArrayOf<api::ContactPoint>* contacts = toCube->get_contacts();
    ASSERT_NE(contacts, nullptr);
    ASSERT_EQ(ScriptingArrayLength(contacts), 2u);
    EXPECT_EQ((*contacts)[0].get_point().x, 0.5f);
    EXPECT_EQ((*contacts)[1].get_point().x, -0.5f);
    EXPECT_EQ((*contacts)[0].get_normal().y, 1.0f);
    // The contact points carry instance IDs and not handles, so they are checked against the
    // engine's components. This one is the receiver's own, and the pair swaps for the floor.
    EXPECT_EQ((*contacts)[0].m_ThisColliderInstanceID, cubeCollider->GetInstanceID());
    EXPECT_EQ((*contacts)[0].m_OtherColliderInstanceID, floorCollider->GetInstanceID());

    api::Collision* toFloor = Delivered(1);
    ASSERT_NE(toFloor, nullptr);
    EXPECT_EQ(toFloor->get_collider(), HandleOf<api::Collider>(cubeCollider));
    EXPECT_EQ(toFloor->get_rigidbody(), HandleOf<api::Rigidbody>(cubeBody));
    EXPECT_EQ(toFloor->get_gameObject(), HandleOf<api::GameObject>(cube));
    EXPECT_EQ(toFloor->get_relativeVelocity().y, -3.0f) << "as stored for side 1";
    contacts = toFloor->get_contacts();
    ASSERT_EQ(ScriptingArrayLength(contacts), 2u);
    EXPECT_EQ((*contacts)[1].get_normal().y, -1.0f);
    EXPECT_EQ((*contacts)[1].m_ThisColliderInstanceID, floorCollider->GetInstanceID());
    EXPECT_EQ((*contacts)[1].m_OtherColliderInstanceID, cubeCollider->GetInstanceID());
}

// The game object is answered from the body while that is live, then from the collider, and with
// neither left the getter raises.
TEST_F(CollisionObjectTest, TheGameObjectFallsBackToTheColliderAndRaisesWithoutOne)
{
    api::Collision* toFloor = Delivered(1);
    ASSERT_NE(toFloor, nullptr);
    // A destroyed body's handle is not live: the collider's game object answers.
    ScriptingObjectSetCachedPtr(toFloor->get_rigidbody(), nullptr);
    EXPECT_EQ(toFloor->get_gameObject(), HandleOf<api::GameObject>(cube));
    toFloor->m_Collider = nullptr;
    EXPECT_EQ(RaisedBy([&] { toFloor->get_gameObject(); }), "System.NullReferenceException: ");
}

// The other collision tests convert the report directly. This one goes through the service slot,
// which is filled when the module is made and emptied when it is destroyed.
TEST_F(CollisionObjectTest, ThePhysicsModuleInstallsTheCollisionObjectsWhileItExists)
{
    CreatePhysicsModule();
    ScriptCollisionObjects* objects = ServiceSlot<ScriptCollisionObjects>::Get();
    ASSERT_NE(objects, nullptr);
    // The test does not use Delivered, so the side has to be chosen here. With 0 the cube
    // receives, and the floor is the other collider.
    report->flipped = 0;
    auto* made = static_cast<api::Collision*>(objects->MakeCollision(&*report));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_collider(), HandleOf<api::Collider>(floorCollider));
    // The objects pointer came from the module's slot and is not used past this call.
    DestroyPhysicsModule();
    EXPECT_EQ(ServiceSlot<ScriptCollisionObjects>::Get(), nullptr);
}
} // namespace
