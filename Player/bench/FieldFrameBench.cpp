// The road's field at its busiest, run by hand: build/Player/bench/oxlen_field_frame_bench.
//
// The frame: 64 runners (the field's cap), 15 shots in flight, 80 drops and 40 scenery pieces listed and the
// actor aiming, 200 field objects with their colliders and bodies as the road's prefabs give them. One
// update of the controller, of every runner, every shot and the actor (the physics not stepped, so that each
// frame does the same work; the shots fly at rest, so that they stay in flight) beside 200 bare transform
// updates of the same objects through the script API: a local position set, the world position read.
//
// The free-spot search: 200 listed objects, the first 199 far outside the field and the last covering all of
// it, so that each of the 1000 candidates is taken after 200 square tests; beside a plain loop of the same
// 200,000 square tests over an array of points and reaches.
//
// The sides alternate; prints the medians of three rounds with their spread and the ratios against their
// targets.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/AimingActor.h"
#include "game/field/ChaseRunner.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/math/Quaternion.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"

#include <cmath>
#include <vector>

namespace
{
namespace api = OxlenEngine;

constexpr int32_t kRunners = 64;
constexpr int32_t kShots = 15;
constexpr int32_t kDrops = 80;
constexpr int32_t kScenery = 40;
constexpr int32_t kFieldObjects = kRunners + kShots + kDrops + kScenery + 1;
constexpr int kRounds = 3;
constexpr int kFrames = 5000;
constexpr int kSearches = 20;
constexpr int32_t kListed = 200;
constexpr int32_t kCandidates = 1000;
// The targets: a field frame within 8 times the bare updates, the search within 3 times the plain tests.
constexpr double kFrameTarget = 8.0;
constexpr double kSearchTarget = 3.0;

// On the default screen, multisampled, as the player draws the frames whose cost it measures.
class FieldFrameBench : public FullScreenFrames<GameScenesTest>
{
protected:
    // A kind-0 field of 200 s loaded on the road and started, its own timed waves held.
    Morrowcart::FieldController* StartField()
    {
        SeedGlobalRandomState(3);
        Morrowcart::GameStateStore::EndRun(
            Morrowcart::ValueRecord::MakeKind0(3, 2, 4, 1, Morrowcart::NewString("Busy road"), 200.0f, 2.0f,
                                               0.0f, 0.0f, 0.0f, 1.0f),
            1);
        Morrowcart::FieldController* field = nullptr;
        for (int frame = 0; frame < 40 && (field == nullptr || field->startTime == 0.0f); ++frame)
        {
            RunFrame();
            field = Morrowcart::FieldController::get_Instance();
        }
        if (field == nullptr)
            return nullptr;
        // The field's own scenery and drops leave it, so that the bench lists its own alone.
        HoldFieldWaves(*field);
        field->pendingDrops = 0;
        ScriptingList<Morrowcart::FieldObject*>* listed = field->fieldObjects;
        for (int32_t index = listed->GetCount() - 1; index >= 0; --index)
            (*listed)[index]->Remove((*listed)[index]->get_gameObject());
        RunFrame();
        return field;
    }
};

TEST_F(FieldFrameBench, AFieldFrameAtItsBusiestAgainstBareTransformUpdatesOfItsObjects)
{
    Morrowcart::FieldController* field = StartField();
    ASSERT_NE(field, nullptr) << console->All();
    auto* actor = api::AsInstanceOf<Morrowcart::AimingActor>(field->player);
    ASSERT_NE(actor, nullptr);

    // The runners on a grid over the field, at the cap; the timed waves due every frame, held by the cap.
    std::vector<Morrowcart::ChaseRunner*> runners;
    for (int32_t index = 0; index < kRunners; ++index)
    {
        const api::Vector3 at{-450.0f + 60.0f * static_cast<float>(index % 16),
                              -200.0f + 120.0f * static_cast<float>(index / 16), 0.0f};
        api::GameObject* runnerObject = field->SpawnAt(field->commonPrefab, at);
        ASSERT_NE(runnerObject, nullptr);
        runners.push_back(runnerObject->GetComponent<Morrowcart::ChaseRunner>());
    }
    field->maxActive = field->activeCount;
    ASSERT_EQ(field->maxActive, kRunners);
    field->nextSpawnTime = 0.0f;
    std::vector<Morrowcart::FieldShot*> shots;
    for (int32_t index = 0; index < kShots; ++index)
    {
        api::GameObject* shotObject = Morrowcart::ShotPool::Spawn(
            0, {-420.0f + 56.0f * static_cast<float>(index), 300.0f, 0.0f}, api::Quaternion::get_identity());
        ASSERT_NE(shotObject, nullptr) << index;
        auto* shot = shotObject->GetComponent<Morrowcart::FieldShot>();
        shot->Launch(1.0f, 0.0f);
        shot->direction = {0.0f, 0.0f, 0.0f};
        shots.push_back(shot);
    }
    for (int32_t index = 0; index < kDrops; ++index)
        field->SpawnDropsAt(1, {-470.0f + 48.0f * static_cast<float>(index % 20),
                                -250.0f + 150.0f * static_cast<float>(index / 20), 0.0f});
    field->SpawnCopies(kScenery, (*field->sceneryPrefabs)[0]);
    ASSERT_EQ(field->fieldObjects->GetCount(), kRunners + kDrops + kScenery);
    // The actor aims to its left, three dead zones long.
    actor->drag = {-3.0f * actor->deadZone, 0.0f};

    std::vector<api::Transform*> transforms;
    std::vector<api::Vector3> places;
    for (int32_t index = 0; index < field->fieldObjects->GetCount(); ++index)
        transforms.push_back((*field->fieldObjects)[index]->get_transform());
    for (Morrowcart::FieldShot* shot : shots)
        transforms.push_back(shot->get_transform());
    transforms.push_back(actor->get_transform());
    ASSERT_EQ(static_cast<int32_t>(transforms.size()), kFieldObjects);
    for (api::Transform* transform : transforms)
        places.push_back(transform->get_localPosition());

    float sink = 0.0f;
    const std::vector<std::vector<double>> seconds =
        bench_figures::AlternateTimed(kRounds, kFrames,
                                      {[&]
                                       {
                                           field->Update();
                                           for (Morrowcart::ChaseRunner* runner : runners)
                                               runner->Update();
                                           for (Morrowcart::FieldShot* shot : shots)
                                               shot->Update();
                                           actor->Update();
                                       },
                                       [&]
                                       {
                                           for (size_t index = 0; index < transforms.size(); ++index)
                                           {
                                               transforms[index]->set_localPosition(places[index]);
                                               sink += transforms[index]->get_position().x;
                                           }
                                       }});
    std::vector<double> micros;
    for (double frame : seconds[0])
        micros.push_back(frame * 1.0e6);
    bench_figures::PrintUntargetedFigure("busiest field frame", bench_figures::SpreadOf(micros), "us");
    bench_figures::PrintRatioOfMedians("busiest field frame / bare transform updates", seconds[0], seconds[1],
                                       kFrameTarget);
    EXPECT_EQ(field->activeCount, kRunners);
    for (Morrowcart::FieldShot* shot : shots)
        EXPECT_TRUE(shot->get_gameObject()->get_activeSelf()) << "every shot still in flight";
    EXPECT_TRUE(field->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(std::isfinite(sink));
}

TEST_F(FieldFrameBench, AFreeSpotSearchOver200ListedObjectsAgainstThePlainSquareTests)
{
    Morrowcart::FieldController* field = StartField();
    ASSERT_NE(field, nullptr) << console->All();
    field->fieldObjects = script_runtime::New<ScriptingList<Morrowcart::FieldObject*>>();
    struct Point
    {
        api::Vector3 position;
        float reach;
    };
    constexpr float kRadius = 5.0f;
    std::vector<Point> points;
    for (int32_t index = 0; index < kListed; ++index)
    {
        const bool last = index == kListed - 1;
        auto* object = script_runtime::New<api::GameObject>();
        object->ConstructWithName(Morrowcart::NewString("Listed"));
        auto* listed = object->AddComponent<Morrowcart::FieldObject>();
        listed->sizeFactor = last ? 1.0e6f : 1.0f;
        const api::Vector3 at{last ? 0.0f : 10000.0f + static_cast<float>(index), 0.0f, 0.0f};
        object->get_transform()->set_position(at);
        field->fieldObjects->Add(listed);
        points.push_back({at, listed->GetRadius() + kRadius});
    }
    std::vector<api::Vector3> candidates;
    for (int32_t index = 0; index < kCandidates; ++index)
        candidates.push_back(Morrowcart::FieldController::RandomFieldPoint());

    float sink = 0.0f;
    int32_t taken = 0;
    const std::vector<std::vector<double>> seconds = bench_figures::AlternateTimed(
        kRounds, kSearches,
        {[&] { sink += field->FindFreeSpot(kRadius).x; },
         [&]
         {
             for (const api::Vector3& candidate : candidates)
                 for (const Point& point : points)
                     if (std::fabs(point.position.x - candidate.x) <= point.reach &&
                         std::fabs(point.position.y - candidate.y) <= point.reach)
                     {
                         ++taken;
                         break;
                     }
         }});
    std::vector<double> micros;
    for (double search : seconds[0])
        micros.push_back(search * 1.0e6);
    bench_figures::PrintUntargetedFigure("free spot search", bench_figures::SpreadOf(micros), "us");
    bench_figures::PrintRatioOfMedians("free spot search / plain square tests", seconds[0], seconds[1],
                                       kSearchTarget);
    EXPECT_EQ(taken, kCandidates * (1 + kRounds) * kSearches) << "every candidate taken, by the last object";
    EXPECT_TRUE(std::isfinite(sink));
}
} // namespace
