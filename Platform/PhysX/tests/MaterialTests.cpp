// Materials and the kit's start and end: combine modes, the material table, versions and the error level.
#include "KitFixture.h"

namespace kit_tests
{
namespace
{
class MaterialTest : public KitTest
{
protected:
    // How far a box slides on the ground when both materials combine friction by the mode.
    PxReal slideDistance(PxCombineMode::Enum mode)
    {
        InlineDispatcher dispatcher;
        PxScene* scene = makeScene(dispatcher);
        PxMaterial* groundMaterial = physics->createMaterial(0.9f, 0.9f, 0.0f);
        PxMaterial* boxMaterial = physics->createMaterial(0.2f, 0.2f, 0.0f);
        // Only the ground gets the mode. When two materials differ, PhysX takes the mode of higher
        // rank, and the box's default, average, ranks lowest, so the ground's mode decides.
        groundMaterial->setFrictionCombineMode(mode);
        PxRigidStatic* ground = physics->createRigidStatic(PxTransform(PxVec3(0.0f, -0.5f, 0.0f)));
        ground->createShape(PxBoxGeometry(50.0f, 0.5f, 50.0f), *groundMaterial);
        scene->addActor(*ground);
        PxRigidDynamic* box = physics->createRigidDynamic(PxTransform(PxVec3(0.0f, 0.5f, 0.0f)));
        box->createShape(PxBoxGeometry(0.5f, 0.5f, 0.5f), *boxMaterial);
        scene->addActor(*box);
        // The box starts just touching, its bottom and the ground's top both at 0. These steps
        // settle the contact before the push.
        step(*scene, 10);
        box->setLinearVelocity(PxVec3(5.0f, 0.0f, 0.0f));
        // 240 steps are 4 s. The longest slide, at friction 0.18, ends after 5 / (0.18 * 9.81),
        // about 2.8 s, so the box is at rest when its position is read.
        step(*scene, 240);
        const PxReal distance = box->getGlobalPose().p.x;
        // Made without the fixture's helpers, so TearDown does not know these objects. The actors
        // go before the materials their shapes use.
        box->release();
        ground->release();
        groundMaterial->release();
        boxMaterial->release();
        return distance;
    }
};

TEST_F(MaterialTest, CombineModesChangeHowFarABoxSlides)
{
    // Friction 0.9 and 0.2: maximum 0.9, average 0.55, minimum 0.2, product 0.18.
    const PxReal maximum = slideDistance(PxCombineMode::eMAX);
    const PxReal average = slideDistance(PxCombineMode::eAVERAGE);
    const PxReal minimum = slideDistance(PxCombineMode::eMIN);
    const PxReal product = slideDistance(PxCombineMode::eMULTIPLY);
    // More friction means a shorter slide: about 1.42 m for maximum, 2.32 m for average, 6.37 m
    // for minimum and 7.08 m for product.
    EXPECT_LT(maximum, average);
    EXPECT_LT(average, minimum);
    EXPECT_LT(minimum, product);
    // v^2 / (2 mu g) for 5 m/s.
    EXPECT_NEAR(average, 25.0f / (2.0f * 0.55f * 9.81f), 0.3f);
}

TEST_F(MaterialTest, TableHoldsAtMost65535AndTheFirstComesFirst)
{
    // The material from SetUp is the oldest, so it is expected at index 0.
    PxMaterial* first = nullptr;
    ASSERT_EQ(physics->getMaterials(&first, 1, 0), 1u);
    EXPECT_EQ(first, material);

    std::vector<PxMaterial*> made;
    while (PxMaterial* next = physics->createMaterial(0.5f, 0.5f, 0.5f))
        made.push_back(next);
    // The loop ends at the first null. The fixture's own material takes one place, so 65534 are
    // made here.
    EXPECT_EQ(made.size() + 1, 65535u);
    EXPECT_TRUE(errors.has(PxErrorCode::eINTERNAL_ERROR, "limit of 64K materials"));
    made.back()->release();
    // Taken out of the list at once, so the loop below does not release it a second time.
    made.pop_back();
    PxMaterial* again = physics->createMaterial(0.1f, 0.1f, 0.0f);
    EXPECT_NE(again, nullptr);
    made.push_back(again);
    for (PxMaterial* each : made)
        each->release();
    EXPECT_EQ(physics->getNbMaterials(), 1u);
}

TEST_F(MaterialTest, ReleasedMaterialLivesOnWhileAShapeUsesIt)
{
    PxMaterial* icy = physics->createMaterial(0.0f, 0.05f, 0.0f);
    PxRigidDynamic* body = physics->createRigidDynamic(PxTransform(PxVec3(0.0f)));
    // Listed for TearDown, as the body was not made through addDynamic.
    actors.push_back(body);
    PxShape* shape = body->createShape(PxSphereGeometry(1.0f), *icy);
    // Gives up the creator's reference; the shape's own keeps the material alive. The friction
    // read back below shows that it is still intact.
    icy->release();
    PxMaterial* used = nullptr;
    ASSERT_EQ(shape->getMaterials(&used, 1), 1u);
    EXPECT_FLOAT_EQ(used->getDynamicFriction(), 0.05f);
}

TEST_F(MaterialTest, CreationRefusesWrongVersionsBadDescriptorsAndBadGeometry)
{
    EXPECT_EQ(PxCreatePhysics(0x03040000, *foundation, PxTolerancesScale()), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "Wrong version"));
    RecordingErrors other;
    // SetUp's foundation still exists, so a second one is refused. The report goes to the callback
    // passed in this call, which is why it is looked for in other and not in errors.
    EXPECT_EQ(PxCreateFoundation(PX_PHYSICS_VERSION, allocator, other), nullptr);
    EXPECT_TRUE(other.has(PxErrorCode::eINVALID_OPERATION, "Foundation object exists already"));

