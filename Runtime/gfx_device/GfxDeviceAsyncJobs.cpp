/*
 * Runs jobs that write vertices and indices straight into device memory, and later ends those
 * writes. ExecuteAsyncNamed maps a range of each request's own buffers, while
 * ExecuteAsyncWithCallbackNamed reserves one dynamic chunk and splits it among its commands. Both
 * leave the jobs' fence, and what has to be ended, in a table entry found by the handle's index
 * bits. ReleaseAsyncHandle and SyncAsyncJobs wait on that fence before the buffers or the chunk
 * are given back, so the callers' records must live until then.
 */
#include "Runtime/foundation/jobs/JobBatchSubmitter.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{
constexpr int32_t kAsyncBatchSize = 64;
constexpr size_t kAsyncTableReserve = 128;
// Job lists up to this long are prepared on the stack.
constexpr int32_t kStackJobListLength = 124;
// Longer command lists keep their order.
constexpr int32_t kMaxSortedCommands = 127;
constexpr uint32_t kIndexBytes = 2;

// Also works for multiples that are not powers of two: 50 rounded to 24 is (50 + 23) / 24 * 24 =
// 72. A multiple of 0 returns the value unchanged instead of dividing by zero.
uint32_t RoundUpToMultiple(uint32_t value, uint32_t multiple)
{
    return multiple == 0 ? value : (value + multiple - 1) / multiple * multiple;
}

const AsyncCallbackCommand& CommandOf(const JobListEntry& job)
{
    return *static_cast<const AsyncCallbackCommand*>(job.userData);
}

// The sort key a command's caller left in its output record.
int32_t SortKeyOf(const JobListEntry& job)
{
    // Holds the key only until the output records are filled, because that step overwrites
    // vertexCount with the command's own count.
    return CommandOf(job).output->vertexCount;
}
// The job's output gets the mapped pointer (null when mapping failed) and the size; the entry keeps the
// buffer only when it was mapped, so that its release ends only writes that began.
template <typename Buffer>
void KeepMappedRange(void* mapped, Buffer* buffer, uint32_t bytes, void*& outputPointer, int32_t& outputBytes,
                     Buffer*& entryBuffer, int32_t& entryBytes)
{
    outputPointer = mapped;
    outputBytes = static_cast<int32_t>(bytes);
    if (mapped == nullptr)
        return;
    entryBuffer = buffer;
    entryBytes = static_cast<int32_t>(bytes);
}
} // namespace

// Only the index bits of the handle choose the entry, and the table grows to reach it: index 5 in
// a table of 3 appends entries 3 to 5. A returned reference holds only until the table next
// outgrows its capacity.
AsyncJobEntry& GfxDevice::AsyncEntryOf(uint32_t handle)
{
    const size_t index = handle & HandlePool::kIndexMask;
    if (asyncJobs.entries.size() <= index)
        asyncJobs.entries.resize(index + 1, AsyncJobEntry{});
    return asyncJobs.entries[index];
}

void GfxDevice::ExecuteAsync(JobFunction function, AsyncJobRequest* const* requests, int32_t count)
{
    ExecuteAsyncNamed(function, requests, count, nullptr);
}

void GfxDevice::ExecuteAsyncNamed(JobFunction function, AsyncJobRequest* const* requests, int32_t count,
                                  AsyncJobNaming* naming)
{
    asyncJobs.entries.reserve(kAsyncTableReserve);
    // Without a job queue each job runs at once on this thread.
    std::optional<JobBatchSubmitter> batch;
    if (JobQueue* queue = GetJobQueue())
        batch.emplace(*queue, 0, kAsyncBatchSize);
    for (int32_t index = 0; index < count; ++index)
    {
        AsyncJobRequest& request = *requests[index];
        VertexBuffer* vertexBuffer = request.vertexBuffer;
        IndexBuffer* indexBuffer = request.indexBuffer;
        uint32_t handle = request.handle;
        // With a naming, the request's buffers and handle are translated first; the request itself
        // stays unchanged, so the job still sees the untranslated ones.
        if (naming != nullptr)
        {
            vertexBuffer = naming->VertexBufferOf(vertexBuffer);
            indexBuffer = naming->IndexBufferOf(indexBuffer);
            handle = naming->HandleOf(handle);
        }
        AsyncJobEntry& entry = AsyncEntryOf(handle);
        AsyncJobOutput& output = *request.output;
        output = AsyncJobOutput{};
        if (vertexBuffer != nullptr)
            KeepMappedRange(BeginVertexBufferWrite(vertexBuffer, request.vertexOffset, request.vertexBytes),
                            vertexBuffer, request.vertexBytes, output.vertices, output.vertexBytes,
                            entry.vertexBuffer, entry.vertexBytes);
        if (indexBuffer != nullptr)
            KeepMappedRange(BeginIndexBufferWrite(indexBuffer, request.indexOffset, request.indexBytes),
                            indexBuffer, request.indexBytes, output.indices, output.indexBytes,
                            entry.indexBuffer, entry.indexBytes);
        if (batch)
            batch->Add(entry.fence, function, &request, request.dependency);
        else
            ScheduleSingleJobAfter(entry.fence, function, &request, request.dependency);
    }
}

