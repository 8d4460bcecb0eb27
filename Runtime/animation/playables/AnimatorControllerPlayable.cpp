/*
 * Runs an animator controller as a playable: it holds the controller's parameters and state
 * machine memory, steps the machines and turns their results into weights on a layer mixer.
 * Rebuild makes the records and the graph from the controller's constant, and a changed constant
 * address makes them anew. In a frame PrepareFrame steps the machines, CapturePoses readies
 * playables they added, and Evaluate copies curve values from the output back into the bound
 * parameters. These steps share m_Memory, whose controller memory is null when nothing is built,
 * so most calls test that first. State machine behaviours may run in the middle of an update and
 * take the controller away.
 */
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/animation/animator/StoreIfChanged.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/controller/RuntimeAnimatorController.h"
#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/playables/AnimationLayerMixerPlayable.h"
#include "Runtime/animation/playables/AnimationMixerPlayable.h"
#include "Runtime/animation/playables/StateMachineBehaviourMessages.h"
#include "Runtime/animation/playables/StateMachineEvaluation.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/cloning/CloneObject.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <cstring>
#include <utility>

namespace
{
// Results of the parameter calls; a call returns one of them, not a combination. FindParameter
// yields all but the type mismatch, which WriteParameter and ReadParameter add once the parameter
// is known.
constexpr int32_t kResultDone = 1;
constexpr int32_t kResultOtherType = 2;
constexpr int32_t kResultNoParameter = 4;
constexpr int32_t kResultNoMemory = 8;
// Returned for writes only: the parameter is bound to an animated value, and the next Evaluate
// would overwrite what was set.
constexpr int32_t kResultCurveDriven = 16;

// Triggers are kept in the bool array next to plain bools, which is why one test covers both and
// SetTrigger can go through SetBool.
bool IsBoolType(uint32_t type)
{
    return type == vantor::kValueTypeBool || type == vantor::kValueTypeTrigger;
}

// The index isn't checked here. Callers keep it below m_LayerCount, by their loop bound or by a
// test of their own.
const vantor::LayerConstant& LayerAt(const vantor::ControllerConstant& constant, uint32_t layer)
{
    return *constant.m_LayerArray[layer];
}

// Copies one value of the source's group slot into the parameter's slot of the same group.
void CopyBoundValue(const vantor::ValueArray& source, uint32_t sourceIndex, vantor::ValueArray& values,
                    uint32_t type, uint32_t index)
{
    // The caller has already made sure that both values are of the same group, so the parameter's
    // type picks the array on both sides. The two indices are slots within that group's array and
    // are checked separately: source slot 3 with an m_FloatCount of 3 copies nothing, and the
    // parameter keeps its value.
    switch (vantor::GroupOfValueType(type))
    {
    case vantor::ValueGroup::kBool:
        if (sourceIndex < source.m_BoolCount && index < values.m_BoolCount)
            values.m_BoolValues[index] = source.m_BoolValues[sourceIndex];
        break;
    case vantor::ValueGroup::kInt:
        if (sourceIndex < source.m_IntCount && index < values.m_IntCount)
            values.m_IntValues[index] = source.m_IntValues[sourceIndex];
        break;
    case vantor::ValueGroup::kFloat:
        if (sourceIndex < source.m_FloatCount && index < values.m_FloatCount)
            values.m_FloatValues[index] = source.m_FloatValues[sourceIndex];
        break;
    case vantor::ValueGroup::kPosition:
        if (sourceIndex < source.m_PositionCount && index < values.m_PositionCount)
            values.m_PositionValues[index] = source.m_PositionValues[sourceIndex];
        break;
    case vantor::ValueGroup::kQuaternion:
        if (sourceIndex < source.m_QuaternionCount && index < values.m_QuaternionCount)
            values.m_QuaternionValues[index] = source.m_QuaternionValues[sourceIndex];
        break;
    case vantor::ValueGroup::kScale:
        if (sourceIndex < source.m_ScaleCount && index < values.m_ScaleCount)
            values.m_ScaleValues[index] = source.m_ScaleValues[sourceIndex];
        break;
    // A type without a group has no array to copy between.
    case vantor::ValueGroup::kNone:
        break;
    }
}
} // namespace

AnimatorControllerPlayable::AnimatorControllerPlayable()
{
    // Set before anything is made, as the records, the layer arrays and the child playables are
    // all taken from GetAllocator() later and must go back to the same one.
    UseAllocator(m_Arena);
}

AnimatorControllerPlayable::~AnimatorControllerPlayable()
{
    // The children go first, while the allocator they came from still stands. Each of the three
    // calls leaves its fields reset, so it doesn't matter whether a release or DestroySelf has
    // already done part of the work.
    DestroyInputs();
    FreeRecords();
    FreeLayerPlayableArrays();
}

void AnimatorControllerPlayable::SetAnimatorController(RuntimeAnimatorController* controller)
{
    // Setting the same controller again keeps the parameter values and the current states. A new
    // constant behind the same controller is noticed by PrepareFrame and InvalidateBindings
    // instead.
    if (controller == m_Controller)
        return;
    // Assigned before the rebuild, which reads the constant through it. A null controller leaves
    // the playable with no records and no inputs.
    m_Controller = controller;
    Rebuild();
}

void AnimatorControllerPlayable::FreeRecords()
{
    vantor::memory::Allocator& allocator = GetAllocator();
    vantor::FreeControllerInput(m_Memory.input, allocator);
    // A nonzero blobSize means that the controller memory lies in one block copied by
    // WriteMemoryToBlob or ReadMemoryFromBlob. That block goes back whole, by its start, to the
    // allocator it came from, whereas memory made by CreateControllerMemory is freed through its
    // matching call.
    if (m_Memory.blobSize != 0)
        m_Memory.blobAllocator->Deallocate(m_Memory.blobStorage.start);
    else
        vantor::FreeControllerMemory(m_Memory.controllerMemory, allocator);
    vantor::FreeControllerWorkspace(m_Memory.workspace, allocator);
    // Clears the pointers just freed together with the constant, which is only borrowed from the
    // controller and so isn't freed here.
    m_Memory = Memory{};
}

void AnimatorControllerPlayable::FreeLayerPlayableArrays()
{
    // The inner arrays are freed through the outer one, so they have to go before it. Only the
    // tables are freed; the playables they point to are inputs in the graph and are destroyed by
    // DestroyInputs.
    for (uint32_t i = 0; m_LayerPlayables != nullptr && i < m_StateMachineCount; ++i)
        GetAllocator().Deallocate(m_LayerPlayables[i]);
    GetAllocator().Deallocate(m_LayerPlayables);
    m_LayerPlayables = nullptr;
    // The count drops to zero with the table, so that loops over it and the bounds test in
    // GetLayerPlayable find nothing.
    m_StateMachineCount = 0;
}

