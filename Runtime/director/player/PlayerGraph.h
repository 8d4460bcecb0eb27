#pragma once
#include "Runtime/director/graph/FrameData.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

class DirectorPlayer;
class Playable;

// How a graph's time advances: 0 and 1 by the scaled frame delta, 2 by the real-time delta, 3 only by its
// owner (the manager neither advances nor walks it).
enum GraphTimeUpdateMode : int32_t
{
    kGraphTimeScaled = 0,
    kGraphTimeScaledByPlayer = 1,
    kGraphTimeRealTime = 2,
    kGraphTimeManual = 3,
};

constexpr uint32_t kDirectorPhaseCount = 7;
constexpr uint32_t kDefaultDirectorPhase = 2;

// The graph of one DirectorPlayer::Play: its bindings (normally one: the player and the root it bound), its
// time and frame data and the phase it is walked in. Made by the player, freed by the DirectorManager once
// released (or by the player itself when no manager exists).
struct PlayerGraph
{
    PlayerGraph();

    // One advance: change flags cleared, the time manager's time scale taken, frame counter + 1, the time
    // moved on by the delta.
    void AdvanceGraph(double delta);
    // The delta of the graph's mode from the frame's captured deltas.
    float DeltaOfMode(float frameDelta, float realTimeDelta) const;

    int32_t timeUpdateMode = kGraphTimeScaled;
    dynamic_array<DirectorPlayer*> players;
    dynamic_array<Playable*> roots;
    dynamic_array<uint64_t> topologyHashes;
    dynamic_array<int32_t> outputPorts;
    DirectorFrameData frame;
    uint32_t phase = kDefaultDirectorPhase;
    bool started = false;
    bool released = false;
    ScriptingGCHandle userObjectHandle = 0;
};

PlayerGraph* NewPlayerGraph();
void DeletePlayerGraph(PlayerGraph* graph);
