#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/gfx_device/AsyncJobs.h"

#include <cstdint>

class GfxDevice;

// The worker's side of the client's asynchronous job handles. Callers take their handles from the client's
// pool, which the real device's pool knows nothing of, so each client handle index in use has a handle of the
// real device's own; the requests' buffers are the client's proxies, named to the real device by their real
// buffers. Used on the worker's thread only.
class ClientAsyncHandles final : public AsyncJobNaming
{
public:
    explicit ClientAsyncHandles(GfxDevice& realDevice) : m_RealDevice(realDevice) {}

    // The real handle of a client handle, taken from the real device's pool the first time it is used.
    uint32_t HandleOf(uint32_t clientHandle) override;
    VertexBuffer* VertexBufferOf(VertexBuffer* proxy) override;
    IndexBuffer* IndexBufferOf(IndexBuffer* proxy) override;

    // Releases the real handle of a client handle index (nothing when it has none).
    void Release(uint32_t clientIndex);
    // Syncs the real device's jobs; no client handle has a real one afterwards.
    void SyncAll();

private:
    GfxDevice& m_RealDevice;
    // By client handle index; 0 where the index has no real handle.
    dynamic_array<uint32_t> m_RealHandles = dynamic_array<uint32_t>(kMemGfxDevice);
};
