// The script side of 2D physics: Physics2D's ray casts through their bindings into the 2D world, the
// defaults of the short form, the 2D hit record's derived members, Collider2D's body, and the Collision2D
// objects the 2D module makes for collision messages, seen from each side.
#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/contacts/ContactTable2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/physics2d/tests/TestBoxCollider2D.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/physics/Collision2D.h"
#include "script_api/physics/Physics2D.h"
#include "support/PhysicsScriptFixture.h"

#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace api = OxlenEngine;

// Infinity serves twice here: as the length of a cast without an end and, with both signs, as the
// open ends of the depth band.
constexpr float kEndless = std::numeric_limits<float>::infinity();

// The depth band the last intercepted 2D cast received.
struct InterceptedCast2D
{
    float distance = 0.0f;
    int32_t layerMask = 0;
    float minDepth = 0.0f;
    float maxDepth = 0.0f;
};
// A global, because the interceptors are plain functions handed over by address and cannot capture
// a fixture. SetUp clears it before each test.
InterceptedCast2D g_Cast2D;

// Takes the place of the single ray cast binding, so its parameters must keep the order of the
// signature string it is registered under. It returns 0 and leaves the hit record behind the last
// pointer unwritten.
int32_t InterceptRaycast2D(const Vector2f*, const Vector2f*, float distance, int32_t layerMask,
                           float minDepth, float maxDepth, void*)
{
    g_Cast2D = {distance, layerMask, minDepth, maxDepth};
    return 0;
}

// Returns null where the real binding gives an array, so a caller may only look at g_Cast2D
// afterwards and not at the result.
ScriptingArray* InterceptRaycastAll2D(const Vector2f*, const Vector2f*, float distance, int32_t layerMask,
                                      float minDepth, float maxDepth)
{
    g_Cast2D = {distance, layerMask, minDepth, maxDepth};
    return nullptr;
}

// The script API over a 2D world: the 2D settings in their slot (their class start-up makes the world), the
// 2D module made, and the test box collider and the 2D body registered.
class Physics2DApiTest : public PhysicsScriptTest
{
protected:
    void SetUp() override
    {
        g_Cast2D = {};
        PhysicsScriptTest::SetUp();
        settings = Produce<Physics2DSettings>();
        settings->Reset();
        // With no gravity, nothing pulls on the dynamic bodies that Body() makes.
        settings->SetGravity(Vector2f(0.0f, 0.0f));
        // The settings are reset and placed in their slot before they awake, so whatever looks
        // them up through the slot from then on finds these values.
        SetManagerInSlot(kPhysics2DSettingsSlot, settings);
        settings->AwakeFromLoad(kAwakePlain);
    }
    void TearDown() override
    {
        // Emptied before the base fixture is taken down, so that the slot does not go on pointing
        // at this test's settings.
        SetManagerInSlot(kPhysics2DSettingsSlot, nullptr);
        PhysicsScriptTest::TearDown();
    }
    // Adds to the base registration rather than replacing it. Without the base call, the classes
    // that the shared fixture registers would be missing.
    void RegisterFurtherClasses() override
    {
        PhysicsScriptTest::RegisterFurtherClasses();
        RegisterTestPhysics2DClasses();
    }

    // Makes a collider with no body of its own. The expected hits put its faces half a unit from
    // the given position.
    TestBoxCollider2D& Box(const char* name, const Vector3f& position)
    {
        return Add<TestBoxCollider2D>(NewObject(name, position));
    }
    // A dynamic 2D body on the game object over a Box2D body at its x and y.
    PhysicsBody2D& Body(GameObject& gameObject)
    {
        // Needs the world that SetUp brings up. The component is added first, then given its Box2D
        // body, and only then awakened, so it already has the body when it awakes.
        PhysicsBody2D& component = Add<PhysicsBody2D>(gameObject);
        b2BodyDef definition;
        // Has to be set, since a b2BodyDef describes a static body by default.
        definition.type = b2_dynamicBody;
        const Vector3f position = gameObject.GetTransformComponent()->GetPosition();
        definition.position.Set(position.x, position.y);
        // Box2D keeps no reference to the definition, so a local one is enough. The z of the
        // transform is dropped, as the 2D world has only x and y.
        component.SetBody(GetPhysics2DWorld()->GetBox2DWorld()->CreateBody(&definition));
        component.AwakeFromLoad(kAwakePlain);
        return component;
    }

