// The character controller: its parameters and refusals, its moves in a scene of boxes, root motion,
// teleports and the hit messages.
#include "Platform/PhysX/PxControllerManager.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/physics/bodies/RootMotionRecord.h"
#include "Runtime/physics/colliders/CharacterController.h"
#include "Runtime/physics/tests/ColliderFixture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
// Stands in for a script that handles "OnControllerColliderHit": counts the hits its game object gets.
class ControllerHitCounter : public Component
{
    OXLEN_CLASS_WITH_ID(ControllerHitCounter, Component, 317, false)

public:
    using Component::Component;

    // Static, so that it can be registered as a plain callback; the component it gets is cast back
    // to this class, which holds because the registration below is made under this class's ID.
    static void Count(Component* component, int32_t, MessageData&)
    {
        auto& counter = *static_cast<ControllerHitCounter*>(component);
        // The count goes up before the callback runs, so a hit whose callback disables the
        // controller is still counted.
        ++counter.hits;
        // Calling an empty std::function throws, and most tests leave it unset.
        if (counter.onHit)
            counter.onHit();
    }
    static void RegisterMessages()
    {
        RegisterMessageCallback(kClassID, Messages::OnControllerColliderHit, &Count,
                                kMessageParameterScriptObject);
    }

    int hits = 0;
    std::function<void()> onHit;
};

// A controller as version 1 stored it, with a slope above what that version allowed.
struct VersionOneController
{
    PPtr<GameObject> gameObject;
    PPtr<PhysicMaterial> material;
    bool isTrigger = false;
    bool enabled = true;
    float height = 3.0f;
    float radius = 0.4f;
    float slopeLimit = 60.0f;
    float stepOffset = 0.2f;
    float skinWidth = 0.05f;
    float minMoveDistance = 0.0f;
    Vector3f center{0.0f, 1.0f, 0.0f};

    // The stored tree carries the real class's type name, so the record can be read into a
    // CharacterController.
    static const char* GetTypeString() { return "CharacterController"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(material, "m_Material");
        transfer.Transfer(isTrigger, "m_IsTrigger");
        transfer.Transfer(enabled, "m_Enabled");
        // The two flags before this take two bytes; the padding brings the floats that follow back
        // to a four-byte boundary.
        transfer.Align();
        transfer.Transfer(height, "m_Height");
        transfer.Transfer(radius, "m_Radius");
        transfer.Transfer(slopeLimit, "m_SlopeLimit");
        transfer.Transfer(stepOffset, "m_StepOffset");
        transfer.Transfer(skinWidth, "m_SkinWidth");
        transfer.Transfer(minMoveDistance, "m_MinMoveDistance");
        transfer.Transfer(center, "m_Center");
    }
};

// Where a default controller's centre rests above ground at height 0: half its height and the skin.
constexpr float kRestingCentre = 1.0f + 0.08f;

class CharacterControllerTest : public ColliderTest
{
protected:
    // Gives the controllers a running clock on top of the collider fixture. Velocity and root
    // motion depend on the time step, and the tests below count on it being 0.02 seconds, so the
    // time manager has to be in place and updated before a controller moves.
    void SetUp() override
    {
        ColliderTest::SetUp();
        TimeManager& time = StartTime();
        time.ResetTime(true);
        time.Update();
        time.Update();
    }
    // Adds the two component classes these tests produce to the collider fixture's set; the
    // counter hands over its message registration together with its class.
    void RegisterClasses() override
    {
        ColliderTest::RegisterClasses();
        RegisterCharacterControllerClass();
        RegisterClassOf<ControllerHitCounter>(&ControllerHitCounter::RegisterMessages);
    }

