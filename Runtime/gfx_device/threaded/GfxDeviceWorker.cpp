/*
 * Plays back the client's commands one at a time against the real device, usually on a thread of
 * its own. The loop reads a command code, runs it and, for some codes, publishes the read position
 * so the ring's space can be reused. Calling a display list puts a reader over the list's bytes on
 * a stack, and the same loop plays it until its end command returns to the reader below. Commands
 * with a result write it through a client pointer before they signal the reply. Reads must follow
 * the client's write order exactly.
 */
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"

#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/jobs/AsymmetricFence.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/gfx_device/AsyncJobs.h"
#include "Runtime/gfx_device/ComputeTypes.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ShaderPropertyList.h"
#include "Runtime/gfx_device/ShaderPropertySheetView.h"
#include "Runtime/gfx_device/threaded/GfxCommand.h"
#include "Runtime/gfx_device/threaded/ThreadedCommandRecords.h"
#include "Runtime/gfx_device/threaded/ThreadedDisplayList.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/gfx_device/threaded/ThreadedStream.h"

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>

namespace
{
// The worker whose thread is the calling thread; none on every other thread.
thread_local const GfxDeviceWorker* t_RunningWorker = nullptr;

// One value shared by the workers of the process and zero until a first command has run. Relaxed
// order is enough because it feeds messages and no other data is read on the strength of it.
std::atomic<uint32_t> s_LastCommand{0};

// The commands after which the worker publishes its read position, so that the client may reuse the ring's
// space; the others leave it to a later one.
bool WorkerPublishesAfter(uint32_t code)
{
    // A command left out of this list still runs in full; its bytes are merely given back later,
    // when something after it publishes. Adding a code costs a publish each time it is played.
    switch (code)
    {
    case kGfxCmdClear:
    case kGfxCmdCreateBlendState:
    case kGfxCmdCreateDepthState:
    case kGfxCmdCreateStencilState:
    case kGfxCmdCreateRasterState:
    case kGfxCmdSetTextureParams:
    case kGfxCmdCreateGpuProgram:
    case kGfxCmdSyncAsyncJobs:
    case kGfxCmdExecuteAsync:
    case kGfxCmdExecuteAsyncWithCallback:
    case kGfxCmdAddBatchStats:
    case kGfxCmdDynamicBatchMesh:
    case kGfxCmdDynamicBatchBillboards:
    case kGfxCmdDynamicBatchSprite:
    case kGfxCmdEndDynamicBatching:
    case kGfxCmdAddSecondaryBatchStats:
    case kGfxCmdSkinOnGPU:
    case kGfxCmdCreateRenderColorSurface:
    case kGfxCmdCreateRenderDepthSurface:
    case kGfxCmdDestroyRenderSurface:
    case kGfxCmdDiscardContents:
    case kGfxCmdSetRenderTargets:
    case kGfxCmdResolveColorSurface:
    case kGfxCmdResolveDepthIntoTexture:
    case kGfxCmdSetSurfaceParameters:
    case kGfxCmdUploadTexture2D:
    case kGfxCmdUploadTextureSubData2D:
    case kGfxCmdUploadTextureCube:
    case kGfxCmdUploadTexture3D:
    case kGfxCmdDeleteTexture:
    case kGfxCmdCreateTextureEx:
    case kGfxCmdUploadTextureEx:
    case kGfxCmdPresentFrame:
    // The fence also publishes inside Execute, before it raises its count; the publish after the
    // command comes too late for a client that is already awake.
    case kGfxCmdInsertCPUFence:
    case kGfxCmdImmediateVertex:
    case kGfxCmdImmediateNormal:
    case kGfxCmdImmediateColor:
    case kGfxCmdImmediateTexCoordAll:
    case kGfxCmdImmediateTexCoord:
    case kGfxCmdImmediateEnd:
    case kGfxCmdCaptureScreenshot:
    case kGfxCmdGrabIntoRenderTexture:
    case kGfxCmdDrawBuffers:
    case kGfxCmdDynamicVBOChunk:
    case kGfxCmdDynamicVBODraw:
    case kGfxCmdEndDynamicVBOFrame:
    case kGfxCmdAllocRenderSurface:
    case kGfxCmdCopyRenderSurfaceDesc:
    case kGfxCmdDeallocRenderSurface:
    case kGfxCmdGetComputeBufferData:
    case kGfxCmdCreateComputeConstantBuffers:
    case kGfxCmdDestroyComputeConstantBuffers:
    case kGfxCmdUpdateComputeConstantBuffers:
    case kGfxCmdUpdateComputeResources:
        return true;
    default:
        return false;
    }
}

// The alignment has to be the one the client wrote the record with, or the read would begin at a
// different byte and everything after it would be shifted.
template <typename Record> Record ReadCopy(ThreadedStreamReader& reader, uint32_t alignment)
{
    // Copied out of the ring: a data block read after it publishes the read position, and the writer may then
    // reuse the record's bytes.
    return reader.ReadRecord<Record>(alignment);
}

Matrix4x4f ReadMatrix(ThreadedStreamReader& reader)
{
    return ReadCopy<Matrix4x4f>(reader, kStreamWordAlignment);
}

RectInt ReadRect(ThreadedStreamReader& reader)
{
    return ReadCopy<RectInt>(reader, kStreamWordAlignment);
}

// Three floats of an immediate-mode command.
struct Float3
{
    float x, y, z;
};
// Used for the immediate colour, where x to w carry red, green, blue and alpha in the client's
// order.
struct Float4
{
    float x, y, z, w;
};
// Mirrors the local struct the client writes in ImmediateTexCoord; a field changed in one must be
// changed in the other.
struct TexCoordRecord
{
    int32_t unit;
    float x, y, z;
};
// Shared by the two batch statistics commands. The third value is a count of sub-meshes in one and
// of objects in the other, which is why the fields have neutral names.
struct BatchStatsRecord
{
    int32_t first, second, third;
};
// Comes before the texture bindings, whose number is count.
struct TexturesHeader
{
    int32_t stage;
    int32_t count;
};
// Comes before two arrays: entryCount entries, then valueCount 32-bit values.
struct PropertiesHeader
{
    int32_t entryCount;
    int32_t valueCount;
};
// Matches the two 32-bit words SetTextureName writes on the client. The size includes the name's
// terminating zero.
struct TextureNameHeader
{
    int32_t textureID;
    uint32_t nameSize;
};

// The name after a name command's header.
const char* ReadName(ThreadedStreamReader& reader, uint32_t nameSize)
{
    // The bytes are not copied here, so the name is good just for the device call that follows. It
    // needs no terminator added, since the client counted the zero in nameSize.
    return reinterpret_cast<const char*>(reader.ReadArray(nameSize));
}

// One group of a dispatch's bindings: its count, then the bindings copied whole.
template <typename Binding> std::span<const Binding> ReadBindings(ThreadedStreamReader& reader)
{
    // The count sizes the array after it, so it has to be read first. A count of zero gives an
    // empty span and takes no binding bytes.
    const auto count = static_cast<size_t>(reader.ReadU32());
    return {reinterpret_cast<const Binding*>(reader.ReadArray(sizeof(Binding) * count)), count};
}

// Deletes a buffer proxy the client made, once the worker has deleted its real buffer.
template <typename Base> void DeleteBufferProxy(Base* proxy)
{
    // Deleted as the threaded type that holds the real pointer, because Base is just the part the
    // client's callers see.
    OXLEN_DELETE(static_cast<ThreadedBuffer<Base>*>(proxy), kMemGfxDevice);
}
} // namespace

uint32_t GfxDeviceWorker::LastCommand()
{
    // May be called from any thread. During a command it still gives the one before, as RunCommand
    // stores the code after the command has run.
    return s_LastCommand.load(std::memory_order_relaxed);
}

