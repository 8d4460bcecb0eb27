// The physics manager's fixed step beside Bullet driven directly: 250, 1,000 and 4,000 unit boxes (a rigid
// body and a box collider each, no scripts) falling onto a ground box collider, stepped by 0.02 s. The engine
// side runs PhysicsManager::SimulateFixedStep, which steps the kit's scene and writes every awake body's pose
// into its transform; the peer steps a btDiscreteDynamicsWorld of the same shapes, masses, solver iterations,
// sleep thresholds and damping and copies each body's pose into an array after every step. The friction and
// restitution the contact points of both worlds combined are read back and must be equal. Each round builds
// both scenes afresh and times 50 steps while the boxes fall. The settled pile is the engine's after 300
// steps, taken once: every box's pose, velocities and sleeping state. Each round then builds both scenes from
// that one pile, lets 10 steps find the contacts again and times 50 steps more, so that both sides step the
// same pile (their contacts and awake bodies are printed). Times are the process's CPU time (the step is
// single-threaded); the side that runs first alternates, after one round of each side that is not timed
// (the heap and the pages the scenes use are then the program's already).
#include "Platform/PhysX/internal/SceneSimulation.h"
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
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr int kBoxCounts[] = {250, 1000, 4000};
constexpr float kStep = 0.02f;
constexpr int kTimedSteps = 50;
constexpr int kSettleSteps = 250;
constexpr int kContactSteps = 10;
constexpr int kRounds = 9;
constexpr double kTarget = 1.2;
// What the engine gives a body and a shape: the manager's solver count and sleep threshold (as a speed,
// sqrt(2 x 0.005)), the body's angular drag, the scene's bounce threshold. The kit combines material 0's
// friction 0.6 by the average, so every point has 0.6; Bullet multiplies the two bodies' frictions, so the
// peer gives every body the root of 0.6 (the points' combined values are checked equal).
constexpr int kSolverIterations = 6;
constexpr float kSleepSpeed = 0.1f;
constexpr float kAngularDamping = 0.05f;
const float kFriction = std::sqrt(0.6f);
constexpr float kBounceThreshold = 2.0f;

// Layers of 10 x 10 boxes up to 1,000, of 20 x 20 above, 1.5 apart.
Vector3f BoxPosition(int index, int count)
{
    const int perSide = count > 1000 ? 20 : 10;
    const int x = index % perSide;
    const int z = (index / perSide) % perSide;
    const int y = index / (perSide * perSide);
    return Vector3f(1.5f * static_cast<float>(x - perSide / 2), 1.0f + 1.5f * static_cast<float>(y),
                    1.5f * static_cast<float>(z - perSide / 2));
}

// The lowest and highest friction and restitution the contact points of a world combined.
struct ContactMaterials
{
    float frictionLow = INFINITY, frictionHigh = -INFINITY;
    float restitutionLow = INFINITY, restitutionHigh = -INFINITY;
    int points = 0;

    // Equal within float rounding (the peer's products of two roots); two worlds without points are equal.
    bool operator==(const ContactMaterials& other) const
    {
        if (points == 0 || other.points == 0)
            return points == other.points;
        const auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-5f; };
        return near(frictionLow, other.frictionLow) && near(frictionHigh, other.frictionHigh) &&
               near(restitutionLow, other.restitutionLow) && near(restitutionHigh, other.restitutionHigh);
    }
};

ContactMaterials MaterialsOf(btDispatcher& dispatcher)
{
    ContactMaterials materials;
    for (int index = 0; index < dispatcher.getNumManifolds(); ++index)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(index);
        for (int point = 0; point < manifold->getNumContacts(); ++point)
        {
            const btManifoldPoint& contact = manifold->getContactPoint(point);
            materials.frictionLow = std::min(materials.frictionLow, contact.m_combinedFriction);
            materials.frictionHigh = std::max(materials.frictionHigh, contact.m_combinedFriction);
            materials.restitutionLow = std::min(materials.restitutionLow, contact.m_combinedRestitution);
            materials.restitutionHigh = std::max(materials.restitutionHigh, contact.m_combinedRestitution);
            ++materials.points;
        }
    }
    return materials;
}

// One box of a settled pile as the world holds it.
struct PileBox
{
    Vector3f position;
    Quaternionf rotation;
    btVector3 linearVelocity;
    btVector3 angularVelocity;
    int activation;
    btScalar deactivationTime;
};

// Every moving body of a world, in the world's order.
std::vector<PileBox> PileOf(btDiscreteDynamicsWorld& world)
{
    std::vector<PileBox> pile;
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int index = 0; index < objects.size(); ++index)
    {
        btRigidBody* body = btRigidBody::upcast(objects[index]);
        if (body == nullptr || body->isStaticOrKinematicObject())
            continue;
        const btTransform& pose = body->getWorldTransform();
        const btQuaternion rotation = pose.getRotation();
        pile.push_back({Vector3f(pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z()),
                        Quaternionf(rotation.x(), rotation.y(), rotation.z(), rotation.w()),
                        body->getLinearVelocity(), body->getAngularVelocity(), body->getActivationState(),
                        body->getDeactivationTime()});
    }
    return pile;
}