    // The box's object has scale 1, so without a parent the size given is the size in the world.
    // It is set before the collider joins, so the shape is made with it.
    static BoxCollider& AddBox(const Vector3f& position, const Vector3f& size, GameObject* parent = nullptr)
    {
        return AddCollider<BoxCollider>(NewObject(position, Vector3f(1.0f, 1.0f, 1.0f), parent),
                                        [&](BoxCollider& box) { box.SetSize(size); });
    }
    // The box is 1 thick and centred at -0.5, which puts its top at height 0, the ground level the
    // resting height is measured from. It reaches 20 units from the origin along x and z.
    static void AddFloor() { AddBox(Vector3f(0.0f, -0.5f, 0.0f), Vector3f(40.0f, 1.0f, 40.0f)); }
    template <typename Setup> static CharacterController& AddController(GameObject& gameObject, Setup setup)
    {
        return AddCollider<CharacterController>(gameObject, setup);
    }
    static CharacterController& AddController(GameObject& gameObject)
    {
        return AddController(gameObject, [](CharacterController&) {});
    }
    // A default controller 0.001 above its resting height: it starts clear of the floor, yet a
    // small downward part in a move is enough to touch it. When the caller passes a counter
    // pointer, the counter joins the same game object, as the hit messages go to the controller's
    // own object.
    static CharacterController& StandingController(ControllerHitCounter** counter = nullptr)
    {
        GameObject& player = NewObject(Vector3f(0.0f, kRestingCentre + 0.001f, 0.0f));
        if (counter != nullptr)
        {
            *counter = Produce<ControllerHitCounter>();
            player.AddComponentInternal(*counter);
        }
        return AddController(player);
    }
    // Reads the transform rather than the kit controller, so the tests that use it also prove that
    // a move was written back to the game object.
    static Vector3f PositionOf(const Component& component)
    {
        return component.GetGameObject()->GetTransformComponent()->GetPosition();
    }
};

// The kit's height is the distance between the centres of the capsule's caps: a total height of 2
// less twice the radius 0.3 gives 1.4. The kit takes the slope as a cosine, and 0.70710677 is that
// of 45 degrees.
TEST_F(CharacterControllerTest, DefaultsGiveTheCapsuleAndSlopeOfTheKitController)
{
    CharacterController& controller = AddController(NewObject());
    ASSERT_NE(controller.GetController(), nullptr);
    EXPECT_FLOAT_EQ(controller.GetController()->getRadius(), 0.3f);
    EXPECT_FLOAT_EQ(controller.GetController()->getHeight(), 1.4f);
    EXPECT_FLOAT_EQ(controller.GetController()->getSlopeLimit(), 0.70710677f);
    // The shape's user data is what a ray hit's conversion reads to find the collider.
    EXPECT_EQ(controller.GetShape()->userData, &controller);
    EXPECT_EQ(controller.GetRigidbody(), nullptr);

    CharacterController& scaled =
        AddController(NewObject(Vector3f(5.0f, 0.0f, 0.0f), Vector3f(2.0f, 1.0f, 3.0f)));
    // The radius takes the larger of the x and z scales: 0.3 * 3 = 0.9. The y scale of 1 keeps the
    // total height at 2, which leaves 2 - 1.8 = 0.2 between the cap centres, so the vertical half
    // size is 0.9 + 0.1.
    EXPECT_FLOAT_EQ(scaled.GetController()->getRadius(), 0.9f);
    const AABB bounds = scaled.GetBounds();
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 0.9f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.y, 0.9f + 0.1f);

    // A step as high as the whole capsule, 1.4 + 0.3 * 2 = 2, is still accepted; the limit is
    // inclusive.
    CharacterController& highestStep = AddController(NewObject(Vector3f(10.0f, 0.0f, 0.0f)),
                                                     [](CharacterController& c) { c.SetStepOffset(2.0f); });
    EXPECT_NE(highestStep.GetController(), nullptr);
}

