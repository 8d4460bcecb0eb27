// Players, graphs and the manager's advances and phases in frames of the player loop, with script playables.
#include "DirectorTestFixture.h"

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace
{
using Log = std::vector<std::string>;
using ::testing::ElementsAre;

bool Contains(const dynamic_array<PlayerGraph*>& graphs, const PlayerGraph* graph)
{
    return std::find(graphs.begin(), graphs.end(), graph) != graphs.end();
}

// BindGraph reports the null root before it appends anything, and Play goes on to Start all the
// same. The graph is therefore listed by the manager but has no binding to walk.
TEST_F(DirectorTest, PlayingANullRootLeavesAnEmptyGraphThatStillStarts)
{
    ReportCapture reports;
    auto* player = Produce<TestDirectorPlayer>();
    player->Play(nullptr, nullptr);
    reports.ExpectReports({"The playable you are trying to bind is null."});
    PlayerGraph* graph = player->GetGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(player->GetGraphTime(), 0.0);
    EXPECT_TRUE(graph->started);
    EXPECT_TRUE(graph->roots.empty());
    EXPECT_TRUE(Contains(Manager().GetFrameGraphs(), graph));
    EXPECT_EQ(Manager().CountPhaseBindings(kDefaultDirectorPhase), 0u);

    // Play passes its own player, so the null player is reached only by calling BindGraph
    // directly, here on a graph that no manager knows.
    PlayerGraph unbound;
    BindGraph(unbound, nullptr, MakeScripted("SilentPlayable"), nullptr);
    reports.ExpectReports({"The player you are trying to bind is null."});
    EXPECT_TRUE(unbound.players.empty());
    player->Stop();
}

TEST_F(DirectorTest, TheManagerFillsTheDirectorsHookSlotsWhileItLives)
{
    // The loop counts through the slots, so it relies on the Director's hooks having consecutive
    // numbers.
    for (int32_t slot = kHookPlayablesUpdate; slot <= kHookPlayablesFixedStepStart; ++slot)
        EXPECT_NE(GetModuleHooks().Get(slot), nullptr) << slot;
    DestroyDirectorManager();
    for (int32_t slot = kHookPlayablesUpdate; slot <= kHookPlayablesFixedStepStart; ++slot)
        EXPECT_EQ(GetModuleHooks().Get(slot), nullptr) << slot;
    EXPECT_EQ(GetDirectorManager(), nullptr);
    // Puts a manager back, so that TearDown finds the state SetUp left.
    CreateDirectorManager();
}

TEST_F(DirectorTest, EachTimeModeAdvancesByItsDelta)
{
    // Expected times are for two frames of 1/8 s: scale 1 gives 2 * 0.125 = 0.25, scale 0.5 gives
    // 0.125, and real time gives 0.25 even at scale 0.
    struct Case
    {
        int32_t mode;
        float timeScale;
        double expected;
    } cases[] = {
        {kGraphTimeScaled, 1.0f, 0.25},
        {kGraphTimeScaledByPlayer, 0.5f, 0.125},
        {kGraphTimeScaledByPlayer, 0.0f, 0.0},
        {kGraphTimeRealTime, 0.0f, 0.25},
        // A manual graph keeps the time it was given; the manager does not even list it.
        {kGraphTimeManual, 1.0f, 5.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        GetTimeManager().SetTimeScale(c.timeScale);
        auto* player = Produce<TestDirectorPlayer>();
        // The mode is copied into the graph by Play, so it has to be set before.
        player->timeUpdateMode = c.mode;
        Playable root;
        player->Play(&root, nullptr);
        if (c.mode == kGraphTimeManual)
        {
            // Set after Play, because without a graph SetGraphTime does nothing and Play makes a
            // new graph.
            player->SetGraphTime(5.0);
            EXPECT_FALSE(Contains(Manager().GetFrameGraphs(), player->GetGraph()));
        }
        frames->Run();
        frames->Run();
        EXPECT_DOUBLE_EQ(player->GetGraphTime(), c.expected);
        // BindGraph sets the counter to 0 and each advance adds 1, so two frames give 2. A manual
        // graph is not advanced, so its counter stays 0 and it does not take the time manager's
        // scale either.
        EXPECT_EQ(player->GetGraph()->frame.frameCounter, c.mode == kGraphTimeManual ? 0u : 2u);
        EXPECT_EQ(player->GetGraph()->frame.timeScale, c.mode == kGraphTimeManual ? 0.0f : c.timeScale);
        // The player goes before the root, which lives on this iteration's stack. The frame after
        // it lets the manager finish with the graph before the next case.
        DestroyObjectImmediate(player, false);
        frames->Run();
    }
    EXPECT_TRUE(Manager().GetFrameGraphs().empty());
}

TEST_F(DirectorTest, APhaseZeroGraphAdvancesAndIsWalkedInEveryFixedStep)
{
    auto* player = Produce<TestDirectorPlayer>();
    // ChoosePhase takes effect only before the graph starts, so the phase is set ahead of Play.
    player->phase = 0;
    Playable* root = MakeScripted("RecordingPlayable");
    player->Play(root, nullptr);
    EXPECT_TRUE(Contains(Manager().GetFixedGraphs(), player->GetGraph()));
    EXPECT_FALSE(Contains(Manager().GetFrameGraphs(), player->GetGraph()));
    // This is the prepare walk made by Play itself, at frame 0 and outside a fixed step, so the
    // entry has no "fixed" at its end.
    EXPECT_THAT(TakeLog(), ElementsAre("PrepareFrame 0 0 0"));
    frames->Run();
    frames->Run();
    // The process walk is asked for in phase 2, so it runs every frame as well.
    EXPECT_THAT(TakeLog(), ElementsAre("PrepareFrame 1 125 0 fixed", "ProcessFrame 1",
                                       "PrepareFrame 2 250 125 fixed", "ProcessFrame 2"));
    player->Stop();
}

TEST_F(DirectorTest, AChangedInputIsNoticedOnceAndFlagsThatFrameOnly)
{
    auto* player = Produce<TestDirectorPlayer>();
    Playable root;
    auto* input = NewPlayable<Playable>();
    ASSERT_TRUE(Connect(input, &root, -1, -1));
    player->Play(&root, nullptr);
    // The first frame finds the same topology as Play's own walk did, so nothing is reported.
    frames->Run();
    EXPECT_THAT(TakeLog(), ElementsAre());

    Playable replacement;
    DisconnectInput(&root, 0);
    // The new node takes the same input 0, so the graph keeps its shape and only the node's
    // identity differs.
    ASSERT_TRUE(Connect(&replacement, &root, -1, 0));
    frames->Run();
    EXPECT_THAT(TakeLog(), ElementsAre("OnTopologyChanged flags 2"));
    EXPECT_EQ(player->GetGraph()->frame.changeFlags, kTopologyChangedFlag);
    frames->Run();
    EXPECT_THAT(TakeLog(), ElementsAre());
    // AdvanceGraph clears the flags at the start of every advance, so the change shows for one
    // frame.
    EXPECT_EQ(player->GetGraph()->frame.changeFlags, 0u);

    // A node freed and another made at its address in the same slot is a change too (the storage is the
    // test's own, so that the second node surely has the first one's address).
    alignas(Playable) unsigned char storage[sizeof(Playable)];
    Playable* first = new (storage) Playable;
    DisconnectInput(&root, 0);
    ASSERT_TRUE(Connect(first, &root, -1, 0));
    frames->Run();
    // Drops the report caused by connecting the first node, so that the last expectation sees only
    // the change to the second.
    TakeLog();
    DisconnectInput(&root, 0);
    first->~Playable();
    Playable* again = new (storage) Playable;
    ASSERT_TRUE(Connect(again, &root, -1, 0));
    frames->Run();
    EXPECT_THAT(TakeLog(), ElementsAre("OnTopologyChanged flags 2"));
    player->Stop();
    // The node was built in the test's own storage, so its destructor is called by hand and no
    // memory is freed.
    again->~Playable();
    // This node was disconnected above and has no script class, so the test deletes it itself.
    DeletePlayable(input);
}

TEST_F(DirectorTest, ScriptClassesGetTheCallbacksTheyDefineBelowPlayable)
{
    const int16_t timeOnly = Manager().GetScriptCallbacksIndex(TestClass("TimeOnlyPlayable"));
    ASSERT_GE(timeOnly, 1);
    // Asking again for the same class gives the same index, so callers may keep it.
    EXPECT_EQ(Manager().GetScriptCallbacksIndex(TestClass("TimeOnlyPlayable")), timeOnly);
    const PlayableScriptCallbacks& callbacks = *Manager().GetScriptCallbacks(timeOnly);
    EXPECT_EQ(callbacks.methods[PlayableScriptCallbacks::kPrepareFrame], nullptr);
    EXPECT_EQ(callbacks.methods[PlayableScriptCallbacks::kProcessFrame], nullptr);
    EXPECT_NE(callbacks.methods[PlayableScriptCallbacks::kOnSetTime], nullptr);
    EXPECT_EQ(callbacks.methods[PlayableScriptCallbacks::kOnSetPlayState], nullptr);
    // A class that defines none of the four callbacks gets -1 in place of an index.
    EXPECT_EQ(Manager().GetScriptCallbacksIndex(TestClass("SilentPlayable")), -1);
    // A callback of a base class below Playable counts.
    EXPECT_GE(Manager().GetScriptCallbacksIndex(TestClass("DerivedFromPreparing")), 1);

    Playable* node = MakeScripted("TimeOnlyPlayable");
    EXPECT_EQ(node->GetScriptCallbacksIndex(), timeOnly);
    EXPECT_FALSE(node->RunsWithoutScript());
    node->SetTime(0.5);
    node->SetPlayState(kPlayStatePaused);
    // Neither this call nor the next has a script method to run, so they leave the log empty.
    node->PrepareFrame(DirectorFrameData{});
    node->ProcessFrame(DirectorFrameData{}, nullptr, 0);
    // Times are logged in rounded milliseconds: 0.5 * 1000 + 0.5 is cut to 500.
    EXPECT_THAT(TakeLog(), ElementsAre("only OnSetTime 500"));

    Playable* recording = MakeScripted("RecordingPlayable");
    recording->SetPlayState(kPlayStatePaused);
    recording->SetTime(1.25);
    EXPECT_THAT(TakeLog(), ElementsAre("OnSetPlayState 0", "OnSetTime 1250"));
}

TEST_F(DirectorTest, AGraphWhoseScriptNodeHasNoCallbacksIsWalkedInAJob)
{
    Playable* silent = MakeScripted("SilentPlayable");
    EXPECT_TRUE(silent->RunsWithoutScript());
    auto* nativePlayer = Produce<TestDirectorPlayer>();
    nativePlayer->Play(silent, nullptr);
    EXPECT_EQ(nativePlayer->GetGraph()->frame.allNative, 1);
    EXPECT_EQ(Manager().CountParallelBindings(kDefaultDirectorPhase), 1u);

    auto* scriptedPlayer = Produce<TestDirectorPlayer>();
    Playable root;
    // The root is native and only its input has callbacks, which shows that the whole graph
    // decides and not the root alone.
    ASSERT_TRUE(Connect(MakeScripted("RecordingPlayable"), &root, -1, -1));
    scriptedPlayer->Play(&root, nullptr);
    EXPECT_EQ(scriptedPlayer->GetGraph()->frame.allNative, 0);
    // The scripted graph adds to the phase's bindings, now 2, but not to those walked in jobs.
    EXPECT_EQ(Manager().CountParallelBindings(kDefaultDirectorPhase), 1u);
    EXPECT_EQ(Manager().CountPhaseBindings(kDefaultDirectorPhase), 2u);
    nativePlayer->Stop();
    scriptedPlayer->Stop();
    // The manager finishes with stopped graphs in its next phase run, hence the frame before the
    // counts are read.
    frames->Run();
    EXPECT_EQ(Manager().CountPhaseBindings(kDefaultDirectorPhase), 0u);
    EXPECT_TRUE(Manager().GetFrameGraphs().empty());
}

// A native node that counts its prepare steps, which workers run for all-native graphs.
class CountingPlayable : public Playable
{
public:
    void PrepareFrame(const DirectorFrameData& frame) override
    {
        ++prepared;
        lastFrame = frame.frameCounter;
    }
    // Atomic because a worker may write what the test reads on the main thread.
    std::atomic<int> prepared{0};
    std::atomic<uint32_t> lastFrame{0};
};

TEST_F(DirectorTest, ManyNativeGraphsArePreparedOnceAFrameInJobs)
{
    constexpr int kGraphCount = 24;
    // The atomics make the nodes impossible to copy or move, and the graphs hold their addresses,
    // so each node has its own allocation while the vectors grow.
    std::vector<std::unique_ptr<CountingPlayable>> roots;
    std::vector<std::unique_ptr<CountingPlayable>> inputs;
    std::vector<TestDirectorPlayer*> players;
    for (int i = 0; i < kGraphCount; ++i)
    {
        roots.push_back(std::make_unique<CountingPlayable>());
        inputs.push_back(std::make_unique<CountingPlayable>());
        ASSERT_TRUE(Connect(inputs.back().get(), roots.back().get(), -1, -1));
        players.push_back(Produce<TestDirectorPlayer>());
        players.back()->Play(roots.back().get(), nullptr);
    }
    EXPECT_EQ(Manager().CountParallelBindings(kDefaultDirectorPhase), static_cast<size_t>(kGraphCount));
    for (int frame = 0; frame < 3; ++frame)
        frames->Run();
    for (int i = 0; i < kGraphCount; ++i)
    {
        // One prepare comes from the walk in Play and three from the frames, which makes 4 for the
        // root and for its input.
        EXPECT_EQ(roots[i]->prepared, 4);
        EXPECT_EQ(inputs[i]->prepared, 4);
        // Play's walk carries frame 0, so the third frame carries 3.
        EXPECT_EQ(inputs[i]->lastFrame, 3u);
        players[i]->Stop();
    }
}

// Script callbacks run on the main thread only: a script node connected into a graph walked in jobs is left
// unprepared by the worker, and the graph is walked on the main thread from then on.
TEST_F(DirectorTest, AScriptNodeJoiningAJobWalkedGraphMovesItToTheMainThread)
{
    auto* player = Produce<TestDirectorPlayer>();
    Playable root;
    player->Play(&root, nullptr);
    ASSERT_EQ(Manager().CountParallelBindings(kDefaultDirectorPhase), 1u);
    // Connected after Play, so the graph still counts as all native when the next frame begins and
    // goes to a job once more.
    ASSERT_TRUE(Connect(MakeScripted("RecordingPlayable"), &root, -1, -1));
    frames->Run();
    // Frame 1 has a process entry but no prepare entry, because the worker passed over the script
    // node. The process walk runs later on the main thread.
    EXPECT_THAT(TakeLog(), ElementsAre("OnTopologyChanged flags 2", "ProcessFrame 1"));
    EXPECT_EQ(Manager().CountParallelBindings(kDefaultDirectorPhase), 0u);
    EXPECT_EQ(Manager().CountPhaseBindings(kDefaultDirectorPhase), 1u);
    EXPECT_EQ(player->GetGraph()->frame.allNative, 0);
    frames->Run();
    // From frame 2 on the node gets both steps, with the time at 250 ms and the previous time at
    // 125 ms although frame 1 was not prepared.
    EXPECT_THAT(TakeLog(), ElementsAre("PrepareFrame 2 250 125", "ProcessFrame 2"));
    player->Stop();
}

// A node walked on the main thread (as the animation playables are) whose prepare step destroys a player.
class DestroyingPlayable : public Playable
{
public:
    // One node that answers false is enough to keep its graph out of the jobs.
    bool RunsWithoutScript() const override { return false; }
    void PrepareFrame(const DirectorFrameData&) override
    {
        // The pointer is cleared before the destruction starts, so the victim is destroyed once
        // and later walks do nothing.
        if (victim != nullptr)
            DestroyObjectImmediate(std::exchange(victim, nullptr), false);
    }
    Object* victim = nullptr;
};

TEST_F(DirectorTest, APlayerDestroyedByAMainThreadWalkWaitsForTheWalksInJobs)
{
    constexpr int kNativeCount = 16;
    std::vector<std::unique_ptr<CountingPlayable>> roots;
    std::vector<TestDirectorPlayer*> natives;
    for (int i = 0; i < kNativeCount; ++i)
    {
        roots.push_back(std::make_unique<CountingPlayable>());
        natives.push_back(Produce<TestDirectorPlayer>());
        natives.back()->Play(roots.back().get(), nullptr);
    }
    DestroyingPlayable destroying;
    auto* mainThreadPlayer = Produce<TestDirectorPlayer>();
    mainThreadPlayer->Play(&destroying, nullptr);
    // Set after Play, whose own prepare walk would otherwise destroy the player before any job
    // runs.
    destroying.victim = natives[3];
    ASSERT_EQ(Manager().CountParallelBindings(kDefaultDirectorPhase), static_cast<size_t>(kNativeCount));
    frames->Run();
    EXPECT_EQ(Manager().CountParallelBindings(kDefaultDirectorPhase), static_cast<size_t>(kNativeCount - 1));
    // 15 native graphs are left, and the main thread's graph makes 16.
    EXPECT_EQ(Manager().GetFrameGraphs().size(), static_cast<size_t>(kNativeCount));
    frames->Run();
    // Player 3 has been destroyed, so its pointer must not be used again. The other roots were
    // prepared once by Play and once in each of the two frames, which makes 3.
    for (int i = 0; i < kNativeCount; ++i)
        if (i != 3)
        {
            EXPECT_EQ(roots[i]->prepared, 3) << i;
            natives[i]->Stop();
        }
    mainThreadPlayer->Stop();
}

TEST_F(DirectorTest, ScriptedPlayablesLiveUntilDeletedOrTheScriptStateIsReset)
{
    Playable* kept = MakeScripted("RecordingPlayable");
    Playable* dropped = MakeScripted("SilentPlayable");
    auto* droppedObject = static_cast<director_scripts::api::Playable*>(dropped->GetScriptObject());
    // The script object points back at its native playable through m_Ptr.
    EXPECT_EQ(droppedObject->m_Ptr, dropped);
    frames->Run();
    EXPECT_EQ(Manager().GetScriptedPlayables().size(), 2u);

    Manager().ScheduleScriptedPlayableDelete(dropped);
    // The link is cut as soon as the delete is scheduled, while the list is checked only after the
    // next frame. A script that still holds the object thus finds no native playable behind it.
    EXPECT_EQ(droppedObject->m_Ptr, nullptr);
    frames->Run();
    EXPECT_THAT(std::vector<Playable*>(Manager().GetScriptedPlayables().begin(),
                                       Manager().GetScriptedPlayables().end()),
                ElementsAre(kept));

    // A scene's unload resets the script side: the playable goes, its graph's binding with it.
    auto* player = Produce<TestDirectorPlayer>();
    player->Play(kept, nullptr);
    // Bound to no player, so the reset has to find it through the manager's own list.
    Playable* fresh = MakeScripted("SilentPlayable");
    GetGlobalCallbacks().Run(kSceneCleanupCallbacks);
    EXPECT_TRUE(Manager().GetScriptedPlayables().empty());
    // The player has not been stopped yet, so the binding is gone because its root is.
    EXPECT_EQ(Manager().CountPhaseBindings(kDefaultDirectorPhase), 0u);
    // The playable has been deleted by now, so the pointer is only marked as used and never
    // followed.
    static_cast<void>(fresh);
    // Removes the entry from Play's prepare walk, so that the next check sees only what the frame
    // logs.
    TakeLog();
    frames->Run();
    EXPECT_THAT(TakeLog(), ElementsAre());
    // Stop does not look at the graph's roots, so it still works after the root has been deleted.
    player->Stop();
}

TEST_F(DirectorTest, APlayersScriptObjectIsOfTheScriptClassDirectorPlayer)
{
    auto* player = Produce<TestDirectorPlayer>();
    // The object is a TestDirectorPlayer, which has no script class of that name expected here:
    // its wrapper takes the class of the native base.
    ScriptingClass* scriptClass = ScriptingObjectGetClass(GetOrCreateScriptingWrapper(player));
    ASSERT_NE(scriptClass, nullptr);
    EXPECT_EQ(scriptClass->namespaceName, "OxlenEngine.Experimental.Director");
    EXPECT_EQ(scriptClass->name, "DirectorPlayer");
}

TEST_F(DirectorTest, APlayerStoresTheBehavioursFieldsOnly)
{
    auto* player = Produce<TestDirectorPlayer>();
    TypeTree tree;
    BuildStoredTree(*player, tree);
    std::vector<std::string> names;
    // Each description starts with the field's name, so the text before the first space is kept.
    for (const std::string& child : DescribeChildren(tree.Root()))
        names.push_back(child.substr(0, child.find(' ')));
    // m_Graph is not stored, since Transfer only passes on to Super. A loaded player therefore has
    // no graph until Play is called.
    EXPECT_THAT(names, ElementsAre("m_GameObject", "m_Enabled"));
}

TEST_F(DirectorTest, DestroyingAPlayerLeavesNoGraphBehind)
{
    auto* player = Produce<TestDirectorPlayer>();
    // Asks for a second phase, so the destruction has bindings to remove in phase 5 as well as in
    // the default one.
    player->extraCallbackPhase = 5;
    Playable root;
    player->Play(&root, nullptr);
    EXPECT_EQ(Manager().GetFrameGraphs().size(), 1u);
    DestroyObjectImmediate(player, false);
    // Checked without a frame in between: CleanupBeforeDestroy unregisters the player at once,
    // before Stop schedules the rest.
    EXPECT_TRUE(Manager().GetFrameGraphs().empty());
    EXPECT_EQ(Manager().CountPhaseBindings(kDefaultDirectorPhase), 0u);
    frames->Run();
    // The callback of phase 5 logs its binding count when it runs, so an empty log shows that it
    // was not called for the destroyed player.
    EXPECT_THAT(TakeLog(), ElementsAre());
}
} // namespace
