#pragma once
#include <cstdint>

// The player loop's per-frame timing record, also the frame statistics the present path copies to the app
// shell: sums of machine clock ticks of the timed groups of steps, then the number of fixed steps run. The
// loop adds to it; presenting a frame clears it.
struct PlayerLoopTimings
{
    uint64_t fixedBehaviourTime = 0;
    uint64_t physicsTime = 0;
    // Update and LateUpdate with their hooks.
    uint64_t behaviourTime = 0;
    uint64_t delayedCallTime = 0;
    uint64_t skinningTime = 0;
    uint64_t animationTime = 0;
    uint64_t renderTime = 0;
    int32_t fixedStepCount = 0;
};

// The address of the process's record.
PlayerLoopTimings* GetFrameStats();
