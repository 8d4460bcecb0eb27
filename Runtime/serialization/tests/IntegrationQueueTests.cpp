/*
 * Tests the queue that carries the instance IDs of loaded objects to the thread that integrates
 * them. Loading leaves objects in the manager's pending table and their IDs go into the queue; a
 * drain takes the IDs out and registers the objects that are still pending. The tests cover how
 * the queue's blocks grow and are freed, when a drain stops early, and how a load operation waits
 * for both its queue and the procedural textures. The last test runs loading and draining on two
 * threads at once.
 */
#include "Runtime/serialization/loading/IntegrationQueue.h"
#include "Runtime/serialization/loading/LoadOperation.h"
#include "Runtime/serialization/loading/PreloadServices.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"
#include "Runtime/serialization/persistent/ProgressCounter.h"
#include "support/PersistentManagerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Adds two helpers to the persistent manager fixture: one fills the pending table without
// integrating anything, the other makes its lock unavailable for a while.
class IntegrationQueueTest : public PersistentManagerTest
{
protected:
    // Loads the file's objects into the pending table and answers their IDs.
    std::vector<int32_t> LoadPending(const std::string& name, int32_t count)
    {
        // The path IDs run from 1 to count, so the file has to hold at least that many assets.
        std::vector<int64_t> pathIDs;
        for (int32_t i = 1; i <= count; ++i)
            pathIDs.push_back(i);
        std::vector<int32_t> ids(static_cast<size_t>(count));
        EXPECT_FALSE(
            Manager().LoadFileObjects(Path(name).c_str(), pathIDs.data(), ids.data(), count, false, nullptr));
        return ids;
    }

    // Runs the function while another thread holds the pending lock.
    template <typename Function> void WithPendingLockBusy(Function function)
    {
        std::atomic<bool> locked{false};
        std::atomic<bool> release{false};
        std::thread holder(
            [&]
            {
                // The lock lives until the lambda returns, which happens only after release is
                // set.
                ScopedMutexLock lock(Manager().GetPendingLock());
                locked = true;
                while (!release)
                    std::this_thread::yield();
            });
        // Waits until the other thread really holds the lock. Otherwise the function could run
        // first and find it free.
        while (!locked)
            std::this_thread::yield();
        function();
        release = true;
        // The thread refers to locals of this function, so it has to end before they do. After the
        // join the lock is free again.
        holder.join();
    }
};

TEST_F(IntegrationQueueTest, BlocksDoubleTheCapacityAsTheyFill)
{
    IntegrationQueue queue;
    EXPECT_EQ(queue.GetCapacity(), 4096u);
    // A value takes 4 bytes, so the first block of 4096 bytes holds 1024. After 1023 pushes one
    // place is left, and the next push fills the block and adds another.
    for (int32_t i = 0; i < 1023; ++i)
        queue.Push(i);
    EXPECT_EQ(queue.GetCapacity(), 4096u);
    queue.Push(1023);
    EXPECT_EQ(queue.GetCapacity(), 8192u);
    EXPECT_EQ(queue.GetWriteBlockSize(), 4096u);
    for (int32_t i = 1024; i < 2047; ++i)
        queue.Push(i);
    EXPECT_EQ(queue.GetCapacity(), 8192u);
    queue.Push(2047);
    // A new block is as large as the whole capacity so far: 4096 + 4096 gives 8192, and then a
    // block of 8192 brings the total to 16384.
    EXPECT_EQ(queue.GetCapacity(), 16384u);
    EXPECT_EQ(queue.GetWriteBlockSize(), 8192u);
    EXPECT_EQ(queue.GetSize(), 2048u * 4);

    // Values that are not pending are taken and skipped; emptied blocks are freed as the reader leaves them.
    EXPECT_TRUE(queue.DrainFor(1000));
    EXPECT_EQ(queue.GetSize(), 0u);
    // The two blocks of 4096 bytes are gone and the block now being written, 8192 bytes, remains.
    EXPECT_EQ(queue.GetCapacity(), 8192u);
}

TEST_F(IntegrationQueueTest, ADrainStopsAtItsBudgetOrABusyPendingLockAndKeepsTheValue)
{
    WriteAssets("level", 2);
    RestartManager();
    const std::vector<int32_t> ids = LoadPending("level", 2);
    IntegrationQueue queue;
    IntegrationQueue empty;
    queue.Push(ids[0]);
    queue.Push(ids[1]);
    queue.Push(ids[0]); // queued again in bulk after an early push

    // With no budget nothing is taken: three values of 4 bytes keep the size at 12.
    EXPECT_FALSE(queue.DrainFor(0));
    EXPECT_EQ(queue.GetSize(), 12u);
    WithPendingLockBusy(
        [&]
        {
            // The budget is ample here, so the false result comes from the busy lock. The drain
            // gives up instead of waiting for it.
            EXPECT_FALSE(queue.DrainFor(1000));
            EXPECT_TRUE(empty.DrainFor(1000)) << "an empty queue takes no lock";
        });
    EXPECT_EQ(queue.GetSize(), 12u);
    EXPECT_EQ(Registered(ids[0]), nullptr);

    EXPECT_TRUE(queue.DrainFor(1000));
    for (int32_t id : ids)
    {
        auto* object = dynamic_cast<CountingAsset*>(Registered(id));
        ASSERT_NE(object, nullptr);
        // The first ID was queued twice but its object awakes once: by the second time it is no
        // longer pending, and the value is skipped.
        EXPECT_EQ(object->awakes, 1);
    }
    EXPECT_TRUE(Manager().GetPendingTable().Empty());
}