void AnimatorControllerPlayable::DestroyInputs()
{
    // The layer mixer is itself one of the inputs destroyed below, so the pointer is dropped first
    // and can't be left dangling.
    m_LayerMixer = nullptr;
    // Counts down with an unsigned port and uses port - 1, so it ends at zero without wrapping:
    // with two inputs it visits 1, then 0. Empty ports are passed over.
    for (size_t port = GetInputCount(); port > 0; --port)
    {
        AnimationPlayable* input = GetAnimationInput(port - 1);
        if (input == nullptr)
            continue;
        // The link is cut before the subtree is destroyed, so this playable holds no connection to
        // a destroyed input. The input's graph memory is likewise released while its subtree is
        // still whole.
        DisconnectAnimationInput(this, static_cast<int32_t>(port - 1));
        ReleaseGraphMemory(*input);
        input->DestroySubtree(GetAllocator());
    }
}

// Starts over from the controller's present constant. Parameter values, current states and inputs
// of the old records aren't carried across, so any pointer into them is invalid after this call.
void AnimatorControllerPlayable::Rebuild()
{
    // The old records and tables were sized by the old constant, so both go before a new constant
    // is looked at.
    FreeRecords();
    FreeLayerPlayableArrays();
    vantor::memory::Allocator& allocator = GetAllocator();
    const vantor::ControllerConstant* constant =
        m_Controller != nullptr ? m_Controller->GetControllerConstant() : nullptr;
    if (constant != nullptr)
    {
        // The constant is set together with the records, so wherever controllerMemory is non-null
        // the constant can be read without a test of its own.
        m_Memory.constant = constant;
        m_Memory.input = vantor::CreateControllerInput(*constant, allocator);
        m_Memory.controllerMemory = vantor::CreateControllerMemory(*constant, allocator);
        m_Memory.workspace = vantor::CreateControllerWorkspace(*constant, allocator);
        // It's all or nothing: if one record can't be made, the others are freed and the constant
        // is cleared with them, which also keeps BuildGraph from running below.
        if (m_Memory.input == nullptr || m_Memory.controllerMemory == nullptr ||
            m_Memory.workspace == nullptr)
            FreeRecords();
    }
    // Runs even when there is no constant, so that a playable without a controller doesn't keep
    // the old graph.
    DestroyInputs();
    if (m_Memory.constant != nullptr)
        BuildGraph();
}

void AnimatorControllerPlayable::BuildGraph()
{
    vantor::memory::Allocator& allocator = GetAllocator();
    const vantor::ControllerConstant& constant = *m_Memory.constant;
    auto* layerMixer = NewAnimationPlayable<AnimationLayerMixerPlayable>(allocator);
    if (layerMixer == nullptr)
        return;
    layerMixer->UseAllocator(allocator);
    // The first build has no port yet and passes -1 to add one. A later build finds port 0 emptied
    // by DestroyInputs and uses it again, so the mixer stays on the port that PrepareFrame tests.
    ConnectAnimationPlayables(layerMixer, this, 0, GetInputCount() == 0 ? -1 : 0);
    m_LayerMixer = layerMixer;
    m_LayerPlayables = static_cast<AnimationPlayable***>(
        allocator.Allocate(sizeof(AnimationPlayable**) * constant.m_StateMachineCount, alignof(void*)));
    if (m_LayerPlayables == nullptr)
        return;
    // Set only once the table exists, so a nonzero count implies a table to index.
    m_StateMachineCount = constant.m_StateMachineCount;
    for (uint32_t i = 0; i < m_StateMachineCount; ++i)
    {
        const uint32_t motionSets = constant.m_StateMachineArray[i]->m_MotionSetCount;
        m_LayerPlayables[i] = static_cast<AnimationPlayable**>(
            allocator.Allocate(sizeof(AnimationPlayable*) * motionSets, alignof(void*)));
        // Slots for which no layer playable gets made below must read as null, since
        // GetLayerPlayable hands the slot's content out and its callers test it.
        if (m_LayerPlayables[i] != nullptr)
            std::memset(m_LayerPlayables[i], 0, sizeof(AnimationPlayable*) * motionSets);
    }
    // Layers are added in index order because UpdateStateMachines and CapturePoses use the layer's
    // index as the mixer's port number.
    for (uint32_t layer = 0; layer < constant.m_LayerCount; ++layer)
    {
        const vantor::LayerConstant& layerConstant = LayerAt(constant, layer);
        const uint32_t machine = layerConstant.m_StateMachineIndex;
        const uint32_t motionSet = layerConstant.m_StateMachineMotionSetIndex;
        // The indices come from the controller's data and are checked before they are used on the
        // tables, including an inner table that couldn't be allocated.
        if (machine >= m_StateMachineCount || m_LayerPlayables[machine] == nullptr ||
            motionSet >= constant.m_StateMachineArray[machine]->m_MotionSetCount)
            continue;
        auto* layerPlayable = NewAnimationPlayable<AnimationMixerPlayable>(allocator);
        if (layerPlayable == nullptr)
            continue;
        layerPlayable->UseAllocator(allocator);
        ConnectAnimationPlayables(layerPlayable, layerMixer, 0, -1);
        // Gives the layer two ports with nothing connected. ReadMemoryFromBlob later empties these
        // same two, port 1 and then port 0.
        ConnectAnimationPlayables(nullptr, layerPlayable, 0, -1);
        ConnectAnimationPlayables(nullptr, layerPlayable, 0, -1);
        // The links made while building are not to count as a change of the graph, so the flag is
        // cleared after the last of them.
        layerPlayable->ClearConnectionsChanged();
        // The table is indexed by machine and motion set, not by layer. If layer 2 is synced to
        // layer 0 and uses motion set 1 of machine 0, its playable is found at [0][1], next to
        // layer 0's at [0][0].
        m_LayerPlayables[machine][motionSet] = layerPlayable;
    }
}

AnimationPlayable* AnimatorControllerPlayable::GetLayerPlayable(uint32_t stateMachine,
                                                                uint32_t motionSet) const
{
    // The order of the tests matters: the table is checked first, because the constant read in the
    // last test is known to be set only while a table exists.
    if (m_LayerPlayables == nullptr || stateMachine >= m_StateMachineCount ||
        m_LayerPlayables[stateMachine] == nullptr ||
        motionSet >= m_Memory.constant->m_StateMachineArray[stateMachine]->m_MotionSetCount)
        return nullptr;
    return m_LayerPlayables[stateMachine][motionSet];
}

