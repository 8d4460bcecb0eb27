// The physics manager's fixed step beside Bullet driven directly: 1,000 unit boxes (a rigid body and a box
// collider each, no scripts) falling onto a ground box collider, stepped by 0.02 s. The engine side runs
// PhysicsManager::SimulateFixedStep, which steps the kit's scene and writes every awake body's pose into its
// transform; the peer steps a btDiscreteDynamicsWorld of the same shapes, masses, frictions, solver
// iterations, sleep thresholds and damping and copies each body's pose into an array after every step. Each
// round builds both scenes afresh and times 50 steps while the boxes fall, then 50 steps after 250 more have
// let the pile settle; the two sides alternate in one process.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kBoxesPerSide = 10;
constexpr int kBoxCount = kBoxesPerSide * kBoxesPerSide * kBoxesPerSide;
constexpr float kStep = 0.02f;
constexpr int kTimedSteps = 50;
constexpr int kSettleSteps = 250;
constexpr int kRounds = 15;
constexpr double kTarget = 1.2;
// What the engine gives a body and a shape: the manager's solver count and sleep threshold (as a speed,
// sqrt(2 x 0.005)), the body's angular drag, material 0's friction (Bullet multiplies the two frictions, so
// the ground has 1), the scene's bounce threshold.
constexpr int kSolverIterations = 6;
constexpr float kSleepSpeed = 0.1f;
constexpr float kAngularDamping = 0.05f;
constexpr float kFriction = 0.6f;
constexpr float kBounceThreshold = 2.0f;

Vector3f BoxPosition(int index)
{
    const int x = index % kBoxesPerSide;
    const int z = (index / kBoxesPerSide) % kBoxesPerSide;
    const int y = index / (kBoxesPerSide * kBoxesPerSide);
    return Vector3f(1.5f * static_cast<float>(x - kBoxesPerSide / 2), 1.0f + 1.5f * static_cast<float>(y),
                    1.5f * static_cast<float>(z - kBoxesPerSide / 2));
}

// Seconds of the falling and the settled steps, and the boxes' mean height at the end.
struct Round
{
    double falling;
    double settled;
    double meanHeight;
};

template <typename Step> double TimeSteps(int steps, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

GameObject& NewObject(const Vector3f& position, const Vector3f& scale)
{
    auto* gameObject = Produce<GameObject>();
    gameObject->Reset();
    auto* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    transform->SetLocalPosition(position);
    transform->SetLocalScale(scale);
    gameObject->Activate();
    return *gameObject;
}

void RegisterPhysicsClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTimeManagerClass();
    RegisterPhysicMaterialClass();
    RegisterPhysicsManagerClass();
    RegisterRigidbodyClass();
    RegisterColliderClass();
    RegisterBoxColliderClass();
}

