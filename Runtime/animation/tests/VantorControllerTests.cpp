// The controller constant's layout and blob copies, the animator controller asset's base, the controller
// and state machine records made from a constant (and their blob form), and blend tree weights.
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"
#include "Runtime/animation/controller/ControllerDescription.h"
#include "VantorTestSupport.h"

#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/controller/BlendTree.h"
#include "Runtime/animation/vantor/controller/ControllerRecords.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace
{
using namespace vantor;
namespace ct = controllerdescription;

// The IDs are arbitrary but distinct. A description declares its parameters under them, and
// conditions, speed settings and blend nodes refer to a parameter by the same ID, not by its
// position.
constexpr uint32_t kSpeed = 11;
constexpr uint32_t kJumpParameter = 12;
constexpr uint32_t kCountParameter = 13;
constexpr uint32_t kBlendX = 21;
constexpr uint32_t kBlendY = 22;

// Makes a node with children, which are given as indices into the tree's flat node list where the
// root is entry 0. The caller still has to add the data its type needs: thresholds, positions or
// direct parameters, one entry per child in the same order.
ct::BlendNode Inner(uint32_t type, uint32_t parameter, uint32_t parameterY, std::vector<uint32_t> children)
{
    ct::BlendNode node;
    node.type = type;
    node.parameter = parameter;
    node.parameterY = parameterY;
    node.children = std::move(children);
    return node;
}

// Makes a node without children that plays one clip, given by its index. The factor scales the
// clip's length, so a leaf of factor 2 over a clip of length 2 counts as 4 and plays at speed 0.5.
ct::BlendNode Leaf(uint32_t clip, float factor = 1.0f)
{
    ct::BlendNode leaf;
    leaf.clip = clip;
    leaf.durationFactor = factor;
    return leaf;
}

// Two layers (the second synchronized to the first state machine at half weight), two state machines, one
// with a selector; trees of every blend type.
ct::Controller TwoLayerController()
{
    ct::Controller controller;
    // Values are stored per type, in the order of this list. kSpeed is therefore float 0 and
    // kCountParameter is int 0, which is how the tests below index the value arrays, although the
    // count is the third parameter here.
    controller.parameters = {{kSpeed, kValueTypeFloat, 1.5f},
                             {kJumpParameter, kValueTypeTrigger, 0.0f},
                             {kCountParameter, kValueTypeInt, 3.0f},
                             {kBlendX, kValueTypeFloat, 0.0f},
                             {kBlendY, kValueTypeFloat, 0.0f}};
    ct::Layer base;
    ct::Layer synced;
    // The layer's state machine stays at its default, and only the motion set differs: this layer
    // plays the second set of the machine it shares with the base layer. That machine needs a
    // motionSetCount of at least 2 for it.
    synced.motionSet = 1;
    synced.defaultWeight = 0.5f;
    synced.blending = kLayerAdditive;
    synced.affectsTiming = true;
    // Sets the highest and the lowest bit of a word that isn't the first, so losing either end of
    // the word or shifting the words shows up in the copy.
    synced.bodyMask.m_Words[1] = 0x80000001u;
    controller.layers = {base, synced};

    // Children 1 and 2 are the two leaves that follow this root in the tree lists built further
    // down. A root's child indices have to fit the list it is placed in.
    ct::BlendNode oneD = Inner(kBlendOneDimensional, kBlendX, 0, {1, 2});
    oneD.thresholds = {0.0f, 1.0f};
    ct::BlendNode simple = Inner(kBlendSimpleDirectional, kBlendX, kBlendY, {1, 2, 3});
    simple.positions = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}};
    // The two freeform nodes take over the children, parameters and positions of the simple one.
    // Only the type differs, and it decides which precomputed pair data the builder has to store.
    ct::BlendNode freeform = simple;
    freeform.type = kBlendFreeformDirectional;
    ct::BlendNode cartesian = simple;
    cartesian.type = kBlendFreeformCartesian;
    ct::BlendNode direct = Inner(kBlendDirect, 0, 0, {1, 2});
    // The second child has no parameter. Such a child keeps its slot in the parameter list and
    // weighs 0.
    direct.directParameters = {kBlendX, kNoIndex};
    direct.normalize = true;

    ct::State idle;
    // The three IDs end up, in this order, as the path, name and full path ID of the state
    // constant. Different numbers make a swap between them visible.
    idle.ids[0] = 101;
    idle.ids[1] = 102;
    idle.ids[2] = 103;
    idle.tag = 104;
    idle.speedParameter = kSpeed;
    idle.speed = -2.0f;
    idle.loop = true;
    idle.writeDefaults = true;
    ct::Transition toSelector;
    // Destinations share one number range: a plain number is a state's index and kSelectorBase
    // plus n is selector n. This transition therefore leads to the machine's first selector, not
    // to state 0.
    toSelector.destination = kSelectorBase + 0;
    // The conditions cover a trigger without a threshold and an int with one, so both kinds go
    // through the blob.
    toSelector.conditions = {{kConditionIf, kJumpParameter, 0.0f}, {kConditionEquals, kCountParameter, 3.0f}};
    toSelector.duration = 0.25f;
    toSelector.exitTime = 0.75f;
    toSelector.hasExitTime = true;
    toSelector.interruption = kInterruptionDestinationThenSource;
    toSelector.toSelf = true;
    idle.transitions = {toSelector};
    // One entry per motion set, each an index into blendTrees: set 0 plays the one-dimensional
    // tree and set 1 the simple directional one.
    idle.blendTreeIndices = {0, 1};
    idle.blendTrees = {{oneD, Leaf(0), Leaf(1)}, {simple, Leaf(0), Leaf(1), Leaf(2)}};
    ct::State blend;
    blend.ids[0] = 201;
    // A tree index of -1 means that the state has no tree for that motion set, so looking up set 1
    // gives null. The second and third trees below are not reached through a motion set. They are
    // there so that the blob holds the remaining blend types.
    blend.blendTreeIndices = {0, -1};
    blend.blendTrees = {{freeform, Leaf(0), Leaf(1), Leaf(2)},
                        {cartesian, Leaf(0), Leaf(1), Leaf(2)},
                        {direct, Leaf(0), Leaf(1)}};
    ct::StateMachine first;
    first.states = {idle, blend};
    first.motionSetCount = 2;
    // Deliberately not 0: a memory that starts in state 1 must have read this field instead of
    // just being zeroed.
    first.defaultState = 1;
    ct::Transition any;
    // A destination without an index is stored as it is and decodes to state 0, not to a selector.
    any.destination = kNoIndex;
    first.anyState = {any};
    ct::Selector entry;
    entry.id = 301;
    // Each entry is a destination and its conditions. The first leads to state 1 when the speed is
    // above 1, and the second leads to state 0 and has no conditions.
    entry.transitions = {{1, {{kConditionGreater, kSpeed, 1.0f}}}, {0, {}}};
    first.selectors = {entry};
    // A machine with no states and no motion sets makes the builder and the records handle absent
    // arrays next to filled ones.
    ct::StateMachine empty;
    empty.motionSetCount = 0;
    controller.stateMachines = {first, empty};
    return controller;
}

// The stored forms under the former field names.
struct FormerStateConstant
{
    uint32_t m_ID = 0;

    // The type name is that of the current record, so the stored type tree differs from it in the
    // field name alone. That leaves the field name as the only thing the guided read has to map.
    static const char* GetTypeString() { return "StateConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
    }
};

