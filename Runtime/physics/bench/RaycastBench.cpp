// The physics manager's ray casts beside Bullet's ray test: 1,000 static boxes and spheres (a collider each,
// no rigid bodies) on a grid, 10,000 rays from points above the grid towards points below it. The engine
// side runs PhysicsManager::Raycast (a layer mask without layer 2, the global trigger policy) and
// PhysicsManager::RaycastAll; the peer is a btCollisionWorld of the same shapes at the same poses queried
// with rayTest and a closest-hit callback, then an all-hits callback. Both scenes are built once; the rounds
// alternate the two sides in one process.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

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
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace
{
constexpr int kShapesPerSide = 10;
constexpr int kShapeCount = kShapesPerSide * kShapesPerSide * kShapesPerSide;
constexpr int kRayCount = 10000;
constexpr float kRayLength = 100.0f;
constexpr int kRounds = 15;
constexpr double kTarget = 1.2;
constexpr uint32_t kLayerMask = ~(1u << 2);

Vector3f ShapePosition(int index)
{
    const int x = index % kShapesPerSide;
    const int z = (index / kShapesPerSide) % kShapesPerSide;
    const int y = index / (kShapesPerSide * kShapesPerSide);
    return Vector3f(3.0f * static_cast<float>(x), 3.0f * static_cast<float>(y), 3.0f * static_cast<float>(z));
}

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
    uint32_t state = 12345u;
    const auto next = [&state]
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 30.0f - 1.5f;
    };
    for (int index = 0; index < kRayCount; ++index)
    {
        const Vector3f from(next(), 40.0f, next());
        const Vector3f to(next(), -10.0f, next());
        rays.push_back({from, Normalize(to - from)});
    }
    return rays;
}

template <typename Work> double TimeWork(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
}

PhysicsManager& StartEngineScene()
{
    StartObjectModel(&RegisterQueryClasses);
    PostInitializeAllClasses();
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

void StopEngineScene()
{
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    StopObjectModel();
}

// The peer's world: the same shapes as static collision objects.
struct BulletScene
{
    BulletScene() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration)
    {
        for (int index = 0; index < kShapeCount; ++index)
        {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(IsBox(index) ? static_cast<btCollisionShape*>(&box)
                                                   : static_cast<btCollisionShape*>(&sphere));
            const Vector3f at = ShapePosition(index);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
    }
    ~BulletScene()
    {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

btVector3 RayEnd(const TestRay& ray)
{
    const Vector3f end = ray.origin + ray.direction * kRayLength;
    return btVector3(end.x, end.y, end.z);
}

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
                     long bulletHits)
{
    std::printf("%s, %d rays (hits: engine %ld, Bullet %ld):\n", row, kRayCount, engineHits, bulletHits);
    PrintSide(engineName, engine);
    PrintSide(bulletName, bullet);
    return bench_figures::PrintRatioOfMedians(std::string("engine / Bullet, ") + row, engine, bullet,
                                              kTarget);
}
} // namespace

int main()
{
    const std::vector<TestRay> rays = MakeRays();
    PhysicsManager& manager = StartEngineScene();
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
        const long newsBefore = s_NewCount;
        engineClosest.push_back(TimeWork(
            [&]
            {
                for (const TestRay& ray : rays)
                {
                    RaycastHit hit;
                    if (manager.Raycast(Ray(ray.origin, ray.direction), hit, kLayerMask, 0, kRayLength))
                        ++engineClosestHits;
                }
            }));
        const long closestNews = s_NewCount - newsBefore;
        bulletClosest.push_back(TimeWork(
            [&]
            {
                for (const TestRay& ray : rays)
                {
                    const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
                    const btVector3 to = RayEnd(ray);
                    btCollisionWorld::ClosestRayResultCallback closest(from, to);
                    peer.world.rayTest(from, to, closest);
                    if (closest.hasHit())
                        ++bulletClosestHits;
                }
            }));
        const long newsBeforeAll = s_NewCount;
        engineAll.push_back(TimeWork(
            [&]
            {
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
    std::printf("overall: %s\n", closest && all && engineNews == 0 ? "met" : "missed");
    StopEngineScene();
    return 0;
}
