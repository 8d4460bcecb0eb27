// Ports, connections, weights and the graph walk of native playables over the port pool.
#include "Runtime/director/graph/GraphWalk.h"
#include "Runtime/director/graph/Playable.h"
#include "Runtime/director/graph/PlayablePorts.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks the native playable graph from the port pool up to the walks over connected nodes. Each
// test gets a pool from the fixture, builds nodes on the stack that draw their port records from
// it, and connects them through SetInputConnection, SetOutputConnection or Connect. Results are
// read from the port arrays, the pool's counters, the captured reports, or a trace that
// TracingPlayable nodes append to during a walk. The pool has to exist before the first node is
// made and outlive the last one, and the fixture's set-up and tear-down around each test body see
// to that.
constexpr const char* kAlreadyConnected = "Cannot connect output 0, it is already connected, the tree "
                                          "topology will be invalid. Disconnect it first";
constexpr const char* kNoSuchPort =
    "attempting to explicitely set an output connection to a non-existing port";

// Nodes are locals of a test body, so they are destroyed before TearDown runs and can still give
// their records back to a live pool.
class PlayableGraphTest : public ::testing::Test
{
protected:
    void SetUp() override { CreatePlayablePortPool(1.0f); }
    void TearDown() override { DestroyPlayablePortPool(); }

    PlayablePortPool& Pool() { return *GetPlayablePortPool(); }
};

// A native node that records what reaches it.
class TracingPlayable : public Playable
{
public:
    // The trace is kept by reference and shared by all nodes of a test, so it must be declared
    // before them.
    TracingPlayable(std::vector<std::string>& trace, std::string name)
        : m_Trace(trace), m_Name(std::move(name))
    {
    }

    void PrepareFrame(const DirectorFrameData&) override { m_Trace.push_back("prepare " + m_Name); }
    void ProcessFrame(const DirectorFrameData&, DirectorPlayer*, int32_t) override
    {
        m_Trace.push_back("process " + m_Name);
    }
    // Logs before calling the base, which passes the time on to the inputs; a node therefore
    // appears in the trace ahead of everything below it.
    void SetTime(double time) override
    {
        m_Trace.push_back("time " + m_Name + " " + std::to_string(static_cast<int>(time)));
        Playable::SetTime(time);
    }

private:
    std::vector<std::string>& m_Trace;
    std::string m_Name;
};

TEST_F(PlayableGraphTest, ANewNodeHasOneEmptyOutputThatTakesOneConsumer)
{
    ReportCapture reports;
    Playable node;
    Playable consumer;
    Playable other;
    EXPECT_EQ(node.GetPorts().outputs.size(), 1u);
    EXPECT_EQ(node.GetPorts().inputs.size(), 0u);
    EXPECT_EQ(node.GetPorts().sizeClass, 0);
    EXPECT_EQ(node.GetPlayState(), kPlayStatePlaying);
    EXPECT_TRUE(node.RunsWithoutScript());

    EXPECT_TRUE(node.SetOutputConnection(&consumer, -1));
    EXPECT_EQ(node.GetPorts().outputs[0].output, &consumer);
    // With -1 the refusal still names output 0, because the node's single output is the one
    // considered. The occupied output keeps its first consumer.
    REJECTS(reports, EXPECT_FALSE(node.SetOutputConnection(&other, -1)), kAlreadyConnected,
            node.GetPorts().outputs[0].output);
    REJECTS(reports, EXPECT_FALSE(node.SetOutputConnection(&other, 0)), kAlreadyConnected,
            node.GetPorts().outputs[0].output);
    // Port 1 equals the number of outputs, so it is the first index past the end and gets a
    // different report from an occupied port.
    REJECTS(reports, EXPECT_FALSE(node.SetOutputConnection(&other, 1)), kNoSuchPort,
            node.GetPorts().outputs[0].output);
    // Below -1 is no port: refused without a report.
    EXPECT_FALSE(node.SetOutputConnection(&other, -2));
    reports.ExpectNoReports();

    // An output that feeds a player may be taken over.
    Playable fed;
    EXPECT_TRUE(fed.SetOutputConnection(PlayerOutputMarker(), 0));
    EXPECT_TRUE(fed.SetOutputConnection(&consumer, 0));
    EXPECT_EQ(fed.GetPorts().outputs[0].output, &consumer);
}

