/*
 * Drives the behaviour managers and the delayed call manager together, frame by frame, and checks
 * the order in which updates and delayed calls reach a shared log. A frame moves the fake clocks
 * first and then calls the managers stage by stage, so calls scheduled earlier are judged against
 * the new time and frame count. A call scheduled from inside a stage waits for a later pass of its
 * mode, in the same frame or the next. The clocks and the manager must be installed before a test
 * schedules.
 */
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/delayedcalls/DelayedCallModes.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/testsupport/objects/FakeFrameClocks.h"
#include "support/BehaviourFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Frames of 1/8 second with two fixed steps of 1/16 second each: exact in binary.
constexpr double kFrameDuration = 0.125;
// Two steps make up one frame, so the clocks agree after a default RunFrame; with one step the
// fixed clock falls behind.
constexpr double kFixedStepDuration = 0.0625;

void* FrameCallData(const char* name)
{
    return const_cast<char*>(name);
}

std::string FrameCallName(void* userData)
{
    return static_cast<const char*>(userData);
}

void LogFrameCall(Object*, void* userData)
{
    CallLog().push_back(FrameCallName(userData));
}

void LogFrameCleanup(void* userData)
{
    CallLog().push_back("cleanup " + FrameCallName(userData));
}

// Logs the call with the time of the clock the current stage reads.
void LogTimedCall(Object*, void* userData)
{
    char time[32];
    // Fixed passes print the fixed step time and the others the frame time, so the log shows which
    // kind of pass ran the call.
    std::snprintf(time, sizeof(time), "%g", ServiceSlot<FrameClocks>::Get()->GetActiveTime());
    CallLog().push_back(FrameCallName(userData) + " at " + time);
}

// The update managers and the delayed call manager driven as the player loop drives them, over clocks
// the test advances.
class FrameLoopTest : public BehaviourTest
{
protected:
    void SetUp() override
    {
        BehaviourTest::SetUp();
        ServiceSlot<FrameClocks>::Install(&clocks);
        SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
        CallLog().clear();
    }

    void TearDown() override
    {
        ServiceSlot<FrameClocks>::Install(nullptr);
        BehaviourTest::TearDown();
    }

    // One frame: the frame-start calls, each fixed step with its calls, the update and its calls, the late
    // update and the same calls again, the UpdateManager, the end-of-frame calls.
    void RunFrame(int fixedSteps = 2)
    {
        // Counted up before the first pass, so a call that waited for the next frame is ready in
        // this one.
        ++clocks.frameCount;
        clocks.frameTime += kFrameDuration;
        CallLog().push_back("frame " + std::to_string(clocks.frameCount));
        DelayedCallManager& calls = GetDelayedCallManager();
        calls.Update(kDelayedCallFrameStart);
        // Makes fixed step time the active time; it must be off again before the update stages
        // read the clock.
        clocks.inFixedStep = true;
        for (int step = 0; step < fixedSteps; ++step)
        {
            clocks.fixedStepTime += kFixedStepDuration;
            GetFixedBehaviourManager().Update();
            calls.Update(kDelayedCallFixed);
        }
        clocks.inFixedStep = false;
        GetBehaviourManager().Update();
        calls.Update(kDelayedCallAfterUpdate);
        GetLateBehaviourManager().Update();
        // Picks up calls that the pass before the late update has queued, so they still run in
        // this frame. Calls queued for the next frame stay put.
        calls.Update(kDelayedCallAfterUpdate);
        GetUpdateManager().Update();
        calls.Update(kDelayedCallEndOfFrame);
    }

    void Schedule(const Object& owner, const char* name, uint32_t mode, float delay = 0.0f,
                  float interval = 0.0f, DelayedCallback callback = &LogFrameCall)
    {
        GetDelayedCallManager().ScheduleCall(callback, owner.GetInstanceID(), FrameCallData(name),
                                             &LogFrameCleanup, mode, delay, interval);
    }

    FakeFrameClocks clocks;
};