// Builds two stacks of count levels, one of readers and one of the lists they play, and starts on
// the main ring. That count is the limit CanNest checks against.
GfxDeviceWorker::GfxDeviceWorker(int32_t count, ThreadedRingBuffer* mainRing)
    : m_CurrentReader(mainRing), m_MainReader(mainRing), m_Count(count)
{
    // Each level's reader on a cache line of its own.
    void* readers =
        OXLEN_NEW_BYTES(kMemGfxDevice, sizeof(ThreadedRingBuffer) * static_cast<size_t>(count), 64);
    m_ReaderStack = static_cast<ThreadedRingBuffer*>(readers);
    // The memory is raw, so each reader is constructed in place here and destroyed by hand in the
    // destructor.
    for (int32_t level = 0; level < count; ++level)
        new (&m_ReaderStack[level]) ThreadedRingBuffer();
    m_DisplayListStack = static_cast<ThreadedDisplayList**>(
        OXLEN_NEW_BYTES(kMemGfxDevice, sizeof(ThreadedDisplayList*) * static_cast<size_t>(count), 8));
    std::memset(m_DisplayListStack, 0, sizeof(ThreadedDisplayList*) * static_cast<size_t>(count));
    // Signalled last, so whoever waits for it finds both stacks ready.
    m_Signals[kSignalConstructed].Signal();
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread != nullptr)
    {
        // The thread ends when RunLoop has seen a quit command, so the client must have sent one
        // before the worker is destroyed. Nothing below may run until the thread is done with the
        // device and the stacks.
        m_Thread->Join(true);
        OXLEN_DELETE(m_Thread, kMemGfxDevice);
        m_Thread = nullptr;
        // The worker gave the context back as it ended; the device is destroyed with it current here.
        if (m_RealDevice != nullptr)
            m_RealDevice->BindContextToThread();
    }
    // The device is destroyed on this thread, so this thread takes the render thread's role first,
    // whether or not there was a worker thread.
    SetRenderThreadToCurrent();
    if (m_RealDevice != nullptr)
        DestroyRealGfxDevice();
    m_RealDevice = nullptr;
    m_AsyncHandles.reset();
    // The counterpart of the placement construction: the readers' destructors must run before
    // their raw memory is freed.
    for (int32_t level = 0; level < m_Count; ++level)
        m_ReaderStack[level].~ThreadedRingBuffer();
    OXLEN_FREE(kMemGfxDevice, m_ReaderStack);
    OXLEN_FREE(kMemGfxDevice, m_DisplayListStack);
}

GfxDevice* GfxDeviceWorker::Startup(int32_t rendererKind, bool startThread, uint32_t)
{
    GfxDevice* device = CreateRealGfxDevice(rendererKind);
    // Without a device no thread is started and no state is kept, and the caller learns of it from
    // the null result.
    if (device == nullptr)
        return nullptr;
    StartWithDevice(device, startThread);
    return device;
}

void GfxDeviceWorker::StartWithDevice(GfxDevice* device, bool startThread)
{
    // The device and the async handles are stored before the thread starts, because ThreadMain and
    // the commands read them without a lock.
    m_RealDevice = device;
    m_AsyncHandles.emplace(*device);
    SetRealGfxDevice(device);
    // With no thread the calling thread keeps the context bound and commands run wherever
    // RunCommand is called.
    if (!startThread)
        return;
    m_Thread = OXLEN_NEW(Thread, kMemGfxDevice);
    m_Thread->SetName("OxlenGfxDeviceWorker");
    // The context can be current on one thread only: the creating thread lets it go before the worker binds
    // it.
    device->UnbindContextFromThread();
    m_Thread->Run(&GfxDeviceWorker::ThreadMain, this, 0, GetThreadProcessor());
    m_Thread->SetPriority(static_cast<ThreadPriority>(GetThreadPriority()));
}

bool GfxDeviceWorker::IsCurrentThread() const
{
    // The variable is separate for each thread and names a worker, so no lock is needed and one
    // worker's thread does not count as another's.
    return t_RunningWorker == this;
}

void* GfxDeviceWorker::ThreadMain(void* argument)
{
    auto* worker = static_cast<GfxDeviceWorker*>(argument);
    // Set before anything else, so that code called from the device during startup already gets
    // the right answer from IsCurrentThread.
    t_RunningWorker = worker;
    GfxDevice& device = *worker->m_RealDevice;
    // The context must be current on this thread before the first command can call the device.
    device.BindContextToThread();
    SetRenderThreadToCurrent();
    // The cast is not checked at run time: a device that is run by a worker thread has to be a
    // GfxThreadableDevice.
    static_cast<GfxThreadableDevice&>(device).NotifyWorkerThread(true);
    worker->RunLoop();
    // Released for the thread that destroys the device.
    device.UnbindContextFromThread();
    return nullptr;
}

void GfxDeviceWorker::RunLoop()
{
    // The flag is set by the quit command on this same thread, so that command finishes, reply
    // included, before the loop tests it.
    while (!m_Quit)
        RunCommand();
}

// Blocks the caller until the worker has passed the given fence. It tests the count again after
// each wake, because one signal stands for any fence and may be for an earlier one.
void GfxDeviceWorker::WaitForFence(uint32_t fence)
{
    // The signed difference keeps the test right when the counter wraps. With 5 completed and
    // fence 7 it is -2, so it waits; with 1 completed and fence 0xFFFFFFFF it is 2, so the fence
    // has passed. The two must lie less than half the 32-bit range apart.
    while (static_cast<int32_t>(CompletedFences() - fence) < 0)
        m_Signals[kSignalFence].Wait();
}

void GfxDeviceWorker::GetStatsSnapshot(GfxDeviceStats& destination)
{
    // The lock keeps the copy from mixing two frames, as the worker may be replacing the snapshot.
    // The values are those of the last synchronize command, not of this moment.
    ScopedMutexLock lock(m_StatsMutex);
    destination = m_StatsSnapshot;
}

void GfxDeviceWorker::OnUnknownCommand(uint32_t lastCommand, uint32_t command, ThreadedRingBuffer&)
{
    char message[96];
    // Codes are printed as signed numbers, so 0xFFFFFFFF shows up as -1 in the message.
    std::snprintf(message, sizeof(message), "Gfx command not handled: %d (Last command: %d)",
                  static_cast<int32_t>(command), static_cast<int32_t>(lastCommand));
    ErrorString(message);
}

void GfxDeviceWorker::Reply()
{
    // The result is stored before the client, woken by the signal, reads it.
    asymmetric_fence::ThreadFence();
    m_Signals[kSignalReply].Signal();
}

bool GfxDeviceWorker::CanNest() const
{
    // m_Depth is both the number of lists being played and the next free level. With a count of 8,
    // levels 0 to 7 can be taken, and a push at depth 8 would write past both stacks.
    if (m_Depth < m_Count)
        return true;
    char message[96];
    std::snprintf(message, sizeof(message), "A display list nested deeper than %d levels is not played",
                  static_cast<int32_t>(m_Count));
    ErrorString(message);
    return false;
}

// Makes the list the source of the next commands. The caller must have asked CanNest first and
// must hand over one reference, which EndDisplayList releases.
void GfxDeviceWorker::PushDisplayList(ThreadedDisplayList* list)
{
    m_DisplayListStack[m_Depth] = list;
    ThreadedRingBuffer& reader = m_ReaderStack[m_Depth];
    // The reader works directly on the list's bytes, which is why the list has to be kept alive
    // for as long as it is on the stack.
    reader.AttachMemory(list->Bytes(), static_cast<int32_t>(list->Size()));
    m_CurrentReader = &reader;
    ++m_Depth;
}

// Plays a list that a command names: takes the pointer, stores the patch values that follow into
// the list, and pushes it. The list's commands then run from the loop, after this method has
// returned.
void GfxDeviceWorker::CallRecordedList(ThreadedStreamReader& reader)
{
    auto* list = reader.ReadPointer<ThreadedDisplayList>();
    // A call played from a list holds a reference of its own; the calling list keeps the recorded one.
    if (m_Depth > 0)
        list->AddReference();
    const bool nests = CanNest();
    // Just the kinds that the list has patches for carry values in the stream, and the list itself
    // tells how many. The client must have written them in this order of kinds.
    for (int32_t kind = 0; kind < kDisplayListPatchKinds; ++kind)
    {
        const size_t count = list->Patches().lists[kind].size();
        if (count == 0)
            continue;
        // Read even when the list will not be played, because the stream must end up at the next
        // command either way.
        const uint8_t* values = reader.ReadArray(kDisplayListPatchValueSizes[kind] * count);
        if (nests)
            list->StoreValues(kind, values);
    }
    // The values are the last of the command in the reader below.
    reader.Publish();
    // A list that cannot be played has no end command to release it, so its reference is dropped
    // here.
    if (nests)
        PushDisplayList(list);
    else
        list->Release();
}

void GfxDeviceWorker::EndDisplayList()
{
    // An end command read from the main ring has no list to end and changes nothing.
    if (m_Depth == 0)
        return;
    --m_Depth;
    ThreadedDisplayList* list = m_DisplayListStack[m_Depth];
    m_DisplayListStack[m_Depth] = nullptr;
    // Playback goes on in the reader below, right after the command that called the list. Going
    // from depth 2 to 1 returns to level 0 of the stack; going from 1 to 0 returns to the main
    // ring.
    m_CurrentReader = m_Depth > 0 ? &m_ReaderStack[m_Depth - 1] : m_MainReader;
    // Released last, since this may be the final reference and the list's bytes go with it.
    list->Release();
}

