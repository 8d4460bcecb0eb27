#include "Runtime/gfx_device/DynamicVBOChunkPool.h"
#include "Runtime/gfx_device/GenericDynamicVBO.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/testsupport/gfx_device/MemoryBufferDevice.h"

#include <gmock/gmock.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>

namespace
{
using ::testing::ElementsAre;

constexpr uint32_t kMegabytes4 = 4194304;

class GenericDynamicVBOTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetGfxCaps(); }
    void TearDown() override { ResetGfxCaps(); }

    // A chunk of the stride and counts, its vertices filled with their number and released whole.
    DynamicVBOChunk Chunk(GenericDynamicVBO& buffer, uint32_t stride, uint32_t vertices, uint32_t indices,
                          PrimitiveKind kind = kPrimitiveTriangles)
    {
        DynamicVBOChunk chunk;
        EXPECT_TRUE(buffer.GetChunk(stride, vertices, indices, kind, chunk));
        return chunk;
    }

    MemoryBufferDevice device;
    VertexInputMap channels;
};
} // namespace

TEST_F(GenericDynamicVBOTest, QuadsWithoutDeviceQuadsDrawAsTriangleLists)
{
    GenericDynamicVBO buffer(device, 1, 0, 0);
    // Indexed: two quads of 8 indices become 12.
    DynamicVBOChunk indexed = Chunk(buffer, 12, 8, 8, kPrimitiveQuads);
    auto* quads = static_cast<uint16_t*>(indexed.indices);
    const uint16_t corners[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    std::memcpy(quads, corners, sizeof(corners));
    buffer.ReleaseChunk(indexed, 8, 8);
    buffer.DrawChunk(indexed, channels, nullptr, {});
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].range.topology, kPrimitiveTriangles);
    EXPECT_THAT(device.draws[0].indices, ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7));

    // Without indices: 6 vertices are one quad (6 indices); the 2 left over are not drawn.
    DynamicVBOChunk plain = Chunk(buffer, 12, 6, 0, kPrimitiveQuads);
    buffer.ReleaseChunk(plain, 6, 0);
    buffer.DrawChunk(plain, channels, nullptr, {});
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_THAT(device.draws[1].indices, ElementsAre(0, 1, 2, 0, 2, 3));

    // Fewer than four: no indices, nothing drawn.
    DynamicVBOChunk short3 = Chunk(buffer, 12, 3, 0, kPrimitiveQuads);
    buffer.ReleaseChunk(short3, 3, 0);
    buffer.DrawChunk(short3, channels, nullptr, {});
    EXPECT_EQ(device.draws.size(), 2u);
}

TEST_F(GenericDynamicVBOTest, ModeOneGivesEveryChunkTheNextBufferAtItsExactSize)
{
    GenericDynamicVBO buffer(device, 1, 0, 0);
    DynamicVBOChunk first = Chunk(buffer, 16, 4, 6);
    buffer.ReleaseChunk(first, 4, 6);
    DynamicVBOChunk second = Chunk(buffer, 16, 4, 0);
    buffer.ReleaseChunk(second, 2, 0);
    EXPECT_THAT(device.CallsOf("CreateVertexBuffer").size(), 2u);
    EXPECT_THAT(device.CallsOf("UpdateVertexBuffer"),
                ElementsAre("UpdateVertexBuffer 1 64 none", "UpdateVertexBuffer 1 64 none"));
    EXPECT_THAT(device.CallsOf("UpdateIndexBuffer"), ElementsAre("UpdateIndexBuffer 1 12 none"));
    EXPECT_THAT(device.CallsOf("EndVertexBufferWrite"),
                ElementsAre("EndVertexBufferWrite 64", "EndVertexBufferWrite 32"));

    // After the frame end each list starts again at its first buffer, re-specified only when the size
    // differs.
    buffer.EndFrame();
    device.calls.clear();
    DynamicVBOChunk next = Chunk(buffer, 16, 4, 0);
    buffer.ReleaseChunk(next, 4, 0);
    EXPECT_THAT(device.CallsOf("UpdateVertexBuffer"), ::testing::IsEmpty());
    EXPECT_THAT(device.CallsOf("BeginVertexBufferWrite"), ElementsAre("BeginVertexBufferWrite 0 64"));
    EXPECT_THAT(device.CallsOf("CreateVertexBuffer"), ::testing::IsEmpty());
}