// Logs "after update", then queues a call for after the late update and one for the next frame.
void ScheduleFollowUps(Object* object, void* userData)
{
    CallLog().push_back(FrameCallName(userData));
    GetDelayedCallManager().ScheduleCall(&LogFrameCall, object->GetInstanceID(),
                                         FrameCallData("after late update"), nullptr, kDelayedCallAfterUpdate,
                                         0.0f, 0.0f);
    GetDelayedCallManager().ScheduleCall(&LogFrameCall, object->GetInstanceID(), FrameCallData("next frame"),
                                         nullptr, kCoroutineNextFrameMode, 0.0f, 0.0f);
}

TEST_F(FrameLoopTest, StagesAndDelayedCallsRunInThePlayerLoopOrder)
{
    GameObject* hero = NewGameObjectWithTransform("hero");
    TestBehaviour* a = AddBehaviour(*hero, "a");
    // Order -100 puts b ahead of a in every stage, although it was added later.
    AddBehaviour(*hero, "b", -100);
    // The last flag moves c's update to the UpdateManager, after the late updates, while its fixed
    // and late updates stay with the others.
    AddBehaviour(*hero, "c", 0, true, true);
    Schedule(*a, "start", kFirstStartMode, kFirstStartDelay);
    Schedule(*a, "fixed", kCoroutineFixedUpdateMode);
    Schedule(*a, "after update", kDelayedCallAfterUpdate, 0.0f, 0.0f, &ScheduleFollowUps);
    Schedule(*a, "end of frame", kCoroutineEndOfFrameMode, kCoroutineEndOfFrameDelay);
    Schedule(*a, "after level load", kDelayedCallAfterLevelLoad);
    CallLog().clear();

    RunFrame();
    EXPECT_THAT(CallLog(),
                ElementsAre("frame 1", "start", "cleanup start", "b fixed update", "a fixed update",
                            "c fixed update", "fixed", "cleanup fixed", "b fixed update", "a fixed update",
                            "c fixed update", "b update", "a update", "after update", "cleanup after update",
                            "b late update", "a late update", "c late update", "after late update",
                            "c update", "end of frame", "cleanup end of frame"));

    CallLog().clear();
    // One fixed step gives one round of fixed updates. The next-frame call runs ahead of the late
    // updates, in the first pass that fits its mode, and the one-shot calls of frame 1 do not
    // return.
    RunFrame(1);
    EXPECT_THAT(CallLog(), ElementsAre("frame 2", "b fixed update", "a fixed update", "c fixed update",
                                       "b update", "a update", "next frame", "b late update", "a late update",
                                       "c late update", "c update"));

    CallLog().clear();
    // RunFrame has no pass of this mode, so the call has waited through both frames.
    GetDelayedCallManager().Update(kDelayedCallAfterLevelLoad);
    EXPECT_THAT(CallLog(), ElementsAre("after level load", "cleanup after level load"));
}

TEST_F(FrameLoopTest, BehavioursDisabledDuringAPassAreSkippedAndEnabledOnesJoinTheNextPass)
{
    GameObject* hero = NewGameObjectWithTransform("hero");
    TestBehaviour* a = AddBehaviour(*hero, "a");
    TestBehaviour* b = AddBehaviour(*hero, "b", 10);
    TestBehaviour* d = AddBehaviour(*hero, "d", 0, false);
    a->onUpdate = [&, done = false](TestBehaviour&) mutable
    {
        if (done)
            return;
        done = true;
        // With order 10, b would come after a in this pass and must be skipped. It is too late for
        // d to join this update, but d is in time for the late update of the same frame: the wait
        // lasts until the next stage, not the next frame.
        b->SetEnabled(false);
        d->SetEnabled(true);
    };
    CallLog().clear();

    RunFrame(1);
    RunFrame(1);

    EXPECT_THAT(CallLog(),
                ElementsAre("frame 1", "a fixed update", "b fixed update", "a update", "b removed", "d added",
                            "a late update", "d late update", "frame 2", "a fixed update", "d fixed update",
                            "a update", "d update", "a late update", "d late update"));
}

