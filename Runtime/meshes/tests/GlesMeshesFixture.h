#pragma once
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/gfx_device/TestGfxDevice.h"
#include "Runtime/testsupport/gfx_device/TestGfxDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <array>
#include <cstdint>
#include <vector>

// A pixel read back, and the plain colours the meshes' drawing tests write.
using MeshPixel = std::array<uint8_t, 4>;
inline constexpr MeshPixel kMeshRed = {255, 0, 0, 255};
inline constexpr MeshPixel kMeshGreen = {0, 255, 0, 255};
inline constexpr MeshPixel kMeshBlue = {0, 0, 255, 255};

// The OpenGL ES device on Mesa current, the meshes library started, the object model started with the
// fixture's classes (the mesh class unless a fixture registers others) and a program current that takes
// positions as clip space and writes vertex colours. The device is TestGfxDevice's (a threaded client under
// OXLEN_GFX_THREADING=1); the program, GL work of the test's own, is made and bound with the context lent.
class GlesMeshesTest : public TestGfxDeviceTest
{
protected:
    void SetUp() override
    {
        TestGfxDeviceTest::SetUp();
        if (!IsReady())
            return;
        SetGfxDevice(device);
        StartMeshes();
        StartObjectModel(&RegisterClassesOf, this);
        PostInitializeAllClasses();
        const TestGfxDeviceLend lend(*made);
        program = MakeVertexColorProgram(made->Gles()->GetCallLayer());
        ASSERT_NE(program, 0u);
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            StopObjectModel();
            StopMeshes();
            SetGfxDevice(nullptr);
            const TestGfxDeviceLend lend(*made);
            made->Gles()->GetCallLayer().DeleteProgram(program);
        }
        TestGfxDeviceTest::TearDown();
    }

    // Makes the fixture's program current again (GPU skinning binds programs of its own).
    void UseVertexColorProgram()
    {
        const TestGfxDeviceLend lend(*made);
        made->Gles()->GetCallLayer().UseProgram(program, false);
    }

    virtual void RegisterClasses() { RegisterMeshClass(); }

    // An 8 x 8 target as the viewport, drawn without culling.
    void MakeSmallTarget()
    {
        MakeRenderTarget(8, 8);
        device->SetViewport({0, 0, 8, 8});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    }

    MeshPixel PixelAt(int32_t x, int32_t y)
    {
        MeshPixel pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return pixel;
    }

    // The real buffer's contents, with the context lent: a threaded client's buffers are its proxies.
    template <typename Buffer, typename Base> std::vector<uint8_t> Contents(Base* buffer, size_t size)
    {
        const TestGfxDeviceLend lend(*made);
        Base* real = made->Client() != nullptr ? RealBufferOf(buffer) : buffer;
        const DataBufferGLES& data = *static_cast<Buffer*>(real)->GetDataBuffer();
        CallLayerGLES& layer = made->Gles()->GetCallLayer();
        const auto* mapped = static_cast<const uint8_t*>(
            layer.MapBufferRange(data.GetName(), kBufferArray, 0, size, GL_MAP_READ_BIT));
        std::vector<uint8_t> bytes(mapped, mapped + size);
        layer.UnmapBuffer(data.GetName(), kBufferArray);
        return bytes;
    }

    uint32_t program = 0;

private:
    static void RegisterClassesOf(void* fixture) { static_cast<GlesMeshesTest*>(fixture)->RegisterClasses(); }
};
