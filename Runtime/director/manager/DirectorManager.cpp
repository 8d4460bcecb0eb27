/*
 * Drives the playable graphs from the player loop: installed hooks call the one manager, which
 * advances graph time in jobs and then, phase by phase, walks the bindings that RegisterGraph
 * sorted into lists. Workers walk the all-native bindings while the main thread walks the others,
 * and a binding whose walk meets a script moves to the main-thread list. Graphs and scripted
 * playables due for removal wait on atomic stacks, which RunPhase drains before it starts any
 * walk. The manager also caches the callbacks of script classes, and a scene cleanup or script
 * domain reload clears them together with the scripted playables.
 */
#include "Runtime/director/manager/DirectorManager.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/director/graph/GraphWalk.h"
#include "Runtime/director/graph/Playable.h"
#include "Runtime/director/graph/PlayablePorts.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/time/TimeManager.h"

#include <algorithm>

namespace
{
DirectorManager* g_Manager = nullptr;

constexpr float kPortPoolGrowthFactor = 1.0f;

// Removes every element for which the test holds by moving the last element into its place.
template <typename T, typename Test> void SwapRemoveWhere(dynamic_array<T>& items, Test test)
{
    // The index stays put after a removal, because the element moved in from the back has not been
    // tested yet. Order is lost: removing 1 from [1, 2, 3] leaves [3, 2].
    for (size_t i = 0; i < items.size();)
    {
        if (test(items[i]))
        {
            items[i] = items.back();
            items.pop_back();
        }
        else
            ++i;
    }
}

// Removes the first element equal to the item by moving the last one into its place; whether it was there.
template <typename T> bool SwapRemove(dynamic_array<T>& items, const T& item)
{
    auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end())
        return false;
    *found = items.back();
    items.pop_back();
    return true;
}

// Wraps the pointer in a node of its own, so the object needs no link field; PopPointer frees that
// node.
void PushPointer(AtomicStack& stack, void* pointer)
{
    AtomicNode* node = OXLEN_NEW(AtomicNode, kMemDirector);
    node->data = pointer;
    stack.Push(node);
}

// The pointer of the node pushed last, its node freed; null when the stack is empty. Only the main thread
// pops these stacks, so no other pop can still be reading the freed node.
template <typename T> T* PopPointer(AtomicStack& stack)
{
    AtomicNode* node = stack.Pop();
    if (node == nullptr)
        return nullptr;
    T* pointer = static_cast<T*>(node->data);
    OXLEN_DELETE(node, kMemDirector);
    return pointer;
}

// Shared by all items of one advance. It can live on the caller's stack because RunGraphAdvance
// waits for the jobs before it returns.
struct AdvanceJobData
{
    const dynamic_array<PlayerGraph*>* graphs;
    float frameDelta;
    float realTimeDelta;
    // Fixed-step graphs all advance by the fixed delta, whatever their mode.
    bool fixedStep;
};

void AdvanceGraphJob(void* data, uint32_t index)
{
    const auto& job = *static_cast<const AdvanceJobData*>(data);
    PlayerGraph& graph = *(*job.graphs)[index];
    graph.AdvanceGraph(job.fixedStep ? job.frameDelta : graph.DeltaOfMode(job.frameDelta, job.realTimeDelta));
}

void RunGraphAdvance(const AdvanceJobData& job)
{
    JobWaitHandle fence;
    ScheduleParallelJob(fence, &AdvanceGraphJob, const_cast<AdvanceJobData*>(&job),
                        static_cast<uint32_t>(job.graphs->size()));
    WaitForJobGroup(fence);
}

TimeManager* FindTimeManager()
{
    return static_cast<TimeManager*>(FindManagerInTable(kTimeManagerSlot));
}

void AdvanceFrameGraphsHook()
{
    if (g_Manager != nullptr)
        g_Manager->AdvanceFrameGraphs();
}

void AdvanceFixedGraphsHook()
{
    if (g_Manager != nullptr)
        g_Manager->AdvanceFixedGraphs();
}

template <uint32_t Phase> void RunPhaseHook()
{
    if (g_Manager != nullptr)
        g_Manager->RunPhase(Phase);
}

void ResetScriptStateCallback()
{
    if (g_Manager != nullptr)
        g_Manager->ResetScriptState();
}

// The hook slot of each phase, in phase order.
constexpr ModuleHookSlot kPhaseHookSlots[kDirectorPhaseCount] = {
    kHookPlayablesFixedBehaviours, kHookPlayablesAfterPhysics,   kHookPlayablesUpdate,
    kHookPlayablesBeforeAnimation, kHookPlayablesAfterAnimation, kHookPlayablesLateEnd,
    kHookPlayablesAfterAudio};
