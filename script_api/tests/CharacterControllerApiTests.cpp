// The script side of the character controller: its members through their bindings, and the
// ControllerColliderHit records its moves send.
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "script_api/physics/Collision.h"
#include "script_api/physics/PhysicsComponents.h"
#include "support/PhysicsScriptFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace api = OxlenEngine;

// Stands in for a script's "OnControllerColliderHit": keeps the records its game object receives.
class ControllerHitCollector : public Component
{
    OXLEN_CLASS_WITH_ID(ControllerHitCollector, Component, 318, false)

public:
    using Component::Component;

    // Registered under this class's own ID with a script-object parameter, which is what lets both
    // casts go without a check: the component is a collector and data.scriptObject is the hit
    // record.
    static void Collect(Component* component, int32_t, MessageData& data)
    {
        static_cast<ControllerHitCollector*>(component)->hits.push_back(
            static_cast<api::ControllerColliderHit*>(data.scriptObject));
    }
    static void RegisterMessages()
    {
        RegisterMessageCallback(kClassID, Messages::OnControllerColliderHit, &Collect,
                                kMessageParameterScriptObject);
    }

    // Holds the record pointers in arrival order without copying what they point to; the test
    // reads them right after the move.
    std::vector<api::ControllerColliderHit*> hits;
};

class CharacterControllerApiTest : public PhysicsScriptTest
{
protected:
    void RegisterFurtherClasses() override
    {
        PhysicsScriptTest::RegisterFurtherClasses();
        RegisterClassOf<ControllerHitCollector>(&ControllerHitCollector::RegisterMessages);
    }
};

TEST_F(CharacterControllerApiTest, MembersReachTheControllerAndHitsNameTheWall)
{
    // The floor is 1 high and centred at y -0.5, so its top lies at y 0. The wall is 1 wide and
    // centred at x 2, so its near face is at x 1.5.
    GameObject& floor = NewObject("Floor", Vector3f(0.0f, -0.5f, 0.0f));
    Add<BoxCollider>(floor).SetSize(Vector3f(40.0f, 1.0f, 40.0f));
    GameObject& wallObject = NewObject("Wall", Vector3f(2.0f, 2.0f, 0.0f));
    BoxCollider& wall = Add<BoxCollider>(wallObject);
    wall.SetSize(Vector3f(1.0f, 4.0f, 10.0f));
    // With a height of 2 and its middle at y 1.1, the controller starts 0.1 above the floor, hence
    // not grounded before the first move.
    GameObject& player = NewObject("Player", Vector3f(0.0f, 1.1f, 0.0f));
    ControllerHitCollector& collector = Add<ControllerHitCollector>(player);
    CharacterController& controller = Add<CharacterController>(player);
    auto* handle = HandleOf<api::CharacterController>(&controller);

    EXPECT_EQ(handle->get_height(), 2.0f);
    EXPECT_EQ(handle->get_stepOffset(), 0.3f);
    EXPECT_EQ(handle->get_center().y, 0.0f);
    EXPECT_FALSE(handle->get_isGrounded());

    // One move runs into the wall sideways and reaches the floor downwards, so both flag bits come
    // back together.
    EXPECT_EQ(handle->Move(api::Vector3{3.0f, -0.1f, 0.0f}), 1 | 4);
    EXPECT_TRUE(handle->get_isGrounded());
    ASSERT_EQ(collector.hits.size(), 2u);
    const api::ControllerColliderHit* wallHit = nullptr;
    // The wall's record is found by its collider, so the order of the two hits does not matter.
    for (const api::ControllerColliderHit* hit : collector.hits)
    {
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->m_Controller, handle);
        EXPECT_EQ(hit->m_Push, 0);
        if (hit->m_Collider == HandleOf<api::Collider>(&wall))
            wallHit = hit;
    }
    ASSERT_NE(wallHit, nullptr);
    EXPECT_NEAR(wallHit->m_Normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(wallHit->m_Point.x, 1.5f, 0.01f);
    // Exactly 1 means the sideways part of the move is reported by itself: normalising the whole
    // (3, -0.1, 0) would give about 0.9994.
    EXPECT_EQ(wallHit->m_MoveDirection.x, 1.0f);
    EXPECT_GT(wallHit->m_MoveLength, 0.0f);
}
} // namespace