// Plays a list to its end before returning, unlike CallRecordedList, which leaves the list to the
// loop. A list nested too deeply is reported by CanNest and skipped.
void GfxDeviceWorker::CallDisplayList(ThreadedDisplayList* list)
{
    if (!CanNest())
        return;
    // EndDisplayList releases one reference for each list played, so the caller's own is left
    // untouched by taking another here.
    list->AddReference();
    const int32_t depth = m_Depth;
    PushDisplayList(list);
    // Called at depth 1, the push makes it 2, and a list inside may take it to 3. The loop runs
    // until the depth is back at 1, so inner lists are played to their end as well.
    while (m_Depth > depth)
        RunCommand();
}

void GfxDeviceWorker::RunCommand()
{
    // Made anew for each command, because the one before may have pushed or popped a list and so
    // changed the current reader. The last argument tells it whether it reads from a list or from
    // the main ring.
    ThreadedStreamReader reader(*m_CurrentReader, m_Scratch, m_Depth > 0);
    const uint32_t code = reader.ReadU32();
    if (!IsHandledGfxCommand(code))
    {
        OnUnknownCommand(LastCommand(), code, *m_CurrentReader);
        return;
    }
    Execute(code, reader);
    if (WorkerPublishesAfter(code))
        reader.Publish();
    // Stored after the command has run, so that an error raised during a command can name the one
    // that came before it.
    s_LastCommand.store(code, std::memory_order_relaxed);
}

