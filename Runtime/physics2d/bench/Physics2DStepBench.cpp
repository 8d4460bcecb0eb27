// The 2D manager's fixed step beside Box2D driven directly: 1,000 unit boxes (a 2D body with a box fixture
// each) falling onto a ground box, and 64 kinematic sensor boxes sliding along the ground through them,
// stepped by 0.02 s. The engine side runs
// Physics2DManager::SimulateFixedStep, which steps the world with the settings' iterations and writes every
// awake body's pose into its transform (z and tilt kept), after evaluating the sensor contacts against the
// new poses and finding the kinematic sensors' pairs with the ground; the peer calls b2World::Step with the
// same iterations on a world of the same bodies and writes the same poses into the same kind of transforms by
// hand. Each round builds both scenes afresh and times 50 steps while the boxes fall, then 50 after 250 more
// let the pile settle; the sides alternate in one process.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Times the same falling-box scene on the engine and on plain Box2D and prints how the two
// compare. RunEngine and RunBox2D each start an object model, build the scene from the shared
// helpers, time it through TimeSteps, return a Round and stop the object model, so the two never
// overlap. The shared helpers give both worlds equal bodies in the same order of creation. main
// collects the rounds into one list per side and phase, from which the medians, spreads and ratios
// are printed.
constexpr int kColumns = 40;
constexpr int kBoxCount = 1000;
constexpr int kSensorCount = 64;
constexpr float kStep = 0.02f;
constexpr int kTimedSteps = 50;
constexpr int kSettleSteps = 250;
// An odd count, so that Median picks a true middle value.
constexpr int kRounds = 15;
constexpr double kTarget = 1.2;
// Only the Box2D side is given these counts. The engine takes its own from the settings object, so
// the comparison is fair only while the two agree.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Fills rows of 40 from the bottom up, 1.2 apart, so unit boxes start with gaps of 0.2. Index 45
// is column 5 of row 1, at (-18, 2.2); the last of the 25 rows starts at height 29.8.
b2Vec2 BoxPosition(int index)
{
    const int column = index % kColumns;
    const int row = index / kColumns;
    return b2Vec2(1.2f * static_cast<float>(column - kColumns / 2), 1.0f + 1.2f * static_cast<float>(row));
}

struct Round
{
    // Seconds for the whole run of kTimedSteps steps, not for one step.
    double falling;
    double settled;
    // Read from the transforms after the last timed step, as a check that both sides simulated
    // much the same pile.
    double meanHeight;
};

// Reads the clock once before and once after the loop, so its cost is not added to every step. The
// clock is a steady one, which system time changes do not disturb.
template <typename Step> double TimeSteps(int steps, Step step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Builds an active game object with a transform at the given point and z 0. It returns the
// transform, through which callers reach the game object.
Transform& NewObject(const b2Vec2& position)
{
    auto* gameObject = Produce<GameObject>();
    gameObject->Reset();
    auto* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    transform->SetLocalPosition(Vector3f(position.x, position.y, 0.0f));
    gameObject->Activate();
    return *transform;
}

// The height is always 1, and only the width varies: a half width of 60 gives the ground, with its
// top at y 0, and 0.5 gives a unit box of mass 1. The world owns the body, and CreateFixture
// copies the shape, so the local one may go out of scope.
b2Body* MakeBox(b2World& world, const b2Vec2& position, b2BodyType type, float halfWidth)
{
    b2BodyDef definition;
    definition.type = type;
    definition.position = position;
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, 0.5f);
    body->CreateFixture(&box, 1.0f);
    return body;
}

// The kinematic sensors: a row along the ground, overlapping its top, sliding right.
void MakeSensors(b2World& world)
{
    for (int index = 0; index < kSensorCount; ++index)
    {
        b2BodyDef definition;
        // Box2D makes no contacts between two bodies when neither is dynamic, so the world itself
        // reports no sensor pairs with the static ground.
        definition.type = b2_kinematicBody;
        // The sensors span y -0.1 to 0.9 and so dip 0.1 into the ground.
        definition.position.Set(1.2f * static_cast<float>(index - kSensorCount / 2), 0.4f);
        // At 0.04 per step, the 350 steps of a round move a sensor 14 units. The rightmost starts
        // at 37.2 and ends near 51.2, still above the ground, which reaches 60.
        definition.linearVelocity.Set(2.0f, 0.0f);
        b2Body* body = world.CreateBody(&definition);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        // A sensor detects overlap without pushing, so the boxes fall through the row undisturbed.
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
    }
}

void RegisterEngineClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTimeManagerClass();
    RegisterClassOf<PhysicsBody2D>();
    RegisterPhysics2DSettingsClass();
}

// The peer needs only game objects and transforms, as it drives its own world and uses no manager.
void RegisterPeerClasses(void*)
{
    RegisterObjectModelClasses();
}

