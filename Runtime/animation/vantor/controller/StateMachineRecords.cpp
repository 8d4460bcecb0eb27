/*
 * Creates and destroys the per-state-machine records that ControllerRecords.cpp gathers into a
 * controller's memory and workspace. The memory is the record with its motion set weights; the
 * workspace owns a blend tree set with an input, an output and a workspace per motion set. Each
 * creation returns a whole record or null, having released its parts, so callers need only test
 * the result.
 */
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"

#include "Runtime/animation/vantor/controller/RecordStorage.h"
#include "Runtime/animation/vantor/memory/RecordAllocation.h"

#include <cstring>

namespace vantor
{
namespace
{
// The entries start as null, which lets DestroyBlendTreeSet run over a set that was only partly
// filled.
template <typename T> T** AllocatePointers(uint32_t count, memory::Allocator& allocator)
{
    return static_cast<T**>(AllocateZeroedStorage(count * sizeof(T*), alignof(T*), allocator));
}

// Takes finished sets and those CreateBlendTreeSet gave up on, so each array is tested before it
// is indexed. The entries are destroyed before the arrays that hold their pointers.
void DestroyBlendTreeSet(BlendTreeSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t i = 0; i < set->m_MotionSetCount; ++i)
    {
        if (set->m_Inputs != nullptr)
            DestroyBlendTreeInput(set->m_Inputs[i], allocator);
        if (set->m_Outputs != nullptr)
            DestroyBlendTreeOutput(set->m_Outputs[i], allocator);
        if (set->m_Workspaces != nullptr)
            DestroyBlendTreeWorkspace(set->m_Workspaces[i], allocator);
    }
    ReleaseStorage(set->m_Workspaces, allocator);
    ReleaseStorage(set->m_Outputs, allocator);
    ReleaseStorage(set->m_Inputs, allocator);
    allocator.Deallocate(set);
}

BlendTreeSet* CreateBlendTreeSet(uint32_t motionSetCount, uint32_t leafCapacity, uint32_t nodeCount,
                                 memory::Allocator& allocator)
{
    BlendTreeSet* set = memory::NewRecord<BlendTreeSet>(allocator);
    // A set for 0 motion sets is valid and has null arrays; a null result is kept for refused
    // storage.
    if (set == nullptr || motionSetCount == 0)
        return set;
    // The count is stored before anything is allocated, because cleanup after a failure loops over
    // it.
    set->m_MotionSetCount = motionSetCount;
    set->m_Inputs = AllocatePointers<BlendTreeInput>(motionSetCount, allocator);
    set->m_Outputs = AllocatePointers<BlendTreeOutput>(motionSetCount, allocator);
    set->m_Workspaces = AllocatePointers<BlendTreeWorkspace>(motionSetCount, allocator);
    bool complete = set->m_Inputs != nullptr && set->m_Outputs != nullptr && set->m_Workspaces != nullptr;
    for (uint32_t i = 0; complete && i < motionSetCount; ++i)
    {
        set->m_Inputs[i] = CreateBlendTreeInput(allocator);
        set->m_Outputs[i] = CreateBlendTreeOutput(leafCapacity, allocator);
        set->m_Workspaces[i] = CreateBlendTreeWorkspace(nodeCount, allocator);
        // Tested after all three are stored, so that when one is refused the other two are still
        // reachable for release.
        complete =
            set->m_Inputs[i] != nullptr && set->m_Outputs[i] != nullptr && set->m_Workspaces[i] != nullptr;
    }
    if (!complete)
    {
        DestroyBlendTreeSet(set, allocator);
        return nullptr;
    }
    return set;
}
} // namespace

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& stateMachine,
                                             memory::Allocator& allocator)
{
    StateMachineMemory* record = memory::NewRecord<StateMachineMemory>(allocator, 8);
    if (record == nullptr)
        return nullptr;
    // A new state machine starts in its default state.
    record->m_CurrentStateIndex = stateMachine.m_DefaultState;
    if (stateMachine.m_MotionSetCount == 0)
        return record;
    void* weights = allocator.Allocate(stateMachine.m_MotionSetCount * sizeof(float), 4);
    if (weights == nullptr)
    {
        allocator.Deallocate(record);
        return nullptr;
    }
    std::memset(weights, 0, stateMachine.m_MotionSetCount * sizeof(float));
    record->m_MotionSetAutoWeightArray.Set(static_cast<float*>(weights));
    // The count is written once the array exists; without motion sets both keep their initial
    // values.
    record->m_MotionSetCount = stateMachine.m_MotionSetCount;
    return record;
}

void DestroyStateMachineMemory(StateMachineMemory* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    ReleaseStorage(record->m_MotionSetAutoWeightArray.Get(), allocator);
    allocator.Deallocate(record);
}

StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator)
{
    return memory::NewRecord<StateMachineOutput>(allocator);
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    // There is no null test here; the pointer goes to DeleteRecord as it comes.
    memory::DeleteRecord(output, allocator);
}

StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& stateMachine,
                                                   uint32_t leafCapacity, memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = memory::NewRecord<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    // The leaf capacity comes from the caller and sizes the outputs, while the node count is taken
    // from the constant and sizes the blend tree workspaces.
    workspace->m_BlendTrees = CreateBlendTreeSet(stateMachine.m_MotionSetCount, leafCapacity,
                                                 GetLargestBlendTreeNodeCount(stateMachine), allocator);
    // Null means failure even for a state machine with 0 motion sets, as that case still yields an
    // empty set.
    if (workspace->m_BlendTrees == nullptr)
    {
        allocator.Deallocate(workspace);
        return nullptr;
    }
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // The set is reached through the workspace, so it has to go first.
    DestroyBlendTreeSet(workspace->m_BlendTrees, allocator);
    allocator.Deallocate(workspace);
}
} // namespace vantor