    // The description has neither a CPU dispatcher nor a filter shader, so createScene returns
    // null.
    PxSceneDesc description(physics->getTolerancesScale());
    EXPECT_EQ(physics->createScene(description), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "createScene"));
    EXPECT_FLOAT_EQ(description.bounceThresholdVelocity, 2.0f);

    PxRigidStatic* actor = physics->createRigidStatic(PxTransform(PxVec3(0.0f)));
    actors.push_back(actor);
    EXPECT_EQ(actor->createShape(PxSphereGeometry(-1.0f), *material), nullptr);
    // The quaternion has length 2, and a pose needs a unit rotation.
    EXPECT_EQ(physics->createRigidDynamic(PxTransform(PxVec3(0.0f), PxQuat(0.0f, 0.0f, 0.0f, 2.0f))),
              nullptr);
}

TEST_F(MaterialTest, ErrorLevelKeepsCodesOutsideTheMaskFromTheCallback)
{
    // The mask only silences the report: the NaN pose is still refused with null.
    foundation->setErrorLevel(PxErrorCode::eOUT_OF_MEMORY);
    EXPECT_EQ(physics->createRigidDynamic(PxTransform(PxVec3(NAN))), nullptr);
    EXPECT_TRUE(errors.reports.empty());
    foundation->setErrorLevel();
    EXPECT_EQ(physics->createRigidDynamic(PxTransform(PxVec3(NAN))), nullptr);
    // Exactly one report shows that the silenced failure was not kept and delivered later.
    EXPECT_EQ(errors.reports.size(), 1u);
}

TEST_F(MaterialTest, KitObjectsTakeTheirMemoryFromTheAllocator)
{
    const int before = allocator.allocations.load();
    PxRigidDynamic* body = physics->createRigidDynamic(PxTransform(PxVec3(0.0f)));
    body->createShape(PxBoxGeometry(1.0f, 1.0f, 1.0f), *material);
    // One allocation for the body and one for its shape. The count is exact, so a further
    // allocation in either call fails the test.
    EXPECT_EQ(allocator.allocations.load(), before + 2);
    body->release();
}
} // namespace
} // namespace kit_tests
