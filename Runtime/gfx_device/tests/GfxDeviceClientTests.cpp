#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/gfx_device/tests/WorkerTestDevice.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// A threaded client whose worker thread runs a recording device (or, non-threaded, calls it directly).
class GfxDeviceClientTest : public ::testing::Test
{
protected:
    void MakeClient(bool threaded)
    {
        device = OXLEN_NEW(WorkerTestDevice, kMemGfxDevice);
        client = OXLEN_NEW(GfxDeviceClient, kMemGfxDevice, threaded, true);
        client->GetWorker()->StartWithDevice(device, threaded);
        client->AttachRealDevice(device);
        // The worker thread's start-up calls are behind this.
        client->FinishRendering();
        seen = device->calls.size();
    }
    void TearDown() override { OXLEN_DELETE(client, kMemGfxDevice); }

    // The device's calls since the last look, once the worker has run everything written so far.
    std::vector<std::string> CallsSoFar()
    {
        client->FinishRendering();
        std::vector<std::string> made(device->calls.begin() + static_cast<std::ptrdiff_t>(seen),
                                      device->calls.end() - 1);
        seen = device->calls.size();
        return made;
    }

    WorkerTestDevice* device = nullptr;
    GfxDeviceClient* client = nullptr;
    size_t seen = 0;
};

TEST_F(GfxDeviceClientTest, StateObjectsAreMadeOncePerDescriptionAndUnchangedStateSendsNothing)
{
    MakeClient(true);
    device->answers.blendState = reinterpret_cast<const BlendState*>(0x40);
    BlendStateDesc description;
    description.writeMask = 3;
    const BlendState* first = client->CreateBlendState(description);
    EXPECT_EQ(client->CreateBlendState(description), first);
    client->SetBlendState(first);
    // Already off; outside a frame; mirrors only.
    client->SetInvertProjectionMatrix(false);
    client->EndFrame();
    client->GetViewport();
    client->GetWorldViewMatrix();
    client->IsScissorEnabled();
    client->GetActiveRenderColorSurface(0);
    client->IsShaderActive(1);
    client->SetInvertProjectionMatrix(true);
    EXPECT_THAT(CallsSoFar(), ElementsAre("CreateBlendState 3 1 0 1 0 0 0 0", "SetBlendState 0x40",
                                          "SetInvertProjectionMatrix 1"));
}

TEST_F(GfxDeviceClientTest, NestedContextLendsSendOneHandoverAndTheLastUnbindReturnsIt)
{
    MakeClient(true);
    client->BindContextToThread();
    client->BindContextToThread();
    // Lent: the client calls the real device itself.
    client->SetViewport(RectInt{0, 0, 4, 4});
    EXPECT_THAT(std::vector<std::string>(device->calls.begin() + static_cast<std::ptrdiff_t>(seen),
                                         device->calls.end()),
                ElementsAre("UnbindContextFromThread", "BindContextToThread", "SetViewport 0 0 4 4"));
    seen = device->calls.size();
    client->UnbindContextFromThread();
    EXPECT_EQ(device->calls.size(), seen);
    client->UnbindContextFromThread();
    EXPECT_THAT(CallsSoFar(), ElementsAre("UnbindContextFromThread", "BindContextToThread"));
    EXPECT_TRUE(pthread_equal(device->boundThread, pthread_self()) == 0);
}

TEST_F(GfxDeviceClientTest, MirrorsAnswerScissorWorldViewAndFencesWithoutAThread)
{
    MakeClient(false);
    EXPECT_FALSE(client->IsScissorEnabled());
    client->SetScissorRect(RectInt{1, 1, 2, 2});
    EXPECT_TRUE(client->IsScissorEnabled());
    client->DisableScissor();
    EXPECT_FALSE(client->IsScissorEnabled());

    Matrix4x4f world;
    world.SetIdentity();
    world.m_Data[12] = 5.0f;
    Matrix4x4f view;
    view.SetIdentity();
    view.m_Data[13] = 2.0f;
    client->SetWorldMatrix(world);
    client->SetViewMatrix(view);
    // The view resets the world: world-view is the view.
    const Matrix4x4f& worldView = client->GetWorldViewMatrix();
    EXPECT_EQ(worldView.m_Data[12], 0.0f);
    EXPECT_EQ(worldView.m_Data[13], 2.0f);

    EXPECT_EQ(client->InsertCPUFence(), 0u);
    EXPECT_EQ(client->GetNextCPUFence(), 0u);
    EXPECT_THAT(device->calls, ::testing::Contains("SetViewMatrix 1,0,0,0,0,1,0,0,0,0,1,0,0,2,0,1"));
}