    Physics2DSettings* settings = nullptr;
};

// The direction has length 2 on purpose: distances still come out in world units, so the engine
// normalises it. The crate's near face is at 3 - 0.5 = 2.5 and the shelf's at 6 - 0.5 = 5.5.
TEST_F(Physics2DApiTest, RaycastsHitTheBoxAndGiveItsScriptObjects)
{
    TestBoxCollider2D& crate = Box("Crate", Vector3f(3.0f, 0.0f, 0.0f));
    Box("Shelf", Vector3f(6.0f, 0.0f, 0.0f));
    const api::Vector2 origin{0.0f, 0.0f};
    const api::Vector2 right{2.0f, 0.0f};

    // As a bit mask, -5 has every bit set except bit 2, while the -1 used further down has them
    // all.
    const api::RaycastHit2D hit = api::Physics2D::Raycast(origin, right, kEndless, -5);
    ASSERT_EQ(hit.get_collider(), HandleOf<api::Collider2D>(&crate));
    EXPECT_EQ(hit.get_collider()->GetClass()->name, "Collider2D") << "the nearest class with a script class";
    EXPECT_FLOAT_EQ(hit.get_point().x, 2.5f);
    // A ray has no width, so the centre of the cast shape at the hit is the hit point itself.
    EXPECT_EQ(hit.m_Centroid.x, hit.m_Point.x);
    EXPECT_EQ(hit.get_normal().x, -1.0f);
    EXPECT_NEAR(hit.get_fraction(), 2.5f, 1e-2f) << "fractions of an endless cast are in units";
    EXPECT_FLOAT_EQ(hit.m_Distance, 2.5f);
    EXPECT_EQ(hit.get_rigidbody(), nullptr) << "a collider on the ground body";
    EXPECT_EQ(hit.get_transform(), HandleOf<api::Transform>(crate.GetGameObject()->GetTransformComponent()));

    ScriptingArrayOf<api::RaycastHit2D>* all = api::Physics2D::RaycastAll(origin, right, 10.0f, -1);
    ASSERT_EQ(ScriptingArrayLength(all), 2u);
    EXPECT_EQ((*all)[0].get_collider(), HandleOf<api::Collider2D>(&crate));
    // With a finite length the fraction is the distance over that length: the shelf's 5.5 over 10
    // gives 0.55. The crate comes first in the array, as the nearer of the two.
    EXPECT_FLOAT_EQ((*all)[1].get_fraction(), 0.55f);

    // A miss: a record of zeros with a null collider, and an empty array.
    const api::RaycastHit2D miss = api::Physics2D::Raycast(origin, api::Vector2{0.0f, 1.0f}, 10.0f, -1);
    EXPECT_EQ(miss.get_collider(), nullptr);
    EXPECT_EQ(miss.get_point().x, 0.0f);
    EXPECT_EQ(miss.get_fraction(), 0.0f);
    EXPECT_EQ(miss.m_Distance, 0.0f);
    EXPECT_EQ(miss.get_rigidbody(), nullptr);
    EXPECT_EQ(miss.get_transform(), nullptr);
    // Scripts may take the length of the result without a null check, so a miss must give an array
    // of length 0.
    ScriptingArrayOf<api::RaycastHit2D>* none =
        api::Physics2D::RaycastAll(origin, api::Vector2{0.0f, 1.0f}, 10.0f, -1);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(ScriptingArrayLength(none), 0u);
}