void AnimatorControllerPlayable::ReleaseMemory()
{
    // Dropping the controller and rebuilding frees the records and the inputs. Because
    // m_Controller becomes null, the same controller can be set again afterwards and isn't taken
    // for an unchanged one.
    if (IsMemoryAllocated())
    {
        m_Controller = nullptr;
        Rebuild();
    }
    AnimationPlayable::ReleaseMemory();
}

void AnimatorControllerPlayable::DestroySelf(vantor::memory::Allocator& allocator)
{
    // Freed before the base call, after which no member of this object should be touched. The
    // table is left null, so a later call from the destructor has no entries to walk.
    FreeLayerPlayableArrays();
    AnimationPlayable::DestroySelf(allocator);
}

void AnimatorControllerPlayable::InvalidateBindings()
{
    // The records are laid out by the constant they were made from, so a different address means
    // that they no longer fit. This comes before the base call, which then works on the new graph.
    if (m_Controller != nullptr && m_Controller->GetControllerConstant() != m_Memory.constant)
        Rebuild();
    AnimationPlayable::InvalidateBindings();
}

void AnimatorControllerPlayable::PrepareFrame(const DirectorFrameData& frame)
{
    if (m_Controller == nullptr || GetInputCount() == 0 || GetAnimationInput(0) == nullptr ||
        m_Memory.controllerMemory == nullptr)
        return;
    // The controller may have replaced its constant since the last frame. Everything read below
    // depends on it, so the rebuild has to come first, and it can fail, hence the second test of
    // the memory.
    if (m_Controller->GetControllerConstant() != m_Memory.constant)
    {
        Rebuild();
        if (m_Memory.controllerMemory == nullptr)
            return;
    }
    // In playback the states come from recorded memory and must not be advanced here. The last
    // frame ID stays as it was too.
    if (m_Memory.controllerMemory->m_InPlayback)
        return;
    const auto deltaTime = static_cast<float>(frame.time - frame.previousTime);
    // m_FirstEval leaves 0 at the first update in which time passes. With deltas of 0, 0 and 0.02
    // it stays 0 twice and becomes 1 on the third; EndFirstEvaluation then moves it on to 2.
    if (m_Memory.controllerMemory->m_FirstEval == 0 && deltaTime != 0.0f)
        m_Memory.controllerMemory->m_FirstEval = 1;
    UpdateStateMachines(deltaTime);
    m_LastFrameID = frame.frameCounter;
}

// Steps each state machine once, then resets the triggers they used and writes the layer weights
// to the mixer. PrepareFrame calls it with the frame's delta. It must not run while an evaluation
// is using the same values, since it changes them in place.
void AnimatorControllerPlayable::UpdateStateMachines(float deltaTime)
{
    if (m_Controller == nullptr || m_Memory.constant == nullptr || m_Memory.controllerMemory == nullptr)
        return;
    const vantor::ControllerConstant& constant = *m_Memory.constant;
    vantor::ControllerMemory& memory = *m_Memory.controllerMemory;
    vantor::ControllerWorkspace& workspace = *m_Memory.workspace;
    vantor::ValueArray& values = *memory.m_Values;
    const vantor::ValueArrayConstant& parameters = *constant.m_Values;
    // The flags collect what is consumed in this update only, so those of the last one are cleared
    // before a machine runs.
    for (uint32_t i = 0; workspace.m_TriggerConsumed != nullptr && i < values.m_BoolCount; ++i)
        workspace.m_TriggerConsumed[i] = 0;
    // Whether a state asks for the feet IK, stored once at the end (the evaluation job reads it).
    bool anyFootIK = false;
    // Stored only when they changed, as the evaluation job reads the playable next.
    StoreIfChanged(m_Sender.playable, this);
    StoreIfChanged<IStateMachineBehaviourSender*>(m_Sender.sender, this);
    uint32_t overrideCount = 0;
    const ClipOverrideIDs* overrides = m_Controller->GetAnimationClipOverrides(overrideCount);

    for (uint32_t machine = 0; machine < constant.m_StateMachineCount; ++machine)
    {
        // A fresh input for each machine, so a goto request or a layer index can't carry over from
        // the machine before.
        StateMachineInput input;
        // Gathers the layers that run on this machine. Several can share it: the one with motion
        // set 0 drives it, the others are synced to it and only bring in their own motions.
        for (uint32_t layer = 0; layer < constant.m_LayerCount; ++layer)
        {
            const vantor::LayerConstant& layerConstant = LayerAt(constant, layer);
            const uint32_t motionSet = layerConstant.m_StateMachineMotionSetIndex;
            if (layerConstant.m_StateMachineIndex != machine || workspace.m_MotionSetWeights == nullptr)
                continue;
            float weight = 0.0f;
            // The driving layer counts fully toward the timing, and its goto request and index are
            // the ones the machine sees. A synced layer counts with its layer weight if it affects
            // the timing, else with 0. With a synced layer in motion set 1 at weight 0.4, the
            // weights are {1, 0.4} or {1, 0}.
            if (motionSet == 0)
            {
                weight = 1.0f;
                input.gotoRequest = &m_Memory.input->m_GotoRequests[layer];
                input.layerIndex = static_cast<int32_t>(layer);
            }
            else if (layerConstant.m_SyncedLayerAffectsTiming)
            {
                weight = memory.m_LayerWeights[layer];
            }
            // One array serves all the machines and is filled anew for each, so its content is
            // right only until the next pass of the outer loop.
            workspace.m_MotionSetWeights[motionSet] = weight;
        }
        input.deltaTime = deltaTime;
        input.clipOverrides = overrides;
        input.clipOverrideCount = overrideCount;
        input.clips = m_Controller->GetAnimationSetBindings();
        input.speed = m_Memory.input->m_Speed;
        input.values = &values;
        input.motionSetWeights = workspace.m_MotionSetWeights;
        input.firstEvaluation = memory.m_FirstEval;
        input.sender = &m_Sender;
        input.allocator = &GetAllocator();
        // Lets the evaluation report that it added playables. CapturePoses reads the flag and
        // gives them their memory before they are evaluated.
        input.graphGrew = &m_GraphGrew;

        vantor::StateMachineWorkspace& machineWorkspace = *workspace.m_StateMachineWorkspaces[machine];
        // The machine's workspace borrows the parameter table and the shared trigger flags, so
        // what any machine consumes ends up in the one array read after the loop.
        machineWorkspace.m_ValueConstant = &parameters;
        machineWorkspace.m_TriggerConsumed = workspace.m_TriggerConsumed;
        vantor::StateMachineOutput& output = *workspace.m_StateMachineOutputs[machine];
        // Without a table the count is 0 as well, so the pair stays consistent for whoever walks
        // it.
        output.m_LayerPlayables = m_LayerPlayables != nullptr ? m_LayerPlayables[machine] : nullptr;
        output.m_LayerPlayableCount =
            output.m_LayerPlayables != nullptr ? constant.m_StateMachineArray[machine]->m_MotionSetCount : 0;
        EvaluateStateMachine(*constant.m_StateMachineArray[machine], input, output,
                             *memory.m_StateMachineMemory[machine], machineWorkspace);
        if (!IsSenderValid(m_Sender))
        {
            StoreIfChanged(workspace.m_AnyOutputFlag, anyFootIK);
            return;
        }
        // One machine asking for the foot IK is enough for the whole controller.
        anyFootIK = anyFootIK || output.m_FootIK;
    }
    StoreIfChanged(workspace.m_AnyOutputFlag, anyFootIK);

    // Consumed triggers are reset only after the loop over the machines, so this reset can't hide
    // a trigger from a machine that runs later in the same update.
    for (uint32_t i = 0; i < parameters.m_Count; ++i)
    {
        const vantor::ValueConstant& parameter = parameters.m_ValueArray[i];
        // The flags are indexed by the bool slot, not by the parameter's place in the table:
        // parameter 5 with an m_Index of 2 looks at flag 2. Parameters of other types are skipped,
        // since their m_Index counts in another array.
        if (IsBoolType(parameter.m_Type) && workspace.m_TriggerConsumed != nullptr &&
            parameter.m_Index < values.m_BoolCount && workspace.m_TriggerConsumed[parameter.m_Index] != 0)
            values.m_BoolValues[parameter.m_Index] = false;
    }

    AnimationLayerMixerPlayable* layerMixer = m_LayerMixer;
    // Runs after the machines, so that the weights use the motion set weights as this update left
    // them. The mixer is null when it couldn't be made, and it may have fewer inputs than the
    // controller has layers.
    for (uint32_t layer = 0; layerMixer != nullptr && layer < constant.m_LayerCount; ++layer)
    {
        if (layer >= layerMixer->GetInputCount())
            break;
        const vantor::LayerConstant& layerConstant = LayerAt(constant, layer);
        LayerMixerInput& record = layerMixer->GetLayerInput(layer);
        // Layer 0 has weight 1 whatever m_LayerWeights holds for it.
        float weight = 1.0f;
        if (layer != 0)
        {
            const vantor::StateMachineMemory& machineMemory =
                *memory.m_StateMachineMemory[layerConstant.m_StateMachineIndex];
            const uint32_t motionSet = layerConstant.m_StateMachineMotionSetIndex;
            // The weight of the motion set scales the weight given to the layer: 0.5 from the
            // machine and 0.8 on the layer give 0.4. A motion set the machine doesn't have counts
            // as 0, which silences the layer.
            const float autoWeight = motionSet < machineMemory.m_MotionSetCount
                                         ? machineMemory.m_MotionSetAutoWeightArray[motionSet]
                                         : 0.0f;
            weight = autoWeight * memory.m_LayerWeights[layer];
        }
        record.weight = weight;
        record.additive = layerConstant.m_LayerBlendingMode == vantor::kLayerAdditive;
    }
}

