/*
 * Sends batches of async jobs from the client to the worker and keeps the client's handle pool in
 * step with the worker's. With the record flag clear, each call runs the base class version
 * instead. Starting jobs just publishes a command, while releasing or syncing handles waits for
 * the worker's reply.
 */
#include "Runtime/foundation/containers/HandlePool.h"
#include "Runtime/gfx_device/AsyncJobs.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/threaded/GfxCommand.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/gfx_device/threaded/ThreadedStream.h"

// The requests and commands are shared objects their jobs read after the command, so their addresses cross.
void GfxDeviceClient::ExecuteAsync(JobFunction function, AsyncJobRequest* const* requests, int32_t count)
{
    if (!m_RecordFlag)
        return GfxDevice::ExecuteAsync(function, requests, count);
    // An empty batch writes no command, so the worker reads at least one pointer for each of these
    // commands.
    if (count <= 0)
        return;
    WriteMainCommand(kGfxCmdExecuteAsync);
    MainWriter().WritePointer(reinterpret_cast<const void*>(function));
    MainWriter().WriteS32(count);
    MainWriter().WriteArray(requests, sizeof(AsyncJobRequest*) * static_cast<size_t>(count),
                            kStreamPointerAlignment);
    MainWriter().Publish();
}

void GfxDeviceClient::ExecuteAsyncWithCallback(JobFunction function, AsyncCallbackCommand* const* commands,
                                               int32_t count, PrimitiveKind kind, DynamicVBOChunk& chunk)
{
    if (!m_RecordFlag)
        return GfxDevice::ExecuteAsyncWithCallback(function, commands, count, kind, chunk);
    if (count <= 0)
        return;
    // The chunk is the real dynamic buffer's, so its token is too.
    if (chunk.handle == 0)
        if (DynamicVBO* real = RealDynamicVBO())
            chunk.handle = real->CreateChunkHandle();
    WriteMainCommand(kGfxCmdExecuteAsyncWithCallback);
    MainWriter().WritePointer(reinterpret_cast<const void*>(function));
    MainWriter().WriteS32(count);
    MainWriter().WriteArray(commands, sizeof(AsyncCallbackCommand*) * static_cast<size_t>(count),
                            kStreamPointerAlignment);
    MainWriter().WriteU32(static_cast<uint32_t>(kind));
    // The chunk goes by value with its token set; the caller sees the same token, since chunk is a
    // reference.
    MainWriter().WriteRecord(chunk, kStreamPointerAlignment);
    MainWriter().Publish();
}

void GfxDeviceClient::ReleaseAsyncHandle(uint32_t handle)
{
    if (!m_RecordFlag)
        return GfxDevice::ReleaseAsyncHandle(handle);
    if (!asyncHandles.IsValid(handle))
        return;
    asyncHandles.Free(handle);
    WriteMainCommand(kGfxCmdReleaseAsyncHandle);
    // The worker gets just the index bits; the whole handle was checked against the client's pool
    // above.
    MainWriter().WriteU32(handle & HandlePool::kIndexMask);
    AwaitReply();
}

void GfxDeviceClient::SyncAsyncJobs()
{
    if (!m_RecordFlag)
        return GfxDevice::SyncAsyncJobs();
    // All of the client's handles end together here, as SyncAll ends the worker's.
    asyncHandles.FreeAll();
    WriteMainCommand(kGfxCmdSyncAsyncJobs);
    AwaitReply();
}
