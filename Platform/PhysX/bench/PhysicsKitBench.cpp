// The physics kit beside Bullet called directly: 1,000 boxes falling onto a static ground, 50 steps of
// 0.02 s, through the kit's simulate and fetchResults (the step as one task, run at once on this thread) and
// through btDiscreteDynamicsWorld::stepSimulation on a world built the way the kit builds its own (the same
// solver iterations, sleep thresholds, damping, friction and bounce threshold). The two sides alternate in
// one process; each round builds its world afresh and times only the steps.
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/bench/KitBenchCallbacks.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using namespace physx;
using namespace kit_bench;

// Used along all three axes, so 10 gives 1,000 boxes.
constexpr int kBoxesPerSide = 10;
constexpr int kSteps = 50;
constexpr float kStep = 0.02f;
constexpr int kRounds = 15;
constexpr double kTarget = 1.1;
// What the kit gives a body and a scene unless told otherwise.
constexpr int kSolverIterations = 4;
constexpr float kSleepSpeed = 0.1f; // sqrt(2 * 0.005)
constexpr float kAngularDamping = 0.05f;
constexpr float kBounceThreshold = 2.0f;
constexpr float kFriction = 0.6f;

btVector3 BoxPosition(int index)
{
    const int x = index % kBoxesPerSide;
    const int z = (index / kBoxesPerSide) % kBoxesPerSide;
    const int y = index / (kBoxesPerSide * kBoxesPerSide);
    return btVector3(1.5f * static_cast<float>(x - kBoxesPerSide / 2), 1.0f + 1.5f * static_cast<float>(y),
                     1.5f * static_cast<float>(z - kBoxesPerSide / 2));
}

// Seconds for the steps, and the boxes' mean height after them (both sides must agree on the motion).
struct Round
{
    double seconds;
    double meanHeight;
};

// Building and tearing down stay outside the clock. The dispatcher is a local that the scene
// refers to, so the scene is released before this returns.
Round RunKit(PxPhysics& physics, PxMaterial& material)
{
    InlineDispatcher dispatcher;
    PxSceneDesc description(physics.getTolerancesScale());
    description.gravity = PxVec3(0.0f, -9.81f, 0.0f);
    description.filterShader = &SolidPairs;
    description.cpuDispatcher = &dispatcher;
    PxScene* scene = physics.createScene(description);
    PxRigidStatic* ground = physics.createRigidStatic(PxTransform(PxVec3(0.0f, -0.5f, 0.0f)));
    // With the actor's centre at -0.5 and a half height of 0.5, the ground's top lies at y = 0, as
    // it does on the Bullet side.
    ground->createShape(PxBoxGeometry(50.0f, 0.5f, 50.0f), material);
    scene->addActor(*ground);
    std::vector<PxRigidDynamic*> boxes;
    for (int index = 0; index < kBoxesPerSide * kBoxesPerSide * kBoxesPerSide; ++index)
    {
        const btVector3 at = BoxPosition(index);
        PxRigidDynamic* box = physics.createRigidDynamic(PxTransform(PxVec3(at.x(), at.y(), at.z())));
        box->createShape(PxBoxGeometry(0.5f, 0.5f, 0.5f), material);
        box->setMass(1.0f);
        // The inertia of a solid cube of mass 1 and side 1: (1 + 1) / 12 = 1/6 about each axis.
        // The Bullet side is given the same value.
        box->setMassSpaceInertiaTensor(PxVec3(1.0f / 6.0f));
        scene->addActor(*box);
        boxes.push_back(box);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step)
    {
        // Each simulate is paired with a fetchResults that waits for the step to finish, so both
        // calls belong to the timed cost of one step.
        scene->simulate(kStep);
        scene->fetchResults(true);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double height = 0.0;
    for (PxRigidDynamic* box : boxes)
    {
        // The height has to be read before the box is released in the same pass.
        height += box->getGlobalPose().p.y;
        box->release();
    }
    ground->release();
    scene->release();
    return {seconds, height / static_cast<double>(boxes.size())};
}

// Mirrors RunKit with Bullet's own types. The bodies and shapes are declared after the world and
// are destroyed before it, which is why the bodies are removed from it explicitly once the clock
// has stopped.
Round RunBullet()
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world.getSolverInfo().m_numIterations = kSolverIterations;
    world.getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;

    btBoxShape groundShape(btVector3(50.0f, 0.5f, 50.0f));
    // A mass of zero makes the body static in Bullet.
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &groundShape));
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    // Bullet multiplies the frictions of two touching bodies by default, so 1.0 here leaves a box
    // on the ground with its own 0.6, while two boxes get 0.36.
    ground.setFriction(1.0f);
    world.addRigidBody(&ground);

    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    for (int index = 0; index < kBoxesPerSide * kBoxesPerSide * kBoxesPerSide; ++index)
    {
        // There is no motion state, so the starting pose goes in through m_startWorldTransform and
        // is read back from the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape,
                                                      btVector3(1.0f, 1.0f, 1.0f) / 6.0f);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), BoxPosition(index));
        info.m_friction = kFriction;
        info.m_angularDamping = kAngularDamping;
        info.m_linearSleepingThreshold = kSleepSpeed;
        info.m_angularSleepingThreshold = kSleepSpeed;
        boxes.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(boxes.back().get());
    }
    const auto start = std::chrono::steady_clock::now();
    // With 0 as the maximum number of substeps, Bullet advances by exactly the time given, in one
    // step, instead of collecting time and interpolating. Each pass is thus one step of 0.02 s, as
    // in the kit.
    for (int step = 0; step < kSteps; ++step)
        world.stepSimulation(kStep, 0, kStep);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double height = 0.0;
    for (auto& box : boxes)
    {
        height += box->getWorldTransform().getOrigin().y();
        world.removeRigidBody(box.get());
    }
    world.removeRigidBody(&ground);
    return {seconds, height / static_cast<double>(boxes.size())};
}