TEST_F(GenericDynamicVBOTest, ModeTwoPacksAFramesChunksAndGrowsItsBuffers)
{
    GenericDynamicVBO buffer(device, 2, kMegabytes4, 65536);
    // Stride 24 and 20 share the first buffer: the second starts at 24 x 5 = 120, a multiple of 20 (round up
    // of 120 is 120), drawn from vertex 6.
    DynamicVBOChunk a = Chunk(buffer, 24, 5, 3);
    buffer.ReleaseChunk(a, 5, 3);
    DynamicVBOChunk b = Chunk(buffer, 20, 7, 3);
    buffer.ReleaseChunk(b, 7, 3);
    DynamicVBOChunk c = Chunk(buffer, 24, 1, 0);
    buffer.ReleaseChunk(c, 1, 0);
    EXPECT_THAT(device.CallsOf("CreateVertexBuffer").size(), 1u);
    EXPECT_THAT(device.CallsOf("UpdateVertexBuffer"), ElementsAre("UpdateVertexBuffer 2 4194304 none"));
    // 120 + 140 = 260 rounded up to 24: 264.
    EXPECT_THAT(device.CallsOf("BeginVertexBufferWrite"),
                ElementsAre("BeginVertexBufferWrite 0 120", "BeginVertexBufferWrite 120 140",
                            "BeginVertexBufferWrite 264 24"));
    // Index positions round up to the chunk's vertex stride too: 6 becomes 20.
    EXPECT_THAT(device.CallsOf("BeginIndexBufferWrite"),
                ElementsAre("BeginIndexBufferWrite 0 6", "BeginIndexBufferWrite 20 6"));
    buffer.DrawChunk(b, channels, nullptr, {});
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].range.baseVertex, 6);
    EXPECT_EQ(device.draws[0].range.firstIndexByte, 20);
    buffer.DrawChunk(c, channels, nullptr, {});
    EXPECT_EQ(device.draws[1].range.firstVertex, 11) << "264 / 24";

    // A chunk that does not fit the rest moves to a new buffer; one above 4 MB grows it to a power of two.
    device.calls.clear();
    DynamicVBOChunk big = Chunk(buffer, 4, kMegabytes4 / 4 + 1, 0);
    buffer.ReleaseChunk(big, 1, 0);
    EXPECT_THAT(device.CallsOf("CreateVertexBuffer").size(), 1u);
    EXPECT_THAT(device.CallsOf("UpdateVertexBuffer"), ElementsAre("UpdateVertexBuffer 2 8388608 none"));
    EXPECT_THAT(device.CallsOf("BeginVertexBufferWrite"), ElementsAre("BeginVertexBufferWrite 0 4194308"));

    // The next frame writes at offset 0 of the first buffer of each list.
    buffer.EndFrame();
    device.calls.clear();
    DynamicVBOChunk next = Chunk(buffer, 24, 2, 3);
    buffer.ReleaseChunk(next, 2, 3);
    EXPECT_THAT(device.CallsOf("BeginVertexBufferWrite"), ElementsAre("BeginVertexBufferWrite 0 48"));
    EXPECT_THAT(device.CallsOf("BeginIndexBufferWrite"), ElementsAre("BeginIndexBufferWrite 0 6"));
    EXPECT_THAT(device.CallsOf("CreateVertexBuffer"), ::testing::IsEmpty());
}

TEST_F(GenericDynamicVBOTest, ChunksWithoutWhatTheyDrawDrawNothingAndStatesLiveOneFrame)
{
    GenericDynamicVBO buffer(device, 1, 0, 0);
    DynamicVBOChunk noIndices = Chunk(buffer, 12, 3, 3);
    buffer.ReleaseChunk(noIndices, 3, 0);
    buffer.DrawChunk(noIndices, channels, nullptr, {});
    DynamicVBOChunk noVertices = Chunk(buffer, 12, 3, 0);
    buffer.ReleaseChunk(noVertices, 0, 0);
    buffer.DrawChunk(noVertices, channels, nullptr, {});
    EXPECT_TRUE(device.draws.empty());
    // The drawing arguments override the chunk's counts.
    DynamicVBOChunk drawn = Chunk(buffer, 12, 4, 0);
    buffer.ReleaseChunk(drawn, 4, 0);
    buffer.DrawChunk(drawn, channels, nullptr, {0, 1, 2, 0, 0});
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].range.firstVertex, 1);
    EXPECT_EQ(device.draws[0].range.vertexCount, 2);

    EXPECT_EQ(DynamicVBOChunkPool::LiveCount(), 3u);
    buffer.EndFrame();
    EXPECT_EQ(DynamicVBOChunkPool::LiveCount(), 0u);
}

