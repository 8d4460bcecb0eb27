// The physics kit's integration: its memory under the Physics label, its reports as engine reports, its
// tasks as engine jobs, and the scene step on the main thread with or without worker threads.
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/physics/glue/CompletionTask.h"
#include "Runtime/physics/glue/ErrorStream.h"
#include "Runtime/physics/glue/NovodexAllocator.h"
#include "Runtime/physics/glue/PhysxJobDispatcher.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
using namespace physx;

// The table sorts the codes into three groups: two kinds of warning are dropped, information goes
// out as a log line with an empty file name, and the rest become errors that carry the kit's file
// and line.
TEST(ErrorStreamTest, KitCodesBecomeEngineReportsByKind)
{
    struct Case
    {
        PxErrorCode::Enum code;
        bool reported;
        int32_t level;
        const char* source;
    };
    const Case cases[] = {
        {PxErrorCode::eDEBUG_WARNING, false, 0, ""},
        {PxErrorCode::ePERF_WARNING, false, 0, ""},
        {PxErrorCode::eDEBUG_INFO, true, kConsoleLog, "(Filename:  Line: "},
        {PxErrorCode::eOUT_OF_MEMORY, true, kConsoleError, "(Filename: KitSource.cpp Line: 77)"},
        {PxErrorCode::eINVALID_PARAMETER, true, kConsoleError, "(Filename: KitSource.cpp Line: 77)"},
        {PxErrorCode::eINTERNAL_ERROR, true, kConsoleError, "(Filename: KitSource.cpp Line: 77)"},
    };
    ErrorStream stream;
    for (const Case& test : cases)
    {
        // A fresh capture for each row, so the count of one is not disturbed by earlier rows.
        ConsoleCapture console;
        stream.reportError(test.code, "kit message", "KitSource.cpp", 77);
        const std::vector<ConsoleCapture::Line> texts = console.Texts();
        if (!test.reported)
        {
            EXPECT_TRUE(texts.empty()) << test.code;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << test.code;
        EXPECT_EQ(texts[0].level, test.level) << test.code;
        EXPECT_EQ(texts[0].text.rfind("kit message", 0), 0u) << test.code;
        EXPECT_NE(texts[0].text.find(test.source), std::string::npos) << texts[0].text;
    }
}

// The kit requires 16-byte alignment from its allocator. The owner of the block is then looked up
// by address, which proves that the memory really came from the Physics label's allocator.
TEST(NovodexAllocatorTest, KitMemoryComesFromThePhysicsLabelAligned)
{
    NovodexAllocator allocator;
    void* memory = allocator.allocate(100, "PxShape", "Kit.cpp", 1);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 16, 0u);
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(memory),
              GetMemoryManager().AllocatorForLabel(kMemPhysics));
    // Writes to the full 100 bytes, so a block that is too short has a chance to show itself.
    std::memset(memory, 0xab, 100);
    allocator.deallocate(memory);
}

// Counts from the worker that runs it, read by the thread that waits for it.
struct CountingTask : PxLightCpuTask
{
    void run() override { ++runs; }
    const char* getName() const override { return "Counting"; }
    // Replaces the base's release, which would hand on to a continuation; this task has none, so
    // counting is enough.
    void release() override { ++releases; }
    std::atomic<int> runs{0};
    std::atomic<int> releases{0};
};

TEST(PhysxJobDispatcherTest, EachTaskRunsAsOneJobThenIsReleased)
{
    PhysxJobDispatcher dispatcher;
    CountingTask task;
    // With no job queue the task runs inside this call, so both counters can be read straight
    // after it.
    dispatcher.submitTask(task);
    EXPECT_EQ(task.runs, 1);
    EXPECT_EQ(task.releases, 1);
    EXPECT_EQ(dispatcher.getWorkerCount(), 0u);

    CreateJobQueue();
    EXPECT_EQ(dispatcher.getWorkerCount(), static_cast<PxU32>(GetJobWorkerCount()));
    CountingTask queued;
    dispatcher.submitTask(queued);
    // Waits for the release and not the run, since the release comes last and the task lives on
    // this stack. The waiting thread takes jobs itself, so the loop also ends if no worker picks
    // the task up.
    while (queued.releases == 0)
        RunOneJobIfAny();
    EXPECT_EQ(queued.runs, 1);
    DestroyJobQueue();
}

