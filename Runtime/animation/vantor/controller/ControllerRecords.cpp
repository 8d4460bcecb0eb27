/*
 * Builds and releases the three records of a controller instance, sizing their arrays from the
 * counts in the shared constant. The memory and workspace are built in steps joined by a
 * completeness flag: once a step fails, the later ones are skipped and the half-built record goes
 * to its own free function. That works because pointer arrays start zeroed, so entries not yet
 * made read as null. The constant's pointers are followed without tests beyond those for its
 * parameters and defaults, so it should have passed FindControllerConstantFault before it gets
 * here.
 */
#include "Runtime/animation/vantor/controller/ControllerRecords.h"

#include "Runtime/animation/vantor/controller/RecordStorage.h"
#include "Runtime/animation/vantor/memory/RecordAllocation.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

#include <algorithm>
#include <cstring>

namespace vantor
{
namespace
{
// Bools and triggers are counted together because both are stored as bools. A list of bool, float,
// trigger and int gives 2, the number of consumed flags the workspace needs.
uint32_t CountBoolParameters(const ControllerConstant& constant)
{
    const ValueArrayConstant* parameters = constant.m_Values.Get();
    if (parameters == nullptr)
        return 0;
    uint32_t count = 0;
    for (uint32_t i = 0; i < parameters->m_Count; ++i)
    {
        const uint32_t type = parameters->m_ValueArray[i].m_Type;
        count += type == kValueTypeBool || type == kValueTypeTrigger ? 1 : 0;
    }
    return count;
}
} // namespace

// With no layers the record is returned without a request array, so a null m_GotoRequests is then
// normal and not a failure.
ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerInput* input = memory::NewRecord<ControllerInput>(allocator);
    if (input == nullptr || constant.m_LayerCount == 0)
        return input;
    void* requests =
        allocator.Allocate(constant.m_LayerCount * sizeof(GotoStateInfo), alignof(GotoStateInfo));
    if (requests == nullptr)
    {
        // The record owns nothing else yet, so giving it back directly is enough.
        allocator.Deallocate(input);
        return nullptr;
    }
    input->m_GotoRequests = static_cast<GotoStateInfo*>(requests);
    // The allocation is raw memory; each request is constructed in place to get its default
    // values.
    for (uint32_t i = 0; i < constant.m_LayerCount; ++i)
        new (input->m_GotoRequests + i) GotoStateInfo();
    return input;
}

void FreeControllerInput(ControllerInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    ReleaseStorage(input->m_GotoRequests, allocator);
    allocator.Deallocate(input);
}

// The arrays come first, then the values, then the contents of the arrays. Each step runs while
// complete holds, so the filling loops never meet an array that was refused.
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerMemory* record = memory::NewRecord<ControllerMemory>(allocator, 8);
    if (record == nullptr)
        return nullptr;
    const uint32_t stateMachineCount = constant.m_StateMachineCount;
    const uint32_t layerCount = constant.m_LayerCount;
    bool complete = true;
    if (stateMachineCount != 0)
    {
        auto* pointers = static_cast<OffsetPtr<StateMachineMemory>*>(
            AllocateZeroedStorage(stateMachineCount * sizeof(OffsetPtr<StateMachineMemory>), 8, allocator));
        record->m_StateMachineMemory.Set(pointers);
        // The count stays 0 when the array was refused, so count and pointer agree for whoever
        // reads the record, FreeControllerMemory included.
        record->m_StateMachineCount = pointers == nullptr ? 0 : stateMachineCount;
        complete = pointers != nullptr;
    }
    if (complete && layerCount != 0)
    {
        auto* weights = static_cast<float*>(AllocateZeroedStorage(layerCount * sizeof(float), 4, allocator));
        record->m_LayerWeights.Set(weights);
        record->m_LayerCount = weights == nullptr ? 0 : layerCount;
        complete = weights != nullptr;
    }
    if (complete)
    {
        const ValueArrayConstant none;
        // Without a parameter list an empty one is used, so a finished memory has a value array in
        // either case and a null one can only mean a refused request.
        const ValueArrayConstant* parameters = constant.m_Values.IsNull() ? &none : constant.m_Values.Get();
        ValueArray* values = CreateValueArray(*parameters, allocator);
        record->m_Values.Set(values);
        complete = values != nullptr;
        // A constant without default values leaves the array as CreateValueArray made it.
        if (values != nullptr && !constant.m_DefaultValues.IsNull())
            CopyValueArray(*constant.m_DefaultValues, *values);
    }
    for (uint32_t i = 0; complete && i < layerCount; ++i)
        record->m_LayerWeights[i] = constant.m_LayerArray[i]->m_DefaultWeight;
    for (uint32_t i = 0; complete && i < stateMachineCount; ++i)
    {
        StateMachineMemory* stateMachine =
            CreateStateMachineMemory(*constant.m_StateMachineArray[i], allocator);
        // The result is stored before it is tested, so the cleanup below sees all that was made so
        // far and null from the failed entry on.
        record->m_StateMachineMemory[i].Set(stateMachine);
        complete = stateMachine != nullptr;
    }
    if (!complete)
    {
        FreeControllerMemory(record, allocator);
        return nullptr;
    }
    return record;
}

