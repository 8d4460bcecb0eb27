/*
 * Checks how a graphics device runs jobs that fill mapped buffer memory, along two paths.
 * ExecuteAsync maps the vertex and index ranges of its requests and hands the pointers to the
 * jobs, while ExecuteAsyncWithCallback lays several commands out in one chunk of a dynamic vertex
 * buffer. On both paths the writes stay open until ReleaseAsyncHandle or SyncAsyncJobs ends them,
 * so the tests read the written bytes only after one of these calls. The doubles log what they are
 * asked to do as strings, which the tests compare.
 */
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/AsyncJobs.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A device whose buffers map into memory of the test; a buffer whose mapping is refused maps to null. Every
// ended write is noted with its bytes as they are then.
class MappingDevice : public RecordingGfxDevice
{
public:
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override
    {
        return Map(buffer, offset, size);
    }
    void EndVertexBufferWrite(VertexBuffer* buffer, size_t size) override { Ended("vertex", buffer, size); }
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size) override
    {
        return Map(buffer, offset, size);
    }
    void EndIndexBufferWrite(IndexBuffer* buffer, size_t size) override { Ended("index", buffer, size); }

    GfxBuffer* refused = nullptr;
    std::vector<uint8_t> memory = std::vector<uint8_t>(256, 0);
    std::vector<std::string> ended;

private:
    // Both kinds of buffer share the one 256-byte block, so a test has to keep its ranges apart by
    // offset. A range past the end maps to null like the refused buffer: 16 bytes at offset 240
    // end at 256 and fit, at offset 250 they do not.
    void* Map(GfxBuffer* buffer, size_t offset, size_t size)
    {
        if (buffer == refused || offset + size > memory.size())
            return nullptr;
        return memory.data() + offset;
    }
    // The last number is the byte at offset 0 at the time of the call, whichever buffer is ended.
    // It shows whether a job filling from offset 0 had run before the write was ended.
    void Ended(const char* kind, GfxBuffer* buffer, size_t size)
    {
        ended.push_back(std::string(kind) + " " + Text(buffer) + " " + std::to_string(size) + " " +
                        std::to_string(memory[0]));
    }
};

// Fills its mapped ranges with the byte the request carries.
class FillRequest : public AsyncJobRequest
{
public:
    uint8_t value = 0;
    // The storage behind the request's output pointer. It is part of the request, so the test can
    // still read the pointers and sizes after the release.
    AsyncJobOutput result;
};

void FillRanges(void* userData)
{
    auto& request = *static_cast<FillRequest*>(userData);
    // The two ranges are tested separately: a request may name only one buffer, and a refused
    // mapping leaves a null pointer beside a byte count that is not zero.
    if (request.output->vertices != nullptr)
        std::memset(request.output->vertices, request.value,
                    static_cast<size_t>(request.output->vertexBytes));
    if (request.output->indices != nullptr)
        std::memset(request.output->indices, request.value, static_cast<size_t>(request.output->indexBytes));
}

// A dynamic vertex buffer granting one chunk from memory of its own; notes requests and releases.
class ChunkVBO : public DynamicVBO
{
public:
    explicit ChunkVBO(std::vector<std::string>& notes) : m_Notes(notes) {}

    bool GetChunk(uint32_t vertexStride, uint32_t vertexCount, uint32_t indexCount, PrimitiveKind kind,
                  DynamicVBOChunk& chunk) override
    {
        m_Notes.push_back("get " + std::to_string(vertexStride) + " " + std::to_string(vertexCount) + " " +
                          std::to_string(indexCount) + " " + std::to_string(kind));
        // A part asked for with a count of zero gets null. The handle is not touched here, so the
        // one a test sees was set by the caller or came from CreateChunkHandle.
        chunk.vertices = vertexCount != 0 ? m_Vertices.data() : nullptr;
        chunk.indices = indexCount != 0 ? m_Indices.data() : nullptr;
        return true;
    }
    void ReleaseChunk(DynamicVBOChunk& chunk, uint32_t verticesWritten, uint32_t indicesWritten) override
    {
        m_Notes.push_back("release " + std::to_string(chunk.handle) + " " + std::to_string(verticesWritten) +
                          " " + std::to_string(indicesWritten));
    }
    void DrawChunk(const DynamicVBOChunk&, const VertexInputMap&, VertexDeclaration*,
                   const DynamicVBODrawArguments&) override
    {
    }
    // No test passes 42 in, so this number in a chunk or a release note means that a new handle
    // was asked for.
    uint64_t CreateChunkHandle() override { return 42; }

