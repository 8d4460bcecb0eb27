/*
 * Passes torn-down objects from the committing thread to one worker through a ring buffer, or
 * deletes them in place while g_Context is null. Writer and worker must reserve the same sizes and
 * alignments in the same order, since the stream carries no other framing. The context owns both
 * thread and buffer, so it has to outlive the worker's loop.
 */
#include "Runtime/objects/deletion/BatchDelete.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/threads/ThreadedRingBuffer.h"
#include "Runtime/objects/gameobject/DeletionBatch.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kCountSize = sizeof(uint32_t);
constexpr uint32_t kSlotSize = sizeof(Object*);
static_assert(kSlotSize == 8, "the stream holds 8-byte slots");

struct BatchDeleteContext
{
    Thread thread;
    ThreadedRingBuffer buffer;
};

BatchDeleteContext* g_Context = nullptr;

void* BatchDeleteWorker(void* userData)
{
    ThreadedRingBuffer& buffer = static_cast<BatchDeleteContext*>(userData)->buffer;
    for (;;)
    {
        uint32_t count = 0;
        std::memcpy(&count, buffer.ReserveRead(kCountSize, kCountSize), kCountSize);
        if (count == 0)
            break;
        // The 8-byte alignment skips the padding after the count: a batch of 3 takes 4 + 4 + 24 =
        // 32 bytes.
        const uint8_t* slots = buffer.ReserveRead(count * kSlotSize, kSlotSize);
        for (uint32_t i = 0; i < count; ++i)
        {
            Object* object = nullptr;
            std::memcpy(&object, slots + i * kSlotSize, kSlotSize);
            if (object != nullptr)
                DeleteObject(object);
        }
        // Given back only after the last slot is read, because the writer may then reuse the
        // space.
        buffer.PublishRead();
    }
    buffer.PublishRead();
    return nullptr;
}

// Reserves and fills but does not publish, so that the caller can publish the count together with
// its slots.
void WriteCount(ThreadedRingBuffer& buffer, uint32_t count)
{
    std::memcpy(buffer.ReserveWrite(kCountSize, kCountSize), &count, kCountSize);
}
} // namespace

void InitBatchDelete()
{
    if (g_Context != nullptr)
        return;
    g_Context = OXLEN_NEW(BatchDeleteContext, kMemManager);
    g_Context->buffer.Create(ThreadedRingBuffer::kModeRing, kBatchDeleteBufferSize);
    g_Context->thread.SetName("BatchDeleteObjects");
    g_Context->thread.SetPriority(kBelowNormalPriority);
    // Started last, as the worker reads from the buffer straight away.
    g_Context->thread.Run(&BatchDeleteWorker, g_Context);
}

void CleanupBatchDelete()
{
    if (g_Context == nullptr)
        return;
    WriteCount(g_Context->buffer, 0);
    g_Context->buffer.PublishWrite();
    // The worker still uses the buffer until it returns, so the join must come before the context
    // is deleted.
    g_Context->thread.Join(true);
    OXLEN_DELETE(g_Context, kMemManager);
    g_Context = nullptr;
}

void ReleaseCommittedObjects(Object* const* objects, size_t count)
{
    if (g_Context == nullptr)
    {
        for (size_t i = 0; i < count; ++i)
            DeleteObject(objects[i]);
        return;
    }
    ThreadedRingBuffer& buffer = g_Context->buffer;
    for (size_t done = 0; done < count;)
    {
        // 600 objects go out as 256, 256 and 88. An empty input never enters the loop, so it
        // cannot write the 0 that would end the worker.
        const uint32_t length = static_cast<uint32_t>(std::min(count - done, DeletionBatch::kMaxObjects));
        WriteCount(buffer, length);
        std::memcpy(buffer.ReserveWrite(length * kSlotSize, kSlotSize), objects + done, length * kSlotSize);
        buffer.PublishWrite();
        done += length;
    }
}

void BatchDeleteObjectsByInstanceID(const int32_t* instanceIDs, size_t count)
{
    const InstanceIDMap& map = GetInstanceIDMap();
    for (size_t done = 0; done < count;)
    {
        DeletionBatch batch(count - done);
        const size_t capacity = batch.GetCapacity();
        for (size_t k = 0; k < capacity; ++k)
        {
            InstanceIDMap::const_iterator found = map.find(instanceIDs[done + k]);
            // An ID without an object still takes its place as null, which keeps the batch
            // positions in step with the ID array.
            batch.AddLoaded(found != map.end() ? found->second : nullptr);
        }
        batch.Commit();
        done += capacity;
    }
}
