/*
 * Activation tests that build game objects through the GameObjectTest fixture, change their
 * activity and compare what reached CallLog, the log their test components write to. The log is
 * cleared after setup, so it holds just the calls the tested step made, and ElementsAre checks
 * their order as well as their number. Several cases start from the same three-level chain, built
 * by BuildInactiveChain. An object's own flag (IsSelfActive) and its effective state
 * (IsActiveInHierarchy) are checked separately, because an inactive ancestor or persistence can
 * make them differ.
 */
#include "Runtime/objects/gameobject/ActiveGameObjectLists.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class GameObjectActivationTest : public GameObjectTest
{
protected:
    // parent (inactive) -> child (own flag set) -> grandchild (own flag set), each with a test component
    // named after it.
    void BuildInactiveChain()
    {
        parent = NewGameObjectWithTransform("parent", false);
        child = NewGameObjectWithTransform("child", false);
        grandchild = NewGameObjectWithTransform("grandchild", false);
        AttachChild(*parent, *child);
        AttachChild(*child, *grandchild);
        for (GameObject* gameObject : {parent, child, grandchild})
            AddTestComponent(*gameObject, gameObject->GetName());
        // These run after the linking, with the parent still inactive, so each call sets an own
        // flag and the object stays inactive in the hierarchy. Activated before AttachChild, they
        // would have been active on their own first.
        child->Activate();
        grandchild->Activate();
        CallLog().clear();
    }

    // Collects the names in the list's own reading order, so that a test can compare order and
    // membership at once.
    static std::vector<std::string> Names(ActiveGameObjectListKind kind)
    {
        std::vector<std::string> names;
        GetActiveGameObjectList(kind)->ForEachInReadingOrder([&](GameObject& gameObject)
                                                             { names.push_back(gameObject.GetName()); });
        return names;
    }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
};

TEST_F(GameObjectActivationTest, ActivatingAParentWakesTheWholeHierarchyAfterTheWalk)
{
    FakePostLoadQueueFactory queues;
    // With this factory installed, the log also shows when the queue is created, told to awake its
    // content and destroyed, which places the component calls after the walk.
    ServiceSlot<PostLoadQueueFactory>::Install(&queues);
    BuildInactiveChain();
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_FALSE(child->IsActiveInHierarchy());

    parent->Activate();

    // Children are queued before their parent's components; nothing is woken before the walk ends.
    EXPECT_THAT(CallLog(),
                ElementsAre("queue created with label 97", "queue awake all mode 8 check 0",
                            "grandchild awake 8", "child awake 8", "parent awake 8", "queue destroyed"));
    for (GameObject* gameObject : {parent, child, grandchild})
        EXPECT_TRUE(gameObject->IsActiveInHierarchy()) << gameObject->GetName();
}

TEST_F(GameObjectActivationTest, WithoutAQueueFactoryComponentsAreWokenInTheOrderTheyWereQueued)
{
    // No factory is installed here, yet the components must be woken in the same order as with
    // one; just the queue's own entries are absent.
    BuildInactiveChain();
    parent->Activate();
    EXPECT_THAT(CallLog(), ElementsAre("grandchild awake 8", "child awake 8", "parent awake 8"));
}

TEST_F(GameObjectActivationTest, DeactivationTellsTheDeepestComponentsFirstAndAtOnce)
{
    BuildInactiveChain();
    parent->Activate();
    CallLog().clear();

    // The reason passed here appears as the 2 at the end of each entry. Deactivation through
    // SetActive(false) logs 0 instead.
    parent->Deactivate(kDeactivateForGameObjectDestroy);
    EXPECT_THAT(CallLog(),
                ElementsAre("grandchild deactivate 2", "child deactivate 2", "parent deactivate 2"));
    EXPECT_FALSE(parent->IsSelfActive());
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_FALSE(child->IsActiveInHierarchy());

    // Already inactive in the hierarchy: only the flag changes.
    CallLog().clear();
    child->SetActive(false);
    EXPECT_FALSE(child->IsSelfActive());
    EXPECT_THAT(CallLog(), IsEmpty());
}

TEST_F(GameObjectActivationTest, SetActiveRecursivelySetsEveryFlagAndRunsOneActivation)
{
    BuildInactiveChain();
    // The child and grandchild already have their own flags set, so the parent's is the one that
    // changes. Each component must still be woken exactly once, not once for each object visited.
    parent->SetActiveRecursively(true);
    EXPECT_THAT(CallLog(), ElementsAre("grandchild awake 8", "child awake 8", "parent awake 8"));

    CallLog().clear();
    parent->SetActiveRecursively(false);
    // Deactivate on the parent leaves the flags below it set; the recursive call has to clear them
    // too.
    EXPECT_FALSE(grandchild->IsSelfActive());
    EXPECT_THAT(CallLog(),
                ElementsAre("grandchild deactivate 0", "child deactivate 0", "parent deactivate 0"));
}

