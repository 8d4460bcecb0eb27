// The fixed step's results do not depend on the job queue: the same scene stepped without a queue and with
// every worker count ends in the same bits, and a settled scene ends at a known step and pose hash.
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/physics/tests/ColliderFixture.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/testsupport/JobWorkerCounts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using StepDeterminismTest = ColliderTest;

void StepFixed()
{
    GetModuleHooks().Call(kHookPhysicsFixedStep);
}

// A floor of 40 x 40 metres under the origin.
void AddFloor()
{
    ColliderTest::AddCollider<BoxCollider>(ColliderTest::NewObject(Vector3f(0.0f, -0.5f, 0.0f)),
                                           [](BoxCollider& c) { c.SetSize(Vector3f(40.0f, 1.0f, 40.0f)); });
}

enum class ColumnBodies
{
    kBoxesAndSpheres,
    kBoxes
};

// Columns of unit boxes (and, for the first kind, every fourth a sphere) on a grid, each level shifted and
// spun a little so that the columns topple into each other.
std::vector<Rigidbody*> AddColumns(int columnsPerSide, int levels, ColumnBodies kind)
{
    std::vector<Rigidbody*> bodies;
    for (int level = 0; level < levels; ++level)
        for (int x = 0; x < columnsPerSide; ++x)
            for (int z = 0; z < columnsPerSide; ++z)
            {
                const float shift = 0.15f * static_cast<float>((x + 2 * z + level) % 3);
                GameObject& object = ColliderTest::NewObject(
                    Vector3f(1.6f * static_cast<float>(x - columnsPerSide / 2) + shift,
                             0.6f + 1.1f * static_cast<float>(level),
                             1.6f * static_cast<float>(z - columnsPerSide / 2) - shift));
                Rigidbody& body = ColliderTest::AddBody(object);
                if (kind == ColumnBodies::kBoxesAndSpheres && (x + z + level) % 4 == 0)
                    ColliderTest::AddCollider<SphereCollider>(object);
                else
                    ColliderTest::AddCollider<BoxCollider>(object);
                body.SetAngularVelocity(Vector3f(0.3f * static_cast<float>(level), 0.0f, 0.2f * shift));
                bodies.push_back(&body);
            }
    return bodies;
}

void AppendPoses(const std::vector<Rigidbody*>& bodies, std::vector<float>& poses)
{
    for (const Rigidbody* body : bodies)
    {
        const Transform* transform = body->GetGameObject()->GetTransformComponent();
        const Vector3f p = transform->GetPosition();
        const Quaternionf q = transform->GetRotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
}

TEST_F(StepDeterminismTest, AToppledSceneEndsInTheSameBitsWithoutAQueueAndWithEveryWorkerCount)
{
    // 300 bodies stepped 300 times; the poses after every 50th step are compared.
    const auto run = [this](int32_t workers)
    {
        return WithJobWorkers(workers,
                              [this]
                              {
                                  TearDown();
                                  SetUp();
                                  StartTime();
                                  AddFloor();
                                  const std::vector<Rigidbody*> bodies =
                                      AddColumns(10, 3, ColumnBodies::kBoxesAndSpheres);
                                  std::vector<float> poses;
                                  for (int step = 1; step <= 300; ++step)
                                  {
                                      StepFixed();
                                      if (step % 50 == 0)
                                          AppendPoses(bodies, poses);
                                  }
                                  return poses;
                              });
    };
    const std::vector<float> alone = run(kWithoutJobQueue);
    ASSERT_EQ(alone.size(), 300u * 7u * 6u);
    // The columns fell: the top level's first body is far below where it started (2.8 m).
    EXPECT_LT(alone[alone.size() - 300u * 7u + 200u * 7u + 1u], 2.0f);
    for (const int32_t workers : kJobWorkerCounts)
    {
        SCOPED_TRACE(workers);
        const std::vector<float> other = run(workers);
        ASSERT_EQ(other.size(), alone.size());
        EXPECT_EQ(std::memcmp(other.data(), alone.data(), alone.size() * sizeof(float)), 0);
    }
}

TEST_F(StepDeterminismTest, TwoHundredDroppedBoxesSettleAtTheirKnownStepAndPoses)
{
    StartTime();
    AddFloor();
    const std::vector<Rigidbody*> bodies = AddColumns(10, 2, ColumnBodies::kBoxes);
    ASSERT_EQ(bodies.size(), 200u);
    int settledStep = 0;
    for (int step = 1; step <= 2000 && settledStep == 0; ++step)
    {
        StepFixed();
        bool allSleeping = true;
        for (const Rigidbody* body : bodies)
            allSleeping = allSleeping && body->IsSleeping();
        if (allSleeping)
            settledStep = step;
    }
    std::vector<float> poses;
    AppendPoses(bodies, poses);
    const uint32_t hash = CRC32Done(CRC32Update(CRC32Begin(), poses.data(), poses.size() * sizeof(float)));
    // The golden values of this scene: a change in the step, the kit or the write-back that moves any body
    // by one bit shows here.
    EXPECT_EQ(settledStep, 148);
    EXPECT_EQ(hash, 2403999474u);
}
} // namespace
