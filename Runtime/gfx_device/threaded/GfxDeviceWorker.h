#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/threads/ThreadedRingBuffer.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDeviceStats.h"
#include "Runtime/gfx_device/threaded/ClientAsyncHandles.h"

#include <atomic>
#include <cstdint>
#include <optional>

class GfxDevice;
class ThreadedDisplayList;
class ThreadedStreamReader;

// The executing half of the threaded device: owns the real device, reads the command stream the client
// writes and calls the real device's operations in order, on its own thread "OxlenGfxDeviceWorker". It also
// gives the client its points of synchronisation: replies, present pacing, CPU fences, the handover of the
// GL context and a snapshot of the statistics.
class GfxDeviceWorker
{
public:
    enum SignalIndex : int32_t
    {
        kSignalPresented = 0,
        kSignalConstructed = 1,
        kSignalFence = 2,
        kSignalUnused = 3,
        kSignalReply = 4,
        kSignalCount = 5,
    };

    // `count` display-list levels, reading the client's main ring.
    GfxDeviceWorker(int32_t count, ThreadedRingBuffer* mainRing);
    virtual ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Reports a code the worker does not carry out; the worker goes on with the next 4 bytes.
    virtual void OnUnknownCommand(uint32_t lastCommand, uint32_t command, ThreadedRingBuffer& reader);
    virtual int32_t GetThreadProcessor() const { return -1; }
    virtual int32_t GetThreadPriority() const { return kNormalPriority; }
    // Runs commands until the quit command.
    virtual void RunLoop();

    // Creates the real device of the kind (null on failure, and no thread) and, with `startThread`, the
    // worker thread, to which the device's context moves.
    GfxDevice* Startup(int32_t rendererKind, bool startThread, uint32_t creationFlags);
    // Startup's steps after the creation: the device (made under the device label) becomes the worker's and
    // the real device, and the thread starts with `startThread`.
    void StartWithDevice(GfxDevice* device, bool startThread);
    void RunCommand();
    // Plays the list, its values already stored, to its end on the calling thread (no worker thread), with
    // a reference of its own. A list beyond the nesting levels is reported and not played.
    void CallDisplayList(ThreadedDisplayList* list);

    void WaitForReply() { WaitForSignal(kSignalReply); }
    void WaitForSignal(int32_t index) { m_Signals[index].Wait(); }
    // Waits until the worker has passed the fence (fence numbers compared with 32-bit wrap-around).
    void WaitForFence(uint32_t fence);
    uint32_t CompletedFences() const { return m_CompletedFences.load(std::memory_order_acquire); }
    void GetStatsSnapshot(GfxDeviceStats& destination);

    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    bool HasThread() const { return m_Thread != nullptr; }
    // Whether the calling thread is this worker's own thread.
    bool IsCurrentThread() const;

    // The last command carried out by any worker (read only for the unknown-command report).
    static uint32_t LastCommand();

private:
    static void* ThreadMain(void* worker);
    void Execute(uint32_t code, ThreadedStreamReader& reader);
    void ExecuteCompute(uint32_t code, ThreadedStreamReader& reader);
    void ExecuteNamesAndHooks(uint32_t code, ThreadedStreamReader& reader);
    template <typename Buffer> void UpdateBuffer(ThreadedStreamReader& reader);
    // A staged write: the range is checked against the real buffer before anything is written.
    template <typename Buffer> void WriteBuffer(ThreadedStreamReader& reader);
    void DrawBuffers(ThreadedStreamReader& reader);
    // A released dynamic chunk: the real dynamic buffer's chunk filled from the pieces and released.
    void FillDynamicChunk(ThreadedStreamReader& reader);
    void ComputeConstantBuffers(bool create, ThreadedStreamReader& reader);
    void UpdateComputeConstantBuffers(ThreadedStreamReader& reader);
    void Reply();
    // A call command: the list's values stored from the stream, then its bytes become the current reader.
    void CallRecordedList(ThreadedStreamReader& reader);
    // Whether the list may be played one level deeper; reported when not.
    bool CanNest() const;
    void PushDisplayList(ThreadedDisplayList* list);
    // A list's end command: its reference dropped and the reader below current again.
    void EndDisplayList();

    dynamic_array<uint8_t> m_Scratch = dynamic_array<uint8_t>(kMemDynamicArray);
    // A draw's streams with their real buffers, kept between draws.
    dynamic_array<VertexStream> m_Streams{kMemGfxDevice};
    Semaphore m_Signals[kSignalCount];
    Mutex m_StatsMutex;
    GfxDeviceStats m_StatsSnapshot;
    GfxDevice* m_RealDevice = nullptr;
    // The client's job handles and buffers as the real device knows them; made with the real device.
    std::optional<ClientAsyncHandles> m_AsyncHandles;
    Thread* m_Thread = nullptr;
    ThreadedRingBuffer* m_CurrentReader = nullptr;
    ThreadedRingBuffer* m_MainReader = nullptr;
    ThreadedRingBuffer* m_ReaderStack = nullptr;
    ThreadedDisplayList** m_DisplayListStack = nullptr;
    int32_t m_Depth = 0;
    int32_t m_Count = 0;
    std::atomic<uint32_t> m_CompletedFences{0};
    bool m_Quit = false;
    // The reader's wait total when the frame's statistics began.
    double m_ReaderWaitAtFrameStart = 0.0;
};
