// A 2D contact between two colliders reaching the scripts on both game objects: each behaviour's
// "OnCollisionEnter2D" gets a Collision2D that names the other collider, its normals pointing toward the
// receiver and the relative velocity the receiver's less the other's.
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/physics2d/tests/TestBoxCollider2D.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "script_api/physics/Collision2D.h"
#include "support/ScriptBehaviourFixture.h"

#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// What one behaviour saw of its collision.
struct SeenCollision2D
{
    std::string receiver;
    api::Collider2D* other = nullptr;
    float normalX = 0.0f;
    float relativeVelocityX = 0.0f;
    uint32_t contactCount = 0;
};
// The runtime creates the behaviours and calls them, so they have no reference to the running test
// and leave their records here. The fixture empties the list before and after each test.
std::vector<SeenCollision2D> g_Seen;

struct Bumper : api::MonoBehaviour
{
    void OnCollisionEnter2D(api::Collision2D* collision)
    {
        // Everything is read out while the callback runs, so the test later compares plain values
        // and does not need the collision object again.
        SeenCollision2D seen;
        seen.receiver = ScriptingStringToUtf8(get_gameObject()->get_name());
        seen.other = collision->get_collider();
        seen.relativeVelocityX = collision->get_relativeVelocity().x;
        ScriptingArrayOf<api::ContactPoint2D>* contacts = collision->get_contacts();
        seen.contactCount = ScriptingArrayLength(contacts);
        // Without contacts normalX keeps its 0, and the contact count tells that case apart from a
        // real normal.
        if (seen.contactCount > 0)
            seen.normalX = (*contacts)[0].get_normal().x;
        g_Seen.push_back(seen);
    }
};

void RegisterBumperImage(script_runtime::ImageBuilder& image)
{
    image.Class<Bumper, api::MonoBehaviour>("Game", "Bumper")
        .Method<&Bumper::OnCollisionEnter2D>("OnCollisionEnter2D");
}

class Collision2DMessageTest : public ScriptBehaviourTest
{
protected:
    Collision2DMessageTest() : ScriptBehaviourTest(&RegisterBumperImage) {}

    void SetUp() override
    {
        // Cleared before the base fixture starts, so no record from an earlier test is counted.
        g_Seen.clear();
        ScriptBehaviourTest::SetUp();
        settings = Produce<Physics2DSettings>();
        settings->Reset();
        // Without gravity the cart keeps a purely horizontal velocity, which leaves the sign of x
        // as the only thing to judge.
        settings->SetGravity(Vector2f(0.0f, 0.0f));
        // The settings are filled in and placed in their manager slot before they awake.
        SetManagerInSlot(kPhysics2DSettingsSlot, settings);
        settings->AwakeFromLoad(kAwakePlain);
    }
    void TearDown() override
    {
        // The slot is emptied first, so it does not point at this test's settings while the base
        // fixture tears down.
        SetManagerInSlot(kPhysics2DSettingsSlot, nullptr);
        ScriptBehaviourTest::TearDown();
        g_Seen.clear();
    }
    void RegisterFurtherClasses() override
    {
        ScriptBehaviourTest::RegisterFurtherClasses();
        RegisterTestPhysics2DClasses();
    }

    // The object is already active when it is returned, so whatever Add or AddBumper attaches
    // later joins an active object.
    GameObject& NewObject(const char* name, const Vector3f& position)
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetLocalPosition(position);
        gameObject->Activate();
        return *gameObject;
    }
    template <typename T> T& Add(GameObject& gameObject)
    {
        T* component = Produce<T>();
        component->Reset();
        gameObject.AddComponentInternal(component);
        return *component;
    }
    void AddBumper(GameObject& gameObject)
    {
        MonoScript* script = Produce<MonoScript>();
        // Class and namespace must match the names RegisterBumperImage gives the class, or the
        // behaviour would not find Bumper.
        script->Init("", "Bumper", "Game", "Game.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        // The behaviour refers to its script by instance ID, so the script is made and awakened
        // first.
        behaviour->SetScript(script->GetInstanceID());
        gameObject.AddComponentInternal(behaviour);
    }

    Physics2DSettings* settings = nullptr;
};

TEST_F(Collision2DMessageTest, EachSideSeesTheOtherTowardItself)
{
    GameObject& cart = NewObject("Cart", Vector3f(0.0f, 0.0f, 0.0f));
    PhysicsBody2D& body = Add<PhysicsBody2D>(cart);
    // The Box2D body is made by hand and handed to the component before it awakes. The definition
    // keeps its default position, the origin, which is where the cart stands.
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2Body* box2DBody = GetPhysics2DWorld()->GetBox2DWorld()->CreateBody(&definition);
    body.SetBody(box2DBody);
    body.AwakeFromLoad(kAwakePlain);
    TestBoxCollider2D& cartCollider = Add<TestBoxCollider2D>(cart);
    box2DBody->SetLinearVelocity(b2Vec2(2.0f, 0.0f));
    GameObject& wall = NewObject("Wall", Vector3f(0.95f, 0.0f, 0.0f));
    // The wall gets a collider but no PhysicsBody2D. Its centre is 0.95 from the cart's along x,
    // near enough for the single step below to report the contact.
    TestBoxCollider2D& wallCollider = Add<TestBoxCollider2D>(wall);
    AddBumper(cart);
    AddBumper(wall);

    // One fixed step has to deliver both messages, one record for each game object.
    GetModuleHooks().Call(kHookPhysics2DFixedStep);
    ASSERT_EQ(g_Seen.size(), 2u);
    for (const SeenCollision2D& seen : g_Seen)
    {
        const bool toCart = seen.receiver == "Cart";
        EXPECT_EQ(seen.other, GetOrCreateScriptingWrapper(toCart ? static_cast<Object*>(&wallCollider)
                                                                 : static_cast<Object*>(&cartCollider)))
            << seen.receiver;
        EXPECT_GT(seen.contactCount, 0u) << seen.receiver;
        // The wall lies at larger x, so the normal toward the cart has a negative x and the one
        // toward the wall does not.
        EXPECT_EQ(seen.normalX < 0.0f, toCart) << seen.receiver << ": from the other toward the receiver";
        // For the cart this is its own velocity less the resting wall's, 2 - 0 before the contact
        // is solved; for the wall the sign turns round.
        EXPECT_EQ(seen.relativeVelocityX > 0.0f, toCart)
            << seen.receiver << ": the receiver's less the other's";
    }
}
} // namespace
