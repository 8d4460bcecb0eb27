/*
 * Checks the pool that recycles GL data buffers, and the vertex and index buffers built on it. A
 * data buffer is acquired for a size and a usage, marked when a draw reads it, and released; it
 * stays pending until enough frames have gone by, is then filed under its usage, and is handed out
 * again or pruned. The first tests drive a pool of their own and advance its frames by hand. The
 * later ones run on a device and share the pool of BufferManagerGLES::Get(), which the device's
 * frame end ticks.
 */
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/tests/GLCallRecorder.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The pool's bookkeeping needs no GL while its buffers have no storage.
class BufferPoolTest : public ::testing::Test
{
protected:
    // Goes forward only: for a frame already reached it does nothing, so a test has to name its
    // frames in rising order.
    void AdvanceTo(uint32_t frame)
    {
        while (pool.FrameCounter() < frame)
            pool.AdvanceFrame();
    }
    // A buffer of the size last read by a draw at the frame, given back then.
    DataBufferGLES* ReleasedAt(uint32_t frame, int32_t size, int32_t usage)
    {
        // The frame has to be reached first, because marking the buffer ties it to the pool's
        // current frame. Without the mark, Release would file the buffer at once instead of
        // keeping it pending.
        AdvanceTo(frame);
        DataBufferGLES* buffer = pool.Acquire(size, usage);
        buffer->MarkRendered();
        pool.Release(buffer);
        return buffer;
    }

    BufferManagerGLES pool;
};

// Read at frame 5, the buffer is still pending at frame 8 and is filed at 5 + 4 = 9. A request at
// frame 8 therefore has to get another buffer.
TEST_F(BufferPoolTest, ABufferReadByADrawReturnsToItsPoolFourFramesLater)
{
    DataBufferGLES* buffer = ReleasedAt(5, 64, kDataBufferDynamicVertex);
    EXPECT_EQ(pool.PendingCount(), 1u);
    AdvanceTo(8);
    EXPECT_EQ(pool.PooledCount(kDataBufferDynamicVertex), 0u);
    DataBufferGLES* fresh = pool.Acquire(64, kDataBufferDynamicVertex);
    EXPECT_NE(fresh, buffer);
    AdvanceTo(9);
    EXPECT_EQ(pool.PendingCount(), 0u);
    EXPECT_EQ(pool.Acquire(64, kDataBufferDynamicVertex), buffer);
    pool.Release(fresh);
    EXPECT_EQ(pool.PooledCount(kDataBufferDynamicVertex), 1u) << "never drawn, so filed at once";
    pool.Release(buffer);
}

// For a request of 100 the limit is 200: a pooled buffer of 199 is taken, one of 200 is not. The
// two have different usages, so each request has a single candidate.
TEST_F(BufferPoolTest, ARequestTakesThePooledBufferOnlyBelowTwiceItsSize)
{
    DataBufferGLES* justBelow = ReleasedAt(1, 199, kDataBufferStaticIndex);
    DataBufferGLES* twice = ReleasedAt(1, 200, kDataBufferStaticVertex);
    AdvanceTo(5);
    EXPECT_EQ(pool.Acquire(100, kDataBufferStaticIndex), justBelow);
    DataBufferGLES* other = pool.Acquire(100, kDataBufferStaticVertex);
    EXPECT_NE(other, twice);
    // A new buffer gets exactly the size asked for.
    EXPECT_EQ(other->GetSize(), 100);
    EXPECT_EQ(pool.PooledCount(kDataBufferStaticVertex), 1u);
    pool.Release(justBelow);
    pool.Release(other);
}

TEST_F(BufferPoolTest, ASizeHandsOutItsBuffersOldestFirstAndAnEmptiedSizeIsPassedOver)
{
    DataBufferGLES* first = ReleasedAt(1, 64, kDataBufferDynamicVertex);
    DataBufferGLES* second = ReleasedAt(2, 64, kDataBufferDynamicVertex);
    DataBufferGLES* larger = ReleasedAt(2, 100, kDataBufferDynamicVertex);
    // The later two were read at frame 2, so by frame 6 all three are filed.
    AdvanceTo(6);
    EXPECT_EQ(pool.Acquire(64, kDataBufferDynamicVertex), first);
    EXPECT_EQ(pool.Acquire(64, kDataBufferDynamicVertex), second);
    // No buffer of 64 is left, and 100 is below twice 64, so the larger one serves.
    EXPECT_EQ(pool.Acquire(64, kDataBufferDynamicVertex), larger) << "the next size that fits";
    EXPECT_EQ(pool.PooledCount(kDataBufferDynamicVertex), 0u);
    for (DataBufferGLES* buffer : {first, second, larger})
        pool.Release(buffer);
    // The last draws lie four or more frames back, so nothing has to wait and the three are filed
    // at once.
    EXPECT_EQ(pool.PooledCount(kDataBufferDynamicVertex), 3u);
}

