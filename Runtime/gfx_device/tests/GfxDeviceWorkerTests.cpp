/*
 * Writes graphics commands by hand into a ring buffer, lets the thread of a GfxDeviceWorker decode
 * them, and compares the calls that reach a recording device with expected texts. One fixture
 * holds the ring, the writer, the worker and the device. A test writes a command code, then its
 * payload, then publishes and waits for a reply or a fence before it looks at anything the
 * worker's thread has changed. Proxies, result variables and data passed by pointer are shared by
 * both threads, so they have to outlive that wait. The last test uses no fixture and checks a
 * worker that gets no device.
 */
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/tests/WorkerTestDevice.h"
#include "Runtime/gfx_device/threaded/GfxCommand.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/gfx_device/threaded/ThreadedCommandRecords.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/gfx_device/threaded/ThreadedStream.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pthread.h>

#include <array>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// The upload test depends on this size: it sends a text of half the ring plus 10 bytes, 4,194,314
// in all, in pieces.
constexpr int32_t kWorkerTestRingSize = 8 * 1024 * 1024;

// A worker with its thread over the recording device and an 8 MiB ring; commands are written by hand.
class GfxDeviceWorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The worker takes the device over at StartWithDevice and takes it down with itself, so
        // the fixture holds a plain pointer that Quit clears and does not delete.
        device = OXLEN_NEW(WorkerTestDevice, kMemGfxDevice);
        // These two surfaces are what the worker puts in place of null render targets. They are
        // members of the fixture, so they are still there when TearDown ends the thread.
        device->backBufferColor = &backColor;
        device->backBufferDepth = &backDepth;
        worker = OXLEN_NEW(GfxDeviceWorker, kMemGfxDevice, 4, &ring);
        worker->StartWithDevice(device, true);
    }
    void TearDown() override
    {
        // A test may have called Quit itself. The null pointer then keeps a second quit command
        // out of a ring that no thread reads any more.
        if (worker != nullptr)
            Quit();
    }

    // Ends the worker thread with the quit command and destroys the worker (and the device).
    void Quit()
    {
        // The order matters: the quit command has to be published before the wait, or the thread
        // would not see it and no reply would come, and the worker may be destroyed only after the
        // reply.
        writer.WriteU32(kGfxCmdQuit);
        writer.Publish();
        worker->WaitForReply();
        OXLEN_DELETE(worker, kMemGfxDevice);
        worker = nullptr;
        device = nullptr;
    }
    // The device's calls since the last look (the first time: after the start-up's), once the worker has run
    // everything written so far.
    std::vector<std::string> CallsSoFar()
    {
        // The command is there for its reply: once that arrives, everything written before it has
        // run, and the device's list can be read from this thread.
        writer.WriteU32(kGfxCmdFinishRendering);
        writer.Publish();
        worker->WaitForReply();
        // The last entry is the call of the finish command itself and is cut off. On a first look
        // after one Clear the list holds 3 start-up calls, the Clear and the finish: the range
        // from 3 to 4 returns just the Clear.
        std::vector<std::string> made(device->calls.begin() + static_cast<std::ptrdiff_t>(seen),
                                      device->calls.end() - 1);
        // Counts the finish call too, so that the next look starts behind it; in the example above
        // this becomes 5.
        seen = device->calls.size();
        return made;
    }
    // Writes the bare code. The test has to write the payload straight after it, in the order in
    // which that command reads it, because a wrong payload would shift everything that follows.
    void WriteCommand(uint32_t code) { writer.WriteU32(code); }

    // Declared before the writer, which is initialised with a reference to it; members are set up
    // in the order of their declaration.
    ThreadedRingBuffer ring{ThreadedRingBuffer::kModeRing, kWorkerTestRingSize};
    ThreadedStreamWriter writer{ring};
    WorkerTestDevice* device = nullptr;
    GfxDeviceWorker* worker = nullptr;
    // The start-up's calls: the context let go and bound again, the worker told.
    size_t seen = 3;
    RenderSurfaceBase backColor;
    RenderSurfaceBase backDepth;
};

