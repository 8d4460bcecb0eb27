/*
 * Provides a behaviour that puts itself into the update, fixed-update and late-update lists and
 * logs each call it gets. A test sets the public fields first, because AddToManager reads the
 * order and the choice of manager when it runs. From then on the managers reach the behaviour
 * through its three list nodes, until RemoveFromManager unlinks them.
 */
#pragma once
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/behaviours/BehaviourManagers.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/testsupport/objects/CallLog.h"

#include <functional>
#include <string>

// A behaviour of the tests' own (class 308) that uses the update, fixed-update and late-update managers,
// or the UpdateManager in place of the BehaviourManager. It logs its calls as "<label> <call>", and
// tests may hook actions into its per-frame calls.
class TestBehaviour : public Behaviour
{
    OXLEN_CLASS_WITH_ID(TestBehaviour, Behaviour, 308, false)

public:
    // Each node is bound to this behaviour for its whole life; adding and removing only link and
    // unlink it.
    TestBehaviour(MemoryLabel label, ObjectCreationMode mode)
        : Behaviour(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this)
    {
    }

    std::string label = "behaviour";
    // Shared by all three lists. A change made while the behaviour is listed does not move it; it
    // counts at the next AddToManager.
    int32_t executionOrder = 0;
    bool usesUpdateManager = false;
    std::function<void(TestBehaviour&)> onUpdate;
    std::function<void(TestBehaviour&)> onFixedUpdate;
    std::function<void(TestBehaviour&)> onLateUpdate;

    void Update() override { Log("update", onUpdate); }
    void FixedUpdate() override { Log("fixed update", onFixedUpdate); }
    void LateUpdate() override { Log("late update", onLateUpdate); }

    void AddToManager() override
    {
        CallLog().push_back(label + " added");
        // Both choices link the same node, so the behaviour gets its Update from one of the two
        // managers, not from both. Fixed and late updates do not depend on the flag.
        if (usesUpdateManager)
            GetUpdateManager().AddBehaviour(m_UpdateNode, executionOrder);
        else
            GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, executionOrder);
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, executionOrder);
    }
    void RemoveFromManager() override
    {
        CallLog().push_back(label + " removed");
        // Unlinking goes through the node and names no manager, so it works even if
        // usesUpdateManager was changed after the behaviour was added.
        m_UpdateNode.Unlink();
        m_FixedUpdateNode.Unlink();
        m_LateUpdateNode.Unlink();
    }

    bool IsInAnyList() const
    {
        return m_UpdateNode.IsLinked() || m_FixedUpdateNode.IsLinked() || m_LateUpdateNode.IsLinked();
    }

private:
    void Log(const char* call, const std::function<void(TestBehaviour&)>& action)
    {
        // The entry comes before the action, so anything the action logs, such as a removal,
        // follows the call that caused it.
        CallLog().push_back(label + " " + call);
        // Calling an empty std::function throws, so a hook that no test has set is skipped.
        if (action)
            action(*this);
    }

    UpdateListNode m_UpdateNode;
    UpdateListNode m_FixedUpdateNode;
    UpdateListNode m_LateUpdateNode;
};

inline void RegisterTestBehaviourClass()
{
    RegisterClassOf<TestBehaviour>();
}