// Checks the field list the class writes, then reads a record of the older version into the same
// object. The controller joins no game object, since stored data is all that matters here.
TEST_F(CharacterControllerTest, TheStoredFormNamesItsFieldsAndVersionOneKeepsTheSlopeAtFortyFive)
{
    auto* controller = Produce<CharacterController>();
    controller->Reset();
    TypeTree tree;
    BuildStoredTree(*controller, tree);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    const std::vector<std::string> children = DescribeChildren(tree.Root());
    ASSERT_EQ(children.size(), 11u);
    // The first four children are the fields shared by the colliders (game object, material,
    // trigger and enabled flags); the seven after them are the controller's own, in stored order.
    EXPECT_EQ(std::vector<std::string>(children.begin() + 4, children.end()),
              (std::vector<std::string>{"m_Height float 0x800 4", "m_Radius float 0x800 4",
                                        "m_SlopeLimit float 0x800 4", "m_StepOffset float 0x800 4",
                                        "m_SkinWidth float 0x800 4", "m_MinMoveDistance float 0x0 4",
                                        "m_Center Vector3f 0x200000 12"}));

    VersionOneController older;
    const StoredForm olderForm = MakeStoredForm(older);
    ReadGuided(*controller, olderForm.tree, olderForm.bytes);
    // The stored 60 comes back as 45, while the other values checked here arrive unchanged.
    EXPECT_EQ(controller->GetSlopeLimit(), 45.0f);
    EXPECT_EQ(controller->GetHeight(), 3.0f);
    EXPECT_EQ(controller->GetSkinWidth(), 0.05f);
    EXPECT_EQ(controller->GetCenter(), Vector3f(0.0f, 1.0f, 0.0f));
}

// Follows the sizes from a renderer's box to the fields and on to the kit controller. The renderer
// has to be on the object before ResetOnAdd, which reads its bounds.
TEST_F(CharacterControllerTest, SizesFollowTheSettersTheScaleAndTheRenderersBounds)
{
    GameObject& gameObject = NewObject();
    auto* renderer = Produce<BoxBoundsRenderer>();
    renderer->localBounds = AABB(Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.5f, 2.0f, 0.25f));
    gameObject.AddComponentInternal(renderer);
    CharacterController& controller = AddController(gameObject);
    controller.ResetOnAdd();
    // The radius is the larger horizontal half size of the box, 0.5 against 0.25. With a height of
    // 6 the kit gets 6 - 2 * 0.5 = 5.
    EXPECT_EQ(controller.GetRadius(), 0.5f);
    EXPECT_EQ(controller.GetHeight(), 6.0f);
    EXPECT_FLOAT_EQ(controller.GetController()->getRadius(), 0.5f);
    EXPECT_FLOAT_EQ(controller.GetController()->getHeight(), 5.0f);

    gameObject.GetTransformComponent()->SetLocalScale(Vector3f(2.0f, 0.5f, 1.0f));
    // The live controller is resized at once: the radius becomes 0.5 * 2 = 1, the total height 6 *
    // 0.5 = 3, and 3 - 2 * 1 = 1 is left between the cap centres.
    EXPECT_FLOAT_EQ(controller.GetController()->getRadius(), 1.0f);
    EXPECT_FLOAT_EQ(controller.GetController()->getHeight(), 1.0f);

    CharacterController& bare = AddController(NewObject(Vector3f(5.0f, 0.0f, 0.0f)));
    bare.ResetOnAdd();
    // Without a renderer the radius becomes 0.5, which is not the 0.3 that Reset gives.
    EXPECT_EQ(bare.GetRadius(), 0.5f);
    EXPECT_EQ(bare.GetHeight(), 2.0f);
}

// Creates a controller with bad parameters and expects the given reports in order, and no kit
// controller or shape afterwards.
TEST_F(CharacterControllerTest, RefusedParametersReportWhyInOrder)
{
    struct Case
    {
        float slope;
        float skin;
        float step;
        std::vector<std::string> reports;
    };
    // The third case fails because 2.5 is above 1.4 + 0.3 * 2 = 2. The last two show that a bad
    // slope does not end the checks, as the skin is reported after it. A negative slope is merely
    // clamped, so that case relies on its zero skin to be refused.
    const Case cases[] = {
        {45.0f, 0.0f, 0.3f, {"Skin Width must be positive."}},
        {45.0f, 0.08f, -0.1f, {"Step Offset must be positive."}},
        {45.0f, 0.08f, 2.5f, {"Step Offset must be less or equal to 1.4 + 0.3 * 2"}},
        {95.0f,
         -1.0f,
         0.3f,
         {"Slope Limit must be smaller than 90 degrees.", "Skin Width must be positive."}},
        {-5.0f,
         0.0f,
         0.3f,
         {"Slope Limit should be positive or zero, clamping to zero.", "Skin Width must be positive."}},
    };
    for (const Case& refused : cases)
    {
        CharacterController& controller = AddController(NewObject());
        controller.SetSlopeLimit(refused.slope);
        controller.SetSkinWidth(refused.skin);
        controller.SetStepOffset(refused.step);
        // The capture starts after the setters, so it sees the reports of the explicit Create
        // alone.
        ReportCapture capture;
        controller.Create(nullptr);
        EXPECT_EQ(controller.GetController(), nullptr);
        EXPECT_EQ(controller.GetShape(), nullptr);
        capture.ExpectReports(refused.reports);
        if (refused.slope < 0.0f)
        {
            // The clamped value is written back to the field even though the creation is refused.
            EXPECT_EQ(controller.GetSlopeLimit(), 0.0f);
        }
    }
}

