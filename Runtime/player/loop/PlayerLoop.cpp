/*
 * Runs one frame of the player, from the clock update to the presented image. PlayerLoop advances
 * time and then lets a single guarded pass through, in which input, fixed steps, behaviours,
 * animation, late behaviours, skinning and rendering follow each other in a fixed order with
 * module hooks between them. Optional services are looked up through their slots and skipped when
 * absent. Rendering raises a pending flag that a present or a resolution change lowers, while time
 * sums gather in one shared record that PlayerPresentFrame resets. This state is file-wide and has
 * no lock.
 */
#include "Runtime/player/loop/PlayerLoop.h"

#include "Platform/script_runtime/Heap.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/jobs/JobQueue.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/AbsoluteTime.h"
#include "Runtime/foundation/threads/MainThreadTaskQueue.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/behaviours/BehaviourManagers.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/delayedcalls/DelayedCallModes.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/platform_ios/plugins/PluginMessages.h"
#include "Runtime/player/events/GUIEventManager.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PlayerLoopTimings.h"
#include "Runtime/player/loop/ShellScriptMethods.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"
#include "Runtime/player/services/MeshServices.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/player/services/ScriptBindingServices.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/player/services/TextureServices.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/loading/PreloadQueue.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"

#include <cmath>
#include <initializer_list>