void AnimatorControllerPlayable::EndFirstEvaluation()
{
    // Only the step from 1 to 2 is made here. While no time has passed the value is still 0 and
    // stays so, and the first evaluation remains ahead.
    if (m_Controller != nullptr && m_Memory.controllerMemory != nullptr &&
        m_Memory.controllerMemory->m_FirstEval == 1)
        m_Memory.controllerMemory->m_FirstEval = 2;
}

void AnimatorControllerPlayable::WriteMemoryToBlob(vantor::memory::Allocator& allocator)
{
    // Memory that already lies in a blob is left there; a second call doesn't copy it again.
    if (m_Memory.controllerMemory == nullptr || m_Memory.blobSize != 0)
        return;
    vantor::BlobCopyStorage storage;
    vantor::ControllerMemory* copy =
        vantor::CopyBlob(*m_Memory.controllerMemory, vantor::kControllerMemoryAlignment, allocator, storage);
    // On failure the records are untouched and go on being used.
    if (copy == nullptr)
        return;
    // The old memory is freed only now that a complete copy exists. Pointers into the old memory
    // are invalid from here on.
    vantor::FreeControllerMemory(m_Memory.controllerMemory, GetAllocator());
    m_Memory.controllerMemory = copy;
    m_Memory.blobStorage = storage;
    // The allocator is kept by address, because FreeRecords and later reads give the block back to
    // it. It has to outlive this playable's use of the block.
    m_Memory.blobAllocator = &allocator;
    m_Memory.blobSize = storage.size;
}

// Replaces the controller memory by a copy of the given one and clears the motions under the
// layers. The given blob stays the caller's.
void AnimatorControllerPlayable::ReadMemoryFromBlob(vantor::ControllerMemory& blob,
                                                    vantor::memory::Allocator& allocator)
{
    if (m_Memory.controllerMemory == nullptr)
        return;
    // Memory not yet in a blob is freed by its own call, and the copy starts with an empty storage
    // and the allocator passed in. If there is a block already, its own allocator is used further
    // and the one passed in is ignored.
    if (m_Memory.blobSize == 0)
    {
        vantor::FreeControllerMemory(m_Memory.controllerMemory, GetAllocator());
        m_Memory.blobStorage = {};
        m_Memory.blobAllocator = &allocator;
    }
    // The current block is reused when the copy fits there, else given back to its allocator.
    vantor::memory::Allocator& blockAllocator = *m_Memory.blobAllocator;
    m_Memory.controllerMemory =
        vantor::CopyBlob(blob, vantor::kControllerMemoryAlignment, blockAllocator, m_Memory.blobStorage);
    m_Memory.blobSize = m_Memory.blobStorage.size;
    // With the old memory gone there is nothing to fall back on, so the playable starts anew from
    // the controller, in its initial state.
    if (m_Memory.controllerMemory == nullptr)
    {
        Rebuild();
        return;
    }
    // What hangs under the layer playables was made for the states that have just been replaced.
    // It's taken down, while the layer playables themselves stay connected to the mixer.
    for (uint32_t machine = 0; machine < m_StateMachineCount; ++machine)
    {
        const uint32_t motionSets = m_Memory.constant->m_StateMachineArray[machine]->m_MotionSetCount;
        for (uint32_t motionSet = 0; motionSet < motionSets; ++motionSet)
        {
            AnimationPlayable* layer = GetLayerPlayable(machine, motionSet);
            // The port is signed so that the countdown can end below 0; it is cast for the
            // comparison with the unsigned input count.
            for (int32_t port = 1; layer != nullptr && port >= 0; --port)
            {
                AnimationPlayable* subgraph = static_cast<size_t>(port) < layer->GetInputCount()
                                                  ? layer->GetAnimationInput(port)
                                                  : nullptr;
                if (subgraph == nullptr)
                    continue;
                // The same order as in DestroyInputs: cut the link, release the memory, then
                // destroy.
                DisconnectAnimationInput(layer, port);
                ReleaseGraphMemory(*subgraph);
                subgraph->DestroySubtree(GetAllocator());
            }
        }
    }
}