TEST_F(GfxDeviceClientTest, AColourAndADepthSurfaceOfDifferentSizesAreReportedAndBoundAnyway)
{
    MakeClient(true);
    ReportCapture reports;
    RenderSurfaceBase* color = client->CreateRenderColorSurface(1, 8, 8, 1, 1, 2, 0, 0);
    RenderSurfaceBase* depth = client->CreateRenderDepthSurface(2, 4, 8, 1, 2, 1, 0);
    client->SetRenderTargets(BindingOfPair(color, depth));
    EXPECT_TRUE(
        reports.ExpectReports({"Dimensions of color surface does not match dimensions of depth surface"}));
    EXPECT_EQ(client->GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(client->GetActiveRenderDepthSurface(), depth);
    const std::vector<std::string> made = CallsSoFar();
    ASSERT_EQ(made.size(), 5u);
    EXPECT_THAT(made[4], ::testing::StartsWith("SetRenderTargets 0x"));
    client->SetRenderTargets(BindingOfPair(nullptr, nullptr));
    client->DestroyRenderSurface(color);
    client->DestroyRenderSurface(depth);
    EXPECT_EQ(color, nullptr);
}

TEST_F(GfxDeviceClientTest, NamesAndComputeCodeReachTheRealObjectsOnTheWorker)
{
    MakeClient(true);
    VertexBuffer* vertices = client->CreateVertexBuffer();
    client->SetTextureName(9, "Moss");
    client->SetVertexBufferName(vertices, "Road");
    ComputeProgram* program = client->CreateComputeProgram("void main() {}");
    const std::vector<std::string> made = CallsSoFar();
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[1], "SetTextureName 9 Moss");
    EXPECT_EQ(made[2],
              "SetVertexBufferName " + RecordingGfxDevice::Text(vertices->GetRealBuffer()) + " Road");
    EXPECT_EQ(made[3], "CreateComputeProgram 14");
    client->DestroyComputeProgram(program);
    EXPECT_EQ(program, nullptr);
    client->DeleteVertexBuffer(vertices);
}

// A program of the GLSL kind, which runs the vertex and the fragment stage.
class GlslKindProgram : public GpuProgram
{
public:
    GlslKindProgram() { programKind = 6; }
    void Apply() override {}
};

TEST_F(GfxDeviceClientTest, ShadersTravelWithTheirPreparedValuesAndSetTheStageFlags)
{
    MakeClient(true);
    GlslKindProgram program;
    ProgramParameterLayout layout;
    layout.valueSize = 8;
    const uint32_t prepared[2] = {77, 78};
    GpuProgram* programs[6] = {nullptr, &program};
    ProgramParameterLayout* layouts[6] = {nullptr, &layout};
    const uint8_t* values[6] = {nullptr, reinterpret_cast<const uint8_t*>(prepared)};
    EXPECT_FALSE(client->IsShaderActive(1));
    client->SetShadersThreadable(programs, layouts, values);
    EXPECT_TRUE(client->IsShaderActive(1));
    EXPECT_TRUE(client->IsShaderActive(2));
    EXPECT_FALSE(client->IsShaderActive(3));
    const std::string text = RecordingGfxDevice::Text(&program);
    EXPECT_THAT(CallsSoFar(),
                ElementsAre("SetShadersThreadable null:- " + text + ":77 null:- null:- null:- null:-"));
}

TEST(GfxDeviceClientCreationTest, WithoutARealDeviceNoClientIsMadeAndTheModeIsZero)
{
    ConsoleCapture console;
    EXPECT_EQ(CreateClientGfxDevice(kRendererMetal, kGfxCreateThreaded), nullptr);
    EXPECT_EQ(GetGfxThreadingMode(), 0);
    EXPECT_EQ(console.All(), "GfxDevice: creating device client; threaded=1\n");
}

TEST(GfxDeviceClientCreationTest, TheThreadingOverrideIsReadFromTheEnvironment)
{
    for (const auto& [value, expected] :
         std::vector<std::pair<const char*, int32_t>>{{"1", 1}, {"2", 2}, {"3", 0}, {"", 0}, {nullptr, 0}})
    {
        if (value != nullptr)
            setenv("OXLEN_GFX_THREADING", value, 1);
        else
            unsetenv("OXLEN_GFX_THREADING");
        EXPECT_EQ(GfxThreadingOverride(), expected) << (value != nullptr ? value : "unset");
    }
}
} // namespace
