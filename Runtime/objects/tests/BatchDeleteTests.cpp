#include "Runtime/objects/deletion/BatchDelete.h"
#include "Runtime/objects/gameobject/DeletionBatch.h"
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

// Records its serial number when the worker runs its destructor.
class StreamedVictim : public Object
{
    OXLEN_CLASS_WITH_ID(StreamedVictim, Object, ClassID::DirectorPlayer, false)

public:
    StreamedVictim(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    ~StreamedVictim() override { FreedSerials().push_back(serial); }

    int serial = 0;
};

std::vector<size_t>& CommittedCounts()
{
    static std::vector<size_t> counts;
    return counts;
}

void RecordAndStream(Object* const* objects, size_t count)
{
    CommittedCounts().push_back(count);
    StreamCommittedBatch(objects, count);
}

class BatchDeleteTest : public ObjectModelTest
{
protected:
    void RegisterFixtureClasses() override { RegisterClassOf<StreamedVictim>(); }

    void SetUp() override
    {
        ObjectModelTest::SetUp();
        FreedSerials().clear();
        CommittedCounts().clear();
        InitBatchDelete();
        ServiceSlot<CommittedBatchHandler>::Install(&RecordAndStream);
    }

    void TearDown() override
    {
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

TEST_F(BatchDeleteTest, SixHundredIDsAreStreamedInBatchesOf256And256And88AndFreedInCommitOrder)
{
    std::vector<int32_t> ids;
    for (int serial = 0; serial < 600; ++serial)
        ids.push_back(ProduceVictim(serial));

    BatchDeleteObjectsByInstanceID(ids.data(), ids.size());

    for (int32_t id : ids)
        EXPECT_EQ(GetInstanceIDMap().count(id), 0u) << "torn down on the committing thread";
    CleanupBatchDelete();
    EXPECT_THAT(CommittedCounts(), ElementsAre(256u, 256u, 88u));
    std::vector<int> expected(600);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(FreedSerials(), expected);
}

TEST_F(BatchDeleteTest, AnIDWithoutALiveObjectIsSkipped)
{
    const int32_t first = ProduceVictim(1);
    const int32_t second = ProduceVictim(2);
    const int32_t ids[] = {first, 123456, second};

    BatchDeleteObjectsByInstanceID(ids, 3);

    CleanupBatchDelete();
    EXPECT_THAT(CommittedCounts(), ElementsAre(2u));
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
    ASSERT_EQ(FreedSerials().size(), static_cast<size_t>(kObjects));
    for (int serial = 0; serial < kObjects; ++serial)
        ASSERT_EQ(FreedSerials()[serial], serial);
}
} // namespace
