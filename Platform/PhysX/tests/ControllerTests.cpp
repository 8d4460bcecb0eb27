// Character controllers: landing, sliding along walls, steps and slopes, filters, hit reports, and the life
// of controllers through their manager.
#include "KitFixture.h"

#include "Platform/PhysX/PxControllerManager.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxShape.h"
#include "Platform/PhysX/PxTriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace kit_tests
{
namespace
{
// Where a capsule of these sizes rests above ground at height 0: half the cylinder, the radius and the
// contact offset.
constexpr PxReal kRestingHeight = 0.7f + 0.3f + 0.08f;

// Adds up hits over all moves made with it and is not emptied between them, so a test that counts
// entries has to count before its next move. normals[i] belongs to shapes[i]; controllers are kept
// in a list of their own.
struct RecordingHitReport : PxUserControllerHitReport
{
    void onShapeHit(const PxControllerShapeHit& hit) override
    {
        shapes.push_back(hit.shape);
        normals.push_back(hit.worldNormal);
    }
    void onControllerHit(const PxControllersHit& hit) override { controllers.push_back(hit.other); }
    void onObstacleHit(const PxControllerObstacleHit&) override {}

    std::vector<const PxShape*> shapes;
    std::vector<PxVec3> normals;
    std::vector<const PxController*> controllers;
};

// Blocks on every shape except those put in dropped. The decision rests on the shape pointer
// alone; the filter data, the actor and the hit flags play no part.
struct DroppingFilter : PxQueryFilterCallback
{
    PxQueryHitType::Enum preFilter(const PxFilterData&, const PxShape* shape, const PxRigidActor*,
                                   PxHitFlags&) override
    {
        return dropped.count(shape) != 0 ? PxQueryHitType::eNONE : PxQueryHitType::eBLOCK;
    }
    // Keeps whatever hit reaches it, so preFilter is the one place where a shape can be let
    // through.
    PxQueryHitType::Enum postFilter(const PxFilterData&, const PxQueryHit&) override
    {
        return PxQueryHitType::eBLOCK;
    }

    std::set<const PxShape*> dropped;
};

// Answering false for every pair lets controllers move through one another.
struct ControllersPassThrough : PxControllerFilterCallback
{
    bool filter(const PxController&, const PxController&) override { return false; }
};

// Cooked bytes written, then read back from the start.
class CookedBytes : public PxOutputStream, public PxInputStream
{
public:
    // Appends at the end and reports the full count, so a cooker writing here doesn't see a short
    // write. The read position stays where it was.
    PxU32 write(const void* src, PxU32 count) override
    {
        const auto* bytes = static_cast<const unsigned char*>(src);
        data.insert(data.end(), bytes, bytes + count);
        return count;
    }
    // Hands out at most what is left: with 10 bytes stored and 8 already read, a request for 4
    // copies 2 and returns 2. At the end it returns 0.
    PxU32 read(void* dest, PxU32 count) override
    {
        const PxU32 taken = std::min(count, static_cast<PxU32>(data.size() - position));
        std::memcpy(dest, data.data() + position, taken);
        position += taken;
        return taken;
    }

    std::vector<unsigned char> data;
    size_t position = 0;
};

// Asks for at most one shape, so on an actor with several the others go unnoticed. The pointer
// starts as null for an actor that fills in nothing.
PxShape* OnlyShape(const PxRigidActor& actor)
{
    PxShape* shape = nullptr;
    actor.getShapes(&shape, 1);
    return shape;
}

// Gives each test a scene with one floor, whose top lies at y = 0 (centre -0.5, half height 0.5),
// and a controller manager on that scene. Controllers made from description() share the one
// report.
class ControllerTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        scene = makeScene(dispatcher);
        manager = PxCreateControllerManager(*scene);
        ASSERT_NE(manager, nullptr);
        floor = addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(20.0f, 0.5f, 20.0f));
    }
    // Lets the manager go while the scene it was made on is still there, before the base fixture
    // cleans up. A test that releases the manager itself therefore has to put a new one in its
    // place.
    void TearDown() override
    {
        manager->release();
        KitTest::TearDown();
    }

    // The height is that of the cylinder part alone, so the whole capsule is 1.4 + 2 * 0.3 = 2.0
    // tall. The slope limit is given as the cosine of the angle, here about 0.707 for 45 degrees.
    PxCapsuleControllerDesc description(const PxVec3& position)
    {
        PxCapsuleControllerDesc made;
        made.position = toExtended(position);
        made.radius = 0.3f;
        made.height = 1.4f;
        made.contactOffset = 0.08f;
        made.stepOffset = 0.3f;
        made.slopeLimit = std::cos(45.0f / 180.0f * 3.1415927f);
        made.material = material;
        made.reportCallback = &report;
        return made;
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and don't compile in a
    // function that returns one. A null controller therefore still reaches the caller.
    PxController* standing(const PxVec3& position)
    {
        PxController* made = manager->createController(description(position));
        EXPECT_NE(made, nullptr);
        return made;
    }
    // A ramp rising along +X from the ground at x = 1, at the angle in degrees.
    void addRamp(PxScene& target, PxReal degrees)
    {
        // The centre is placed so that the lower end of the top face, (-3, 0.5) in the box's own
        // frame, lands on (1, 0). At 30 degrees the centre is about (3.85, 1.07), and turning (-3,
        // 0.5) gives (-2.85, -1.07), which leads back to (1, 0).
        const PxReal angle = degrees / 180.0f * 3.1415927f;
        const PxReal c = std::cos(angle);
        const PxReal s = std::sin(angle);
        PxRigidStatic* ramp = physics->createRigidStatic(
            PxTransform(PxVec3(1.0f + 3.0f * c + 0.5f * s, 3.0f * s - 0.5f * c, 0.0f),
                        PxQuat(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f))));
        ramp->createShape(PxBoxGeometry(PxVec3(3.0f, 0.5f, 2.0f)), *material);
        target.addActor(*ramp);
        actors.insert(actors.begin(), ramp);
    }
    // Repeats one small displacement, each time as a move of a sixtieth of a second, and drops the
    // collision flags. Tests judge the walk by where the controller ends.
    static void walk(PxController& controller, const PxVec3& step, int times,
                     const PxControllerFilters& filters = PxControllerFilters())
    {
        for (int index = 0; index < times; ++index)
            controller.move(step, 0.001f, 1.0f / 60.0f, filters);
    }

    InlineDispatcher dispatcher;
    PxScene* scene = nullptr;
    PxControllerManager* manager = nullptr;
    PxRigidStatic* floor = nullptr;
    RecordingHitReport report;
};