// Indexed by phase like kPhaseHookSlots, so both tables must keep the same order: phase 2 puts
// RunPhaseHook<2> into kHookPlayablesUpdate.
constexpr ModuleHook kPhaseHooks[kDirectorPhaseCount] = {&RunPhaseHook<0>, &RunPhaseHook<1>, &RunPhaseHook<2>,
                                                         &RunPhaseHook<3>, &RunPhaseHook<4>, &RunPhaseHook<5>,
                                                         &RunPhaseHook<6>};

void InstallHooks(bool install)
{
    ModuleHookTable& hooks = GetModuleHooks();
    hooks.Set(kHookPlayablesPrepareFrame, install ? &AdvanceFrameGraphsHook : nullptr);
    hooks.Set(kHookPlayablesFixedStepStart, install ? &AdvanceFixedGraphsHook : nullptr);
    for (uint32_t phase = 0; phase < kDirectorPhaseCount; ++phase)
        hooks.Set(kPhaseHookSlots[phase], install ? kPhaseHooks[phase] : nullptr);
}
} // namespace

DirectorManager::Phase::Phase() : parallel(kMemDirector), mainThread(kMemDirector), callbacks(kMemDirector) {}

DirectorManager::DirectorManager()
    : m_FrameGraphs(kMemDirector), m_FixedGraphs(kMemDirector), m_ScriptCallbacks(kMemDirector),
      m_ScriptedPlayables(kMemDirector), m_GraphsToUnregister(CreateAtomicStack(kMemDirector)),
      m_CreatedPlayables(CreateAtomicStack(kMemDirector)),
      m_PlayablesToDelete(CreateAtomicStack(kMemDirector))
{
    CreatePlayablePortPool(kPortPoolGrowthFactor);
    GlobalCallbackSet& callbacks = GetGlobalCallbacks();
    callbacks.Register(kSceneCleanupCallbacks, &ResetScriptStateCallback);
    callbacks.Register(kScriptDomainReloadCallbacks, &ResetScriptStateCallback);
}

DirectorManager::~DirectorManager()
{
    GlobalCallbackSet& callbacks = GetGlobalCallbacks();
    callbacks.Unregister(kSceneCleanupCallbacks, &ResetScriptStateCallback);
    callbacks.Unregister(kScriptDomainReloadCallbacks, &ResetScriptStateCallback);
    // Both calls pop from the atomic stacks, so they must finish before the stacks are destroyed
    // below.
    ProcessUnregisterStack();
    ResetScriptState();
    DestroyAtomicStack(m_GraphsToUnregister, kMemDirector);
    DestroyAtomicStack(m_CreatedPlayables, kMemDirector);
    DestroyAtomicStack(m_PlayablesToDelete, kMemDirector);
    DestroyPlayablePortPool();
}

void DirectorManager::AdvanceFrameGraphs()
{
    // The refill comes before the early return, so the pool also grows in a frame without
    // per-frame graphs.
    if (PlayablePortPool* pool = GetPlayablePortPool())
        pool->Refill();
    TimeManager* time = FindTimeManager();
    if (m_FrameGraphs.empty() || time == nullptr)
        return;
    m_FrameDelta = time->GetDynamicTime().deltaTime;
    m_RealTimeDelta = static_cast<float>(time->GetUnscaledDeltaTime());
    RunGraphAdvance(AdvanceJobData{&m_FrameGraphs, m_FrameDelta, m_RealTimeDelta, false});
}

void DirectorManager::AdvanceFixedGraphs()
{
    TimeManager* time = FindTimeManager();
    if (m_FixedGraphs.empty() || time == nullptr)
        return;
    m_FixedDelta = time->GetFixedDeltaTime();
    // The last argument makes each job use the first delta as it is, without asking the graph for
    // the delta of its mode.
    RunGraphAdvance(AdvanceJobData{&m_FixedGraphs, m_FixedDelta, m_FixedDelta, true});
}

// Runs on workers for parallel bindings and on the main thread for the others, so a player's
// OnTopologyChanged can be called on either.
void DirectorManager::CompareTopology(GraphBinding& binding, uint64_t topologyHash)
{
    if (topologyHash == binding.topologyHash)
        return;
    // The flag is set first, so the player receives a frame that already shows the change. Storing
    // the hash afterwards keeps an unchanged topology from being reported again on the next walk.
    binding.graph->frame.changeFlags |= kTopologyChangedFlag;
    binding.player->OnTopologyChanged(binding.graph->frame, binding.root, binding.port);
    binding.topologyHash = topologyHash;
}

