#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/blob/OffsetPtr.h"
#include "Runtime/animation/vantor/human/HumanPose.h"
#include "Runtime/animation/vantor/human/StaticArrayTransfer.h"
#include "Runtime/animation/vantor/values/ValueArray.h"
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>

// The body mask's three words.
template <> struct SerializeTraits<vantor::HumanPoseMask>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <typename TransferFunction>
    static void Transfer(vantor::HumanPoseMask& mask, TransferFunction& transfer)
    {
        transfer.Transfer(mask.m_Words[0], "word0");
        transfer.Transfer(mask.m_Words[1], "word1");
        transfer.Transfer(mask.m_Words[2], "word2");
    }
};

// An animator controller's whole structure as one read-only blob: layers, state machines, states,
// transitions, conditions, selector states, blend trees, the parameter list and the parameters' defaults.
// Every record is reached through OffsetPtr fields and blob arrays, so one blob is shared in place by every
// instance that plays the controller. An "array of X" (the ...Array fields of records) is a blob array of
// OffsetPtrs, one per element; the other blob arrays hold their values inline. Fields no step of the runtime
// reads keep their place (m_Reserved...), so that the later fields sit where stored data puts them.
namespace vantor
{
// A u32 index or ID that names nothing: a leaf's clip index of an inner node, a direct child without a
// parameter, a destination that resolves to state 0.
constexpr uint32_t kNoIndex = 0xFFFFFFFFu;
// A transition destination of kSelectorBase + n names selector state n; one below it is a state index.
constexpr uint32_t kSelectorBase = 30000;

enum ConditionMode : uint32_t
{
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

// Which transition lists may interrupt a running transition.
enum InterruptionSource : uint32_t
{
    kInterruptionNone = 0,
    kInterruptionSource = 1,
    kInterruptionDestination = 2,
    kInterruptionSourceThenDestination = 3,
    kInterruptionDestinationThenSource = 4,
};

enum BlendType : uint32_t
{
    kBlendOneDimensional = 0,
    kBlendSimpleDirectional = 1,
    kBlendFreeformDirectional = 2,
    kBlendFreeformCartesian = 3,
    kBlendDirect = 4,
};

enum LayerBlendingMode : uint32_t
{
    kLayerOverride = 0,
    kLayerAdditive = 1,
};

struct ConditionConstant
{
    uint32_t m_ConditionMode = 0;
    uint32_t m_ParameterID = 0;
    // An int parameter is compared after conversion to float.
    float m_Threshold = 0.0f;

    static const char* GetTypeString() { return "ConditionConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_ParameterID, "m_ParameterID");
        transfer.Transfer(m_Threshold, "m_Threshold");
    }
};

struct TransitionConstant
{
    uint32_t m_ConditionConstantCount = 0;
    // All must hold.
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    // A state index, kSelectorBase + n for selector state n, kNoIndex for state 0.
    uint32_t m_DestinationState = 0;
    uint32_t m_Reserved[3] = {};
    // Normalized, or in seconds with the fixed-duration flag.
    float m_TransitionDuration = 0.0f;
    // The destination's normalized start time.
    float m_TransitionOffset = 0.0f;
    // Normalized; above 1 absolute, at or below 1 repeating every loop.
    float m_ExitTime = 0.0f;
    bool m_HasExitTime = false;
    bool m_HasFixedDuration = false;
    uint32_t m_InterruptionSource = kInterruptionNone;
    // Only transitions listed before this one may interrupt it.
    bool m_OrderedInterruption = false;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ConditionConstantCount, m_ConditionConstantArray,
                          "m_ConditionConstantArray");
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        TransferStaticArray(transfer, m_Reserved, "m_Reserved");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
        transfer.Transfer(m_HasExitTime, "m_HasExitTime");
        transfer.Transfer(m_HasFixedDuration, "m_HasFixedDuration");
        transfer.Align();
        transfer.Transfer(m_InterruptionSource, "m_InterruptionSource");
        transfer.Transfer(m_OrderedInterruption, "m_OrderedInterruption");
        transfer.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        transfer.Align();
    }
};

struct SelectorTransitionConstant
{
    // Resolved like a transition's destination.
    uint32_t m_Destination = 0;
    uint32_t m_ConditionConstantCount = 0;
    // An empty list always passes.
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;

    static const char* GetTypeString() { return "SelectorTransitionConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Destination, "m_Destination");
        TransferBlobArray(transfer, m_ConditionConstantCount, m_ConditionConstantArray,
                          "m_ConditionConstantArray");
    }
};

// The entry or exit selector of a sub-state-machine.
struct SelectorStateConstant
{
    uint32_t m_TransitionConstantCount = 0;
    // Tried in order.
    OffsetPtr<OffsetPtr<SelectorTransitionConstant>> m_TransitionConstantArray;
    // The sub-state-machine's ID of its enter and exit messages.
    uint32_t m_FullPathID = 0;
    bool m_IsEntry = false;

    static const char* GetTypeString() { return "SelectorStateConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_TransitionConstantCount, m_TransitionConstantArray,
                          "m_TransitionConstantArray");
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_IsEntry, "m_IsEntry");
        transfer.Align();
    }
};

