#pragma once
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <array>
#include <cstdint>

// A pixel read back, and the plain colours the meshes' drawing tests write.
using MeshPixel = std::array<uint8_t, 4>;
inline constexpr MeshPixel kMeshRed = {255, 0, 0, 255};
inline constexpr MeshPixel kMeshGreen = {0, 255, 0, 255};
inline constexpr MeshPixel kMeshBlue = {0, 0, 255, 255};

// The OpenGL ES device on Mesa current, the meshes library started, the object model started with the
// fixture's classes (the mesh class unless a fixture registers others) and a program current that takes
// positions as clip space and writes vertex colours.
class GlesMeshesTest : public GlesDeviceTest
{
protected:
    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        if (!IsReady())
            return;
        SetGfxDevice(device.get());
        StartMeshes();
        StartObjectModel(&RegisterClassesOf, this);
        PostInitializeAllClasses();
        program = MakeVertexColorProgram(device->GetCallLayer());
        ASSERT_NE(program, 0u);
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            StopObjectModel();
            StopMeshes();
            SetGfxDevice(nullptr);
            device->GetCallLayer().DeleteProgram(program);
        }
        GlesDeviceTest::TearDown();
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

    uint32_t program = 0;

private:
    static void RegisterClassesOf(void* fixture) { static_cast<GlesMeshesTest*>(fixture)->RegisterClasses(); }
};
