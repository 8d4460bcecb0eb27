// Stepping: a body falls and rests, the same way on any thread, kinematic targets, forces, mass helpers.
#include "KitFixture.h"

#include "Platform/PhysX/PxRigidBodyExt.h"
#include "Platform/PhysX/internal/SceneSimulation.h"

#include <cmath>

#include <cstring>

namespace kit_tests
{
namespace
{
struct Pose
{
    PxTransform transform;
    // Compares bits and not values, so 0.0 and -0.0 differ and the smallest rounding difference
    // counts. Pose must stay free of padding and of other members for this to hold.
    bool operator==(const Pose& other) const { return std::memcmp(this, &other, sizeof(Pose)) == 0; }
};

class SimulationTest : public KitTest
{
protected:
    // A sphere of radius 0.5 dropped from 3 onto a static box whose top is at 0; the sphere's poses.
    std::vector<Pose> dropSphere(PxCpuDispatcher& dispatcher, int steps)
    {
        // A new scene for each call, so that no state carries over from one drop to the next.
        PxScene* scene = makeScene(dispatcher);
        addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
        PxRigidDynamic* sphere = addDynamic(*scene, PxVec3(0.1f, 3.0f, 0.0f), PxSphereGeometry(0.5f));
        // The spin and the start off the centre bring friction and rolling into the run, so more
        // than a straight fall is compared.
        sphere->setAngularVelocity(PxVec3(0.0f, 0.0f, 3.0f));
        std::vector<Pose> poses;
        for (int index = 0; index < steps; ++index)
        {
            step(*scene, 1);
            poses.push_back({sphere->getGlobalPose()});
        }
        return poses;
    }
};

TEST_F(SimulationTest, FallingSphereRestsOnTheStaticBoxAlikeOnEveryDispatcher)
{
    InlineDispatcher inlineDispatcher;
    ThreadDispatcher fourThreads(4);
    const std::vector<Pose> first = dropSphere(inlineDispatcher, 240);
    const std::vector<Pose> again = dropSphere(inlineDispatcher, 240);
    const std::vector<Pose> threaded = dropSphere(fourThreads, 240);

    // At rest the centre is one radius above the box's top. The fall of 2.5 m takes about 0.7 s of
    // the 4 s.
    EXPECT_NEAR(first.back().transform.p.y, 0.5f, 0.02f);
    EXPECT_TRUE(first == again);
    // Steps on four threads must give the same bits as steps on the calling thread, so results may
    // not depend on the order in which tasks finish.
    EXPECT_TRUE(first == threaded);
}

// Boxes resting apart on one ground box, then all removed: the pairs looked at by the removals (each box
// pairs with the ground, so the ground's own list holds them all).
class RemovalGrowthTest : public SimulationTest
{
protected:
    PxU64 visitsRemoving(int boxes)
    {
        InlineDispatcher dispatcher;
        PxScene* scene = makeScene(dispatcher);
        // The side of the smallest square grid that holds all boxes: 32 for 1000 and 64 for 4000.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
        addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(side * 1.5f, 0.5f, side * 1.5f));
        std::vector<PxRigidDynamic*> bodies;
        // Centres are 2 apart and the boxes 1 wide, so neighbours leave a gap of 1 and pair with
        // the ground only. For a side of 32 the centres run from -32 to 30, within the ground's
        // half size of 48.
        for (int index = 0; index < boxes; ++index)
            bodies.push_back(addDynamic(*scene,
                                        PxVec3(static_cast<PxReal>(index % side) * 2.0f - side, 0.5f,
                                               static_cast<PxReal>(index / side) * 2.0f - side),
                                        PxBoxGeometry(0.5f, 0.5f, 0.5f)));
        // The pairs come from stepping, so the scene must be stepped before they can be counted.
        step(*scene, 2);
        kit::ShapePairs& pairs = scene->simulation().pairs();
        EXPECT_GE(pairs.size(), static_cast<size_t>(boxes));
        // The counter is read before and after the removals, so visits made while stepping are
        // left out.
        const PxU64 before = pairs.visits();
        for (PxRigidDynamic* body : bodies)
            scene->removeActor(*body);
        EXPECT_EQ(pairs.size(), 0u);
        return pairs.visits() - before;
    }
};

TEST_F(RemovalGrowthTest, RemovingFourTimesTheCollidersCostsAtMostFourTimesThePairVisits)
{
    const PxU64 thousand = visitsRemoving(1000);
    const PxU64 fourThousand = visitsRemoving(4000);
    // At least one visit for each box. Without this check a counter stuck at 0 would pass the next
    // line.
    EXPECT_GE(thousand, 1000u);
    // If each removal walked the ground's whole list, 1000 boxes would cost about 500 thousand
    // visits and 4000 about 8 million, 16 times as many. A cost per box that does not grow stays
    // within 4 times.
    EXPECT_LE(fourThousand, 4 * thousand);
}

TEST_F(SimulationTest, StepWithoutSimulateOrTwiceIsRefused)
{
    InlineDispatcher dispatcher;
    PxScene* scene = makeScene(dispatcher);
    EXPECT_FALSE(scene->fetchResults(true));

    // The held task keeps the first step open for as long as the test likes, so the second
    // simulate surely meets a running step.
    HeldDispatcher held;
    PxScene* waiting = makeScene(held);
    waiting->simulate(0.02f);
    waiting->simulate(0.02f);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_OPERATION, "still processing"));
    EXPECT_FALSE(waiting->fetchResults(false));
    // One task only: the refused simulate submitted nothing.
    ASSERT_EQ(held.held.size(), 1u);
    held.runAll();
    EXPECT_TRUE(waiting->fetchResults(false));
    // A step of zero length is refused and reported.
    scene->simulate(0.0f);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "elapsed time"));
}

