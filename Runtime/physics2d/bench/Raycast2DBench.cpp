// The 2D ray cast beside Box2D's own: 10,000 rays through 1,000 box colliders (unit boxes on a 40 x 25 grid,
// depths 0 to 4, every third on layer 4), each ray 15 units from a point between the boxes, on every layer
// but 4 and in the depth band [0, 3]. The engine side calls Physics2DRaycast with a buffer of one; the peer
// calls b2World::RayCast on the same world with a callback that keeps every fixture along the segment that
// passes the same layer and depth checks, one per collider at its nearest fraction, and sorts them by
// fraction: the same answer. The sides alternate in one process, once with the settings' start-inside
// hits on (the default, which adds a point query at each origin) and once with them off.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/physics2d/queries/Physics2DQueries.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/physics2d/tests/TestBoxCollider2D.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <algorithm>
#include <box2d/b2_world.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int kColumns = 40;
constexpr int kColliderCount = 1000;
constexpr int kRayCount = 10000;
constexpr float kSpacing = 3.0f;
constexpr float kRayLength = 15.0f;
constexpr int kExcludedLayer = 4;
constexpr int32_t kLayerMask = ~(1 << kExcludedLayer);
constexpr float kMinDepth = 0.0f;
constexpr float kMaxDepth = 3.0f;
constexpr int kRounds = 15;
constexpr double kTarget = 1.2;

struct Ray2D
{
    Vector2f origin;
    Vector2f direction;
};

// The peer's callback: every fixture of a collider on the mask's layers inside the band, one hit per collider
// at its nearest fraction.
class KeepEveryFixture : public b2RayCastCallback
{
public:
    struct Hit
    {
        const Collider2D* collider;
        float fraction;
    };

    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override
    {
        auto* collider = reinterpret_cast<const Collider2D*>(fixture->GetUserData().pointer);
        const GameObject* gameObject = collider->GetGameObject();
        if ((kLayerMask & (1 << gameObject->GetLayer())) == 0)
            return -1.0f;
        const float depth = gameObject->GetTransformComponent()->GetPosition().z;
        if (depth < kMinDepth || depth > kMaxDepth)
            return -1.0f;
        for (Hit& hit : hits)
            if (hit.collider == collider)
            {
                hit.fraction = std::min(hit.fraction, fraction);
                return 1.0f;
            }
        hits.push_back(Hit{collider, fraction});
        return 1.0f;
    }

    std::vector<Hit> hits;
};

void RegisterBenchClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterPhysics2DSettingsClass();
    RegisterCollider2DClass();
    RegisterClassOf<TestBoxCollider2D>();
}

void AddColliders()
{
    for (int index = 0; index < kColliderCount; ++index)
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        const float x = kSpacing * static_cast<float>(index % kColumns);
        const float y = kSpacing * static_cast<float>(index / kColumns);
        transform->SetLocalPosition(Vector3f(x, y, static_cast<float>(index % 5)));
        if (index % 3 == 0)
            gameObject->SetLayer(kExcludedLayer);
        gameObject->Activate();
        auto* collider = Produce<TestBoxCollider2D>();
        collider->Reset();
        gameObject->AddComponentInternal(collider);
    }
}

// Origins halfway between grid points, so that no ray starts inside a box and both sides agree.
std::vector<Ray2D> MakeRays()
{
    std::mt19937 random(2251);
    std::uniform_int_distribution<int> column(0, kColumns - 2);
    std::uniform_int_distribution<int> row(0, kColliderCount / kColumns - 2);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::vector<Ray2D> rays;
    for (int i = 0; i < kRayCount; ++i)
    {
        const float a = angle(random);
        rays.push_back(Ray2D{Vector2f(kSpacing * (static_cast<float>(column(random)) + 0.5f),
                                      kSpacing * (static_cast<float>(row(random)) + 0.5f)),
                             Vector2f(std::cos(a), std::sin(a))});
    }
    return rays;
}

template <typename Cast> double TimeRays(const std::vector<Ray2D>& rays, Cast cast, int& hitCount)
{
    hitCount = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const Ray2D& ray : rays)
        hitCount += cast(ray);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintSide(const char* name, const std::vector<double>& seconds)
{
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    std::printf("  %-44s median %8.2f ms   spread %8.2f .. %8.2f ms\n", name, Median(seconds) * 1e3,
                *low * 1e3, *high * 1e3);
}

bool Compare(const char* phase, b2World& world, const std::vector<Ray2D>& rays)
{
    const auto engine = [](const Ray2D& ray)
    {
        RaycastHit2D hit;
        return Physics2DRaycast(ray.origin, ray.direction, kRayLength, kLayerMask, kMinDepth, kMaxDepth, &hit,
                                1);
    };
    KeepEveryFixture callback;
    const auto peer = [&world, &callback](const Ray2D& ray)
    {
        callback.hits.clear();
        const b2Vec2 origin(ray.origin.x, ray.origin.y);
        world.RayCast(&callback, origin, origin + kRayLength * b2Vec2(ray.direction.x, ray.direction.y));
        std::sort(callback.hits.begin(), callback.hits.end(),
                  [](const KeepEveryFixture::Hit& a, const KeepEveryFixture::Hit& b)
                  { return a.fraction < b.fraction; });
        return callback.hits.empty() ? 0 : 1;
    };
    std::vector<double> engineSeconds, peerSeconds;
    int engineHits = 0, peerHits = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        engineSeconds.push_back(TimeRays(rays, engine, engineHits));
        peerSeconds.push_back(TimeRays(rays, peer, peerHits));
    }
    std::printf("%s (rays with a hit: engine %d, Box2D %d):\n", phase, engineHits, peerHits);
    PrintSide("Physics2DRaycast, a buffer of one", engineSeconds);
    PrintSide("b2World::RayCast, every fixture, sorted", peerSeconds);
    return bench_figures::PrintRatioOfMedians(std::string("engine / Box2D, ") + phase, engineSeconds,
                                              peerSeconds, kTarget);
}
} // namespace

int main()
{
    RegisterPhysics2DModule();
    StartObjectModel(&RegisterBenchClasses);
    PostInitializeAllClasses();
    auto* settings = Produce<Physics2DSettings>();
    settings->Reset();
    SetManagerInSlot(kPhysics2DSettingsSlot, settings);
    settings->AwakeFromLoad(kAwakePlain);
    AddColliders();
    b2World& world = *GetPhysics2DWorld()->GetBox2DWorld();
    const std::vector<Ray2D> rays = MakeRays();

    std::printf("%d 2D rays of %.0f units through %d box colliders, %d alternated rounds\n", kRayCount,
                kRayLength, kColliderCount, kRounds);
    const bool startHits = Compare("start-inside hits on", world, rays);
    settings->SetQueriesStartInColliders(false);
    const bool noStartHits = Compare("start-inside hits off", world, rays);
    std::printf("overall: %s\n", startHits && noStartHits ? "met" : "missed");

    SetManagerInSlot(kPhysics2DSettingsSlot, nullptr);
    StopObjectModel();
    return 0;
}
