#pragma once
#include "Runtime/objects/behaviours/UpdateList.h"

#include <cstdint>
#include <map>

// Holds registered behaviours by execution order and calls one of their per-frame operations in each
// pass. Per execution order it keeps an active list and a pending list: behaviours registered during a
// pass wait in the pending list and join the active list at the start of the next pass. Main thread
// only.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    virtual ~BaseBehaviourManager() = default;

    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    // One pass over the registered behaviours.
    virtual void Update() = 0;

    // Unlinks the node from any list and appends it to the pending list of its execution order. A node
    // leaves again through UpdateListNode::Unlink; the manager needs no call for that.
    void AddBehaviour(UpdateListNode& node, int32_t executionOrder);

    // Moves each execution order's pending behaviours, in their order, to the end of its active list.
    void IntegrateLists();

protected:
    // Calls the manager's operation on the behaviour of the node.
    using BehaviourCall = void (*)(UpdateListNode& node);

    // The pass: the pending lists are integrated, then each execution order, lowest first, calls every
    // behaviour of its active list in list order. The pass walks a temporary list that each node leaves
    // before its call, so a behaviour removed during the pass before its turn is not called, one removed
    // after its turn simply leaves the active list, and one added is first called in the next pass.
    void CommonUpdate(BehaviourCall call);

private:
    struct ExecutionOrderLists
    {
        UpdateList active;
        UpdateList pending;
    };

    std::map<int32_t, ExecutionOrderLists> m_Lists;
};
