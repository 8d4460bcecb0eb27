/*
 * Schedules calls on a DelayedCallQueue, moves fake clocks by hand and runs passes, then reads
 * from a shared log which callbacks and cleanups ran and in what order. A call gets its due time
 * from a clock when it is scheduled. A later Update runs it if the pass matches its mode and both
 * its time and its frame have come. The queue is given the object's instance ID, so a call can
 * outlast its object; its callback is then skipped.
 */
#include "Runtime/objects/delayedcalls/DelayedCallModes.h"
#include "Runtime/objects/delayedcalls/DelayedCallQueue.h"
#include "Runtime/testsupport/objects/FakeFrameClocks.h"
#include "Runtime/testsupport/objects/ObjectModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// User data of the logging callbacks: the call's name.
void* Named(const char* name)
{
    return const_cast<char*>(name);
}

std::string NameOf(void* userData)
{
    return static_cast<const char*>(userData);
}

void LogCall(Object*, void* userData)
{
    CallLog().push_back(NameOf(userData));
}

void LogOtherCall(Object*, void* userData)
{
    CallLog().push_back("other " + NameOf(userData));
}

void LogCleanup(void* userData)
{
    CallLog().push_back("cleanup " + NameOf(userData));
}

// Holds one queue and one live object to schedule calls on. The clocks are installed as a pointer
// to a member, so they go in before a test schedules and come out before the fixture dies.
class DelayedCallQueueTest : public ObjectModelTest
{
protected:
    void SetUp() override
    {
        ObjectModelTest::SetUp();
        ServiceSlot<FrameClocks>::Install(&clocks);
        owner = Produce<TestProbe>();
        CallLog().clear();
    }

    void TearDown() override
    {
        ServiceSlot<FrameClocks>::Install(nullptr);
        ObjectModelTest::TearDown();
    }

    const DelayedCall& Schedule(const char* name, uint32_t mode, float delay, float interval = 0.0f)
    {
        return queue.ScheduleCall(&LogCall, owner->GetInstanceID(), Named(name), &LogCleanup, mode, delay,
                                  interval);
    }

    FakeFrameClocks clocks;
    DelayedCallQueue queue;
    TestProbe* owner = nullptr;
};

TEST_F(DelayedCallQueueTest, TheModeChoosesTheClockOfTheDueTime)
{
    clocks.fixedStepTime = 4.0;
    clocks.frameTime = 5.0;
    clocks.inFixedStep = false;
    clocks.frameCount = 7;
    struct Case
    {
        uint32_t mode;
        double dueTime;
        int32_t earliestFrame;
    };
    // Fixed time wins when both bits are set: 4.0 + 0.5 = 4.5, against 5.0 + 0.5 = 5.5 on the
    // frame clock. An earliest frame of -1 sets no frame condition; the next-frame mode asks for 7
    // + 1 = 8.
    const Case cases[] = {
        {kDelayedCallFixed, 4.5, -1},
        {kDelayedCallAfterUpdate, 5.5, -1},
        {kDelayedCallFixed | kDelayedCallAfterUpdate, 4.5, -1},
        {kDelayedCallEndOfFrame, 5.5, -1},
        {kCoroutineNextFrameMode, 5.5, 8},
    };
    for (const Case& c : cases)
    {
        const DelayedCall& call = Schedule("call", c.mode, 0.5f);
        EXPECT_EQ(call.dueTime, c.dueTime) << "mode " << c.mode;
        EXPECT_EQ(call.earliestFrame, c.earliestFrame) << "mode " << c.mode;
        EXPECT_FALSE(call.repeating);
    }

    // The end-of-frame mode follows the clock active at scheduling: the same call was due at 5.5
    // outside a fixed step and is due at 4.5 inside one.
    clocks.inFixedStep = true;
    EXPECT_EQ(Schedule("active clock", kDelayedCallEndOfFrame, 0.5f).dueTime, 4.5);
    // A negative interval counts as repeating as well, while the interval of 0 used above does
    // not.
    EXPECT_TRUE(Schedule("repeating", kInvokeMode, 0.0f, -1.0f).repeating);
}