// Eleven commands go out in one batch and ten calls are expected, in the order written:
// InvalidateState adds no text to the list.
TEST_F(GfxDeviceWorkerTest, TheWorkerThreadTakesTheContextAndRunsStateCommandsInOrder)
{
    // A made-up address. The test compares and prints it, which is enough to see that the device's
    // answer reached the proxy and came back in SetBlendState.
    const auto* blend = reinterpret_cast<const BlendState*>(0x40);
    device->answers.blendState = blend;
    ClientBlendState blendProxy;
    blendProxy.description.writeMask = 7;

    WriteCommand(kGfxCmdInvalidateState);
    WriteCommand(kGfxCmdClear);
    writer.WriteRecord(ClearRecord{7, {0.25f, 0.5f, 0.75f, 1.0f}, 1.0f, 3});
    WriteCommand(kGfxCmdCreateBlendState);
    writer.WritePointer(&blendProxy);
    WriteCommand(kGfxCmdSetBlendState);
    // The proxy has no real object yet when this is written. The worker fills it in when it runs
    // the create command before, so the order in the stream is what makes this valid.
    writer.WritePointer(&blendProxy);
    WriteCommand(kGfxCmdSetViewport);
    writer.WriteRecord(RectInt{1, 2, 30, 40});
    WriteCommand(kGfxCmdSetForceCullMode);
    writer.WriteS32(-1);
    WriteCommand(kGfxCmdSetTextureParams);
    // The record and the recorded text order their values differently: the 0.5 is sixth here and
    // last in the text.
    writer.WriteRecord(TextureParamsRecord{5, 2, 1, 0, 4, 0.5f, 1, 0});
    WriteCommand(kGfxCmdSetWorldMatrix);
    writer.WriteRecord(RecordingGfxDevice::IdentityMatrix());
    WriteCommand(kGfxCmdSetWireframe);
    writer.WriteBool(true);
    WriteCommand(kGfxCmdSetInvertFrontFace);
    writer.WriteBool(false);
    WriteCommand(kGfxCmdPresentFrame);
    // With the second argument true a PresentRecord follows the word and the device gets
    // PresentToScreen. The fence test passes false, writes no record and gets PresentFrame.
    writer.WriteRecord(MakePresentWord(false, true, 1));
    writer.WriteRecord(PresentRecord{});

    EXPECT_THAT(CallsSoFar(),
                ElementsAre("Clear 7 0.25 0.5 0.75 1 1 3", "CreateBlendState 7 1 0 1 0 0 0 0",
                            "SetBlendState " + RecordingGfxDevice::Text(blend), "SetViewport 1 2 30 40",
                            "SetForceCullMode -1", "SetTextureParams 5 2 1 0 4 1 0 0.5",
                            "SetWorldMatrix 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", "SetWireframe 1",
                            "SetInvertFrontFace 0", "PresentToScreen"));
    EXPECT_EQ(blendProxy.real, blend);
    // The creating thread let the context go; the worker thread (its name cut to the kernel's 15
    // characters) bound it and was told it is the worker.
    EXPECT_THAT(std::vector<std::string>(device->calls.begin(), device->calls.begin() + 2),
                ElementsAre("UnbindContextFromThread", "BindContextToThread"));
    EXPECT_EQ(device->boundThreadName, "OxlenGfxDeviceW");
    EXPECT_FALSE(pthread_equal(device->boundThread, pthread_self()));
}