// Reads a command's arguments and makes the matching device call. Codes it does not know go on to
// ExecuteCompute, and from there to ExecuteNamesAndHooks.
void GfxDeviceWorker::Execute(uint32_t code, ThreadedStreamReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    switch (code)
    {
    case kGfxCmdInvalidateState:
        device.InvalidateState();
        break;
    case kGfxCmdSetStateValue:
        device.SetStateValue(reader.ReadS32());
        break;
    case kGfxCmdCallDisplayList:
        CallRecordedList(reader);
        break;
    case kGfxCmdEndDisplayList:
        EndDisplayList();
        break;
    case kGfxCmdClear:
    {
        const auto clear = ReadCopy<ClearRecord>(reader, kStreamWordAlignment);
        const ClearColor color{clear.color[0], clear.color[1], clear.color[2], clear.color[3]};
        device.Clear(clear.clearFlags, color, clear.depth, clear.stencil);
        break;
    }
    case kGfxCmdSetUserBackfaceMode:
        device.SetUserBackfaceMode(reader.ReadBool());
        break;
    case kGfxCmdSetForceCullMode:
        device.SetForceCullMode(reader.ReadS32());
        break;
    case kGfxCmdSetInvertProjectionMatrix:
        device.SetInvertProjectionMatrix(reader.ReadBool());
        break;
    case kGfxCmdBlendBarrier:
        device.BlendBarrier();
        break;
    case kGfxCmdCreateBlendState:
    {
        auto* state = reader.ReadPointer<ClientBlendState>();
        // The real state is put into the client's own object. Later set commands in the stream
        // read it from there, on this thread, so the client need not wait for it.
        state->real = device.CreateBlendState(state->description);
        break;
    }
    case kGfxCmdCreateDepthState:
    {
        auto* state = reader.ReadPointer<ClientDepthState>();
        state->real = device.CreateDepthState(state->description);
        break;
    }
    case kGfxCmdCreateStencilState:
    {
        auto* state = reader.ReadPointer<ClientStencilState>();
        state->real = device.CreateStencilState(state->description);
        break;
    }
    case kGfxCmdCreateRasterState:
    {
        auto* state = reader.ReadPointer<ClientRasterState>();
        state->real = device.CreateRasterState(state->description);
        break;
    }
    case kGfxCmdSetBlendState:
        // The real pointer is looked up now and not when the client wrote the command, since at
        // that time the create command might not have run yet.
        device.SetBlendState(reader.ReadPointer<ClientBlendState>()->real);
        break;
    case kGfxCmdSetDepthState:
        device.SetDepthState(reader.ReadPointer<ClientDepthState>()->real);
        break;
    case kGfxCmdSetStencilState:
    {
        const auto* state = reader.ReadPointer<ClientStencilState>();
        // The state is read in a statement of its own, because C++ does not fix the order in which
        // a call's arguments are evaluated. The same holds wherever a value below is read into a
        // local first: at most one read is left inside a call.
        device.SetStencilState(state->real, reader.ReadS32());
        break;
    }
    case kGfxCmdSetRasterState:
    {
        // A null raster state stands for the current one.
        const auto* state = reader.ReadPointer<ClientRasterState>();
        device.SetRasterState(state != nullptr ? state->real : nullptr);
        break;
    }
    case kGfxCmdSetSRGBWrite:
        device.SetSRGBWrite(reader.ReadBool());
        break;
    case kGfxCmdSetWorldMatrix:
        device.SetWorldMatrix(ReadMatrix(reader));
        break;
    case kGfxCmdSetViewMatrix:
        device.SetViewMatrix(ReadMatrix(reader));
        break;
    case kGfxCmdSetProjectionMatrix:
        device.SetProjectionMatrix(ReadMatrix(reader));
        break;
    case kGfxCmdSetQuantizedFade:
        device.SetQuantizedFade(reader.ReadF32());
        break;
    case kGfxCmdSetInvertFrontFace:
        device.SetInvertFrontFace(reader.ReadBool());
        break;
    case kGfxCmdSetViewport:
        device.SetViewport(ReadRect(reader));
        break;
    case kGfxCmdSetScissorRect:
        device.SetScissorRect(ReadRect(reader));
        break;
    case kGfxCmdDisableScissor:
        device.DisableScissor();
        break;
    case kGfxCmdSetTextures:
    {
        const auto header = ReadCopy<TexturesHeader>(reader, kStreamWordAlignment);
        const auto* textures = reinterpret_cast<const ProgramTextureBinding*>(
            reader.ReadArray(sizeof(ProgramTextureBinding) * static_cast<size_t>(header.count)));
        // The bindings are passed where they lie, without a copy, so the device must be done with
        // them when the call returns.
        device.SetTextures(header.stage, header.count, textures);
        break;
    }
    case kGfxCmdSetTextureParams:
    {
        const auto params = ReadCopy<TextureParamsRecord>(reader, kStreamWordAlignment);
        device.SetTextureParams(params.textureID, params.dimension, params.filter, params.wrap,
                                params.anisotropy, params.hasMipmaps != 0, params.colorSpace, params.mipBias);
        break;
    }
    case kGfxCmdSetShaderProperties:
    {
        const auto header = ReadCopy<PropertiesHeader>(reader, kStreamWordAlignment);
        // The list is just a view: both of its arrays point at the reader's bytes and are good for
        // this one call.
        ShaderPropertyList properties;
        properties.count = header.entryCount;
        properties.entries = reinterpret_cast<const ShaderPropertyEntry*>(
            reader.ReadArray(sizeof(ShaderPropertyEntry) * static_cast<size_t>(header.entryCount)));
        properties.values = reinterpret_cast<const uint32_t*>(
            reader.ReadArray(sizeof(uint32_t) * static_cast<size_t>(header.valueCount)));
        device.SetShaderProperties(properties);
        break;
    }
    case kGfxCmdCreateGpuProgram:
    {
        // The text, the bindings and the result are all addresses in the client's memory. They
        // hold because the client waits, and nothing may touch them once Reply has been called.
        const auto creation = ReadCopy<ProgramCreationRecord>(reader, kStreamPointerAlignment);
        *creation.result = device.CreateGpuProgram(creation.text, *creation.bindings);
        Reply();
        break;
    }
    case kGfxCmdSetShaders:
    {
        const auto header = ReadCopy<ShaderHeaderRecord>(reader, kStreamPointerAlignment);
        // A stage without values has no array in the stream, and its pointer stays null. Sizes of
        // 64, 0, 32, 0, 0, 0 read 64 bytes for stage 0 and then 32 for stage 2.
        const uint8_t* values[6] = {};
        for (int32_t stage = 0; stage < 6; ++stage)
            if (header.valueSizes[stage] > 0)
                values[stage] = reader.ReadArray(header.valueSizes[stage]);
        static_cast<GfxThreadableDevice&>(device).SetShadersThreadable(header.programs, header.parameters,
                                                                       values);
        break;
    }
    case kGfxCmdDestroySubProgram:
        device.DestroySubProgram(reader.ReadPointer<Prismatica::SubProgram>());
        break;
    case kGfxCmdRegisterConstantBuffer:
    {
        const int32_t nameId = reader.ReadS32();
        device.RegisterConstantBuffer(nameId, reader.ReadS32());
        break;
    }
    // The client waits for both: its callers may use their requests again once they return.
    case kGfxCmdSyncAsyncJobs:
        m_AsyncHandles->SyncAll();
        Reply();
        break;
    case kGfxCmdReleaseAsyncHandle:
        m_AsyncHandles->Release(reader.ReadU32());
        Reply();
        break;
    case kGfxCmdExecuteAsync:
    {
        const auto function = reinterpret_cast<JobFunction>(reader.ReadPointer<void>());
        const int32_t count = reader.ReadS32();
        const auto* requests = reinterpret_cast<AsyncJobRequest* const*>(
            reader.ReadArray(sizeof(AsyncJobRequest*) * static_cast<size_t>(count), kStreamPointerAlignment));
        // The jobs are entered in the worker's own handles, which is where the sync and release
        // commands look for them.
        device.ExecuteAsyncNamed(function, requests, count, &*m_AsyncHandles);
        break;
    }
    case kGfxCmdExecuteAsyncWithCallback:
    {
        const auto function = reinterpret_cast<JobFunction>(reader.ReadPointer<void>());
        const int32_t count = reader.ReadS32();
        const auto* commands = reinterpret_cast<AsyncCallbackCommand* const*>(reader.ReadArray(
            sizeof(AsyncCallbackCommand*) * static_cast<size_t>(count), kStreamPointerAlignment));
        const auto kind = static_cast<PrimitiveKind>(reader.ReadU32());
        // This is the worker's own copy, so nothing written to it gets back to the client; the
        // client put the token in before it sent the chunk.
        auto chunk = ReadCopy<DynamicVBOChunk>(reader, kStreamPointerAlignment);
        device.ExecuteAsyncWithCallbackNamed(function, commands, count, kind, chunk, &*m_AsyncHandles);
        break;
    }
    case kGfxCmdBeginDynamicBatching:
    {
        const auto batch = ReadCopy<DynamicBatchingRecord>(reader, kStreamPointerAlignment);
        // The declaration in the record is the client's proxy and is resolved here, like the
        // buffers of a draw.
        device.BeginDynamicBatching(
            batch.inputs, batch.channelMask, batch.vertexStride, RealDeclarationOf(batch.declaration),
            static_cast<int32_t>(batch.maxVertices), static_cast<int32_t>(batch.maxIndices),
            static_cast<PrimitiveKind>(batch.kind));
        break;
    }
    case kGfxCmdAddBatchStats:
    {
        const auto stats = ReadCopy<BatchStatsRecord>(reader, kStreamWordAlignment);
        device.AddBatchStats(stats.first, stats.second, stats.third);
        break;
    }
    case kGfxCmdDynamicBatchMesh:
    {
        const auto mesh = ReadCopy<BatchedMeshRecord>(reader, kStreamPointerAlignment);
        device.DynamicBatchMesh(mesh.matrix, mesh.vertices, mesh.firstVertex, mesh.vertexCount, mesh.indices,
                                mesh.indexCount, mesh.transformFlags);
        break;
    }
    case kGfxCmdDynamicBatchBillboards:
    {
        // The batch itself does not travel, just its address, so it must stay alive and unchanged
        // until this command has run.
        const auto* batch = reader.ReadPointer<const TreeBillboardBatch>();
        const int32_t vertexCount = reader.ReadS32();
        device.DynamicBatchBillboards(*batch, vertexCount, reader.ReadS32());
        break;
    }
    case kGfxCmdDynamicBatchSprite:
    {
        const auto sprite = ReadCopy<BatchedSpriteRecord>(reader, kStreamPointerAlignment);
        // The record keeps the colour as plain bits of the same size, and the cast gives them
        // their type back without changing any.
        device.DynamicBatchSprite(sprite.matrix, sprite.vertices, sprite.vertexCount, sprite.indices,
                                  sprite.indexCount, std::bit_cast<ColorRGBA32>(sprite.color));
        break;
    }
    case kGfxCmdEndDynamicBatching:
        device.EndDynamicBatching(reader.ReadU32());
        break;
    case kGfxCmdAddSecondaryBatchStats:
    {
        const auto stats = ReadCopy<BatchStatsRecord>(reader, kStreamWordAlignment);
        device.AddSecondaryBatchStats(stats.first, stats.second, stats.third);
        break;
    }
    case kGfxCmdAddSetPassCallStat:
        device.AddSetPassCallStat();
        break;
    // The worker drops the client's reference itself, under each kind's label.
    case kGfxCmdReleaseSharedMeshData:
        // A null pointer was allowed on the client, so it is skipped here.
        if (auto* data = reader.ReadPointer<ThreadSharedObject>())
            data->Release(kMemVertexData);
        break;
    case kGfxCmdReleaseSharedTextureData:
        if (auto* data = reader.ReadPointer<ThreadSharedObject>())
            data->Release(kMemTexture);
        break;
    case kGfxCmdReleaseSharedGeometryData:
        if (auto* data = reader.ReadPointer<ThreadSharedObject>())
            data->Release(kMemGeometry);
        break;
    case kGfxCmdCreateGPUSkinPoseBuffer:
        // Fills in the proxy the client has already given to its caller; commands after this one
        // can count on the real pointer.
        reader.ReadPointer<ThreadedGPUSkinPoseBuffer>()->real = device.CreateGPUSkinPoseBuffer();
        break;
    case kGfxCmdDeleteGPUSkinPoseBuffer:
    {
        auto* proxy = reader.ReadPointer<ThreadedGPUSkinPoseBuffer>();
        // The real buffer is null if the device could not make one, and then just the proxy is
        // deleted. The client gave the proxy up when it wrote this command.
        if (proxy->real != nullptr)
            device.DeleteGPUSkinPoseBuffer(proxy->real);
        OXLEN_DELETE(proxy, kMemGfxDevice);
        break;
    }
    case kGfxCmdUpdateSkinPoseBuffer:
    {
        auto* proxy = reader.ReadPointer<ThreadedGPUSkinPoseBuffer>();
        const int32_t boneCount = reader.ReadS32();
        // The size comes from the bone count just as on the client, and the false must match too,
        // or the reader would take the wrong bytes for the bones.
        const uint8_t* bones = reader.ReadData(sizeof(Matrix4x4f) * static_cast<size_t>(boneCount), false);
        device.UpdateSkinPoseBuffer(proxy->real, reinterpret_cast<const Matrix4x4f*>(bones), boneCount);
        break;
    }
    case kGfxCmdSkinOnGPU:
    {
        auto skin = ReadCopy<SkinningRecord>(reader, kStreamPointerAlignment);
        // The record was read into a copy that may be changed, so the proxy can be replaced by its
        // real buffer without touching the stream.
        skin.source.buffer = RealBufferOf(skin.source.buffer);
        auto* pose = static_cast<ThreadedGPUSkinPoseBuffer*>(skin.poseBuffer);
        device.SkinOnGPU(skin.source, RealBufferOf(skin.skinBuffer), pose != nullptr ? pose->real : nullptr,
                         RealBufferOf(skin.destination), skin.vertexCount, skin.bonesPerVertex,
                         skin.channelMask, skin.lastThisFrame != 0);
        break;
    }
    case kGfxCmdCreateRenderColorSurface:
    {
        auto* proxy = reader.ReadPointer<ClientRenderSurface>();
        const auto surface = ReadCopy<ColorSurfaceRecord>(reader, kStreamWordAlignment);
        proxy->real =
            device.CreateRenderColorSurface(surface.textureID, surface.width, surface.height, surface.samples,
                                            surface.depth, surface.dimension, surface.format, surface.flags);
        break;
    }
    case kGfxCmdCreateRenderDepthSurface:
    {
        auto* proxy = reader.ReadPointer<ClientRenderSurface>();
        const auto surface = ReadCopy<DepthSurfaceRecord>(reader, kStreamWordAlignment);
        proxy->real =
            device.CreateRenderDepthSurface(surface.textureID, surface.width, surface.height, surface.samples,
                                            surface.dimension, surface.depthFormat, surface.flags);
        break;
    }
    case kGfxCmdDestroyRenderSurface:
    {
        auto* proxy = reader.ReadPointer<ClientRenderSurface>();
        // A null surface is accepted and ignored.
        if (proxy == nullptr)
            break;
        // The real surface goes first, as its pointer is read from the proxy that is deleted next.
        device.DestroyRenderSurface(proxy->real);
        OXLEN_DELETE(proxy, kMemGfxDevice);
        break;
    }
    case kGfxCmdDiscardContents:
        device.DiscardContents(RealSurfaceOf(reader.ReadPointer<RenderSurfaceBase>()));
        break;
    case kGfxCmdSetRenderTargets:
    {
        auto binding = ReadCopy<RenderTargetBinding>(reader, kStreamPointerAlignment);
        // Each colour surface becomes its real one, and a null entry stands for the back buffer:
        // two entries of a proxy and null become its real surface and the back buffer's colour.
        // The second test keeps a count that is too large from running past the array.
        for (int32_t index = 0; index < binding.colorCount && index < RenderTargetBinding::kMaxColorSurfaces;
             ++index)
            binding.colorSurfaces[index] = binding.colorSurfaces[index] != nullptr
                                               ? RealSurfaceOf(binding.colorSurfaces[index])
                                               : device.GetBackBufferColorSurface();
        // Depth follows the same rule, with null standing for the back buffer's depth. Just the
        // copy is changed, so a display list can be played again with its proxies intact.
        binding.depthSurface = binding.depthSurface != nullptr ? RealSurfaceOf(binding.depthSurface)
                                                               : device.GetBackBufferDepthSurface();
        device.SetRenderTargets(binding);
        break;
    }
    case kGfxCmdResolveColorSurface:
    {
        // The source comes first in the stream and the destination second, so the source is read
        // on its own before the call.
        RenderSurfaceBase* source = RealSurfaceOf(reader.ReadPointer<RenderSurfaceBase>());
        device.ResolveColorSurface(source, RealSurfaceOf(reader.ReadPointer<RenderSurfaceBase>()));
        break;
    }
    case kGfxCmdResolveDepthIntoTexture:
    {
        const auto pair = ReadCopy<SurfacePairRecord>(reader, kStreamPointerAlignment);
        device.ResolveDepthIntoTexture(RealSurfaceOf(pair.first), RealSurfaceOf(pair.second));
        break;
    }
    case kGfxCmdSetSurfaceParameters:
        // The engine's devices keep no per-surface mip level or face: the record is consumed.
        ReadCopy<SurfaceParametersRecord>(reader, kStreamPointerAlignment);
        break;
    case kGfxCmdRegisterNativeTexture:
    {
        const auto native = ReadCopy<NativeTextureRecord>(reader, kStreamPointerAlignment);
        device.RegisterNativeTexture(native.textureID, native.nativeTexture, native.dimension);
        break;
    }
    case kGfxCmdUnregisterNativeTexture:
        device.UnregisterNativeTexture(reader.ReadS32());
        break;
    case kGfxCmdUploadTexture2D:
    {
        const auto upload = ReadCopy<Upload2DRecord>(reader, kStreamWordAlignment);
        // The flag must be the one the client wrote the data with, because it decides how the data
        // is taken off the stream.
        const uint8_t* data =
            reader.ReadData(upload.dataSize, (upload.uploadFlags & kUploadDataByReference) != 0);
        device.UploadTexture2D(upload.textureID, upload.dimension, data, upload.dataSize, upload.width,
                               upload.height, upload.format, upload.mipCount, upload.uploadFlags,
                               upload.colorSpace);
        // Cleared after the device call and not before, because the data may lie in the scratch
        // memory. The next command then finds it empty.
        m_Scratch.clear();
        break;
    }
    case kGfxCmdUploadTextureSubData2D:
    {
        const auto upload = ReadCopy<UploadSubData2DRecord>(reader, kStreamWordAlignment);
        const uint8_t* data = reader.ReadData(upload.dataSize, false);
        device.UploadTextureSubData2D(upload.textureID, data, upload.dataSize, upload.mipLevel, upload.x,
                                      upload.y, upload.width, upload.height, upload.format,
                                      upload.colorSpace);
        m_Scratch.clear();
        break;
    }
    case kGfxCmdUploadTextureCube:
    {
        const auto upload = ReadCopy<UploadCubeRecord>(reader, kStreamWordAlignment);
        const uint8_t* data =
            reader.ReadData(upload.dataSize, (upload.uploadFlags & kUploadDataByReference) != 0);
        // The client sends the size of all six faces together, while the device takes the size of
        // one: 6144 bytes in all make 1024 for each face.
        device.UploadTextureCube(upload.textureID, data, upload.dataSize / 6, upload.size, upload.format,
                                 upload.mipCount, upload.uploadFlags, upload.colorSpace);
        m_Scratch.clear();
        break;
    }
    case kGfxCmdUploadTexture3D:
    {
        const auto upload = ReadCopy<Upload3DRecord>(reader, kStreamWordAlignment);
        const uint8_t* data =
            reader.ReadData(upload.dataSize, (upload.uploadFlags & kUploadDataByReference) != 0);
        device.UploadTexture3D(upload.textureID, data, upload.dataSize, upload.width, upload.height,
                               upload.depth, upload.format, upload.mipCount, upload.uploadFlags,
                               upload.colorSpace);
        m_Scratch.clear();
        break;
    }
    case kGfxCmdDeleteTexture:
        device.DeleteTexture(reader.ReadS32());
        break;
    case kGfxCmdCreateTextureEx:
    {
        const auto create = ReadCopy<TextureExRecord>(reader, kStreamPointerAlignment);
        const int32_t* arguments = create.arguments;
        *create.result = device.CreateTextureEx(arguments[0], arguments[1], arguments[2], arguments[3],
                                                arguments[4], arguments[5]);
        // The result lies on the stack of the waiting client, so it has to be written before this
        // signal and not touched after it.
        Reply();
        break;
    }
    case kGfxCmdUploadTextureEx:
    {
        const auto upload = ReadCopy<UploadTextureExRecord>(reader, kStreamWordAlignment);
        // The client writes no data block for a size of zero, so none may be read; the device then
        // gets null.
        const uint8_t* data = upload.dataSize != 0 ? reader.ReadData(upload.dataSize, false) : nullptr;
        device.UploadTextureEx(upload.textureID, upload.arguments[0], upload.arguments[1],
                               upload.arguments[2], data, upload.last);
        m_Scratch.clear();
        break;
    }
    case kGfxCmdBeginFrame:
        device.BeginFrame();
        break;
    case kGfxCmdEndFrame:
        device.EndFrame();
        break;
    case kGfxCmdPresentFrame:
    {
        // The word is 8 bytes at a 4-byte boundary.
        const PresentWord word = ReadCopy<PresentWord>(reader, kStreamWordAlignment);
        // One bit of the word says that a record follows and also chooses between the two ways of
        // presenting.
        if ((word & kPresentHasRecord) != 0)
        {
            // Nothing here uses the record's values, but it has to be read so that the next
            // command starts at the right byte.
            ReadCopy<PresentRecord>(reader, kStreamWordAlignment);
            device.PresentToScreen();
        }
        else
        {
            device.PresentFrame();
        }
        // Signalled after the present call has returned, and just for the frames on which the
        // client asked for it.
        if ((word & kPresentSignals) != 0)
            m_Signals[kSignalPresented].Signal();
        break;
    }
    case kGfxCmdHandleInvalidState:
    {
        bool* result = reader.ReadPointer<bool>();
        *result = device.HandleInvalidState();
        Reply();
        break;
    }
    case kGfxCmdFinishRendering:
        device.FinishRendering();
        // The reply comes after the device call has returned, so the client knows by then that the
        // call is done.
        Reply();
        break;
    case kGfxCmdInsertCPUFence:
        // The order matters: the read position first, then the count, then the signal. A client
        // that sees the new count in WaitForFence thus also finds the ring space before the fence
        // given back.
        reader.Publish();
        // The count is raised before the signal, since a waiting client tests it again as soon as
        // it wakes and would otherwise go back to sleep.
        m_CompletedFences.fetch_add(1, std::memory_order_acq_rel);
        m_Signals[kSignalFence].Signal();
        break;
    case kGfxCmdImmediateVertex:
    {
        const auto vertex = ReadCopy<Float3>(reader, kStreamWordAlignment);
        device.ImmediateVertex(vertex.x, vertex.y, vertex.z);
        break;
    }
    case kGfxCmdImmediateNormal:
    {
        const auto normal = ReadCopy<Float3>(reader, kStreamWordAlignment);
        device.ImmediateNormal(normal.x, normal.y, normal.z);
        break;
    }
    case kGfxCmdImmediateColor:
    {
        const auto color = ReadCopy<Float4>(reader, kStreamWordAlignment);
        device.ImmediateColor(color.x, color.y, color.z, color.w);
        break;
    }
    case kGfxCmdImmediateTexCoordAll:
    {
        const auto coordinate = ReadCopy<Float3>(reader, kStreamWordAlignment);
        device.ImmediateTexCoordAll(coordinate.x, coordinate.y, coordinate.z);
        break;
    }
    case kGfxCmdImmediateTexCoord:
    {
        const auto coordinate = ReadCopy<TexCoordRecord>(reader, kStreamWordAlignment);
        device.ImmediateTexCoord(coordinate.unit, coordinate.x, coordinate.y, coordinate.z);
        break;
    }
    case kGfxCmdImmediateBegin:
    {
        // Low 32 bits the primitive kind, bit 32: the inputs follow.
        const uint64_t word = ReadCopy<uint64_t>(reader, kStreamWordAlignment);
        // The inner cast drops the upper half with the flag. A word of 0x100000002 gives the kind
        // 2, and bit 32 says that a map follows.
        const auto kind = static_cast<PrimitiveKind>(static_cast<uint32_t>(word));
        if ((word >> 32 & 1u) != 0)
        {
            // The map is a local copy, so the device may use the pointer during the call but must
            // not keep it.
            const auto inputs = ReadCopy<VertexInputMap>(reader, kStreamWordAlignment);
            device.ImmediateBegin(kind, &inputs);
        }
        else
        {
            device.ImmediateBegin(kind, nullptr);
        }
        break;
    }
    case kGfxCmdImmediateEnd:
        device.ImmediateEnd();
        break;
    case kGfxCmdCaptureScreenshot:
    {
        const auto capture = ReadCopy<ScreenshotRecord>(reader, kStreamPointerAlignment);
        *capture.result = device.CaptureScreenshot(capture.x, capture.y, capture.width, capture.height,
                                                   capture.destination);
        Reply();
        break;
    }
    case kGfxCmdReadbackImage:
    {
        // The image is given by address, and the device writes into the client's pixels directly.
        // The client has to leave them alone until the reply.
        const auto readback = ReadCopy<ReadbackRecord>(reader, kStreamPointerAlignment);
        *readback.result =
            device.ReadbackImage(*readback.image, readback.x, readback.y, readback.width, readback.height,
                                 readback.destinationX, readback.destinationY);
        Reply();
        break;
    }
    case kGfxCmdGrabIntoRenderTexture:
    {
        const auto grab = ReadCopy<GrabRecord>(reader, kStreamPointerAlignment);
        device.GrabIntoRenderTexture(RealSurfaceOf(grab.surface), grab.x, grab.y, grab.width, grab.height);
        break;
    }
    case kGfxCmdResetContextState:
        device.ResetContextState(reader.ReadPointer<void>());
        Reply();
        break;
    case kGfxCmdResetFrameStats:
        device.ResetFrameStats();
        break;
    case kGfxCmdBeginFrameStats:
        device.BeginFrameStats();
        // Notes how long the reader has waited in total so far, so that the frame's own share can
        // be worked out at its end. Both commands must be read from the same reader for the
        // difference to make sense.
        m_ReaderWaitAtFrameStart = m_CurrentReader->ReaderWaitSeconds();
        break;
    case kGfxCmdEndFrameStats:
        // The device sets its frame time first and the wait is taken off afterwards. With a total
        // wait of 3.000 seconds at the start and 3.004 at the end, a frame time of 0.016 becomes
        // 0.012.
        device.EndFrameStats();
        // Time the worker spent waiting for commands is not rendering.
        device.frameStats.frameTime -=
            static_cast<float>(m_CurrentReader->ReaderWaitSeconds() - m_ReaderWaitAtFrameStart);
        break;
    case kGfxCmdSaveStats:
        device.SaveStats();
        break;
    case kGfxCmdRestoreStats:
        device.RestoreStats();
        break;
    case kGfxCmdSynchronizeStats:
    {
        // Held just for the copy. The client reads the snapshot through GetStatsSnapshot and does
        // not touch the device's own counters, which this thread keeps changing.
        ScopedMutexLock lock(m_StatsMutex);
        m_StatsSnapshot = device.frameStats;
        break;
    }
    case kGfxCmdSetGlobalDepthBias:
    {
        const float bias = reader.ReadF32();
        device.SetGlobalDepthBias(bias, reader.ReadF32());
        break;
    }
    case kGfxCmdSetWireframe:
        device.SetWireframe(reader.ReadBool());
        break;
    case kGfxCmdQuit:
        // The loop ends after this command, so anything written behind it in the stream is not
        // run. The reply tells the client that the flag has been set.
        m_Quit = true;
        Reply();
        break;
    case kGfxCmdCreateIndexBuffer:
        reader.ReadPointer<ThreadedIndexBuffer>()->real = device.CreateIndexBuffer();
        break;
    case kGfxCmdUpdateIndexBuffer:
        UpdateBuffer<IndexBuffer>(reader);
        break;
    case kGfxCmdWriteIndexBuffer:
        WriteBuffer<IndexBuffer>(reader);
        break;
    case kGfxCmdDeleteIndexBuffer:
    {
        auto* proxy = reader.ReadPointer<IndexBuffer>();
        // The real buffer is looked up through the proxy, so the proxy has to be deleted second.
        device.DeleteIndexBuffer(RealBufferOf(proxy));
        DeleteBufferProxy(proxy);
        break;
    }
    case kGfxCmdCreateVertexBuffer:
        reader.ReadPointer<ThreadedVertexBuffer>()->real = device.CreateVertexBuffer();
        break;
    case kGfxCmdUpdateVertexBuffer:
        UpdateBuffer<VertexBuffer>(reader);
        break;
    case kGfxCmdWriteVertexBuffer:
        WriteBuffer<VertexBuffer>(reader);
        break;
    case kGfxCmdDeleteVertexBuffer:
    {
        auto* proxy = reader.ReadPointer<VertexBuffer>();
        device.DeleteVertexBuffer(RealBufferOf(proxy));
        DeleteBufferProxy(proxy);
        break;
    }
    case kGfxCmdCreateVertexDeclaration:
    {
        auto* proxy = reader.ReadPointer<ThreadedVertexDeclaration>();
        const auto layout = ReadCopy<ChannelLayout>(reader, kStreamWordAlignment);
        proxy->real = device.CreateVertexDeclaration(layout);
        break;
    }
    case kGfxCmdDrawBuffers:
        DrawBuffers(reader);
        break;
    case kGfxCmdDynamicVBOChunk:
        FillDynamicChunk(reader);
        break;
    case kGfxCmdDynamicVBODraw:
    {
        const auto draw = ReadCopy<DynamicChunkDrawRecord>(reader, kStreamPointerAlignment);
        // Without a dynamic buffer the draw is dropped. Its record has been read by then, so the
        // stream goes on correctly.
        if (DynamicVBO* buffer = device.GetDynamicVBO())
            buffer->DrawChunk(draw.chunk, draw.channels, RealDeclarationOf(draw.declaration), draw.arguments);
        break;
    }
    case kGfxCmdEndDynamicVBOFrame:
        device.EndDynamicVBOFrame();
        break;
    case kGfxCmdAllocRenderSurface:
    {
        auto* proxy = reader.ReadPointer<ClientRenderSurface>();
        proxy->real = device.AllocRenderSurface(reader.ReadBool());
        break;
    }
    case kGfxCmdCopyRenderSurfaceDesc:
    {
        RenderSurfaceBase* destination = RealSurfaceOf(reader.ReadPointer<RenderSurfaceBase>());
        device.CopyRenderSurfaceDesc(destination, RealSurfaceOf(reader.ReadPointer<RenderSurfaceBase>()));
        break;
    }
    case kGfxCmdDeallocRenderSurface:
    {
        auto* proxy = reader.ReadPointer<ClientRenderSurface>();
        device.DeallocRenderSurface(proxy->real);
        OXLEN_DELETE(proxy, kMemGfxDevice);
        break;
    }
    case kGfxCmdBindContext:
        device.BindContextToThread();
        // The thread that has the context is also the one marked as the render thread, so the two
        // are set together.
        SetRenderThreadToCurrent();
        Reply();
        break;
    case kGfxCmdUnbindContext:
        device.UnbindContextFromThread();
        // A context can be current on one thread at a time, so the client may bind it on its own
        // thread only after this reply.
        Reply();
        break;
    case kGfxCmdIssuePluginEvent:
        device.IssuePluginEvent(reader.ReadS32());
        break;
    case kGfxCmdCallWithThreadOwnership:
    {
        // The callback runs on this thread, with its pointer read ahead of the user data as the
        // client wrote them.
        auto* callback = reader.ReadPointer<void(void*)>();
        device.CallWithThreadOwnership(callback, reader.ReadPointer<void>());
        break;
    }
    default:
        ExecuteCompute(code, reader);
        break;
    }
}