// Holds just the layer array under its former name. Reading it into the full record also shows
// that fields absent from the stored data don't stop the read.
struct FormerControllerConstant
{
    uint32_t m_HumanLayerCount = 0;
    OffsetPtr<OffsetPtr<LayerConstant>> m_HumanLayerArray;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The count goes along with the array under the array's name, which is why it has no
        // transfer line of its own.
        TransferBlobArray(transfer, m_HumanLayerCount, m_HumanLayerArray, "m_HumanLayerArray");
    }
};

// Constants are built in the chain, and nothing built there is freed one by one. The records under
// test come from the counting heap, so a test can compare allocations with deallocations and isn't
// disturbed by the constants.
class VantorControllerTest : public LegacyAnimationTest
{
protected:
    void RegisterClasses() override
    {
        // The base registers its classes first and the controller classes are added to them, since
        // these tests produce clips as well as controllers.
        LegacyAnimationTest::RegisterClasses();
        RegisterAnimatorControllerTestClasses();
    }

    memory::ChainedAllocator chain{4096};
    CountingVantorAllocator heap;
};

TEST(VantorControllerLayout, RecordsPlaceEveryFieldAtItsWidth)
{
    struct Place
    {
        const char* field;
        size_t offset;
        size_t expected;
    };
    // The expected offsets are written as plain numbers, not computed from the types, because a
    // value derived from the record would move along with a mistaken field. Neighbouring rows also
    // fix widths: the body mask fills bytes 8 to 20, and the two layer flags at 52 and 53 take one
    // byte each.
    const Place places[] = {
        {"layer motion set", offsetof(LayerConstant, m_StateMachineMotionSetIndex), 4},
        {"layer body mask", offsetof(LayerConstant, m_BodyMask), 8},
        {"layer unread block", offsetof(LayerConstant, m_Reserved), 20},
        {"layer blending", offsetof(LayerConstant, m_LayerBlendingMode), 44},
        {"layer weight", offsetof(LayerConstant, m_DefaultWeight), 48},
        {"layer IK pass", offsetof(LayerConstant, m_IKPass), 52},
        {"layer timing", offsetof(LayerConstant, m_SyncedLayerAffectsTiming), 53},
        {"transition destination", offsetof(TransitionConstant, m_DestinationState), 24},
        {"transition unread words", offsetof(TransitionConstant, m_Reserved), 28},
        {"transition duration", offsetof(TransitionConstant, m_TransitionDuration), 40},
        {"transition exit flag", offsetof(TransitionConstant, m_HasExitTime), 52},
        {"transition interruption", offsetof(TransitionConstant, m_InterruptionSource), 56},
        {"transition to self", offsetof(TransitionConstant, m_CanTransitionToSelf), 61},
        {"state IDs", offsetof(StateConstant, m_PathID), 72},
        {"state speed", offsetof(StateConstant, m_Speed), 100},
        {"state mirror", offsetof(StateConstant, m_Mirror), 111},
        {"node clip", offsetof(BlendTreeNodeConstant, m_ClipIndex), 80},
        {"machine default state", offsetof(StateMachineConstant, m_DefaultState), 72},
        {"controller values", offsetof(ControllerConstant, m_Values), 48},
        {"memory values", offsetof(ControllerMemory, m_Values), 48},
        {"memory first evaluation", offsetof(ControllerMemory, m_FirstEval), 64},
        {"state machine memory flags", offsetof(StateMachineMemory, m_InInterruptedTransition), 96},
    };
    for (const Place& place : places)
        EXPECT_EQ(place.offset, place.expected) << place.field;
    // Offsets don't show what follows the last field listed, so the full sizes are checked too.
    // The layer's last listed flag is at 53, and the record ends at 56.
    EXPECT_EQ(sizeof(LayerConstant), 56u);
    EXPECT_EQ(sizeof(TransitionConstant), 64u);
}

