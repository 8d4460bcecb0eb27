/*
 * Builds a PhysX world around each test and gives helpers to make scenes, add bodies and step
 * them. SetUp creates the foundation, then the physics object and a shared material; TearDown
 * releases the scenes first, then the actors and last what SetUp made. A test picks a dispatcher,
 * makeScene ties it to a new scene together with TestShader and the fixture's shader settings, and
 * step calls simulate and then waits in fetchResults. The dispatchers differ in when and where a
 * task runs, but each calls run and then release on it.
 */
#pragma once
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxSimulationEventCallback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A foundation, physics object and scene of the kit for its tests: plain aligned memory, recorded error
// reports, a dispatcher that runs tasks at once or on a few threads, and a filter shader the test steers.
namespace kit_tests
{
using namespace physx;

class AlignedAllocator : public PxAllocatorCallback
{
public:
    void* allocate(size_t size, const char*, const char*, int) override
    {
        ++allocations;
        // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded
        // up to 16: 20 becomes 32, and 32 stays 32.
        return std::aligned_alloc(16, (size + 15) & ~size_t(15));
    }
    void deallocate(void* pointer) override { std::free(pointer); }

    // Counts calls to allocate and is not lowered by deallocate, so a test compares two readings.
    std::atomic<int> allocations{0};
};

class RecordingErrors : public PxErrorCallback
{
public:
    void reportError(PxErrorCode::Enum code, const char* message, const char*, int) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back({code, message});
    }
    // The code must match exactly, the text only in part. Nothing clears the list, so a report
    // from earlier in the same test matches too.
    bool has(PxErrorCode::Enum code, const std::string& fragment) const
    {
        for (const auto& report : reports)
            if (report.first == code && report.second.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::mutex mutex;
    std::vector<std::pair<PxErrorCode::Enum, std::string>> reports;
};

// Runs every task at once on the calling thread.
class InlineDispatcher : public PxCpuDispatcher
{
public:
    void submitTask(PxBaseTask& task) override
    {
        // A task submitted from within run or release is run here as well, nested, before the
        // outer call returns.
        task.run();
        task.release();
    }
    PxU32 getWorkerCount() const override { return 0; }
};

// Keeps the tasks until the test runs them.
class HeldDispatcher : public PxCpuDispatcher
{
public:
    void submitTask(PxBaseTask& task) override { held.push_back(&task); }
    PxU32 getWorkerCount() const override { return 0; }
    void runAll()
    {
        std::vector<PxBaseTask*> tasks;
        // The swap empties held before any task runs. A task that submits another then appends to
        // held, not to the vector being walked, and the new one waits for the next runAll.
        tasks.swap(held);
        for (PxBaseTask* task : tasks)
        {
            task->run();
            task->release();
        }
    }

    std::vector<PxBaseTask*> held;
};

// Runs tasks on its own threads.
class ThreadDispatcher : public PxCpuDispatcher
{
public:
    explicit ThreadDispatcher(int threads)
    {
        for (int index = 0; index < threads; ++index)
            m_Threads.emplace_back([this] { work(); });
    }
    ~ThreadDispatcher() override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Set under the lock, so that a worker between its check of the condition and its
            // sleep cannot miss the change.
            m_Quit = true;
        }
        m_Ready.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
    }
    void submitTask(PxBaseTask& task) override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Tasks.push_back(&task);
        }
        m_Ready.notify_one();
    }
    PxU32 getWorkerCount() const override { return static_cast<PxU32>(m_Threads.size()); }

private:
    void work()
    {
        for (;;)
        {
            PxBaseTask* task = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Ready.wait(lock, [this] { return m_Quit || !m_Tasks.empty(); });
                // An empty queue here means m_Quit is set. While tasks remain the worker goes on,
                // so the destructor's join returns only after the queue is drained.
                if (m_Tasks.empty())
                    return;
                task = m_Tasks.front();
                m_Tasks.pop_front();
            }
            // Run outside the lock, so other workers can take tasks meanwhile and the task itself
            // may submit more. The task is not touched after release, as its owner may destroy it
            // then.
            task->run();
            task->release();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    std::deque<PxBaseTask*> m_Tasks;
    bool m_Quit = false;
    std::vector<std::thread> m_Threads;
};

// What the test's filter shader does: solid pairs solve and detect; triggers report found and lost; the
// extra flags are added to every pair; suppress drops every pair.
struct ShaderSettings
{
    PxPairFlags extraPairFlags;
    bool suppress = false;
    std::atomic<int> calls{0};
};