    const uint8_t* VertexBase() const { return m_Vertices.data(); }

private:
    // Refers to the fixture's list, which therefore has to outlive this buffer.
    std::vector<std::string>& m_Notes;
    std::vector<uint8_t> m_Vertices = std::vector<uint8_t>(64 * 1024, 0);
    std::vector<uint8_t> m_Indices = std::vector<uint8_t>(64 * 1024, 0);
};

// Writes its command's number into each of its vertex bytes.
class NumberCommand : public AsyncCallbackCommand
{
public:
    AsyncCallbackOutput result;
    uint8_t number = 0;
};

void WriteNumber(void* userData)
{
    auto& command = *static_cast<NumberCommand*>(userData);
    // The size relies on the output's vertexCount holding the real count by now, not the sort key
    // that MakeCommand put there. For 2 vertices of 8 bytes with key 1, 16 bytes are filled; the
    // key would give only 8.
    if (command.output->vertices != nullptr)
        std::memset(command.output->vertices, command.number,
                    static_cast<size_t>(command.output->vertexCount * command.vertexStride));
}

class AsyncJobsTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateJobQueue(); }
    void TearDown() override
    {
        // The device goes while the job queue still exists. The references to requests and
        // commands are dropped later, with the fixture's members.
        OXLEN_DELETE(device, kMemGfxDevice);
        DestroyJobQueue();
    }

    // Requests live on the heap as the shared records they are; the test keeps its reference.
    FillRequest* MakeRequest(uint8_t value)
    {
        auto* request = OXLEN_NEW(FillRequest, kMemGfxDevice);
        request->value = value;
        request->output = &request->result;
        // Each request gets a handle of its own, so that a test can release one request without
        // the others.
        request->handle = device->asyncHandles.Allocate();
        m_Requests.emplace_back(request);
        return request;
    }
    NumberCommand* MakeCommand(int32_t stride, int32_t vertices, int32_t indices, int32_t sortKey)
    {
        auto* command = OXLEN_NEW(NumberCommand, kMemGfxDevice);
        command->vertexStride = stride;
        command->vertexCount = vertices;
        command->indexCount = indices;
        command->output = &command->result;
        // The output's vertexCount carries the sort key into ExecuteAsyncWithCallback, which
        // replaces it with the command's vertex count before the job reads it.
        command->result.vertexCount = sortKey;
        // Numbers start at 1, so a written byte differs from the zeros the chunk memory starts
        // with. The largest test makes 128 commands, which still fits a byte.
        command->number = static_cast<uint8_t>(m_Commands.size() + 1);
        m_Commands.emplace_back(command);
        return command;
    }
    ChunkVBO& InstallChunkVBO()
    {
        auto* vbo = OXLEN_NEW(ChunkVBO, kMemGfxDevice, notes);
        device->answers.dynamicVBO = vbo;
        return *vbo;
    }

    struct Release
    {
        // The records are reference counted, so the list gives up its reference with Release
        // instead of deleting an object that may still be shared.
        void operator()(ThreadSharedObject* object) const { object->Release(); }
    };

    MappingDevice* device = OXLEN_NEW(MappingDevice, kMemGfxDevice);
    std::vector<std::string> notes;
    std::vector<std::unique_ptr<FillRequest, Release>> m_Requests;
    std::vector<std::unique_ptr<NumberCommand, Release>> m_Commands;
    VertexBuffer vertices;
    IndexBuffer indices;
};