TEST_F(VantorControllerTest, TheBuildersBlobReadsTheSameCopiedToAnotherAddress)
{
    // The reference points into the chain, which outlives the test body, so nothing here has to
    // free the built constant.
    ControllerConstant& built = *ct::BuildControllerConstant(TwoLayerController(), chain);
    BlobCopyStorage storage;
    // The copy is a single block with every nested array inside it. The storage record receives
    // the block's start and size, and freeing that start at the end of the test releases the whole
    // copy.
    ControllerConstant* copy = CopyBlob(built, 8, heap, storage);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(WriteToBytes(*copy), WriteToBytes(built));
    const auto* start = static_cast<const uint8_t*>(storage.start);
    // Tells whether a record lies inside the copied block, end excluded. Comparing values is not
    // enough: a pointer still leading to the source would give the same values, and only its
    // address gives it away.
    const auto inCopy = [&](const void* record)
    {
        const auto* at = static_cast<const uint8_t*>(record);
        return at >= start && at < start + storage.size;
    };

    ASSERT_EQ(copy->m_LayerCount, 2u);
    const LayerConstant& synced = *copy->m_LayerArray[1];
    EXPECT_TRUE(inCopy(&synced));
    EXPECT_EQ(synced.m_StateMachineMotionSetIndex, 1u);
    EXPECT_EQ(synced.m_BodyMask.m_Words[1], 0x80000001u);
    EXPECT_EQ(synced.m_LayerBlendingMode, kLayerAdditive);
    EXPECT_EQ(synced.m_DefaultWeight, 0.5f);
    EXPECT_TRUE(synced.m_SyncedLayerAffectsTiming);

    ASSERT_EQ(copy->m_StateMachineCount, 2u);
    const StateMachineConstant& first = *copy->m_StateMachineArray[0];
    EXPECT_EQ(first.m_DefaultState, 1u);
    EXPECT_EQ(first.m_MotionSetCount, 2u);
    EXPECT_EQ(copy->m_StateMachineArray[1]->m_StateConstantCount, 0u);
    const StateConstant& idle = *first.m_StateConstantArray[0];
    EXPECT_TRUE(inCopy(&idle));
    // Comparing the four IDs as one list shows their order in a single failure message.
    EXPECT_EQ((std::vector<uint32_t>{idle.m_PathID, idle.m_NameID, idle.m_FullPathID, idle.m_TagID}),
              (std::vector<uint32_t>{101, 102, 103, 104}));
    EXPECT_EQ(idle.m_SpeedParameterID, kSpeed);
    EXPECT_EQ(idle.m_Speed, -2.0f);
    EXPECT_TRUE(idle.m_Loop && idle.m_WriteDefaultValues && !idle.m_Mirror);

    // The first state's only transition was given kSelectorBase + 0, so it has to decode as a
    // selector with index 0. The flag is what tells it from state 0.
    const TransitionConstant& transition = *idle.m_TransitionConstantArray[0];
    const TransitionDestination destination = DecodeDestination(transition.m_DestinationState);
    EXPECT_TRUE(destination.isSelector);
    EXPECT_EQ(destination.index, 0u);
    EXPECT_EQ(transition.m_ConditionConstantCount, 2u);
    EXPECT_EQ(transition.m_ConditionConstantArray[1]->m_ConditionMode, kConditionEquals);
    EXPECT_EQ(transition.m_ExitTime, 0.75f);
    EXPECT_EQ(transition.m_InterruptionSource, kInterruptionDestinationThenSource);
    EXPECT_TRUE(transition.m_HasExitTime && transition.m_CanTransitionToSelf &&
                !transition.m_OrderedInterruption);
    EXPECT_EQ(DecodeDestination(first.m_AnyStateTransitionConstantArray[0]->m_DestinationState).index, 0u);

    // The description gives this selector only an ID and transitions, and it still comes out
    // marked as an entry.
    const SelectorStateConstant& entry = *first.m_SelectorStateConstantArray[0];
    EXPECT_EQ(entry.m_FullPathID, 301u);
    EXPECT_TRUE(entry.m_IsEntry);
    ASSERT_EQ(entry.m_TransitionConstantCount, 2u);
    EXPECT_EQ(entry.m_TransitionConstantArray[0]->m_Destination, 1u);
    EXPECT_EQ(entry.m_TransitionConstantArray[1]->m_ConditionConstantCount, 0u);

    // Both lookups go from motion set to tree index to tree. For the first state, set 1 gives tree
    // 1. The second state holds -1 for that set and gives null.
    EXPECT_EQ(GetStateBlendTreeConstant(idle, 1), idle.m_BlendTreeConstantArray[1].Get());
    const StateConstant& blend = *first.m_StateConstantArray[1];
    EXPECT_EQ(GetStateBlendTreeConstant(blend, 1), nullptr);
    // The maximum runs over the trees of both states: 3 and 4 nodes in the first, and 4, 4 and 3
    // in the second. The workspace sizes its blend tree records by this number.
    EXPECT_EQ(GetLargestBlendTreeNodeCount(first), 4u);
    const BlendTreeNodeConstant& freeform = *GetStateBlendTreeConstant(blend, 0)->m_NodeArray[0];
    EXPECT_EQ(freeform.m_BlendType, kBlendFreeformDirectional);
    // A node with children plays no clip itself and is marked with kNoIndex, because 0 would be a
    // valid clip index.
    EXPECT_EQ(freeform.m_ClipIndex, kNoIndex);
    const TwoDimensionalBlendData& pairs = *freeform.m_TwoDimensionalData;
    EXPECT_TRUE(inCopy(&pairs));
    // Three children give 3 x 3 ordered pairs. The table is full, with a slot for a child paired
    // with itself too, so a pair is found by from x 3 + to without searching.
    EXPECT_EQ(pairs.m_ChildPairVectorCount, 9u);
    // The pair (1, 2) from (0, 1) to (1, 0): a quarter turn clockwise, at index 2 x 3 + 1.
    EXPECT_NEAR(pairs.m_ChildPairVectorArray[7].x, -1.5707964f, 1e-6f);
    EXPECT_EQ(pairs.m_ChildNeighbourListArray[2].m_NeighbourCount, 2u);
    EXPECT_EQ(pairs.m_ChildNeighbourListArray[2].m_NeighbourArray[1], 1u);
    const BlendTreeNodeConstant& direct = *blend.m_BlendTreeConstantArray[2]->m_NodeArray[0];
    EXPECT_TRUE(direct.m_DirectData->m_NormalizedBlendValues);
    EXPECT_EQ(direct.m_DirectData->m_ChildParameterIDArray[1], kNoIndex);
    // A node carries the data block of its own blend type, and the pointers to the others stay
    // null.
    EXPECT_TRUE(direct.m_OneDimensionalData.IsNull() && direct.m_TwoDimensionalData.IsNull());

    const ValueArrayConstant& parameters = *copy->m_Values;
    EXPECT_EQ(parameters.m_Count, 5u);
    EXPECT_EQ(copy->m_DefaultValues->m_FloatValues[0], 1.5f);
    // The description gives every default as a float, and this one is stored as the int 3.
    EXPECT_EQ(copy->m_DefaultValues->m_IntValues[0], 3);
    // The stored form reads back in the stream read kinds, and the memory too.
    memory::ScopedTransferAllocator scope(&chain);
    // These bytes are the reference for three reads. Each result is written out again and compared
    // as a whole, so a field that is skipped or read in the wrong order fails even if no line
    // above checks it.
    const std::vector<uint8_t> bytes = WriteToBytes(built);
    ControllerConstant read;
    ReadFromBytes<StreamReadTransfer>(read, bytes);
    EXPECT_EQ(WriteToBytes(read), bytes);
    const StoredForm form = MakeStoredForm(built);
    ControllerConstant swapped;
    // The same content in the opposite byte order: every multi-byte value has to be swapped while
    // reading, and writing the result gives the original bytes again.
    ReadFromBytes<SwappedStreamReadTransfer>(swapped, SwappedStoredBytes(form));
    EXPECT_EQ(WriteToBytes(swapped), bytes);
    ControllerConstant guided;
    // This read follows the stored type tree instead of assuming that the stored layout equals the
    // record's own.
    ReadGuided(guided, form.tree, form.bytes);
    EXPECT_EQ(WriteToBytes(guided), bytes);

    // The copy holds the written length; the measure pads it to the root's alignment.
    EXPECT_EQ(BlobSize(built, 8), memory::AlignUp(storage.size, 8));
    heap.Deallocate(storage.start);
}

TEST_F(VantorControllerTest, DataUnderTheFormerFieldNamesReadsIntoTheNewOnes)
{
    memory::ScopedTransferAllocator scope(&chain);
    FormerStateConstant formerState;
    formerState.m_ID = 77;
    // The stored form holds a type tree and bytes made from the former record, so the tree names
    // the field m_ID, while the record read below calls it m_PathID.
    const StoredForm stateForm = MakeStoredForm(formerState);
    StateConstant state;
    ReadGuided(state, stateForm.tree, stateForm.bytes);
    EXPECT_EQ(state.m_PathID, 77u);

    FormerControllerConstant former;
    CreateBlobArray(former.m_HumanLayerCount, former.m_HumanLayerArray, 1, chain);
    // The array holds pointers to layers, not the layers themselves. Each layer is therefore
    // allocated on its own and then set into its slot.
    LayerConstant* layer = AllocateBlobElements<LayerConstant>(&chain, 1);
    layer->m_DefaultWeight = 0.25f;
    former.m_HumanLayerArray[0].Set(layer);
    const StoredForm form = MakeStoredForm(former);
    ControllerConstant read;
    ReadGuided(read, form.tree, form.bytes);
    ASSERT_EQ(read.m_LayerCount, 1u);
    // A weight of 0.25 has to come from the stored layer. With the count check before it, this
    // shows that both the array and its elements were found under the former name.
    EXPECT_EQ(read.m_LayerArray[0]->m_DefaultWeight, 0.25f);
}

