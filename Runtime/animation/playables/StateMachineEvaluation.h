#pragma once
#include "Runtime/animation/playables/StateMachineBehaviourSender.h"
#include "Runtime/animation/vantor/controller/ControllerRecords.h"

#include <cstdint>
#include <utility>

namespace vantor
{
struct ClipBindingSet;
}

// One step of one state machine of a controller: the current state's time (and during a transition the
// next state's) advances, the states' blend trees weigh the clip playables of the layer playables, the
// transitions are tested, triggers consumed, a running transition is advanced, interrupted or completed, and
// the messages due for the states are recorded in the output. The state machine keeps each layer playable
// (a mixer: input 0 the current state's subgraph, input 1 the next state's) in shape, making the playables
// of a state from the input's allocator when the state is connected.

// A clip of the controller replaced by another: the instance IDs of both.
using ClipOverrideIDs = std::pair<int32_t, int32_t>;

struct StateMachineInput
{
    float deltaTime = 0.0f;
    const ClipOverrideIDs* clipOverrides = nullptr;
    uint32_t clipOverrideCount = 0;
    // Its clip entries are indexed by a blend tree leaf's clip index.
    const vantor::ClipBindingSet* clips = nullptr;
    // The playback speed of the whole controller.
    float speed = 1.0f;
    vantor::ValueArray* values = nullptr;
    // Per motion set, its weight in the timing of the state machine.
    const float* motionSetWeights = nullptr;
    // The request record of the layer that owns the state machine.
    vantor::GotoStateInfo* gotoRequest = nullptr;
    // 0 before any evaluation that advanced time, 1 during the first, 2 later.
    uint32_t firstEvaluation = 0;
    // Null when no behaviour is to be told.
    const StateMachineBehaviourSender* sender = nullptr;
    int32_t layerIndex = 0;
    vantor::memory::Allocator* allocator = nullptr;
    // Set when the step makes a playable (its memory is still to be allocated); null when nobody asks.
    bool* graphGrew = nullptr;
};

// The index of the first state any of whose three IDs equals the ID; -1 when none.
int32_t FindStateByID(const vantor::StateMachineConstant& stateMachine, uint32_t id);

void EvaluateStateMachine(const vantor::StateMachineConstant& stateMachine, const StateMachineInput& input,
                          vantor::StateMachineOutput& output, vantor::StateMachineMemory& memory,
                          vantor::StateMachineWorkspace& workspace);