// Looks a parameter up by ID and returns its entry in the constant. The entry is set only with
// kResultDone, and it is good only until the next rebuild, as it points into the controller's
// data.
int32_t AnimatorControllerPlayable::FindParameter(int32_t id, bool forWrite,
                                                  const vantor::ValueConstant*& parameter) const
{
    parameter = nullptr;
    if (m_Memory.controllerMemory == nullptr)
        return kResultNoMemory;
    const vantor::ValueArrayConstant* parameters = m_Memory.constant->m_Values.Get();
    // This is the position in the parameter table, shared with the binding array below. The slot
    // that holds the value is the entry's m_Index, which counts within its group.
    const int32_t position = vantor::FindValueIndex(parameters, static_cast<uint32_t>(id));
    if (position < 0)
        return kResultNoParameter;
    const vantor::ClipBindingSet* bindings =
        m_Controller != nullptr ? m_Controller->GetAnimationSetBindings() : nullptr;
    // A binding other than -1 means that an animated value drives the parameter, and Evaluate
    // copies it in. Writes are refused for that reason, whereas reads pass forWrite as false and
    // get the driven value.
    if (forWrite && bindings != nullptr && bindings->m_ValueBindings != nullptr &&
        static_cast<uint32_t>(position) < bindings->m_ValueCount && bindings->m_ValueBindings[position] != -1)
        return kResultCurveDriven;
    parameter = &parameters->m_ValueArray[static_cast<uint32_t>(position)];
    return kResultDone;
}

// The shared body of the setters. The two accepted types differ only for bools, where a trigger is
// taken too; the other setters pass the same type twice.
template <typename T>
int32_t AnimatorControllerPlayable::WriteParameter(int32_t id, uint32_t type, uint32_t otherType,
                                                   const T& value)
{
    const vantor::ValueConstant* parameter = nullptr;
    const int32_t found = FindParameter(id, true, parameter);
    if (found != kResultDone)
        return found;
    // Has to come before the store: the array is chosen by T, while m_Index is a slot in the array
    // of the parameter's own type. There is no conversion, so setting an integer parameter through
    // SetFloat gives kResultOtherType.
    if (parameter->m_Type != type && parameter->m_Type != otherType)
        return kResultOtherType;
    vantor::ValueArray& values = *m_Memory.controllerMemory->m_Values;
    if constexpr (std::is_same_v<T, float>)
        values.m_FloatValues[parameter->m_Index] = value;
    else if constexpr (std::is_same_v<T, int32_t>)
        values.m_IntValues[parameter->m_Index] = value;
    else
        values.m_BoolValues[parameter->m_Index] = value;
    return kResultDone;
}

// The value is cleared before the lookup, so a read that fails hands back 0 or false and not what
// the caller had there.
template <typename T>
int32_t AnimatorControllerPlayable::ReadParameter(int32_t id, uint32_t type, uint32_t otherType,
                                                  T* value) const
{
    *value = T{};
    const vantor::ValueConstant* parameter = nullptr;
    // Looked up as a read, so a parameter driven by a curve is found as well.
    const int32_t found = FindParameter(id, false, parameter);
    if (found != kResultDone)
        return found;
    if (parameter->m_Type != type && parameter->m_Type != otherType)
        return kResultOtherType;
    const vantor::ValueArray& values = *m_Memory.controllerMemory->m_Values;
    if constexpr (std::is_same_v<T, float>)
        *value = values.m_FloatValues[parameter->m_Index];
    else if constexpr (std::is_same_v<T, int32_t>)
        *value = values.m_IntValues[parameter->m_Index];
    else
        *value = values.m_BoolValues[parameter->m_Index];
    return kResultDone;
}

int32_t AnimatorControllerPlayable::SetFloat(int32_t id, const float* value)
{
    return WriteParameter(id, vantor::kValueTypeFloat, vantor::kValueTypeFloat, *value);
}

int32_t AnimatorControllerPlayable::GetFloat(int32_t id, float* value)
{
    return ReadParameter(id, vantor::kValueTypeFloat, vantor::kValueTypeFloat, value);
}

int32_t AnimatorControllerPlayable::SetInteger(int32_t id, int32_t value)
{
    return WriteParameter(id, vantor::kValueTypeInt, vantor::kValueTypeInt, value);
}

int32_t AnimatorControllerPlayable::GetInteger(int32_t id, int32_t* value)
{
    return ReadParameter(id, vantor::kValueTypeInt, vantor::kValueTypeInt, value);
}

int32_t AnimatorControllerPlayable::SetBool(int32_t id, const bool* value)
{
    // The trigger type is accepted too, and SetTrigger and ResetTrigger rely on that. It also
    // means that those two work on a plain bool parameter without reporting an error.
    return WriteParameter(id, vantor::kValueTypeBool, vantor::kValueTypeTrigger, *value);
}

int32_t AnimatorControllerPlayable::GetBool(int32_t id, bool* value)
{
    return ReadParameter(id, vantor::kValueTypeBool, vantor::kValueTypeTrigger, value);
}

int32_t AnimatorControllerPlayable::ResetTrigger(int32_t id)
{
    const bool value = false;
    return SetBool(id, &value);
}

// The value stays true until an update in which a state machine consumes it, or until
// ResetTrigger. Setting it twice before then has the effect of setting it once.
int32_t AnimatorControllerPlayable::SetTrigger(int32_t id)
{
    const bool value = true;
    return SetBool(id, &value);
}