// Capacities here follow 4 << sizeClass: 4, 8, 16 and so on up to 64 for class 4. The move to
// class 1 comes with the fourth input, although the class 0 array has room for four.
TEST_F(PlayableGraphTest, InputsAppendAtWeightOneAndTheFourthMovesTheNodeToTheNextSizeClass)
{
    Playable mixer;
    Playable inputs[40];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(mixer.SetInputConnection(&inputs[i], -1));
    EXPECT_EQ(mixer.GetPorts().sizeClass, 0);
    EXPECT_EQ(mixer.GetPorts().inputs.capacity(), 4u);
    ASSERT_TRUE(mixer.SetInputConnection(&inputs[3], -1));
    EXPECT_EQ(mixer.GetPorts().sizeClass, 1);
    EXPECT_EQ(mixer.GetPorts().inputs.capacity(), 8u);
    // Only the 40 input nodes are left in class 0. A count of 41 would mean that the mixer kept
    // its old record when it moved.
    EXPECT_EQ(Pool().InUseCount(0), 40);
    EXPECT_EQ(Pool().InUseCount(1), 1);
    // The inputs and the output came along.
    ASSERT_EQ(mixer.GetPorts().inputs.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(mixer.GetPorts().inputs[i].input, &inputs[i]);
        EXPECT_EQ(mixer.GetPorts().inputs[i].weight, 1.0f);
    }
    EXPECT_EQ(mixer.GetPorts().outputs.size(), 1u);

    // Past class 4 (64 ports) the record doubles in place.
    Playable wide;
    // The 40 nodes are reused for 70 connections, as SetInputConnection accepts a node that is
    // already an input elsewhere or in another slot. 70 exceeds 64, so the capacity becomes 128
    // while the class stays 4.
    for (int i = 0; i < 70; ++i)
        ASSERT_TRUE(wide.SetInputConnection(&inputs[i % 40], -1));
    EXPECT_EQ(wide.GetPorts().sizeClass, 4);
    EXPECT_EQ(wide.GetPorts().inputs.capacity(), 128u);
    EXPECT_EQ(wide.GetPorts().inputs.size(), 70u);
}

TEST_F(PlayableGraphTest, SettingAnExistingInputReplacesItAndOtherPortsAreRefusedSilently)
{
    ReportCapture reports;
    Playable node;
    Playable first;
    Playable second;
    ASSERT_TRUE(node.SetInputConnection(&first, -1));
    // A weight other than the default 1 makes it visible that replacing the input leaves the
    // slot's weight alone.
    SetInputWeight(&node, 0, 0.25f);
    EXPECT_TRUE(node.SetInputConnection(&second, 0));
    EXPECT_EQ(node.GetPorts().inputs[0].input, &second);
    EXPECT_EQ(GetInputWeight(&node, 0), 0.25f);
    // Port 1 is one past the only input. Appending is asked for with -1, not with the next free
    // index.
    EXPECT_FALSE(node.SetInputConnection(&first, 1));
    EXPECT_FALSE(node.SetInputConnection(&first, -2));
    // A slot holding the player output marker is not replaced.
    ASSERT_TRUE(node.SetInputConnection(PlayerOutputMarker(), -1));
    EXPECT_FALSE(node.SetInputConnection(&first, 1));
    EXPECT_EQ(node.GetPorts().inputs.size(), 2u);
    reports.ExpectNoReports();
}