// Follows buffers, a vertex declaration and a render surface from creation through a draw to
// deletion. The commands name proxies throughout, while the recorded calls must name the real
// objects.
TEST_F(GfxDeviceWorkerTest, ProxiesReceiveTheirRealObjectsAndDrawsUseThem)
{
    auto* vertices = OXLEN_NEW(ThreadedVertexBuffer, kMemGfxDevice);
    auto* indices = OXLEN_NEW(ThreadedIndexBuffer, kMemGfxDevice);
    ThreadedVertexDeclaration declaration;
    auto* target = OXLEN_NEW(ClientRenderSurface, kMemGfxDevice);
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};

    WriteCommand(kGfxCmdCreateVertexBuffer);
    writer.WritePointer(vertices);
    WriteCommand(kGfxCmdCreateIndexBuffer);
    writer.WritePointer(indices);
    WriteCommand(kGfxCmdUpdateVertexBuffer);
    // The record holds a pointer, hence the alignment of 8. Writer and reader have to agree on it,
    // since both step over the same padding.
    writer.WriteRecord(BufferUpdateRecord<VertexBuffer>{vertices, 1, 9, sizeof(data), 0, 1}, 8);
    // With false the bytes themselves go into the stream, behind the record that gives their
    // count.
    writer.WriteData(data, sizeof(data), false);
    WriteCommand(kGfxCmdCreateVertexDeclaration);
    writer.WritePointer(&declaration);
    ChannelLayout layout = {};
    layout[0].dimension = 3;
    writer.WriteRecord(layout);
    WriteCommand(kGfxCmdCreateRenderColorSurface);
    writer.WritePointer(target);
    writer.WriteRecord(ColorSurfaceRecord{4, 8, 8, 1, 1, 2, 0, 0});
    // The wait has to come before the expectations below, which read the real pointer that the
    // worker's thread stores in the proxy. Creating the colour surface accounts for two calls, the
    // creation and AllocRenderSurface.
    const std::vector<std::string> created = CallsSoFar();
    EXPECT_THAT(created,
                ElementsAre("CreateVertexBuffer", "CreateIndexBuffer",
                            "UpdateVertexBuffer " + RecordingGfxDevice::Text(vertices->real) + " 1 8",
                            "CreateVertexDeclaration 3", "CreateRenderColorSurface 4 8 8 1 1 2 0 0",
                            "AllocRenderSurface 1"));

    WriteCommand(kGfxCmdSetRenderTargets);
    RenderTargetBinding binding = BindingOfPair(target, nullptr);
    writer.WriteRecord(binding, 8);
    WriteCommand(kGfxCmdSetRenderTargets);
    // Apart from the count the binding stays as constructed, without targets, so both the colour
    // and the depth surface of the back buffer are expected. The binding before lacks just the
    // depth surface.
    RenderTargetBinding backBuffer;
    backBuffer.colorCount = 1;
    writer.WriteRecord(backBuffer, 8);
    WriteCommand(kGfxCmdDrawBuffers);
    VertexInputMap inputs;
    inputs.Set(0, 0);
    // The 1 and the 2 are the numbers of vertex streams and draw ranges that follow. They must
    // match the two arrays written next, or the reader would take the wrong bytes for the next
    // command.
    writer.WriteRecord(DrawHeaderRecord{indices, 1, 2, &declaration, inputs, 0}, 8);
    const VertexStream stream = {vertices, 16};
    writer.WriteArray(&stream, sizeof(stream), 8);
    const DrawRange ranges[2] = {{kPrimitiveTriangles, 0, 6, 0, 0, 4, 1},
                                 {kPrimitiveTriangles, 0, 3, 0, 0, 3, 1}};
    writer.WriteArray(ranges, sizeof(ranges));
    // Taken now because the delete commands below end the proxies: the test does not free them
    // itself and must not read them once those commands have run. No publish has happened since
    // the creation, so the values are stable here.
    const VertexBuffer* realVertices = vertices->real;
    const IndexBuffer* realIndices = indices->real;
    WriteCommand(kGfxCmdDeleteVertexBuffer);
    writer.WritePointer(vertices);
    WriteCommand(kGfxCmdDeleteIndexBuffer);
    writer.WritePointer(indices);
    const std::vector<std::string> made = CallsSoFar();

    // The surface and the declaration have not been deleted, so their proxies can still be read
    // after the wait.
    ASSERT_NE(target->real, nullptr);
    ASSERT_NE(declaration.real, nullptr);
    using Device = RecordingGfxDevice;
    // Null targets are the real device's back buffer.
    EXPECT_THAT(
        made,
        ElementsAre(
            "SetRenderTargets " + Device::Text(target->real) + " " + Device::Text(&backDepth) + " 1 0 -1 0",
            "SetRenderTargets " + Device::Text(&backColor) + " " + Device::Text(&backDepth) + " 1 0 -1 0",
            "DrawBuffers " + Device::Text(realIndices) + " " + Device::Text(realVertices) + "/16 6 3 " +
                Device::Text(declaration.real) + " 1",
            "DeleteVertexBuffer " + Device::Text(realVertices),
            "DeleteIndexBuffer " + Device::Text(realIndices)));
    EXPECT_EQ(device->contents, std::vector<uint8_t>(data, data + sizeof(data)));
    // Not published here. The publish in Quit, which TearDown calls, carries it to the worker
    // ahead of the quit command.
    WriteCommand(kGfxCmdDestroyRenderSurface);
    writer.WritePointer(target);
}

