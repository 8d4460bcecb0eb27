/*
 * Keeps a graph's clock and pairs the making and freeing of graphs under one memory label.
 */
#include "Runtime/director/player/PlayerGraph.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/time/TimeManager.h"

PlayerGraph::PlayerGraph()
    : players(kMemDirector), roots(kMemDirector), topologyHashes(kMemDirector), outputPorts(kMemDirector)
{
}

void PlayerGraph::AdvanceGraph(double delta)
{
    frame.changeFlags = 0;
    // Without a time manager the graph keeps the time scale it had.
    if (Object* time = FindManagerInTable(kTimeManagerSlot))
        frame.timeScale = static_cast<TimeManager*>(time)->GetTimeScale();
    ++frame.frameCounter;
    // Taken before the delta is added: time 0.125 with delta 0.125 gives previous 0.125 and time
    // 0.25.
    frame.previousTime = frame.time;
    frame.time += delta;
}

float PlayerGraph::DeltaOfMode(float frameDelta, float realTimeDelta) const
{
    switch (timeUpdateMode)
    {
    case kGraphTimeScaled:
    case kGraphTimeScaledByPlayer:
        return frameDelta;
    case kGraphTimeRealTime:
        return realTimeDelta;
    // Manual graphs and unknown modes do not move.
    default:
        return 0.0f;
    }
}

PlayerGraph* NewPlayerGraph()
{
    return OXLEN_NEW(PlayerGraph, kMemDirector);
}

void DeletePlayerGraph(PlayerGraph* graph)
{
    OXLEN_DELETE(graph, kMemDirector);
}