namespace
{
// Frames a temporary render texture may stay unused before the per-frame release frees it.
constexpr int32_t kTemporaryRenderTextureMaximumAge = 15;
// The time scale at or below which time counts as stopped.
constexpr float kStoppedTimeScale = 1e-6f;

// Set while a frame runs.
bool s_InPlayerLoop = false;
// A frame was rendered and not yet presented.
bool s_PendingPresent = false;
// A frame was presented since the start or the last resolution change.
bool s_PresentedOnce = false;
// The frame code does not read this; SetTargetFrameRate stores it and passes it on to the shell.
int32_t s_TargetFrameRate = -1;
// Covers the time since the last PlayerPresentFrame, so frames that end without one add up in the
// same record.
PlayerLoopTimings s_Timings;

// The script side's mouse event messages ("SendMouseEvents.DoSendMouseEvents", skipping the cameras that
// draw into textures), for scenes whose build settings use them.
void SendScriptMouseEvents()
{
    // Three conditions have to hold before the script call: build settings that ask for mouse
    // events, a script manager, and a resolved method.
    const BuildSettings* settings = FindBuildSettings();
    MonoManager* scripts = GetMonoManagerIfExists();
    if (settings == nullptr || !settings->GetUsesOnMouseEvents() || scripts == nullptr)
        return;
    ScriptingMethod method = scripts->GetCommonClasses().sendMouseEventsDoSendMouseEvents;
    if (method == nullptr)
        return;
    constexpr int32_t kSkipTextureCameras = 1;
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddInt(kSkipTextureCameras);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

// Without a graphics device every frame counts as valid.
bool IsDeviceValid()
{
    GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get();
    return device == nullptr || device->IsValidState();
}

// Calls the slots in the order they are listed, which callers rely on to sequence the modules.
void CallHooks(std::initializer_list<int32_t> slots)
{
    for (int32_t slot : slots)
        GetModuleHooks().Call(slot);
}

// Adds the machine clock ticks of its lifetime to one sum of the timing record.
class ScopedTiming
{
public:
    // Holds a reference into the record, not a copy. The record is reset by assignment in place,
    // so a reset during the lifetime leaves the reference valid and the time is then added to the
    // fresh record.
    explicit ScopedTiming(uint64_t& sum) : m_Sum(sum), m_Start(GetAbsoluteTime()) {}
    ~ScopedTiming() { m_Sum += GetAbsoluteTime() - m_Start; }
    ScopedTiming(const ScopedTiming&) = delete;
    ScopedTiming& operator=(const ScopedTiming&) = delete;

private:
    uint64_t& m_Sum;
    uint64_t m_Start;
};

void RunDelayedCalls(uint32_t mode)
{
    ScopedTiming timing(s_Timings.delayedCallTime);
    GetDelayedCallManager().Update(mode);
}

// The cursor is in the window while the mouse lies on the screen, its edges included.
void UpdateMouseInsideScreen(ScreenManager& screen)
{
    const Vector2f& mouse = GetInputManager().GetMousePosition();
    const bool inside = mouse.x >= 0.0f && mouse.x <= static_cast<float>(screen.GetWidth()) &&
                        mouse.y >= 0.0f && mouse.y <= static_cast<float>(screen.GetHeight());
    screen.SetCursorInWindow(inside);
}

// Runs as many fixed steps as the time manager says are due, which may be none. Within a step,
// scripts act before the simulation and the fixed delayed calls come after it.
void RunFixedSteps(TimeManager& time)
{
    int32_t steps = 0;
    while (time.StepFixedTime())
    {
        ++steps;
        // Skips the work but not the loop: the fixed clock still catches up and the step is still
        // counted while the world is not playing.
        if (!IsWorldPlaying())
            continue;
        CallHooks({kHookPlayablesFixedStepStart});
        // Transforms are handed to physics on the first step only. With three steps due, this hook
        // runs once and the physics step hooks run three times.
        if (steps == 1)
            CallHooks({kHookPhysicsWriteTransforms});
        if (IAudio* audio = GetAudioModule())
            audio->FixedStep();
        {
            ScopedTiming timing(s_Timings.fixedBehaviourTime);
            GetFixedBehaviourManager().Update();
            CallHooks({kHookPlayablesFixedBehaviours});
        }
        {
            ScopedTiming timing(s_Timings.animationTime);
            CallHooks({kHookAnimationUpdate});
        }
        {
            ScopedTiming timing(s_Timings.physicsTime);
            CallHooks({kHookPhysicsFixedStep, kHookPhysics2DFixedStep});
        }
        CallHooks({kHookPlayablesAfterPhysics});
        RunDelayedCalls(kDelayedCallFixed);
    }
    s_Timings.fixedStepCount += steps;
}

void UpdateNetworkManagers()
{
    for (int32_t slot : {kNetworkManagerSlot, kMasterServerInterfaceSlot})
    {
        // The cast relies on these two slots holding game managers; an empty slot is passed over.
        if (Object* manager = FindManagerInTable(slot))
            static_cast<GameManager*>(manager)->Update();
    }
}

// The networking assembly's per-frame static method of "NetworkIdentity", when an image provides it.
void CallNetworkIdentityUpdate()
{
    MonoManager* scripts = GetMonoManagerIfExists();
    if (scripts == nullptr || scripts->GetCommonClasses().networkIdentityStaticUpdate == nullptr)
        return;
    ScriptingInvocation invocation(scripts->GetCommonClasses().networkIdentityStaticUpdate);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

// The frame after the recursion guard; every return leaves the guard to the caller.
void RunGuardedFrame(bool noGraphics, bool render, PlayerLoopWorker* worker)
{
    CallHooks({kHookAfterRecursionGuard});

    GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get();
    // A null device counts as valid, so the second operand is never reached without a device. A
    // device that is invalid gets one chance to recover here before the frame is given up.
    if (!IsDeviceValid() && !device->HandleInvalidState())
    {
        ReportString("Skipped frame because GfxDevice is in invalid state (device lost)", kReportLog);
        return;
    }
    // Asked once and used to the end of the frame, where it decides on presenting and on the
    // statistics reset. Without a device it is 1, the ready answer.
    const int32_t deviceReady = device != nullptr ? device->IsReadyToRender() : 1;
    CallHooks({kHookAfterReadyQuery});

    ScreenManager* screen = GetScreenManager();
    if (!noGraphics && screen != nullptr)
        UpdateMouseInsideScreen(*screen);

    // When the device is not ready, an image left over from an earlier frame is presented now,
    // before new rendering starts.
    if (deviceReady != 1)
    {
        if (!noGraphics && s_PendingPresent)
            PlayerPresentFrame();
        if (device != nullptr)
            device->ResetFrameStats();
    }

    UpdateAllWebStreamDecoders();
    GetPreloadQueue().IntegrateFrame();

    // This pointer, like the device's, is kept for the rest of the frame, so the service must not
    // go away before the last use below.
    RenderingServices* rendering = ServiceSlot<RenderingServices>::Get();
    if (render && rendering != nullptr)
        rendering->BeginRendererSceneFrame();
    TextureServices* textures = ServiceSlot<TextureServices>::Get();
    if (textures != nullptr)
        textures->ReleaseTemporaryRenderTextures(kTemporaryRenderTextureMaximumAge);
    CallHooks({kHookTextGeneratorCleanup, kHookCanvasUpdate});

    InputManager& input = GetInputManager();
    if (IsWorldPlaying())
        input.BeginFrame();
    RunDelayedCalls(kDelayedCallFrameStart);
    TimeManager& time = GetTimeManager();
    // Compared by magnitude: scales of 0 and 0.0000005 count as stopped, 0.01 does not. The hook
    // runs ahead of the fixed steps.
    if (std::fabs(time.GetTimeScale()) <= kStoppedTimeScale)
        CallHooks({kHookPhysicsTimeStopped});
    InvokeDeferredShellScriptMethods();
    DispatchDeferredShellEvents();
    GetMainThreadTaskQueue().RunQueuedTasks();
    CallHooks({kHookPlayablesPrepareFrame});

    RunFixedSteps(time);

    if (IsWorldPlaying())
        CallHooks({kHookPhysicsInterpolate, kHookPhysics2DInterpolate});
    // Taken before the GUI handles input, so the end of the frame can tell a text field that took
    // the input during this frame from one that already had it.
    const bool textFieldInputBefore = input.GetTextFieldInput();
    CallHooks({kHookGUIInputEvents});
    if (IsPlayerScriptRuntimeRunning())
        script_runtime::RunPendingFinalizers();
    if (IsWorldPlaying())
        SendScriptMouseEvents();
    CallHooks({kHookAfterMouseEvents, kHookTreeWind});

    {
        // The late behaviours add to this same sum further down, so behaviourTime covers both
        // passes and the hooks inside their scopes.
        ScopedTiming timing(s_Timings.behaviourTime);
        GetBehaviourManager().Update();
        CallHooks({kHookPlayablesUpdate});
    }
    RunDelayedCalls(kDelayedCallAfterUpdate);
    CallHooks({kHookAfterUpdateDelayedCalls});

    if (IsWorldPlaying())
    {
        {
            ScopedTiming timing(s_Timings.animationTime);
            // The animation hook sits between the two playables hooks and is the same slot that
            // each fixed step calls, so its function runs several times in a frame with fixed
            // steps.
            CallHooks({kHookPlayablesBeforeAnimation, kHookAnimationUpdate, kHookPlayablesAfterAnimation});
        }
        UpdateNetworkManagers();
        CallNetworkIdentityUpdate();
    }
    CallHooks({kHookAfterNetwork});

    {
        ScopedTiming timing(s_Timings.behaviourTime);
        GetLateBehaviourManager().Update();
        CallHooks({kHookCanvasUpdate, kHookCanvasSecondPass, kHookCanvasWillRender,
                   kHookAfterCanvasWillRender, kHookLateEnd, kHookPlayablesLateEnd});
    }
    // The mode that ran after the behaviours runs a second time, now behind the late behaviours
    // and the canvas hooks.
    RunDelayedCalls(kDelayedCallAfterUpdate);

    // The pointer is used again for RenderStep below, so the audio module has to stay registered
    // and alive in between.
    IAudio* audio = GetAudioModule();
    if (audio != nullptr)
        audio->LateStep();
    CallHooks({kHookParticles});
    // Validity is asked again before each block that needs the device, since work done earlier in
    // the frame can change it.
    if (render && IsDeviceValid())
        CallHooks({kHookPhysicsFrameEnd});
    CallHooks({kHookAfterPhysicsFrameEnd});

    if (ProceduralTextureWork* procedural = ServiceSlot<ProceduralTextureWork>::Get())
        procedural->UpdateProceduralWork(false);
    if (rendering != nullptr)
        rendering->UpdateAllRenderers();
    CallHooks({kHookGlobalIllumination});
    // The worker gets two turns per frame: here, after the renderers are updated, and again after
    // plugin messages and the update manager.
    if (worker != nullptr)
        worker->Run();

    if (render && IsDeviceValid())
    {
        // Skinning comes before the render block so that the cameras draw this frame's deformed
        // vertices.
        ScopedTiming timing(s_Timings.skinningTime);
        if (MeshServices* meshes = ServiceSlot<MeshServices>::Get())
            meshes->UpdateAllSkinnedMeshes();
    }

    DeliverPluginMessages(GetPluginMessageQueue());
    GetUpdateManager().Update();
    if (worker != nullptr)
        worker->Run();

    if (render && IsDeviceValid())
    {
        if (audio != nullptr)
            audio->RenderStep();
        CallHooks({kHookPlayablesAfterAudio});
    }

    CallHooks({kHookCanvasWithoutCamera});
    if (JobQueue* jobs = GetJobQueue())
        jobs->RunOneJobIfAny();
    CallHooks({kHookCanvasWithCamera});

    if (render)
    {
        // This scope also encloses the present, which resets the record. When a frame is
        // presented, its render time is therefore added after the reset and shows up in the next
        // record.
        ScopedTiming timing(s_Timings.renderTime);
        if (!noGraphics)
            PlayerRenderFrame(false);
        else if (rendering != nullptr)
            rendering->RenderCamerasOffline();
        // PlayerRenderFrame(false) leaves the device frame open, so end-of-frame calls run after
        // the cameras and GUI but before EndFrame and the present. They also run for offline
        // rendering.
        PlayerEndOfFrameCalls();
        if (!noGraphics)
        {
            if (device != nullptr)
                device->EndFrame();
            PlayerPresentAfterRender(deviceReady);
        }
    }

    if (rendering != nullptr)
        rendering->EndRendererSceneFrame();
    // A new resolution drops any image still waiting and clears s_PresentedOnce, so the next
    // rendered frame is presented even if the device answers 0.
    if (screen != nullptr && screen->ApplyPendingResolution())
    {
        s_PendingPresent = false;
        s_PresentedOnce = false;
    }

    input.EndFrame();
    GetGUIEventManager().Clear();
    if (ShaderServices* shaders = ServiceSlot<ShaderServices>::Get())
        shaders->EndOfFrame();
    // True only when a text field took the input during this frame; the axes are then cleared so
    // that earlier key state does not carry on beside the typing.
    if (!textFieldInputBefore && input.GetTextFieldInput())
        input.ResetInputAxes();

    GetMemoryManager().PerFrameUpdate();
    if (ScriptBindingServices* bindings = ServiceSlot<ScriptBindingServices>::Get())
        bindings->HandOverSocialReport();

    if (device != nullptr)
    {
        device->EndDynamicVBOFrame();
        // A frame that was not ready had its statistics reset at the start; a ready one is reset
        // here, after all its work has been counted.
        if (deviceReady == 1)
            device->ResetFrameStats();
    }
}
} // namespace

void PlayerLoop(bool noGraphics, bool render, PlayerLoopWorker* worker)
{
    // Time and the two hooks come before the guard, so they run on a nested call too. Only the
    // frame itself is turned away.
    PlayerUpdateTime();
    CallHooks({kHookAfterTimeFirst, kHookAfterTimeSecond});
    if (s_InPlayerLoop)
    {
        ErrorString("PlayerLoop called recursively!");
        return;
    }
    s_InPlayerLoop = true;
    RunGuardedFrame(noGraphics, render, worker);
    s_InPlayerLoop = false;
}

// Draws the cameras, the full-screen canvas and the GUI. With present false the device frame stays
// open and s_PendingPresent stays set, and the caller has to end the frame and present it.
void PlayerRenderFrame(bool present)
{
    GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get();
    if (!IsDeviceValid() && !device->HandleInvalidState())
    {
        ReportString("Skipped rendering frame because GfxDevice is in invalid state (device lost)",
                     kReportLog);
        return;
    }
    if (RenderingServices* rendering = ServiceSlot<RenderingServices>::Get())
        rendering->RenderCameras();
    // Opens a frame only if none is open after the cameras, so the canvas and GUI below draw
    // inside exactly one.
    if (device != nullptr && !device->IsInsideFrame())
        device->BeginFrame();
    CallHooks({kHookCanvasFullScreen});

    ScreenManager* screen = GetScreenManager();
    if (screen != nullptr && screen->IsStereoscopic())
    {
        // The GUI is drawn once per eye, to target 0 and then 1, and the target goes back to 0 for
        // whatever draws next.
        for (int32_t eye = 0; eye < 2; ++eye)
        {
            if (device != nullptr)
                device->SetStereoTarget(eye);
            PlayerRenderGUI();
        }
        if (device != nullptr)
            device->SetStereoTarget(0);
    }
    else
        PlayerRenderGUI();

    if (device != nullptr)
        device->SyncAsyncJobs();
    s_PendingPresent = true;
    if (present)
    {
        // Presents directly instead of through PlayerPresentFrame, so the timing record is left
        // running.
        if (device != nullptr)
        {
            device->EndFrame();
            device->PresentToScreen();
        }
        s_PendingPresent = false;
    }
}

void PlayerRenderGUI()
{
    GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get();
    if (device == nullptr)
    {
        CallHooks({kHookGUIRepaint});
        return;
    }
    // With sRGB writing off, GUI colours reach the target without linear-to-sRGB encoding. The
    // former setting is put back because later drawing may depend on it.
    const bool sRGBWrite = device->GetSRGBWrite();
    device->SetSRGBWrite(false);
    CallHooks({kHookGUIRepaint});
    device->SetSRGBWrite(sRGBWrite);
}

void PlayerEndOfFrameCalls()
{
    // Called directly and not through RunDelayedCalls, so this time is not part of
    // delayedCallTime; within the loop it falls under renderTime.
    GetDelayedCallManager().Update(kDelayedCallEndOfFrame);
    CallHooks({kHookEndOfFrameCalls});
}

void PlayerPresentFrame()
{
    if (GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get())
        device->PresentToScreen();
    s_PendingPresent = false;
    s_Timings = PlayerLoopTimings();
}

void PlayerPresentAfterRender(int32_t deviceReady)
{
    // An answer of 1 always presents. An answer of 0 presents only while s_PresentedOnce is false,
    // so of two such frames after the start the first is shown and the second stays pending until
    // a later frame presents it. Other values present nothing here.
    if (deviceReady == 1 || (deviceReady == 0 && !s_PresentedOnce))
        PlayerPresentFrame();
    s_PresentedOnce = true;
}

void PlayerUpdateTime()
{
    GetTimeManager().Update();
}

int32_t GetTargetFrameRate()
{
    return s_TargetFrameRate;
}

void SetTargetFrameRate(int32_t frameRate)
{
    // The value is neither checked nor compared with the old one, so each call reaches the shell.
    s_TargetFrameRate = frameRate;
    ShellCallbackFramerateChange(frameRate);
}

PlayerLoopTimings* GetFrameStats()
{
    // Points at the live record: the address stays good, but the sums change during a frame and
    // drop to their initial values at a present.
    return &s_Timings;
}