// Index and vertex buffers have the same record and differ just in the device call, so one
// template serves both.
template <typename Buffer> void GfxDeviceWorker::UpdateBuffer(ThreadedStreamReader& reader)
{
    const auto update = ReadCopy<BufferUpdateRecord<Buffer>>(reader, kStreamPointerAlignment);
    // A client that has no data to give says so in the record, and then no block follows. The
    // device still gets the size, together with null.
    const uint8_t* data = update.dataPresent != 0
                              ? reader.ReadData(update.size, (update.flags & kBufferDataByReference) != 0)
                              : nullptr;
    Buffer* real = RealBufferOf(update.buffer);
    if constexpr (std::is_same_v<Buffer, IndexBuffer>)
        m_RealDevice->UpdateIndexBuffer(real, update.usageMode, update.updateValue, update.size, data);
    else
        m_RealDevice->UpdateVertexBuffer(real, update.usageMode, update.updateValue, update.size, data);
}

// Copies a range of bytes into a buffer through the device's begin and end calls, after checking
// that the range lies within the buffer.
template <typename Buffer> void GfxDeviceWorker::WriteBuffer(ThreadedStreamReader& reader)
{
    constexpr bool kIndices = std::is_same_v<Buffer, IndexBuffer>;
    const auto write = ReadCopy<BufferWriteRecord<Buffer>>(reader, kStreamPointerAlignment);
    // Taken off the stream before any check, because a write that is turned down must still leave
    // the reader at the next command.
    const uint8_t* data = reader.ReadData(write.size, false);
    Buffer* real = RealBufferOf(write.buffer);
    // A missing real buffer counts as having size zero, so a write of even one byte to it is
    // turned down by the test below.
    const uint64_t bufferSize = real != nullptr ? real->size : 0;
    // Each on its own as well, so that a sum that wraps around cannot pass.
    if (write.offset > bufferSize || write.size > bufferSize || write.offset + write.size > bufferSize)
    {
        ErrorString(kIndices ? "Illegal offset/size in BeginWriteIndices()"
                             : "Illegal offset/size in BeginWriteVertices()");
        return;
    }
    // Both branches are compiled for either kind of buffer, which is why the casts are there; the
    // branch that is taken has the type the buffer really has.
    void* target = kIndices ? m_RealDevice->BeginIndexBufferWrite(reinterpret_cast<IndexBuffer*>(real),
                                                                  write.offset, write.size)
                            : m_RealDevice->BeginVertexBufferWrite(reinterpret_cast<VertexBuffer*>(real),
                                                                   write.offset, write.size);
    // The device gave no memory to write to, so there is nothing to copy and the end call is left
    // out as well.
    if (target == nullptr)
        return;
    std::memcpy(target, data, write.size);
    if constexpr (kIndices)
        m_RealDevice->EndIndexBufferWrite(real, write.size);
    else
        m_RealDevice->EndVertexBufferWrite(real, write.size);
}