// Sends data in three forms: by pointer, copied into the ring, and in pieces for a text longer
// than half the ring.
TEST_F(GfxDeviceWorkerTest, UploadsNamesAndComputeCodeTakeTheirDataInTheFormTheWriterChose)
{
    const std::vector<uint8_t> texels(64, 5);
    const std::string code(kWorkerTestRingSize / 2 + 10, 'x');
    auto* vertices = OXLEN_NEW(ThreadedVertexBuffer, kMemGfxDevice);
    auto* program = OXLEN_NEW(ThreadedComputeProgram, kMemGfxDevice);
    for (const bool byReference : {true, false})
    {
        WriteCommand(kGfxCmdUploadTexture2D);
        // The flag tells the reader which form follows and must agree with the last argument of
        // WriteData. By reference the texels must stay alive and unchanged until the worker has
        // used them, which CallsSoFar waits for.
        const uint32_t flags = byReference ? kUploadDataByReference : 0u;
        writer.WriteRecord(Upload2DRecord{7, 2, 64, 4, 4, 4, 1, flags, 0, 0});
        writer.WriteData(texels.data(), texels.size(), byReference);
    }
    WriteCommand(kGfxCmdSetTextureName);
    // The 5 counts the four letters of the name and its terminating zero; for the vertex buffer
    // below, three letters give 4.
    writer.WriteRecord(std::array<uint32_t, 2>{7, 5});
    writer.WriteArray("Rock", 5);
    WriteCommand(kGfxCmdCreateVertexBuffer);
    writer.WritePointer(vertices);
    WriteCommand(kGfxCmdSetVertexBufferName);
    writer.WriteRecord(NamedObjectRecord{vertices, 4, 0}, kStreamPointerAlignment);
    writer.WriteArray("Sea", 4);
    WriteCommand(kGfxCmdCreateComputeProgram);
    writer.WritePointer(program);
    // The full length goes ahead of the pieces. The recorded call must show 4,194,314, the whole
    // text and not the size of a piece.
    writer.WriteU64(code.size());
    writer.WriteDataInPieces(code.data(), code.size());
    const std::vector<std::string> made = CallsSoFar();

    // Asserted before the list is indexed. The call not compared below is number 3, the creation
    // of the vertex buffer.
    ASSERT_EQ(made.size(), 6u);
    using Device = RecordingGfxDevice;
    // By reference the caller's memory; in place the ring's.
    EXPECT_EQ(made[0], "UploadTexture2D 7 2 " + Device::Text(texels.data()) + " 64 4 4 4 1 1 0");
    // The address inside the ring is not known to the test, so just the text on either side of it
    // is compared.
    EXPECT_THAT(made[1], ::testing::StartsWith("UploadTexture2D 7 2 0x"));
    EXPECT_THAT(made[1], ::testing::EndsWith(" 64 4 4 4 1 0 0"));
    EXPECT_EQ(made[2], "SetTextureName 7 Rock");
    EXPECT_EQ(made[4], "SetVertexBufferName " + Device::Text(vertices->real) + " Sea");
    EXPECT_EQ(made[5], "CreateComputeProgram " + std::to_string(code.size()));
    EXPECT_EQ(program->real, reinterpret_cast<ComputeProgram*>(0x80));
    WriteCommand(kGfxCmdDeleteVertexBuffer);
    writer.WritePointer(vertices);
    // No command deletes this proxy, so the test does. It may do so because CallsSoFar has
    // returned and nothing written since names the program.
    OXLEN_DELETE(program, kMemGfxDevice);
}

