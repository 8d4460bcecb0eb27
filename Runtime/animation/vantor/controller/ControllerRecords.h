#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/blob/OffsetPtr.h"
#include "Runtime/animation/vantor/controller/ControllerConstant.h"
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/animation/vantor/values/ValueArray.h"

#include <cstdint>

// The records a controller instance makes from its shared constant: the input (per-frame requests), the
// memory (all that lasts from frame to frame, saved and restored as one blob) and the workspace (scratch of
// one evaluation). An instance creates them in the order input, memory, workspace and frees them in the same
// order. Every creation makes the whole record or, when a storage request is refused, releases what it made
// and answers null; every free accepts null.
namespace vantor
{
// A request to jump to a state, one per layer; the state machine reads the record of the layer that plays
// its motion set 0.
struct GotoStateInfo
{
    // The name, path or full path ID of the wanted state; 0 for none.
    uint32_t m_StateID = 0;
    float m_NormalizedTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    // In seconds.
    float m_TimeOvershoot = 0.0f;
    bool m_FixedDuration = false;
};

struct ControllerInput
{
    // The playback speed of the whole controller.
    float m_Speed = 1.0f;
    // Two words no step reads, kept zero.
    uint64_t m_Reserved[2] = {};
    // One per layer.
    GotoStateInfo* m_GotoRequests = nullptr;
};

struct ControllerMemory;
template <typename TransferFunction>
void TransferControllerMemory(ControllerMemory& memory, TransferFunction& transfer);

struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    // One per state machine, in state machine order.
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<float> m_LayerWeights;
    // The parameters' values.
    OffsetPtr<ValueArray> m_Values;
    // 0 before the first evaluation with a time step, 1 during it, 2 after it.
    uint32_t m_FirstEval = 0;
    // The memory was replaced by a saved copy for playback.
    bool m_InPlayback = false;

    static const char* GetTypeString() { return "ControllerMemory"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferControllerMemory(*this, transfer);
    }
};
// The measured block: two counts with their aligned pointers, the values' pointer, a word and a byte,
// rounded up to 8; the blob has exactly the record's layout.
static_assert(sizeof(ControllerMemory) == 72 && alignof(ControllerMemory) == 8);

// The memory's blob form in field order: the state machine count and the array of pointers to each state
// machine's memory, the layer count and weights, the values, the first-evaluation word and the playback
// flag. The state machines' run-time reconnect flag is not written.
template <typename TransferFunction>
void TransferControllerMemory(ControllerMemory& memory, TransferFunction& transfer)
{
    TransferBlobArray(transfer, memory.m_StateMachineCount, memory.m_StateMachineMemory,
                      "m_StateMachineMemory");
    TransferBlobArray(transfer, memory.m_LayerCount, memory.m_LayerWeights, "m_LayerWeights");
    transfer.Transfer(memory.m_Values, "m_Values");
    transfer.Transfer(memory.m_FirstEval, "m_FirstEval");
    transfer.Transfer(memory.m_InPlayback, "m_InPlayback");
    transfer.Align();
}

struct ControllerWorkspace
{
    StateMachineWorkspace** m_StateMachineWorkspaces = nullptr;
    StateMachineOutput** m_StateMachineOutputs = nullptr;
    // One byte per bool or trigger parameter, indexed like the values' bools; null without such parameters.
    uint8_t* m_TriggerConsumed = nullptr;
    uint32_t m_StateMachineCount = 0;
    // As many as the largest motion set count of any state machine; null when that is 0.
    float* m_MotionSetWeights = nullptr;
    bool m_AnyOutputFlag = false;
};

// Speed 1 and one zeroed jump request per layer.
ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator);
// The requests, then the record.
void FreeControllerInput(ControllerInput* input, memory::Allocator& allocator);

// The layers at their default weights, the parameters at their defaults and each state machine's memory.
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator);
// Field by field: each state machine's memory, the values, the layer weights, the pointer array, the record.
// A memory installed as one copied block is released as that one allocation instead.
void FreeControllerMemory(ControllerMemory* record, memory::Allocator& allocator);

// Per state machine an output and a workspace whose blend tree records hold its largest tree.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant,
                                               memory::Allocator& allocator);
// Each state machine's output and workspace, the motion set weights, the trigger flags, both pointer arrays,
// the record.
void FreeControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);
} // namespace vantor