// Gets a chunk of the dynamic buffer, copies the client's vertices and indices into it straight
// from the stream, and hands it back filled. Draws name it later through its handle.
void GfxDeviceWorker::FillDynamicChunk(ThreadedStreamReader& reader)
{
    const auto record = ReadCopy<DynamicChunkRecord>(reader, kStreamPointerAlignment);
    DynamicVBO* buffer = m_RealDevice->GetDynamicVBO();
    DynamicVBOChunk chunk;
    // The client chose the handle, and it is set before GetChunk so that the chunk is known under
    // the handle the later draw commands carry.
    chunk.handle = record.handle;
    const bool granted =
        buffer != nullptr && buffer->GetChunk(record.stride, record.verticesWritten, record.indicesWritten,
                                              static_cast<PrimitiveKind>(record.kind), chunk);
    // A chunk that could not be had still takes its pieces off the stream, into nothing.
    reader.ReadDataInPiecesInto(granted ? chunk.vertices : nullptr,
                                size_t{record.stride} * record.verticesWritten);
    // With no indices the client sends no second block. Otherwise each index takes 2 bytes, so 150
    // of them read 300; the vertices before them take stride times count, as 24 times 100 gives
    // 2400.
    if (record.indicesWritten > 0)
        reader.ReadDataInPiecesInto(granted ? chunk.indices : nullptr,
                                    size_t{record.indicesWritten} * sizeof(uint16_t));
    // Just a granted chunk is given back, with the counts that were really written.
    if (granted)
        buffer->ReleaseChunk(chunk, record.verticesWritten, record.indicesWritten);
}

