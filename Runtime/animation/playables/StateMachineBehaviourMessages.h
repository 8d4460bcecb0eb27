#pragma once
#include "Runtime/animation/events/AnimatorRecords.h"
#include "Runtime/animation/playables/StateMachineBehaviourSender.h"

#include <cstdint>

// Delivers the state machine messages to the behaviours the controller lists for a state (by its third ID
// and the layer) or a sub-state-machine (by its ID and the layer), in the controller's order. A disabled or
// destroyed behaviour, or one without a script instance, is passed by; the sending stops once the sender
// turns invalid. A script exception is logged and the next behaviour is still called. Each answers true when
// a method threw.

// OnStateEnter, OnStateExit, OnStateUpdate, OnStateMove or OnStateIK with (Animator, state information,
// layer index), and the controller playable as a fourth argument when the method takes four. A method
// called sets invoked when given.
bool SendStateMessage(const StateMachineBehaviourSender& sender, const AnimatorStateInfo& info,
                      int32_t layerIndex, uint32_t message, bool* invoked = nullptr);
// OnStateMachineEnter or OnStateMachineExit with (Animator, sub-state-machine ID), and the controller
// playable as a third argument when the method takes three.
bool SendStateMachineMessage(const StateMachineBehaviourSender& sender, uint32_t stateMachineID,
                             int32_t layerIndex, uint32_t message);