// Both bindings are replaced for the whole test, so the casts end in the interceptors and no
// collider is needed. Only the arguments that reach the binding are compared.
TEST_F(Physics2DApiTest, TheShortFormsPassTheWholeDepthBand)
{
    // The key spells out the whole parameter list of the binding, and must match it exactly for
    // the override to name the right one.
    BindingOverride raycast("OxlenEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(OxlenEngine.Vector2&,"
                            "OxlenEngine.Vector2&,System.Single,System.Int32,System.Single,System.Single,"
                            "OxlenEngine.RaycastHit2D&)",
                            &InterceptRaycast2D);
    BindingOverride raycastAll("OxlenEngine.Physics2D::INTERNAL_CALL_RaycastAll(OxlenEngine.Vector2&,"
                               "OxlenEngine.Vector2&,System.Single,System.Int32,System.Single,System.Single)",
                               &InterceptRaycastAll2D);
    const api::Vector2 origin{1.0f, 2.0f};
    api::Physics2D::Raycast(origin, api::Vector2{1.0f, 0.0f}, 7.0f, 0x30);
    EXPECT_EQ(g_Cast2D.distance, 7.0f);
    EXPECT_EQ(g_Cast2D.layerMask, 0x30);
    EXPECT_EQ(g_Cast2D.minDepth, -kEndless);
    EXPECT_EQ(g_Cast2D.maxDepth, kEndless);
    // Both forms expect the same infinite band, so without this reset a RaycastAll that never
    // reached its binding would pass the depth checks on the values left by Raycast.
    g_Cast2D = {};
    api::Physics2D::RaycastAll(origin, api::Vector2{1.0f, 0.0f}, 8.0f, 0x10);
    EXPECT_EQ(g_Cast2D.distance, 8.0f);
    EXPECT_EQ(g_Cast2D.layerMask, 0x10);
    EXPECT_EQ(g_Cast2D.minDepth, -kEndless);
    EXPECT_EQ(g_Cast2D.maxDepth, kEndless);
    g_Cast2D = {};
    // The band is reversed, 4 down to 2, to show that the script side neither swaps nor clamps the
    // two depths.
    api::Physics2D::Raycast(origin, api::Vector2{1.0f, 0.0f}, 9.0f, -1, 4.0f, 2.0f);
    EXPECT_EQ(g_Cast2D.minDepth, 4.0f) << "handed on as given";
    EXPECT_EQ(g_Cast2D.maxDepth, 2.0f);
}

// The collider and the hit record both lead to the body, but they differ once the collider is
// gone: the collider's own getter raises, while the record's getters answer null.
TEST_F(Physics2DApiTest, AttachedRigidbodyIsTheBodyAndRaisesForADestroyedCollider)
{
    GameObject& cart = NewObject("Cart", Vector3f(0.0f, 0.0f, 0.0f));
    PhysicsBody2D& body = Body(cart);
    auto* collider = HandleOf<api::Collider2D>(&Add<TestBoxCollider2D>(cart));
    EXPECT_EQ(collider->get_attachedRigidbody(), HandleOf<api::Component>(&body));
    EXPECT_EQ(collider->get_attachedRigidbody()->GetClass()->name, "Behaviour")
        << "the body's nearest script class";
    // Only the collider is filled in, which shows that the body and transform are derived from it
    // and not stored in the record.
    api::RaycastHit2D hit{};
    hit.m_Collider = collider;
    EXPECT_EQ(hit.get_rigidbody(), HandleOf<api::Component>(&body));
    EXPECT_EQ(hit.get_transform(), HandleOf<api::Transform>(cart.GetTransformComponent()));
    auto* loose = HandleOf<api::Collider2D>(&Box("Loose", Vector3f(5.0f, 0.0f, 0.0f)));
    EXPECT_EQ(loose->get_attachedRigidbody(), nullptr);

    // Takes the cart's components with it. The script handles outlive them, and this is the state
    // that the checks below look at.
    DestroyObjectImmediate(&cart, false);
    // RaisedBy gives the exception's type, a colon and its message. The message is empty here,
    // hence the trailing space.
    EXPECT_EQ(RaisedBy([&] { collider->get_attachedRigidbody(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(hit.get_rigidbody(), nullptr); }), "") << "the record never raises";
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(hit.get_transform(), nullptr); }), "");
}