// Matches the call whose user data names the filter data.
bool SameName(void* userData, void* filterData)
{
    return FrameCallName(userData) == FrameCallName(filterData);
}

TEST_F(FrameLoopTest, DelayedCallsRunByTheirClockTheirFrameAndTheirRepeats)
{
    GameObject* hero = NewGameObjectWithTransform("hero");
    TestBehaviour* a = AddBehaviour(*hero, "a", 0, false);
    Schedule(*a, "invoke", kInvokeMode, 0.25f, 0.0f, &LogTimedCall);
    Schedule(*a, "repeat", kInvokeMode, 0.0f, 0.25f, &LogTimedCall);
    Schedule(*a, "wait", kCoroutineNextFrameMode, 0.125f, 0.0f, &LogTimedCall);
    Schedule(*a, "poll", kWebRequestPollMode, 0.0f, kWebRequestPollInterval, &LogTimedCall);
    CallLog().clear();

    for (int frame = 0; frame < 4; ++frame)
        RunFrame();

    // Fixed passes run invokes too, so the first repeat comes at 0.0625, in the first step of
    // frame 1. Its next due time is 0 + 0.25 and not 0.0625 + 0.25, so frame 3 has no repeat. The
    // poll runs once a frame although two passes fit its mode.
    EXPECT_THAT(CallLog(),
                ElementsAre("frame 1", "repeat at 0.0625", "poll at 0.125", "wait at 0.125", "cleanup wait",
                            "frame 2", "invoke at 0.25", "cleanup invoke", "repeat at 0.25", "poll at 0.25",
                            "frame 3", "poll at 0.375", "frame 4", "repeat at 0.5", "poll at 0.5"));

    CallLog().clear();
    // Both remaining calls share object and callback, so the name filter is what tells them apart.
    // The invoke and the wait ran once and have left the queue.
    GetDelayedCallManager().CancelCalls(a->GetInstanceID(), &LogTimedCall, &SameName, FrameCallData("poll"));
    GetDelayedCallManager().CancelCalls(a->GetInstanceID(), &LogTimedCall, &SameName,
                                        FrameCallData("repeat"));
    RunFrame();
    RunFrame();
    EXPECT_THAT(CallLog(), ElementsAre("cleanup poll", "cleanup repeat", "frame 5", "frame 6"));
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}

// A delayed destroy.
void DestroyObjectInFrame(Object* object, void*)
{
    CallLog().push_back("destroy");
    DestroyObjectInternal(object);
}

TEST_F(FrameLoopTest, DestroyingTheManagerClearsItsCallsAndEmptiesItsSlot)
{
    TestProbe* doomed = Produce<TestProbe>();
    int32_t doomedID = doomed->GetInstanceID();
    GetDelayedCallManager().ScheduleCall(&DestroyObjectInFrame, doomedID, nullptr, nullptr,
                                         kDelayedDestroyMode, 5.0f, 0.0f);
    Schedule(*doomed, "coroutine", kCoroutineNextFrameMode, 1.0f);
    Object& manager = GetManagerFromTable(kDelayedCallManagerSlot);
    EXPECT_EQ(manager.GetClassID(), DelayedCallManager::kClassID);
    EXPECT_STREQ(manager.GetName(), "DelayedCallManager");
    CallLog().clear();

    // The manager clears its queue in order of due time as it goes. The coroutine at 1.0 gets just
    // its cleanup, while the destroy at 5.0 runs although it is not due, so the doomed object does
    // not outlive the manager.
    DestroyObjectInternal(&manager);

    EXPECT_THAT(CallLog(),
                ElementsAre("cleanup coroutine", "destroy", "cleanup unregistered with ID", "destructor"));
    EXPECT_EQ(DereferencePPtr(doomedID), nullptr);
    EXPECT_FALSE(HasManagerInSlot(kDelayedCallManagerSlot));
}
} // namespace