Round RunEngine()
{
    StartObjectModel(&RegisterEngineClasses);
    PostInitializeAllClasses();
    auto* time = Produce<TimeManager>();
    time->Reset();
    time->SetFixedDeltaTime(kStep);
    SetManagerInSlot(kTimeManagerSlot, time);
    auto* settings = Produce<Physics2DSettings>();
    settings->Reset();
    SetManagerInSlot(kPhysics2DSettingsSlot, settings);
    // The settings are woken once they are in their slot, and the world is fetched after that.
    settings->AwakeFromLoad(kAwakePlain);
    b2World& world = *GetPhysics2DWorld()->GetBox2DWorld();

    MakeBox(world, b2Vec2(0.0f, -0.5f), b2_staticBody, 60.0f);
    MakeSensors(world);
    std::vector<PhysicsBody2D*> bodies;
    for (int index = 0; index < kBoxCount; ++index)
    {
        Transform& transform = NewObject(BoxPosition(index));
        auto* body = Produce<PhysicsBody2D>();
        body->Reset();
        transform.GetGameObject()->AddComponentInternal(body);
        // The Box2D body is made in the engine's own world and attached before the component
        // wakes.
        body->SetBody(MakeBox(world, BoxPosition(index), b2_dynamicBody, 0.5f));
        body->AwakeFromLoad(kAwakePlain);
        bodies.push_back(body);
    }
    Physics2DManager& manager = *GetPhysics2DModule();
    const auto step = [&manager] { manager.SimulateFixedStep(); };
    Round round{};
    round.falling = TimeSteps(kTimedSteps, step);
    // These steps only let the pile settle; their time is dropped.
    TimeSteps(kSettleSteps, step);
    round.settled = TimeSteps(kTimedSteps, step);
    double height = 0.0;
    for (PhysicsBody2D* body : bodies)
        height += body->GetGameObject()->GetTransformComponent()->GetPosition().y;
    round.meanHeight = height / kBoxCount;

    // The slots are emptied before the object model stops, so they do not keep pointing at this
    // round's managers.
    SetManagerInSlot(kPhysics2DSettingsSlot, nullptr);
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    StopObjectModel();
    return round;
}

Round RunBox2D()
{
    StartObjectModel(&RegisterPeerClasses);
    PostInitializeAllClasses();
    Round round{};
    {
        // The inner scope destroys this world and its bodies before the object model stops.
        b2World world(b2Vec2(0.0f, -9.81f));
        MakeBox(world, b2Vec2(0.0f, -0.5f), b2_staticBody, 60.0f);
        MakeSensors(world);
        std::vector<std::pair<b2Body*, Transform*>> boxes;
        for (int index = 0; index < kBoxCount; ++index)
        {
            Transform& transform = NewObject(BoxPosition(index));
            boxes.emplace_back(MakeBox(world, BoxPosition(index), b2_dynamicBody, 0.5f), &transform);
        }
        const auto step = [&]
        {
            world.Step(kStep, kVelocityIterations, kPositionIterations);
            for (auto& [body, transform] : boxes)
            {
                // Sleeping bodies are skipped, as on the engine side, so the write-back gets
                // cheaper as the pile comes to rest.
                if (!body->IsAwake())
                    continue;
                Vector3f position = transform->GetPosition();
                const Quaternionf rotation = transform->GetRotation();
                position.x = body->GetPosition().x;
                position.y = body->GetPosition().y;
                // Half the angle still to turn about z, as a quaternion needs. With the body at
                // 0.5 rad and the transform's turn about z at 0.3, half is 0.1 and the product
                // below turns it by 0.2. Multiplying from the left keeps any tilt the transform
                // has.
                const float half = 0.5f * (body->GetAngle() - 2.0f * std::atan2(rotation.z, rotation.w));
                transform->SetPositionAndRotation(
                    position, Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half)) * rotation);
            }
        };
        round.falling = TimeSteps(kTimedSteps, step);
        TimeSteps(kSettleSteps, step);
        round.settled = TimeSteps(kTimedSteps, step);
        double height = 0.0;
        for (auto& box : boxes)
            height += box.second->GetPosition().y;
        round.meanHeight = height / kBoxCount;
    }
    StopObjectModel();
    return round;
}

// Takes a copy, so sorting leaves the caller's round order alone. The list must not be empty; with
// 15 values it returns the eighth smallest.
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

bool PrintComparison(const char* phase, const std::vector<double>& engine, const std::vector<double>& peer)
{
    std::printf("%s, %d steps:\n", phase, kTimedSteps);
    PrintSide("Physics2DManager::SimulateFixedStep", engine);
    PrintSide("b2World::Step + write-back by hand", peer);
    const bool met =
        bench_figures::PrintRatioOfMedians(std::string("engine / Box2D, ") + phase, engine, peer, kTarget);
    return met;
}
} // namespace

int main()
{
    // Done once, before the first round, while the object model is started and stopped anew in
    // every run.
    RegisterPhysics2DModule();
    std::vector<double> engineFalling, engineSettled, peerFalling, peerSettled;
    double engineHeight = 0.0, peerHeight = 0.0;
    for (int round = 0; round < kRounds; ++round)
    {
        const Round ours = RunEngine();
        const Round peer = RunBox2D();
        engineFalling.push_back(ours.falling);
        engineSettled.push_back(ours.settled);
        peerFalling.push_back(peer.falling);
        peerSettled.push_back(peer.settled);
        // Overwritten each round, so the heights printed are those of the last one.
        engineHeight = ours.meanHeight;
        peerHeight = peer.meanHeight;
    }
    std::printf(
        "1,000 boxes onto a ground box, %d kinematic sensors, steps of %.2f s, %d alternated rounds\n",
        kSensorCount, kStep, kRounds);
    // Both results are stored before they are combined; calling the functions inside the && would
    // skip the second printout when the first phase misses.
    const bool falling = PrintComparison("while the boxes fall", engineFalling, peerFalling);
    const bool settled = PrintComparison("after the pile settled", engineSettled, peerSettled);
    std::printf("mean height at the end: engine %.4f, Box2D %.4f\n", engineHeight, peerHeight);
    std::printf("overall: %s\n", falling && settled ? "met" : "missed");
    // The exit code is 0 even when the target is missed; the verdict is only in the printed text.
    return 0;
}