TEST_F(AsyncJobsTest, JobsWriteTheMappedRangesAndTheReleaseEndsTheWrites)
{
    FillRequest* request = MakeRequest(7);
    request->vertexBuffer = &vertices;
    request->vertexOffset = 0;
    request->vertexBytes = 32;
    request->indexBuffer = &indices;
    request->indexOffset = 64;
    request->indexBytes = 16;
    AsyncJobRequest* requests[] = {request};
    device->ExecuteAsync(&FillRanges, requests, 1);
    EXPECT_EQ(request->result.vertices, device->memory.data());
    EXPECT_EQ(request->result.indices, device->memory.data() + 64);

    device->ReleaseAsyncHandle(request->handle);
    // The write ended after the job: its bytes are there.
    const std::vector<std::string> ended = {"vertex " + RecordingGfxDevice::Text(&vertices) + " 32 7",
                                            "index " + RecordingGfxDevice::Text(&indices) + " 16 7"};
    // Both lines end in 7 because both show offset 0, which the vertex range covers; the index
    // range starts at 64.
    EXPECT_EQ(device->ended, ended);
    // The index range covers the bytes 64 to 79, so byte 80 must keep its zero.
    EXPECT_EQ(device->memory[79], 7);
    EXPECT_EQ(device->memory[80], 0);
    EXPECT_FALSE(device->asyncHandles.IsValid(request->handle));

    // A second release of the same handle changes nothing.
    device->ReleaseAsyncHandle(request->handle);
    EXPECT_EQ(device->ended.size(), 2u);
}

TEST_F(AsyncJobsTest, ARefusedMappingGivesTheJobNullAndTheReleaseEndsNoWrite)
{
    FillRequest* request = MakeRequest(3);
    request->vertexBuffer = &vertices;
    request->vertexBytes = 16;
    device->refused = &vertices;
    AsyncJobRequest* requests[] = {request};
    device->ExecuteAsync(&FillRanges, requests, 1);
    device->ReleaseAsyncHandle(request->handle);
    EXPECT_EQ(request->result.vertices, nullptr);
    // The size asked for is reported even without a mapping, so a job must go by the pointer and
    // not by the byte count.
    EXPECT_EQ(request->result.vertexBytes, 16);
    EXPECT_TRUE(device->ended.empty());
}

TEST_F(AsyncJobsTest, ManyRequestsRunInBatchesAndTheSyncEndsThemInIndexOrder)
{
    std::vector<AsyncJobRequest*> requests;
    for (uint8_t index = 0; index < 100; ++index)
    {
        FillRequest* request = MakeRequest(static_cast<uint8_t>(index + 1));
        request->vertexBuffer = &vertices;
        // Each request owns one byte and writes its index plus one. As no request writes zero, a
        // byte that no job reached would show in the check below.
        request->vertexOffset = index;
        request->vertexBytes = 1;
        requests.push_back(request);
    }
    // The second request depends on the first one's jobs.
    device->ExecuteAsync(&FillRanges, requests.data(), 2);
    device->ExecuteAsync(&FillRanges, requests.data() + 2, 98);
    device->SyncAsyncJobs();
    ASSERT_EQ(device->ended.size(), 100u);
    for (uint8_t index = 0; index < 100; ++index)
        EXPECT_EQ(device->memory[index], index + 1);
    EXPECT_FALSE(device->asyncHandles.IsValid(requests[0]->handle));
    EXPECT_FALSE(device->asyncHandles.IsValid(requests[99]->handle));

    // Nothing open: the sync changes nothing, and the pool hands out what it would have.
    const size_t entries = device->asyncHandles.GetEntryCount();
    device->SyncAsyncJobs();
    EXPECT_EQ(device->ended.size(), 100u);
    EXPECT_EQ(device->asyncHandles.GetEntryCount(), entries);
}