TEST_F(SimulationTest, CompletionTaskRunsAfterTheStep)
{
    struct Completion : PxLightCpuTask
    {
        void run() override { done.store(true); }
        const char* getName() const override { return "Completion Task"; }
        void release() override
        {
            // The flag is set last, after the base has finished with the task. Once the test sees
            // it, no worker uses the object any more and it may leave the stack.
            PxLightCpuTask::release();
            released.store(true);
        }
        std::atomic<bool> done{false};
        std::atomic<bool> released{false};
    };
    ThreadDispatcher dispatcher(2);
    PxScene* scene = makeScene(dispatcher);
    Completion completion;
    // Gives the task its first reference, held by the test. It keeps the task from being submitted
    // until removeReference below, which must come after simulate has been given the task.
    completion.setContinuation(*scene->getTaskManager(), nullptr);
    scene->simulate(0.02f, &completion);
    completion.removeReference();
    EXPECT_TRUE(scene->fetchResults(true));
    // The dispatcher runs the task once its last reference went, then releases it.
    while (!completion.released.load())
        std::this_thread::yield();
    EXPECT_TRUE(completion.done.load());
    EXPECT_EQ(completion.getReference(), 0);
}

TEST_F(SimulationTest, KinematicBodyReachesItsTargetOverOneStepAndPushes)
{
    InlineDispatcher dispatcher;
    PxScene* scene = makeScene(dispatcher);
    scene->setGravity(PxVec3(0.0f));
    PxRigidDynamic* paddle = addDynamic(*scene, PxVec3(0.0f, 0.0f, 0.0f), PxBoxGeometry(0.5f, 0.5f, 0.5f));
    paddle->setRigidBodyFlag(PxRigidBodyFlag::eKINEMATIC, true);
    PxRigidDynamic* ball = addDynamic(*scene, PxVec3(1.2f, 0.0f, 0.0f), PxSphereGeometry(0.25f));

    // The paddle's face goes from 0.5 to 1.0 and the ball's near side is at 0.95, so they overlap
    // by 0.05 at the end of the step.
    paddle->setKinematicTarget(PxTransform(PxVec3(0.5f, 0.0f, 0.0f)));
    PxTransform target;
    EXPECT_TRUE(paddle->getKinematicTarget(target));
    step(*scene, 1, 0.1f);
    EXPECT_FLOAT_EQ(paddle->getGlobalPose().p.x, 0.5f);
    // The target is used up by the step that reaches it.
    EXPECT_FALSE(paddle->getKinematicTarget(target));
    // The contact made by the move acts on the ball in this second step.
    step(*scene, 1, 0.1f);
    EXPECT_GT(ball->getLinearVelocity().x, 0.5f);
}

TEST_F(SimulationTest, ForceModesChangeVelocityByMass)
{
    InlineDispatcher dispatcher;
    PxScene* scene = makeScene(dispatcher);
    scene->setGravity(PxVec3(0.0f));
    struct Case
    {
        PxForceMode::Enum mode;
        PxReal expectedSpeed;
    };
    // A mass of 2 pushed with 4 for one step of 0.5 s.
    for (const Case& test :
         {Case{PxForceMode::eFORCE, 1.0f}, Case{PxForceMode::eIMPULSE, 2.0f},
          Case{PxForceMode::eVELOCITY_CHANGE, 4.0f}, Case{PxForceMode::eACCELERATION, 2.0f}})
    {
        // Earlier bodies stay in the scene, so each mode gets its own height, 10 apart, and they
        // do not meet.
        PxRigidDynamic* body = addDynamic(*scene, PxVec3(0.0f, 10.0f * static_cast<PxReal>(test.mode), 0.0f),
                                          PxSphereGeometry(0.5f));
        body->setMass(2.0f);
        // Damping would slow the body within the step and blur the expected speed.
        body->setLinearDamping(0.0f);
        body->addForce(PxVec3(4.0f, 0.0f, 0.0f), test.mode);
        step(*scene, 1, 0.5f);
        EXPECT_NEAR(body->getLinearVelocity().x, test.expectedSpeed, 1e-4f) << "mode " << test.mode;
    }
    PxRigidDynamic* kinematic = addDynamic(*scene, PxVec3(0.0f, -10.0f, 0.0f), PxSphereGeometry(0.5f));
    kinematic->setRigidBodyFlag(PxRigidBodyFlag::eKINEMATIC, true);
    // A kinematic body follows its targets, so a force on it is refused and reported.
    kinematic->addForce(PxVec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_OPERATION, "addForce"));
}