// The move asks for 3 down from y = 2, which would end at -1. The floor stops it at 1.08 after
// 0.92, with the down flag alone and a single report. The controller's actor has to stand where
// the controller says it is.
TEST_F(ControllerTest, FallingOntoTheGroundStopsAboveItByTheContactOffsetAndReportsBelow)
{
    PxController* controller = standing(PxVec3(0.0f, 2.0f, 0.0f));
    const PxControllerCollisionFlags flags =
        controller->move(PxVec3(0.0f, -3.0f, 0.0f), 0.001f, 1.0f / 60.0f, PxControllerFilters());

    EXPECT_EQ(flags, PxControllerCollisionFlags(PxControllerCollisionFlag::eCOLLISION_DOWN));
    EXPECT_NEAR(controller->getPosition().y, kRestingHeight, 0.005);
    ASSERT_EQ(report.shapes.size(), 1u);
    EXPECT_EQ(report.shapes[0], OnlyShape(*floor));
    EXPECT_NEAR(report.normals[0].y, 1.0f, 1e-3f);
    EXPECT_EQ(OnlyShape(*controller->getActor())->getGeometryType(), PxGeometryType::eCAPSULE);
    EXPECT_NEAR(controller->getActor()->getGlobalPose().p.y, controller->getPosition().y, 1e-5);
}

