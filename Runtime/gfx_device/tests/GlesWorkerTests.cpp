/*
 * Draws one small frame on an OpenGL ES device from the test's own thread, keeps its bytes as the
 * reference, then draws the same frame with the device handed to a worker thread and compares the
 * pixels. The worker is fed by commands written straight into a ring, by a threaded client, by
 * dynamic vertex chunks, or by recorded display lists. The GL context is the state everything
 * shares: it may be current on one thread at a time, so objects made directly are deleted
 * directly, either before the device is handed over or while the worker lends the context back.
 * Results are read only after a reply or a blocking readback.
 */
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/gfx_device/threaded/GfxCommand.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/gfx_device/threaded/ThreadedCommandRecords.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/gfx_device/threaded/ThreadedStream.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/InterningPropertyNames.h"
#include "Runtime/testsupport/gfx_device/SmallPropertySheet.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// Capacity of the ring built by hand in the first test. The frame written there is a handful of
// small records, so the writer never has to wait for space and can publish everything at once.
constexpr int32_t kGlesWorkerRingSize = 8 * 1024 * 1024;
// Side of the square target in pixels. The quad ends at x = 0, so columns 0 to 3 become green and
// 4 to 7 keep the clear colour; a tightly packed image is 8 * 8 * 4 = 256 bytes.
constexpr int32_t kWorkerTargetSize = 8;

// Sixteen bytes per vertex: three floats, then four colour bytes at offset 12. QuadLayout repeats
// these offsets as plain numbers, and the stream stride comes from sizeof, so a change here has to
// be made there too.
struct WorkerQuadVertex
{
    float x, y, z;
    uint8_t color[4];
};

// A green quad over the left half of the target, position and byte colour.
constexpr WorkerQuadVertex kGreenQuad[4] = {{-1.0f, -1.0f, 0.0f, {0, 255, 0, 255}},
                                            {0.0f, -1.0f, 0.0f, {0, 255, 0, 255}},
                                            {0.0f, 1.0f, 0.0f, {0, 255, 0, 255}},
                                            {-1.0f, 1.0f, 0.0f, {0, 255, 0, 255}}};
// Two triangles sharing the diagonal from corner 0 to corner 2. Only vertices 0 to 3 are named,
// which lets the dynamic chunk test append as many undrawn vertices as it likes.
constexpr uint16_t kTriangles[6] = {0, 1, 2, 0, 2, 3};

// Describes WorkerQuadVertex to the device. Channel 0 is the position, 3 values at offset 0;
// channel 2 is the colour, 4 values at offset 12, with a different third value because these are
// bytes and not floats. The remaining channels stay zeroed and so have no components.
ChannelLayout QuadLayout()
{
    ChannelLayout layout = {};
    layout[0] = {0, 0, 0, 3};
    layout[2] = {0, 12, 2, 4};
    return layout;
}