const Object* AnimatorControllerPlayable::GetAsset() const
{
    return m_Controller;
}

void AnimatorControllerPlayable::Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                                          const vantor::AnimationPlayableEvaluationInput& input,
                                          vantor::AnimationPlayableEvaluationOutput& output)
{
    // The base call comes first, as the code below reads the values it leaves in the output.
    AnimationPlayable::Evaluate(constant, input, output);
    if (m_Controller == nullptr || m_Memory.controllerMemory == nullptr || output.m_Values == nullptr)
        return;
    const vantor::ClipBindingSet* bindings = m_Controller->GetAnimationSetBindings();
    if (bindings == nullptr || bindings->m_ValueBindings == nullptr || bindings->m_ValueConstant == nullptr)
        return;
    const vantor::ValueArrayConstant& parameters = *m_Memory.constant->m_Values;
    // Entry i of the bindings belongs to parameter i and names a value of the bound set. If entry
    // 2 holds 7, and value 7 is a float with an m_Index of 4, then float slot 4 of the output goes
    // to the slot of parameter 2.
    for (uint32_t i = 0; i < parameters.m_Count && i < bindings->m_ValueCount; ++i)
    {
        const int32_t bound = bindings->m_ValueBindings[i];
        // A negative entry marks a parameter that no curve drives; it keeps what was set from
        // outside.
        if (bound < 0 || static_cast<uint32_t>(bound) >= bindings->m_ValueConstant->m_Count)
            continue;
        const vantor::ValueConstant& parameter = parameters.m_ValueArray[i];
        const vantor::ValueConstant& value =
            bindings->m_ValueConstant->m_ValueArray[static_cast<uint32_t>(bound)];
        // Values of different groups lie in different arrays, so their slots can't be matched and
        // the parameter is left alone.
        if (vantor::GroupOfValueType(parameter.m_Type) != vantor::GroupOfValueType(value.m_Type))
            continue;
        // Writes straight into the controller memory, so the state machines see the value at their
        // next update, not in the one that led to this evaluation.
        CopyBoundValue(*output.m_Values, value.m_Index, *m_Memory.controllerMemory->m_Values,
                       parameter.m_Type, parameter.m_Index);
    }
}

void AnimatorControllerPlayable::CollectAnimationClips(dynamic_array<AnimationClip*>& clips)
{
    if (m_Controller == nullptr || m_Memory.controllerMemory == nullptr)
        return;
    for (int32_t id : m_Controller->GetAnimationClips())
    {
        // An ID that doesn't lead to an animation clip is left out. The clips are appended, so
        // what the caller already had in the array stays.
        if (auto* clip = DynamicCast<AnimationClip>(DereferencePPtr(id)))
            clips.push_back(clip);
    }
}

void AnimatorControllerPlayable::CapturePoses(const vantor::AnimationPlayableEvaluationConstant& constant,
                                              vantor::AnimationPlayableEvaluationOutput* output)
{
    (void)output;
    // The output passed in isn't used. Each layer gets the one the mixer keeps for it instead, so
    // a held pose below is taken from its own layer and not from the blend of them all.
    AnimationLayerMixerPlayable* layerMixer = m_LayerMixer;
    if (m_Controller == nullptr || layerMixer == nullptr)
        return;
    ClearConnectionsChanged();
    layerMixer->ClearConnectionsChanged();
    // The playables the state machines made since the last capture take their memory before they are
    // evaluated, when the graph is bound (a bound playable keeps its memory, so only the new ones allocate).
    if (m_GraphGrew && IsMemoryAllocated())
        AllocateGraphMemory(*layerMixer, constant);
    m_GraphGrew = false;
    for (size_t layer = 0; layer < layerMixer->GetInputCount(); ++layer)
    {
        if (AnimationPlayable* layerPlayable = layerMixer->GetAnimationInput(layer))
            layerPlayable->CapturePoses(constant, layerMixer->GetKeptOutput(layer));
        // Inputs beyond the controller's layers still get their capture, but there is no layer
        // constant to take a mask from.
        if (m_Memory.constant == nullptr || layer >= m_Memory.constant->m_LayerCount)
            continue;
        // Stored only when it changed: the main thread reads the layer records between evaluations.
        const vantor::HumanPoseMask* mask =
            &LayerAt(*m_Memory.constant, static_cast<uint32_t>(layer)).m_BodyMask;
        if (layerMixer->GetLayerInput(layer).humanMask != mask)
            layerMixer->GetLayerInput(layer).humanMask = mask;
    }
}

// May answer true without there being events, but false only when each clip was looked at.
// CollectAnimationEvents leaves out a whole subtree on false, so a wrong false would lose events.
bool AnimatorControllerPlayable::PlayedClipsMayHaveEvents() const
{
    if (m_Controller == nullptr)
        return true;
    uint32_t overrideCount = 0;
    m_Controller->GetAnimationClipOverrides(overrideCount);
    const vantor::ClipBindingSet* clips = m_Controller->GetAnimationSetBindings();
    // With overrides, the clips played needn't be those of the set checked below, so the answer is
    // true without a look at them. Only the number of overrides matters here.
    if (overrideCount != 0 || clips == nullptr)
        return true;
    for (uint32_t i = 0; i < clips->m_ClipCount; ++i)
    {
        const AnimationClip* clip = clips->m_Clips[i].m_Clip;
        if (clip != nullptr && clip->HasEvents())
            return true;
    }
    return false;
}

void AnimatorControllerPlayable::CollectAnimationEvents(dynamic_array<AnimationClipEventEntry>& events,
                                                        float weight)
{
    // The state machines make the layer mixer's clip playables of the controller's clips (or of their
    // overrides): without events among them the walk down there would find none.
    const bool skipLayerMixer = !PlayedClipsMayHaveEvents();
    // Only the layer mixer is left out; other inputs are still walked. Weights multiply on the way
    // down: an input at 0.5 under a weight of 0.5 adds its events with 0.25.
    for (size_t port = 0; port < GetInputCount(); ++port)
    {
        AnimationPlayable* input = GetAnimationInput(port);
        if (input != nullptr && !(skipLayerMixer && input == m_LayerMixer))
            input->CollectAnimationEvents(events, GetInputWeightAt(port) * weight);
    }
}

