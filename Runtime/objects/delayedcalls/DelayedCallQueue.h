#pragma once
#include <cstddef>
#include <cstdint>
#include <set>

class Object;

// The work of a delayed call: (the object it belongs to, its user data).
using DelayedCallback = void (*)(Object* object, void* userData);
// Releases a call's user data when the call leaves the queue for good.
using DelayedCallCleanup = void (*)(void* userData);
// Chooses, among an object's calls with one callback, those to cancel: (user data, filter data).
using DelayedCallFilter = bool (*)(void* userData, void* filterData);

// One queued call.
struct DelayedCall
{
    // When the call becomes due, on the clock chosen at scheduling; the queue's ordering key.
    double dueTime = 0.0;
    // The call does not run before this frame count; -1 for no limit.
    int32_t earliestFrame = -1;
    // Added to the due time after each run.
    float repeatInterval = 0.0f;
    bool repeating = false;
    void* userData = nullptr;
    DelayedCallback callback = nullptr;
    DelayedCallCleanup cleanup = nullptr;
    int32_t objectInstanceID = 0;
    uint32_t mode = 0;
    // The queue's pass counter when the call was queued: it does not run in that pass.
    uint32_t passNumber = 0;
    // The pass in which a repeating call last ran, and how often it ran in that pass.
    uint32_t catchUpPass = 0;
    uint32_t catchUpRuns = 0;
};

// The engine's timer queue of calls bound to objects by instance ID, ordered by due time; calls with
// equal due times keep the order in which they were queued. A call whose object is gone when it is due
// is dropped after its clean-up. Main thread only.
class DelayedCallQueue
{
public:
    // A repeating call runs at most this often in one pass; the runs it still owes wait for the next
    // passes, so a long stall with a tiny interval cannot hold the frame.
    static constexpr uint32_t kMaxRunsPerPass = 100;

    DelayedCallQueue() = default;
    DelayedCallQueue(const DelayedCallQueue&) = delete;
    DelayedCallQueue& operator=(const DelayedCallQueue&) = delete;

    // Queues a call due after the delay on the clock the mode chooses (the fixed-step clock with
    // kDelayedCallFixed, the frame clock with kDelayedCallAfterUpdate, the smaller of the two with both,
    // the active clock with neither). A non-zero interval makes it repeat.
    const DelayedCall& ScheduleCall(DelayedCallback callback, int32_t objectInstanceID, void* userData,
                                    DelayedCallCleanup cleanup, uint32_t mode, float delay,
                                    float repeatInterval);

    // Removes the object's calls with the callback that the filter accepts (all when there is no filter),
    // then runs each removed call's clean-up.
    void CancelCalls(int32_t objectInstanceID, DelayedCallback callback, DelayedCallFilter filter,
                     void* filterData);
    // Removes the object's calls whose callback is either one, then runs their clean-ups.
    void CancelCalls2(int32_t objectInstanceID, DelayedCallback callbackA, DelayedCallback callbackB);

    // One pass: runs the due calls whose mode shares a bit with the given mode, that were queued before
    // this pass and whose earliest frame has come.
    void Update(uint32_t mode);

    // Takes every call out of the queue in order: the ones marked kDelayedCallRunOnClear run once more
    // while their object is alive, and every clean-up runs. Calls queued meanwhile are cleared too.
    void ClearAll();

    size_t GetCallCount() const { return m_Calls.size(); }

private:
    struct DueTimeOrder
    {
        bool operator()(const DelayedCall& a, const DelayedCall& b) const { return a.dueTime < b.dueTime; }
    };
    using CallSet = std::multiset<DelayedCall, DueTimeOrder>;

    // Removes the object's calls that match, then runs their clean-ups.
    template <typename Matches> void CancelMatching(int32_t objectInstanceID, Matches matches);
    // Erases the call, first moving the cursor past it when it points there.
    void Remove(CallSet::iterator call);
    // Runs the call at the pass's front and takes it out of the queue (or re-queues it).
    void RunDueCall(CallSet::iterator call, int32_t frame);
    bool HasRunOutOfCatchUp(const DelayedCall& call) const;

    CallSet m_Calls;
    // The call the running pass looks at next; the end when no pass runs.
    CallSet::iterator m_Cursor = m_Calls.end();
    uint32_t m_PassCounter = 0;
};
