#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/gfx_device/tests/WorkerTestDevice.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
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
    // `dynamicVBO`: the real device's dynamic vertex buffer, which it then owns.
    void MakeClient(bool threaded, DynamicVBO* dynamicVBO = nullptr)
    {
        device = OXLEN_NEW(WorkerTestDevice, kMemGfxDevice);
        device->answers.dynamicVBO = dynamicVBO;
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
    // Lent: the client calls the real device itself, surfaces and uploads included (the worker, without the
    // context meanwhile, must not make them).
    client->SetViewport(RectInt{0, 0, 4, 4});
    RenderSurfaceBase* surface = client->CreateRenderColorSurface(5, 4, 4, 1, 1, 2, 0, 0);
    EXPECT_NE(static_cast<ClientRenderSurface*>(surface)->real, nullptr);
    client->DestroyRenderSurface(surface);
    const uint8_t texels[8] = {};
    client->UploadTexture3D(6, texels, sizeof(texels), 1, 1, 2, 4, 1, 0, 0);
    client->UploadTextureCube(7, texels, 1, 1, 4, 1, 0, 0);
    std::vector<std::string> names;
    for (auto call = device->calls.begin() + static_cast<std::ptrdiff_t>(seen); call != device->calls.end();
         ++call)
        names.push_back(call->substr(0, call->find(' ')));
    EXPECT_THAT(names, ElementsAre("UnbindContextFromThread", "BindContextToThread", "SetViewport",
                                   "CreateRenderColorSurface", "AllocRenderSurface", "DestroyRenderSurface",
                                   "DeallocRenderSurface", "UploadTexture3D", "UploadTextureCube"));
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
    // The engine prepares the values only for a device that says it is threadable.
    EXPECT_TRUE(client->isThreadable);
    EXPECT_FALSE(client->IsShaderActive(1));
    client->SetShadersThreadable(programs, layouts, values);
    EXPECT_TRUE(client->IsShaderActive(1));
    EXPECT_TRUE(client->IsShaderActive(2));
    EXPECT_FALSE(client->IsShaderActive(3));
    const std::string text = RecordingGfxDevice::Text(&program);
    EXPECT_THAT(CallsSoFar(),
                ElementsAre("SetShadersThreadable null:- " + text + ":77 null:- null:- null:- null:-"));
}

// The real device's dynamic vertex buffer noting its chunks (the first vertex byte and the last index
// written) and draws in a list the test owns; its chunk handles are 7.
class ChunkNotingVBO : public DynamicVBO
{
public:
    explicit ChunkNotingVBO(std::vector<std::string>& notes) : m_Notes(notes) {}

    bool GetChunk(uint32_t stride, uint32_t vertices, uint32_t indices, PrimitiveKind kind,
                  DynamicVBOChunk& chunk) override
    {
        m_Vertices.assign(size_t{stride} * vertices, 0);
        m_Indices.assign(indices, 0);
        chunk.vertices = m_Vertices.data();
        chunk.indices = m_Indices.data();
        m_Notes.push_back("GetChunk " + std::to_string(stride) + " " + std::to_string(vertices) + " " +
                          std::to_string(indices) + " " + std::to_string(kind) + " " +
                          std::to_string(chunk.handle));
        return true;
    }
    void ReleaseChunk(DynamicVBOChunk&, uint32_t vertices, uint32_t indices) override
    {
        m_Notes.push_back("ReleaseChunk " + std::to_string(vertices) + " " + std::to_string(indices) + " " +
                          std::to_string(m_Vertices.front()) + " " +
                          (m_Indices.empty() ? "-" : std::to_string(m_Indices.back())));
    }
    void DrawChunk(const DynamicVBOChunk& chunk, const VertexInputMap& channels,
                   VertexDeclaration* declaration, const DynamicVBODrawArguments& arguments) override
    {
        m_Notes.push_back("DrawChunk " + std::to_string(chunk.handle) + " " +
                          std::to_string(channels.channelMask) + " " + RecordingGfxDevice::Text(declaration) +
                          " " + std::to_string(arguments[2]) + " " + std::to_string(arguments[4]));
    }
    uint64_t CreateChunkHandle() override { return 7; }

private:
    std::vector<std::string>& m_Notes;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

TEST_F(GfxDeviceClientTest, DynamicChunksCrossToTheRealBufferAndChunksWithNothingToDrawSendNothing)
{
    std::vector<std::string> notes;
    MakeClient(true, OXLEN_NEW(ChunkNotingVBO, kMemGfxDevice, notes));
    DynamicVBO* buffer = client->GetDynamicVBO();
    ASSERT_NE(buffer, nullptr);
    VertexInputMap channels;
    channels.Set(0, 0);
    VertexDeclaration* declaration = client->CreateVertexDeclaration(ChannelLayout{});
    CallsSoFar();
    const DynamicVBODrawArguments noCounts = {0, 0, 0, 0, 0};

    // No vertices; vertices but no indices where some were asked for: nothing is written, nothing drawn.
    for (const auto& [vertices, indices] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {4, 0}})
    {
        DynamicVBOChunk chunk;
        ASSERT_TRUE(buffer->GetChunk(16, 4, 6, kPrimitiveTriangles, chunk));
        buffer->ReleaseChunk(chunk, vertices, indices);
        buffer->DrawChunk(chunk, channels, declaration, noCounts);
    }
    CallsSoFar();
    EXPECT_TRUE(notes.empty());

    // 5,000 vertices of 16 bytes travel in pieces; no counts at the draw stand for the written ones.
    DynamicVBOChunk chunk;
    ASSERT_TRUE(buffer->GetChunk(16, 5000, 6, kPrimitiveTriangles, chunk));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(chunk.vertices) % 32, 0u);
    EXPECT_EQ(chunk.handle, 7u);
    static_cast<uint8_t*>(chunk.vertices)[0] = 42;
    static_cast<uint16_t*>(chunk.indices)[4] = 3999;
    buffer->ReleaseChunk(chunk, 4000, 5);
    buffer->DrawChunk(chunk, channels, declaration, noCounts);
    CallsSoFar();
    EXPECT_THAT(notes, ElementsAre("GetChunk 16 4000 5 0 7", "ReleaseChunk 4000 5 42 3999",
                                   "DrawChunk 7 1 " +
                                       RecordingGfxDevice::Text(RealDeclarationOf(declaration)) + " 4000 5"));
}

TEST(GfxDeviceClientCreationTest, WithoutARealDeviceNoClientIsMadeAndTheModeIsZero)
{
    ConsoleCapture console;
    EXPECT_EQ(CreateClientGfxDevice(kRendererMetal, kGfxCreateThreaded), nullptr);
    EXPECT_EQ(GetGfxThreadingMode(), 0);
    // The Metal device's creation prints the screen size before it finds no shell device.
    EXPECT_EQ(console.All(), "GfxDevice: creating device client; threaded=1\nInit: screen size 0x0\n");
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
