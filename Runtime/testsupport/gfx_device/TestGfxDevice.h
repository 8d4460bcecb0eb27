#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"

#include <cstdint>

// The OpenGL ES device of a fixture that draws through GetGfxDevice. Made directly, or, when the tests run
// with OXLEN_GFX_THREADING=1, as the real device of a threaded client: the client is the fixture's device and
// a worker thread holds the GL context and carries its commands out, as in a threaded player.
class TestGfxDevice
{
public:
    // The device is made on the calling thread, whose GL context must be current.
    explicit TestGfxDevice(int32_t apiLevel)
    {
        m_Real = CreateGfxDeviceGLES(apiLevel);
        if (m_Real == nullptr || GfxThreadingOverride() == 0)
            return;
        m_Client = OXLEN_NEW(GfxDeviceClient, kMemGfxDevice, GfxThreadingOverride() == 1, true);
        m_Client->GetWorker()->StartWithDevice(m_Real, GfxThreadingOverride() == 1);
        AdoptRealGfxDevice(*m_Client, *m_Real);
    }
    // The client ends its worker, which destroys the real device with the context back on this thread.
    ~TestGfxDevice()
    {
        if (m_Client != nullptr)
            OXLEN_DELETE(m_Client, kMemGfxDevice);
        else if (m_Real != nullptr)
            OXLEN_DELETE(m_Real, kMemGfxDevice);
    }
    TestGfxDevice(const TestGfxDevice&) = delete;
    TestGfxDevice& operator=(const TestGfxDevice&) = delete;

    // The device the fixture draws through (null when the OpenGL ES device failed to start).
    GfxDevice* Get() const
    {
        return m_Client != nullptr ? static_cast<GfxDevice*>(m_Client) : static_cast<GfxDevice*>(m_Real);
    }
    // The OpenGL ES device itself, for GL work of the test's own; with a client only while the context is
    // lent (TestGfxDeviceLend).
    GfxDeviceGLES* Gles() const { return m_Real; }
    GfxDeviceClient* Client() const { return m_Client; }

private:
    GfxDeviceGLES* m_Real = nullptr;
    GfxDeviceClient* m_Client = nullptr;
};

// While alive, the calling thread holds the GL context for GL work of a test's own: a client lends it (its
// commands so far run first, and its calls go straight to the OpenGL ES device meanwhile); a device made
// directly has it already.
class TestGfxDeviceLend
{
public:
    explicit TestGfxDeviceLend(const TestGfxDevice& device) : TestGfxDeviceLend(device.Client()) {}
    // The client's context, or nothing to lend when there is no client.
    explicit TestGfxDeviceLend(GfxDeviceClient* client) : m_Client(client)
    {
        if (m_Client != nullptr)
            m_Client->BindContextToThread();
    }
    ~TestGfxDeviceLend()
    {
        if (m_Client != nullptr)
            m_Client->UnbindContextFromThread();
    }
    TestGfxDeviceLend(const TestGfxDeviceLend&) = delete;
    TestGfxDeviceLend& operator=(const TestGfxDeviceLend&) = delete;

private:
    GfxDeviceClient* m_Client;
};
