/*
 * Runs player frames against a fixture in which hooks, managers and services write to one shared
 * log, and checks the order or presence of the entries. FillAllHooks makes each hook that runs
 * show up as "slot N", and OnHook adds a function that acts in the middle of a frame. The log
 * grows from frame to frame, so a test that looks at one frame alone clears it first. The tests
 * also change the device's state, the time scale and the input before a frame to see which steps
 * drop out or move.
 */
#include "Runtime/foundation/threads/MainThreadTaskQueue.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/player/loop/PlayerLoopTimings.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/PlayerLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

namespace
{
// Shows in the log when the loop updates the manager in a slot. One class serves for two slots,
// told apart by the name.
class NetworkManagerStandIn : public GlobalGameManager
{
public:
    explicit NetworkManagerStandIn(const char* name)
        : GlobalGameManager(kMemBaseObject, kCreateObjectDefault), m_Name(name)
    {
    }
    void Update() override { PlayerLoopTest::Log(std::string(m_Name) + " Update"); }

private:
    // Not owned: the text has to outlive the object, as the string literals passed here do.
    const char* m_Name;
};

// Logs each call, so a frame's log shows how often and where the loop runs its worker.
class RecordingWorker : public PlayerLoopWorker
{
public:
    void Run() override { PlayerLoopTest::Log("Worker"); }
};

void LogTask(void*)
{
    PlayerLoopTest::Log("Task");
}

// The entries of one fixed step. Slot 6 appears only in the first step of a frame, so a frame of
// three steps has it once.
std::vector<std::string> FixedStep(bool first)
{
    std::vector<std::string> step = {"slot 31"};
    if (first)
        step.push_back("slot 6");
    for (const char* entry : {"Audio FixedStep", "FixedUpdate", "slot 25", "slot 10", "slot 2", "slot 8",
                              "slot 28", "DelayedCalls 1"})
        step.push_back(entry);
    return step;
}

// Starts at -1, which no count of steps can be, so a hook that never ran fails the test. It is a
// global because the hook function takes no arguments.
int32_t s_FixedStepsSeenAtEndOfFrame = -1;

// Reads the count during the frame, since the frame's end sets it back to 0.
void NoteTimings()
{
    s_FixedStepsSeenAtEndOfFrame = GetFrameStats()->fixedStepCount;
}

TEST_F(PlayerLoopTest, AFrameRunsEveryStepAndHookInOrder)
{
    FillAllHooks();
    // The hook keeps its own "slot" entry in the log; the function runs in addition.
    OnHook(kHookEndOfFrameCalls, &NoteTimings);
    NetworkManagerStandIn network("NetworkManager");
    NetworkManagerStandIn masterServer("MasterServerInterface");
    SetManagerInSlot(kNetworkManagerSlot, &network);
    SetManagerInSlot(kMasterServerInterfaceSlot, &masterServer);
    GetMainThreadTaskQueue().Queue(&LogTask, nullptr);
    RaiseDeferredShellEvent(kDeferredDisplaysChanged);
    RecordingWorker worker;

    // Three fixed steps behind: the frame advances three steps and a bit.
    Frame(3 * kFixedStep + 0.01, &worker);
    // The frame took the shell's script event (no script runtime runs to hear it).
    EXPECT_FALSE(IsDeferredShellEventRaised(kDeferredDisplaysChanged));
    // The slots point at local objects, so they are emptied before those go out of scope.
    SetManagerInSlot(kNetworkManagerSlot, nullptr);
    SetManagerInSlot(kMasterServerInterfaceSlot, nullptr);

    // What runs once before the fixed steps. The queued task comes here, after the first delayed
    // calls, so its effects are in place for the first fixed step.
    std::vector<std::string> expected = {"slot 18",
                                         "slot 17",
                                         "slot 37",
                                         "slot 34",
                                         "BeginRendererSceneFrame",
                                         "ReleaseTemporaryRenderTextures 15",
                                         "slot 19",
                                         "slot 14",
                                         "DelayedCalls 4",
                                         "Task",
                                         "slot 30"};
    // Three steps give 10 + 9 + 9 entries, the extra one being slot 6.
    for (bool first : {true, false, false})
    {
        const std::vector<std::string> step = FixedStep(first);
        expected.insert(expected.end(), step.begin(), step.end());
    }
    // What runs once after the fixed steps. Slots 10 and 14 come up a second time here, and the
    // worker runs twice: before the skinned meshes and after the generic update.
    for (const char* entry : {"slot 3",
                              "slot 7",
                              "slot 41",
                              "slot 0",
                              "slot 32",
                              "Update",
                              "slot 23",
                              "DelayedCalls 2",
                              "slot 1",
                              "slot 26",
                              "slot 10",
                              "slot 27",
                              "NetworkManager Update",
                              "MasterServerInterface Update",
                              "slot 20",
                              "LateUpdate",
                              "slot 14",
                              "slot 15",
                              "slot 16",
                              "slot 36",
                              "slot 38",
                              "slot 24",
                              "DelayedCalls 2",
                              "Audio LateStep",
                              "slot 22",
                              "slot 5",
                              "slot 21",
                              "UpdateProceduralTextures",
                              "UpdateAllRenderers",
                              "slot 33",
                              "Worker",
                              "UpdateAllSkinnedMeshes",
                              "GenericUpdate",
                              "Worker",
                              "Audio RenderStep",
                              "slot 29",
                              "slot 11",
                              "slot 12",
                              "RenderCameras",
                              "BeginFrame",
                              "slot 13",
                              "SetSRGBWrite off",
                              "slot 40",
                              "SetSRGBWrite on",
                              "SyncAsyncJobs",
                              "DelayedCalls 32",
                              "slot 39",
                              "EndFrame",
                              "PresentToScreen",
                              "EndRendererSceneFrame",
                              "ShaderEndOfFrame",
                              "HandOverSocialReport",
                              "EndDynamicVBOFrame",
                              "ResetFrameStats"})
        expected.push_back(entry);
    // The whole log is compared, so an added, lost or moved step fails the test and this list has
    // to change with the loop.
    EXPECT_THAT(log, ElementsAreArray(expected));

    // The record held the frame's fixed steps until the present cleared it.
    EXPECT_EQ(s_FixedStepsSeenAtEndOfFrame, 3);
    const PlayerLoopTimings* timings = GetFrameStats();
    EXPECT_EQ(timings->fixedStepCount, 0);
    // One sum checks that all three times were cleared together with the step count.
    EXPECT_EQ(timings->fixedBehaviourTime + timings->behaviourTime + timings->delayedCallTime, 0u);
}

// Calls the loop from inside a hook, while the outer frame is still running.
void EnterLoopAgain()
{
    PlayerLoop(false, true, nullptr);
}

TEST_F(PlayerLoopTest, ANestedFrameIsRefusedAndTheOuterFrameCompletes)
{
    FillAllHooks();
    OnHook(kHookPlayablesUpdate, &EnterLoopAgain);
    ConsoleCapture console;
    Frame(kFixedStep);
    EXPECT_TRUE(console.Contains("PlayerLoop called recursively!")) << console.All();
    // Exactly one message: the refusal is reported once and the outer frame adds nothing.
    EXPECT_EQ(console.Texts().size(), 1u);
    // The nested call advanced time and ran the two hooks before the guard, nothing after it.
    const auto nested = std::find(log.begin(), log.end(), "slot 23");
    // An assertion, because the lines below read through the iterator.
    ASSERT_NE(nested, log.end());
    EXPECT_EQ(*(nested + 1), "slot 18");
    EXPECT_EQ(*(nested + 2), "slot 17");
    // In an ordinary frame this entry follows slot 23 directly. Slots 18 and 17 in between come
    // from the nested call, and from here the outer frame goes on.
    EXPECT_EQ(*(nested + 3), "DelayedCalls 2");
    EXPECT_EQ(log.back(), "ResetFrameStats");

    // The outer frame cleared the guard.
    OnHook(-1, nullptr);
    // With the function removed the next frame does not nest. Had the guard stayed set, this frame
    // would be refused with the same message and would not reach ResetFrameStats.
    console.Clear();
    log.clear();
    Frame(kFixedStep);
    EXPECT_FALSE(console.Contains("recursively"));
    EXPECT_EQ(log.back(), "ResetFrameStats");
}

TEST_F(PlayerLoopTest, StoppedTimeCallsItsHookAndRunsNoFixedStepOnceCaughtUp)
{
    FillAllHooks();
    Frame(kFixedStep);
    EXPECT_THAT(log, Not(Contains("slot 4")));
    time->SetTimeScale(0.0f);
    Frame(kFixedStep);
    // The first frame at scale 0 may still run a step left over from before, so its entries are
    // dropped and only the second one is checked.
    log.clear();
    Frame(kFixedStep);
    EXPECT_THAT(log, Contains("slot 4"));
    EXPECT_THAT(log, Not(Contains("FixedUpdate")));
    // Contains compares whole entries, so neither "FixedUpdate" nor "LateUpdate" can stand in for
    // "Update".
    EXPECT_THAT(log, Contains("Update"));
}

TEST_F(PlayerLoopTest, AFrameRenderedWhileTheDeviceIsNotReadyIsPresentedAtTheStartOfTheNext)
{
    services.ready = 0;
    Frame(kFixedStep);
    // The statistics are reset at the start; the frame was presented once before, so it stays pending.
    EXPECT_EQ(log.front(), "ResetFrameStats");
    EXPECT_THAT(log, Not(Contains("PresentToScreen")));
    // A frame on a ready device would go on to ResetFrameStats after this entry.
    EXPECT_EQ(log.back(), "EndDynamicVBOFrame");

    log.clear();
    Frame(kFixedStep);
    ASSERT_GE(log.size(), 2u);
    // The only present of this frame comes ahead of the statistics reset, so it shows the frame
    // before; the frame adds none of its own at its end.
    EXPECT_EQ(log[0], "PresentToScreen");
    EXPECT_EQ(log[1], "ResetFrameStats");
    EXPECT_EQ(std::count(log.begin(), log.end(), "PresentToScreen"), 1);

    // A resolution change forgets the presented frame: the next frame not ready presents once.
    GetScreenManager()->RequestResolution(800, 600, -1, -1);
    // The frame that takes up the new resolution is not checked; its log is cleared and the one
    // after it counts.
    Frame(kFixedStep);
    log.clear();
    Frame(kFixedStep);
    EXPECT_EQ(std::count(log.begin(), log.end(), "PresentToScreen"), 1);
    // This time the single present comes later in the frame, not as the leftover of the previous
    // one.
    EXPECT_NE(log.front(), "PresentToScreen");
}

TEST_F(PlayerLoopTest, ALostDeviceSkipsTheFrameAfterTheTimeStep)
{
    FillAllHooks();
    services.valid = false;
    ConsoleCapture console;
    const int32_t frames = time->GetFrameCount();
    Frame(kFixedStep);
    // Time moves on although the frame is skipped, so the frame count still rises by one.
    EXPECT_EQ(time->GetFrameCount(), frames + 1);
    EXPECT_TRUE(console.Contains("Skipped frame because GfxDevice is in invalid state (device lost)"));
    EXPECT_EQ(console.Texts().at(0).level, kConsoleLog);
    // The frame begins as usual, but HandleInvalidState stands where slot 34 would follow, and
    // nothing runs after it.
    EXPECT_THAT(log, ElementsAreArray({"slot 18", "slot 17", "slot 37", "HandleInvalidState"}));

    // A device that recovers runs the frame.
    services.recovers = true;
    // Set again so that this frame also meets an invalid device and has to pass through the
    // recovery.
    services.valid = false;
    log.clear();
    Frame(kFixedStep);
    EXPECT_EQ(log.back(), "ResetFrameStats");
}

void FocusTextField()
{
    GetInputManager().SetTextFieldInput(true);
}

TEST_F(PlayerLoopTest, ATextFieldFocusedDuringAFrameResetsTheAxesAtItsEndOnly)
{
    FillAllHooks();
    OnHook(kHookPlayablesUpdate, &FocusTextField);
    input->SetKeyState(32, true);
    Frame(kFixedStep);
    // The field got the focus during this frame, so the key pressed before it is released by the
    // time the frame returns.
    EXPECT_FALSE(input->GetKey(32));

    // The hook sets the focus again in this frame, but the field already has it. Without a change
    // there is no reset and the key stays down.
    input->SetKeyState(32, true);
    Frame(kFixedStep);
    EXPECT_TRUE(input->GetKey(32));
}

TEST_F(PlayerLoopTest, WithoutModulesBehavioursDelayedCallsAndThePresentRun)
{
    // FillAllHooks is not called here, so no module has registered a hook.
    Frame(kFixedStep);
    EXPECT_THAT(log, Contains("FixedUpdate"));
    EXPECT_THAT(log, Contains("Update"));
    EXPECT_THAT(log, Contains("LateUpdate"));
    EXPECT_THAT(log, Contains("DelayedCalls 32"));
    EXPECT_THAT(log, Contains("PresentToScreen"));
    // rfind with position 0 can match only at the start: it gives 0 for an entry that begins with
    // "slot" and npos for others.
    for (const std::string& entry : log)
        EXPECT_NE(entry.rfind("slot", 0), 0u) << entry;
}

TEST_F(PlayerLoopTest, TheMouseOnTheScreenEdgeIsInTheWindow)
{
    const struct
    {
        float x;
        float y;
        // Both ends of each range count as inside: 0 and 640 across, 0 and 480 down. One pixel
        // further is outside.
        bool inside;
    } cases[] = {{640, 480, true}, {0, 0, true}, {-1, 10, false}, {641, 10, false}, {10, 481, false}};
    for (const auto& c : cases)
    {
        input->SetMousePosition(Vector2f(c.x, c.y));
        // The flag is read after a frame, because the frame works it out from the mouse position.
        Frame(kFixedStep);
        EXPECT_EQ(GetScreenManager()->GetCursorInWindow(), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(PlayerLoopTest, AStereoscopicScreenDrawsTheGUIOncePerEyeWithSRGBWritingOff)
{
    FillAllHooks();
    screen.Get().stereoscopic = true;
    // Rendering is called directly, without the loop around it, so the device is put inside a
    // frame by hand. The log accordingly has an EndFrame but no BeginFrame.
    services.insideFrame = true;
    PlayerRenderFrame(true);
    // The cameras and slot 13 run once and only slot 40 is repeated, with its own pair of sRGB
    // switches for each eye. The target returns to 0 before the jobs are synchronised and the
    // frame ends.
    EXPECT_THAT(log, ElementsAreArray({"RenderCameras", "slot 13", "SetStereoTarget 0", "SetSRGBWrite off",
                                       "slot 40", "SetSRGBWrite on", "SetStereoTarget 1", "SetSRGBWrite off",
                                       "slot 40", "SetSRGBWrite on", "SetStereoTarget 0", "SyncAsyncJobs",
                                       "EndFrame", "PresentToScreen"}));
}

TEST_F(PlayerLoopTest, TheTargetFrameRateRetimesTheDisplayLink)
{
    EXPECT_EQ(GetTargetFrameRate(), -1);
    SetTargetFrameRate(30);
    EXPECT_EQ(GetTargetFrameRate(), 30);
    EXPECT_THAT(log, ElementsAreArray({"CallbackFramerateChange 30"}));
    // The rate is set through a free function and not held by the fixture, so it goes back to the
    // -1 that this test expects at its start.
    SetTargetFrameRate(-1);
}

TEST_F(PlayerLoopTest, ATaskQueuedByAnotherThreadRunsInTheNextFrame)
{
    std::thread worker([] { GetMainThreadTaskQueue().Queue(&LogTask, nullptr); });
    // Joining first ensures that the task is in the queue before the frame starts, so the count
    // below does not depend on timing.
    worker.join();
    Frame(kFixedStep);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Task"), 1);
    log.clear();
    Frame(kFixedStep);
    // A task leaves the queue when it runs, so the second frame does not repeat it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Task"), 0);
}
} // namespace