void AnimatorControllerPlayable::CollectControllerPlayables(
    dynamic_array<AnimatorControllerPlayable*>& playables)
{
    // This playable comes before those found below it. The layer mixer isn't searched, since what
    // the state machines put there is made from clips.
    playables.push_back(this);
    for (size_t port = 0; port < GetInputCount(); ++port)
    {
        AnimationPlayable* input = GetAnimationInput(port);
        if (input != nullptr && input != m_LayerMixer)
            input->CollectControllerPlayables(playables);
    }
}

// Hands out the array itself, so the pointer holds only until CreateBehaviours or
// DestroyBehaviours changes it. An entry of 0 stands for a behaviour that couldn't be made.
const int32_t* AnimatorControllerPlayable::GetBehaviourInstanceIDs(uint32_t& count) const
{
    count = static_cast<uint32_t>(m_BehaviourIDs.size());
    return m_BehaviourIDs.data();
}

const uint32_t* AnimatorControllerPlayable::FindBehaviourIndices(uint32_t id, int32_t layerIndex,
                                                                 uint32_t& count) const
{
    if (m_Controller == nullptr)
    {
        // The count is set even without a controller, so a caller may loop over it without testing
        // the pointer.
        count = 0;
        return nullptr;
    }
    return m_Controller->FindStateMachineBehaviourIndices(id, layerIndex, count);
}

// The records must exist and the layer must be in range; GetStateInfo checks both before it calls
// this. Null means that the layer names a machine the controller doesn't have.
const vantor::StateMachineConstant* AnimatorControllerPlayable::LayerStateMachine(int32_t layer) const
{
    const uint32_t machine = LayerAt(*m_Memory.constant, static_cast<uint32_t>(layer)).m_StateMachineIndex;
    return machine < m_Memory.constant->m_StateMachineCount
               ? m_Memory.constant->m_StateMachineArray[machine].Get()
               : nullptr;
}

// Has the same preconditions as LayerStateMachine. Layers synced to one another get the same
// memory, because they share the machine.
const vantor::StateMachineMemory* AnimatorControllerPlayable::LayerStateMachineMemory(int32_t layer) const
{
    const uint32_t machine = LayerAt(*m_Memory.constant, static_cast<uint32_t>(layer)).m_StateMachineIndex;
    const vantor::ControllerMemory& memory = *m_Memory.controllerMemory;
    return machine < memory.m_StateMachineCount ? memory.m_StateMachineMemory[machine].Get() : nullptr;
}

bool AnimatorControllerPlayable::IsValidLayerIndex(int32_t index) const
{
    // Without memory the answer is false with no warning, since no layer index could be valid
    // then. The warning is kept for an index outside a controller that is running.
    if (m_Memory.controllerMemory == nullptr)
        return false;
    if (index >= 0 && index < GetLayerCount())
        return true;
    WarningStringObject(Format("Invalid Layer Index '%d'", index).c_str(),
                        m_Controller != nullptr ? m_Controller->GetInstanceID() : 0);
    return false;
}

// Counts layers only while the memory exists, so a bound test against it also keeps callers away
// from null records.
int32_t AnimatorControllerPlayable::GetLayerCount() const
{
    return m_Memory.controllerMemory != nullptr ? static_cast<int32_t>(m_Memory.constant->m_LayerCount) : 0;
}

bool AnimatorControllerPlayable::IsInTransition(int32_t layer) const
{
    if (!IsValidLayerIndex(layer))
        return false;
    const vantor::StateMachineMemory* memory = LayerStateMachineMemory(layer);
    return memory != nullptr && memory->m_InTransition;
}

bool AnimatorControllerPlayable::LayerRunsIKPass(int32_t layer) const
{
    // Tests the range itself and not through IsValidLayerIndex, so an index out of range gives
    // false without a warning.
    const vantor::ControllerConstant* constant = m_Memory.constant;
    return constant != nullptr && layer >= 0 && static_cast<uint32_t>(layer) < constant->m_LayerCount &&
           LayerAt(*constant, static_cast<uint32_t>(layer)).m_IKPass;
}

bool AnimatorControllerPlayable::WantsFootIK() const
{
    // The flag is the one stored by the last UpdateStateMachines; before a first update it has
    // what the workspace was created with.
    return m_Memory.workspace != nullptr && m_Memory.workspace->m_AnyOutputFlag;
}

// Sends the messages left by the last update that are in the mask, for one layer or, with -1, for
// all. Returns whether a behaviour was invoked, also when it has to stop early.
bool AnimatorControllerPlayable::SendStateMessages(uint32_t mask, int32_t onlyLayer)
{
    bool invoked = false;
    if (m_Memory.controllerMemory == nullptr || m_Memory.workspace == nullptr || !HasBehaviours())
        return invoked;
    const vantor::ControllerConstant& constant = *m_Memory.constant;
    for (uint32_t layer = 0; layer < constant.m_LayerCount; ++layer)
    {
        const vantor::LayerConstant& layerConstant = LayerAt(constant, layer);
        const uint32_t machine = layerConstant.m_StateMachineIndex;
        // A synced layer's messages are its source layer's.
        if ((onlyLayer != -1 && static_cast<uint32_t>(onlyLayer) != layer) ||
            layerConstant.m_StateMachineMotionSetIndex != 0 || machine >= constant.m_StateMachineCount ||
            machine >= m_Memory.controllerMemory->m_StateMachineCount)
            continue;
        const vantor::StateMachineOutput& output = *m_Memory.workspace->m_StateMachineOutputs[machine];
        const vantor::StateMachineMemory& memory = *m_Memory.controllerMemory->m_StateMachineMemory[machine];
        // Both sets are copied before anything is sent, so what a behaviour does can't change
        // which messages are still due.
        const uint32_t current = output.m_CurrentStateMessages;
        const uint32_t next = output.m_NextStateMessages;
        // Pairs each set with the state it is about. An exit message concerns the state just left,
        // so with that bit the exit state is named, not the current one. The other set goes to the
        // next state during a transition; once it has ended, that state has become the current
        // one.
        const std::pair<uint32_t, uint32_t> due[] = {
            {current, (current & vantor::kStateMessageExit) != 0 ? memory.m_ExitStateIndex
                                                                 : memory.m_CurrentStateIndex},
            {next, memory.m_InTransition ? memory.m_NextStateIndex : memory.m_CurrentStateIndex}};
        for (const auto& [messages, stateIndex] : due)
        {
            AnimatorStateInfo info;
            if (messages == vantor::kStateMessageNone || (messages & mask) == 0 ||
                !GetStateInfo(static_cast<int32_t>(layer), stateIndex, info))
                continue;
            // Takes the bits one at a time from the lowest to the highest, so the order of the
            // message constants is the order of delivery. They have to stay single bits with enter
            // lowest and IK highest, or some would not be sent.
            for (uint32_t message = vantor::kStateMessageEnter; message <= vantor::kStateMessageIK;
                 message <<= 1)
            {
                if ((messages & mask & message) == 0)
                    continue;
                SendStateMessage(m_Sender, info, static_cast<int32_t>(layer), message, &invoked);
                // A behaviour that took the controller away may have freed the constant read here.
                if (!IsSenderValid(m_Sender))
                    return invoked;
            }
        }
    }
    return invoked;
}

