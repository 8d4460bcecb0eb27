/*
 * Checks that BatchDeleteObjectsByInstanceID takes objects out of the instance map before it
 * returns and leaves freeing them to a worker thread, in the order given. Each victim's destructor
 * writes to shared statics, so a test first ends the worker with CleanupBatchDelete and only then
 * reads them.
 */
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/deletion/BatchDelete.h"
#include "Runtime/testsupport/objects/ObjectModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Written by the worker only; read after the worker is joined.
std::vector<int>& FreedSerials()
{
    static std::vector<int> serials;
    return serials;
}

// Written by the thread running the destructors; read after the worker is joined.
size_t& FreedOnTheMainThread()
{
    static size_t count = 0;
    return count;
}

// Records its serial number, and whether the main thread ran it, when its destructor runs.
class StreamedVictim : public Object
{
    OXLEN_CLASS_WITH_ID(StreamedVictim, Object, ClassID::DirectorPlayer, false)

public:
    StreamedVictim(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    ~StreamedVictim() override
    {
        FreedSerials().push_back(serial);
        if (Thread::CurrentThreadIsMainThread())
            ++FreedOnTheMainThread();
    }

    int serial = 0;
};

class BatchDeleteTest : public ObjectModelTest
{
protected:
    void RegisterFixtureClasses() override { RegisterClassOf<StreamedVictim>(); }

    void SetUp() override
    {
        ObjectModelTest::SetUp();
        // The statics outlive a test, so they are reset here, before InitBatchDelete starts a
        // worker that could write to them.
        FreedSerials().clear();
        FreedOnTheMainThread() = 0;
        InitBatchDelete();
    }

    void TearDown() override
    {
        // The tests have already cleaned up by themselves, so this second call must do nothing.
        CleanupBatchDelete();
        ObjectModelTest::TearDown();
    }

    int32_t ProduceVictim(int serial)
    {
        StreamedVictim* victim = Produce<StreamedVictim>();
        victim->serial = serial;
        return victim->GetInstanceID();
    }
};

TEST_F(BatchDeleteTest, SixHundredIDsAreTornDownAtOnceAndFreedByTheWorkerInCommitOrder)
{
    std::vector<int32_t> ids;
    // With 256 IDs to a batch, 600 make two full batches and a rest of 88, so a partly filled
    // batch is covered too.
    for (int serial = 0; serial < 600; ++serial)
        ids.push_back(ProduceVictim(serial));

    BatchDeleteObjectsByInstanceID(ids.data(), ids.size());

    // Looked up before the clean-up, so the result cannot depend on how far the worker has got.
    for (int32_t id : ids)
        EXPECT_EQ(GetInstanceIDMap().count(id), 0u) << "torn down on the committing thread";
    CleanupBatchDelete();
    std::vector<int> expected(600);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(FreedSerials(), expected);
    EXPECT_EQ(FreedOnTheMainThread(), 0u);
}

TEST_F(BatchDeleteTest, WithoutTheStreamCommittedObjectsAreFreedAtOnceOnTheCommittingThread)
{
    // Ends the stream that SetUp started.
    CleanupBatchDelete();
    // A braced list is evaluated from left to right, so serial 1 belongs to the first ID.
    const int32_t ids[] = {ProduceVictim(1), ProduceVictim(2)};

    BatchDeleteObjectsByInstanceID(ids, 2);

    EXPECT_THAT(FreedSerials(), ElementsAre(1, 2));
    EXPECT_EQ(FreedOnTheMainThread(), 2u);
    EXPECT_EQ(GetInstanceIDMap().count(ids[0]), 0u);
}

TEST_F(BatchDeleteTest, AnIDWithoutALiveObjectIsSkipped)
{
    const int32_t first = ProduceVictim(1);
    const int32_t second = ProduceVictim(2);
    // The dead ID sits in the middle, so the objects behind it must still be reached.
    const int32_t ids[] = {first, 123456, second};

    BatchDeleteObjectsByInstanceID(ids, 3);

    CleanupBatchDelete();
    EXPECT_THAT(FreedSerials(), ElementsAre(1, 2));
}

TEST_F(BatchDeleteTest, BatchesLargerThanTheBufferWaitForTheWorker)
{
    // 1 MiB holds about 500 full batches: 1200 make the writer wrap and wait for the worker.
    const int kObjects = 256 * 1200;
    std::vector<int32_t> ids;
    for (int serial = 0; serial < kObjects; ++serial)
        ids.push_back(ProduceVictim(serial));

    BatchDeleteObjectsByInstanceID(ids.data(), ids.size());

    CleanupBatchDelete();
    // Guards the indexing below, which runs up to kObjects - 1.
    ASSERT_EQ(FreedSerials().size(), static_cast<size_t>(kObjects));
    // ASSERT stops at the first wrong serial instead of reporting up to 307200 of them.
    for (int serial = 0; serial < kObjects; ++serial)
        ASSERT_EQ(FreedSerials()[serial], serial);
}
} // namespace