// The setter reports the refusal and the flag keeps its value.
TEST_F(CharacterControllerTest, AControllerIsNeverATrigger)
{
    CharacterController& controller = AddController(NewObject());
    ReportCapture capture;
    REJECTS(capture, controller.SetIsTrigger(true), "A Character Controller cannot be a trigger.",
            controller.GetIsTrigger() == false);
}

// The wall is 1 thick and centred at x = 2, so its near face is at 1.5. The controller stops short
// of it by its radius and skin, 0.3 + 0.08 = 0.38, at x = 1.12, and still covers the whole z part
// of the move.
TEST_F(CharacterControllerTest, AMoveIntoAWallSlidesAlongItAndMovesTheTransform)
{
    AddFloor();
    AddBox(Vector3f(2.0f, 2.0f, 0.0f), Vector3f(1.0f, 4.0f, 10.0f));
    CharacterController& controller = StandingController();

    const int32_t flags = controller.Move(Vector3f(3.0f, -0.05f, 1.0f));
    // Bit 1 stands for a touch at the sides and bit 4 for one below; the downward 0.05 is more
    // than the 0.001 gap to the floor.
    EXPECT_EQ(flags, 1 | 4);
    EXPECT_TRUE(controller.IsGrounded());
    const Vector3f reached = PositionOf(controller);
    EXPECT_NEAR(reached.x, 1.5f - 0.38f, 0.005f);
    EXPECT_NEAR(reached.z, 1.0f, 0.01f);
    EXPECT_NEAR(reached.y, kRestingCentre, 0.005f);
    // The velocity comes from the distance covered, not from the one asked for: 1.12 / 0.02 = 56,
    // where the request of 3 would give 150.
    EXPECT_NEAR(controller.GetVelocity().x, (reached.x - 0.0f) / 0.02f, 0.01f);
}