// Since negative weights are never stored, an answer of -1 cannot be mistaken for a real weight.
TEST_F(PlayableGraphTest, WeightsOutsideTheInputsAnswerMinusOneAndNegativeWeightsAreIgnored)
{
    Playable node;
    Playable a;
    Playable b;
    ASSERT_TRUE(Connect(&a, &node, -1, -1));
    ASSERT_TRUE(Connect(&b, &node, -1, -1));
    EXPECT_EQ(GetInputWeight(&node, 7), -1.0f);
    EXPECT_EQ(GetInputWeight(&node, -1), -1.0f);
    SetInputWeight(&node, 1, 0.5f);
    SetInputWeight(&node, 1, -0.5f);
    // Two inputs exist, so index 2 is out of range and the call changes neither weight.
    SetInputWeight(&node, 2, 0.75f);
    EXPECT_EQ(GetInputWeight(&node, 0), 1.0f);
    EXPECT_EQ(GetInputWeight(&node, 1), 0.5f);
}

TEST_F(PlayableGraphTest, ConnectJoinsBothEndsAndDisconnectEmptiesBoth)
{
    ReportCapture reports;
    Playable mixer;
    Playable clip;
    Playable other;
    // The arguments are source, consumer, output port of the source and input port of the
    // consumer; -1 for the input port appends a slot.
    ASSERT_TRUE(Connect(&clip, &mixer, -1, -1));
    EXPECT_EQ(mixer.GetPorts().inputs[0].input, &clip);
    EXPECT_EQ(clip.GetPorts().outputs[0].output, &mixer);
    // The second step fails on the occupied output; the first stays.
    EXPECT_FALSE(Connect(&clip, &other, -1, -1));
    reports.ExpectReports({kAlreadyConnected});
    // The failed call leaves a one-sided link: other lists clip as an input while clip's output
    // still points to mixer. A caller that gets false cannot assume that nothing changed.
    EXPECT_EQ(other.GetPorts().inputs.size(), 1u);

    SetInputWeight(&mixer, 0, 0.5f);
    DisconnectInput(&mixer, 0);
    // Disconnecting empties the slot but does not remove it, so the indices of later inputs and
    // the slot's weight of 0.5 survive.
    EXPECT_EQ(mixer.GetPorts().inputs[0].input, nullptr);
    EXPECT_EQ(GetInputWeight(&mixer, 0), 0.5f);
    EXPECT_EQ(clip.GetPorts().outputs[0].output, nullptr);

    for (int port : {-1, 1, 5})
    {
        DisconnectInput(&mixer, port);
        reports.ExpectReports({"Attempt to disconnect invalid input (" + std::to_string(port) + ")"});
    }
    DisconnectInput(nullptr, 0);
    reports.ExpectNoReports();
}

TEST_F(PlayableGraphTest, ThePrepareWalkReachesPlayingInputsOfWeightZeroWithoutPreparingThem)
{
    std::vector<std::string> trace;
    TracingPlayable root(trace, "root");
    TracingPlayable weighted(trace, "weighted");
    TracingPlayable silent(trace, "silent");
    TracingPlayable belowSilent(trace, "below-silent");
    TracingPlayable paused(trace, "paused");
    TracingPlayable belowPaused(trace, "below-paused");
    ASSERT_TRUE(Connect(&weighted, &root, -1, -1));
    ASSERT_TRUE(Connect(&silent, &root, -1, -1));
    ASSERT_TRUE(Connect(&paused, &root, -1, -1));
    ASSERT_TRUE(Connect(&belowSilent, &silent, -1, -1));
    ASSERT_TRUE(Connect(&belowPaused, &paused, -1, -1));
    // Input indices follow the order of the Connect calls: 1 is silent and 2 is paused.
    SetInputWeight(&root, 1, 0.0f);
    SetInputWeight(&root, 2, 0.0f);
    paused.SetPlayState(kPlayStatePaused);
    // Set after the parent's pause, so that this node is playing whatever the pause did to it. Its
    // absence from the trace then comes from its position below a paused node, not from its own
    // state.
    belowPaused.SetPlayState(kPlayStatePlaying);
    trace.clear();

    const DirectorFrameData frame;
    const GraphWalkResult prepared = RunPrepareWalk(root, frame, nullptr, 0);
    // below-silent is missing too, although its own connection has weight 1: the zero weight above
    // it counts for the whole branch.
    EXPECT_EQ(trace, (std::vector<std::string>{"prepare root", "prepare weighted"}));
    EXPECT_TRUE(prepared.allNative);
    trace.clear();
    RunProcessWalk(root, frame, nullptr, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"process root", "process weighted"}));

    // SetTime reaches every connected input.
    trace.clear();
    // The order is depth first, inputs in slot order, and neither weight zero nor a pause stops
    // it.
    root.SetTime(3.0);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"time root 3", "time weighted 3", "time silent 3",
                                        "time below-silent 3", "time paused 3", "time below-paused 3"}));
}