// These commands carry the addresses of local variables, and the worker's thread writes the
// results there. The wait is needed before the results are read and before the variables go out of
// scope.
TEST_F(GfxDeviceWorkerTest, BlockingCommandsReturnTheirResults)
{
    device->answers.imageReadBack = true;
    std::vector<uint8_t> pixels(16);
    ImageView image;
    // Two rows of 8 bytes each fill the 16 bytes exactly.
    image.Init(2, 2, 8, 4, pixels.data());
    bool readBack = false;
    GfxDevice::TextureExResult made = {};

    WriteCommand(kGfxCmdReadbackImage);
    writer.WriteRecord(ReadbackRecord{&image, 0, 0, 2, 2, 0, 0, &readBack}, 8);
    // The command itself makes the worker reply, so no finish command is written. One wait belongs
    // to each such command.
    writer.Publish();
    worker->WaitForReply();
    EXPECT_TRUE(readBack);

    WriteCommand(kGfxCmdCreateTextureEx);
    // The expected 30 and 50 are ten times the 3 and the 5 given here, which shows that both ends
    // of the description arrive and both results come back.
    writer.WriteRecord(TextureExRecord{{3, 0, 0, 0, 0, 5}, &made}, 8);
    writer.Publish();
    worker->WaitForReply();
    EXPECT_EQ(made.first, 30);
    EXPECT_EQ(made.second, 50);
}

TEST_F(GfxDeviceWorkerTest, AnUnhandledCodeIsReportedWithTheLastCommandAndTheStreamGoesOn)
{
    ReportCapture reports;
    std::vector<std::string> expected;
    // Each round puts a handled command in front of the unhandled code, so every report must name
    // 10003 as the last command, not the unhandled code of the round before.
    for (uint32_t code : {10002u, 10093u, 10111u, 10116u, 10122u, 10130u, 10151u, 10152u, 10000u, 10163u})
    {
        WriteCommand(kGfxCmdSetStateValue);
        writer.WriteS32(static_cast<int32_t>(code));
        // No payload follows, so the next word in the stream is a command code again and the
        // worker can go on with it.
        WriteCommand(code);
        expected.push_back("Gfx command not handled: " + std::to_string(code) + " (Last command: 10003)");
    }
    WriteCommand(kGfxCmdDisableScissor);
    EXPECT_THAT(CallsSoFar(), ElementsAre("DisableScissor"));
    // SetStateValue leaves no text in the list; its effect shows here, as the value of the last
    // round.
    EXPECT_EQ(device->deviceValue, 10163);
    EXPECT_TRUE(reports.ExpectTexts(::testing::ElementsAreArray(expected)));
}

TEST_F(GfxDeviceWorkerTest, AnOutOfRangeBufferWriteIsReportedAndLeavesTheBufferUnchanged)
{
    ReportCapture reports;
    auto* vertices = OXLEN_NEW(ThreadedVertexBuffer, kMemGfxDevice);
    const uint8_t initial[16] = {};
    const uint8_t update[16] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    WriteCommand(kGfxCmdCreateVertexBuffer);
    writer.WritePointer(vertices);
    WriteCommand(kGfxCmdUpdateVertexBuffer);
    writer.WriteRecord(BufferUpdateRecord<VertexBuffer>{vertices, 0, 0, sizeof(initial), 0, 1}, 8);
    writer.WriteData(initial, sizeof(initial), false);
    // The buffer holds 16 bytes. The first write ends at 8 + 16 = 24. The second wraps around in
    // 64 bits, its end being 1, so a check of the sum alone would let it through. The third ends
    // at 12 + 4 = 16 and just fits.
    for (const BufferWriteRecord<VertexBuffer>& write :
         {BufferWriteRecord<VertexBuffer>{vertices, 8, 16},
          BufferWriteRecord<VertexBuffer>{vertices, ~uint64_t{0}, 2},
          BufferWriteRecord<VertexBuffer>{vertices, 12, 4}})
    {
        WriteCommand(kGfxCmdWriteVertexBuffer);
        writer.WriteRecord(write, 8);
        // The data follows refused writes as well. The worker has to step over it, or it would
        // read the 9s as the next command.
        writer.WriteData(update, static_cast<size_t>(write.size), false);
    }
    const std::vector<std::string> made = CallsSoFar();

    EXPECT_TRUE(reports.ExpectTexts(ElementsAre("Illegal offset/size in BeginWriteVertices()",
                                                "Illegal offset/size in BeginWriteVertices()")));
    // Creation, update, and the begin and end of the one accepted write. The refused ones make no
    // call on the device.
    ASSERT_EQ(made.size(), 4u);
    EXPECT_THAT(made[2], ::testing::EndsWith(" 12 4"));
    EXPECT_THAT(made[3], ::testing::EndsWith(" 4"));
    EXPECT_EQ(device->contents, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9}));
    WriteCommand(kGfxCmdDeleteVertexBuffer);
    writer.WritePointer(vertices);
}