TEST(VantorControllerConstant, DestinationsAndConditions)
{
    // 29999 is still a state index, while 30002 is selector 2. kNoIndex belongs to neither range
    // and gives state index 0.
    EXPECT_FALSE(DecodeDestination(29999).isSelector);
    EXPECT_EQ(DecodeDestination(29999).index, 29999u);
    EXPECT_TRUE(DecodeDestination(30002).isSelector);
    EXPECT_EQ(DecodeDestination(30002).index, 2u);
    EXPECT_FALSE(DecodeDestination(kNoIndex).isSelector);
    EXPECT_EQ(DecodeDestination(kNoIndex).index, 0u);

    memory::ChainedAllocator chain(4096);
    // One parameter of each type. The default values also serve as the current ones, so the bool
    // is true, the trigger is unset and both numbers are 3.
    ct::Controller description;
    description.parameters = {{1, kValueTypeBool, 1.0f},
                              {2, kValueTypeTrigger, 0.0f},
                              {3, kValueTypeInt, 3.0f},
                              {4, kValueTypeFloat, 3.0f}};
    ControllerConstant& constant = *ct::BuildControllerConstant(description, chain);
    struct Case
    {
        uint32_t mode;
        uint32_t parameter;
        float threshold;
        bool holds;
    };
    // If and IfNot read a bool or a trigger, and the comparisons read numbers; a mode that doesn't
    // fit the parameter's type doesn't hold. Greater and Less are strict: 3 is not greater than 3.
    // An int is compared with the fractional threshold, so 3 > 2.5 holds. Equals holds for the int
    // 3 but not for the float 3. An ID without a parameter doesn't hold either.
    const Case cases[] = {
        {kConditionIf, 1, 0.0f, true},
        {kConditionIfNot, 1, 0.0f, false},
        {kConditionIf, 2, 0.0f, false},
        {kConditionIfNot, 2, 0.0f, true},
        {kConditionGreater, 1, 0.0f, false},
        {kConditionEquals, 3, 3.0f, true},
        {kConditionNotEqual, 3, 3.0f, false},
        {kConditionGreater, 3, 2.5f, true},
        {kConditionLess, 3, 3.0f, false},
        {kConditionEquals, 4, 3.0f, false},
        {kConditionGreater, 4, 3.0f, false},
        {kConditionLess, 4, 3.5f, true},
        {kConditionIf, 3, 0.0f, false},
        {0, 1, 0.0f, false},
        {5, 3, 3.0f, false},
        {8, 1, 0.0f, false},
        {kConditionIf, 99, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        ConditionConstant condition;
        condition.m_ConditionMode = c.mode;
        condition.m_ParameterID = c.parameter;
        condition.m_Threshold = c.threshold;
        // The mode and the parameter go into the message because all rows fail on the same line.
        EXPECT_EQ(ConditionHolds(condition, *constant.m_Values, *constant.m_DefaultValues), c.holds)
            << c.mode << " on " << c.parameter;
    }
}

TEST_F(VantorControllerTest, TheControllerAssetIsAbstractAndAConcreteOneHandsOutItsParts)
{
    const ClassRecord* record = FindClassRecord(ClassID::RuntimeAnimatorController);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "RuntimeAnimatorController");
    EXPECT_EQ(record->base->classID, ClassID::NamedObject);
    EXPECT_TRUE(record->isAbstract);
    // An abstract class has a record to look up, but producing an object of it gives null.
    EXPECT_EQ(ProduceObject(ClassID::RuntimeAnimatorController, 0, kMemBaseObject, kCreateObjectDefault),
              nullptr);

    auto* controller = Produce<AnimatorController>();
    ASSERT_NE(controller, nullptr);
    // The remaining checks go through the base reference, since that is the interface a user of
    // any controller asset sees.
    RuntimeAnimatorController& base = *controller;
    EXPECT_EQ(base.GetControllerConstant(), nullptr);
    EXPECT_EQ(base.GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(base.GetAnimationClips().empty());
    ControllerConstant& constant = *ct::BuildControllerConstant(TwoLayerController(), chain);
    AnimationClip* walk = Produce<AnimationClip>();
    // The first clip entry is left empty on purpose. It still gets a slot in the binding set and
    // in the ID list, so the second clip keeps index 1. Dropping empty entries would shift the
    // clip indices stored in blend tree leaves.
    controller->GetClips() = {PPtr<AnimationClip>(), walk};
    controller->SetControllerConstant(constant);
    // The clips and the constant are in place before the awake call, and the bindings, null until
    // then, are checked only after it.
    controller->AwakeFromLoad(kAwakePlain);
    ASSERT_NE(base.GetControllerConstant(), nullptr);
    EXPECT_EQ(base.GetControllerConstant()->m_LayerCount, constant.m_LayerCount);
    ASSERT_NE(base.GetAnimationSetBindings(), nullptr);
    EXPECT_EQ(base.GetAnimationSetBindings()->m_ClipCount, 2u);
    EXPECT_EQ(base.GetAnimationSetBindings()->m_Clips[1].m_Clip, walk);
    dynamic_array<int32_t> ids = base.GetAnimationClips();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], walk->GetInstanceID());
    UserListNode user(nullptr);
    base.GetUsers().Attach(user);
    EXPECT_EQ(base.GetUsers().Size(), 1u);
}

TEST_F(VantorControllerTest, AControllerWithoutLayersOrStateMachinesHasAnEmptyMemory)
{
    ControllerConstant& constant = *ct::BuildControllerConstant(ct::Controller(), chain);
    ControllerInput* input = CreateControllerInput(constant, heap);
    ControllerMemory* memory = CreateControllerMemory(constant, heap);
    ControllerWorkspace* workspace = CreateControllerWorkspace(constant, heap);
    // An empty constant still gives three records. A null result would mean a failed creation, not
    // that there is nothing to hold.
    ASSERT_TRUE(input != nullptr && memory != nullptr && workspace != nullptr);
    EXPECT_EQ(input->m_Speed, 1.0f);
    EXPECT_EQ(input->m_GotoRequests, nullptr);
    EXPECT_EQ(memory->m_StateMachineCount, 0u);
    EXPECT_EQ(memory->m_LayerCount, 0u);
    EXPECT_TRUE(memory->m_StateMachineMemory.IsNull() && memory->m_LayerWeights.IsNull());
    // The value array is present even without parameters, unlike the arrays per layer and per
    // state machine, which are null when their count is 0.
    ASSERT_FALSE(memory->m_Values.IsNull());
    EXPECT_EQ(memory->m_FirstEval, 0u);
    EXPECT_FALSE(memory->m_InPlayback);
    // The memory's block and the value array's block only.
    EXPECT_EQ(BlobSize(*memory, kControllerMemoryAlignment), sizeof(ControllerMemory) + sizeof(ValueArray));
    EXPECT_EQ(workspace->m_StateMachineCount, 0u);
    EXPECT_TRUE(workspace->m_StateMachineWorkspaces == nullptr && workspace->m_MotionSetWeights == nullptr &&
                workspace->m_TriggerConsumed == nullptr && !workspace->m_AnyOutputFlag);
    FreeControllerInput(input, heap);
    FreeControllerMemory(memory, heap);
    FreeControllerWorkspace(workspace, heap);
    // Each of the free functions accepts null. The balance below also shows that those calls count
    // no deallocation.
    FreeControllerInput(nullptr, heap);
    FreeControllerMemory(nullptr, heap);
    FreeControllerWorkspace(nullptr, heap);
    EXPECT_EQ(heap.allocations, heap.deallocations);
}