void DirectorManager::ProcessBindingJob(void* bindings, uint32_t index)
{
    GraphBinding& binding = (*static_cast<dynamic_array<GraphBinding>*>(bindings))[index];
    const GraphWalkResult walk = WalkGraph(*binding.root, &PrepareNativeVisit, true, binding.graph->frame,
                                           binding.player, binding.port);
    // Only a mark is set here, because other workers are still indexing into this list; the
    // binding moves once the jobs are done.
    binding.metScript = !walk.allNative;
    CompareTopology(binding, walk.topologyHash);
}

// Must run after the wait for the prepare jobs, since it edits the list they read. This run's
// main-thread loop is already over by then, so a moved binding gets its first main-thread walk in
// the next run of the phase.
void DirectorManager::MoveScriptedBindingsToMainThread(Phase& lists)
{
    for (size_t i = 0; i < lists.parallel.size();)
    {
        GraphBinding& binding = lists.parallel[i];
        if (!binding.metScript)
        {
            ++i;
            continue;
        }
        binding.metScript = false;
        // RegisterGraph reads this flag when it picks between the parallel and the main-thread
        // list.
        binding.graph->frame.allNative = 0;
        lists.mainThread.push_back(binding);
        // The binding is a reference into the list, so it has to be copied to the other list
        // before the last entry overwrites it. The index stays, and the entry moved in is tested
        // next.
        binding = lists.parallel.back();
        lists.parallel.pop_back();
    }
}

void DirectorManager::RunPhase(uint32_t phase)
{
    // Both stacks are drained before any job starts, because unregistering and deleting change the
    // lists the workers read. This happens even when the phase number is out of range.
    ProcessUnregisterStack();
    ProcessScriptedPlayableStacks();
    if (phase >= kDirectorPhaseCount)
        return;
    Phase& lists = m_Phases[phase];
    if (!lists.parallel.empty())
        ScheduleParallelJob(m_PrepareJobs, &ProcessBindingJob, &lists.parallel,
                            static_cast<uint32_t>(lists.parallel.size()));
    // A script callback may stop or destroy players meanwhile, which takes bindings out of this list: the
    // size is read again for every entry, and a walk whose entry left keeps nothing of its result.
    for (size_t i = 0; i < lists.mainThread.size(); ++i)
    {
        // A copy, not a reference, since the list may shrink or get another entry in this slot
        // during the walk.
        const GraphBinding walked = lists.mainThread[i];
        const GraphWalkResult walk =
            RunPrepareWalk(*walked.root, walked.graph->frame, walked.player, walked.port);
        // Only pointers are compared, so a graph or player destroyed meanwhile is not touched. If
        // entry 0 of 3 leaves during its walk, entry 2 moves into slot 0, fails the match and
        // keeps its own hash.
        if (i < lists.mainThread.size() && lists.mainThread[i].graph == walked.graph &&
            lists.mainThread[i].player == walked.player)
            CompareTopology(lists.mainThread[i], walk.topologyHash);
    }
    // The marks are complete only when the jobs have ended, and the phase callbacks below run
    // after every walk of this phase.
    WaitForJobGroup(m_PrepareJobs);
    MoveScriptedBindingsToMainThread(lists);
    // An entry stays when its last binding leaves; with no bindings it has nothing to do.
    for (size_t i = 0; i < lists.callbacks.size(); ++i)
        if (!lists.callbacks[i].bindings.empty())
            lists.callbacks[i].callback(lists.callbacks[i].bindings);
}

void DirectorManager::RegisterGraph(PlayerGraph& graph)
{
    WaitForJobGroup(m_PrepareJobs);
    (graph.phase == 0 ? m_FixedGraphs : m_FrameGraphs).push_back(&graph);
    // A phase past the end is clamped: with seven phases, a value of 9 lands in the lists of phase
    // 6. UnregisterGraph has to clamp the same way to find the bindings again.
    Phase& lists = m_Phases[std::min(graph.phase, kDirectorPhaseCount - 1)];
    dynamic_array<PhaseCallbackRequest> requests(kMemTempAlloc);
    for (size_t j = 0; j < graph.players.size(); ++j)
    {
        DirectorPlayer* player = graph.players[j];
        // The graph's arrays run in parallel: index j describes the same binding in players,
        // outputPorts, roots and topologyHashes.
        const GraphBinding binding{&graph, player, graph.outputPorts[j], graph.roots[j],
                                   graph.topologyHashes[j]};
        (graph.frame.allNative != 0 ? lists.parallel : lists.mainThread).push_back(binding);

        requests.resize(0);
        player->GetPhaseCallbacks(requests);
        for (const PhaseCallbackRequest& request : requests)
        {
            // A request for a phase that does not exist is dropped, whereas the graph's own phase
            // is clamped.
            if (request.phase >= kDirectorPhaseCount)
                continue;
            dynamic_array<PhaseCallbackEntry>& entries = m_Phases[request.phase].callbacks;
            PhaseCallbackEntry* target = nullptr;
            // Bindings with the same callback share one entry, so the callback runs once per phase
            // with all of them. The counter is one above the index, because an unsigned index
            // counted down past 0 would wrap around.
            for (size_t k = entries.size(); k > 0 && target == nullptr; --k)
                if (entries[k - 1].callback == request.callback)
                    target = &entries[k - 1];
            if (target == nullptr)
            {
                entries.push_back(
                    PhaseCallbackEntry{request.callback, dynamic_array<PhaseBinding>(kMemDirector)});
                // The push may move the entries in memory, so the pointer is taken only
                // afterwards.
                target = &entries.back();
            }
            target->bindings.push_back(PhaseBinding{&graph, player, binding.port, binding.root});
        }
    }
}

