/*
 * Drives a GfxDeviceClient against a recording device and checks which calls arrive there, in
 * which order and with which values. The fixture starts the worker with that device, with or
 * without a thread, and tests compare the text of the calls made since their last look. Because a
 * threaded worker runs commands later, a test must drain it through CallsSoFar before reading
 * anything the worker writes, such as a proxy's real buffer or the notes of a fake vertex buffer.
 * State the client mirrors itself can be read at once. Further tests cover display lists, creation
 * without a device and jobs run on the worker.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/AsyncJobs.h"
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
#include "Runtime/testsupport/gfx_device/InterningPropertyNames.h"
#include "Runtime/testsupport/gfx_device/SmallPropertySheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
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
        // StartWithDevice passes on ownership along with the device: TearDown deletes only the
        // client, while the test without a worker has to delete its device itself.
        device = OXLEN_NEW(WorkerTestDevice, kMemGfxDevice);
        device->answers.dynamicVBO = dynamicVBO;
        // The last argument asks for a worker, which exists even without a thread and then plays
        // commands on the calling thread.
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
        // FinishRendering is itself recorded as the newest call, so the last entry is left out of
        // the answer but still counted in `seen`. This relies on it adding exactly one call.
        std::vector<std::string> made(device->calls.begin() + static_cast<std::ptrdiff_t>(seen),
                                      device->calls.end() - 1);
        seen = device->calls.size();
        return made;
    }

    WorkerTestDevice* device = nullptr;
    GfxDeviceClient* client = nullptr;
    // Index into the device's calls of the first one no test has looked at yet.
    size_t seen = 0;
};

// A job that fills its mapped vertex range with 0xAB.
void FillVerticesWithAB(void* request)
{
    // Runs on the worker during ExecuteAsync. The output holds the mapped range, and a null
    // pointer means there is nothing to fill.
    const AsyncJobOutput& output = *static_cast<AsyncJobRequest*>(request)->output;
    if (output.vertices != nullptr)
        std::memset(output.vertices, 0xAB, static_cast<size_t>(output.vertexBytes));
}

TEST_F(GfxDeviceClientTest, StateObjectsAreMadeOncePerDescriptionAndUnchangedStateSendsNothing)
{
    MakeClient(true);
    // A marker address that is only printed. Finding 0x40 in the recorded SetBlendState shows that
    // the client's own state object was exchanged for the real one.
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
    // Eleven client calls leave three on the device. The comparison is exact, so a getter that
    // went to the worker would show up here as an extra entry.
    EXPECT_THAT(CallsSoFar(), ElementsAre("CreateBlendState 3 1 0 1 0 0 0 0", "SetBlendState 0x40",
                                          "SetInvertProjectionMatrix 1"));
}

TEST_F(GfxDeviceClientTest, NestedContextLendsSendOneHandoverAndTheLastUnbindReturnsIt)
{
    MakeClient(true);
    client->BindContextToThread();
    // Binding nests: this second call only raises the depth, which is why the names below contain
    // a single unbind on the worker and a single bind on this thread.
    client->BindContextToThread();
    // Lent: the client calls the real device itself, surfaces and uploads included (the worker, without the
    // context meanwhile, must not make them).
    client->SetViewport(RectInt{0, 0, 4, 4});
    RenderSurfaceBase* surface = client->CreateRenderColorSurface(5, 4, 4, 1, 1, 2, 0, 0);
    // The real surface is there without draining anything, because the call was made directly on
    // this thread.
    EXPECT_NE(static_cast<ClientRenderSurface*>(surface)->real, nullptr);
    client->DestroyRenderSurface(surface);
    const uint8_t texels[8] = {};
    client->UploadTexture3D(6, texels, sizeof(texels), 1, 1, 2, 4, 1, 0, 0);
    client->UploadTextureCube(7, texels, 1, 1, 4, 1, 0, 0);
    std::vector<std::string> names;
    // The calls are read without CallsSoFar, whose FinishRendering would add a call of its own.
    // That works only while the context is lent, when the device is called from this thread.
    for (auto call = device->calls.begin() + static_cast<std::ptrdiff_t>(seen); call != device->calls.end();
         ++call)
        names.push_back(call->substr(0, call->find(' ')));
    EXPECT_THAT(names, ElementsAre("UnbindContextFromThread", "BindContextToThread", "SetViewport",
                                   "CreateRenderColorSurface", "AllocRenderSurface", "DestroyRenderSurface",
                                   "DeallocRenderSurface", "UploadTexture3D", "UploadTextureCube"));
    seen = device->calls.size();
    client->UnbindContextFromThread();
    // The first unbind merely lowers the depth from 2 to 1, so the device sees nothing.
    EXPECT_EQ(device->calls.size(), seen);
    client->UnbindContextFromThread();
    EXPECT_THAT(CallsSoFar(), ElementsAre("UnbindContextFromThread", "BindContextToThread"));
    // The context has to end up on the worker: pthread_equal gives 0 when the two threads differ.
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
    // Order matters here: were the world matrix set after the view or kept by it, element 12 of
    // the product would be 5 instead of 0.
    client->SetViewMatrix(view);
    // The view resets the world: world-view is the view.
    const Matrix4x4f& worldView = client->GetWorldViewMatrix();
    EXPECT_EQ(worldView.m_Data[12], 0.0f);
    EXPECT_EQ(worldView.m_Data[13], 2.0f);

    // Without a thread there is nothing to wait for, and both fence numbers stay 0.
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
    // An 8x8 colour and a 4x8 depth surface differ in width alone, which is enough for the report.
    // The binding still goes ahead.
    client->SetRenderTargets(BindingOfPair(color, depth));
    EXPECT_TRUE(
        reports.ExpectReports({"Dimensions of color surface does not match dimensions of depth surface"}));
    // The mirrors answer with the client's surfaces, not with the real ones behind them.
    EXPECT_EQ(client->GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(client->GetActiveRenderDepthSurface(), depth);
    const std::vector<std::string> made = CallsSoFar();
    // Each surface takes two calls, one to allocate and one to create, so the binding is the fifth
    // call, at index 4.
    ASSERT_EQ(made.size(), 5u);
    EXPECT_THAT(made[4], ::testing::StartsWith("SetRenderTargets 0x"));
    // Both surfaces are unbound before they are destroyed, so that no binding still refers to
    // them.
    client->SetRenderTargets(BindingOfPair(nullptr, nullptr));
    client->DestroyRenderSurface(color);
    client->DestroyRenderSurface(depth);
    // DestroyRenderSurface takes the pointer by reference and sets it to null.
    EXPECT_EQ(color, nullptr);
}

TEST_F(GfxDeviceClientTest, NamesAndComputeCodeReachTheRealObjectsOnTheWorker)
{
    MakeClient(true);
    VertexBuffer* vertices = client->CreateVertexBuffer();
    client->SetTextureName(9, "Moss");
    client->SetVertexBufferName(vertices, "Road");
    ComputeProgram* program = client->CreateComputeProgram("void main() {}");
    // This has to come before GetRealBuffer below: the worker makes the real buffer, so the proxy
    // has one only after the commands have run.
    const std::vector<std::string> made = CallsSoFar();
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[1], "SetTextureName 9 Moss");
    EXPECT_EQ(made[2],
              "SetVertexBufferName " + RecordingGfxDevice::Text(vertices->GetRealBuffer()) + " Road");
    // The recorded number is the length of the source text: "void main() {}" has 14 characters.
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
    // Eight bytes cover the two 32-bit words prepared below. The recorded text shows only the
    // first of them, 77.
    layout.valueSize = 8;
    const uint32_t prepared[2] = {77, 78};
    // The array is indexed by stage. The entries not listed are null, and the recorded call shows
    // them as "null:-".
    GpuProgram* programs[6] = {nullptr, &program};
    ProgramParameterLayout* layouts[6] = {nullptr, &layout};
    const uint8_t* values[6] = {nullptr, reinterpret_cast<const uint8_t*>(prepared)};
    // The engine prepares the values only for a device that says it is threadable.
    EXPECT_TRUE(client->isThreadable);
    EXPECT_FALSE(client->IsShaderActive(1));
    client->SetShadersThreadable(programs, layouts, values);
    EXPECT_TRUE(client->IsShaderActive(1));
    // Flag 2 is set although only slot 1 holds a program, because a program of this kind covers
    // both stages. The client sets the flags itself, before the worker has run the command.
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
    // The list is a local of the test and is gone by the time TearDown deletes the client and this
    // buffer with it. Nothing may therefore be noted during destruction.
    explicit ChunkNotingVBO(std::vector<std::string>& notes) : m_Notes(notes) {}

    bool GetChunk(uint32_t stride, uint32_t vertices, uint32_t indices, PrimitiveKind kind,
                  DynamicVBOChunk& chunk) override
    {
        m_Vertices.assign(size_t{stride} * vertices, 0);
        m_Indices.assign(indices, 0);
        chunk.vertices = m_Vertices.data();
        chunk.indices = m_Indices.data();
        // The handle is printed as it came in and is not set here, so a 7 in the note shows that
        // the client's handle travelled with the chunk.
        m_Notes.push_back("GetChunk " + std::to_string(stride) + " " + std::to_string(vertices) + " " +
                          std::to_string(indices) + " " + std::to_string(kind) + " " +
                          std::to_string(chunk.handle));
        return true;
    }
    void ReleaseChunk(DynamicVBOChunk&, uint32_t vertices, uint32_t indices) override
    {
        // Reading the front of the vertices needs at least one vertex. That holds because the
        // client does not forward a chunk released with none. Indices may be absent and are then
        // noted as "-".
        m_Notes.push_back("ReleaseChunk " + std::to_string(vertices) + " " + std::to_string(indices) + " " +
                          std::to_string(m_Vertices.front()) + " " +
                          (m_Indices.empty() ? "-" : std::to_string(m_Indices.back())));
    }
    void DrawChunk(const DynamicVBOChunk& chunk, const VertexInputMap& channels,
                   VertexDeclaration* declaration, const DynamicVBODrawArguments& arguments) override
    {
        // Arguments 2 and 4 are the vertex and the index count, the two that the client fills in
        // when the draw gives none.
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
    // Drains the creation of the declaration, so that its real counterpart exists when the
    // expected text asks for it.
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
    // Even GetChunk is missing from the notes: the client hands out memory of its own and turns to
    // the real buffer only when a chunk with something to draw is released.
    EXPECT_TRUE(notes.empty());

    // 5,000 vertices of 16 bytes travel in pieces; no counts at the draw stand for the written ones.
    DynamicVBOChunk chunk;
    // More is asked for than gets used. The real GetChunk below sees the counts given at the
    // release, 4000 and 5, rather than the 5000 and 6 requested here.
    ASSERT_TRUE(buffer->GetChunk(16, 5000, 6, kPrimitiveTriangles, chunk));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(chunk.vertices) % 32, 0u);
    EXPECT_EQ(chunk.handle, 7u);
    // These two values mark the ends of the data: the first vertex byte and the last of the five
    // indices written. If both arrive, the 64,000 vertex bytes and the indices were copied to the
    // right places.
    static_cast<uint8_t*>(chunk.vertices)[0] = 42;
    static_cast<uint16_t*>(chunk.indices)[4] = 3999;
    buffer->ReleaseChunk(chunk, 4000, 5);
    buffer->DrawChunk(chunk, channels, declaration, noCounts);
    CallsSoFar();
    EXPECT_THAT(notes, ElementsAre("GetChunk 16 4000 5 0 7", "ReleaseChunk 4000 5 42 3999",
                                   "DrawChunk 7 1 " +
                                       RecordingGfxDevice::Text(RealDeclarationOf(declaration)) + " 4000 5"));
}

// The calls' names alone.
std::vector<std::string> NamesOf(const std::vector<std::string>& calls)
{
    std::vector<std::string> names;
    // A call without arguments has no space in it; find then gives npos and substr keeps the whole
    // text.
    for (const std::string& call : calls)
        names.push_back(call.substr(0, call.find(' ')));
    return names;
}

TEST_F(GfxDeviceClientTest, StagedWritesEndedWithoutDataAndRepeatedDeclarationsSendNothing)
{
    MakeClient(true);
    VertexBuffer* buffer = client->CreateVertexBuffer();
    const uint8_t bytes[64] = {};
    client->UpdateVertexBuffer(buffer, 0, 0, sizeof(bytes), bytes);
    // No range: the last update's size, in staging of the client's own.
    auto* proxy = static_cast<ThreadedVertexBuffer*>(buffer);
    // The preceding update wrote 64 bytes, so an offset and size of 0 give a staging block of 64
    // bytes.
    void* staging = client->BeginVertexBufferWrite(buffer, 0, 0);
    ASSERT_NE(staging, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(staging) % 32, 0u);
    EXPECT_EQ(proxy->stagingSize, sizeof(bytes));
    // Ending with 0 bytes written frees the staging block and sends neither a begin nor an end to
    // the device.
    client->EndVertexBufferWrite(buffer, 0);
    EXPECT_EQ(proxy->staging, nullptr);
    ChannelLayout layout = {};
    layout[0] = {0, 0, 0, 3};
    // Equal layouts share one declaration, so the list below holds a single
    // CreateVertexDeclaration.
    EXPECT_EQ(client->CreateVertexDeclaration(layout), client->CreateVertexDeclaration(layout));
    EXPECT_THAT(NamesOf(CallsSoFar()),
                ElementsAre("CreateVertexBuffer", "UpdateVertexBuffer", "CreateVertexDeclaration"));
    client->DeleteVertexBuffer(buffer);
}

// Display lists on a threaded client and on a client without a thread, whose worker plays them on the
// calling thread.
class GfxDeviceClientListTest : public GfxDeviceClientTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        // The parameter is false for a client without a thread and true for a threaded one; each
        // test of this suite runs with both.
        MakeClient(GetParam());
        layout.AddVectorParam(0, 0, 4, "_Color", -1, nullptr);
    }
    // A sheet whose colour's first word is `first`.
    static SmallPropertySheet SheetOf(int32_t nameId, uint32_t first)
    {
        SmallPropertySheet sheet;
        // Four words match the four components of the `_Color` parameter. Only the first varies,
        // as it is the one the recorded text shows.
        const uint32_t color[4] = {first, 0, 0, 0};
        sheet.Put(ShaderPropertyKind::kVector, nameId, color, sizeof(color));
        return sheet;
    }
    // Records a clear and the program with the sheet's values; answers the list (null when none).
    GfxDisplayList* RecordShaders(const ShaderPropertySheetView& sheet)
    {
        EXPECT_TRUE(client->BeginRecording());
        client->Clear(kClearColor, ClearColor{}, 1.0f, 0);
        // The values are prepared from the sheet instead of being passed in, which lets a later
        // Call put another sheet's values in their place.
        client->SetShadersPreparing(programs, layouts, {&sheet, nullptr, &client->builtinValues});
        GfxDisplayList* list = nullptr;
        // Ending the recording also plays the list once, with the values of the sheet given here.
        EXPECT_TRUE(client->EndRecording(list, &sheet));
        return list;
    }

    InterningPropertyNames names;
    // Declared after `names`, whose address it takes, so it is destroyed first and the service
    // never points to a dead object.
    ScopedService<PropertyNameIds> installedNames{&names};
    GlslKindProgram program;
    ProgramParameterLayout layout;
    GpuProgram* programs[6] = {nullptr, &program};
    ProgramParameterLayout* layouts[6] = {nullptr, &layout};
};

TEST_P(GfxDeviceClientListTest, AListRecordedOnceReplaysWithEachSheetsValues)
{
    const int32_t color = names.GetPropertyNameId("_Color");
    const SmallPropertySheet first = SheetOf(color, 77);
    const SmallPropertySheet second = SheetOf(color, 88);
    const SmallPropertySheet missing;
    GfxDisplayList* list = RecordShaders(first);
    ASSERT_NE(list, nullptr);
    const std::string text = RecordingGfxDevice::Text(&program);
    const std::string shaders = "SetShadersThreadable null:- " + text + ":";
    const std::string tail = " null:- null:- null:- null:-";
    // Recorded and run once, then called with each sheet: a property the sheet lacks is zero.
    std::vector<std::string> calls = CallsSoFar();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], shaders + "77" + tail);
    list->Call(&second);
    list->Call(&missing);
    calls = CallsSoFar();
    // Two plays of a list with two commands make four calls: the clears are at 0 and 2, the
    // shaders at 1 and 3.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(NamesOf(calls)[0], "Clear");
    EXPECT_EQ(calls[1], shaders + "88" + tail);
    EXPECT_EQ(calls[3], shaders + "0" + tail);
    // The list's shaders left their stage flags.
    EXPECT_TRUE(client->IsShaderActive(1));
    // The list belongs to whoever recorded it and is given back with Release, not deleted.
    list->Release();
}

TEST_P(GfxDeviceClientListTest, ARecordingWithAnUploadRunsOnceAndMakesNoList)
{
    ASSERT_TRUE(client->BeginRecording());
    EXPECT_TRUE(client->isRecording);
    const uint8_t texels[4] = {};
    client->UploadTexture2D(3, 2, texels, sizeof(texels), 1, 1, 4, 1, 0, 0);
    client->Clear(kClearColor, ClearColor{}, 1.0f, 0);
    // The pointer starts as a non-null marker, so the null below proves that EndRecording writes
    // it even when it answers false.
    GfxDisplayList* list = reinterpret_cast<GfxDisplayList*>(0x1);
    EXPECT_FALSE(client->EndRecording(list, nullptr));
    EXPECT_EQ(list, nullptr);
    EXPECT_FALSE(client->isRecording);
    // Only the list is given up: both recorded commands still reach the device once, in their
    // order.
    EXPECT_THAT(NamesOf(CallsSoFar()), ElementsAre("UploadTexture2D", "Clear"));
}

TEST_P(GfxDeviceClientListTest, NestedListsPlayToFourLevelsAndAFifthIsReported)
{
    // Level n clears with depth n, then calls level n - 1.
    GfxDisplayList* lists[5] = {};
    for (int32_t level = 0; level < 5; ++level)
    {
        ASSERT_TRUE(client->BeginRecording());
        client->Clear(kClearDepth, ClearColor{}, static_cast<float>(level), 0);
        if (level > 0)
            lists[level - 1]->Call(nullptr);
        ASSERT_TRUE(client->EndRecording(lists[level], nullptr));
    }
    // Ending a recording also plays it, so level 4 has already gone past the limit once. Draining
    // here keeps those calls out of the counts below and that report out of the capture started
    // next.
    CallsSoFar();
    ReportCapture reports;
    lists[3]->Call(nullptr);
    // List 3 plays the clears of levels 3, 2, 1 and 0, which just reaches the limit.
    EXPECT_EQ(CallsSoFar().size(), 4u);
    EXPECT_TRUE(reports.ExpectNoReports());
    lists[4]->Call(nullptr);
    // List 4 plays levels 4, 3, 2 and 1. Level 0 would be the fifth and is skipped with a report,
    // while the four outer clears still run.
    EXPECT_EQ(CallsSoFar().size(), 4u);
    EXPECT_TRUE(reports.ExpectReports({"A display list nested deeper than 4 levels is not played"}));
    for (GfxDisplayList* list : lists)
        list->Release();
}

INSTANTIATE_TEST_SUITE_P(Threading, GfxDeviceClientListTest, ::testing::Bool());

TEST(GfxDeviceClientListWithoutWorkerTest, AListCalledOnAClientWithoutAWorkerIsReportedAndNotPlayed)
{
    auto* device = OXLEN_NEW(WorkerTestDevice, kMemGfxDevice);
    auto* client = OXLEN_NEW(GfxDeviceClient, kMemGfxDevice, false, false);
    client->AttachRealDevice(device);
    ASSERT_TRUE(client->BeginRecording());
    client->Clear(kClearColor, ClearColor{}, 1.0f, 0);
    // The capture has to be in place before EndRecording, since it is the play at the end of the
    // recording that fails and reports.
    ReportCapture reports;
    GfxDisplayList* list = nullptr;
    // Recording itself needs no worker: the answer is true and a list is made, although it was not
    // played.
    EXPECT_TRUE(client->EndRecording(list, nullptr));
    EXPECT_TRUE(reports.ExpectReports({"A display list cannot be played: the device client has no worker"}));
    EXPECT_THAT(NamesOf(device->calls), ::testing::Not(::testing::Contains("Clear")));
    list->Release();
    // The client goes first because it is still attached to the device. No worker ever took the
    // device over, so the test deletes it.
    OXLEN_DELETE(client, kMemGfxDevice);
    OXLEN_DELETE(device, kMemGfxDevice);
}

TEST(GfxDeviceClientCreationTest, WithoutARealDeviceNoClientIsMadeAndTheModeIsZero)
{
    ConsoleCapture console;
    EXPECT_EQ(CreateClientGfxDevice(kRendererMetal, kGfxCreateThreaded), nullptr);
    // The threaded mode was asked for, but a failed creation leaves the mode at 0.
    EXPECT_EQ(GetGfxThreadingMode(), 0);
    // The Metal device's creation prints the screen size before it finds no shell device.
    EXPECT_EQ(console.All(), "GfxDevice: creating device client; threaded=1\nInit: screen size 0x0\n");
}

TEST(GfxDeviceClientCreationTest, TheThreadingOverrideIsReadFromTheEnvironment)
{
    // Only "1" and "2" are taken as overrides, and every other row gives 0. The unset row comes
    // last, so the variable does not remain set for later tests.
    for (const auto& [value, expected] :
         std::vector<std::pair<const char*, int32_t>>{{"1", 1}, {"2", 2}, {"3", 0}, {"", 0}, {nullptr, 0}})
    {
        // The final 1 lets setenv replace the value of the row before; without it the second row
        // would still read "1".
        if (value != nullptr)
            setenv("OXLEN_GFX_THREADING", value, 1);
        else
            unsetenv("OXLEN_GFX_THREADING");
        EXPECT_EQ(GfxThreadingOverride(), expected) << (value != nullptr ? value : "unset");
    }
}

// The job commands cross to the worker: the real device maps and ends the write of the proxy's real buffer
// under a handle of its own pool, the job fills the range, and the client's release and sync return after the
// worker's. A handle the client does not hold (released already, never given out) sends nothing.
TEST_F(GfxDeviceClientTest, AsyncJobsRunOnTheWorkerOverTheRealBuffersUnderTheClientsHandles)
{
    MakeClient(true);
    VertexBuffer* proxy = client->CreateVertexBuffer();
    const std::vector<uint8_t> zeros(8, 0);
    client->UpdateVertexBuffer(proxy, 0, 0, zeros.size(), zeros.data());
    // The real buffer's text is read next, so the worker must have made that buffer first.
    CallsSoFar();
    const std::string real = RecordingGfxDevice::Text(RealBufferOf(proxy));

    AsyncJobOutput output;
    auto* request = OXLEN_NEW(AsyncJobRequest, kMemGfxDevice);
    // The job finds its range through this pointer, so the output has to live until the job has
    // run.
    request->output = &output;
    request->vertexBuffer = proxy;
    // Four bytes from offset 2 are bytes 2 to 5, so the two zeros on either side show that the job
    // stayed within its range.
    request->vertexOffset = 2;
    request->vertexBytes = 4;
    AsyncJobRequest* requests[] = {request};
    for (const bool sync : {false, true})
    {
        SCOPED_TRACE(sync ? "sync" : "release");
        // Every round needs a new handle, because both the release and the sync leave the old one
        // invalid.
        request->handle = client->asyncHandles.Allocate();
        client->ExecuteAsync(&FillVerticesWithAB, requests, 1);
        if (sync)
            client->SyncAsyncJobs();
        else
            client->ReleaseAsyncHandle(request->handle);
        EXPECT_FALSE(client->asyncHandles.IsValid(request->handle));
        EXPECT_EQ(request->vertexBuffer, proxy) << "the request is left as the caller made it";
        // The contents are read without draining first, which is sound only because the release
        // and the sync both return after the worker has finished the job.
        EXPECT_THAT(device->contents, ElementsAre(0, 0, 0xAB, 0xAB, 0xAB, 0xAB, 0, 0));
        client->ReleaseAsyncHandle(request->handle);
        client->ReleaseAsyncHandle(0x01000005u);
        EXPECT_THAT(CallsSoFar(), ElementsAre("BeginVertexBufferWrite " + real + " 2 4",
                                              "EndVertexBufferWrite " + real + " 4"));
        // Back to zeros, so that the bytes of the first round cannot satisfy the check in the
        // second.
        device->contents.assign(8, 0);
    }
    request->Release();
    client->DeleteVertexBuffer(proxy);
}
} // namespace
