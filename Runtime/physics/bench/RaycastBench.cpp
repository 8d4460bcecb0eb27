// The physics manager's ray casts beside Bullet's ray test: 1,000 static boxes and spheres (a collider each,
// no rigid bodies) on a grid, 10,000 rays from points above the grid towards points below it. The engine
// side runs PhysicsManager::Raycast (a layer mask without layer 2, the global trigger policy) and
// PhysicsManager::RaycastAll; the peer is a btCollisionWorld of the same shapes at the same poses queried
// with rayTest and a closest-hit callback, then an all-hits callback. A third row casts 1,000 rays down onto
// a mesh collider of 20,000 triangles far from the grid, PhysicsManager::Raycast (what Physics.Raycast calls)
// beside rayTest on a world holding the collider's own btBvhTriangleMeshShape at the same pose, each round
// three repetitions of the rays. The scenes are built once; the rounds alternate the sides in one process.
#include "Platform/PhysX/PxShape.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/physics/module/PhysicsModule.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
// Every operator new of the process, so that the engine's casts can show they allocate nothing.
long s_NewCount = 0;
} // namespace

void* operator new(std::size_t size)
{
    ++s_NewCount;
    // malloc(0) may return null, but operator new has to return a usable pointer even for size
    // zero, so at least one byte is requested.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

// Not inlined: the compiler would otherwise see a block of operator new reach free and warn of a mismatch
// that the replacement above makes none.
__attribute__((noinline)) void operator delete(void* block) noexcept
{
    std::free(block);
}

// The sized form has to be replaced as well, because the compiler may call it when it knows the
// object's size, and these blocks come from malloc.
__attribute__((noinline)) void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace
{
constexpr int kShapesPerSide = 10;
constexpr int kShapeCount = kShapesPerSide * kShapesPerSide * kShapesPerSide;
constexpr int kRayCount = 10000;
// Longer than the distance between the two points a ray is made from: at most about 66 in the grid
// and 74 over the mesh. Each ray therefore runs on past its lower point.
constexpr float kRayLength = 100.0f;
constexpr int kRounds = 15;
constexpr double kTarget = 1.2;
// Every bit is set except bit 2, which takes layer 2 out of the casts.
constexpr uint32_t kLayerMask = ~(1u << 2);
// The mesh row: a bumpy field of 100 x 100 cells (20,000 triangles) of side 0.5 around this point.
constexpr int kMeshCells = 100;
constexpr float kMeshCellSide = 0.5f;
// The grid's shape centres span 0 to 27 on each axis, so at this distance rays of length 100 aimed
// at one target cannot reach the other, although both share the engine's scene.
const Vector3f kMeshOrigin(1000.0f, 0.0f, 1000.0f);
constexpr int kMeshRayCount = 1000;
constexpr int kMeshRepetitions = 3;
constexpr double kMeshTarget = 1.3;

// Reads the index as three decimal digits, y then z then x, at a spacing of 3: index 234 gives x =
// 4, z = 3, y = 2 and so the point (12, 6, 9).
Vector3f ShapePosition(int index)
{
    const int x = index % kShapesPerSide;
    const int z = (index / kShapesPerSide) % kShapesPerSide;
    const int y = index / (kShapesPerSide * kShapesPerSide);
    return Vector3f(3.0f * static_cast<float>(x), 3.0f * static_cast<float>(y), 3.0f * static_cast<float>(z));
}

// Ten shapes per row is an even number, so the index has the same parity as x: the kinds alternate
// along x, and each plane of constant x holds a single kind.
bool IsBox(int index)
{
    return index % 2 == 0;
}

struct TestRay
{
    Vector3f origin;
    Vector3f direction;
};

// Rays from a plane above the grid to a plane below it, spread by a fixed linear congruential sequence.
std::vector<TestRay> MakeRays()
{
    std::vector<TestRay> rays;
    // The fixed seed gives the same rays on every run, so hit counts and times can be compared
    // between runs.
    uint32_t state = 12345u;
    const auto next = [&state]
    {
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. The fraction from 0 to 1
        // then becomes -1.5 to 28.5, covering the grid's 0 to 27 with a margin of 1.5 on each
        // side.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 30.0f - 1.5f;
    };
    for (int index = 0; index < kRayCount; ++index)
    {
        const Vector3f from(next(), 40.0f, next());
        const Vector3f to(next(), -10.0f, next());
        // The direction has to be of unit length, because RayEnd multiplies it by kRayLength to
        // get the peer's end point.
        rays.push_back({from, Normalize(to - from)});
    }
    return rays;
}

// Measures elapsed time on a monotonic clock, so changes to the system time cannot distort a
// round. The work is a template parameter, which avoids a std::function and any allocation it
// might make inside the counted stretch.
template <typename Work> double TimeWork(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Handed to StartObjectModel as its callback; a class that the scene produces has to be registered
// here first.
void RegisterQueryClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTimeManagerClass();
    RegisterPhysicMaterialClass();
    RegisterPhysicsManagerClass();
    RegisterRigidbodyClass();
    RegisterColliderClass();
    RegisterBoxColliderClass();
    RegisterSphereColliderClass();
    RegisterMeshClass();
    RegisterMeshColliderClass();
}

// The mesh collider's field: heights from a fixed sequence, two triangles a cell.
Mesh& MakeFieldMesh()
{
    std::vector<Vector3f> positions;
    uint32_t state = 777u;
    // Both loops include the last edge, since 100 cells need 101 vertices a side. The 10,201
    // vertices still fit 16-bit indices.
    for (int row = 0; row <= kMeshCells; ++row)
        for (int column = 0; column <= kMeshCells; ++column)
        {
            state = state * 1664525u + 1013904223u;
            const float height = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
            positions.emplace_back(kMeshCellSide * static_cast<float>(column), height,
                                   kMeshCellSide * static_cast<float>(row));
        }
    std::vector<uint16_t> indices;
    for (int row = 0; row < kMeshCells; ++row)
        for (int column = 0; column < kMeshCells; ++column)
        {
            // A row holds kMeshCells + 1 vertices, so the corner above the first one has index
            // 101.
            const auto corner = [](int c, int r) { return static_cast<uint16_t>(r * (kMeshCells + 1) + c); };
            // The two triangles share the diagonal from (column, row) to (column + 1, row + 1).
            // The first cell gives 0, 102, 1 and 0, 101, 102; in this order the cross product of
            // the edges points up for both, towards the rays.
            indices.insert(indices.end(),
                           {corner(column, row), corner(column + 1, row + 1), corner(column + 1, row),
                            corner(column, row), corner(column, row + 1), corner(column + 1, row + 1)});
        }
    Mesh* mesh = Produce<Mesh>();
    // The vertex storage is sized before positions are copied in, and the mask asks for the
    // position channel alone.
    mesh->ResizeVertices(static_cast<uint32_t>(positions.size()), 1u << kShaderChannelVertex);
    mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    mesh->SetSubMeshCount(1, false);
    mesh->SetIndices(0, indices.data(), static_cast<uint32_t>(indices.size()), kPrimitiveTriangles,
                     kMeshIndices16Bit);
    return *mesh;
}

MeshCollider& AddFieldCollider()
{
    auto* gameObject = Produce<GameObject>();
    gameObject->Reset();
    auto* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    // BulletMeshScene places its object at this same constant; the two have to stay equal or the
    // sides would test different scenes.
    transform->SetLocalPosition(kMeshOrigin);
    gameObject->Activate();
    auto* collider = Produce<MeshCollider>();
    collider->Reset();
    // The mesh is assigned before the collider joins the object, and main checks afterwards that a
    // shape came out of it.
    collider->SetSharedMesh(MakeFieldMesh().GetInstanceID());
    gameObject->AddComponentInternal(collider);
    return *collider;
}

// Rays from above the field down onto it, slanted, spread by a fixed sequence.
std::vector<TestRay> MakeMeshRays()
{
    std::vector<TestRay> rays;
    uint32_t state = 4242u;
    const float side = kMeshCellSide * static_cast<float>(kMeshCells);
    const auto next = [&state, side]
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * side;
    };
    for (int index = 0; index < kMeshRayCount; ++index)
    {
        // Field heights lie between 0 and 1, so a ray from 20 down to -1 passes through their
        // whole range, and both points lie within the field's 50 x 50 outline. Each ray therefore
        // crosses the surface, and the row measures hits rather than misses.
        const Vector3f from = kMeshOrigin + Vector3f(next(), 20.0f, next());
        const Vector3f to = kMeshOrigin + Vector3f(next(), -1.0f, next());
        rays.push_back({from, Normalize(to - from)});
    }
    return rays;
}

// Brings up meshes, the object model and the physics module before producing the manager, then
// fills the grid. The manager is in its slot before it awakes and before any collider is added.
// StopEngineScene and StopMeshes take this down again.
PhysicsManager& StartEngineScene()
{
    StartMeshes();
    StartObjectModel(&RegisterQueryClasses);
    PostInitializeAllClasses();
    CreatePhysicsModule();
    auto* manager = Produce<PhysicsManager>();
    SetManagerInSlot(kPhysicsManagerSlot, manager);
    manager->AwakeFromLoad(kAwakePlain);
    for (int index = 0; index < kShapeCount; ++index)
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        // The object is placed before its collider is added, so the collider joins at its final
        // position.
        transform->SetLocalPosition(ShapePosition(index));
        gameObject->Activate();
        Collider* collider = nullptr;
        if (IsBox(index))
            collider = Produce<BoxCollider>();
        else
            collider = Produce<SphereCollider>();
        collider->Reset();
        gameObject->AddComponentInternal(collider);
    }
    return *manager;
}