TEST_F(DelayedCallQueueTest, DueCallsRunByDueTimeAndEqualTimesInSchedulingOrder)
{
    Schedule("a at 2", kInvokeMode, 2.0f);
    Schedule("b at 1", kInvokeMode, 1.0f);
    Schedule("c at 1", kInvokeMode, 1.0f);
    Schedule("d at 2", kInvokeMode, 2.0f);
    Schedule("e at 3", kInvokeMode, 3.0f);

    clocks.frameTime = 2.0;
    queue.Update(kDelayedCallAfterUpdate);

    EXPECT_THAT(CallLog(), ElementsAre("b at 1", "cleanup b at 1", "c at 1", "cleanup c at 1", "a at 2",
                                       "cleanup a at 2", "d at 2", "cleanup d at 2"));
    EXPECT_EQ(queue.GetCallCount(), 1u);
}

TEST_F(DelayedCallQueueTest, CallsWaitForAPassOfTheirModeAndForTheirFrame)
{
    Schedule("end of frame", kDelayedCallEndOfFrame, 0.0f);
    Schedule("next frame", kCoroutineNextFrameMode, 0.0f);

    // Neither pass may run a call: the first fits the next-frame call's mode but the frame count
    // has not moved, and the second fits neither mode.
    queue.Update(kDelayedCallAfterUpdate);
    queue.Update(kDelayedCallFrameStart);
    EXPECT_THAT(CallLog(), IsEmpty());

    queue.Update(kDelayedCallEndOfFrame);
    clocks.frameCount = 1;
    queue.Update(kDelayedCallAfterUpdate);

    EXPECT_THAT(CallLog(),
                ElementsAre("end of frame", "cleanup end of frame", "next frame", "cleanup next frame"));
}

// Queues "inner" on the same object in the queue given as user data, from inside a pass.
void ScheduleInner(Object* object, void* userData)
{
    CallLog().push_back("outer");
    // The inner call is due at once, yet the running pass must leave it alone; otherwise a call
    // that queues itself again could keep one pass going for ever.
    static_cast<DelayedCallQueue*>(userData)->ScheduleCall(&LogCall, object->GetInstanceID(), Named("inner"),
                                                           nullptr, kDelayedCallAfterUpdate, 0.0f, 0.0f);
}

TEST_F(DelayedCallQueueTest, ACallQueuedDuringAPassRunsInTheNextPassEvenWhenDue)
{
    queue.ScheduleCall(&ScheduleInner, owner->GetInstanceID(), &queue, nullptr, kDelayedCallAfterUpdate, 0.0f,
                       0.0f);

    queue.Update(kDelayedCallAfterUpdate);
    EXPECT_THAT(CallLog(), ElementsAre("outer"));

    queue.Update(kDelayedCallAfterUpdate);
    EXPECT_THAT(CallLog(), ElementsAre("outer", "inner"));
}

TEST_F(DelayedCallQueueTest, ACallWhoseObjectIsGoneOnlyRunsItsCleanup)
{
    Schedule("orphan", kDelayedDestroyMode, 0.0f);
    DestroyObjectInternal(owner);
    CallLog().clear();

    // The ID no longer leads to an object, so the callback is skipped, but the cleanup still runs
    // to release the user data.
    queue.Update(kDelayedCallFixed);

    EXPECT_THAT(CallLog(), ElementsAre("cleanup orphan"));
    EXPECT_EQ(queue.GetCallCount(), 0u);
}

TEST_F(DelayedCallQueueTest, RepeatingCallsRunAgainAfterTheirIntervalUntilTheirObjectIsGone)
{
    Schedule("tick", kInvokeMode, 0.0f, 0.25f);

    // The due times are 0, 0.25 and 0.5, so the pass at 0.1 finds nothing due. No cleanup is
    // logged between repeats, because the next run still needs the user data.
    for (double time : {0.0, 0.1, 0.25, 0.5})
    {
        clocks.frameTime = time;
        queue.Update(kDelayedCallAfterUpdate);
    }
    EXPECT_THAT(CallLog(), ElementsAre("tick", "tick", "tick"));

    DestroyObjectInternal(owner);
    CallLog().clear();
    // The lost object is noticed when the call comes due at 0.75, so the pass at 0.6 does not even
    // run the cleanup.
    clocks.frameTime = 0.6;
    queue.Update(kDelayedCallAfterUpdate);
    EXPECT_THAT(CallLog(), IsEmpty());

    clocks.frameTime = 0.75;
    queue.Update(kDelayedCallAfterUpdate);
    EXPECT_THAT(CallLog(), ElementsAre("cleanup tick"));
    EXPECT_EQ(queue.GetCallCount(), 0u);
}