// Takes its argument by value, so sorting leaves the caller's order of rounds alone. It needs at
// least one value; with 15 rounds it returns the eighth smallest, and for an even count the upper
// of the middle two.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Expects at least one round, because the iterators to the smallest and largest time are
// dereferenced. Times arrive in seconds and are printed in milliseconds.
void PrintSide(const char* name, const std::vector<double>& seconds)
{
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    std::printf("%-28s median %8.2f ms   spread %8.2f .. %8.2f ms\n", name, Median(seconds) * 1e3, *low * 1e3,
                *high * 1e3);
}
} // namespace

int main()
{
    // Both callbacks are handed to the foundation and must outlive it.
    PlainAllocator allocator;
    PrintingErrors errors;
    PxFoundation* foundation = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors);
    PxPhysics* physics = PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, PxTolerancesScale());
    PxMaterial* material = physics->createMaterial(kFriction, kFriction, 0.0f);

    std::vector<double> kit;
    std::vector<double> bullet;
    double kitHeight = 0.0;
    double bulletHeight = 0.0;
    // Running the sides in turn spreads slow changes in the machine's speed over both instead of
    // loading them on one.
    for (int round = 0; round < kRounds; ++round)
    {
        const Round ours = RunKit(*physics, *material);
        const Round peer = RunBullet();
        kit.push_back(ours.seconds);
        bullet.push_back(peer.seconds);
        // Only the last round's heights are kept; they show whether the two sides simulated the
        // same motion.
        kitHeight = ours.meanHeight;
        bulletHeight = peer.meanHeight;
    }
    // The 1,000 is fixed in the text and must follow any change to kBoxesPerSide.
    std::printf("1,000 boxes onto a static ground, %d steps of %.2f s, %d alternated rounds\n", kSteps, kStep,
                kRounds);
    PrintSide("kit simulate + fetchResults", kit);
    PrintSide("Bullet stepSimulation", bullet);
    std::printf("mean height after the steps: kit %.4f, Bullet %.4f\n", kitHeight, bulletHeight);
    bench_figures::PrintRatioOfMedians("kit / Bullet", kit, bullet, kTarget);

    // Released in the reverse of the order of creation, since each object was made from the one
    // before it.
    material->release();
    physics->release();
    foundation->release();
    return 0;
}