TEST_F(VantorControllerTest, RecordsStartFromTheConstantsDefaults)
{
    ControllerConstant& constant = *ct::BuildControllerConstant(TwoLayerController(), chain);
    ControllerInput& input = *CreateControllerInput(constant, heap);
    ControllerMemory& memory = *CreateControllerMemory(constant, heap);
    ControllerWorkspace& workspace = *CreateControllerWorkspace(constant, heap);

    // Joined with a bitwise or, the two words give 0 only if both are 0.
    EXPECT_EQ(input.m_Reserved[0] | input.m_Reserved[1], 0u);
    EXPECT_EQ(input.m_GotoRequests[1].m_StateID, 0u);
    EXPECT_EQ(input.m_GotoRequests[1].m_NormalizedTime, 0.0f);
    EXPECT_EQ(memory.m_LayerWeights[0], 1.0f);
    // The second layer starts at the weight of 0.5 from its constant, not at a common default.
    EXPECT_EQ(memory.m_LayerWeights[1], 0.5f);
    EXPECT_EQ(memory.m_Values->m_FloatValues[0], 1.5f);
    EXPECT_EQ(memory.m_Values->m_IntValues[0], 3);
    ASSERT_EQ(memory.m_StateMachineCount, 2u);
    const StateMachineMemory& first = *memory.m_StateMachineMemory[0];
    // An index of -1 stands for no transition. These fields are signed for it, while the state
    // indices are unsigned.
    EXPECT_EQ(first.m_TransitionIndex, -1);
    EXPECT_EQ(first.m_TransitionSourceStateIndex, -1);
    EXPECT_EQ(first.m_TransitionType, 1u);
    // The machine starts in the constant's default state, which the description sets to 1.
    EXPECT_EQ(first.m_CurrentStateIndex, 1u);
    ASSERT_EQ(first.m_MotionSetCount, 2u);
    EXPECT_EQ(first.m_MotionSetAutoWeightArray[1], 0.0f);
    EXPECT_TRUE(memory.m_StateMachineMemory[1]->m_MotionSetAutoWeightArray.IsNull());

    ASSERT_NE(workspace.m_MotionSetWeights, nullptr);
    ASSERT_NE(workspace.m_TriggerConsumed, nullptr);
    const BlendTreeSet& trees = *workspace.m_StateMachineWorkspaces[0]->m_BlendTrees;
    ASSERT_EQ(trees.m_MotionSetCount, 2u);
    // Both motion sets get records sized for the machine's largest tree, so whichever state is
    // active can be evaluated without allocating. The capacity is the tree's node count, 4 with
    // the root included, which is enough for its three leaves.
    EXPECT_EQ(trees.m_Outputs[1]->m_LeafCapacity, 4u);
    EXPECT_EQ(trees.m_Workspaces[1]->m_NodeCapacity, 4u);
    // Checks the last leaf, since a default applied to the first element alone would leave the
    // others at 0.
    EXPECT_EQ(trees.m_Outputs[0]->m_Leaves[3].m_Speed, 1.0f);
    EXPECT_EQ(workspace.m_StateMachineWorkspaces[1]->m_BlendTrees->m_MotionSetCount, 0u);
    const StateMachineOutput& output = *workspace.m_StateMachineOutputs[1];
    EXPECT_EQ(output.m_CurrentStateMessages, kStateMessageNone);
    EXPECT_EQ(output.m_NextStateMessages, kStateMessageNone);
    EXPECT_FALSE(output.m_FootIK || output.m_Interrupted);
    FreeControllerInput(&input, heap);
    FreeControllerMemory(&memory, heap);
    FreeControllerWorkspace(&workspace, heap);
    EXPECT_EQ(heap.allocations, heap.deallocations);

    // Without bools or triggers, and without motion sets, the two arrays are absent.
    ct::Controller plain;
    plain.parameters = {{kSpeed, kValueTypeFloat, 0.0f}};
    plain.stateMachines.resize(1);
    // The count is set to 0 explicitly, so the missing weights don't depend on the description's
    // default.
    plain.stateMachines[0].motionSetCount = 0;
    ControllerWorkspace& bare = *CreateControllerWorkspace(*ct::BuildControllerConstant(plain, chain), heap);
    EXPECT_EQ(bare.m_TriggerConsumed, nullptr);
    EXPECT_EQ(bare.m_MotionSetWeights, nullptr);
    FreeControllerWorkspace(&bare, heap);
}

TEST_F(VantorControllerTest, EveryCreationMakesTheWholeRecordOrNothing)
{
    ControllerConstant& constant = *ct::BuildControllerConstant(TwoLayerController(), chain);
    // The helper gets the creation together with its matching free. Both take the allocator as an
    // argument, so the helper can pass in one of its own.
    ExpectAllOrNothing([&](memory::Allocator& a) { return CreateControllerInput(constant, a); },
                       [](ControllerInput* r, memory::Allocator& a) { FreeControllerInput(r, a); });
    ExpectAllOrNothing([&](memory::Allocator& a) { return CreateControllerMemory(constant, a); },
                       [](ControllerMemory* r, memory::Allocator& a) { FreeControllerMemory(r, a); });
    ExpectAllOrNothing([&](memory::Allocator& a) { return CreateControllerWorkspace(constant, a); },
                       [](ControllerWorkspace* r, memory::Allocator& a) { FreeControllerWorkspace(r, a); });
}

TEST_F(VantorControllerTest, AMemoryWrittenToABlobReadsBackInPlaceFieldByField)
{
    ControllerConstant& constant = *ct::BuildControllerConstant(TwoLayerController(), chain);
    ControllerMemory& memory = *CreateControllerMemory(constant, heap);
    // The fields set from here on get values other than their starting ones, so a field left out
    // of the transfer reads back as its default and fails. The index 7 matches no state of this
    // machine: the transfer stores indices without looking at them.
    memory.m_FirstEval = 2;
    memory.m_InPlayback = true;
    memory.m_LayerWeights[1] = 0.25f;
    memory.m_Values->m_BoolValues[0] = true;
    StateMachineMemory& machine = *memory.m_StateMachineMemory[0];
    machine.m_MotionSetAutoWeightArray[1] = 0.75f;
    machine.m_NextStateIndex = 7;
    machine.m_TransitionIndex = 3;
    machine.m_TransitionType = 3;
    machine.m_TransitionOffset = 0.125f;
    machine.m_NextStatePreviousTime = 1.5f;
    machine.m_InDynamicTransition = true;
    machine.m_FixedTransition = true;
    // Set to true so that the check for false on the copy proves the flag was left out, not merely
    // unset.
    machine.m_ReconnectPending = true;

    BlobCopyStorage storage;
    ControllerMemory* copy = CopyBlob(memory, kControllerMemoryAlignment, heap, storage);
    ASSERT_NE(copy, nullptr);
    // The copy's size is the length written, and the measured size is rounded up to 8, so the two
    // are equal only after the same rounding.
    EXPECT_EQ(memory::AlignUp(storage.size, 8), BlobSize(memory, kControllerMemoryAlignment));
    EXPECT_EQ(WriteToBytes(*copy), WriteToBytes(memory));
    EXPECT_EQ(copy->m_FirstEval, 2u);
    EXPECT_TRUE(copy->m_InPlayback);
    ASSERT_EQ(copy->m_LayerCount, 2u);
    EXPECT_EQ(copy->m_LayerWeights[1], 0.25f);
    EXPECT_TRUE(copy->m_Values->m_BoolValues[0]);
    EXPECT_EQ(copy->m_Values->m_FloatValues[0], 1.5f);
    ASSERT_EQ(copy->m_StateMachineCount, 2u);
    const StateMachineMemory& read = *copy->m_StateMachineMemory[0];
    // The record was read from the copy's block, not reached through a pointer back into the
    // source.
    EXPECT_NE(&read, &machine);
    EXPECT_EQ(read.m_MotionSetAutoWeightArray[1], 0.75f);
    EXPECT_EQ(read.m_CurrentStateIndex, 1u);
    EXPECT_EQ(read.m_NextStateIndex, 7u);
    EXPECT_EQ(read.m_TransitionIndex, 3);
    // This one was left alone: its starting value of -1 must survive too and not turn into 0.
    EXPECT_EQ(read.m_TransitionSourceStateIndex, -1);
    EXPECT_EQ(read.m_TransitionType, 3u);
    EXPECT_EQ(read.m_TransitionOffset, 0.125f);
    EXPECT_EQ(read.m_NextStatePreviousTime, 1.5f);
    EXPECT_TRUE(read.m_InDynamicTransition && read.m_FixedTransition && !read.m_InTransition);
    // The run-time reconnect flag is not part of the blob.
    EXPECT_FALSE(read.m_ReconnectPending);
    EXPECT_TRUE(copy->m_StateMachineMemory[1]->m_MotionSetAutoWeightArray.IsNull());
    // The copy is one block and goes back with a single call. The original consists of several
    // allocations and needs its own free function.
    heap.Deallocate(storage.start);
    FreeControllerMemory(&memory, heap);
    EXPECT_EQ(heap.allocations, heap.deallocations);
}