TEST_F(DelayedCallQueueTest, ANegativeIntervalWithNextFrameRunsOncePerFrame)
{
    Schedule("poll", kWebRequestPollMode, 0.0f, kWebRequestPollInterval);

    // The clock stands still here, so the frame condition alone limits the repeats: the second
    // pass of a frame must find the call waiting for the next one.
    for (int32_t frame = 1; frame <= 3; ++frame)
    {
        clocks.frameCount = frame;
        queue.Update(kDelayedCallAfterUpdate);
        queue.Update(kDelayedCallAfterUpdate);
    }

    EXPECT_THAT(CallLog(), ElementsAre("poll", "poll", "poll"));
}

TEST_F(DelayedCallQueueTest, RepeatingCallsCatchUpAcrossEachOtherButAtMostABoundedNumberOfTimesPerPass)
{
    // Each copy sorts behind the other call, so the two take turns; 0.25 steps are exact in binary.
    Schedule("a", kInvokeMode, 0.0f, 0.25f);
    Schedule("b", kInvokeMode, 0.0f, 0.25f);
    // Both calls are due at 0, 0.25, 0.5, 0.75 and 1.0, which makes 2 * 5 = 10 runs. The next due
    // time counts from the last due time and not from the current time.
    clocks.frameTime = 1.0;
    queue.Update(kDelayedCallAfterUpdate);
    EXPECT_EQ(CallLog().size(), 10u);

    // An interval too small to move the due time would let them take turns for ever.
    clocks.fixedStepTime = 1000.0;
    // Doubles near 1000 lie about 1e-13 apart, so adding 1e-30 gives 1000 again and both calls
    // stay due. The cap on runs is what ends the pass.
    clocks.frameTime = 1000.0;
    DelayedCallQueue stalled;
    stalled.ScheduleCall(&LogCall, owner->GetInstanceID(), Named("a"), nullptr, kInvokeMode, 0.0f, 1e-30f);
    stalled.ScheduleCall(&LogOtherCall, owner->GetInstanceID(), Named("b"), nullptr, kInvokeMode, 0.0f,
                         1e-30f);
    CallLog().clear();
    stalled.Update(kDelayedCallAfterUpdate);
    EXPECT_EQ(CallLog().size(), 2 * DelayedCallQueue::kMaxRunsPerPass);
    EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "a"), DelayedCallQueue::kMaxRunsPerPass);

    CallLog().clear();
    stalled.Update(kDelayedCallAfterUpdate);
    EXPECT_EQ(CallLog().size(), 2 * DelayedCallQueue::kMaxRunsPerPass);
}

// Cancels the calls named "victim" of its object, from inside a pass.
void CancelVictims(Object* object, void* userData)
{
    CallLog().push_back("canceller");
    // The predicate gets the queued call's user data first and the wanted data second. The
    // cleanups of matching calls run at once, in the middle of the pass.
    static_cast<DelayedCallQueue*>(userData)->CancelCalls(
        object->GetInstanceID(), &LogCall,
        [](void* victimData, void* wanted) { return NameOf(victimData) == NameOf(wanted); }, Named("victim"));
}

TEST_F(DelayedCallQueueTest, CancellingTheCallTheCursorPointsAtNeitherSkipsNorRevisitsOthers)
{
    // The first victim comes right after the canceller, so it is the entry the running pass would
    // take next. The canceller has another callback and does not match itself.
    queue.ScheduleCall(&CancelVictims, owner->GetInstanceID(), &queue, nullptr, kInvokeMode, 1.0f, 0.0f);
    Schedule("victim", kInvokeMode, 1.0f);
    Schedule("keeper", kInvokeMode, 1.0f);
    Schedule("victim", kInvokeMode, 2.0f);
    Schedule("late keeper", kInvokeMode, 2.0f);

    clocks.frameTime = 2.0;
    queue.Update(kDelayedCallAfterUpdate);

    EXPECT_THAT(CallLog(), ElementsAre("canceller", "cleanup victim", "cleanup victim", "keeper",
                                       "cleanup keeper", "late keeper", "cleanup late keeper"));
}