TEST_F(GenericDynamicVBOTest, AHandleTakenAheadOfTheFramesEndOutlivesIt)
{
    // The threaded device's client takes the next frame's handles while its worker, one frame behind, is
    // still to end the current frame; the worker fills and draws them in the next frame.
    GenericDynamicVBO buffer(device, 1, 0, 0);
    DynamicVBOChunk current = Chunk(buffer, 12, 3, 0);
    buffer.ReleaseChunk(current, 3, 0);
    DynamicVBOChunk ahead;
    ahead.handle = buffer.CreateChunkHandle();
    DynamicVBOChunk neverFilled;
    neverFilled.handle = buffer.CreateChunkHandle();
    buffer.EndFrame();
    EXPECT_EQ(DynamicVBOChunkPool::LiveCount(), 2u) << "the frame's own chunk goes, the two taken ahead stay";
    for (int taken = 0; taken < 3; ++taken)
    {
        const uint64_t other = buffer.CreateChunkHandle();
        EXPECT_NE(other, ahead.handle);
        EXPECT_NE(other, neverFilled.handle);
    }

    ASSERT_TRUE(buffer.GetChunk(12, 4, 0, kPrimitiveTriangles, ahead));
    buffer.ReleaseChunk(ahead, 4, 0);
    buffer.DrawChunk(ahead, channels, nullptr, {});
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].range.vertexCount, 4);
    // The frame's end frees what it stamped and the handle that was taken ahead of the last end and never
    // filled; the three taken in this frame live through one more end.
    buffer.EndFrame();
    EXPECT_EQ(DynamicVBOChunkPool::LiveCount(), 3u);
    buffer.EndFrame();
    EXPECT_EQ(DynamicVBOChunkPool::LiveCount(), 0u);
}

TEST(DynamicVBOFrame, TheCounterWrapsFromMinusTwoToZeroAndNeverIsMinusOne)
{
    EXPECT_EQ(NextDynamicVBOFrame(0), 1);
    EXPECT_EQ(NextDynamicVBOFrame(INT_MAX), INT_MIN);
    EXPECT_EQ(NextDynamicVBOFrame(-2), 0);
    EXPECT_EQ(NextDynamicVBOFrame(-3), -2);
}

TEST(DynamicVBOChunkPool, StatesAreTakenAndFreedFromTwoThreads)
{
    DynamicVBOChunkPool::Create();
    // A release sees the unstamped states of both threads (the live list is the pool's) and frees those that
    // lived through an earlier one, so a thread does not read the states it took: the other one may have
    // released and taken them again meanwhile.
    auto work = []
    {
        for (int round = 0; round < 200; ++round)
        {
            for (int chunk = 0; chunk < 40; ++chunk)
                EXPECT_NE(DynamicVBOChunkPool::Acquire(), nullptr);
            DynamicVBOChunkPool::ReleaseUpTo(DynamicVBOChunkPool::GetFrame());
        }
    };
    std::thread other(work);
    work();
    other.join();
    DynamicVBOChunkPool::ReleaseUpTo(DynamicVBOChunkPool::GetFrame());
    EXPECT_EQ(DynamicVBOChunkPool::LiveCount(), 0u);
    // 160 states at most were live at once: one page of 255 serves them.
    EXPECT_EQ(DynamicVBOChunkPool::PageCount(), 1u);

    // A state released with its stamp comes back unstamped.
    DynamicVBOChunkState* stamped = DynamicVBOChunkPool::Acquire();
    stamped->frameStamp = 5;
    DynamicVBOChunkPool::ReleaseUpTo(5);
    DynamicVBOChunkState* again = DynamicVBOChunkPool::Acquire();
    EXPECT_EQ(again, stamped);
    EXPECT_EQ(again->frameStamp, -1);
    DynamicVBOChunkPool::ReleaseAll();
    DynamicVBOChunkPool::Destroy();
    EXPECT_FALSE(DynamicVBOChunkPool::Exists());
}
