#pragma once
#include "Runtime/director/graph/FrameData.h"
#include "Runtime/director/player/PlayerGraph.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/behaviours/Behaviour.h"

#include <cstdint>

class Playable;

// One binding of a graph as a phase callback receives it.
struct PhaseBinding
{
    PlayerGraph* graph;
    DirectorPlayer* player;
    int32_t port;
    Playable* root;
};

// Called once per phase run with the bindings of every player that asked for it in that phase.
using DirectorPhaseCallback = void (*)(const dynamic_array<PhaseBinding>& bindings);

struct PhaseCallbackRequest
{
    DirectorPhaseCallback callback;
    uint32_t phase;
};

// The component base that plays one playable graph: Play binds a root to the player and hands the graph to
// the DirectorManager, which advances its time and walks it every frame; Stop releases it. Abstract
// (class 320); it stores only the Behaviour's fields and joins no behaviour manager.
class DirectorPlayer : public Behaviour
{
    OXLEN_ABSTRACT_CLASS(DirectorPlayer, Behaviour)

public:
    DirectorPlayer(MemoryLabel label, ObjectCreationMode mode);

    // The Behaviour's fields, nothing of its own.
    OXLEN_DECLARE_TRANSFER

    // Leaves the manager's graphs, then releases the graph.
    void CleanupBeforeDestroy() override;
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Asks for the process walk in phase 2.
    virtual void GetPhaseCallbacks(dynamic_array<PhaseCallbackRequest>& requests);
    // A prepare walk found the topology of the root's graph changed; nothing in the base.
    virtual void OnTopologyChanged(DirectorFrameData& frame, Playable* root, int32_t port);
    // Nothing (the Animator shares it).
    virtual void DoNothing() {}
    virtual int32_t GetTimeUpdateMode() const { return kGraphTimeScaledByPlayer; }
    // The graph's time; nothing, and 0, without a graph.
    virtual void SetGraphTime(double time);
    virtual double GetGraphTime() const;
    // Stops, makes a new graph, binds the root (running the prepare walk once) and starts the graph.
    virtual void Play(Playable* root, ScriptingObject* userObject);
    // Releases the graph: the manager frees it in its next phase run.
    virtual void Stop();
    // Phase 2 while the graph has not started.
    virtual void ChoosePhase();

    PlayerGraph* GetGraph() const { return m_Graph; }

protected:
    PlayerGraph* m_Graph = nullptr;

private:
    void Start();
};

// Binds the root to the player in the graph: the root's output joins the player, the binding is appended and
// the prepare walk runs once from the root on the calling (main) thread. A null root or player reports its
// error and leaves the graph as it was.
void BindGraph(PlayerGraph& graph, DirectorPlayer* player, Playable* root, ScriptingObject* userObject);

// The base player's phase callback: the process walk of each binding from its root.
void RunProcessWalks(const dynamic_array<PhaseBinding>& bindings);

void RegisterDirectorPlayerClass();
