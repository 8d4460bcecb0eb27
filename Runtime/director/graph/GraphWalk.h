#pragma once
#include "Runtime/director/graph/FrameData.h"

#include <cstdint>

class DirectorPlayer;
class Playable;

// What a walk calls for each node it reaches with an accumulated weight above 0.
using PlayableVisit = void (*)(Playable& node, const DirectorFrameData& frame, DirectorPlayer* player,
                               int32_t port);

struct GraphWalkResult
{
    // Changes whenever a reached node's inputs change: input i (i = 1, 2, ...) of every reached node
    // contributes rotate-left(key x 0x106689d45497fdb5, i), the key made of the input's address and creation
    // serial (0 for an empty slot).
    uint64_t topologyHash = 0;
    // Every reached node runs without script.
    bool allNative = true;
};

// Walks the graph from the root (weight 1.0) through its inputs in port order, calling the visit on each
// node whose accumulated weight (the product of the slot weights on its way) is above 0. An input is walked
// when its slot weight is above 0, or, with visitPlayingInputs, when it is playing (so the prepare walk
// reaches playing inputs of weight 0 without preparing them).
GraphWalkResult WalkGraph(Playable& root, PlayableVisit visit, bool visitPlayingInputs,
                          const DirectorFrameData& frame, DirectorPlayer* player, int32_t port);

// The visits of the two walks: PrepareFrame and ProcessFrame of the node.
void PrepareVisit(Playable& node, const DirectorFrameData& frame, DirectorPlayer* player, int32_t port);
void ProcessVisit(Playable& node, const DirectorFrameData& frame, DirectorPlayer* player, int32_t port);
// PrepareFrame of a node that runs without script only: the visit of prepare walks on worker threads, where
// no script callback may run.
void PrepareNativeVisit(Playable& node, const DirectorFrameData& frame, DirectorPlayer* player, int32_t port);

// The prepare walk (PrepareVisit, playing inputs reached) and the process walk (ProcessVisit, weighted
// inputs only).
GraphWalkResult RunPrepareWalk(Playable& root, const DirectorFrameData& frame, DirectorPlayer* player,
                               int32_t port);
void RunProcessWalk(Playable& root, const DirectorFrameData& frame, DirectorPlayer* player, int32_t port);
