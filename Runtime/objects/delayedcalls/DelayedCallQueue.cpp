/*
 * Keeps timed calls in a multiset sorted by due time and runs them in passes. ScheduleCall turns a
 * delay into an absolute due time, and Update walks from the earliest entry to the first one not
 * yet due, handing eligible calls to RunDueCall. Callbacks and clean-ups may change the queue
 * while a pass is under way, so removals go through Remove, which keeps the shared m_Cursor off
 * erased entries. m_PassCounter tells calls queued or already run in the current pass from older
 * ones.
 */
#include "Runtime/objects/delayedcalls/DelayedCallQueue.h"

#include "Runtime/objects/delayedcalls/DelayedCallModes.h"
#include "Runtime/objects/delayedcalls/FrameClocks.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
struct ClockReading
{
    double fixedStepTime = 0.0;
    double frameTime = 0.0;
    double activeTime = 0.0;
    int32_t frameCount = 0;
};

ClockReading ReadClocks()
{
    ClockReading reading;
    if (const FrameClocks* clocks = ServiceSlot<FrameClocks>::Get())
    {
        reading.fixedStepTime = clocks->GetFixedStepTime();
        reading.frameTime = clocks->GetFrameTime();
        reading.activeTime = clocks->GetActiveTime();
        reading.frameCount = clocks->GetFrameCount();
    }
    return reading;
}

// Delayed calls never load an object: only objects registered now count as alive.
Object* FindLiveObject(int32_t instanceID)
{
    InstanceIDMap::const_iterator found = GetInstanceIDMap().find(instanceID);
    return found != GetInstanceIDMap().end() ? found->second : nullptr;
}
} // namespace

// The returned reference points at the multiset's own element and is valid until that element is
// removed. A repeat is queued as a new element, so the reference does not outlive the first run.
const DelayedCall& DelayedCallQueue::ScheduleCall(DelayedCallback callback, int32_t objectInstanceID,
                                                  void* userData, DelayedCallCleanup cleanup, uint32_t mode,
                                                  float delay, float repeatInterval)
{
    ClockReading clocks = ReadClocks();
    double baseTime = clocks.activeTime;
    // With both bits, a fixed-step time of 3.00, a frame time of 3.01 and a delay of 0.5 give a
    // due time of 3.50. A negative delay puts the due time in the past, so the call is due at
    // once.
    if ((mode & kDelayedCallFixed) != 0 && (mode & kDelayedCallAfterUpdate) != 0)
        baseTime = std::min(clocks.fixedStepTime, clocks.frameTime);
    else if ((mode & kDelayedCallFixed) != 0)
        baseTime = clocks.fixedStepTime;
    else if ((mode & kDelayedCallAfterUpdate) != 0)
        baseTime = clocks.frameTime;

    DelayedCall call;
    call.dueTime = baseTime + delay;
    call.earliestFrame = (mode & kDelayedCallNextFrame) != 0 ? clocks.frameCount + 1 : -1;
    call.repeatInterval = repeatInterval;
    // A negative interval repeats too: only exactly 0 means a single run.
    call.repeating = repeatInterval != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.objectInstanceID = objectInstanceID;
    call.mode = mode;
    call.passNumber = m_PassCounter;
    // A multiset inserts after the elements with an equal key.
    return *m_Calls.insert(call);
}

template <typename Matches> void DelayedCallQueue::CancelMatching(int32_t objectInstanceID, Matches matches)
{
    std::vector<std::pair<DelayedCallCleanup, void*>> cleanups;
    for (CallSet::iterator call = m_Calls.begin(); call != m_Calls.end();)
    {
        // The successor is taken before Remove erases the node, which would invalidate the
        // iterator.
        CallSet::iterator next = std::next(call);
        if (call->objectInstanceID == objectInstanceID && matches(*call))
        {
            cleanups.emplace_back(call->cleanup, call->userData);
            Remove(call);
        }
        call = next;
    }
    // The clean-ups run once the queue is consistent again: they may queue or cancel calls themselves.
    for (const auto& [cleanup, userData] : cleanups)
    {
        if (cleanup != nullptr)
            cleanup(userData);
    }
}