TEST_F(BufferPoolTest, IdleBuffersArePrunedEveryTenthFrameLargeOnesSooner)
{
    // At frame 60: idle 57 and 56 frames at 12,000 bytes; idle 9 at 299,999 and 300,000 bytes.
    ReleasedAt(3, 12000, kDataBufferStaticVertex);
    // Each of the four buffers has a usage of its own, so every count below speaks for one buffer.
    // The pairs sit on either side of a limit: 57 idle frames go and 56 stay, and at 9 idle frames
    // 300,000 bytes go and 299,999 stay.
    ReleasedAt(4, 12000, kDataBufferDynamicVertex);
    ReleasedAt(51, 299999, kDataBufferStaticIndex);
    ReleasedAt(51, 300000, kDataBufferDynamicIndex);
    AdvanceTo(59);
    EXPECT_EQ(pool.PooledCount(kDataBufferStaticVertex), 1u) << "pruning waits for a tenth frame";
    AdvanceTo(60);
    EXPECT_EQ(pool.PooledCount(kDataBufferStaticVertex), 0u);
    EXPECT_EQ(pool.PooledCount(kDataBufferDynamicVertex), 1u);
    EXPECT_EQ(pool.PooledCount(kDataBufferStaticIndex), 1u);
    EXPECT_EQ(pool.PooledCount(kDataBufferDynamicIndex), 0u);
}

TEST_F(BufferPoolTest, AKindWithoutAPoolIsReportedAndDeletedWhenGivenBack)
{
    ConsoleCapture console;
    // The count of usages is 9, one past the last valid usage. The request is reported but still
    // yields a buffer, with the dynamic draw hint.
    DataBufferGLES* buffer = pool.Acquire(16, kDataBufferUsageCount);
    EXPECT_TRUE(console.Contains("ERROR: Invalid DataBufferGLES usage: 9")) << console.All();
    EXPECT_EQ(buffer->GetUsageHint(), static_cast<uint32_t>(GL_DYNAMIC_DRAW));
    // A drawn buffer would normally wait and then be filed. This one has no pool to go to, so by
    // frame 4 it must be neither pending nor in any pool.
    buffer->MarkRendered();
    pool.Release(buffer);
    AdvanceTo(4);
    EXPECT_EQ(pool.PendingCount(), 0u);
    for (int32_t usage = 0; usage < kDataBufferUsageCount; ++usage)
        EXPECT_EQ(pool.PooledCount(usage), 0u);
}

TEST(DrawBufferUsageTest, UsageModesMapToDataBufferKinds)
{
    struct Row
    {
        int32_t mode, index, vertex;
    };
    // Each row gives a mode and the index and vertex usages expected for it. Modes 1 and 2 map
    // alike, mode 3 differs from them for vertices only, and 7, outside the other modes, gives the
    // same pair as mode 1.
    for (const Row& row : {Row{0, 3, 0}, Row{1, 4, 1}, Row{2, 4, 1}, Row{3, 4, 2}, Row{7, 4, 1}})
    {
        EXPECT_EQ(IndexBufferUsageMapperGLES::Usage(row.mode), row.index) << row.mode;
        EXPECT_EQ(VertexBufferUsageMapperGLES::Usage(row.mode), row.vertex) << row.mode;
    }
    EXPECT_EQ(DataBufferUsageHintGLES(kDataBufferGpuWrittenVertex), static_cast<uint32_t>(GL_STATIC_COPY));
}

class GlesBufferTest : public GlesDeviceTest
{
protected:
    // The caller has to give the buffer back with DeleteVertexBuffer; the fixture keeps no list.
    VertexBufferGLES* NewVertexBuffer()
    {
        return static_cast<VertexBufferGLES*>(device->CreateVertexBuffer());
    }

    // The first bytes of the GL buffer.
    std::vector<uint8_t> Contents(const DataBufferGLES& buffer, size_t size)
    {
        CallLayerGLES& layer = device->GetCallLayer();
        // Calls the layer directly, so it also works where a test has switched the range mapping
        // capability off. The bytes are copied out before the unmap, after which the pointer is no
        // longer valid.
        const auto* mapped = static_cast<const uint8_t*>(
            layer.MapBufferRange(buffer.GetName(), kBufferArray, 0, size, GL_MAP_READ_BIT));
        std::vector<uint8_t> bytes(mapped, mapped + size);
        layer.UnmapBuffer(buffer.GetName(), kBufferArray);
        return bytes;
    }
};