// The motion and sleeping state of a pile box given to a body built at its pose.
void GiveMotion(btRigidBody& body, const PileBox& box)
{
    body.setLinearVelocity(box.linearVelocity);
    body.setAngularVelocity(box.angularVelocity);
    body.forceActivationState(box.activation);
    body.setDeactivationTime(box.deactivationTime);
}

// The pile box each moving body of a world was built at, found by its position; false if one is missing.
bool GiveMotions(btDiscreteDynamicsWorld& world, const std::vector<PileBox>& pile)
{
    const auto key = [](const btVector3& at) { return std::make_tuple(at.x(), at.y(), at.z()); };
    std::map<std::tuple<float, float, float>, const PileBox*> byPosition;
    for (const PileBox& box : pile)
        byPosition[key(btVector3(box.position.x, box.position.y, box.position.z))] = &box;
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int index = 0; index < objects.size(); ++index)
    {
        btRigidBody* body = btRigidBody::upcast(objects[index]);
        if (body == nullptr || body->isStaticOrKinematicObject())
            continue;
        const auto found = byPosition.find(key(body->getWorldTransform().getOrigin()));
        if (found == byPosition.end())
            return false;
        GiveMotion(*body, *found->second);
    }
    return true;
}

// What a world holds after the settled steps: its contact manifolds and its awake moving bodies.
struct PileState
{
    int manifolds = 0;
    int awake = 0;
};

// Two worlds hold the same pile when their manifolds and awake bodies differ by at most 1 %.
bool SamePile(const PileState& a, const PileState& b)
{
    const auto near = [](int x, int y) { return std::abs(x - y) * 100 <= std::max(x, y); };
    return near(a.manifolds, b.manifolds) && near(a.awake, b.awake);
}

PileState StateOf(btDiscreteDynamicsWorld& world)
{
    PileState state;
    state.manifolds = world.getDispatcher()->getNumManifolds();
    for (const PileBox& box : PileOf(world))
        if (box.activation != ISLAND_SLEEPING)
            ++state.awake;
    return state;
}

// CPU seconds of the timed steps, the boxes' mean height at the end, the materials and the world's state.
struct Round
{
    double seconds;
    double meanHeight;
    ContactMaterials materials;
    PileState state;
};

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Step> double TimeSteps(int steps, Step step)
{
    const double start = CpuSeconds();
    for (int i = 0; i < steps; ++i)
        step();
    return CpuSeconds() - start;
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

// The box's place at the start: in the falling grid, or where the pile holds it.
Vector3f StartPosition(int index, int boxCount, const std::vector<PileBox>* pile)
{
    return pile != nullptr ? (*pile)[static_cast<size_t>(index)].position : BoxPosition(index, boxCount);
}

Quaternionf StartRotation(int index, const std::vector<PileBox>* pile)
{
    return pile != nullptr ? (*pile)[static_cast<size_t>(index)].rotation : Quaternionf::Identity();
}

// A round of the engine: from the falling grid, or from the pile (its motions given, contacts found again
// before the timing). When settledPile is given, the steps go on until the pile settles and it is kept.
Round RunEngine(int boxCount, const std::vector<PileBox>* pile, std::vector<PileBox>* settledPile)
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
    for (int index = 0; index < boxCount; ++index)
    {
        GameObject& box = NewObject(StartPosition(index, boxCount, pile), Vector3f(1.0f, 1.0f, 1.0f));
        box.GetTransformComponent()->SetLocalRotation(StartRotation(index, pile));
        auto* body = Produce<Rigidbody>();
        body->Reset();
        box.AddComponentInternal(body);
        auto* collider = Produce<BoxCollider>();
        collider->Reset();
        box.AddComponentInternal(collider);
        boxes.push_back(box.GetTransformComponent());
    }
    btDiscreteDynamicsWorld& world = GetPhysXScene()->simulation().world();
    const auto step = [manager] { manager->SimulateFixedStep(); };
    if (pile != nullptr)
    {
        // The bodies take their new shapes (and wake) as a step would start, before they are given the
        // pile's motion and sleep.
        GetPhysXScene()->simulation().synchronize();
        if (!GiveMotions(world, *pile))
        {
            std::printf("a body of the engine's scene is not where the pile holds a box\n");
            std::exit(1);
        }
        TimeSteps(kContactSteps, step);
    }
    Round round{};
    round.seconds = TimeSteps(kTimedSteps, step);
    if (settledPile != nullptr)
    {
        TimeSteps(kSettleSteps, step);
        *settledPile = PileOf(world);
    }
    double height = 0.0;
    for (Transform* box : boxes)
        height += box->GetPosition().y;
    round.meanHeight = height / boxCount;
    round.materials = MaterialsOf(*world.getDispatcher());
    round.state = StateOf(world);

    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    StopObjectModel();
    return round;
}