void DelayedCallQueue::CancelCalls(int32_t objectInstanceID, DelayedCallback callback,
                                   DelayedCallFilter filter, void* filterData)
{
    CancelMatching(
        objectInstanceID, [&](const DelayedCall& call)
        { return call.callback == callback && (filter == nullptr || filter(call.userData, filterData)); });
}

void DelayedCallQueue::CancelCalls2(int32_t objectInstanceID, DelayedCallback callbackA,
                                    DelayedCallback callbackB)
{
    CancelMatching(objectInstanceID, [&](const DelayedCall& call)
                   { return call.callback == callbackA || call.callback == callbackB; });
}

void DelayedCallQueue::Update(uint32_t mode)
{
    // One reading serves the whole pass, so each call is compared with the same time and frame
    // however long the callbacks take.
    ClockReading clocks = ReadClocks();
    ++m_PassCounter;

    CallSet::iterator call = m_Calls.begin();
    while (call != m_Calls.end() && call->dueTime <= clocks.activeTime)
    {
        m_Cursor = std::next(call);
        // A call queued during pass 7 carries 7 and is passed over until pass 8; one queued
        // between the two also carries 7 and may run in 8. Calls that fail a test here stay queued
        // for a later pass.
        if ((call->mode & mode) != 0 && call->passNumber != m_PassCounter &&
            call->earliestFrame <= clocks.frameCount && !HasRunOutOfCatchUp(*call))
            RunDueCall(call, clocks.frameCount);
        // The local iterator may have been erased by now; m_Cursor was moved along by Remove if
        // its entry went away.
        call = m_Cursor;
    }
    m_Cursor = m_Calls.end();
}

void DelayedCallQueue::RunDueCall(CallSet::iterator call, int32_t frame)
{
    // Works on a copy, because Remove destroys the queued element before the callback runs.
    DelayedCall running = *call;
    Object* object = FindLiveObject(running.objectInstanceID);
    if (object != nullptr && running.repeating)
    {
        DelayedCall again = running;
        // Steps from the old due time, not from the current time, so lateness does not add up.
        // With an interval of -1 a call due at 5.0 moves to 4.0 and stays due;
        // kDelayedCallNextFrame then limits it to one run per frame.
        again.dueTime += running.repeatInterval;
        if ((running.mode & kDelayedCallNextFrame) != 0)
            again.earliestFrame = frame + 1;
        // The first run in a pass sets the count to 1 and later runs in that pass raise it.
        again.catchUpRuns = running.catchUpPass == m_PassCounter ? running.catchUpRuns + 1 : 1;
        again.catchUpPass = m_PassCounter;
        // The repeat is queued before the callback runs, so a callback can cancel its own
        // repetition. That cancel also runs the clean-up, after which the callback must not rely
        // on its user data.
        m_Calls.insert(again);
        Remove(call);
        running.callback(object, running.userData);
        return;
    }

    // Leaves the queue first, so a cancel from inside the callback cannot find this call and run
    // its clean-up a second time.
    Remove(call);
    if (object != nullptr)
        running.callback(object, running.userData);
    if (running.cleanup != nullptr)
        running.cleanup(running.userData);
}

bool DelayedCallQueue::HasRunOutOfCatchUp(const DelayedCall& call) const
{
    return call.catchUpPass == m_PassCounter && call.catchUpRuns >= kMaxRunsPerPass;
}

void DelayedCallQueue::ClearAll()
{
    // Each call leaves the queue before it runs, so callbacks that destroy objects (and so cancel their
    // calls) or queue calls never meet a half-cleared queue, and no clean-up runs twice.
    while (!m_Calls.empty())
    {
        DelayedCall call = *m_Calls.begin();
        Remove(m_Calls.begin());
        if ((call.mode & kDelayedCallRunOnClear) != 0)
        {
            if (Object* object = FindLiveObject(call.objectInstanceID))
                call.callback(object, call.userData);
        }
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
}

void DelayedCallQueue::Remove(CallSet::iterator call)
{
    // Erasing the element under the cursor would leave the running pass with an invalid iterator.
    if (m_Cursor == call)
        ++m_Cursor;
    m_Calls.erase(call);
}