// The physics module goes first, while the manager is still in its slot, and the object model goes
// last.
void StopEngineScene()
{
    DestroyPhysicsModule();
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    StopObjectModel();
}

// The peer's world: the same shapes as static collision objects.
struct BulletScene
{
    // Members are built in declaration order, so the configuration and broadphase exist before the
    // world that receives their addresses. The shapes are declared after the world but are still
    // ready when this body runs.
    BulletScene() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration)
    {
        for (int index = 0; index < kShapeCount; ++index)
        {
            auto object = std::make_unique<btCollisionObject>();
            // All boxes share one shape and all spheres another, owned by this struct. The casts
            // give both branches the common base type that the conditional needs.
            object->setCollisionShape(IsBox(index) ? static_cast<btCollisionShape*>(&box)
                                                   : static_cast<btCollisionShape*>(&sphere));
            const Vector3f at = ShapePosition(index);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
    }
    // The objects are declared last and so are destroyed first. Without this removal the world's
    // own destructor would walk pointers to objects already freed.
    ~BulletScene()
    {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    // Bullet takes half extents, so this is a cube of side 1; the sphere beside it has a diameter
    // of 1.
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// The mesh row's peer: one object holding the mesh collider's own Bullet shape at the collider's pose.
struct BulletMeshScene
{
    // The shape is borrowed, not copied: the collider has to outlive this scene, and its
    // GetShape() must not be null, which main checks before the row runs. Using the engine's own
    // shape means both sides search the same triangle tree.
    explicit BulletMeshScene(const MeshCollider& collider)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration)
    {
        object.setCollisionShape(collider.GetShape()->bulletShape());
        object.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(kMeshOrigin.x, kMeshOrigin.y, kMeshOrigin.z)));
        world.addCollisionObject(&object);
        world.updateAabbs();
    }
    // The object is destroyed before the world, so it has to leave the world first.
    ~BulletMeshScene() { world.removeCollisionObject(&object); }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btCollisionObject object;
};

