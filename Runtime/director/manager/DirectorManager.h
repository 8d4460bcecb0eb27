#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/director/player/PlayerGraph.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/threads/AtomicStack.h"

#include <cstdint>
#include <unordered_map>

class Playable;

// The four script callbacks of one script playable class, each null when the class lacks it.
struct PlayableScriptCallbacks
{
    enum Callback : int32_t
    {
        kPrepareFrame = 0,
        kProcessFrame = 1,
        kOnSetTime = 2,
        kOnSetPlayState = 3,
        kCount = 4,
    };
    ScriptingMethod methods[kCount] = {};
};

// One binding of a graph in a phase's walk lists.
struct GraphBinding
{
    PlayerGraph* graph;
    DirectorPlayer* player;
    int32_t port;
    Playable* root;
    uint64_t topologyHash;
    // Set by a walk on a worker that met a node with script callbacks (connected since the graph started).
    bool metScript = false;
};

// Advances the time of every playing graph once a frame (or once a fixed step, for phase-0 graphs) and walks
// the graphs in the seven phases of the player loop: the prepare walk of each binding (in parallel jobs for
// all-native graphs), then the phase callbacks the players asked for. Keeps the script side too: the
// callbacks of each script playable class and the life of the scripted playables. One per process; main
// thread, except that graphs, created and deleted playables are handed over through lock-free stacks from
// any thread.
class DirectorManager
{
public:
    DirectorManager();
    // Unregisters the pending graphs, resets the script state and frees the port pool.
    ~DirectorManager();
    DirectorManager(const DirectorManager&) = delete;
    DirectorManager& operator=(const DirectorManager&) = delete;

    // Before the fixed-step loop: refills the port pool, then advances every per-frame graph by its mode's
    // delta, one parallel job item per graph.
    void AdvanceFrameGraphs();
    // At the start of each fixed step: advances every fixed-step graph by the fixed delta.
    void AdvanceFixedGraphs();
    // Drains the pending stacks, runs the prepare walks of the phase's bindings and its phase callbacks.
    void RunPhase(uint32_t phase);

    void RegisterGraph(PlayerGraph& graph);
    void UnregisterGraph(PlayerGraph& graph);
    // Unregisters at once every per-frame graph that binds only this player.
    void UnregisterPlayer(DirectorPlayer& player);
    // Hands a released graph over to be unregistered and freed in the next phase run (any thread).
    void ScheduleGraphUnregister(PlayerGraph* graph);

    // The 1-based number of the class's callback set, -1 when the class has none of the four callbacks.
    int16_t GetScriptCallbacksIndex(ScriptingClass* scriptClass);
    // The set of a number from GetScriptCallbacksIndex; null for any other number.
    const PlayableScriptCallbacks* GetScriptCallbacks(int16_t index) const;
    // Whether the class is the script class "Playable" or derives from it.
    bool IsPlayableScriptClass(ScriptingClass* scriptClass) const;

    // A scripted playable made (any thread); kept until deleted.
    void AnnounceScriptedPlayable(Playable* playable);
    // Clears the script object's native pointer at once and deletes the playable in the next phase run.
    void ScheduleScriptedPlayableDelete(Playable* playable);
    // Forgets every script class and deletes every scripted playable now (after a scene unload, and when the
    // script domain's tables are dropped).
    void ResetScriptState();

    const dynamic_array<PlayerGraph*>& GetFrameGraphs() const { return m_FrameGraphs; }
    const dynamic_array<PlayerGraph*>& GetFixedGraphs() const { return m_FixedGraphs; }
    const dynamic_array<Playable*>& GetScriptedPlayables() const { return m_ScriptedPlayables; }
    // The bindings a phase walks, all of them and those walked in jobs.
    size_t CountPhaseBindings(uint32_t phase) const;
    size_t CountParallelBindings(uint32_t phase) const { return m_Phases[phase].parallel.size(); }

private:
    struct PhaseCallbackEntry
    {
        DirectorPhaseCallback callback;
        dynamic_array<PhaseBinding> bindings;
    };
    struct Phase
    {
        Phase();
        dynamic_array<GraphBinding> parallel;
        dynamic_array<GraphBinding> mainThread;
        dynamic_array<PhaseCallbackEntry> callbacks;
    };

    void ProcessUnregisterStack();
    void ProcessScriptedPlayableStacks();
    // Drops the bindings rooted at a scripted playable that is being deleted.
    void ForgetRoot(const Playable* playable);
    // The prepare walk of an all-native binding on a worker: nodes with script callbacks are left unprepared
    // and the binding is marked, then CompareTopology.
    static void ProcessBindingJob(void* bindings, uint32_t index);
    // Moves the marked bindings of the phase to its main-thread list.
    static void MoveScriptedBindingsToMainThread(Phase& lists);
    // A hash that differs from the binding's marks the graph's frame, tells the player and is kept.
    static void CompareTopology(GraphBinding& binding, uint64_t topologyHash);
    ScriptingClass* PlayableBaseClass() const;

    Phase m_Phases[kDirectorPhaseCount];
    // The prepare walks a phase run has on the workers while the main thread walks the other bindings.
    // Registering and unregistering wait for them first, since both change the lists the workers read (a
    // script callback on the main thread may destroy a player meanwhile).
    JobWaitHandle m_PrepareJobs;
    dynamic_array<PlayerGraph*> m_FrameGraphs;
    dynamic_array<PlayerGraph*> m_FixedGraphs;
    // The deltas the last advances captured for their jobs.
    float m_FrameDelta = 0.0f;
    float m_RealTimeDelta = 0.0f;
    float m_FixedDelta = 0.0f;

    std::unordered_map<ScriptingClass*, int16_t> m_ScriptCallbacksIndices;
    dynamic_array<PlayableScriptCallbacks> m_ScriptCallbacks;
    dynamic_array<Playable*> m_ScriptedPlayables;
    AtomicStack* m_GraphsToUnregister;
    AtomicStack* m_CreatedPlayables;
    AtomicStack* m_PlayablesToDelete;
};

// The process's manager, made by the Director's start (StartDirector) and destroyed by its stop; null outside
// its life. Creating it makes the port pool and fills the player loop's hook slots
// of the Director (23 to 31); destroying it empties them.
DirectorManager* GetDirectorManager();
void CreateDirectorManager();
void DestroyDirectorManager();