// Stands in for both texture services with one object. The test switches busy by hand and counts
// the uploads.
class BusyProceduralTextures : public PreloadTextureServices, public ProceduralTextureWork
{
public:
    void ProcessPendingTextureUploads() override { ++uploads; }
    bool IsProceduralWorkPending() override { return busy; }
    void UpdateProceduralWork(bool) override {}
    void WaitForProceduralWork() override {}
    void CountProceduralLoad() override {}

    bool busy = true;
    int32_t uploads = 0;
};

// Does no work of its own, so the test alone decides what its queue holds.
class EmptyLoad : public LoadOperation
{
public:
    EmptyLoad() : LoadOperation(kMemSerialization) {}
    void RunOnPreloadThread() override {}
};

TEST_F(IntegrationQueueTest, ALoadIntegratesUntilItsQueueAndTheProceduralTexturesAreIdle)
{
    WriteAssets("level", 1);
    RestartManager();
    const std::vector<int32_t> ids = LoadPending("level", 1);
    EmptyLoad* load = OXLEN_NEW(EmptyLoad, kMemSerialization);
    load->GetIntegrationQueue().Push(ids[0]);
    BusyProceduralTextures textures;
    ServiceSlot<PreloadTextureServices>::Install(&textures);
    ServiceSlot<ProceduralTextureWork>::Install(&textures);
    // The queue is drained in this slice, but the load is not finished while procedural work is
    // pending.
    EXPECT_FALSE(load->IntegrateSliced(1000));
    EXPECT_NE(Registered(ids[0]), nullptr) << "the queue itself was drained";
    textures.busy = false;
    EXPECT_TRUE(load->IntegrateSliced(1000));
    load->FinishOnMainThread();
    // One upload in total across both slices and the finish.
    EXPECT_EQ(textures.uploads, 1);
    EXPECT_EQ(load->GetIntegrationQueue().GetCapacity(), 4096u);
    // After the finish a push is dropped: the size stays 0 where a stored value would make it 4.
    load->GetIntegrationQueue().Push(ids[0]);
    EXPECT_EQ(load->GetIntegrationQueue().GetSize(), 0u) << "the blocks are freed";
    // The slots hold the address of a local object, so they are emptied before it goes out of
    // scope.
    ServiceSlot<ProceduralTextureWork>::Install(nullptr);
    ServiceSlot<PreloadTextureServices>::Install(nullptr);
    load->Release();
}

TEST_F(IntegrationQueueTest, QueuedAndEarlyAssetClasses)
{
    struct Case
    {
        int32_t classID;
        bool queued;
    } cases[] = {{ClassID::Texture, true},        {ClassID::Mesh, true},        {ClassID::Material, true},
                 {ClassID::Sprite, true},         {ClassID::GameObject, false}, {ClassID::Transform, false},
                 {CountingAsset::kClassID, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsQueuedAssetClass(c.classID), c.queued) << c.classID;

    IntegrationQueue queue;
    // The asset's class is not one of the queued ones, so the call leaves the queue empty.
    QueueIfEarlyAsset(NewAsset("not a texture"), &queue);
    EXPECT_EQ(queue.GetSize(), 0u);
}

// The preload thread loads and queues while the main thread drains.
TEST_F(IntegrationQueueTest, AProducerThreadQueuesWhileTheMainThreadDrains)
{
    constexpr int32_t kCount = 300;
    WriteAssets("level", kCount);
    RestartManager();
    IntegrationQueue queue;
    std::atomic<bool> done{false};
    std::thread producer(
        [&]
        {
            // Six batches of 50. The total has to stay a multiple of 50, or the last batch would
            // ask for path IDs that the file does not have.
            for (int32_t first = 1; first <= kCount; first += 50)
            {
                std::vector<int64_t> pathIDs;
                for (int32_t i = first; i < first + 50; ++i)
                    pathIDs.push_back(i);
                std::vector<int32_t> ids(pathIDs.size());
                Manager().LoadFileObjects(Path("level").c_str(), pathIDs.data(), ids.data(),
                                          static_cast<int32_t>(ids.size()), false, nullptr);
                // Queuing comes after loading because a drain discards IDs that are not pending:
                // an ID queued too early would be lost and its object never integrated.
                Manager().QueuePendingIDs(queue);
            }
            done = true;
        });
    // The flag is read before the size. Once it is set no more pushes follow, so an empty queue is
    // then final; the other order could miss a last batch.
    while (!done || queue.GetSize() != 0)
        queue.DrainFor(2);
    producer.join();
    EXPECT_TRUE(queue.DrainFor(1000));
    for (int32_t pathID = 1; pathID <= kCount; ++pathID)
        EXPECT_NE(Registered(Manager().InstanceIDForPathAndPathID(Path("level").c_str(), pathID)), nullptr);
    EXPECT_TRUE(Manager().GetPendingTable().Empty());
}
} // namespace