TEST_F(SimulationTest, MassAndInertiaFollowTheSimulationShapes)
{
    PxRigidDynamic* body = physics->createRigidDynamic(PxTransform(PxVec3(0.0f)));
    actors.push_back(body);
    PxShape* box = body->createShape(PxBoxGeometry(1.0f, 0.5f, 0.25f), *material);
    box->setLocalPose(PxTransform(PxVec3(0.0f, 2.0f, 0.0f)));
    // The trigger sphere is large and centred on the body's origin. If it counted, the centre of
    // mass would move away from y = 2; the false below leaves it out.
    body->createShape(PxSphereGeometry(3.0f), *material, PxShapeFlag::eTRIGGER_SHAPE);

    ASSERT_TRUE(PxRigidBodyExt::setMassAndUpdateInertia(*body, 12.0f, nullptr, false));
    EXPECT_FLOAT_EQ(body->getMass(), 12.0f);
    EXPECT_NEAR(body->getCMassLocalPose().p.y, 2.0f, 1e-6f);
    // A box of sides 2, 1 and 0.5 and mass 12: (b^2 + c^2), (a^2 + c^2), (a^2 + b^2).
    const PxVec3 inertia = body->getMassSpaceInertiaTensor();
    const PxQuat axes = body->getCMassLocalPose().q;
    // The tensor is given along the principal axes, which may come in another order than the
    // body's. Each axis is turned back and its sign dropped, which gives the body's own x, y and z
    // as long as the two frames differ by quarter turns.
    const PxVec3 inBodyFrame =
        (axes.rotate(PxVec3(inertia.x, 0, 0)).abs() + axes.rotate(PxVec3(0, inertia.y, 0)).abs() +
         axes.rotate(PxVec3(0, 0, inertia.z)).abs());
    // The factor is mass / 12 = 1, so the values are 1 + 0.25, 4 + 0.25 and 4 + 1.
    EXPECT_NEAR(inBodyFrame.x, 1.25f, 1e-4f);
    EXPECT_NEAR(inBodyFrame.y, 4.25f, 1e-4f);
    EXPECT_NEAR(inBodyFrame.z, 5.0f, 1e-4f);
    EXPECT_EQ(body->getConcreteType(), PxConcreteType::eRIGID_DYNAMIC);
}

TEST_F(SimulationTest, SleepingBodyWakesWhenMovedAndCountsByKind)
{
    InlineDispatcher dispatcher;
    PxScene* scene = makeScene(dispatcher);
    addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    PxRigidDynamic* box = addDynamic(*scene, PxVec3(0.0f, 0.5f, 0.0f), PxBoxGeometry(0.5f, 0.5f, 0.5f));
    // The box starts at rest on the ground, and 5 s without motion are enough for it to fall
    // asleep.
    step(*scene, 300);
    EXPECT_TRUE(box->isSleeping());
    box->setGlobalPose(PxTransform(PxVec3(0.0f, 3.0f, 0.0f)));
    EXPECT_FALSE(box->isSleeping());
    EXPECT_EQ(scene->getNbActors(PxActorTypeSelectionFlag::eRIGID_STATIC), 1u);
    EXPECT_EQ(scene->getNbActors(PxActorTypeSelectionFlag::eRIGID_DYNAMIC), 1u);
    EXPECT_EQ(scene->getNbActors(PxActorTypeSelectionFlag::eRIGID_STATIC |
                                 PxActorTypeSelectionFlag::eRIGID_DYNAMIC),
              2u);
    scene->removeActor(*box);
    EXPECT_EQ(scene->getNbActors(PxActorTypeSelectionFlag::eRIGID_DYNAMIC), 0u);
    // Removal takes the box out of the scene but does not destroy it; TearDown still releases it.
    EXPECT_EQ(box->getScene(), nullptr);
}