// Lets every pair collide, whatever its filter data; the shapes in these tests set none.
PxFilterFlags SolidPairs(PxFilterObjectAttributes, PxFilterData, PxFilterObjectAttributes, PxFilterData,
                         PxPairFlags& pairFlags, const void*, PxU32)
{
    pairFlags = PxPairFlag::eSOLVE_CONTACT | PxPairFlag::eDETECT_DISCRETE_CONTACT;
    return PxFilterFlag::eDEFAULT;
}

// Builds the kit directly, without the engine's physics manager, so that the allocator, error
// stream, dispatcher and scene step are tested by themselves. Each test gets a kit of its own.
class SceneStepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors);
        ASSERT_NE(foundation, nullptr);
        PxTolerancesScale scale;
        physics = PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, scale);
        ASSERT_TRUE(PxInitExtensions(*physics));
        material = physics->createMaterial(1.0f, 1.0f, 0.01f);
    }
    // The reverse of the set-up: the extensions close while the physics object still exists, and
    // the foundation goes last because the others were made from it.
    void TearDown() override
    {
        material->release();
        PxCloseExtensions();
        physics->release();
        foundation->release();
    }

    // A sphere dropped onto a static box through the engine's scene step; its poses, bit for bit.
    std::vector<PxTransform> dropSphere()
    {
        // The box is centred at -0.5 with a half height of 0.5, so its top lies at 0 and a sphere
        // of radius 0.5 comes to rest with its centre at 0.5. The 150 steps of 0.02 s give 3 s,
        // while the fall of 1.5 units takes about 0.55 s.
        PxSceneDesc description(physics->getTolerancesScale());
        description.gravity = PxVec3(0.0f, -9.81f, 0.0f);
        description.filterShader = &SolidPairs;
        description.cpuDispatcher = &dispatcher;
        PxScene* scene = physics->createScene(description);
        PxRigidStatic* ground = physics->createRigidStatic(PxTransform(PxVec3(0.0f, -0.5f, 0.0f)));
        ground->createShape(PxBoxGeometry(5.0f, 0.5f, 5.0f), *material);
        scene->addActor(*ground);
        PxRigidDynamic* sphere = physics->createRigidDynamic(PxTransform(PxVec3(0.0f, 2.0f, 0.0f)));
        sphere->createShape(PxSphereGeometry(0.5f), *material);
        scene->addActor(*sphere);
        std::vector<PxTransform> poses;
        // One task serves all the steps, so it must be ready for use again after each.
        CompletionTask task;
        for (int step = 0; step < 150; ++step)
        {
            SimulatePhysicsScene(*scene, 0.02f, task);
            // The call returns only when the step is finished; otherwise the pose read next could
            // belong to a step still in progress.
            EXPECT_TRUE(task.IsDone());
            poses.push_back(sphere->getGlobalPose());
        }
        sphere->release();
        ground->release();
        scene->release();
        return poses;
    }

    // The foundation keeps using the allocator and the error stream until it is released, so they
    // are members and outlive it.
    NovodexAllocator allocator;
    ErrorStream errors;
    PhysxJobDispatcher dispatcher;
    PxFoundation* foundation = nullptr;
    PxPhysics* physics = nullptr;
    PxMaterial* material = nullptr;
};

// Stricter than comparing floats: even 0 and -0 count as different. The sizes are compared first,
// so memcmp does not read past the shorter list.
bool SamePoses(const std::vector<PxTransform>& a, const std::vector<PxTransform>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PxTransform)) == 0;
}

TEST_F(SceneStepTest, SphereRestsAlikeWithoutAndWithWorkerThreads)
{
    const std::vector<PxTransform> withoutQueue = dropSphere();
    // A repeat under equal conditions. If this differed, a mismatch with the worker threads would
    // say nothing about them.
    const std::vector<PxTransform> again = dropSphere();
    CreateJobQueue();
    const std::vector<PxTransform> withWorkers = dropSphere();
    DestroyJobQueue();

    EXPECT_NEAR(withoutQueue.back().p.y, 0.5f, 0.02f);
    EXPECT_TRUE(SamePoses(withoutQueue, again));
    EXPECT_TRUE(SamePoses(withoutQueue, withWorkers));
}

TEST_F(SceneStepTest, KitFailuresReachTheConsoleWithTheKitsSource)
{
    ConsoleCapture console;
    // An invalid pose makes the kit refuse the body and report it, which sends a real failure
    // through the fixture's error stream.
    EXPECT_EQ(physics->createRigidDynamic(PxTransform(PxVec3(NAN))), nullptr);
    ASSERT_TRUE(console.Contains("PxPhysics::createRigidDynamic: invalid transform."));
    EXPECT_TRUE(console.Contains("PxPhysics.cpp Line: "));
}
} // namespace
