#pragma once
#include <cstdint>

// When a delayed call may run: the passes of the frame whose mode shares a bit with the call's.
enum DelayedCallMode : uint32_t
{
    // The pass after each fixed step; the due time is measured on the fixed-step clock.
    kDelayedCallFixed = 1,
    // The passes after the update and after the late update; the due time is on the frame clock.
    kDelayedCallAfterUpdate = 2,
    // The pass at the start of the frame.
    kDelayedCallFrameStart = 4,
    // Not before the next frame (also after each repeat).
    kDelayedCallNextFrame = 8,
    // The pass after a level finished loading.
    kDelayedCallAfterLevelLoad = 16,
    // The pass at the end of the frame.
    kDelayedCallEndOfFrame = 32,
    // Runs once more when the queue is cleared, while its object is alive.
    kDelayedCallRunOnClear = 64,
};

// The modes of the engine's schedulers.
// A delayed destroy: due after its time in the fixed or after-update passes, and done on clear too.
constexpr uint32_t kDelayedDestroyMode = kDelayedCallFixed | kDelayedCallAfterUpdate | kDelayedCallRunOnClear;
// A script behaviour's first Start: due at once, in the first frame-start, fixed or after-update pass.
constexpr uint32_t kFirstStartMode = kDelayedCallFixed | kDelayedCallAfterUpdate | kDelayedCallFrameStart;
constexpr float kFirstStartDelay = -10.0f;
// A script's Invoke and InvokeRepeating (delay and rate from the script).
constexpr uint32_t kInvokeMode = kDelayedCallFixed | kDelayedCallAfterUpdate;
// A coroutine waiting for seconds (delay: the seconds), or resumed next frame after any other yield
// (delay 0).
constexpr uint32_t kCoroutineNextFrameMode = kDelayedCallAfterUpdate | kDelayedCallNextFrame;
// A coroutine waiting for the next fixed step (delay 0).
constexpr uint32_t kCoroutineFixedUpdateMode = kDelayedCallFixed;
// A coroutine waiting for the end of the frame.
constexpr uint32_t kCoroutineEndOfFrameMode = kDelayedCallEndOfFrame;
constexpr float kCoroutineEndOfFrameDelay = -1.0f;
// A coroutine waiting for a web request: polls once per frame (delay 0) until it cancels itself.
constexpr uint32_t kWebRequestPollMode = kDelayedCallAfterUpdate | kDelayedCallNextFrame;
constexpr float kWebRequestPollInterval = -1.0f;