// One evaluation's parameters and records over a tree of the builder's.
class VantorBlendTreeTest : public VantorControllerTest
{
protected:
    void Prepare(const std::vector<ct::BlendNode>& nodes, const std::vector<ct::Parameter>& parameters)
    {
        ct::Controller description;
        description.parameters = parameters;
        // This constant supplies only the parameters and their values. The tree is made separately
        // and evaluated directly, without a state or a state machine around it.
        ControllerConstant& constant = *ct::BuildControllerConstant(description, chain);
        tree = ct::MakeBlendTree(nodes, chain);
        // Points at the constant's own default values, and the input uses the same array. A test
        // that writes through this pointer changes what the next evaluation reads, without
        // preparing again.
        values = constant.m_DefaultValues.Get();
        input.m_ValueConstant = constant.m_Values.Get();
        input.m_Values = values;
        // A test may prepare several trees: the records of the one before go first.
        DestroyBlendTreeOutput(output, heap);
        DestroyBlendTreeWorkspace(workspace, heap);
        // One slot per node is enough for any tree: the leaves are some of its nodes, and each
        // node is the child of at most one other in these trees.
        output = CreateBlendTreeOutput(static_cast<uint32_t>(nodes.size()), heap);
        workspace = CreateBlendTreeWorkspace(static_cast<uint32_t>(nodes.size()), heap);
    }
    void TearDown() override
    {
        // Any of the three may still be null, for example the clips in a test that sets no
        // lengths. The base's tear-down comes last, after the heap records are gone.
        DestroyBlendTreeOutput(output, heap);
        DestroyBlendTreeWorkspace(workspace, heap);
        DestroyClipBindingSet(clips, heap);
        VantorControllerTest::TearDown();
    }
    // The local weights of the root for (x, y).
    std::vector<float> RootWeights(float x, float y = 0.0f)
    {
        const BlendTreeNodeConstant& root = *tree->m_NodeArray[0];
        // Filled with -1, which no test expects as a weight, so an entry that the computation
        // doesn't write is noticed.
        std::vector<float> weights(root.m_ChildCount, -1.0f);
        // The position is passed in directly, without reading parameters. Tests that use only this
        // helper can therefore prepare a tree with an empty parameter list.
        ComputeBlendNodeWeights(root, *workspace, weights.data(), x, y);
        return weights;
    }
    // The listed leaves as (clip, weight).
    std::vector<std::pair<uint32_t, float>> Evaluate()
    {
        EvaluateBlendTree(*tree, input, *output, *workspace, clips);
        std::vector<std::pair<uint32_t, float>> leaves;
        // The list ends at the first leaf marked kNoIndex or, when every slot is used, at the
        // capacity. The capacity is tested first so that no slot past the end is read.
        for (uint32_t i = 0; i < output->m_LeafCapacity && output->m_Leaves[i].m_ClipIndex != kNoIndex; ++i)
            leaves.emplace_back(output->m_Leaves[i].m_ClipIndex, output->m_Leaves[i].m_Weight);
        return leaves;
    }
    // Clip entries of the lengths; 0 leaves the entry without a clip.
    void SetClipLengths(const std::vector<float>& lengths)
    {
        clips = CreateClipBindingSet(static_cast<uint32_t>(lengths.size()), 0, 0, heap);
        // The clips run from time 1 to 1 + length, not from 0. A duration computed from the end
        // time alone would come out 1 too long.
        for (size_t i = 0; i < lengths.size(); ++i)
            clips->m_Clips[i].m_Clip = lengths[i] == 0.0f ? nullptr : MakeTimedClip(1.0f, 1.0f + lengths[i]);
    }

    // The tree and the values live in the chain. The output, the workspace and the clips come from
    // the heap and are freed in TearDown.
    BlendTreeConstant* tree = nullptr;
    ValueArray* values = nullptr;
    BlendTreeInput input;
    BlendTreeOutput* output = nullptr;
    BlendTreeWorkspace* workspace = nullptr;
    ClipBindingSet* clips = nullptr;
};

void ExpectWeights(const std::vector<float>& weights, const std::vector<float>& expected, const char* what)
{
    // A mismatch in size leaves this function at once, so the loop doesn't index past the shorter
    // list.
    ASSERT_EQ(weights.size(), expected.size()) << what;
    for (size_t i = 0; i < weights.size(); ++i)
        EXPECT_NEAR(weights[i], expected[i], 1e-6f) << what << " child " << i;
}

TEST_F(VantorBlendTreeTest, OneDimensionalWeightsBlendNeighbouringThresholds)
{
    ct::BlendNode root = Inner(kBlendOneDimensional, kBlendX, 0, {1, 2, 3, 4});
    root.thresholds = {0.0f, 1.0f, 1.0f, 2.0f};
    Prepare({root, Leaf(0), Leaf(1), Leaf(2), Leaf(3)}, {{kBlendX, kValueTypeFloat, 0.0f}});
    // 1.5 lies halfway between the third threshold, 1, and the fourth, 2, so each gets 0.5. The
    // second child also sits at 1, but its upper neighbour is at 1 as well, so it has no share
    // above that point.
    ExpectWeights(RootWeights(1.5f), {0.0f, 0.0f, 0.5f, 0.5f}, "between");
    // Outside the range nothing is extrapolated: the first or the last child gets the full weight.
    ExpectWeights(RootWeights(-3.0f), {1.0f, 0.0f, 0.0f, 0.0f}, "below");
    ExpectWeights(RootWeights(9.0f), {0.0f, 0.0f, 0.0f, 1.0f}, "above");
    // Equal neighbouring thresholds both get 1 at their threshold.
    ExpectWeights(RootWeights(1.0f), {0.0f, 1.0f, 1.0f, 0.0f}, "at equal thresholds");

    ct::BlendNode three = Inner(kBlendOneDimensional, kBlendX, 0, {1, 2, 3});
    three.thresholds = {0.0f, 1.0f, 2.0f};
    Prepare({three, Leaf(0), Leaf(1), Leaf(2)}, {{kBlendX, kValueTypeFloat, 0.0f}});
    // With distinct thresholds, 1.5 gives the second child (2 - 1.5) / (2 - 1) = 0.5, and the
    // third gets the rest.
    ExpectWeights(RootWeights(1.5f), {0.0f, 0.5f, 0.5f}, "three at 1.5");
    ExpectWeights(RootWeights(-3.0f), {1.0f, 0.0f, 0.0f}, "three at -3");
}