Round RunEngine()
{
    StartObjectModel(&RegisterPhysicsClasses);
    PostInitializeAllClasses();
    auto* time = Produce<TimeManager>();
    time->Reset();
    SetManagerInSlot(kTimeManagerSlot, time);
    auto* manager = Produce<PhysicsManager>();
    SetManagerInSlot(kPhysicsManagerSlot, manager);
    manager->AwakeFromLoad(kAwakePlain);

    GameObject& ground = NewObject(Vector3f(0.0f, -0.5f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    auto* groundBox = Produce<BoxCollider>();
    groundBox->Reset();
    groundBox->SetSize(Vector3f(100.0f, 1.0f, 100.0f));
    ground.AddComponentInternal(groundBox);
    std::vector<Transform*> boxes;
    for (int index = 0; index < kBoxCount; ++index)
    {
        GameObject& box = NewObject(BoxPosition(index), Vector3f(1.0f, 1.0f, 1.0f));
        auto* body = Produce<Rigidbody>();
        body->Reset();
        box.AddComponentInternal(body);
        auto* collider = Produce<BoxCollider>();
        collider->Reset();
        box.AddComponentInternal(collider);
        boxes.push_back(box.GetTransformComponent());
    }
    const auto step = [manager] { manager->SimulateFixedStep(); };
    Round round{};
    round.falling = TimeSteps(kTimedSteps, step);
    TimeSteps(kSettleSteps, step);
    round.settled = TimeSteps(kTimedSteps, step);
    double height = 0.0;
    for (Transform* box : boxes)
        height += box->GetPosition().y;
    round.meanHeight = height / kBoxCount;

    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    StopObjectModel();
    return round;
}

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
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &groundShape));
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    ground.setFriction(1.0f);
    world.addRigidBody(&ground);

    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    for (int index = 0; index < kBoxCount; ++index)
    {
        const Vector3f at = BoxPosition(index);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape,
                                                      btVector3(1.0f, 1.0f, 1.0f) / 6.0f);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
        info.m_friction = kFriction;
        info.m_angularDamping = kAngularDamping;
        info.m_linearSleepingThreshold = kSleepSpeed;
        info.m_angularSleepingThreshold = kSleepSpeed;
        boxes.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(boxes.back().get());
    }
    std::vector<float> poses(static_cast<size_t>(kBoxCount) * 7);
    const auto step = [&]
    {
        world.stepSimulation(kStep, 0, kStep);
        float* out = poses.data();
        for (const auto& box : boxes)
        {
            const btTransform& pose = box->getWorldTransform();
            const btQuaternion rotation = pose.getRotation();
            *out++ = pose.getOrigin().x();
            *out++ = pose.getOrigin().y();
            *out++ = pose.getOrigin().z();
            *out++ = rotation.x();
            *out++ = rotation.y();
            *out++ = rotation.z();
            *out++ = rotation.w();
        }
    };
    Round round{};
    round.falling = TimeSteps(kTimedSteps, step);
    TimeSteps(kSettleSteps, step);
    round.settled = TimeSteps(kTimedSteps, step);
    double height = 0.0;
    for (int index = 0; index < kBoxCount; ++index)
        height += poses[static_cast<size_t>(index) * 7 + 1];
    round.meanHeight = height / kBoxCount;
    for (auto& box : boxes)
        world.removeRigidBody(box.get());
    world.removeRigidBody(&ground);
    return round;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintSide(const char* name, const std::vector<double>& seconds)
{
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    std::printf("  %-36s median %8.2f ms   spread %8.2f .. %8.2f ms\n", name, Median(seconds) * 1e3,
                *low * 1e3, *high * 1e3);
}

bool PrintComparison(const char* phase, const std::vector<double>& engine, const std::vector<double>& bullet)
{
    std::printf("%s, %d steps:\n", phase, kTimedSteps);
    PrintSide("PhysicsManager::SimulateFixedStep", engine);
    PrintSide("Bullet stepSimulation + pose copy", bullet);
    return bench_figures::PrintRatioOfMedians(std::string("engine / Bullet, ") + phase, engine, bullet,
                                              kTarget);
}
} // namespace

int main()
{
    std::vector<double> engineFalling, engineSettled, bulletFalling, bulletSettled;
    double engineHeight = 0.0, bulletHeight = 0.0;
    for (int round = 0; round < kRounds; ++round)
    {
        const Round ours = RunEngine();
        const Round peer = RunBullet();
        engineFalling.push_back(ours.falling);
        engineSettled.push_back(ours.settled);
        bulletFalling.push_back(peer.falling);
        bulletSettled.push_back(peer.settled);
        engineHeight = ours.meanHeight;
        bulletHeight = peer.meanHeight;
    }
    std::printf("1,000 boxes onto a ground collider, steps of %.2f s, %d alternated rounds\n", kStep,
                kRounds);
    const bool falling = PrintComparison("while the boxes fall", engineFalling, bulletFalling);
    const bool settled = PrintComparison("after the pile settled", engineSettled, bulletSettled);
    std::printf("mean height at the end: engine %.4f, Bullet %.4f\n", engineHeight, bulletHeight);
    std::printf("overall: %s\n", falling && settled ? "met" : "missed");
    return 0;
}
