#pragma once
#include <cstdint>

// The statistics record the graphics device passes with each present request; the shell passes it on and
// reads none of it.
struct OxlenFrameStats
{
    // The frame timing counters: the engine keeps no frame timing record of its own, so they stay 0.
    uint64_t frameTimings[8];
    uint64_t dynamicBatchTime;
    int32_t batches;
    int32_t drawCalls;
    // The rendering pipeline's elapsed clock ticks.
    uint64_t pipelineTicks;
    int32_t primitives;
    int32_t vertices;
    // The shell's own value, which no code of the device writes.
    int32_t shellValue;
    uint64_t pipelineTicks2;
    int32_t dynamicBatches;
    int32_t dynamicBatchedObjects;
    int32_t dynamicBatchedPrimitives;
    int32_t dynamicBatchedVertices;
    int32_t staticBatches;
    int32_t staticBatchedDraws;
    int32_t staticBatchedPrimitives;
    int32_t staticBatchedVertices;
};