TEST_F(DelayedCallQueueTest, CancellingMatchesObjectAndCallback)
{
    TestProbe* stranger = Produce<TestProbe>();
    Schedule("mine", kInvokeMode, 5.0f);
    queue.ScheduleCall(&LogOtherCall, owner->GetInstanceID(), Named("other callback"), &LogCleanup,
                       kInvokeMode, 5.0f, 0.0f);
    queue.ScheduleCall(&LogCall, stranger->GetInstanceID(), Named("stranger's"), &LogCleanup, kInvokeMode,
                       5.0f, 0.0f);

    // Without a predicate, object and callback alone decide, so the other callback and the
    // stranger's call stay.
    queue.CancelCalls(owner->GetInstanceID(), &LogCall, nullptr, nullptr);
    EXPECT_THAT(CallLog(), ElementsAre("cleanup mine"));

    Schedule("mine again", kInvokeMode, 5.0f);
    queue.CancelCalls2(owner->GetInstanceID(), &LogCall, &LogOtherCall);
    EXPECT_THAT(CallLog(), ElementsAre("cleanup mine", "cleanup other callback", "cleanup mine again"));
    EXPECT_EQ(queue.GetCallCount(), 1u);
}

// A delayed destroy.
void DestroyObjectCall(Object* object, void*)
{
    CallLog().push_back("destroy");
    DestroyObjectInternal(object);
}

void LogRelease(Object*, void*)
{
    CallLog().push_back("release");
}

// Cancels the owner's logging calls when released, as a behaviour that goes away cancels its coroutines.
struct CancelOnCleanup
{
    DelayedCallQueue* queue;
    int32_t owner;
};

void CancelOwnerCalls(void* userData)
{
    CallLog().push_back("released");
    auto* context = static_cast<CancelOnCleanup*>(userData);
    // This calls back into the queue while ClearAll is emptying it, so ClearAll must cope with
    // entries that vanish between two steps.
    context->queue->CancelCalls(context->owner, &LogCall, nullptr, nullptr);
}

TEST_F(DelayedCallQueueTest, ClearAllRunsCallsMarkedForItWhileTheirObjectLivesAndEveryCleanupOnce)
{
    TestProbe* doomed = Produce<TestProbe>();
    int32_t doomedID = doomed->GetInstanceID();
    CancelOnCleanup cancelContext{&queue, owner->GetInstanceID()};
    queue.ScheduleCall(&DestroyObjectCall, doomedID, nullptr, nullptr, kDelayedDestroyMode, 9.0f, 0.0f);
    queue.ScheduleCall(&DestroyObjectCall, doomedID, nullptr, nullptr, kDelayedDestroyMode, 9.5f, 0.0f);
    queue.ScheduleCall(&LogRelease, owner->GetInstanceID(), &cancelContext, &CancelOwnerCalls, kInvokeMode,
                       9.7f, 0.0f);
    Schedule("coroutine", kCoroutineNextFrameMode, 10.0f);
    Schedule("invoke", kInvokeMode, 11.0f, 1.0f);
    CallLog().clear();

    // Nothing is due yet. The destroy at 9.0 runs because its mode marks it for ClearAll; the one
    // at 9.5 then finds its object gone and is dropped. The call at 9.7 gets just its cleanup,
    // which cancels the last two calls, and their cleanups must not run a second time.
    queue.ClearAll();

    EXPECT_EQ(DereferencePPtr(doomedID), nullptr);
    EXPECT_EQ(queue.GetCallCount(), 0u);
    EXPECT_THAT(CallLog(), ElementsAre("destroy", "cleanup unregistered with ID", "destructor", "released",
                                       "cleanup coroutine", "cleanup invoke"));
}
} // namespace