void GfxDevice::ExecuteAsyncWithCallback(JobFunction function, AsyncCallbackCommand* const* commands,
                                         int32_t count, PrimitiveKind kind, DynamicVBOChunk& chunk)
{
    ExecuteAsyncWithCallbackNamed(function, commands, count, kind, chunk, nullptr);
}

void GfxDevice::ExecuteAsyncWithCallbackNamed(JobFunction function, AsyncCallbackCommand* const* commands,
                                              int32_t count, PrimitiveKind kind, DynamicVBOChunk& chunk,
                                              AsyncJobNaming* naming)
{
    if (count <= 0)
        return;
    std::array<JobListEntry, kStackJobListLength> stackJobs;
    JobListEntry* jobs = stackJobs.data();
    if (count > kStackJobListLength)
    {
        jobs = static_cast<JobListEntry*>(OXLEN_MALLOC(kMemTempAlloc, sizeof(JobListEntry) * count));
        if (jobs == nullptr)
            return;
    }
    for (int32_t index = 0; index < count; ++index)
        jobs[index] = {function, commands[index]};

    asyncJobs.entries.reserve(kAsyncTableReserve);
    DynamicVBO* vbo = GetDynamicVBO();
    if (chunk.handle == 0 && vbo != nullptr)
        chunk.handle = vbo->CreateChunkHandle();

    // Sized in the order the blocks are laid out, so that every block lies inside the reserved chunk.
    if (count <= kMaxSortedCommands)
        std::stable_sort(jobs, jobs + count,
                         [](const JobListEntry& a, const JobListEntry& b)
                         { return SortKeyOf(a) > SortKeyOf(b); });
    // After the sort this is the command with the largest key, or the first one passed when the
    // list was too long to sort. Its stride becomes the unit in which the chunk is measured.
    const uint32_t firstStride = static_cast<uint32_t>(CommandOf(jobs[0]).vertexStride);
    uint32_t vertexBytes = 0;
    uint32_t indexCount = 0;
    for (int32_t index = 0; index < count; ++index)
    {
        const AsyncCallbackCommand& command = CommandOf(jobs[index]);
        const uint32_t stride = static_cast<uint32_t>(command.vertexStride);
        // Each block starts at a multiple of its own stride. With 10 vertices of 24 bytes and then
        // 5 of 32, the first block ends at 240, the second starts at 256 and ends at 416; rounded
        // up to the first stride that is 432 / 24 = 18 vertices.
        vertexBytes =
            RoundUpToMultiple(vertexBytes, stride) + stride * static_cast<uint32_t>(command.vertexCount);
        indexCount += static_cast<uint32_t>(command.indexCount);
    }
    // Without a first stride no vertex memory can be reserved in its units.
    const uint32_t vertexCount =
        firstStride == 0 ? 0 : RoundUpToMultiple(vertexBytes, firstStride) / firstStride;

    // Cleared because the reserved test below goes by these pointers: values left from an earlier
    // use would pass for new memory.
    chunk.vertices = nullptr;
    chunk.indices = nullptr;
    if ((vertexCount != 0 || indexCount != 0) && vbo != nullptr)
        vbo->GetChunk(firstStride, vertexCount, indexCount, kind, chunk);
    asyncJobs.chunk = chunk;

    // The whole list shares one entry and one fence, those of the first command in laid-out order.
    const uint32_t firstHandle = CommandOf(jobs[0]).handle;
    AsyncJobEntry& entry = AsyncEntryOf(naming != nullptr ? naming->HandleOf(firstHandle) : firstHandle);
    const bool reserved = chunk.vertices != nullptr || chunk.indices != nullptr;
    // The counts mark the entry as holding chunk memory; ReleaseAsyncEntry gives no chunk back
    // while both are zero.
    if (reserved)
    {
        entry.vertexCount = static_cast<int32_t>(vertexCount);
        entry.indexCount = static_cast<int32_t>(indexCount);
    }

    uint8_t* vertexBase = static_cast<uint8_t*>(chunk.vertices);
    uint8_t* indexBase = static_cast<uint8_t*>(chunk.indices);
    uint32_t offset = 0;
    uint32_t indexPosition = 0;
    // Repeats the arithmetic of the sizing loop in the same order. A change to one loop needs the
    // same change in the other, or blocks could leave the reserved chunk.
    for (int32_t index = 0; index < count; ++index)
    {
        const AsyncCallbackCommand& command = CommandOf(jobs[index]);
        const uint32_t stride = static_cast<uint32_t>(command.vertexStride);
        if (reserved)
            offset = RoundUpToMultiple(offset, stride);
        AsyncCallbackOutput& output = *command.output;
        const bool hasVertices = command.vertexCount > 0 && vertexBase != nullptr && vertexCount != 0;
        output.vertices = hasVertices ? vertexBase + offset : nullptr;
        output.indices = command.indexCount > 0 && indexBase != nullptr
                             ? indexBase + kIndexBytes * indexPosition
                             : nullptr;
        output.vertexCount = command.vertexCount;
        output.indexCount = command.indexCount;
        offset += stride * static_cast<uint32_t>(command.vertexCount);
        indexPosition += static_cast<uint32_t>(command.indexCount);
    }

    ScheduleJobList(entry.fence, jobs, static_cast<uint32_t>(count));
    if (jobs != stackJobs.data())
        OXLEN_FREE(kMemTempAlloc, jobs);
}