TEST_F(GfxDeviceWorkerTest, PassedFencesDoNotBlockAndAPresentSignalsOnlyWhenItsWordAsks)
{
    WriteCommand(kGfxCmdInsertCPUFence);
    WriteCommand(kGfxCmdInsertCPUFence);
    writer.Publish();
    // The two fences count up from zero, so waiting for number 2 waits for both.
    worker->WaitForFence(2);
    EXPECT_EQ(worker->CompletedFences(), 2u);
    // Passed already, also across the 32-bit wrap-around.
    worker->WaitForFence(1);
    // In 32-bit arithmetic 2 - 0xFFFFFFFF is 3, so this number lies three fences behind the
    // completed one. A plain comparison would take it for a future fence and block for good.
    worker->WaitForFence(0xFFFFFFFFu);

    // The second present without a frame begin between: its word does not ask for the signal.
    WriteCommand(kGfxCmdPresentFrame);
    writer.WriteRecord(MakePresentWord(true, false, 1));
    WriteCommand(kGfxCmdPresentFrame);
    writer.WriteRecord(MakePresentWord(false, false, 2));
    WriteCommand(kGfxCmdBeginFrame);
    WriteCommand(kGfxCmdPresentFrame);
    writer.WriteRecord(MakePresentWord(true, false, 3));
    EXPECT_THAT(CallsSoFar(), ElementsAre("PresentFrame", "PresentFrame", "BeginFrame", "PresentFrame"));
    // Two of the three words asked for the signal, the first and the third, so two waits return.
    worker->WaitForSignal(GfxDeviceWorker::kSignalPresented);
    worker->WaitForSignal(GfxDeviceWorker::kSignalPresented);
}

TEST_F(GfxDeviceWorkerTest, TheStatisticsSnapshotIsTakenOnRequest)
{
    WriteCommand(kGfxCmdAddSetPassCallStat);
    WriteCommand(kGfxCmdAddSetPassCallStat);
    // Copies the counts as they are at this point in the stream. The call counted after it must
    // not show, so the snapshot holds 2 and not 3.
    WriteCommand(kGfxCmdSynchronizeStats);
    WriteCommand(kGfxCmdAddSetPassCallStat);
    // Called for its wait alone; the list it returns is not needed.
    CallsSoFar();
    GfxDeviceStats snapshot;
    worker->GetStatsSnapshot(snapshot);
    EXPECT_EQ(snapshot.setPassCalls, 2);
}

TEST_F(GfxDeviceWorkerTest, TheQuitCommandEndsTheThreadAndTheRealDeviceIsDestroyed)
{
    // Waits until the thread has run its start-up and one command, so that the two checks below
    // see the running state.
    CallsSoFar();
    EXPECT_EQ(&GetRealGfxDevice(), device);
    EXPECT_FALSE(IsRenderThreadCurrent());
    // Returns once the thread has been joined; the destroying thread is the render thread again.
    Quit();
    EXPECT_TRUE(IsRenderThreadCurrent());
}

// Startup must fail without leaving anything half made: it returns null, there is no thread, and
// the thread's getters still answer, with -1 and 2.
TEST(GfxDeviceWorkerStartupTest, WithoutADeviceOfTheKindNoDeviceAndNoThread)
{
    ThreadedRingBuffer ring(ThreadedRingBuffer::kModeRing, 4096);
    GfxDeviceWorker worker(4, &ring);
    EXPECT_EQ(worker.Startup(kRendererMetal, true, 0), nullptr);
    EXPECT_FALSE(worker.HasThread());
    EXPECT_EQ(worker.GetThreadProcessor(), -1);
    EXPECT_EQ(worker.GetThreadPriority(), 2);
}
} // namespace
