#pragma once
#include "Runtime/serialization/loading/AsyncOperation.h"

#include <atomic>
#include <cstdint>

enum PreloadOperationStatus : int32_t
{
    kPreloadQueued = 0, // constructed, queued, or being run on the preload thread
    kPreloadLoaded = 1, // the preload thread's part is done
    kPreloadDone = 2,   // finished on the main thread
};

// An operation of the preload manager: RunOnPreloadThread on the preload thread, then IntegrateSliced on
// the main thread once per frame within a time budget until it answers true, then FinishOnMainThread.
// The status is written by the preload thread (Loaded) and the main thread (Done) and read by both; the
// progress is written by the load on the preload thread and read by the main thread; the priority is set
// by the main thread and read by the preload thread when it picks the next operation. All three are atomic.
class PreloadManagerOperation : public AsyncOperation
{
public:
    explicit PreloadManagerOperation(MemoryLabel label) : AsyncOperation(label) {}

    bool IsDone() const override { return GetStatus() == kPreloadDone; }
    float GetProgress() const override { return m_Progress.load(std::memory_order_relaxed); }
    int32_t GetPriority() const override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int32_t priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    // The preload thread's part.
    virtual void RunOnPreloadThread() = 0;
    // Main-thread integration of what the thread produced so far, within the slice; true when nothing is
    // left to integrate.
    virtual bool IntegrateSliced(int32_t) { return true; }
    // The operation's last main-thread step.
    virtual void FinishOnMainThread() {}
    // True makes the next frame finish every queued and in-flight operation.
    virtual bool DemandsCompletion() const { return false; }
    // False keeps the preload thread waiting after RunOnPreloadThread until FinishOnMainThread has run.
    virtual bool LetsThreadContinue() const { return true; }

    PreloadOperationStatus GetStatus() const { return m_Status.load(std::memory_order_seq_cst); }
    void SetStatus(PreloadOperationStatus status) { m_Status.store(status, std::memory_order_seq_cst); }

protected:
    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_relaxed); }
    // Where a load's progress counter writes.
    std::atomic<float>* GetProgressDestination() { return &m_Progress; }

private:
    std::atomic<PreloadOperationStatus> m_Status{kPreloadQueued};
    std::atomic<int32_t> m_Priority{0};
    std::atomic<float> m_Progress{0.0f};
};