TEST_F(GameObjectActivationTest, MovedObjectsRefreshTheirActivityAndUnknownOnesWait)
{
    GameObject* active = NewGameObjectWithTransform("active");
    GameObject* inactive = NewGameObjectWithTransform("inactive", false);
    AddTestComponent(*active, "moved");
    CallLog().clear();

    // Moving an active object below an inactive parent deactivates it on refresh.
    AttachChild(*inactive, *active);
    active->RefreshActivation();
    EXPECT_THAT(CallLog(), ElementsAre("moved deactivate 0"));
    EXPECT_FALSE(active->IsActiveInHierarchy());

    // A fresh game object's activity is unknown until asked: refreshing it does nothing.
    GameObject* fresh = NewGameObject("fresh");
    CallLog().clear();
    fresh->RefreshActivation();
    EXPECT_THAT(CallLog(), IsEmpty());
}

TEST_F(GameObjectActivationTest, PersistentGameObjectsAreNeverActive)
{
    GameObject* prefab = NewGameObjectWithTransform("prefab", false);
    prefab->SetIsPersistent(true);
    // Activate still records the own flag on a persistent object, but the effective state must
    // stay false even though it has no parent.
    prefab->Activate();
    EXPECT_TRUE(prefab->IsSelfActive());
    EXPECT_FALSE(prefab->IsActiveInHierarchy());
}

TEST_F(GameObjectActivationTest, ActivatingDuringDeactivationIsRefused)
{
    GameObject* gameObject = NewGameObjectWithTransform("target");
    TestComponent* component = AddTestComponent(*gameObject, "component");
    // The callback runs in the middle of the deactivation and calls back into the same object,
    // which must refuse the nested Activate and carry on.
    component->onDeactivate = [](TestComponent& self) { self.GetGameObject()->Activate(); };
    CallLog().clear();

    ConsoleCapture console;
    gameObject->SetActive(false);

    ASSERT_EQ(console.Texts().size(), 1u);
    // A find result of 0 means the text starts with this message, so whatever follows it is not
    // compared.
    EXPECT_EQ(console.Texts()[0].text.find("GameObject is already being activated or deactivated."), 0u);
    EXPECT_THAT(CallLog(), ElementsAre("component deactivate 0"));
    EXPECT_FALSE(gameObject->IsActiveInHierarchy());
    // The mark for a running change must be cleared once the outer call has finished.
    EXPECT_FALSE(gameObject->IsActivating());
}

TEST_F(GameObjectActivationTest, ActiveListsKeepTaggedAndUntaggedObjectsInActivationOrder)
{
    GameObject* first = NewGameObjectWithTransform("first", false);
    GameObject* tagged = NewGameObjectWithTransform("tagged", false);
    GameObject* second = NewGameObjectWithTransform("second", false);
    tagged->SetTag(5);
    first->Activate();
    tagged->Activate();
    second->Activate();
    EXPECT_THAT(Names(kUntaggedActiveGameObjects), ElementsAre("first", "second"));
    EXPECT_THAT(Names(kTaggedActiveGameObjects), ElementsAre("tagged"));

    // Tagging an active object moves it to the end of the tagged list: first now stands behind
    // tagged, although it was activated earlier.
    first->SetTag(2);
    EXPECT_THAT(Names(kUntaggedActiveGameObjects), ElementsAre("second"));
    EXPECT_THAT(Names(kTaggedActiveGameObjects), ElementsAre("tagged", "first"));

    tagged->SetActive(false);
    // The component is destroyed before its game object, since it is fetched through the game
    // object's list.
    DestroyObjectInternal(&second->GetComponentAtIndex(0));
    DestroyObjectInternal(second);
    EXPECT_THAT(Names(kTaggedActiveGameObjects), ElementsAre("first"));
    EXPECT_THAT(Names(kUntaggedActiveGameObjects), IsEmpty());
}

TEST_F(GameObjectActivationTest, AddedComponentsAreWokenByActivityAndAnnouncedToAll)
{
    GameObject* active = NewGameObjectWithTransform("active");
    GameObject* inactive = NewGameObjectWithTransform("inactive", false);
    active->SetHideFlags(4);
    AddTestComponent(*active, "old");
    CallLog().clear();

    TestComponent* added = AddTestComponent(*active, "new");
    // The new component is woken first; then every test component in the list hears of the
    // addition, the new one included. With the transform at index 0 and old at 1, the new one gets
    // index 2, and it takes over the game object's hide flags.
    EXPECT_THAT(CallLog(),
                ElementsAre("new awake 8", "old got OnDidAddComponent", "new got OnDidAddComponent"));
    EXPECT_EQ(added->GetHideFlags(), 4u);
    EXPECT_EQ(added->GetGameObject(), active);
    EXPECT_EQ(active->GetComponentIndex(added), 2);

    CallLog().clear();
    // On an inactive object the component is still called, but with 0 instead of 8, and the
    // announcement follows as usual.
    AddTestComponent(*inactive, "sleeper");
    EXPECT_THAT(CallLog(), ElementsAre("sleeper awake 0", "sleeper got OnDidAddComponent"));
}
} // namespace
