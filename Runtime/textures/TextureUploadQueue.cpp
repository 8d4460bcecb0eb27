/*
 * Passes textures from the thread that queues them to the one that uploads them, through a
 * mutex-guarded array. A drain takes the whole array at once and chooses by its byte count whether
 * to upload with the mutex held or released.
 */
#include "Runtime/textures/TextureUploadQueue.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/textures/Texture2D.h"

#include <utility>

namespace
{
constexpr size_t kUnlockedBatchBytes = 524288;

Mutex s_QueueMutex;
// Moved out whole by each drain, so that the static array holds no memory between batches.
dynamic_array<Texture2D*> s_Queue;

size_t QueuedBytes(const dynamic_array<Texture2D*>& batch)
{
    size_t bytes = 0;
    for (const Texture2D* texture : batch)
        if (texture != nullptr && texture->GetTextureData() != nullptr)
            bytes += static_cast<size_t>(texture->GetTextureData()->GetImageSize());
    return bytes;
}
} // namespace

void QueueTextureUpload(Texture2D& texture)
{
    {
        ScopedMutexLock lock(s_QueueMutex);
        s_Queue.push_back(&texture);
    }
    // Sleeps after the lock's scope has ended; inside it, the drain would be kept waiting.
    Thread::Sleep(0.001);
}

void ProcessQueuedTextureUploads()
{
    s_QueueMutex.Lock();
    dynamic_array<Texture2D*> batch(std::move(s_Queue));
    // Exactly 524288 bytes still releases the mutex; one byte more holds it through the uploads.
    const bool holdLock = QueuedBytes(batch) > kUnlockedBatchBytes;
    if (!holdLock)
        s_QueueMutex.Unlock();
    for (Texture2D* texture : batch)
        if (texture != nullptr && texture->GetTextureData() != nullptr)
            texture->UploadTexture(false);
    if (holdLock)
        s_QueueMutex.Unlock();
}

void ForgetQueuedTextureUploads(const Texture2D& texture)
{
    ScopedMutexLock lock(s_QueueMutex);
    // Goes through the whole queue, as a texture queued twice has two entries. Drains skip the
    // nulls.
    for (Texture2D*& entry : s_Queue)
        if (entry == &texture)
            entry = nullptr;
}