// The gap runs from the mesh at y = 0.5 to the underside of the box at 4 - 0.5 = 3.5, so a capsule
// that keeps 1.08 from each can stand between 1.58 and 2.42.
TEST_F(ControllerTest, ATriangleMeshFloorCarriesTheControllerAndACeilingStopsItAbove)
{
    PxCooking* cooking =
        PxCreateCooking(PX_PHYSICS_VERSION, *foundation, PxCookingParams(PxTolerancesScale()));
    const std::vector<PxVec3> points{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that their normals point up, towards the controller that comes
    // down on them: for 0, 2, 1 the cross product of the edges (10, 0, 10) and (10, 0, 0) is (0,
    // 100, 0).
    const std::vector<PxU16> indices{0, 2, 1, 0, 3, 2};
    PxTriangleMeshDesc mesh;
    mesh.points.count = 4;
    mesh.points.stride = sizeof(PxVec3);
    mesh.points.data = points.data();
    mesh.triangles.count = 2;
    mesh.triangles.stride = 3 * sizeof(PxU16);
    mesh.triangles.data = indices.data();
    mesh.flags = PxMeshFlag::e16_BIT_INDICES;
    CookedBytes bytes;
    ASSERT_TRUE(cooking->cookTriangleMesh(mesh, bytes));
    PxTriangleMesh* triangles = physics->createTriangleMesh(bytes);
    ASSERT_NE(triangles, nullptr);
    PxRigidStatic* platform = physics->createRigidStatic(PxTransform(PxVec3(0.0f, 0.5f, 0.0f)));
    platform->createShape(PxTriangleMeshGeometry(triangles), *material);
    scene->addActor(*platform);
    actors.insert(actors.begin(), platform);
    addStaticBox(*scene, PxVec3(0.0f, 4.0f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));

    PxController* controller = standing(PxVec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(controller->move(PxVec3(0.0f, -2.0f, 0.0f), 0.001f, 1.0f / 60.0f, PxControllerFilters()),
              PxControllerCollisionFlags(PxControllerCollisionFlag::eCOLLISION_DOWN));
    EXPECT_NEAR(controller->getPosition().y, 0.5 + kRestingHeight, 0.005);
    // Counted before the upward move, which would add the ceiling to the same report.
    ASSERT_EQ(report.shapes.size(), 1u);
    EXPECT_EQ(report.shapes[0], OnlyShape(*platform));
    EXPECT_NEAR(report.normals[0].y, 1.0f, 1e-3f);

    // From 1.58 a move of 3 would reach 4.58; the ceiling holds it at 3.5 - 1.08 = 2.42.
    EXPECT_EQ(controller->move(PxVec3(0.0f, 3.0f, 0.0f), 0.001f, 1.0f / 60.0f, PxControllerFilters()),
              PxControllerCollisionFlags(PxControllerCollisionFlag::eCOLLISION_UP));
    EXPECT_NEAR(controller->getPosition().y, 3.5 - kRestingHeight, 0.005);
    // The platform still uses the mesh here. Its shape holds a reference of its own, so this gives
    // up only the one from creation.
    triangles->release();
    cooking->release();
}

// The controller starts a millimetre above its resting height and moves down by 0.05, so the floor
// is met as well as the wall. That is why both the side and the down flag are expected.
TEST_F(ControllerTest, AMoveIntoAWallSlidesAlongItReportingEachShapeOnce)
{
    PxRigidStatic* wall = addStaticBox(*scene, PxVec3(2.0f, 2.0f, 0.0f), PxVec3(0.5f, 2.0f, 5.0f));
    PxController* controller = standing(PxVec3(0.0f, kRestingHeight + 0.001f, 0.0f));
    const PxControllerCollisionFlags flags =
        controller->move(PxVec3(3.0f, -0.05f, 1.0f), 0.001f, 1.0f / 60.0f, PxControllerFilters());

    EXPECT_TRUE(flags.isSet(PxControllerCollisionFlag::eCOLLISION_SIDES));
    EXPECT_TRUE(flags.isSet(PxControllerCollisionFlag::eCOLLISION_DOWN));
    // The wall's near face is at 2 - 0.5 = 1.5 and the capsule keeps its radius and contact offset
    // away, 0.3 + 0.08, so x ends at 1.12. The motion along z is not lost to the wall and reaches
    // its full 1.0.
    EXPECT_NEAR(controller->getPosition().x, 1.5 - 0.38, 0.005);
    EXPECT_NEAR(controller->getPosition().z, 1.0, 0.01);
    EXPECT_EQ(std::set<const PxShape*>(report.shapes.begin(), report.shapes.end()),
              (std::set<const PxShape*>{OnlyShape(*wall), OnlyShape(*floor)}));
    // The set above would hide repeats; the length of the list shows that neither shape was
    // reported twice within the move.
    EXPECT_EQ(report.shapes.size(), 2u);
}

// The step offset is 0.3, so a block of 0.2 is climbed and one of 0.45 is not. The block's near
// face is at x = 1, and 25 moves of 0.1 ask for 2.5 in all, enough to end well on top of it.
TEST_F(ControllerTest, StepsWithinTheStepOffsetAreClimbedAndHigherOnesStop)
{
    struct Case
    {
        PxReal height;
        bool climbed;
    };
    for (const Case& step : {Case{0.2f, true}, Case{0.45f, false}})
    {
        SCOPED_TRACE(step.height);
        PxRigidStatic* block = addStaticBox(*scene, PxVec3(3.0f, step.height / 2.0f, 0.0f),
                                            PxVec3(2.0f, step.height / 2.0f, 2.0f));
        PxController* controller = standing(PxVec3(0.0f, kRestingHeight + 0.001f, 0.0f));
        walk(*controller, PxVec3(0.1f, -0.02f, 0.0f), 25);
        if (step.climbed)
        {
            EXPECT_GT(controller->getPosition().x, 2.0);
            EXPECT_NEAR(controller->getPosition().y, step.height + kRestingHeight, 0.005);
        }
        else
        {
            // A blocked capsule can't bring its centre closer to the face at x = 1 than its
            // radius, 0.3.
            EXPECT_LT(controller->getPosition().x, 1.0 - 0.3);
            EXPECT_NEAR(controller->getPosition().y, kRestingHeight, 0.005);
        }
        // The next case starts from the same place, so both the controller and the block have to
        // be out of the scene first.
        controller->release();
        scene->removeActor(*block);
    }
}

// The limit is 45 degrees, with one ramp on either side of it. Each case has a scene and a manager
// of its own, so the ramp of the first is not in the way of the second.
TEST_F(ControllerTest, SlopesSteeperThanTheLimitAreNotWalkedUp)
{
    struct Case
    {
        PxReal degrees;
        bool walkedUp;
    };
    for (const Case& slope : {Case{25.0f, true}, Case{60.0f, false}})
    {
        SCOPED_TRACE(slope.degrees);
        PxScene* rampScene = makeScene(dispatcher);
        addStaticBox(*rampScene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(20.0f, 0.5f, 20.0f));
        addRamp(*rampScene, slope.degrees);
        PxControllerManager* rampManager = PxCreateControllerManager(*rampScene);
        PxController* controller =
            rampManager->createController(description(PxVec3(0.0f, kRestingHeight, 0.0f)));
        // Asks for 3.0 along x in all, while the ramp begins at x = 1. At 25 degrees the rise is
        // about 0.47 for each unit of x, so the half unit expected below leaves room for what is
        // lost on the way.
        walk(*controller, PxVec3(0.1f, -0.02f, 0.0f), 30);
        if (slope.walkedUp)
            EXPECT_GT(controller->getPosition().y, kRestingHeight + 0.5);
        else
            EXPECT_LT(controller->getPosition().y, kRestingHeight + 0.1);
        rampManager->release();
    }
}

// Each run builds its scene, manager and controller anew in the same order, then makes 50 equal
// moves that fall, drift sideways and meet the ramp. The ends are compared exactly, since a
// tolerance would hide small differences between the runs.
TEST_F(ControllerTest, TheSameMovesInTheSameSceneEndBitForBit)
{
    std::vector<PxExtendedVec3> ends;
    for (int run = 0; run < 2; ++run)
    {
        PxScene* rampScene = makeScene(dispatcher);
        addStaticBox(*rampScene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(20.0f, 0.5f, 20.0f));
        addStaticBox(*rampScene, PxVec3(3.0f, 0.1f, 0.0f), PxVec3(0.5f, 0.1f, 0.5f));
        addRamp(*rampScene, 30.0f);
        PxControllerManager* rampManager = PxCreateControllerManager(*rampScene);
        PxController* controller = rampManager->createController(description(PxVec3(0.0f, 3.0f, 0.3f)));
        walk(*controller, PxVec3(0.07f, -0.1f, 0.013f), 50);
        ends.push_back(controller->getPosition());
        rampManager->release();
    }
    EXPECT_EQ(ends[0].x, ends[1].x);
    EXPECT_EQ(ends[0].y, ends[1].y);
    EXPECT_EQ(ends[0].z, ends[1].z);
}

// Tries three filters in turn: one that drops the wall, the same one with another controller in
// the way, and one that lets controllers through as well.
TEST_F(ControllerTest, FiltersDecideWhatBlocks)
{
    PxRigidStatic* wall = addStaticBox(*scene, PxVec3(2.0f, 2.0f, 0.0f), PxVec3(0.5f, 2.0f, 5.0f));
    PxController* mover = standing(PxVec3(0.0f, kRestingHeight + 0.001f, 0.0f));
    PxController* other = standing(PxVec3(0.0f, kRestingHeight + 0.001f, 3.0f));

    DroppingFilter dropWall;
    dropWall.dropped.insert(OnlyShape(*wall));
    PxControllerFilters passWall(nullptr, &dropWall);
    // Without the filter the wall's face at 1.5 would stop this move; with it the full 4.0 is
    // covered.
    mover->move(PxVec3(4.0f, 0.0f, 0.0f), 0.001f, 1.0f / 60.0f, passWall);
    EXPECT_NEAR(mover->getPosition().x, 4.0, 1e-4);

    // Heads from (4, 0) for (0, 3) in x and z, just where the other controller stands. The filter
    // still drops only the wall, so the other controller blocks.
    const PxControllerCollisionFlags flags =
        mover->move(PxVec3(-4.0f, 0.0f, 3.0f), 0.001f, 1.0f / 60.0f, passWall);
    EXPECT_TRUE(flags.isSet(PxControllerCollisionFlag::eCOLLISION_SIDES));
    EXPECT_EQ(report.controllers, std::vector<const PxController*>{other});
    // Two radii of 0.3 and one contact offset of 0.08 keep the centres at least 0.68 apart, less
    // 0.005 of tolerance.
    EXPECT_GT(std::hypot(mover->getPosition().x, mover->getPosition().z - 3.0), 0.6 + 0.08 - 0.005);

    ControllersPassThrough passControllers;
    PxControllerFilters passBoth(nullptr, &dropWall, &passControllers);
    // Starts 1.0 to the side of the other controller and moves 2.0 across it, so ending at -1.0
    // means having passed right through.
    mover->setPosition(PxExtendedVec3(1.0, kRestingHeight + 0.001, 3.0));
    mover->move(PxVec3(-2.0f, 0.0f, 0.0f), 0.001f, 1.0f / 60.0f, passBoth);
    EXPECT_NEAR(mover->getPosition().x, -1.0, 1e-4);
}

// A step offset may be as large as the whole capsule, 2 * 0.3 + 1.4 = 2.0, and no larger: 2.01 is
// refused and 2.0 accepted.
TEST_F(ControllerTest, TheManagerMakesControllersOnlyFromValidDescriptorsAndEndsThemAll)
{
    PxCapsuleControllerDesc tooHighStep = description(PxVec3(0.0f, 2.0f, 0.0f));
    tooHighStep.stepOffset = 2.0f * 0.3f + 1.4f + 0.01f;
    EXPECT_EQ(manager->createController(tooHighStep), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "descriptor is not valid"));

    PxCapsuleControllerDesc highestStep = description(PxVec3(0.0f, 2.0f, 0.0f));
    highestStep.stepOffset = 2.0f * 0.3f + 1.4f;
    EXPECT_NE(manager->createController(highestStep), nullptr);
    standing(PxVec3(3.0f, 2.0f, 0.0f));
    // The refused descriptor left nothing behind, so only the two controllers made after it count,
    // each with one dynamic actor in the scene.
    EXPECT_EQ(manager->getNbControllers(), 2u);
    EXPECT_EQ(scene->getNbActors(PxActorTypeSelectionFlag::eRIGID_DYNAMIC), 2u);

    PxController* resized = manager->getController(1);
    const PxExtendedVec3 before = resized->getPosition();
    // A displacement that is not finite is refused as a whole: no flags, an error, and the
    // position as it was.
    EXPECT_EQ(resized->move(PxVec3(NAN, 0.0f, 0.0f), 0.001f, 1.0f / 60.0f, PxControllerFilters()),
              PxControllerCollisionFlags());
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "displacement must be finite"));
    EXPECT_EQ(resized->getPosition().x, before.x);
    EXPECT_FALSE(resized->setPosition(PxExtendedVec3(0.0, INFINITY, 0.0)));
    EXPECT_TRUE(resized->setRadius(0.5f));
    EXPECT_FALSE(resized->setHeight(0.0f));
    PxCapsuleGeometry capsule;
    ASSERT_TRUE(OnlyShape(*resized->getActor())->getCapsuleGeometry(capsule));
    // The actor's capsule is 0.8 times the controller's size. The new radius gives 0.5 * 0.8 =
    // 0.4, and as the height of 0 was refused, the old one still gives 0.7 * 0.8 = 0.56.
    EXPECT_FLOAT_EQ(capsule.radius, 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(capsule.halfHeight, 0.7f * 0.8f);

    // Releasing the manager takes its controllers and their actors out of the scene. A new manager
    // is made at once because TearDown releases whatever this member holds.
    manager->release();
    manager = PxCreateControllerManager(*scene);
    EXPECT_EQ(scene->getNbActors(PxActorTypeSelectionFlag::eRIGID_DYNAMIC), 0u);
}
} // namespace
} // namespace kit_tests
