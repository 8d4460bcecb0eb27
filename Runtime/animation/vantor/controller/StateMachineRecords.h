#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/blob/OffsetPtr.h"
#include "Runtime/animation/vantor/controller/BlendTree.h"
#include "Runtime/animation/vantor/controller/ControllerConstant.h"
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <cstdint>

class AnimationPlayable;

// The records one state machine of a controller instance keeps: its memory (part of the controller memory
// blob), its output of one step and its workspace with the blend tree records of each motion set.
namespace vantor
{
// The state machine behaviour messages due for a state, one bit per method.
enum StateMachineMessage : uint32_t
{
    kStateMessageEnter = 1,
    kStateMessageExit = 2,
    kStateMessageUpdate = 4,
    kStateMessageMove = 8,
    kStateMessageIK = 16,
    kStateMessageMachineEnter = 32,
    kStateMessageMachineExit = 64,
    // No message has been set yet.
    kStateMessageNone = 128,
};

// Bits of m_TransitionType while a transition runs.
enum TransitionType : uint32_t
{
    kTransitionFromState = 1,
    kTransitionThroughEntry = 2,
    kTransitionThroughExit = 4,
};

struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_ExitStateIndex = 0;
    // -1: none.
    int32_t m_TransitionIndex = -1;
    // -1: none, or an any-state transition while one runs.
    int32_t m_TransitionSourceStateIndex = -1;
    uint32_t m_TransitionType = kTransitionFromState;
    // Normalized times of the states after the last update.
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_CurrentStateSpeedModifier = 0.0f;
    float m_NextStateSpeedModifier = 0.0f;
    float m_ExitStateSpeedModifier = 0.0f;
    float m_TransitionStartTime = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_InDynamicTransition = false;
    bool m_ActiveGotoState = false;
    bool m_FixedTransition = false;
    // Set at run time when a completed transition still has the layer playables to rearrange; not stored.
    bool m_ReconnectPending = false;

    static const char* GetTypeString() { return "StateMachineMemory"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_MotionSetCount, m_MotionSetAutoWeightArray,
                          "m_MotionSetAutoWeightArray");
        transfer.Transfer(m_CurrentStateIndex, "m_CurrentStateIndex");
        transfer.Transfer(m_NextStateIndex, "m_NextStateIndex");
        transfer.Transfer(m_ExitStateIndex, "m_ExitStateIndex");
        transfer.Transfer(m_TransitionIndex, "m_TransitionIndex");
        transfer.Transfer(m_TransitionSourceStateIndex, "m_TransitionSourceStateIndex");
        transfer.Transfer(m_TransitionType, "m_TransitionType");
        transfer.Transfer(m_CurrentStatePreviousTime, "m_CurrentStatePreviousTime");
        transfer.Transfer(m_NextStatePreviousTime, "m_NextStatePreviousTime");
        transfer.Transfer(m_CurrentStateDuration, "m_CurrentStateDuration");
        transfer.Transfer(m_NextStateDuration, "m_NextStateDuration");
        transfer.Transfer(m_ExitStateDuration, "m_ExitStateDuration");
        transfer.Transfer(m_CurrentStateSpeedModifier, "m_CurrentStateSpeedModifier");
        transfer.Transfer(m_NextStateSpeedModifier, "m_NextStateSpeedModifier");
        transfer.Transfer(m_ExitStateSpeedModifier, "m_ExitStateSpeedModifier");
        transfer.Transfer(m_TransitionStartTime, "m_TransitionStartTime");
        transfer.Transfer(m_TransitionTime, "m_TransitionTime");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_InInterruptedTransition, "m_InInterruptedTransition");
        transfer.Transfer(m_InTransition, "m_InTransition");
        transfer.Transfer(m_InDynamicTransition, "m_InDynamicTransition");
        transfer.Transfer(m_ActiveGotoState, "m_ActiveGotoState");
        transfer.Transfer(m_FixedTransition, "m_FixedTransition");
        transfer.Align();
    }
};
// The measured block: the count, the aligned pointer, eighteen words and five bytes, rounded up to 8.
static_assert(sizeof(StateMachineMemory) == 104 && alignof(StateMachineMemory) == 8);

struct StateMachineOutput
{
    // The current or next state asks for the foot IK pass.
    bool m_FootIK = false;
    uint32_t m_CurrentStateMessages = kStateMessageNone;
    uint32_t m_NextStateMessages = kStateMessageNone;
    // The state machine's layer playables, indexed by motion set; set by the controller playable.
    AnimationPlayable** m_LayerPlayables = nullptr;
    uint32_t m_LayerPlayableCount = 0;
    // A running transition was interrupted in this step.
    bool m_Interrupted = false;
};

// Per motion set, the blend tree input, output and workspace.
struct BlendTreeSet
{
    uint32_t m_MotionSetCount = 0;
    BlendTreeInput** m_Inputs = nullptr;
    BlendTreeOutput** m_Outputs = nullptr;
    BlendTreeWorkspace** m_Workspaces = nullptr;
};

struct StateMachineWorkspace
{
    BlendTreeSet* m_BlendTrees = nullptr;
    // Both set by the controller playable before each step.
    const ValueArrayConstant* m_ValueConstant = nullptr;
    uint8_t* m_TriggerConsumed = nullptr;
};

// Every creation makes the whole record or, when a storage request is refused, releases what it made and
// answers null. Every destruction accepts null.

// At the state machine's default state, with one auto weight (0) per motion set.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& stateMachine,
                                             memory::Allocator& allocator);
// The auto weights, then the record.
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);

StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);

// Per motion set a blend tree input, an output with room for the leaf capacity and a workspace for the
// largest node count of the state machine's trees.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& stateMachine,
                                                   uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
} // namespace vantor
