#pragma once
#include <cstdint>

// Work a caller hands to the frame: run twice per frame, after the renderer update and after the native
// plug-in messages.
class PlayerLoopWorker
{
public:
    virtual void Run() = 0;

protected:
    ~PlayerLoopWorker() = default;
};

// One frame of the engine on the main thread: time, the fixed-step loop, the behaviour updates, delayed
// calls and coroutines, the module hooks, rendering, the end-of-frame work and the present. A call from
// inside a frame is refused with an error. The player entry passes (false, true, null).
void PlayerLoop(bool noGraphics, bool render, PlayerLoopWorker* worker);

// The cameras, the full-screen canvases and the GUI; with present also ends the frame and presents.
void PlayerRenderFrame(bool present);
// The immediate-mode GUI layer, drawn with sRGB writing off.
void PlayerRenderGUI();
// The coroutines waiting for the end of the frame, then the end-of-frame hook.
void PlayerEndOfFrameCalls();
// Presents the rendered frame and clears the timing record.
void PlayerPresentFrame();
// Presents when the device answered ready (1); when it answered 0, only until a frame was presented once
// (since the last resolution change).
void PlayerPresentAfterRender(int32_t deviceReady);
// The frame's time step.
void PlayerUpdateTime();

// -1 until a script sets it.
int32_t GetTargetFrameRate();
// Stores the rate and has the app shell retime its display link.
void SetTargetFrameRate(int32_t frameRate);