// First lets root motion pull an airborne controller down for one step, then moves it onto the
// floor.
TEST_F(CharacterControllerTest, LandingEndsTheFallAndRootMotionFallsByItsSpeed)
{
    AddFloor();
    CharacterController& controller = AddController(NewObject(Vector3f(0.0f, 3.0f, 0.0f)));
    RootMotionRecord record;
    record.gravityWeight = 1.0f;
    record.targetRotation = Quaternionf(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    // The message carries a pointer to the local record. The handler runs inside SendMessage,
    // which is why its handled flag can be read right after.
    MessageData data(&record, kMessageParameterAnimatorMove);
    controller.GetGameObject()->SendMessage(Messages::OnAnimatorMoveBuiltin, data);
    const float fallSpeed = 0.02f * -9.81f;
    EXPECT_FLOAT_EQ(controller.GetFallSpeed(), fallSpeed);
    // The speed is raised before it is used: one step gives 0.02 * -9.81 = -0.1962, and the same
    // step already moves the controller by 0.02 * -0.1962, about -0.0039.
    EXPECT_NEAR(PositionOf(controller).y, 3.0f + 0.02f * fallSpeed, 1e-5f);
    EXPECT_TRUE(record.handled);
    EXPECT_FLOAT_EQ(controller.GetGameObject()->GetTransformComponent()->GetRotation().y, 0.70710677f);
    EXPECT_FALSE(controller.IsGrounded());

    // From just under 3 the floor stops the move after about 1.92 of the 5 units, and this landing
    // clears the fall speed.
    controller.Move(Vector3f(0.0f, -5.0f, 0.0f));
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_EQ(controller.GetFallSpeed(), 0.0f);
    EXPECT_NEAR(PositionOf(controller).y, kRestingCentre, 0.005f);
}

// A move writes the transform, and a changed transform repositions the controller. The two must be
// told apart, or each move would wipe out the fall speed it is meant to keep.
TEST_F(CharacterControllerTest, MovingTheTransformTeleportsTheControllerButItsOwnMovesDoNot)
{
    CharacterController& controller = AddController(NewObject(Vector3f(0.0f, 5.0f, 0.0f)));
    Transform& transform = *controller.GetGameObject()->GetTransformComponent();
    controller.SetFallSpeed(-3.0f);
    controller.Move(Vector3f(1.0f, 0.0f, 0.0f));
    // Still -3, so the controller's own write to the transform was not taken for a teleport.
    EXPECT_EQ(controller.GetFallSpeed(), -3.0f);
    EXPECT_NEAR(controller.GetController()->getPosition().x, 1.0, 1e-5);

    transform.SetPosition(Vector3f(7.0f, 5.0f, 0.0f));
    // A position set from outside ends the fall and carries the kit controller along.
    EXPECT_EQ(controller.GetFallSpeed(), 0.0f);
    EXPECT_NEAR(controller.GetController()->getPosition().x, 7.0, 1e-5);
}

// One sliding move touches the floor and the wall, which makes two hits however often the kit met
// them on the way.
TEST_F(CharacterControllerTest, EachTouchedColliderIsReportedOnceToAGameObjectThatHandlesIt)
{
    AddFloor();
    AddBox(Vector3f(2.0f, 2.0f, 0.0f), Vector3f(1.0f, 4.0f, 10.0f));
    ControllerHitCounter* counter = nullptr;
    CharacterController& controller = StandingController(&counter);
    controller.Move(Vector3f(3.0f, -0.05f, 1.0f));
    EXPECT_EQ(counter->hits, 2);

    // At z = -6 this controller passes beside the wall, which ends at z = -5, and touches the
    // floor. Its object has no component that handles the message, so neither the counter changes
    // nor is a record left waiting.
    CharacterController& unheard = AddController(NewObject(Vector3f(0.0f, kRestingCentre + 0.001f, -6.0f)));
    unheard.Move(Vector3f(3.0f, -0.05f, 0.0f));
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(GetControllerHitReport().TakeRecords().size(), 0u);
}

// Puts two boxes in the path of a move of 6 units, one on a child of the player and one on a layer
// the player's layer does not collide with.
TEST_F(CharacterControllerTest, OwnAndChildCollidersAndSwitchedOffLayersDoNotBlock)
{
    AddFloor();
    ControllerHitCounter* counter = nullptr;
    CharacterController& controller = StandingController(&counter);
    GameObject& player = *controller.GetGameObject();
    AddBox(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.5f, 2.0f, 2.0f), &player);
    GameObject& layered = NewObject(Vector3f(4.0f, 1.0f, 0.0f));
    layered.SetLayer(9);
    AddCollider<BoxCollider>(layered, [](BoxCollider& box) { box.SetSize(Vector3f(0.5f, 2.0f, 2.0f)); });
    // The matrix holds a row of bits per layer. Written directly like this, the pair has to be
    // cleared in both rows, 0 and 9.
    manager->GetLayerCollisionMatrix()[0] &= ~(1u << 9);
    manager->GetLayerCollisionMatrix()[9] &= ~1u;

    const int32_t flags = controller.Move(Vector3f(6.0f, -0.01f, 0.0f));
    // Just the touch below is returned, the whole distance is covered, and the single hit is the
    // floor's.
    EXPECT_EQ(flags, 4);
    EXPECT_NEAR(PositionOf(controller).x, 6.0f, 1e-4f);
    EXPECT_EQ(counter->hits, 1);
}