TEST_F(SimulationTest, DisabledGravityLeavesTheBodyFloating)
{
    InlineDispatcher dispatcher;
    PxScene* scene = makeScene(dispatcher);
    PxRigidDynamic* body = addDynamic(*scene, PxVec3(0.0f, 5.0f, 0.0f), PxSphereGeometry(0.5f));
    body->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, true);
    step(*scene, 30);
    EXPECT_FLOAT_EQ(body->getGlobalPose().p.y, 5.0f);
    body->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, false);
    step(*scene, 30);
    // Half a second of free fall is about 1.2 m, which takes the body from 5 to below 4.
    EXPECT_LT(body->getGlobalPose().p.y, 4.0f);
}
} // namespace
} // namespace kit_tests

namespace kit_tests
{
namespace
{
TEST_F(SimulationTest, BodyOfSeveralShapesRestsOnAllOfThemAndItsTriggerFollows)
{
    InlineDispatcher dispatcher;
    PxScene* scene = makeScene(dispatcher);
    addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(10.0f, 0.5f, 10.0f));
    PxRigidDynamic* body = physics->createRigidDynamic(PxTransform(PxVec3(0.0f, 2.0f, 0.0f)));
    actors.push_back(body);
    PxShape* left = body->createShape(PxBoxGeometry(0.5f, 0.5f, 0.5f), *material);
    left->setLocalPose(PxTransform(PxVec3(-2.0f, 0.0f, 0.0f)));
    PxShape* right = body->createShape(PxBoxGeometry(0.5f, 0.5f, 0.5f), *material);
    right->setLocalPose(PxTransform(PxVec3(2.0f, 0.0f, 0.0f)));
    PxShape* sensor = body->createShape(PxSphereGeometry(0.5f), *material,
                                        PxShapeFlag::eTRIGGER_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE);
    sensor->setLocalPose(PxTransform(PxVec3(0.0f, 3.0f, 0.0f)));
    PxRigidBodyExt::setMassAndUpdateInertia(*body, 2.0f);
    // Added once its shapes, their local poses and the mass are set, so the first step sees the
    // finished body.
    scene->addActor(*body);
    step(*scene, 180);

    const PxTransform pose = body->getGlobalPose();
    EXPECT_NEAR(pose.p.y, 0.5f, 0.03f);
    EXPECT_NEAR(pose.p.x, 0.0f, 0.03f);
    // A w above 0.999 allows a tilt of about 5 degrees. The body stands on two boxes at x = -2 and
    // 2 with nothing between, so losing the contacts of one would tip it over.
    EXPECT_GT(pose.q.w, 0.999f);
    PxRaycastBuffer hit;
    ASSERT_TRUE(scene->raycast(PxVec3(0.0f, 3.5f, -5.0f), PxVec3(0.0f, 0.0f, 1.0f), 10.0f, hit));
    EXPECT_EQ(hit.block.shape, sensor);
    // The sensor sits 3 above the body, at 3.5 once it rests. The ray starts 5 away and meets the
    // sphere of radius 0.5 at 4.5.
    EXPECT_NEAR(hit.block.distance, 4.5f, 0.05f);
}

TEST_F(SimulationTest, ContinuousDetectionStopsAFastSphereAtAThinWall)
{
    InlineDispatcher dispatcher;
    // Filled in by hand and not through makeScene, which would add gravity.
    PxSceneDesc description(physics->getTolerancesScale());
    description.filterShader = &TestShader;
    description.filterShaderData = &shader;
    description.cpuDispatcher = &dispatcher;
    description.flags = PxSceneFlag::eENABLE_CCD;
    struct Case
    {
        bool continuous;
        bool passes;
    };
    for (const Case& test : {Case{false, true}, Case{true, false}})
    {
        PxScene* scene = physics->createScene(description);
        scenes.push_back(scene);
        addStaticBox(*scene, PxVec3(5.0f, 0.0f, 0.0f), PxVec3(0.05f, 5.0f, 5.0f));
        PxRigidDynamic* bullet = addDynamic(*scene, PxVec3(0.0f), PxSphereGeometry(0.1f));
        // The scene has its flag on in both runs, so the body's flag alone makes the difference.
        bullet->setRigidBodyFlag(PxRigidBodyFlag::eENABLE_CCD, test.continuous);
        // 200 m/s is 3.33 m in a step of 1/60 s: the sphere stands at 3.33 and then at 6.67, and
        // neither place touches the wall at 5, which is 0.1 thick. Without continuous detection it
        // jumps across.
        bullet->setLinearVelocity(PxVec3(200.0f, 0.0f, 0.0f));
        step(*scene, 3);
        EXPECT_EQ(bullet->getGlobalPose().p.x > 5.0f, test.passes) << "continuous " << test.continuous;
    }
}
} // namespace
} // namespace kit_tests