TEST_F(VantorBlendTreeTest, SimpleDirectionalWeightsTheTwoNearestDirections)
{
    ct::BlendNode root = Inner(kBlendSimpleDirectional, kBlendX, kBlendY, {1, 2, 3, 4, 5});
    root.positions = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
    Prepare({root, Leaf(0), Leaf(1), Leaf(2), Leaf(3), Leaf(4)}, {});
    // The point is 0.5 x (0, 1) + 0.5 x (1, 0). The two weights already sum to 1, so nothing is
    // left for the child at the origin.
    ExpectWeights(RootWeights(0.5f, 0.5f), {0.0f, 0.5f, 0.5f, 0.0f, 0.0f}, "between two directions");
    ExpectWeights(RootWeights(0.0f, 0.0f), {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, "at the origin");
    // A quarter of the way towards (0, 1) gives that child 0.25, and the child at the origin takes
    // the remaining 0.75.
    ExpectWeights(RootWeights(0.0f, 0.25f), {0.75f, 0.25f, 0.0f, 0.0f, 0.0f}, "towards one direction");

    ct::BlendNode twoCentres = root;
    twoCentres.positions[1] = {0.0f, 0.0f};
    Prepare({twoCentres, Leaf(0), Leaf(1), Leaf(2), Leaf(3), Leaf(4)}, {});
    // With two children at the origin no child gets a weight at all, so the weights of this type
    // don't always sum to 1.
    ExpectWeights(RootWeights(0.5f, 0.5f), {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, "two children at the origin");

    // Without a centre child, the centre's weight is shared by all.
    ct::BlendNode rim = Inner(kBlendSimpleDirectional, kBlendX, kBlendY, {1, 2});
    rim.positions = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    Prepare({rim, Leaf(0), Leaf(1)}, {});
    // Each direction gets 0.25 from the position. The remaining 0.5 is split between the two
    // children, which makes 0.25 + 0.25 = 0.5 each.
    ExpectWeights(RootWeights(0.25f, 0.25f), {0.5f, 0.5f}, "inside without a centre");
    ExpectWeights(RootWeights(0.0f, 0.0f), {0.5f, 0.5f}, "origin without a centre");
}

TEST_F(VantorBlendTreeTest, FreeformBlendsGiveAChildsPositionToThatChild)
{
    for (uint32_t type : {kBlendFreeformDirectional, kBlendFreeformCartesian})
    {
        ct::BlendNode root = Inner(type, kBlendX, kBlendY, {1, 2, 3, 4, 5});
        // The downward child is at distance 2 while the others are at 1, so the exact hit on it
        // below tests a position off the unit circle.
        root.positions = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -2.0f}, {-1.0f, 0.0f}};
        Prepare({root, Leaf(0), Leaf(1), Leaf(2), Leaf(3), Leaf(4)}, {});
        ExpectWeights(RootWeights(1.0f, 0.0f), {0.0f, 0.0f, 1.0f, 0.0f, 0.0f}, "on a child");
        ExpectWeights(RootWeights(0.0f, -2.0f), {0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, "on a far child");
        ExpectWeights(RootWeights(0.0f, 0.0f), {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, "on the centre");
        // Between the children the two types may weigh differently, so only shared properties are
        // checked: no weight is negative, the sum is 1, and the child at (0, 1) outweighs the one
        // at (0, -2), which lies on the other side.
        std::vector<float> between = RootWeights(0.3f, 0.4f);
        float sum = 0.0f;
        for (float weight : between)
        {
            EXPECT_GE(weight, 0.0f);
            sum += weight;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << type;
        EXPECT_GT(between[1], between[3]) << type;
    }
}

TEST_F(VantorBlendTreeTest, FreeformBlendsShareEquallyWhenEveryChildWeighsNothing)
{
    for (uint32_t type : {kBlendFreeformDirectional, kBlendFreeformCartesian})
    {
        ct::BlendNode root = Inner(type, kBlendX, kBlendY, {1, 2});
        root.positions = {{1.0f, 0.0f}, {2.0f, 0.0f}};
        Prepare({root, Leaf(0), Leaf(1)}, {});
        // Pair factors far too large push every pair weight below 0.
        TwoDimensionalBlendData& data = *tree->m_NodeArray[0]->m_TwoDimensionalData;
        // Changes the built tree in place. The next pass isn't affected, because Prepare makes a
        // new tree for each type.
        for (uint32_t i = 0; i < data.m_ChildPairFactorCount; ++i)
            data.m_ChildPairFactorArray[i] *= 100.0f;
        // With every weight at 0 there is no sum to divide by, so each of the two children gets
        // 1/2.
        ExpectWeights(RootWeights(1.5f, 0.0f), {0.5f, 0.5f}, "all at 0");
    }
}

TEST_F(VantorBlendTreeTest, DirectWeightsTakeEachChildsParameter)
{
    for (bool normalize : {true, false})
    {
        ct::BlendNode root = Inner(kBlendDirect, 0, 0, {1, 2, 3});
        root.directParameters = {kBlendX, kBlendY, kNoIndex};
        root.normalize = normalize;
        Prepare({root, Leaf(0), Leaf(1), Leaf(2)},
                {{kBlendX, kValueTypeFloat, 0.8f}, {kBlendY, kValueTypeFloat, 0.6f}});
        // No clip set is passed: the weights don't depend on clips.
        EvaluateBlendTree(*tree, input, *output, *workspace, nullptr);
        // The root is the tree's only node with children, so after the evaluation the workspace's
        // child weights are still the root's. Normalized, 0.8 and 0.6 are divided by their sum of
        // 1.4. The third child has no parameter and stays at 0.
        ExpectWeights(std::vector<float>(workspace->m_ChildWeights, workspace->m_ChildWeights + 3),
                      normalize ? std::vector<float>{0.5714286f, 0.4285714f, 0.0f}
                                : std::vector<float>{0.8f, 0.6f, 0.0f},
                      normalize ? "normalized" : "as given");
        // A negative value weighs 0 but still counts in the sum: 1.2 - 0.3 stays below 1, so nothing is
        // divided even with the normalize flag.
        values->m_FloatValues[0] = 1.2f;
        values->m_FloatValues[1] = -0.3f;
        EvaluateBlendTree(*tree, input, *output, *workspace, nullptr);
        ExpectWeights(std::vector<float>(workspace->m_ChildWeights, workspace->m_ChildWeights + 3),
                      {1.2f, 0.0f, 0.0f}, "negative");
    }
}

TEST_F(VantorBlendTreeTest, TheLeafListAndDurationFollowTheWeights)
{
    // A direct root over a leaf, an empty inner node and a one-dimensional node of two leaves.
    ct::BlendNode root = Inner(kBlendDirect, 0, 0, {1, 2, 3});
    // The node list below is: 0 the root, 1 a leaf, 2 the empty node, 3 the inner node, 4 and 5
    // its leaves. The four floats are, in order, the weights of nodes 1, 2 and 3 and the inner
    // node's position.
    root.directParameters = {kBlendX, kSpeed, kBlendY};
    ct::BlendNode inner = Inner(kBlendOneDimensional, kCountParameter, 0, {4, 5});
    inner.thresholds = {0.0f, 1.0f};
    ct::BlendNode mirrored = Leaf(2, 0.5f);
    mirrored.mirror = true;
    mirrored.cycleOffset = 0.25f;
    Prepare({root, Leaf(0, 2.0f), ct::BlendNode{}, inner, Leaf(1, 0.0f), mirrored},
            {{kBlendX, kValueTypeFloat, 0.25f},
             {kSpeed, kValueTypeFloat, 0.0f},
             {kBlendY, kValueTypeFloat, 0.0f},
             {kCountParameter, kValueTypeFloat, 1.0f}});
    SetClipLengths({2.0f, 3.0f, 4.0f});

    // Only the first leaf weighs: a sum of 0.25 multiplies its |2 x 2| x 0.25 by 4.
    EXPECT_EQ(Evaluate(), (std::vector<std::pair<uint32_t, float>>{{0, 0.25f}}));
    // Dividing by the sum of the weights keeps the duration independent of how much the leaves
    // weigh together: a single leaf gives its own scaled length of 4 at a weight of 0.25 just as
    // it would at 1.
    EXPECT_EQ(output->m_Duration, 4.0f);
    EXPECT_EQ(output->m_Leaves[0].m_Speed, 0.5f);
    EXPECT_EQ(output->m_Leaves[0].m_InputIndex, 0);

    // The inner node's second leaf: its input index counts the weightless leaf before it; the path's weights
    // multiply. Leaves of 0.25 each sum to 0.5, which doubles the weighted lengths (1 + 0.5).
    values->m_FloatValues[2] = 0.25f;
    // The inner node weighs 0.25 and its position of 1 gives its second leaf the full 1, so that
    // leaf gets 0.25 x 1. The first leaf of the inner node weighs 0 and is left out of the list.
    EXPECT_EQ(Evaluate(), (std::vector<std::pair<uint32_t, float>>{{0, 0.25f}, {2, 0.25f}}));
    const BlendTreeLeaf& leaf = output->m_Leaves[1];
    // The leaves of clips 0, 1 and 2 take the inputs 0, 1 and 2. The empty node between them takes
    // none, and the numbers stay the same whichever leaves carry weight.
    EXPECT_EQ(leaf.m_InputIndex, 2);
    // The speed is 1 divided by the duration factor of 0.5.
    EXPECT_EQ(leaf.m_Speed, 2.0f);
    EXPECT_TRUE(leaf.m_Mirror);
    EXPECT_EQ(leaf.m_CycleOffset, 0.25f);
    EXPECT_EQ(output->m_Duration, 3.0f);

    // A factor of 0 plays at speed 1 and adds nothing to the duration.
    values->m_FloatValues[3] = 0.0f;
    // At position 0 the inner node gives its full weight to its first leaf, so clip 1 replaces
    // clip 2 in the list.
    EXPECT_EQ(Evaluate(), (std::vector<std::pair<uint32_t, float>>{{0, 0.25f}, {1, 0.25f}}));
    EXPECT_EQ(output->m_Leaves[1].m_Speed, 1.0f);
    EXPECT_EQ(output->m_Leaves[1].m_InputIndex, 1);
    // Clip 1 adds nothing to the weighted length, yet its weight still counts in the sum: (1 + 0)
    // / 0.5 = 2.
    EXPECT_EQ(output->m_Duration, 2.0f);

    // Every leaf at 0: an empty list and a duration of 1.
    values->m_FloatValues[0] = 0.0f;
    // The weights of the other two branches are now 0 as well, and the empty node's weight has
    // been 0 all along.
    values->m_FloatValues[2] = 0.0f;
    EXPECT_TRUE(Evaluate().empty());
    EXPECT_EQ(output->m_Duration, 1.0f);
}

TEST_F(VantorBlendTreeTest, MissingParametersKeepTheEarlierWeightsAndClipsWithoutDataAddNothing)
{
    ct::BlendNode root = Inner(kBlendOneDimensional, kBlendX, 0, {1, 2, 3});
    root.thresholds = {0.0f, 1.0f, 2.0f};
    Prepare({root, Leaf(0), Leaf(1), Leaf(2)}, {{kBlendX, kValueTypeFloat, 1.5f}});
    // The first leaf's entry holds no clip, the third's index lies past the entries.
    SetClipLengths({0.0f, 2.0f});
    // A leaf is listed for its weight alone. Clip 2 has no entry in the set and still appears.
    EXPECT_EQ(Evaluate(), (std::vector<std::pair<uint32_t, float>>{{1, 0.5f}, {2, 0.5f}}));
    // Clip 1 adds 2 x 0.5 = 1 and clip 2 adds nothing, while the weights sum to 1, so the duration
    // is 1.
    EXPECT_EQ(output->m_Duration, 1.0f);

    const ValueArrayConstant none;
    // With an empty parameter table the ID of kBlendX isn't found. The root's weights are then not
    // computed again, and the workspace still holds those of the evaluation before.
    input.m_ValueConstant = &none;
    EXPECT_EQ(Evaluate(), (std::vector<std::pair<uint32_t, float>>{{1, 0.5f}, {2, 0.5f}}));

    // A tree without nodes has no leaves and a duration of 1.
    BlendTreeConstant empty;
    EvaluateBlendTree(empty, input, *output, *workspace, clips);
    // The evaluation writes the end mark into the first slot, which still held a leaf of the tree
    // before.
    EXPECT_EQ(output->m_Leaves[0].m_ClipIndex, kNoIndex);
    EXPECT_EQ(output->m_Duration, 1.0f);
}

TEST_F(VantorBlendTreeTest, BlendTreeRecordsStartAtTheirDefaults)
{
    BlendTreeInput* fresh = CreateBlendTreeInput(heap);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->m_ValueConstant == nullptr && fresh->m_Values == nullptr);
    BlendTreeOutput* none = CreateBlendTreeOutput(0, heap);
    // The duration starts at 0 and becomes 1 only when a tree without weighted leaves is
    // evaluated, so 0 marks an output that hasn't been evaluated yet.
    EXPECT_TRUE(none->m_Leaves == nullptr && none->m_LeafCapacity == 0 && none->m_Duration == 0.0f);
    BlendTreeOutput* two = CreateBlendTreeOutput(2, heap);
    const BlendTreeLeaf& leaf = two->m_Leaves[1];
    // The clip index starts at 0, not at kNoIndex. A new output therefore has no end mark, and its
    // leaf list has a meaning only after an evaluation.
    EXPECT_TRUE(leaf.m_Weight == 0.0f && leaf.m_ClipIndex == 0 && leaf.m_Speed == 1.0f && !leaf.m_Mirror &&
                leaf.m_CycleOffset == 0.0f && leaf.m_InputIndex == 0);
    BlendTreeWorkspace* space = CreateBlendTreeWorkspace(3, heap);
    EXPECT_EQ(space->m_NodeWeights[2] + space->m_ChildWeights[2], 0.0f);
    BlendTreeWorkspace* empty = CreateBlendTreeWorkspace(0, heap);
    // A capacity of 0 gives a record without arrays, not a failed creation.
    EXPECT_TRUE(empty->m_NodeWeights == nullptr && empty->m_ChildPolar == nullptr);
    DestroyBlendTreeInput(fresh, heap);
    DestroyBlendTreeOutput(none, heap);
    DestroyBlendTreeOutput(two, heap);
    DestroyBlendTreeWorkspace(space, heap);
    DestroyBlendTreeWorkspace(empty, heap);
    DestroyBlendTreeInput(nullptr, heap);
    DestroyBlendTreeOutput(nullptr, heap);
    DestroyBlendTreeWorkspace(nullptr, heap);
    EXPECT_EQ(heap.allocations, heap.deallocations);
}
} // namespace