// The same GL buffer is written in place as long as no draw has read it; after a draw the write
// must go to another one, so that the draw still sees the old bytes.
TEST_F(GlesBufferTest, UpdatesAndWritesReachTheGLBufferAndOrphanOneADrawMayRead)
{
    VertexBufferGLES* buffer = NewVertexBuffer();
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    device->UpdateVertexBuffer(buffer, 1, 77, bytes.size(), bytes.data());
    EXPECT_EQ(buffer->updateValue, 77);
    EXPECT_EQ(buffer->GetDataUsage(), kDataBufferDynamicVertex);
    DataBufferGLES* first = buffer->GetDataBuffer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Contents(*first, 8), bytes);

    GLCallRecorder recorder(device->GetCallLayer().GL());
    // The expected access value 26 is GL's write, invalidate-buffer and explicit-flush bits, 2 + 8
    // + 16.
    auto* written = static_cast<uint8_t*>(device->BeginVertexBufferWrite(buffer, 0, 0));
    ASSERT_NE(written, nullptr);
    // Bound where the capabilities' copy mode says (the copy-write target on ES 3).
    EXPECT_THAT(recorder.Of("glMapBufferRange"),
                ElementsAre("glMapBufferRange " + std::to_string(GL_COPY_WRITE_BUFFER) + " 0 8 26"))
        << "size 0 maps the whole stored size";
    std::memset(written, 9, 8);
    device->EndVertexBufferWrite(buffer, 8);
    EXPECT_EQ(buffer->GetDataBuffer(), first) << "no draw read it";
    EXPECT_EQ(Contents(*first, 8), std::vector<uint8_t>(8, 9));

    // Marks the buffer as a draw would. The next write then swaps in another data buffer, and the
    // old one is the one pending buffer counted at the end.
    first->MarkRendered();
    written = static_cast<uint8_t*>(device->BeginVertexBufferWrite(buffer, 0, 8));
    std::memset(written, 4, 8);
    device->EndVertexBufferWrite(buffer, 8);
    EXPECT_NE(buffer->GetDataBuffer(), first) << "a draw of this frame may still read the old one";
    EXPECT_EQ(Contents(*buffer->GetDataBuffer(), 8), std::vector<uint8_t>(8, 4));
    EXPECT_EQ(BufferManagerGLES::Get().PendingCount(), 1u);
    device->DeleteVertexBuffer(buffer);
}

TEST_F(GlesBufferTest, WithoutRangeMappingWritesGoThroughAStagingCopy)
{
    GetGfxCaps().gles.hasMapBufferRange = false;
    for (int32_t mode : {0, 1})
    {
        VertexBufferGLES* buffer = NewVertexBuffer();
        // Reserves 16 bytes without contents. Only bytes 4 to 11 are written afterwards, so only
        // those are compared.
        device->UpdateVertexBuffer(buffer, mode, 0, 16, nullptr);
        // Made after the update, so the single glBufferSubData counted below is that of the write.
        GLCallRecorder recorder(device->GetCallLayer().GL());
        auto* written = static_cast<uint8_t*>(device->BeginVertexBufferWrite(buffer, 4, 8));
        std::memset(written, 3, 8);
        device->EndVertexBufferWrite(buffer, 8);
        // Checked before Contents runs, because Contents maps the buffer itself and would add such
        // a call.
        EXPECT_THAT(recorder.Of("glMapBufferRange"), IsEmpty());
        EXPECT_EQ(recorder.Of("glBufferSubData").size(), 1u);
        EXPECT_EQ(buffer->StagingCapacity() == 0, mode == 0)
            << "mode " << mode << " keeps its copy unless static";
        const std::vector<uint8_t> contents = Contents(*buffer->GetDataBuffer(), 16);
        EXPECT_EQ(std::vector<uint8_t>(contents.begin() + 4, contents.begin() + 12),
                  std::vector<uint8_t>(8, 3));
        device->DeleteVertexBuffer(buffer);
    }
}

TEST_F(GlesBufferTest, TheFrameEndTicksThePoolAndIndexBuffersUseTheirKinds)
{
    // The pool is shared with the device and its counter need not start at zero here, so the test
    // compares with the value before.
    const uint32_t frame = BufferManagerGLES::Get().FrameCounter();
    device->EndFrame();
    EXPECT_EQ(BufferManagerGLES::Get().FrameCounter(), frame + 1);
    auto* indices = static_cast<IndexBufferGLES*>(device->CreateIndexBuffer());
    const uint16_t values[3] = {0, 1, 2};
    device->UpdateIndexBuffer(indices, 0, 0, sizeof(values), values);
    EXPECT_EQ(indices->GetDataBuffer()->GetUsage(), kDataBufferStaticIndex);
    EXPECT_EQ(indices->GetDataBuffer()->GetUsageHint(), static_cast<uint32_t>(GL_STATIC_DRAW));
    // The same size and data with another mode: the usage of the data buffer has to follow the
    // mode of the latest update.
    device->UpdateIndexBuffer(indices, 1, 0, sizeof(values), values);
    EXPECT_EQ(indices->GetDataBuffer()->GetUsage(), kDataBufferDynamicIndex);
    device->DeleteIndexBuffer(indices);
}
} // namespace