// Bullet takes an end point where the engine takes a direction and a length; using kRayLength for
// both makes the two tests cover the same segment.
btVector3 RayEnd(const TestRay& ray)
{
    const Vector3f end = ray.origin + ray.direction * kRayLength;
    return btVector3(end.x, end.y, end.z);
}

// The closest hits of the rays, the engine's and the peer's.
long EngineClosestHits(PhysicsManager& manager, const std::vector<TestRay>& rays)
{
    long hits = 0;
    for (const TestRay& ray : rays)
    {
        // The hit's contents are not read; the count is there to show that both sides found the
        // same number of hits.
        RaycastHit hit;
        if (manager.Raycast(Ray(ray.origin, ray.direction), hit, kLayerMask, 0, kRayLength))
            ++hits;
    }
    return hits;
}

long BulletClosestHits(btCollisionWorld& world, const std::vector<TestRay>& rays)
{
    long hits = 0;
    for (const TestRay& ray : rays)
    {
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const btVector3 to = RayEnd(ray);
        // A fresh callback for each ray is required, because it keeps the closest fraction found
        // so far and would cut the next ray short.
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        world.rayTest(from, to, closest);
        if (closest.hasHit())
            ++hits;
    }
    return hits;
}

// Takes the list by value so that sorting leaves the caller's order alone. With 15 rounds it picks
// index 7, the true middle; an even count would give the upper of the two middle values, and an
// empty list is not allowed.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintSide(const char* name, const std::vector<double>& seconds)
{
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    std::printf("  %-40s median %8.2f ms   spread %8.2f .. %8.2f ms\n", name, Median(seconds) * 1e3,
                *low * 1e3, *high * 1e3);
}