// Two controllers in the air, so no ground touch shows up in the flags; Move adds no gravity of
// its own.
TEST_F(CharacterControllerTest, ControllersOnASwitchedOffLayerPairPassThroughEachOther)
{
    CharacterController& mover = AddController(NewObject(Vector3f(0.0f, 5.0f, 0.0f)));
    GameObject& otherObject = NewObject(Vector3f(2.0f, 5.0f, 0.0f));
    CharacterController& other = AddController(otherObject);
    EXPECT_EQ(mover.Move(Vector3f(3.0f, 0.0f, 0.0f)), 1);
    // Blocked at the other's position less both radii and one skin: 2 - 0.6 - 0.08 = 1.32.
    EXPECT_NEAR(PositionOf(mover).x, 2.0f - 0.6f - 0.08f, 0.005f);

    otherObject.SetLayer(9);
    // The layer of the live controller is refreshed explicitly before the second move.
    other.UpdateLayer();
    manager->GetLayerCollisionMatrix()[0] &= ~(1u << 9);
    manager->GetLayerCollisionMatrix()[9] &= ~1u;
    EXPECT_EQ(mover.Move(Vector3f(3.0f, 0.0f, 0.0f)), 0);
    // The second move covers its full length through the other controller: 1.32 + 3 = 4.32.
    EXPECT_NEAR(PositionOf(mover).x, 4.32f, 0.005f);
}

// Both effects of the record, gravity and the position change, must be left out, and the record
// must stay unhandled.
TEST_F(CharacterControllerTest, RootMotionLeavesADisabledControllerAlone)
{
    CharacterController& controller = AddController(NewObject(Vector3f(0.0f, 3.0f, 0.0f)));
    controller.SetEnabled(false);
    RootMotionRecord record;
    record.gravityWeight = 1.0f;
    record.deltaPosition = Vector3f(1.0f, 0.0f, 0.0f);
    controller.ApplyRootMotion(record);
    EXPECT_FALSE(record.handled);
    EXPECT_EQ(controller.GetFallSpeed(), 0.0f);
    EXPECT_EQ(PositionOf(controller), Vector3f(0.0f, 3.0f, 0.0f));
}

// The callback destroys the kit controller while its hits are being delivered. The same move
// reports two hits in the test above, so a count of 1 shows that delivery stops once the
// controller is gone.
TEST_F(CharacterControllerTest, DisablingTheControllerInAHitStopsTheRemainingHits)
{
    AddFloor();
    AddBox(Vector3f(2.0f, 2.0f, 0.0f), Vector3f(1.0f, 4.0f, 10.0f));
    ControllerHitCounter* counter = nullptr;
    CharacterController& controller = StandingController(&counter);
    counter->onHit = [&controller] { controller.SetEnabled(false); };
    controller.Move(Vector3f(3.0f, -0.05f, 1.0f));
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(controller.GetController(), nullptr);
    // With no kit controller a move returns 0 and reports nothing.
    EXPECT_EQ(controller.Move(Vector3f(1.0f, 0.0f, 0.0f)), 0);
    EXPECT_EQ(counter->hits, 1);
}

// The kit's controller manager belongs to one scene, so it has to be replaced together with the
// scene.
TEST_F(CharacterControllerTest, TheManagerLivesWithTheScene)
{
    ASSERT_NE(GetCharacterControllerManager(), nullptr);
    EXPECT_EQ(&GetCharacterControllerManager()->getScene(), GetPhysXScene());
    // An empty scene is made anew at the scene clean-up, and the controllers are made in the new one.
    manager->RecreateSceneIfEmpty();
    ASSERT_NE(GetCharacterControllerManager(), nullptr);
    EXPECT_EQ(&GetCharacterControllerManager()->getScene(), GetPhysXScene());
    CharacterController& controller = AddController(NewObject());
    EXPECT_EQ(GetCharacterControllerManager()->getNbControllers(), 1u);
    EXPECT_EQ(controller.GetController()->getActor()->getScene(), GetPhysXScene());
    // The kit controller brings its own dynamic actor, and it is the only one in the new scene.
    EXPECT_EQ(GetPhysXScene()->getNbActors(physx::PxActorTypeSelectionFlag::eRIGID_DYNAMIC), 1u);
}
} // namespace
