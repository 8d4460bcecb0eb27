/*
 * Fixes the order in which a BaseBehaviourManager pass calls its nodes and what happens when nodes
 * join or leave. AddBehaviour puts a node on the pending list of its execution order, and a pass
 * or IntegrateLists moves pending nodes behind the active ones. ProbeManager's callback logs each
 * node and then runs its action, which lets a test change the lists in the middle of a pass.
 */
#include "Runtime/objects/behaviours/BaseBehaviourManager.h"
#include "Runtime/testsupport/objects/CallLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A list node that stands for a behaviour: logs its name when called and then runs its action.
struct NodeProbe : UpdateListNode
{
    explicit NodeProbe(std::string probeName) : UpdateListNode(nullptr), name(std::move(probeName)) {}

    std::string name;
    std::function<void()> action;
};

class ProbeManager : public BaseBehaviourManager
{
public:
    void Update() override { CommonUpdate(&CallProbe); }

private:
    static void CallProbe(UpdateListNode& node)
    {
        // The cast holds because the tests add nothing but NodeProbe objects to a ProbeManager.
        NodeProbe& probe = static_cast<NodeProbe&>(node);
        // Logged before the action runs, so a node that unlinks itself still shows as called.
        CallLog().push_back(probe.name);
        if (probe.action)
            probe.action();
    }
};

class BaseBehaviourManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { CallLog().clear(); }

    std::vector<std::string> Pass()
    {
        CallLog().clear();
        manager.Update();
        return CallLog();
    }

    // Declared before the manager and therefore destroyed after it, so the manager never outlives
    // a node it still lists.
    NodeProbe a{"a"}, b{"b"}, c{"c"}, d{"d"};
    ProbeManager manager;
};

TEST_F(BaseBehaviourManagerTest, LowerExecutionOrdersRunFirstAndEachOrderInRegistrationOrder)
{
    manager.AddBehaviour(a, 100);
    manager.AddBehaviour(b, 0);
    manager.AddBehaviour(c, -100);
    manager.AddBehaviour(d, 0);

    EXPECT_THAT(Pass(), ElementsAre("c", "b", "d", "a"));
    EXPECT_THAT(Pass(), ElementsAre("c", "b", "d", "a"));

    // Adding again moves a node to the end of its new order's pending list.
    manager.AddBehaviour(b, 0);
    manager.AddBehaviour(c, 100);
    EXPECT_THAT(Pass(), ElementsAre("d", "b", "a", "c"));
}

TEST_F(BaseBehaviourManagerTest, BehavioursRemovedDuringAPassAreCalledOnlyIfTheirTurnHasPassed)
{
    manager.AddBehaviour(a, 0);
    manager.AddBehaviour(b, 0);
    manager.AddBehaviour(c, 0);
    manager.AddBehaviour(d, 5);
    // b is next in line and loses its turn.
    a.action = [&] { b.Unlink(); };
    c.action = [&]
    {
        // a has already had its turn, and c is the node being called. The pass must still find its
        // way on to d.
        a.Unlink();
        c.Unlink();
    };

    EXPECT_THAT(Pass(), ElementsAre("a", "c", "d"));
    EXPECT_THAT(Pass(), ElementsAre("d"));
    EXPECT_FALSE(a.IsLinked());
    EXPECT_FALSE(c.IsLinked());
}

TEST_F(BaseBehaviourManagerTest, BehavioursAddedDuringAPassStartInTheNextPassAfterTheActiveOnes)
{
    manager.AddBehaviour(a, 0);
    manager.AddBehaviour(b, 0);
    a.action = [&]
    {
        manager.AddBehaviour(c, 0);
        // Order -5 lies before the order now running and c goes to the end of it, yet neither is
        // called in this pass.
        manager.AddBehaviour(d, -5);
    };

    EXPECT_THAT(Pass(), ElementsAre("a", "b"));
    a.action = nullptr;
    EXPECT_THAT(Pass(), ElementsAre("d", "a", "b", "c"));

    // A behaviour taken out before its turn and added again waits for the next pass too.
    d.action = [&]
    {
        // When d runs at -5, order 0 has not been visited yet. That a is still left out shows that
        // pending nodes of all orders are taken in before the first call.
        a.Unlink();
        manager.AddBehaviour(a, 0);
    };
    EXPECT_THAT(Pass(), ElementsAre("d", "b", "c"));
    d.action = nullptr;
    EXPECT_THAT(Pass(), ElementsAre("d", "b", "c", "a"));
}

TEST_F(BaseBehaviourManagerTest, NodesLeaveTheirListsWhenTheyOrTheManagerGoAway)
{
    auto shortLived = std::make_unique<NodeProbe>("short-lived");
    manager.AddBehaviour(a, 0);
    manager.AddBehaviour(*shortLived, 0);
    manager.AddBehaviour(b, 0);
    manager.Update();
    manager.AddBehaviour(c, 1);

    // Frees the very node that would be called next.
    a.action = [&] { shortLived.reset(); };
    EXPECT_THAT(Pass(), ElementsAre("a", "b", "c"));

    {
        ProbeManager other;
        other.AddBehaviour(d, 0);
        other.AddBehaviour(c, 0);
        // Leaves d and c active and b pending in the same manager, so its destructor has to empty
        // both kinds of list.
        other.IntegrateLists();
        other.AddBehaviour(b, 3);
    }
    EXPECT_FALSE(d.IsLinked());
    EXPECT_FALSE(c.IsLinked());
    EXPECT_FALSE(b.IsLinked());
    // b and c left this manager when they were added to the other one, and they do not come back.
    EXPECT_THAT(Pass(), ElementsAre("a"));
}

TEST_F(BaseBehaviourManagerTest, IntegratingMovesEveryPendingBehaviourBehindTheActiveOnes)
{
    manager.AddBehaviour(a, 0);
    manager.IntegrateLists();
    manager.AddBehaviour(b, 0);
    manager.AddBehaviour(c, 0);
    manager.IntegrateLists();
    // With nothing pending, a further call must neither reorder nor repeat a node.
    manager.IntegrateLists();

    EXPECT_THAT(Pass(), ElementsAre("a", "b", "c"));
    EXPECT_THAT(Pass(), ElementsAre("a", "b", "c"));
}
} // namespace
