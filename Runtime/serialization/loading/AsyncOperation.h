#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <atomic>
#include <cstdint>

class Object;

// The base of every asynchronous engine operation (scene loads, asset loads, unloading unused assets).
// An operation is shared by its creator, the preload manager's queue, the script handle and at most one
// waiting coroutine, so it is reference counted: construction gives the creator's reference, every other
// holder retains one, and the release that drops the count to 0 destroys the operation, on whichever thread
// it happens. Operations are made with OXLEN_NEW under the label passed to the constructor.
//
// It carries one completion callback, through which a coroutine that yielded the operation is resumed when
// the operation finishes; invoking or cancelling it clears it, so it runs at most once. The callback fields
// are set, invoked and cleared on the main thread only.
class AsyncOperation
{
public:
    // Resumes the waiter: (the owning behaviour, the user data).
    using CompletionCallback = void (*)(Object* target, void* userData);
    // Releases the waiter's user data.
    using CleanupCallback = void (*)(void* userData);

    explicit AsyncOperation(MemoryLabel label) : m_Label(label) {}
    virtual ~AsyncOperation() = default;

    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // Full-barrier atomic adds. The release that reaches 0 destroys the operation.
    void Retain();
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }

    // Stores the owning behaviour's instance ID (0 for none), both callbacks and the user data. All null
    // clears the callback: a waiter detaches itself this way.
    void SetCoroutineCallback(CompletionCallback completion, Object* owner, void* userData,
                              CleanupCallback cleanup);
    bool HasCoroutineCallback() const { return m_Completion != nullptr; }
    // With a callback set: calls it with the owner when the owner still exists, then the clean-up, then
    // clears the callback. Nothing without a callback.
    void InvokeCoroutineCallback();
    // With a callback set: runs only the clean-up and clears the callback.
    void CancelCoroutineCallback();

    virtual bool IsDone() const = 0;
    virtual float GetProgress() const = 0;
    // The preload manager takes the queued operation with the highest priority next.
    virtual int32_t GetPriority() const { return 0; }
    virtual void SetPriority(int32_t) {}
    // The preload manager integrates a loaded operation only while this is true.
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

private:
    std::atomic<int32_t> m_ReferenceCount{1};
    CompletionCallback m_Completion = nullptr;
    CleanupCallback m_Cleanup = nullptr;
    void* m_UserData = nullptr;
    int32_t m_TargetInstanceID = 0;
    MemoryLabel m_Label;
};