bool PrintComparison(const char* row, const char* engineName, const std::vector<double>& engine,
                     const char* bulletName, const std::vector<double>& bullet, long engineHits,
                     long bulletHits, int rayCount = kRayCount, double target = kTarget)
{
    std::printf("%s, %d rays (hits: engine %ld, Bullet %ld):\n", row, rayCount, engineHits, bulletHits);
    PrintSide(engineName, engine);
    PrintSide(bulletName, bullet);
    return bench_figures::PrintRatioOfMedians(std::string("engine / Bullet, ") + row, engine, bullet, target);
}

// The mesh row's rounds, alternated: the engine's closest hits and the peer's, three repetitions a round,
// their times into the caller's lists.
bool RunMeshRow(PhysicsManager& manager, const MeshCollider& collider, const std::vector<TestRay>& rays,
                std::vector<double>& engine, std::vector<double>& bullet)
{
    // Built once, before any timing, so the cost of setting up the peer's world is in no round.
    BulletMeshScene peer(collider);
    long engineHits = 0, bulletHits = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        // Cleared every round, so the hits printed at the end are the last round's and not a sum
        // over all of them.
        engineHits = bulletHits = 0;
        const auto engineSide = [&]
        {
            for (int repetition = 0; repetition < kMeshRepetitions; ++repetition)
                engineHits += EngineClosestHits(manager, rays);
        };
        const auto bulletSide = [&]
        {
            for (int repetition = 0; repetition < kMeshRepetitions; ++repetition)
                bulletHits += BulletClosestHits(peer.world, rays);
        };
        // Even rounds run the engine first and odd rounds Bullet, so that neither side always
        // gains from caches the other has warmed.
        if (round % 2 == 0)
        {
            engine.push_back(TimeWork(engineSide));
            bullet.push_back(TimeWork(bulletSide));
        }
        else
        {
            bullet.push_back(TimeWork(bulletSide));
            engine.push_back(TimeWork(engineSide));
        }
    }
    std::printf("a mesh collider of %d triangles, %d alternated rounds of %d repetitions\n",
                2 * kMeshCells * kMeshCells, kRounds, kMeshRepetitions);
    // A round's time covers three passes, or 3,000 casts, while the hit counts are divided back to
    // a single pass to match the 1,000 rays printed.
    return PrintComparison("mesh closest hit", "PhysicsManager::Raycast", engine,
                           "Bullet rayTest on the same BVH mesh shape", bullet, engineHits / kMeshRepetitions,
                           bulletHits / kMeshRepetitions, kMeshRayCount, kMeshTarget);
}
} // namespace