// Also cleans up after a creation that stopped halfway, so any of the arrays may be null here.
void FreeControllerMemory(ControllerMemory* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    OffsetPtr<StateMachineMemory>* stateMachines = record->m_StateMachineMemory.Get();
    if (stateMachines != nullptr)
    {
        for (uint32_t i = 0; i < record->m_StateMachineCount; ++i)
            DestroyStateMachineMemory(stateMachines[i].Get(), allocator);
    }
    DestroyValueArray(record->m_Values.Get(), allocator);
    ReleaseStorage(record->m_LayerWeights.Get(), allocator);
    // The pointer array goes after the loop above, which reads each state machine's memory out of
    // it.
    ReleaseStorage(stateMachines, allocator);
    allocator.Deallocate(record);
}

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant,
                                               memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = memory::NewRecord<ControllerWorkspace>(allocator, 8);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t stateMachineCount = constant.m_StateMachineCount;
    bool complete = true;
    if (stateMachineCount != 0)
    {
        workspace->m_StateMachineWorkspaces = static_cast<StateMachineWorkspace**>(
            AllocateZeroedStorage(stateMachineCount * sizeof(StateMachineWorkspace*), 8, allocator));
        workspace->m_StateMachineOutputs = static_cast<StateMachineOutput**>(
            AllocateZeroedStorage(stateMachineCount * sizeof(StateMachineOutput*), 8, allocator));
        complete =
            workspace->m_StateMachineWorkspaces != nullptr && workspace->m_StateMachineOutputs != nullptr;
        // Set even when one of the two arrays was refused; FreeControllerWorkspace therefore tests
        // each array inside its loop.
        workspace->m_StateMachineCount = stateMachineCount;
    }
    // One weight buffer serves all state machines, so it takes the largest count and not the sum:
    // motion set counts of 1, 3 and 2 give 3 floats.
    uint32_t largestMotionSetCount = 0;
    for (uint32_t i = 0; i < stateMachineCount; ++i)
        largestMotionSetCount =
            std::max(largestMotionSetCount, constant.m_StateMachineArray[i]->m_MotionSetCount);
    if (complete && largestMotionSetCount != 0)
    {
        workspace->m_MotionSetWeights =
            static_cast<float*>(AllocateZeroedStorage(largestMotionSetCount * sizeof(float), 4, allocator));
        complete = workspace->m_MotionSetWeights != nullptr;
    }
    for (uint32_t i = 0; complete && i < stateMachineCount; ++i)
    {
        const StateMachineConstant& stateMachine = *constant.m_StateMachineArray[i];
        workspace->m_StateMachineOutputs[i] = CreateStateMachineOutput(allocator);
        // The largest node count is passed as the leaf capacity; CreateStateMachineWorkspace works
        // out the same number again for the nodes.
        workspace->m_StateMachineWorkspaces[i] =
            CreateStateMachineWorkspace(stateMachine, GetLargestBlendTreeNodeCount(stateMachine), allocator);
        complete = workspace->m_StateMachineOutputs[i] != nullptr &&
                   workspace->m_StateMachineWorkspaces[i] != nullptr;
    }
    const uint32_t boolCount = CountBoolParameters(constant);
    if (complete && boolCount != 0)
    {
        workspace->m_TriggerConsumed = static_cast<uint8_t*>(AllocateZeroedStorage(boolCount, 1, allocator));
        complete = workspace->m_TriggerConsumed != nullptr;
    }
    if (!complete)
    {
        FreeControllerWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

// Accepts a partly built workspace: the arrays are tested separately, and entries that were never
// made are passed on as null.
void FreeControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        if (workspace->m_StateMachineOutputs != nullptr)
            DestroyStateMachineOutput(workspace->m_StateMachineOutputs[i], allocator);
        if (workspace->m_StateMachineWorkspaces != nullptr)
            DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspaces[i], allocator);
    }
    ReleaseStorage(workspace->m_MotionSetWeights, allocator);
    ReleaseStorage(workspace->m_TriggerConsumed, allocator);
    ReleaseStorage(workspace->m_StateMachineWorkspaces, allocator);
    ReleaseStorage(workspace->m_StateMachineOutputs, allocator);
    allocator.Deallocate(workspace);
}
} // namespace vantor