// A round of the peer, from the falling grid or from the pile, as the engine's.
Round RunBullet(int boxCount, const std::vector<PileBox>* pile)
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
    ground.setFriction(kFriction);
    world.addRigidBody(&ground);

    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    for (int index = 0; index < boxCount; ++index)
    {
        const Vector3f at = StartPosition(index, boxCount, pile);
        const Quaternionf rotation = StartRotation(index, pile);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape,
                                                      btVector3(1.0f, 1.0f, 1.0f) / 6.0f);
        info.m_startWorldTransform = btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                                 btVector3(at.x, at.y, at.z));
        info.m_friction = kFriction;
        info.m_angularDamping = kAngularDamping;
        info.m_linearSleepingThreshold = kSleepSpeed;
        info.m_angularSleepingThreshold = kSleepSpeed;
        boxes.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(boxes.back().get());
        if (pile != nullptr)
            GiveMotion(*boxes.back(), (*pile)[static_cast<size_t>(index)]);
    }
    std::vector<float> poses(static_cast<size_t>(boxCount) * 7);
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
    if (pile != nullptr)
        TimeSteps(kContactSteps, step);
    Round round{};
    round.seconds = TimeSteps(kTimedSteps, step);
    double height = 0.0;
    for (int index = 0; index < boxCount; ++index)
        height += poses[static_cast<size_t>(index) * 7 + 1];
    round.meanHeight = height / boxCount;
    round.materials = MaterialsOf(dispatcher);
    round.state = StateOf(world);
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
void PrintMaterials(const char* name, const ContactMaterials& materials)
{
    std::printf("  %-8s %6d contact points: friction %.4f .. %.4f, restitution %.4f .. %.4f\n", name,
                materials.points, materials.frictionLow, materials.frictionHigh, materials.restitutionLow,
                materials.restitutionHigh);
}
} // namespace

// Rounds of both sides alternated (the first side alternating), from the falling grid or from the pile.
struct Rounds
{
    std::vector<double> engine, bullet;
    Round ours{}, peer{};
};

Rounds RunRounds(int boxCount, const std::vector<PileBox>* pile)
{
    RunEngine(boxCount, pile, nullptr);
    RunBullet(boxCount, pile);
    Rounds rounds;
    for (int round = 0; round < kRounds; ++round)
    {
        if (round % 2 == 0)
        {
            rounds.ours = RunEngine(boxCount, pile, nullptr);
            rounds.peer = RunBullet(boxCount, pile);
        }
        else
        {
            rounds.peer = RunBullet(boxCount, pile);
            rounds.ours = RunEngine(boxCount, pile, nullptr);
        }
        rounds.engine.push_back(rounds.ours.seconds);
        rounds.bullet.push_back(rounds.peer.seconds);
    }
    return rounds;
}

// Prints what both worlds held at the end of a phase; true when they held the same pile.
bool PrintEnd(const char* phase, const Rounds& rounds)
{
    const bool same = SamePile(rounds.ours.state, rounds.peer.state);
    std::printf("  at the end %s: engine %d manifolds, %d awake, mean height %.4f; Bullet %d manifolds, %d "
                "awake, mean height %.4f: %s\n",
                phase, rounds.ours.state.manifolds, rounds.ours.state.awake, rounds.ours.meanHeight,
                rounds.peer.state.manifolds, rounds.peer.state.awake, rounds.peer.meanHeight,
                same ? "the same pile" : "DIFFERENT piles");
    return same;
}

int main()
{
    bool met = true;
    for (const int boxCount : kBoxCounts)
    {
        const Rounds falling = RunRounds(boxCount, nullptr);
        std::vector<PileBox> pile;
        RunEngine(boxCount, nullptr, &pile);
        const Rounds settled = RunRounds(boxCount, &pile);
        std::printf("%d boxes onto a ground collider, steps of %.2f s, %d alternated rounds, CPU time\n",
                    boxCount, kStep, kRounds);
        const bool sameMaterials = falling.ours.materials == falling.peer.materials &&
                                   settled.ours.materials == settled.peer.materials;
        PrintMaterials("engine", falling.ours.materials);
        PrintMaterials("Bullet", falling.peer.materials);
        std::printf("  contact materials %s\n",
                    sameMaterials ? "equal" : "DIFFER: the scenes are not the same");
        const std::string boxes = std::to_string(boxCount) + " boxes";
        const bool fallingMet =
            PrintComparison((boxes + " while they fall").c_str(), falling.engine, falling.bullet);
        const bool samePile = PrintEnd("of the fall", falling);
        const bool settledMet =
            PrintComparison((boxes + " after the pile settled").c_str(), settled.engine, settled.bullet);
        const bool sameSettledPile = PrintEnd("of the settled steps", settled);
        met = met && sameMaterials && samePile && sameSettledPile && fallingMet && settledMet;
    }
    std::printf("overall: %s\n", met ? "met" : "missed");
    return 0;
}