int main()
{
    RecordingGfxDevice device;
    // The device is set before any mesh is made and lives on main's stack, so the global pointer
    // is cleared again before main returns.
    SetGfxDevice(&device);
    const std::vector<TestRay> rays = MakeRays();
    PhysicsManager& manager = StartEngineScene();
    const MeshCollider& field = AddFieldCollider();
    // Both the engine's mesh row and the peer, which borrows this shape, need it, so the program
    // ends with code 1 before timing anything.
    if (field.GetShape() == nullptr)
    {
        std::printf("the mesh collider made no shape\n");
        return 1;
    }
    BulletScene peer;
    std::vector<double> engineClosest, bulletClosest, engineAll, bulletAll;
    long engineNews = 0;
    // Reserved so that storing a round's time allocates nothing inside the counted stretch.
    for (std::vector<double>* times : {&engineClosest, &bulletClosest, &engineAll, &bulletAll})
        times->reserve(kRounds);
    long engineClosestHits = 0, bulletClosestHits = 0, engineAllHits = 0, bulletAllHits = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        engineClosestHits = bulletClosestHits = engineAllHits = bulletAllHits = 0;
        // The counter covers the whole process, so it is read right before and after the engine's
        // part of the round.
        const long newsBefore = s_NewCount;
        engineClosest.push_back(TimeWork([&] { engineClosestHits = EngineClosestHits(manager, rays); }));
        const long closestNews = s_NewCount - newsBefore;
        bulletClosest.push_back(TimeWork([&] { bulletClosestHits = BulletClosestHits(peer.world, rays); }));
        // A second reading, taken after Bullet's turn, keeps whatever the peer's casts allocated
        // out of the engine's count.
        const long newsBeforeAll = s_NewCount;
        engineAll.push_back(TimeWork(
            [&]
            {
                // Adds up the number of hits over all rays, matching the peer's sum of
                // m_collisionObjects sizes below.
                for (const TestRay& ray : rays)
                    engineAllHits += static_cast<long>(
                        manager.RaycastAll(Ray(ray.origin, ray.direction), kLayerMask, 0, kRayLength).size());
            }));
        // The first round grows the reused lists; the later ones must not allocate.
        if (round > 0)
            engineNews += closestNews + (s_NewCount - newsBeforeAll);
        bulletAll.push_back(TimeWork(
            [&]
            {
                for (const TestRay& ray : rays)
                {
                    const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
                    const btVector3 to = RayEnd(ray);
                    btCollisionWorld::AllHitsRayResultCallback all(from, to);
                    peer.world.rayTest(from, to, all);
                    bulletAllHits += all.m_collisionObjects.size();
                }
            }));
    }
    std::printf("1,000 static boxes and spheres, %d alternated rounds\n", kRounds);
    const bool closest = PrintComparison("closest hit", "PhysicsManager::Raycast", engineClosest,
                                         "Bullet rayTest, closest-hit callback", bulletClosest,
                                         engineClosestHits, bulletClosestHits);
    const bool all =
        PrintComparison("all hits", "PhysicsManager::RaycastAll", engineAll,
                        "Bullet rayTest, all-hits callback", bulletAll, engineAllHits, bulletAllHits);
    const double news = static_cast<double>(engineNews);
    bench_figures::PrintFigure("allocations of the engine's casts after the first round", {news, news, news},
                               "", 0.0, bench_figures::Bound::kAtMost);
    std::vector<double> engineMesh, bulletMesh;
    engineMesh.reserve(kRounds);
    bulletMesh.reserve(kRounds);
    const bool mesh = RunMeshRow(manager, field, MakeMeshRays(), engineMesh, bulletMesh);
    // The verdict needs all three ratios within their targets and not one allocation counted after
    // the first round. It is only printed: the exit code is 0 even when the result is "missed".
    std::printf("overall: %s\n", closest && all && mesh && engineNews == 0 ? "met" : "missed");
    // The mesh row's peer ended with RunMeshRow, so nothing of Bullet's still points at the
    // collider's shape when the engine's scene is taken down. The grid's peer has shapes of its
    // own and may live until main returns.
    StopEngineScene();
    StopMeshes();
    SetGfxDevice(nullptr);
    return 0;
}