// Reads a draw's header, streams and ranges, and swaps the proxies for real objects just before
// the call.
void GfxDeviceWorker::DrawBuffers(ThreadedStreamReader& reader)
{
    const auto header = ReadCopy<DrawHeaderRecord>(reader, kStreamPointerAlignment);
    const auto* streams = reinterpret_cast<const VertexStream*>(reader.ReadArray(
        sizeof(VertexStream) * static_cast<size_t>(header.streamCount), kStreamPointerAlignment));
    const auto* ranges = reinterpret_cast<const DrawRange*>(
        reader.ReadArray(sizeof(DrawRange) * static_cast<size_t>(header.rangeCount)));
    // The real streams go into an array that is kept from draw to draw, which saves an allocation
    // each time. The bytes read are left as they are, because a display list may play them again.
    m_Streams.resize(static_cast<size_t>(header.streamCount));
    for (int32_t index = 0; index < header.streamCount; ++index)
        m_Streams[static_cast<size_t>(index)] = {RealBufferOf(streams[index].buffer), streams[index].stride};
    m_RealDevice->DrawBuffers(RealBufferOf(header.indexBuffer), m_Streams.data(), header.streamCount, ranges,
                              header.rangeCount, RealDeclarationOf(header.declaration), header.inputs);
}

// The second part of Execute's switch: compute work and procedural draws. It follows the same
// rules for reading, and passes on what it does not know.
void GfxDeviceWorker::ExecuteCompute(uint32_t code, ThreadedStreamReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    switch (code)
    {
    case kGfxCmdSetComputeBufferData:
    {
        const int32_t buffer = reader.ReadS32();
        const uint64_t size = reader.ReadU64();
        // The client's pieces come back as one block, which the device needs, since it takes a
        // single pointer.
        const uint8_t* data = reader.ReadDataInPieces(size);
        device.SetComputeBufferData(buffer, data, size);
        break;
    }
    case kGfxCmdGetComputeBufferData:
    {
        const int32_t buffer = reader.ReadS32();
        const uint64_t size = reader.ReadU64();
        void* destination = reader.ReadPointer<void>();
        device.GetComputeBufferData(buffer, destination, size);
        // The client's memory has been filled by now; the caller may read it or free it as soon as
        // this signal wakes it.
        Reply();
        break;
    }
    case kGfxCmdCopyComputeBufferCount:
    {
        const int32_t source = reader.ReadS32();
        const int32_t destination = reader.ReadS32();
        device.CopyComputeBufferCount(source, destination, reader.ReadU32());
        break;
    }
    case kGfxCmdSetRandomWriteTargetTexture:
    {
        const int32_t index = reader.ReadS32();
        device.SetRandomWriteTargetTexture(index, reader.ReadS32());
        break;
    }
    case kGfxCmdSetRandomWriteTargetBuffer:
    {
        const int32_t index = reader.ReadS32();
        device.SetRandomWriteTargetBuffer(index, reader.ReadS32());
        break;
    }
    case kGfxCmdClearRandomWriteTargets:
        device.ClearRandomWriteTargets();
        break;
    case kGfxCmdCreateComputeProgram:
    {
        auto* handle = reader.ReadPointer<ThreadedComputeProgram>();
        const uint64_t size = reader.ReadU64();
        reader.ReadDataInPieces(size);
        // The program's code is a text; the pieces carry it without its terminating zero.
        m_Scratch.push_back(0);
        // The gathered text lies in the scratch memory. Its address is taken after the zero was
        // added, because adding a byte can move the memory and leave an earlier pointer behind.
        handle->real = device.CreateComputeProgram(reinterpret_cast<const char*>(m_Scratch.data()));
        break;
    }
    case kGfxCmdDestroyComputeProgram:
    {
        auto* handle = reader.ReadPointer<ThreadedComputeProgram>();
        device.DestroyComputeProgram(handle->real);
        // The handle is deleted here and not on the client, since dispatches written before this
        // command read the real program from it.
        OXLEN_DELETE(handle, kMemGfxDevice);
        break;
    }
    case kGfxCmdCreateComputeConstantBuffers:
    case kGfxCmdDestroyComputeConstantBuffers:
        // Both commands carry a count and then the records, so one method reads them and the flag
        // chooses what is done.
        ComputeConstantBuffers(code == kGfxCmdCreateComputeConstantBuffers, reader);
        break;
    case kGfxCmdCreateComputeBuffer:
    {
        const int32_t buffer = reader.ReadS32();
        // The client widened both values to 64 bits, and the casts bring back the numbers it was
        // given.
        const auto count = static_cast<int32_t>(reader.ReadU64());
        const auto stride = static_cast<int32_t>(reader.ReadU64());
        device.CreateComputeBuffer(buffer, count, stride, reader.ReadU32());
        break;
    }
    case kGfxCmdDestroyComputeBuffer:
        device.DestroyComputeBuffer(reader.ReadS32());
        break;
    case kGfxCmdUpdateComputeConstantBuffers:
        UpdateComputeConstantBuffers(reader);
        break;
    case kGfxCmdUpdateComputeResources:
    {
        // The groups are read in the order the client wrote them; nothing in the stream tells one
        // kind from another, so a swap would misread all three.
        const auto textures = ReadBindings<ComputeTextureBinding>(reader);
        const auto buffers = ReadBindings<ComputeBufferBinding>(reader);
        const auto randomWrites = ReadBindings<ComputeRandomWriteBinding>(reader);
        device.UpdateComputeResources(ComputeResourceBindings{textures, buffers, randomWrites});
        break;
    }
    case kGfxCmdReleaseComputeResources:
        device.ReleaseComputeResources(reader.ReadPointer<ComputeResources>());
        break;
    case kGfxCmdDispatchComputeProgram:
    {
        auto* handle = reader.ReadPointer<ThreadedComputeProgram>();
        const uint32_t x = reader.ReadU32();
        const uint32_t y = reader.ReadU32();
        // The real program is read from the handle now, after the create command has run, and z is
        // the last value left in the stream.
        device.DispatchComputeProgram(handle->real, x, y, reader.ReadU32());
        break;
    }
    case kGfxCmdDrawProcedural:
    {
        const auto kind = static_cast<PrimitiveKind>(reader.ReadU32());
        const int32_t vertexCount = reader.ReadS32();
        device.DrawProcedural(kind, vertexCount, reader.ReadS32());
        break;
    }
    case kGfxCmdDrawProceduralIndirect:
    {
        const auto kind = static_cast<PrimitiveKind>(reader.ReadU32());
        const int32_t buffer = reader.ReadS32();
        device.DrawProceduralIndirect(kind, buffer, reader.ReadU32());
        break;
    }
    default:
        ExecuteNamesAndHooks(code, reader);
        break;
    }
}