// The record is filled by hand and no step is run, so the numbers are exact. The wall's left face
// is at 0.9 - 0.5 = 0.4, which is the x of both contact points.
TEST_F(Physics2DApiTest, EachSideOfAContactSeesTheOtherTowardItself)
{
    GameObject& cart = NewObject("Cart", Vector3f(0.0f, 0.0f, 0.0f));
    PhysicsBody2D& body = Body(cart);
    TestBoxCollider2D& cartCollider = Add<TestBoxCollider2D>(cart);
    TestBoxCollider2D& wall = Box("Wall", Vector3f(0.9f, 0.0f, 0.0f));
    ContactRecord2D record;
    // Only side A has a body. The wall's side is left without one, so the message to the cart must
    // give a null rigidbody.
    record.bodyA = &body;
    record.colliderA = &cartCollider;
    record.colliderB = &wall;
    record.pointCount = 2;
    record.worldManifold.normal = b2Vec2(1.0f, 0.0f);
    record.worldManifold.points[0] = b2Vec2(0.4f, 0.5f);
    record.worldManifold.points[1] = b2Vec2(0.4f, -0.5f);
    record.relativeVelocity[0] = -3.0f;
    record.enabled = 1;

    ScriptCollision2DObjects* objects = ServiceSlot<ScriptCollision2DObjects>::Get();
    ASSERT_NE(objects, nullptr);
    // Flipped addresses the message to side A, the cart: the wall becomes the other collider, and
    // the stored normal 1 and velocity -3 are handed over as -1 and 3.
    record.flipped = 1;
    auto* toCart = static_cast<api::Collision2D*>(objects->MakeCollision2D(&record));
    ASSERT_NE(toCart, nullptr);
    EXPECT_EQ(toCart->get_collider(), HandleOf<api::Collider2D>(&wall));
    EXPECT_EQ(toCart->get_rigidbody(), nullptr);
    EXPECT_EQ(toCart->get_relativeVelocity().x, 3.0f) << "the cart's velocity less the wall's";
    EXPECT_TRUE(toCart->get_enabled());
    ScriptingArrayOf<api::ContactPoint2D>* contacts = toCart->get_contacts();
    ASSERT_EQ(ScriptingArrayLength(contacts), 2u);
    EXPECT_EQ((*contacts)[1].get_point().y, -0.5f);
    EXPECT_EQ((*contacts)[0].get_normal().x, -1.0f) << "from the wall toward the cart";
    EXPECT_EQ((*contacts)[0].get_collider(), HandleOf<api::Collider2D>(&wall));
    // In a contact point, the collider is the one that the receiver met and otherCollider is the
    // receiver's own. The message to the wall below has them the other way round.
    EXPECT_EQ((*contacts)[0].get_otherCollider(), HandleOf<api::Collider2D>(&cartCollider));

    // The same record now goes to side B, with the normal and velocity as stored. The manifold
    // still holds two points, but only pointCount of them may be delivered.
    record.flipped = 0;
    record.enabled = 0;
    record.pointCount = 1;
    auto* toWall = static_cast<api::Collision2D*>(objects->MakeCollision2D(&record));
    ASSERT_NE(toWall, nullptr);
    EXPECT_EQ(toWall->get_collider(), HandleOf<api::Collider2D>(&cartCollider));
    EXPECT_EQ(toWall->get_rigidbody(), HandleOf<api::Component>(&body));
    EXPECT_EQ(toWall->get_relativeVelocity().x, -3.0f);
    EXPECT_FALSE(toWall->get_enabled());
    contacts = toWall->get_contacts();
    ASSERT_EQ(ScriptingArrayLength(contacts), 1u);
    EXPECT_EQ((*contacts)[0].get_normal().x, 1.0f);
    EXPECT_EQ((*contacts)[0].get_otherCollider(), HandleOf<api::Collider2D>(&wall));

    // Comes last, because the objects pointer was taken from the slot that this call empties.
    DestroyPhysics2DModule();
    EXPECT_EQ(ServiceSlot<ScriptCollision2DObjects>::Get(), nullptr);
}
} // namespace
