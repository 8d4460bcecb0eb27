#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/gfx_device/DynamicVBO.h"

#include <cstddef>
#include <cstdint>

class IndexBuffer;
class VertexBuffer;

// What the job of a GfxDevice::ExecuteAsync request writes into: the mapped ranges (null where a buffer was
// not named or could not be mapped) and their sizes.
struct AsyncJobOutput
{
    void* vertices = nullptr;
    void* indices = nullptr;
    int32_t vertexBytes = 0;
    int32_t indexBytes = 0;
};

// One job of GfxDevice::ExecuteAsync; the job gets the request as its user data. Shared with the job, which
// may outlive the caller's reference.
class AsyncJobRequest : public ThreadSharedObject
{
public:
    AsyncJobRequest() : ThreadSharedObject(kMemGfxDevice) {}

    // From the device's asyncHandles pool.
    uint32_t handle = 0;
    AsyncJobOutput* output = nullptr;
    // The job runs after it.
    JobWaitHandle dependency;
    VertexBuffer* vertexBuffer = nullptr;
    uint32_t vertexOffset = 0;
    uint32_t vertexBytes = 0;
    IndexBuffer* indexBuffer = nullptr;
    uint32_t indexOffset = 0;
    uint32_t indexBytes = 0;
};
static_assert(sizeof(AsyncJobRequest) == 80);

// Where the job of a GfxDevice::ExecuteAsyncWithCallback command writes: its vertex block of the shared chunk
// (null without vertices), its 16-bit indices (null without indices) and their counts. Before the call
// `vertexCount` holds the command's sort key.
struct AsyncCallbackOutput
{
    void* vertices = nullptr;
    void* indices = nullptr;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
};
static_assert(offsetof(AsyncCallbackOutput, vertexCount) == 16 &&
              offsetof(AsyncCallbackOutput, indexCount) == 20);

// One command of GfxDevice::ExecuteAsyncWithCallback; the job gets the command as its user data, and callers
// derive from it for the data their job needs.
class AsyncCallbackCommand : public ThreadSharedObject
{
public:
    AsyncCallbackCommand() : ThreadSharedObject(kMemGfxDevice) {}

    uint32_t handle = 0;
    int32_t vertexStride = 0;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
    AsyncCallbackOutput* output = nullptr;
};

// The handle and buffers a device's job entries use for the requests and commands they are given: the
// device's own calls use the ones the callers put there; the threaded worker hands its real device the real
// handles and buffers behind the client's, without writing into the callers' shared objects.
class AsyncJobNaming
{
public:
    virtual uint32_t HandleOf(uint32_t handle) = 0;
    virtual VertexBuffer* VertexBufferOf(VertexBuffer* buffer) = 0;
    virtual IndexBuffer* IndexBufferOf(IndexBuffer* buffer) = 0;

protected:
    ~AsyncJobNaming() = default;
};

// The state of one handle's work: the buffer ranges mapped for it, or the dynamic-buffer counts reserved for
// it, and the fence of its jobs.
struct AsyncJobEntry
{
    VertexBuffer* vertexBuffer;
    IndexBuffer* indexBuffer;
    int32_t vertexBytes;
    int32_t indexBytes;
    JobWaitHandle fence;
    int32_t vertexCount;
    int32_t indexCount;
};
static_assert(sizeof(AsyncJobEntry) == 48);

// The entries by handle index, and the dynamic-buffer chunk the latest callback call reserved.
struct AsyncJobTable
{
    dynamic_array<AsyncJobEntry> entries{kMemGfxDevice};
    DynamicVBOChunk chunk;
};
