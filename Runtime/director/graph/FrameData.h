#pragma once
#include "Runtime/Mono/ScriptingApi.h"

#include <cstddef>
#include <cstdint>

// The frame data of one player graph, handed to every node's PrepareFrame and ProcessFrame.
struct DirectorFrameData
{
    uint32_t frameCounter = 0;
    // Seconds.
    double time = 0.0;
    double previousTime = 0.0;
    float timeScale = 0.0f;
    // Every node the last prepare walk reached runs without script.
    uint8_t allNative = 1;
    // kTopologyChangedFlag and nothing else so far; cleared by every advance.
    uint32_t changeFlags = 0;
    // The object given to DirectorPlayer::Play, resolved when the graph starts.
    ScriptingObject* userObject = nullptr;
};

// Bit 1 of the change flags: a prepare walk found the graph's topology changed this frame.
constexpr uint32_t kTopologyChangedFlag = 1u << 1;

// The script struct "FrameData" as script callbacks receive it: the frame counter, time, previous time and
// time scale (the script API lays its fields out the same way and asserts these offsets).
struct ScriptFrameData
{
    uint32_t frameCounter;
    double time;
    double previousTime;
    float timeScale;
};
static_assert(offsetof(ScriptFrameData, frameCounter) == 0);
static_assert(offsetof(ScriptFrameData, time) == 8);
static_assert(offsetof(ScriptFrameData, previousTime) == 16);
static_assert(offsetof(ScriptFrameData, timeScale) == 24);
static_assert(sizeof(ScriptFrameData) == 32);

inline ScriptFrameData MakeScriptFrameData(const DirectorFrameData& frame)
{
    return ScriptFrameData{frame.frameCounter, frame.time, frame.previousTime, frame.timeScale};
}