void DirectorManager::UnregisterGraph(PlayerGraph& graph)
{
    WaitForJobGroup(m_PrepareJobs);
    const bool inFrameGraphs = SwapRemove(m_FrameGraphs, &graph);
    const bool inFixedGraphs = SwapRemove(m_FixedGraphs, &graph);
    // A graph in neither list is not registered, so a repeated call ends here. That lets
    // ProcessUnregisterStack pass in a graph that UnregisterPlayer already took out.
    if (!inFrameGraphs && !inFixedGraphs)
        return;
    const auto ofGraph = [&graph](const auto& binding) { return binding.graph == &graph; };
    Phase& lists = m_Phases[std::min(graph.phase, kDirectorPhaseCount - 1)];
    SwapRemoveWhere(lists.parallel, ofGraph);
    SwapRemoveWhere(lists.mainThread, ofGraph);
    // Players may ask for callbacks in phases other than the graph's own, so every phase is
    // searched.
    for (Phase& phase : m_Phases)
        for (PhaseCallbackEntry& entry : phase.callbacks)
            SwapRemoveWhere(entry.bindings, ofGraph);
}

void DirectorManager::UnregisterPlayer(DirectorPlayer& player)
{
    for (size_t i = 0; i < m_FrameGraphs.size();)
    {
        PlayerGraph& graph = *m_FrameGraphs[i];
        // UnregisterGraph moves the last graph into this slot, so the index advances only when
        // nothing was removed.
        if (graph.players.size() == 1 && graph.players[0] == &player)
            UnregisterGraph(graph);
        else
            ++i;
    }
}

void DirectorManager::ScheduleGraphUnregister(PlayerGraph* graph)
{
    PushPointer(*m_GraphsToUnregister, graph);
}

void DirectorManager::ProcessUnregisterStack()
{
    while (PlayerGraph* graph = PopPointer<PlayerGraph>(*m_GraphsToUnregister))
    {
        // Unregistering comes first, so that no list still points to the graph when it is deleted.
        // A graph not marked as released is only unregistered.
        UnregisterGraph(*graph);
        if (graph->released)
            DeletePlayerGraph(graph);
    }
}

ScriptingClass* DirectorManager::PlayableBaseClass() const
{
    MonoManager* scripts = GetMonoManagerIfExists();
    return scripts != nullptr ? scripts->GetCommonClasses().playable : nullptr;
}

bool DirectorManager::IsPlayableScriptClass(ScriptingClass* scriptClass) const
{
    ScriptingClass* base = PlayableBaseClass();
    return scriptClass != nullptr && base != nullptr &&
           (scriptClass == base || ScriptingClassIsSubclassOf(scriptClass, base));
}

int16_t DirectorManager::GetScriptCallbacksIndex(ScriptingClass* scriptClass)
{
    if (auto found = m_ScriptCallbacksIndices.find(scriptClass); found != m_ScriptCallbacksIndices.end())
        return found->second;
    ScriptingClass* base = PlayableBaseClass();
    ScriptingClass* reached = ScriptingClassSkipGenericAncestors(scriptClass, base);
    // Results are stored under the class reached here, so a class that maps to a different one
    // misses the first lookup and is answered by this one.
    if (auto found = m_ScriptCallbacksIndices.find(reached); found != m_ScriptCallbacksIndices.end())
        return found->second;
    static constexpr const char* kNames[PlayableScriptCallbacks::kCount] = {"PrepareFrame", "ProcessFrame",
                                                                            "OnSetTime", "OnSetPlayState"};
    PlayableScriptCallbacks callbacks;
    bool any = false;
    for (int32_t callback = 0; callback < PlayableScriptCallbacks::kCount; ++callback)
    {
        callbacks.methods[callback] = ScriptingFindMethodBelow(kNames[callback], reached, base);
        any = any || callbacks.methods[callback] != nullptr;
    }
    if (!any)
    {
        // The failure is cached too, which saves repeating the method searches for a class without
        // callbacks.
        m_ScriptCallbacksIndices[reached] = -1;
        return -1;
    }
    m_ScriptCallbacks.push_back(callbacks);
    // Taken after the push, so numbers start at 1: the first set sits in slot 0 and gets number 1,
    // and GetScriptCallbacks subtracts the 1 again.
    const auto index = static_cast<int16_t>(m_ScriptCallbacks.size());
    m_ScriptCallbacksIndices[reached] = index;
    return index;
}