// An entry with mapped buffers ends those writes and returns; otherwise nonzero counts mean that
// it holds chunk memory. What is given back is cleared, so releasing the entry again only waits on
// the fence.
void GfxDevice::ReleaseAsyncEntry(AsyncJobEntry& entry)
{
    // Every release waits for the entry's jobs: they write into records their callers may free afterwards.
    WaitForJobGroup(entry.fence);
    if (entry.vertexBuffer != nullptr || entry.indexBuffer != nullptr)
    {
        if (entry.vertexBuffer != nullptr)
            EndVertexBufferWrite(entry.vertexBuffer, static_cast<size_t>(entry.vertexBytes));
        if (entry.indexBuffer != nullptr)
            EndIndexBufferWrite(entry.indexBuffer, static_cast<size_t>(entry.indexBytes));
        entry.vertexBuffer = nullptr;
        entry.indexBuffer = nullptr;
        entry.vertexBytes = 0;
        entry.indexBytes = 0;
        return;
    }
    if (entry.vertexCount == 0 && entry.indexCount == 0)
        return;
    if (asyncJobs.chunk.handle != 0 && dynamicVBO != nullptr)
    {
        dynamicVBO->ReleaseChunk(asyncJobs.chunk, static_cast<uint32_t>(entry.vertexCount),
                                 static_cast<uint32_t>(entry.indexCount));
        // A zero handle marks the chunk as returned, so another entry with counts does not release
        // it a second time.
        asyncJobs.chunk.handle = 0;
    }
    entry.vertexCount = 0;
    entry.indexCount = 0;
}

void GfxDevice::ReleaseAsyncHandle(uint32_t handle)
{
    if (!asyncHandles.IsValid(handle))
        return;
    asyncHandles.Free(handle);
    const size_t index = handle & HandlePool::kIndexMask;
    // A valid handle may never have had a job scheduled, so its index can lie past the table;
    // there is nothing to end then.
    if (index < asyncJobs.entries.size())
        ReleaseAsyncEntry(asyncJobs.entries[index]);
}

// Entries are released before the handles are freed, so that a handle given out afterwards starts
// with an idle entry.
void GfxDevice::SyncAsyncJobs()
{
    for (AsyncJobEntry& entry : asyncJobs.entries)
        ReleaseAsyncEntry(entry);
    asyncHandles.FreeAll();
}