// A one-dimensional node's threshold per child, ascending.
struct OneDimensionalBlendData
{
    uint32_t m_ChildThresholdCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;

    static const char* GetTypeString() { return "OneDimensionalBlendData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ChildThresholdCount, m_ChildThresholdArray, "m_ChildThresholdArray");
    }
};

// The children a freeform blend weighs one child against.
struct NeighbourList
{
    uint32_t m_NeighbourCount = 0;
    OffsetPtr<uint32_t> m_NeighbourArray;

    static const char* GetTypeString() { return "NeighbourList"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_NeighbourCount, m_NeighbourArray, "m_NeighbourArray");
    }
};

// A two-dimensional node's children: positions and magnitudes one per child; the pair vectors and factors
// one per ordered pair (i, j) at j x child count + i; a neighbour list per child. The simple directional
// blend reads only the positions.
struct TwoDimensionalBlendData
{
    uint32_t m_ChildPositionCount = 0;
    OffsetPtr<Vector2f> m_ChildPositionArray;
    uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<Vector2f> m_ChildPairVectorArray;
    uint32_t m_ChildPairFactorCount = 0;
    OffsetPtr<float> m_ChildPairFactorArray;
    uint32_t m_ChildNeighbourListCount = 0;
    OffsetPtr<NeighbourList> m_ChildNeighbourListArray;

    static const char* GetTypeString() { return "TwoDimensionalBlendData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ChildPositionCount, m_ChildPositionArray, "m_ChildPositionArray");
        TransferBlobArray(transfer, m_ChildMagnitudeCount, m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
        TransferBlobArray(transfer, m_ChildPairVectorCount, m_ChildPairVectorArray, "m_ChildPairVectorArray");
        TransferBlobArray(transfer, m_ChildPairFactorCount, m_ChildPairFactorArray, "m_ChildPairFactorArray");
        TransferBlobArray(transfer, m_ChildNeighbourListCount, m_ChildNeighbourListArray,
                          "m_ChildNeighbourListArray");
    }
};

// A direct node's parameter per child (kNoIndex for none); with the normalize flag, weights summing to more
// than 1 are divided by their sum.
struct DirectBlendData
{
    uint32_t m_ChildParameterIDCount = 0;
    OffsetPtr<uint32_t> m_ChildParameterIDArray;
    bool m_NormalizedBlendValues = false;

    static const char* GetTypeString() { return "DirectBlendData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ChildParameterIDCount, m_ChildParameterIDArray,
                          "m_ChildParameterIDArray");
        transfer.Transfer(m_NormalizedBlendValues, "m_NormalizedBlendValues");
        transfer.Align();
    }
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = kBlendOneDimensional;
    // The float parameters of the first and second axis.
    uint32_t m_BlendParameterID = 0;
    uint32_t m_BlendParameterYID = 0;
    // Node indices of the children; none for a leaf.
    uint32_t m_ChildCount = 0;
    OffsetPtr<uint32_t> m_ChildIndices;
    OffsetPtr<OneDimensionalBlendData> m_OneDimensionalData;
    OffsetPtr<TwoDimensionalBlendData> m_TwoDimensionalData;
    OffsetPtr<DirectBlendData> m_DirectData;
    // The leaf's clip among the controller's clip entries; kNoIndex for an inner node.
    uint32_t m_ClipIndex = kNoIndex;
    // The leaf plays at speed 1 / factor (1 when 0) and adds clip length x factor x weight to the duration.
    float m_DurationFactor = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendParameterID, "m_BlendParameterID");
        transfer.Transfer(m_BlendParameterYID, "m_BlendParameterYID");
        TransferBlobArray(transfer, m_ChildCount, m_ChildIndices, "m_ChildIndices");
        transfer.Transfer(m_OneDimensionalData, "m_OneDimensionalData");
        transfer.Transfer(m_TwoDimensionalData, "m_TwoDimensionalData");
        transfer.Transfer(m_DirectData, "m_DirectData");
        transfer.Transfer(m_ClipIndex, "m_ClipIndex");
        transfer.Transfer(m_DurationFactor, "m_DurationFactor");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

// Node 0 is the root; a parent always comes before its children.
struct BlendTreeConstant
{
    uint32_t m_NodeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_NodeCount, m_NodeArray, "m_NodeArray");
    }
};