const PlayableScriptCallbacks* DirectorManager::GetScriptCallbacks(int16_t index) const
{
    if (index < 1 || static_cast<size_t>(index) > m_ScriptCallbacks.size())
        return nullptr;
    // Points into the array, so it must not be kept across a GetScriptCallbacksIndex call that
    // adds a set, or across ResetScriptState.
    return &m_ScriptCallbacks[index - 1];
}

void DirectorManager::AnnounceScriptedPlayable(Playable* playable)
{
    PushPointer(*m_CreatedPlayables, playable);
}

void DirectorManager::ScheduleScriptedPlayableDelete(Playable* playable)
{
    // Cleared before the push, because once the playable is on the stack the main thread may pop
    // and delete it.
    playable->ClearScriptObjectPointer();
    PushPointer(*m_PlayablesToDelete, playable);
}

void DirectorManager::ProcessScriptedPlayableStacks()
{
    // Created playables are taken in first. One that was made and scheduled for deletion between
    // two phase runs must be in m_ScriptedPlayables before the second loop can remove it; in the
    // other order its pointer would stay in the list after the delete.
    while (Playable* playable = PopPointer<Playable>(*m_CreatedPlayables))
        m_ScriptedPlayables.push_back(playable);
    while (Playable* playable = PopPointer<Playable>(*m_PlayablesToDelete))
    {
        SwapRemove(m_ScriptedPlayables, playable);
        // Its bindings go before the playable does, so that no later walk starts from a deleted
        // root.
        ForgetRoot(playable);
        playable->ReleaseScriptHandle();
        DeletePlayable(playable);
    }
}

void DirectorManager::ForgetRoot(const Playable* playable)
{
    const auto rootedThere = [playable](const auto& binding) { return binding.root == playable; };
    for (Phase& phase : m_Phases)
    {
        SwapRemoveWhere(phase.parallel, rootedThere);
        SwapRemoveWhere(phase.mainThread, rootedThere);
        for (PhaseCallbackEntry& entry : phase.callbacks)
            SwapRemoveWhere(entry.bindings, rootedThere);
    }
}

void DirectorManager::ResetScriptState()
{
    // An index is only a position in the set array, so both are cleared together. Numbers handed
    // out earlier no longer hold, and counting starts at 1 again.
    m_ScriptCallbacksIndices.clear();
    m_ScriptCallbacks.clear();
    // Playables still waiting on the created stack are taken in as well, or the loop below would
    // miss them.
    while (Playable* playable = PopPointer<Playable>(*m_CreatedPlayables))
        m_ScriptedPlayables.push_back(playable);
    // Scheduling only pushes onto the delete stack and leaves this list unchanged, so it can be
    // iterated here; the drain afterwards does the removing.
    for (Playable* playable : m_ScriptedPlayables)
        ScheduleScriptedPlayableDelete(playable);
    ProcessScriptedPlayableStacks();
}

size_t DirectorManager::CountPhaseBindings(uint32_t phase) const
{
    return m_Phases[phase].parallel.size() + m_Phases[phase].mainThread.size();
}

DirectorManager* GetDirectorManager()
{
    return g_Manager;
}

void CreateDirectorManager()
{
    if (g_Manager != nullptr)
        return;
    g_Manager = OXLEN_NEW(DirectorManager, kMemDirector);
    // The hooks go in only once the manager exists; a repeated call has already returned above.
    InstallHooks(true);
}

void DestroyDirectorManager()
{
    if (g_Manager == nullptr)
        return;
    // The hooks are emptied first, so the player loop has no way into the manager while it is torn
    // down.
    InstallHooks(false);
    // The manager stays reachable while its destructor deletes the scripted playables.
    OXLEN_DELETE(g_Manager, kMemDirector);
    g_Manager = nullptr;
}