bool AnimatorControllerPlayable::GetAnimatorStateInfo(int32_t layer, int32_t which,
                                                      AnimatorStateInfo& info) const
{
    if (!IsValidLayerIndex(layer))
        return false;
    const vantor::StateMachineMemory* memory = LayerStateMachineMemory(layer);
    if (memory == nullptr)
        return false;
    // 0 asks for the current state, 1 for the next and 2 for the one last left; anything else
    // fails.
    switch (which)
    {
    case 0:
        return GetStateInfo(layer, memory->m_CurrentStateIndex, info);
    case 1:
        // Outside a transition there is no next state to report, so the call fails and info stays
        // untouched.
        return memory->m_InTransition && GetStateInfo(layer, memory->m_NextStateIndex, info);
    case 2:
        return GetStateInfo(layer, memory->m_ExitStateIndex, info);
    default:
        return false;
    }
}

bool AnimatorControllerPlayable::GetStateInfo(int32_t layer, uint32_t stateIndex,
                                              AnimatorStateInfo& info) const
{
    // Guards the two lookups below, which index the layers without a check. It gives no warning,
    // unlike IsValidLayerIndex.
    if (m_Memory.controllerMemory == nullptr || layer < 0 || layer >= GetLayerCount())
        return false;
    const vantor::StateMachineConstant* machine = LayerStateMachine(layer);
    const vantor::StateMachineMemory* memory = LayerStateMachineMemory(layer);
    if (machine == nullptr || memory == nullptr || stateIndex >= machine->m_StateConstantCount)
        return false;
    const vantor::StateConstant& state = *machine->m_StateConstantArray[stateIndex];
    info.stateHash = static_cast<int32_t>(state.m_PathID);
    info.pathHash = static_cast<int32_t>(state.m_NameID);
    info.fullPathHash = static_cast<int32_t>(state.m_FullPathID);
    info.tagHash = static_cast<int32_t>(state.m_TagID);
    info.loop = state.m_Loop ? 1 : 0;
    info.speed = state.m_Speed;
    // The fixed data comes from the state's constant, while the times come from the machine's
    // memory, which keeps them by role. The index is therefore matched against the roles, the
    // current state first.
    if (stateIndex == memory->m_CurrentStateIndex)
    {
        info.normalizedTime = memory->m_CurrentStatePreviousTime;
        info.length = memory->m_CurrentStateDuration;
        info.speedMultiplier = memory->m_CurrentStateSpeedModifier;
    }
    else if (stateIndex == memory->m_NextStateIndex)
    {
        info.normalizedTime = memory->m_NextStatePreviousTime;
        info.length = memory->m_NextStateDuration;
        info.speedMultiplier = memory->m_NextStateSpeedModifier;
    }
    else
    {
        // A state that is neither current nor next is reported as played to its end, at normalized
        // time 1, with the length and speed kept for the exit state.
        info.normalizedTime = 1.0f;
        info.length = memory->m_ExitStateDuration;
        info.speedMultiplier = memory->m_ExitStateSpeedModifier;
    }
    return true;
}

namespace
{
// Put only on the copies made for one animator; a shared behaviour keeps its own flags.
constexpr uint32_t kBehaviourCopyHideFlags = 61;

// The behaviour of the ID when it exists and has a script class.
MonoBehaviour* ScriptedBehaviour(int32_t instanceID)
{
    auto* behaviour = DynamicCast<MonoBehaviour>(DereferencePPtr(instanceID));
    return behaviour != nullptr && behaviour->GetScriptCache() != nullptr ? behaviour : nullptr;
}

// The behaviour needs a script cache. Callers get it from ScriptedBehaviour, which returns null
// for one without.
bool IsSharedBetweenAnimators(const MonoBehaviour& behaviour)
{
    return behaviour.GetScriptCache()->sharedBetweenAnimators;
}
} // namespace

void AnimatorControllerPlayable::CreateBehaviours(Animator& animator)
{
    // Behaviours that exist are kept as they are. A rebuild doesn't touch the IDs, so after a
    // change of controller DestroyBehaviours has to come first for the new ones to be made.
    if (m_Controller == nullptr || !m_BehaviourIDs.empty())
        return;
    // Held as a copy of its own, so the loop isn't affected if cloning leads to a change of the
    // controller's list.
    const dynamic_array<int32_t> ids = m_Controller->GetStateMachineBehaviourIDs();
    // Entry i stays matched to the controller's behaviour i. Entries that can't be filled remain 0
    // and aren't removed, since that would shift the ones after them.
    m_BehaviourIDs.resize(ids.size(), 0);
    m_Sender.animator = &animator;
    m_Sender.playable = this;
    m_Sender.sender = this;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        MonoBehaviour* behaviour = ScriptedBehaviour(ids[i]);
        if (behaviour == nullptr)
            continue;
        // A behaviour shared between animators is used directly under its own ID, so its state is
        // common to them. The others are cloned, which gives each animator its own state.
        if (IsSharedBetweenAnimators(*behaviour))
        {
            m_BehaviourIDs[i] = ids[i];
            continue;
        }
        if (Object* copy = CloneObject(*behaviour))
        {
            m_BehaviourIDs[i] = copy->GetInstanceID();
            copy->SetHideFlags(kBehaviourCopyHideFlags);
        }
    }
    AnimationPlayable::CreateBehaviours(animator);
}

void AnimatorControllerPlayable::DestroyBehaviours()
{
    for (int32_t id : m_BehaviourIDs)
    {
        // Gives null for an entry of 0 left by a failed copy as well as for a behaviour that is
        // already gone, so both are passed over.
        MonoBehaviour* behaviour = ScriptedBehaviour(id);
        // Only the copies made here are destroyed. A shared behaviour is the controller's own
        // object, and other animators may still be using it.
        if (behaviour != nullptr && !IsSharedBetweenAnimators(*behaviour))
            DestroyObjectImmediate(behaviour, false);
    }
    // An empty array is what lets CreateBehaviours run again.
    m_BehaviourIDs.clear();
}