TEST_F(PlayableGraphTest, TheTopologyHashFollowsInputsAndTheNodesMadeAtAnAddress)
{
    const DirectorFrameData frame;
    Playable root;
    // The input lives in storage of the test's own, so that the node made after it surely has its address.
    alignas(Playable) unsigned char storage[sizeof(Playable)];
    Playable* input = new (storage) Playable;
    ASSERT_TRUE(Connect(input, &root, -1, -1));
    const uint64_t connected = RunPrepareWalk(root, frame, nullptr, 0).topologyHash;
    EXPECT_NE(connected, 0u);
    EXPECT_EQ(RunPrepareWalk(root, frame, nullptr, 0).topologyHash, connected);
    // A weight change is no change of topology.
    SetInputWeight(&root, 0, 0.5f);
    EXPECT_EQ(RunPrepareWalk(root, frame, nullptr, 0).topologyHash, connected);

    DisconnectInput(&root, 0);
    // The emptied slot is still in the array, yet the hash is 0, as only connected inputs
    // contribute.
    EXPECT_EQ(RunPrepareWalk(root, frame, nullptr, 0).topologyHash, 0u);

    // A node freed and another made at the same address in the same slot changes the hash.
    input->~Playable();
    Playable* again = new (storage) Playable;
    // Slot 0 is named because -1 would append a second slot, and the hash could then differ
    // through the position alone.
    ASSERT_TRUE(Connect(again, &root, -1, 0));
    EXPECT_NE(RunPrepareWalk(root, frame, nullptr, 0).topologyHash, connected);
    // Placement new leaves destruction to the test; without this call the node's destructor would
    // never run.
    again->~Playable();
}

TEST_F(PlayableGraphTest, ThePoolCountsRecordsAndRefillDoublesAClassThatRanEmpty)
{
    EXPECT_FALSE(Pool().RanEmpty());
    // Take makes a new record when the class has no free one, which is also what sets RanEmpty.
    PlayablePorts* first = Pool().Take(2);
    PlayablePorts* second = Pool().Take(2);
    EXPECT_EQ(Pool().AllocatedCount(2), 2);
    EXPECT_EQ(Pool().InUseCount(2), 2);
    EXPECT_TRUE(Pool().RanEmpty());
    EXPECT_EQ(first->inputs.capacity(), 16u);

    Pool().Refill();
    EXPECT_EQ(Pool().AllocatedCount(2), 4);
    EXPECT_FALSE(Pool().RanEmpty());
    // Class 1 was never used, and doubling zero records leaves zero.
    EXPECT_EQ(Pool().AllocatedCount(1), 0);

    // Records from the stack do not mark the pool empty; a returned record comes back with empty arrays.
    first->inputs.push_back(PlayableInput{1.0f, nullptr});
    Pool().Return(first);
    PlayablePorts* taken = Pool().Take(2);
    // The free records form a stack, so the one returned last comes out first, ahead of the two
    // that Refill added.
    EXPECT_EQ(taken, first);
    EXPECT_TRUE(taken->inputs.empty());
    EXPECT_FALSE(Pool().RanEmpty());
    EXPECT_EQ(Pool().AllocatedCount(2), 4);
    EXPECT_EQ(Pool().InUseCount(2), 2);
    Pool().Return(taken);
    Pool().Return(second);
    EXPECT_EQ(Pool().InUseCount(2), 0);
}
} // namespace