TEST_F(AsyncJobsTest, CallbackBlocksStartAtTheirStrideInTheKeptOrder)
{
    const ChunkVBO& vbo = InstallChunkVBO();
    // The keys 5 and 1 already fall, so sorting by falling key leaves these two commands as they
    // are.
    NumberCommand* first = MakeCommand(12, 3, 6, 5);
    NumberCommand* second = MakeCommand(8, 2, 3, 1);
    first->handle = device->asyncHandles.Allocate();
    // The commands share one handle, so a single release ends the whole chunk.
    second->handle = first->handle;
    AsyncCallbackCommand* commands[] = {first, second};
    DynamicVBOChunk chunk;
    device->ExecuteAsyncWithCallback(&WriteNumber, commands, 2, kPrimitiveTriangles, chunk);
    // 36 bytes, then 40 rounded up to 8 and 16 more: 56 bytes are five 12-byte vertices.
    EXPECT_EQ(notes, std::vector<std::string>{"get 12 5 9 0"});
    EXPECT_EQ(chunk.handle, 42u);
    EXPECT_EQ(first->result.vertices, vbo.VertexBase());
    EXPECT_EQ(second->result.vertices, vbo.VertexBase() + 40);
    // The 12 bytes are the first command's six 16-bit indices; the second block follows without a
    // gap.
    EXPECT_EQ(static_cast<uint8_t*>(second->result.indices) - static_cast<uint8_t*>(first->result.indices),
              12);
    EXPECT_EQ(second->result.vertexCount, 2);
    EXPECT_EQ(second->result.indexCount, 3);

    device->ReleaseAsyncHandle(first->handle);
    EXPECT_EQ(notes.back(), "release 42 5 9");
    EXPECT_EQ(vbo.VertexBase()[35], 1);
    // Bytes 36 to 39 are the padding before the second block, and no job writes them.
    EXPECT_EQ(vbo.VertexBase()[36], 0);
    EXPECT_EQ(vbo.VertexBase()[40], 2);
    EXPECT_EQ(vbo.VertexBase()[55], 2);
}

TEST_F(AsyncJobsTest, SortingByKeySizesTheChunkInTheLaidOutOrder)
{
    const ChunkVBO& vbo = InstallChunkVBO();
    // Sorted, the 8-byte block comes first: 16 bytes, then 12-byte vertices from 24: 60 bytes, 8 vertices.
    NumberCommand* small = MakeCommand(12, 3, 0, 1);
    NumberCommand* large = MakeCommand(8, 2, 0, 9);
    small->handle = large->handle = device->asyncHandles.Allocate();
    AsyncCallbackCommand* commands[] = {small, large};
    DynamicVBOChunk chunk;
    // A handle set beforehand is kept, so the release note below shows 5 and not 42.
    chunk.handle = 5;
    device->ExecuteAsyncWithCallback(&WriteNumber, commands, 2, kPrimitiveLines, chunk);
    // 60 bytes at stride 8 are 7.5 vertices, rounded up to 8. Unsorted, the blocks would take 56
    // bytes at stride 12, which is 5 vertices, so this note tells the two orders apart.
    EXPECT_EQ(notes, std::vector<std::string>{"get 8 8 0 3"});
    EXPECT_EQ(chunk.handle, 5u);
    EXPECT_EQ(large->result.vertices, vbo.VertexBase());
    EXPECT_EQ(small->result.vertices, vbo.VertexBase() + 24);
    EXPECT_EQ(small->result.indices, nullptr);
    device->SyncAsyncJobs();
    EXPECT_EQ(notes.back(), "release 5 8 0");
}

TEST_F(AsyncJobsTest, UpTo127CommandsAreSortedAndMoreKeepTheirOrder)
{
    InstallChunkVBO();
    for (int32_t count : {127, 128})
    {
        // Drops the commands of the round before, whose handle is released by then, and lets the
        // numbering start at 1 again.
        m_Commands.clear();
        std::vector<AsyncCallbackCommand*> commands;
        const uint32_t handle = device->asyncHandles.Allocate();
        for (int32_t index = 0; index < count; ++index)
        {
            // The keys rise with the index, so sorting by falling key reverses the whole list and
            // the first and last command are enough to tell whether it happened.
            NumberCommand* command = MakeCommand(4, 1, 0, index);
            command->handle = handle;
            commands.push_back(command);
        }
        DynamicVBOChunk chunk;
        device->ExecuteAsyncWithCallback(&WriteNumber, commands.data(), count, kPrimitiveTriangles, chunk);
        const auto* base = static_cast<uint8_t*>(chunk.vertices);
        const bool sorted = count <= 127;
        // m_Commands keeps the order of creation, whatever becomes of the array passed in. With
        // 127 commands the first one lands last, at 4 x 126 = 504; with 128 it stays at 0 and the
        // last one lies at 508.
        EXPECT_EQ(m_Commands.front()->result.vertices, base + (sorted ? 4 * (count - 1) : 0)) << count;
        EXPECT_EQ(m_Commands.back()->result.vertices, base + (sorted ? 0 : 4 * (count - 1))) << count;
        device->ReleaseAsyncHandle(handle);
    }
}
} // namespace
