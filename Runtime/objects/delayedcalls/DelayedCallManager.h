#pragma once
#include "Runtime/objects/delayedcalls/DelayedCallQueue.h"
#include "Runtime/objects/managers/GameManager.h"

#include <cstdint>

// The global manager in managers-table slot 8 that holds the engine's delayed call queue. The frame loop
// runs its Update several times per frame with different modes. Destroying it clears the queue first, so
// that delayed destroys still happen and every user data is released.
class DelayedCallManager : public GlobalGameManager
{
    OXLEN_CLASS(DelayedCallManager, GlobalGameManager)

public:
    DelayedCallManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    // ClearAll, then the manager's part.
    void CleanupBeforeDestroy() override;

    using GameManager::Update;
    // One pass of the queue with the given mode bits (DelayedCallQueue::Update).
    virtual void Update(uint32_t mode) { m_Queue.Update(mode); }

    const DelayedCall& ScheduleCall(DelayedCallback callback, int32_t objectInstanceID, void* userData,
                                    DelayedCallCleanup cleanup, uint32_t mode, float delay,
                                    float repeatInterval)
    {
        return m_Queue.ScheduleCall(callback, objectInstanceID, userData, cleanup, mode, delay,
                                    repeatInterval);
    }
    void CancelCalls(int32_t objectInstanceID, DelayedCallback callback, DelayedCallFilter filter,
                     void* filterData)
    {
        m_Queue.CancelCalls(objectInstanceID, callback, filter, filterData);
    }
    void CancelCalls2(int32_t objectInstanceID, DelayedCallback callbackA, DelayedCallback callbackB)
    {
        m_Queue.CancelCalls2(objectInstanceID, callbackA, callbackB);
    }
    void ClearAll() { m_Queue.ClearAll(); }

    size_t GetCallCount() const { return m_Queue.GetCallCount(); }

private:
    DelayedCallQueue m_Queue;
};

// The manager of managers-table slot 8.
DelayedCallManager& GetDelayedCallManager();

void RegisterDelayedCallManagerClass();