inline PxFilterFlags TestShader(PxFilterObjectAttributes attributes0, PxFilterData,
                                PxFilterObjectAttributes attributes1, PxFilterData, PxPairFlags& pairFlags,
                                const void* constantBlock, PxU32)
{
    // The constant block must point to a live, writable ShaderSettings, since the shader counts
    // its calls in it.
    auto& settings = *static_cast<ShaderSettings*>(const_cast<void*>(constantBlock));
    ++settings.calls;
    if (settings.suppress)
        return PxFilterFlag::eSUPPRESS;
    // One trigger in the pair is enough, because the attributes of both sides are joined first.
    const bool trigger = ((attributes0 | attributes1) & PxFilterObjectFlag::eTRIGGER) != 0;
    pairFlags = trigger ? PxPairFlags(PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST)
                        : PxPairFlags(PxPairFlag::eSOLVE_CONTACT | PxPairFlag::eDETECT_DISCRETE_CONTACT);
    pairFlags |= settings.extraPairFlags;
    return PxFilterFlag::eDEFAULT;
}

class KitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors);
        ASSERT_NE(foundation, nullptr);
        physics = PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, PxTolerancesScale());
        ASSERT_NE(physics, nullptr);
        material = physics->createMaterial(0.6f, 0.6f, 0.0f);
    }
    void TearDown() override
    {
        // Scenes go before the actors and the material goes after both, since shapes made by the
        // helpers use it.
        for (PxScene* made : scenes)
            made->release();
        for (PxActor* actor : actors)
            actor->release();
        material->release();
        physics->release();
        // PhysX allows one foundation at a time, so the next test's SetUp depends on this release.
        foundation->release();
    }

    PxScene* makeScene(PxCpuDispatcher& dispatcher, PxSceneFlags flags = PxSceneFlags())
    {
        PxSceneDesc description(physics->getTolerancesScale());
        description.flags = flags;
        description.gravity = PxVec3(0.0f, -9.81f, 0.0f);
        description.filterShader = &TestShader;
        description.filterShaderData = &shader;
        description.cpuDispatcher = &dispatcher;
        // Read only here, so a test must set eventCallback before it calls makeScene.
        description.simulationEventCallback = eventCallback;
        PxScene* made = physics->createScene(description);
        scenes.push_back(made);
        return made;
    }
    // Actors end before the scenes, released in TearDown.
    PxRigidStatic* addStaticBox(PxScene& target, const PxVec3& position, const PxVec3& halfExtents,
                                PxShapeFlags flags = PxShapeFlag::eSIMULATION_SHAPE |
                                                     PxShapeFlag::eSCENE_QUERY_SHAPE)
    {
        PxRigidStatic* actor = physics->createRigidStatic(PxTransform(position));
        actor->createShape(PxBoxGeometry(halfExtents), *material, flags);
        target.addActor(*actor);
        // Put at the front, so that TearDown releases the newest helper-made actor first.
        actors.insert(actors.begin(), actor);
        return actor;
    }
    PxRigidDynamic* addDynamic(PxScene& target, const PxVec3& position, const PxGeometry& geometry,
                               PxShapeFlags flags = PxShapeFlag::eSIMULATION_SHAPE |
                                                    PxShapeFlag::eSCENE_QUERY_SHAPE)
    {
        PxRigidDynamic* actor = physics->createRigidDynamic(PxTransform(position));
        actor->createShape(geometry, *material, flags);
        target.addActor(*actor);
        actors.insert(actors.begin(), actor);
        return actor;
    }
    void step(PxScene& target, int steps, PxReal elapsedTime = 1.0f / 60.0f)
    {
        for (int index = 0; index < steps; ++index)
        {
            target.simulate(elapsedTime);
            // A failed assertion leaves step only; the calling test goes on.
            ASSERT_TRUE(target.fetchResults(true));
        }
    }

    AlignedAllocator allocator;
    RecordingErrors errors;
    ShaderSettings shader;
    PxSimulationEventCallback* eventCallback = nullptr;
    PxFoundation* foundation = nullptr;
    PxPhysics* physics = nullptr;
    PxMaterial* material = nullptr;
    std::vector<PxScene*> scenes;
    std::vector<PxActor*> actors;
};
} // namespace kit_tests