struct StateConstant
{
    uint32_t m_TransitionConstantCount = 0;
    // The state's own transitions, tried in order.
    OffsetPtr<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // Per motion set of the state machine, the index of the state's blend tree, -1 for none.
    uint32_t m_BlendTreeIndexCount = 0;
    OffsetPtr<int32_t> m_BlendTreeIndexArray;
    uint32_t m_BlendTreeConstantCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    // The three ID hashes a state is found by, in this order; the first is the one stored as "m_PathID"
    // (formerly "m_ID").
    uint32_t m_PathID = 0;
    uint32_t m_NameID = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_TagID = 0;
    // Parameters that multiply the speed (float), replace the mirror flag (bool) and the cycle offset
    // (float); 0 for none.
    uint32_t m_SpeedParameterID = 0;
    uint32_t m_MirrorParameterID = 0;
    uint32_t m_CycleOffsetParameterID = 0;
    // Negative plays backwards.
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = false;
    bool m_WriteDefaultValues = false;
    bool m_Loop = false;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_TransitionConstantCount, m_TransitionConstantArray,
                          "m_TransitionConstantArray");
        TransferBlobArray(transfer, m_BlendTreeIndexCount, m_BlendTreeIndexArray, "m_BlendTreeIndexArray");
        TransferBlobArray(transfer, m_BlendTreeConstantCount, m_BlendTreeConstantArray,
                          "m_BlendTreeConstantArray");
        transfer.Transfer(m_PathID, "m_PathID");
        transfer.Transfer(m_NameID, "m_NameID");
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_TagID, "m_TagID");
        transfer.Transfer(m_SpeedParameterID, "m_SpeedParameterID");
        transfer.Transfer(m_MirrorParameterID, "m_MirrorParameterID");
        transfer.Transfer(m_CycleOffsetParameterID, "m_CycleOffsetParameterID");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
        transfer.Transfer(m_WriteDefaultValues, "m_WriteDefaultValues");
        transfer.Transfer(m_Loop, "m_Loop");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

struct StateMachineConstant
{
    uint32_t m_StateConstantCount = 0;
    OffsetPtr<OffsetPtr<StateConstant>> m_StateConstantArray;
    // Tried whatever state is current.
    uint32_t m_AnyStateTransitionConstantCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_SelectorStateConstantCount = 0;
    OffsetPtr<OffsetPtr<SelectorStateConstant>> m_SelectorStateConstantArray;
    // Where a new state machine memory starts.
    uint32_t m_DefaultState = 0;
    // The layers playing this state machine.
    uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_StateConstantCount, m_StateConstantArray, "m_StateConstantArray");
        TransferBlobArray(transfer, m_AnyStateTransitionConstantCount, m_AnyStateTransitionConstantArray,
                          "m_AnyStateTransitionConstantArray");
        TransferBlobArray(transfer, m_SelectorStateConstantCount, m_SelectorStateConstantArray,
                          "m_SelectorStateConstantArray");
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    // 0 for the layer that owns the state machine, 1 and up for layers synchronized to it.
    uint32_t m_StateMachineMotionSetIndex = 0;
    // The parts of the human pose the layer writes.
    HumanPoseMask m_BodyMask;
    uint32_t m_Reserved[6] = {};
    uint32_t m_LayerBlendingMode = kLayerOverride;
    // The layer's weight in a new controller memory.
    float m_DefaultWeight = 0.0f;
    // Whether pass 2 runs an IK pass for this layer ("OnAnimatorIK" with the layer's index).
    bool m_IKPass = false;
    // For a synchronized layer: whether its weight counts in the owning state machine's timing.
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        TransferStaticArray(transfer, m_Reserved, "m_Reserved");
        transfer.Transfer(m_LayerBlendingMode, "m_LayerBlendingMode");
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        transfer.Transfer(m_IKPass, "m_IKPass");
        transfer.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        transfer.Align();
    }
};

struct ControllerConstant
{
    // Layer 0 is the base layer.
    uint32_t m_LayerCount = 0;
    OffsetPtr<OffsetPtr<LayerConstant>> m_LayerArray;
    // Indexed by a layer's state machine index.
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    // Laid out as the parameters describe.
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_LayerCount, m_LayerArray, "m_LayerArray");
        TransferBlobArray(transfer, m_StateMachineCount, m_StateMachineArray, "m_StateMachineArray");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_DefaultValues, "m_DefaultValues");
    }
};

// The field renamings of the stored form: "m_HumanLayerCount" and "m_HumanLayerArray" of
// "ControllerConstant" became "m_LayerCount" and "m_LayerArray", "m_ID" of "StateConstant" "m_PathID".
void DeclareControllerConstantRenamings();

// What a transition's destination names: a state index, or a selector state.
struct TransitionDestination
{
    bool isSelector = false;
    uint32_t index = 0;
};
// Below kSelectorBase a state, kSelectorBase + n selector n; kNoIndex resolves to state 0.
TransitionDestination DecodeDestination(uint32_t destination);

// Whether the condition holds for the parameter values: If and IfNot on a bool or trigger, Greater and Less
// on an int or float (strictly), Equals and NotEqual on an int, the int converted to float first. A
// parameter that is missing, another mode (0, 5, above 7) or another type never holds.
bool ConditionHolds(const ConditionConstant& condition, const ValueArrayConstant& parameters,
                    const ValueArray& values);

// The state's blend tree for the motion set; null when its index is -1 or lies outside the state's trees.
const BlendTreeConstant* GetStateBlendTreeConstant(const StateConstant& state, uint32_t motionSetIndex);
// The largest node count of any blend tree any state of the state machine plays for a motion set; 0 when
// there is none.
uint32_t GetLargestBlendTreeNodeCount(const StateMachineConstant& stateMachine);
} // namespace vantor
