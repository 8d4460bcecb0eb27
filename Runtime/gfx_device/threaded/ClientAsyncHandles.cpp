/*
 * Translates client job handles and proxy buffers into the real device's own, keeping a table of
 * real handles that HandleOf fills on demand and Release and SyncAll empty.
 */
#include "Runtime/gfx_device/threaded/ClientAsyncHandles.h"

#include "Runtime/foundation/containers/HandlePool.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"

uint32_t ClientAsyncHandles::HandleOf(uint32_t clientHandle)
{
    const size_t index = clientHandle & HandlePool::kIndexMask;
    if (m_RealHandles.size() <= index)
        m_RealHandles.resize(index + 1, 0u);
    uint32_t& real = m_RealHandles[index];
    // The real device may have retired the stored handle meanwhile, so it is checked at each use
    // and replaced when no longer valid.
    if (real == 0 || !m_RealDevice.asyncHandles.IsValid(real))
        real = m_RealDevice.asyncHandles.Allocate();
    return real;
}

VertexBuffer* ClientAsyncHandles::VertexBufferOf(VertexBuffer* proxy)
{
    return RealBufferOf(proxy);
}

IndexBuffer* ClientAsyncHandles::IndexBufferOf(IndexBuffer* proxy)
{
    return RealBufferOf(proxy);
}

void ClientAsyncHandles::Release(uint32_t clientIndex)
{
    if (clientIndex >= m_RealHandles.size() || m_RealHandles[clientIndex] == 0)
        return;
    m_RealDevice.ReleaseAsyncHandle(m_RealHandles[clientIndex]);
    m_RealHandles[clientIndex] = 0;
}

void ClientAsyncHandles::SyncAll()
{
    // Jobs are synced while the table still names their handles.
    m_RealDevice.SyncAsyncJobs();
    m_RealHandles.clear();
}