// The OpenGL ES device drawing one frame (a clear, then a green quad over the left half of an 8 x 8 target)
// directly, and the same frame written as commands for a worker thread that holds the device's context.
class GlesWorkerTest : public GlesDeviceTest
{
protected:
    // The base set-up has to run first because it provides the device. If that is not ready,
    // nothing here may touch it and the members keep their null defaults. Everything is created
    // directly on this thread, so the tests have to release these objects with the context current
    // here.
    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        if (!IsReady())
            return;
        program = MakeVertexColorProgram(device->GetCallLayer());
        ASSERT_NE(program, 0u);
        inputs.Set(0, 0);
        inputs.Set(2, 1);
        declaration = device->CreateVertexDeclaration(QuadLayout());
        vertices = device->CreateVertexBuffer();
        device->UpdateVertexBuffer(vertices, 0, 0, sizeof(kGreenQuad), kGreenQuad);
        indices = device->CreateIndexBuffer();
        device->UpdateIndexBuffer(indices, 0, 0, sizeof(kTriangles), kTriangles);
        // The quad winds as the device's back face.
        noCulling = device->CreateRasterState(RasterStateDesc{0, 0, 0.0f});
        target = device->CreateRenderColorSurface(device->CreateTextureID(), kWorkerTargetSize,
                                                  kWorkerTargetSize, 1, 1, 2, 0, 0);
    }

    // Produces the reference bytes, rows packed without padding. It needs the context current on
    // this thread and the objects from SetUp alive, so it has to run before the device is released
    // or StartThreadedClient deletes those objects.
    std::vector<uint8_t> DrawDirectly()
    {
        device->SetRenderTargets(BindingOfPair(target, nullptr));
        device->SetRasterState(noCulling);
        device->Clear(kClearColor, kClearBlue, 1.0f, 0);
        const VertexStream stream = {vertices, sizeof(WorkerQuadVertex)};
        device->DrawBuffers(indices, &stream, 1, &kQuad, 1, declaration, inputs);
        std::vector<uint8_t> pixels(kWorkerTargetSize * kWorkerTargetSize * 4);
        ImageView image;
        image.Init(kWorkerTargetSize, kWorkerTargetSize, kWorkerTargetSize * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kWorkerTargetSize, kWorkerTargetSize, 0, 0));
        return pixels;
    }

    // Proxies standing for the objects made above, as a client hands them out once the worker made them.
    void WriteFrame(ThreadedStreamWriter& writer, std::vector<uint8_t>& pixels, ImageView& image,
                    bool& readBack)
    {
        // The records below carry the addresses of these proxies, and the worker follows them
        // after this function has returned. That is why the proxies are members of the fixture and
        // not locals.
        targetProxy.real = target;
        rasterProxy.real = noCulling;
        vertexProxy.real = vertices;
        indexProxy.real = indices;
        declarationProxy.real = declaration;

        // Each command is its id followed by its payload, in the order the worker consumes them.
        // Records that hold pointers are written with kStreamPointerAlignment; the clear record
        // and the draw range hold none and use the default.
        writer.WriteU32(kGfxCmdSetRenderTargets);
        writer.WriteRecord(BindingOfPair(&targetProxy, nullptr), kStreamPointerAlignment);
        writer.WriteU32(kGfxCmdSetRasterState);
        writer.WritePointer(&rasterProxy);
        writer.WriteU32(kGfxCmdClear);
        writer.WriteRecord(
            ClearRecord{kClearColor, {kClearBlue.r, kClearBlue.g, kClearBlue.b, kClearBlue.a}, 1.0f, 0});
        writer.WriteU32(kGfxCmdDrawBuffers);
        // The two ones announce one vertex stream and one draw range, so exactly one of each has
        // to follow the header, the stream first.
        writer.WriteRecord(DrawHeaderRecord{&indexProxy, 1, 1, &declarationProxy, inputs, 0},
                           kStreamPointerAlignment);
        const VertexStream stream = {&vertexProxy, sizeof(WorkerQuadVertex)};
        writer.WriteArray(&stream, sizeof(stream), kStreamPointerAlignment);
        writer.WriteArray(&kQuad, sizeof(kQuad));
        // Sized before image.Init takes the data pointer; resizing the vector afterwards would
        // leave the image pointing at freed memory. The zero fill also means that a readback that
        // writes nothing cannot match the reference, whose pixels are green and blue.
        pixels.assign(kWorkerTargetSize * kWorkerTargetSize * 4, 0);
        image.Init(kWorkerTargetSize, kWorkerTargetSize, kWorkerTargetSize * 4, 4, pixels.data());
        writer.WriteU32(kGfxCmdReadbackImage);
        // The record passes the caller's image and flag by address. Both, and the pixel vector
        // behind the image, have to stay alive and untouched until the worker has replied.
        writer.WriteRecord(
            ReadbackRecord{&image, 0, 0, kWorkerTargetSize, kWorkerTargetSize, 0, 0, &readBack},
            kStreamPointerAlignment);
        writer.Publish();
    }

    // With the context lent back to this thread: the objects made directly are deleted directly.
    void DeleteObjects(bool withProgram = true)
    {
        // The program is a bare GL name made through the call layer. StartThreadedClient keeps it,
        // because the client tests that set no shaders still draw with it, and EndThreadedClient
        // deletes it at the end.
        if (withProgram)
            device->GetCallLayer().DeleteProgram(program);
        device->DeleteVertexBuffer(vertices);
        device->DeleteIndexBuffer(indices);
        // The target is still bound from the drawing, so the back buffer takes its place first;
        // otherwise the device would be left rendering into a destroyed surface.
        device->SetRenderTargets(
            BindingOfPair(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
        device->DestroyRenderSurface(target);
    }

    // A threaded client whose worker thread takes over the device, the objects made directly deleted first.
    GfxDeviceClient* StartThreadedClient()
    {
        // Has to come before the release: afterwards the fixture's device pointer is null and the
        // context belongs to the worker.
        DeleteObjects(false);
        GfxDeviceGLES* real = device.release();
        auto* client = OXLEN_NEW(GfxDeviceClient, kMemGfxDevice, true, true);
        // Worker and client end up with the same device pointer. The worker executes commands on
        // it, while the client keeps it so that EndThreadedClient can reach the call layer through
        // GetRealDevice.
        client->GetWorker()->StartWithDevice(real, true);
        client->AttachRealDevice(real);
        return client;
    }
    // The quad's buffers and an 8 x 8 target made through the client, the target bound and culling off.
    struct ClientQuad
    {
        VertexBuffer* vertices;
        IndexBuffer* indices;
        RenderSurfaceBase* target;
    };
    static ClientQuad MakeClientQuad(GfxDeviceClient& client)
    {
        ClientQuad quad = {client.CreateVertexBuffer(), client.CreateIndexBuffer(), nullptr};
        client.UpdateVertexBuffer(quad.vertices, 0, 0, sizeof(kGreenQuad), kGreenQuad);
        client.UpdateIndexBuffer(quad.indices, 0, 0, sizeof(kTriangles), kTriangles);
        quad.target = client.CreateRenderColorSurface(client.CreateTextureID(), kWorkerTargetSize,
                                                      kWorkerTargetSize, 1, 1, 2, 0, 0);
        client.SetRenderTargets(BindingOfPair(quad.target, nullptr));
        client.SetRasterState(client.CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        return quad;
    }
    // Releases through the client what MakeClientQuad made through it. As in DeleteObjects, the
    // back buffer is bound before the target goes.
    static void DeleteClientQuad(GfxDeviceClient& client, ClientQuad quad)
    {
        client.DeleteVertexBuffer(quad.vertices);
        client.DeleteIndexBuffer(quad.indices);
        client.SetRenderTargets(
            BindingOfPair(client.GetBackBufferColorSurface(), client.GetBackBufferDepthSurface()));
        client.DestroyRenderSurface(quad.target);
    }
    // The program is deleted with the context lent to this thread; the client's end ends the worker.
    void EndThreadedClient(GfxDeviceClient* client)
    {
        // The program was made outside the client, which has no call of its own to delete it, so
        // the real device's call layer does it. GL calls need the context current on the calling
        // thread, hence the loan around the deletion; it is returned before the client is deleted
        // so that the worker can end with its context.
        client->BindContextToThread();
        static_cast<GfxDeviceGLES*>(client->GetRealDevice())->GetCallLayer().DeleteProgram(program);
        client->UnbindContextFromThread();
        OXLEN_DELETE(client, kMemGfxDevice);
    }

    static constexpr ClearColor kClearBlue = {0.0f, 0.0f, 1.0f, 1.0f};
    // The 6 and the 4 are the lengths of kTriangles and kGreenQuad and have to change with them.
    static constexpr DrawRange kQuad = {kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
    uint32_t program = 0;
    VertexInputMap inputs;
    VertexDeclaration* declaration = nullptr;
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    const RasterState* noCulling = nullptr;
    RenderSurfaceBase* target = nullptr;
    ClientRenderSurface targetProxy;
    ClientRasterState rasterProxy;
    ThreadedVertexBuffer vertexProxy;
    ThreadedIndexBuffer indexProxy;
    ThreadedVertexDeclaration declarationProxy;
};

TEST_F(GlesWorkerTest, AClearAndADrawRunOnTheWorkerThreadReadBackTheDirectDevicesPixels)
{
    const std::vector<uint8_t> direct = DrawDirectly();
    // Checks the reference before anything is compared with it, so two equally blank images cannot
    // pass. Bytes 0 and 1 are red and green of the first pixel, inside the quad; byte (8 - 1) * 4
    // + 2 = 30 is the blue of the last pixel in that row, outside it.
    ASSERT_EQ(direct[0], 0);
    ASSERT_EQ(direct[1], 255);
    ASSERT_EQ(direct[(kWorkerTargetSize - 1) * 4 + 2], 255);
    // Wipes the direct frame from the target, so the worker's readback cannot succeed on leftover
    // pixels.
    device->Clear(kClearColor, ClearColor{}, 1.0f, 0);

    ThreadedRingBuffer ring(ThreadedRingBuffer::kModeRing, kGlesWorkerRingSize);
    ThreadedStreamWriter writer(ring);
    // The worker gets the ring by address, so the ring has to outlive it; the worker is deleted
    // explicitly before this scope ends.
    auto* worker = OXLEN_NEW(GfxDeviceWorker, kMemGfxDevice, 4, &ring);
    GfxDeviceGLES* real = device.release();
    worker->StartWithDevice(real, true);
    std::vector<uint8_t> threaded;
    ImageView image;
    bool readBack = false;
    WriteFrame(writer, threaded, image, readBack);
    // The readback is the one command in the frame that is waited for. Until its reply arrives the
    // worker may still be writing the pixels and the flag, so neither is looked at earlier.
    worker->WaitForReply();
    EXPECT_TRUE(readBack);
    EXPECT_EQ(threaded, direct);

    // The context is lent to this thread and handed back before the worker ends.
    writer.WriteU32(kGfxCmdUnbindContext);
    writer.Publish();
    // Only after this reply has the worker let go of the context, and binding it here sooner would
    // claim it while it is current on another thread.
    worker->WaitForReply();
    // Puts the device back into the fixture's pointer because DeleteObjects works through it. The
    // release further down gives it up again, so the pointer does not destroy a device the worker
    // is about to rebind.
    device.reset(real);
    device->BindContextToThread();
    DeleteObjects();
    device->UnbindContextFromThread();
    device.release();
    writer.WriteU32(kGfxCmdBindContext);
    writer.WriteU32(kGfxCmdQuit);
    writer.Publish();
    // Binding and quitting were published together but are answered separately, so there is one
    // wait for each.
    worker->WaitForReply();
    worker->WaitForReply();
    OXLEN_DELETE(worker, kMemGfxDevice);
}

// The same frame through a threaded client: every object made through the client, the worker thread drawing.
TEST_F(GlesWorkerTest, AThreadedClientDrawsTheDirectDevicesPixels)
{
    const std::vector<uint8_t> direct = DrawDirectly();
    GfxDeviceClient* client = StartThreadedClient();

    const ClientQuad quad = MakeClientQuad(*client);
    VertexBuffer* clientVertices = quad.vertices;
    IndexBuffer* clientIndices = quad.indices;
    // No shader is set through the client. The draw relies on the program made in SetUp, which
    // StartThreadedClient deliberately leaves alive.
    client->Clear(kClearColor, kClearBlue, 1.0f, 0);
    const VertexStream stream = {clientVertices, sizeof(WorkerQuadVertex)};
    client->DrawBuffers(clientIndices, &stream, 1, &kQuad, 1, client->CreateVertexDeclaration(QuadLayout()),
                        inputs);
    std::vector<uint8_t> threaded(kWorkerTargetSize * kWorkerTargetSize * 4);
    ImageView image;
    image.Init(kWorkerTargetSize, kWorkerTargetSize, kWorkerTargetSize * 4, 4, threaded.data());
    EXPECT_TRUE(client->ReadbackImage(image, 0, 0, kWorkerTargetSize, kWorkerTargetSize, 0, 0));
    EXPECT_EQ(threaded, direct);

    DeleteClientQuad(*client, quad);
    EndThreadedClient(client);
}
// The quad as a dynamic chunk through the threaded client: a small chunk, and one larger than the 8 MiB ring
// (the quad, then vertices that are never drawn), which streams through in pieces while the worker copies.
TEST_F(GlesWorkerTest, DynamicChunksThroughAThreadedClientDrawTheDirectDevicesPixels)
{
    const std::vector<uint8_t> direct = DrawDirectly();
    GfxDeviceClient* client = StartThreadedClient();
    RenderSurfaceBase* clientTarget = client->CreateRenderColorSurface(
        client->CreateTextureID(), kWorkerTargetSize, kWorkerTargetSize, 1, 1, 2, 0, 0);
    client->SetRenderTargets(BindingOfPair(clientTarget, nullptr));
    client->SetRasterState(client->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    VertexDeclaration* clientDeclaration = client->CreateVertexDeclaration(QuadLayout());

    // 9 MiB divided by 16 bytes gives 589824 vertices, so the vertex data alone exceeds the 8 MiB
    // ring.
    constexpr uint32_t kRingSizedVertexCount = 9 * 1024 * 1024 / sizeof(WorkerQuadVertex);
    for (const uint32_t vertexCount : {4u, kRingSizedVertexCount})
    {
        client->Clear(kClearColor, ClearColor{}, 1.0f, 0);
        client->Clear(kClearColor, kClearBlue, 1.0f, 0);
        DynamicVBO* buffer = client->GetDynamicVBO();
        DynamicVBOChunk chunk;
        ASSERT_TRUE(buffer->GetChunk(sizeof(WorkerQuadVertex), vertexCount, 6, kPrimitiveTriangles, chunk));
        // Zeroes the whole chunk before the quad overwrites its first 64 bytes; the other way
        // round the quad would be lost. The zeroed vertices behind it are named by no index.
        std::memset(chunk.vertices, 0, sizeof(WorkerQuadVertex) * vertexCount);
        std::memcpy(chunk.vertices, kGreenQuad, sizeof(kGreenQuad));
        std::memcpy(chunk.indices, kTriangles, sizeof(kTriangles));
        // The chunk is written first, then released with the counts really used, and only then
        // drawn. Its memory must not be written after the release.
        buffer->ReleaseChunk(chunk, vertexCount, 6);
        buffer->DrawChunk(chunk, inputs, clientDeclaration, {0, 0, 0, 0, 0});
        std::vector<uint8_t> threaded(kWorkerTargetSize * kWorkerTargetSize * 4);
        ImageView image;
        image.Init(kWorkerTargetSize, kWorkerTargetSize, kWorkerTargetSize * 4, 4, threaded.data());
        EXPECT_TRUE(client->ReadbackImage(image, 0, 0, kWorkerTargetSize, kWorkerTargetSize, 0, 0));
        EXPECT_EQ(threaded, direct) << vertexCount << " vertices";
        client->EndDynamicVBOFrame();
    }

    client->SetRenderTargets(
        BindingOfPair(client->GetBackBufferColorSurface(), client->GetBackBufferDepthSurface()));
    client->DestroyRenderSurface(clientTarget);
    EndThreadedClient(client);
}
// The quad's colour is the sheet's _Color plus the device's built-in LOD fade vector.
constexpr char kSheetColorProgram[] = "!!GLES3#version 300 es\n"
                                      "#ifdef VERTEX\n"
                                      "in highp vec4 in_POSITION0;\n"
                                      "void main() { gl_Position = in_POSITION0; }\n"
                                      "#endif\n"
                                      "#ifdef FRAGMENT\n"
                                      "precision mediump float;\n"
                                      "uniform vec4 _Color;\n"
                                      "uniform vec4 oxlen_LODFade;\n"
                                      "out vec4 color;\n"
                                      "void main() { color = _Color + oxlen_LODFade; }\n"
                                      "#endif\n";

// Display lists through a threaded client: a clear and the quad drawn with the sheet's colour, recorded once.
class GlesDisplayListTest : public GlesWorkerTest
{
protected:
    // The name tables are built before the base set-up and freed after the base tear-down, so they
    // exist for the whole life of the device. The property name service is a member and therefore
    // already installed when they are built.
    void SetUp() override
    {
        BuildBuiltinValueNameTables();
        GlesWorkerTest::SetUp();
    }
    void TearDown() override
    {
        GlesWorkerTest::TearDown();
        FreeBuiltinValueNameTables();
    }
    static SmallPropertySheet SheetOf(int32_t nameId, std::vector<float> color)
    {
        SmallPropertySheet sheet;
        sheet.Put(ShaderPropertyKind::kVector, nameId, color.data(), sizeof(float) * color.size());
        return sheet;
    }
    // The target's first pixel, inside the quad.
    std::vector<uint8_t> QuadPixel(GfxDeviceClient& client)
    {
        std::vector<uint8_t> pixels(kWorkerTargetSize * kWorkerTargetSize * 4);
        ImageView image;
        image.Init(kWorkerTargetSize, kWorkerTargetSize, kWorkerTargetSize * 4, 4, pixels.data());
        EXPECT_TRUE(client.ReadbackImage(image, 0, 0, kWorkerTargetSize, kWorkerTargetSize, 0, 0));
        // Four bytes from the start of the image. The readback returns once the worker has carried
        // out everything queued before it, so the value reflects all earlier calls.
        return {pixels.begin(), pixels.begin() + 4};
    }

    // Declared before the scoped service that points at it: members are destroyed in reverse, so
    // the service is uninstalled while the names still exist.
    InterningPropertyNames names;
    ScopedService<PropertyNameIds> installedNames{&names};
};

TEST_F(GlesDisplayListTest, AListRecordedOnceDrawsEachSheetsColourAndTheBuiltinValue)
{
    GfxDeviceClient* client = StartThreadedClient();
    // Program creation asks the global device's kind.
    SetGfxDevice(client);
    GpuProgramBindings bindings;
    GpuProgram* sheetProgram = client->CreateGpuProgram(kSheetColorProgram, bindings);
    ASSERT_NE(sheetProgram, nullptr);
    const ClientQuad quad = MakeClientQuad(*client);
    VertexBuffer* clientVertices = quad.vertices;
    IndexBuffer* clientIndices = quad.indices;
    VertexDeclaration* clientDeclaration = client->CreateVertexDeclaration(QuadLayout());
    // Pure blue with no alpha, added to each sheet's colour by the shader. Red (1, 0, 0, 1)
    // becomes (1, 0, 1, 1), which reads back as 255, 0, 255, 255.
    client->builtinValues.vectors[kBuiltinVectorLODFade] = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);

    const int32_t color = names.GetPropertyNameId("_Color");
    const int32_t fade = names.GetPropertyNameId("oxlen_LODFade");
    SmallPropertySheet red = SheetOf(color, {1.0f, 0.0f, 0.0f, 1.0f});
    // A value under the built-in's id in the sheet is never read.
    red.Put(ShaderPropertyKind::kVector, fade, std::vector<float>{1.0f, 1.0f, 0.0f, 1.0f}.data(), 16);
    const SmallPropertySheet green = SheetOf(color, {0.0f, 1.0f, 0.0f, 1.0f});
    const SmallPropertySheet missing;

    GpuProgram* programs[6] = {};
    ProgramParameterLayout* layouts[6] = {};
    // One GLES program holds both stages, so the same pointer and the same layout fill both slots;
    // the other stages stay null.
    programs[kShaderStageVertex] = programs[kShaderStageFragment] = sheetProgram;
    layouts[kShaderStageVertex] = layouts[kShaderStageFragment] = &bindings.GetParameters();
    ASSERT_TRUE(client->BeginRecording());
    client->Clear(kClearColor, ClearColor{}, 1.0f, 0);
    // The built-in values go in by address. The list reads them whenever it is played, which the
    // change to the fade vector further down depends on.
    client->SetShadersPreparing(programs, layouts, {&red, nullptr, &client->builtinValues});
    const VertexStream stream = {clientVertices, sizeof(WorkerQuadVertex)};
    client->DrawBuffers(clientIndices, &stream, 1, &kQuad, 1, clientDeclaration, bindings.GetVertexInputs());
    GfxDisplayList* list = nullptr;
    // Ending the recording also draws it once with the sheet given here: the next check sees red
    // plus blue before the list has been called at all.
    ASSERT_TRUE(client->EndRecording(list, &red));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QuadPixel(*client), (std::vector<uint8_t>{255, 0, 255, 255}));
    list->Call(&green);
    EXPECT_EQ(QuadPixel(*client), (std::vector<uint8_t>{0, 255, 255, 255}));
    // No colour in the sheet: a zero vector, and the built-in value alone.
    list->Call(&missing);
    EXPECT_EQ(QuadPixel(*client), (std::vector<uint8_t>{0, 0, 255, 0}));
    client->builtinValues.vectors[kBuiltinVectorLODFade] = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    // Nothing was recorded again, yet the blue is gone, so the built-in value is looked up at each
    // call. Had the sheet's own fade entry (1, 1, 0, 1) been used, green would be 255 as well.
    list->Call(&red);
    EXPECT_EQ(QuadPixel(*client), (std::vector<uint8_t>{255, 0, 0, 255}));

    // Lists that only call the one below: the drawing list at the fourth level plays, at the fifth it is
    // reported and the target keeps its clear.
    GfxDisplayList* callers[4] = {};
    // Each recording calls the list before it. callers[2] leads to callers[1], callers[0] and then
    // the drawing list, which makes four levels; callers[3] adds a fifth.
    for (int32_t level = 0; level < 4; ++level)
    {
        ASSERT_TRUE(client->BeginRecording());
        (level == 0 ? list : callers[level - 1])->Call(&green);
        ASSERT_TRUE(client->EndRecording(callers[level], &green));
    }
    // Blue marks a target nobody drew on. The drawing list begins with its own clear, so green
    // afterwards proves that it played, and blue that it did not.
    client->Clear(kClearColor, kClearBlue, 1.0f, 0);
    callers[2]->Call(&green);
    EXPECT_EQ(QuadPixel(*client), (std::vector<uint8_t>{0, 255, 0, 255}));
    client->Clear(kClearColor, kClearBlue, 1.0f, 0);
    callers[3]->Call(&green);
    EXPECT_EQ(QuadPixel(*client), (std::vector<uint8_t>{0, 0, 255, 255}));
    // Reported on the worker's thread.
    EXPECT_TRUE(console.Contains("A display list nested deeper than 4 levels is not played"));
    client->FinishRendering();
    for (GfxDisplayList* caller : callers)
        caller->Release();
    list->Release();

    // A recording that uploads a texture draws once and makes no list.
    ASSERT_TRUE(client->BeginRecording());
    const uint8_t texel[4] = {1, 2, 3, 4};
    client->UploadTexture2D(client->CreateTextureID(), 2, texel, sizeof(texel), 1, 1, 4, 1, 0, 0);
    client->Clear(kClearColor, ClearColor{}, 1.0f, 0);
    client->SetShadersPreparing(programs, layouts, {&green, nullptr, &client->builtinValues});
    client->DrawBuffers(clientIndices, &stream, 1, &kQuad, 1, clientDeclaration, bindings.GetVertexInputs());
    // The variable still holds the list released above, so the null check shows that the out
    // parameter is written even when no list is made. The green pixel after it shows that the
    // recorded draw still happened.
    EXPECT_FALSE(client->EndRecording(list, &green));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(QuadPixel(*client), (std::vector<uint8_t>{0, 255, 0, 255}));

    client->DestroyGpuProgram(sheetProgram);
    DeleteClientQuad(*client, quad);
    // The global pointer is cleared before the client is deleted, so it never refers to a dead
    // device.
    SetGfxDevice(nullptr);
    EndThreadedClient(client);
}
} // namespace
