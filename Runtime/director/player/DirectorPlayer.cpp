/*
 * Gives each player at most one playable graph at a time, reached through m_Graph. Play replaces
 * the old graph with a new one, binds the root to it and starts it, which registers the graph with
 * the DirectorManager unless its time is manual. Stop detaches the graph and hands it to the
 * manager if it was started, or deletes it at once when there is no manager. RunProcessWalks is
 * the way back in: it receives the bindings of a phase and walks each root.
 */
#include "Runtime/director/player/DirectorPlayer.h"

#include "Runtime/director/graph/GraphWalk.h"
#include "Runtime/director/graph/Playable.h"
#include "Runtime/director/manager/DirectorManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

DirectorPlayer::DirectorPlayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

template <typename TransferFunction> void DirectorPlayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

OXLEN_DEFINE_TRANSFER(DirectorPlayer)

void DirectorPlayer::CleanupBeforeDestroy()
{
    // Stop sets m_Graph to null, so the unregistering comes first, while the graph can still be
    // reached from the player.
    if (DirectorManager* manager = GetDirectorManager())
        manager->UnregisterPlayer(*this);
    Stop();
    Behaviour::CleanupBeforeDestroy();
}

void DirectorPlayer::GetPhaseCallbacks(dynamic_array<PhaseCallbackRequest>& requests)
{
    requests.push_back(PhaseCallbackRequest{&RunProcessWalks, kDefaultDirectorPhase});
}

void DirectorPlayer::OnTopologyChanged(DirectorFrameData&, Playable*, int32_t) {}

void DirectorPlayer::SetGraphTime(double time)
{
    if (m_Graph != nullptr)
        m_Graph->frame.time = time;
}

double DirectorPlayer::GetGraphTime() const
{
    return m_Graph != nullptr ? m_Graph->frame.time : 0.0;
}

void DirectorPlayer::Play(Playable* root, ScriptingObject* userObject)
{
    Stop();
    m_Graph = NewPlayerGraph();
    // Mode and phase are set before Start, which reads the mode to decide on registering and after
    // which ChoosePhase changes nothing.
    m_Graph->timeUpdateMode = GetTimeUpdateMode();
    ChoosePhase();
    BindGraph(*m_Graph, this, root, userObject);
    Start();
}

void BindGraph(PlayerGraph& graph, DirectorPlayer* player, Playable* root, ScriptingObject* userObject)
{
    if (root == nullptr)
    {
        ErrorString("The playable you are trying to bind is null.");
        return;
    }
    if (player == nullptr)
    {
        ErrorString("The player you are trying to bind is null.");
        return;
    }
    Connect(root, PlayerOutputMarker(), -1, -1);
    graph.players.push_back(player);
    // The port is that of the root's last output after the connect, so a root with one output
    // gives port 0.
    graph.outputPorts.push_back(static_cast<int32_t>(root->GetPorts().outputs.size()) - 1);
    graph.roots.push_back(root);
    graph.frame.frameCounter = 0;
    ScriptingGCHandleFree(graph.userObjectHandle);
    graph.userObjectHandle = userObject != nullptr ? ScriptingGCHandleNew(userObject) : 0;
    const GraphWalkResult walk = RunPrepareWalk(*root, graph.frame, player, graph.outputPorts.back());
    graph.frame.allNative = walk.allNative ? 1 : 0;
    // The four arrays share one index per binding, so a binding appends to all of them.
    graph.topologyHashes.push_back(walk.topologyHash);
}

void DirectorPlayer::Start()
{
    if (m_Graph->started)
        return;
    m_Graph->frame.userObject =
        m_Graph->userObjectHandle != 0 ? ScriptingGCHandleGetTarget(m_Graph->userObjectHandle) : nullptr;
    DirectorManager* manager = GetDirectorManager();
    // A manual graph is still marked as started below, though it is not registered.
    if (m_Graph->timeUpdateMode != kGraphTimeManual && manager != nullptr)
        manager->RegisterGraph(*m_Graph);
    m_Graph->started = true;
}

void DirectorPlayer::Stop()
{
    PlayerGraph* graph = m_Graph;
    if (graph == nullptr)
        return;
    // Cleared first, so a second Stop, such as the one in CleanupBeforeDestroy, returns early.
    m_Graph = nullptr;
    graph->released = true;
    ScriptingGCHandleFree(graph->userObjectHandle);
    graph->userObjectHandle = 0;
    graph->frame.userObject = nullptr;
    DirectorManager* manager = GetDirectorManager();
    if (graph->started && manager != nullptr)
    {
        graph->started = false;
        manager->ScheduleGraphUnregister(graph);
    }
    else
        DeletePlayerGraph(graph);
}

void DirectorPlayer::ChoosePhase()
{
    if (m_Graph != nullptr && !m_Graph->started)
        m_Graph->phase = kDefaultDirectorPhase;
}

void RunProcessWalks(const dynamic_array<PhaseBinding>& bindings)
{
    for (const PhaseBinding& binding : bindings)
        if (binding.root != nullptr)
            RunProcessWalk(*binding.root, binding.graph->frame, binding.player, binding.port);
}

void RegisterDirectorPlayerClass()
{
    RegisterClassOf<DirectorPlayer>();
}