// Makes or destroys a group of constant buffers. The records come from the client, and the device
// works on plain arrays that are built from them here.
void GfxDeviceWorker::ComputeConstantBuffers(bool create, ThreadedStreamReader& reader)
{
    const int32_t count = reader.ReadS32();
    dynamic_array<ThreadedComputeConstantBuffer*> records(kMemTempAlloc);
    dynamic_array<ComputeConstantBuffer*> buffers(kMemTempAlloc);
    dynamic_array<uint32_t> sizes(kMemTempAlloc);
    for (int32_t index = 0; index < count; ++index)
    {
        records.push_back(reader.ReadPointer<ThreadedComputeConstantBuffer>());
        // Needed when destroying, where these are the buffers to destroy. When creating, the
        // entries are just places that the device overwrites.
        buffers.push_back(records.back()->real);
        sizes.push_back(records.back()->size);
    }
    if (create)
    {
        m_RealDevice->CreateComputeConstantBuffers(count, sizes.data(), buffers.data());
        // The new buffers go back into the client's records, where the update commands look them
        // up.
        for (int32_t index = 0; index < count; ++index)
            records[static_cast<size_t>(index)]->real = buffers[static_cast<size_t>(index)];
        return;
    }
    // The records may go first, because the real pointers were copied into the array above.
    for (ThreadedComputeConstantBuffer* record : records)
        OXLEN_DELETE(record, kMemGfxDevice);
    m_RealDevice->DestroyComputeConstantBuffers(count, buffers.data());
}

// Sorts the values that the client wrote buffer by buffer into the separate arrays the device
// takes, then reads the one block of data they all share.
void GfxDeviceWorker::UpdateComputeConstantBuffers(ThreadedStreamReader& reader)
{
    const int32_t count = reader.ReadS32();
    const uint32_t dirtyMask = reader.ReadU32();
    dynamic_array<ComputeConstantBuffer*> buffers(kMemTempAlloc);
    dynamic_array<uint32_t> sizes(kMemTempAlloc);
    dynamic_array<uint32_t> offsets(kMemTempAlloc);
    dynamic_array<int32_t> bindIndices(kMemTempAlloc);
    for (int32_t index = 0; index < count; ++index)
    {
        // The four reads must keep this order for each buffer, as the client wrote pointer, size,
        // offset and bind index together.
        buffers.push_back(reader.ReadPointer<ThreadedComputeConstantBuffer>()->real);
        sizes.push_back(reader.ReadU32());
        offsets.push_back(reader.ReadU32());
        bindIndices.push_back(reader.ReadS32());
    }
    // This is the furthest end of any buffer's data, worked out by the client, so offset plus size
    // stays inside the block for each of them.
    const uint64_t dataSize = reader.ReadU64();
    const uint8_t* data = reader.ReadDataInPieces(dataSize);
    m_RealDevice->UpdateComputeConstantBuffers(count, buffers.data(), dirtyMask, data, sizes.data(),
                                               offsets.data(), bindIndices.data());
}

// The last part of the switch: object names and the commands that carry one integer. A code that
// is not found here is reported as unknown.
void GfxDeviceWorker::ExecuteNamesAndHooks(uint32_t code, ThreadedStreamReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    switch (code)
    {
    case kGfxCmdSetStereoTarget:
        device.SetStereoTarget(reader.ReadS32());
        break;
    case kGfxCmdDisplayModuleEvent1:
        device.DisplayModuleEvent1(reader.ReadS32());
        break;
    case kGfxCmdDisplayModuleEvent2:
        device.DisplayModuleEvent2(reader.ReadS32());
        break;
    case kGfxCmdDisplayModuleEvent3:
        device.DisplayModuleEvent3(reader.ReadS32());
        break;
    case kGfxCmdSetTextureName:
    {
        // The header is 8 bytes at a 4-byte boundary.
        const auto header = ReadCopy<TextureNameHeader>(reader, kStreamWordAlignment);
        device.SetTextureName(header.textureID, ReadName(reader, header.nameSize));
        break;
    }
    case kGfxCmdSetRenderSurfaceName:
    case kGfxCmdSetIndexBufferName:
    case kGfxCmdSetVertexBufferName:
    case kGfxCmdSetGpuProgramName:
    {
        const auto header = ReadCopy<NamedObjectRecord>(reader, kStreamPointerAlignment);
        const char* name = ReadName(reader, header.nameSize);
        // The record keeps the object as const, while the calls that name it take it as
        // changeable.
        void* object = const_cast<void*>(header.object);
        // The four commands share one record, and the code alone tells what the pointer is.
        // Surfaces and buffers are proxies and are resolved first; a program is passed on
        // unchanged.
        if (code == kGfxCmdSetRenderSurfaceName)
            device.SetRenderSurfaceName(RealSurfaceOf(static_cast<RenderSurfaceBase*>(object)), name);
        else if (code == kGfxCmdSetIndexBufferName)
            device.SetIndexBufferName(RealBufferOf(static_cast<IndexBuffer*>(object)), name);
        else if (code == kGfxCmdSetVertexBufferName)
            device.SetVertexBufferName(RealBufferOf(static_cast<VertexBuffer*>(object)), name);
        else
            device.SetGpuProgramName(static_cast<GpuProgram*>(object), name);
        break;
    }
    case kGfxCmdSetTargetDisplay:
        // The device's result is dropped, as the client returned to its caller without waiting for
        // one.
        device.SetTargetDisplay(reader.ReadS32());
        break;
    default:
        // A code gets here when IsHandledGfxCommand accepted it but none of the three switches has
        // a case for it, so a new command has to be added in both places.
        OnUnknownCommand(LastCommand(), code, *m_CurrentReader);
        break;
    }
}
