/*
 * Walks a playable graph depth first, calling a visit on weighted nodes while gathering a hash of
 * the connections and whether all reached nodes run without script. The prepare and process walks
 * share the same recursion and differ in the visit and in whether playing inputs of weight 0 are
 * followed. One state object passes through the whole recursion, so the result covers every node
 * reached.
 */
#include "Runtime/director/graph/GraphWalk.h"

#include "Runtime/director/graph/Playable.h"

#include <bit>

namespace
{
constexpr uint64_t kTopologyHashFactor = 0x106689d45497fdb5ull;
// Spreads the creation serial over the whole word before it meets the address.
constexpr uint64_t kSerialSpread = 0x9e3779b97f4a7c15ull;

// The serial is read only from real nodes, as other slot values must not be dereferenced. It tells
// a new node from a deleted one whose address it reuses.
uint64_t InputKey(const Playable* input)
{
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(input));
    if (!IsRealPlayable(input))
        return address;
    return address ^ (input->GetCreationSerial() * kSerialSpread);
}

struct WalkState
{
    PlayableVisit visit;
    bool visitPlayingInputs;
    const DirectorFrameData& frame;
    DirectorPlayer* player;
    int32_t port;
    GraphWalkResult result;
};

void WalkNode(Playable& node, float weight, WalkState& state)
{
    // Once one scripted node is found the flag stays false and later nodes are not asked.
    if (state.result.allNative)
        state.result.allNative = node.RunsWithoutScript();
    // Below a playing input of weight 0 the product remains 0, so nodes there are hashed but not
    // visited.
    if (weight > 0.0f)
        state.visit(node, state.frame, state.player, state.port);
    // The visit may change the node's inputs: the count and the record are read again for every port.
    for (size_t i = 0; i < node.GetPorts().inputs.size(); ++i)
    {
        const PlayableInput slot = node.GetPorts().inputs[i];
        // Rotating by port makes the order count: swapping two different inputs changes the hash,
        // which a plain XOR would miss.
        state.result.topologyHash ^=
            std::rotl(InputKey(slot.input) * kTopologyHashFactor, static_cast<int>((i + 1) % 64));
        if (!IsRealPlayable(slot.input))
            continue;
        const bool playing = state.visitPlayingInputs && slot.input->GetPlayState() == kPlayStatePlaying;
        // The test uses the slot's own weight, the visit the product: slots of 0.5 and 0.5 in a
        // row give 0.25.
        if (playing || slot.weight > 0.0f)
            WalkNode(*slot.input, slot.weight * weight, state);
    }
}
} // namespace

GraphWalkResult WalkGraph(Playable& root, PlayableVisit visit, bool visitPlayingInputs,
                          const DirectorFrameData& frame, DirectorPlayer* player, int32_t port)
{
    WalkState state{visit, visitPlayingInputs, frame, player, port, GraphWalkResult{}};
    WalkNode(root, 1.0f, state);
    return state.result;
}

void PrepareVisit(Playable& node, const DirectorFrameData& frame, DirectorPlayer*, int32_t)
{
    node.PrepareFrame(frame);
}

// A scripted node is only passed over; the walk still descends into its inputs.
void PrepareNativeVisit(Playable& node, const DirectorFrameData& frame, DirectorPlayer*, int32_t)
{
    if (node.RunsWithoutScript())
        node.PrepareFrame(frame);
}

void ProcessVisit(Playable& node, const DirectorFrameData& frame, DirectorPlayer* player, int32_t port)
{
    node.ProcessFrame(frame, player, port);
}

GraphWalkResult RunPrepareWalk(Playable& root, const DirectorFrameData& frame, DirectorPlayer* player,
                               int32_t port)
{
    return WalkGraph(root, &PrepareVisit, true, frame, player, port);
}

// The result is dropped; this walk skips playing inputs of weight 0, so its hash could differ from
// the prepare walk's for an unchanged graph.
void RunProcessWalk(Playable& root, const DirectorFrameData& frame, DirectorPlayer* player, int32_t port)
{
    WalkGraph(root, &ProcessVisit, false, frame, player, port);
}
