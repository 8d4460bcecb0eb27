/*
 * Checks when behaviours join and leave the BehaviourManager as their enabled flag and their game
 * object's active state change. The shared call log shows joining as "added", leaving as "removed"
 * and a pass as "update". UpdatePass clears that log first, so entries from before a pass have to
 * be compared before calling it.
 */
#include "Runtime/objects/classes/ClassRecord.h"
#include "support/BehaviourFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Runs one BehaviourManager pass and answers what it logged.
std::vector<std::string> UpdatePass()
{
    CallLog().clear();
    GetBehaviourManager().Update();
    return CallLog();
}

TEST_F(BehaviourTest, BehaviourIsAnAbstractComponentClass)
{
    const ClassRecord* record = FindClassRecord(Behaviour::kClassID);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "Behaviour");
    ASSERT_NE(record->base, nullptr);
    EXPECT_EQ(record->base->classID, Component::kClassID);
    EXPECT_TRUE(record->isAbstract);
    EXPECT_EQ(ProduceObject(Behaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
}

TEST_F(BehaviourTest, EnablingRegistersOnlyWhileTheGameObjectIsActive)
{
    GameObject* active = NewGameObjectWithTransform("active");
    GameObject* inactive = NewGameObjectWithTransform("inactive", false);
    TestBehaviour* onActive = AddBehaviour(*active, "on active");
    TestBehaviour* disabled = AddBehaviour(*active, "disabled", 0, false);
    TestBehaviour* onInactive = AddBehaviour(*inactive, "on inactive");
    // Belongs to no game object, so enabling it must not register it.
    TestBehaviour* detached = Produce<TestBehaviour>();
    // Of the four only this one is both enabled and on an active game object.
    EXPECT_THAT(CallLog(), ElementsAre("on active added"));
    CallLog().clear();

    // Already enabled and registered, so nothing may be added a second time.
    onActive->SetEnabled(true);
    onInactive->SetEnabled(false);
    onInactive->SetEnabled(true);
    detached->SetEnabled(false);
    detached->SetEnabled(true);
    EXPECT_THAT(CallLog(), IsEmpty());
    // The flag is kept although nothing is registered, which lets Activate register the behaviour
    // further down.
    EXPECT_TRUE(onInactive->GetEnabled());
    EXPECT_FALSE(onInactive->IsAddedToManager());

    disabled->SetEnabled(true);
    onActive->SetEnabled(false);
    EXPECT_THAT(CallLog(), ElementsAre("disabled added", "on active removed"));
    EXPECT_FALSE(onActive->IsInAnyList());
    EXPECT_THAT(UpdatePass(), ElementsAre("disabled update"));

    inactive->Activate();
    // The log still holds the entry of the last pass, because UpdatePass clears it only at its
    // start.
    EXPECT_THAT(CallLog(), ElementsAre("disabled update", "on inactive added"));
}

TEST_F(BehaviourTest, DeactivatingTheGameObjectUnregistersAndReactivatingJoinsTheEndOfItsOrder)
{
    GameObject* first = NewGameObjectWithTransform("first");
    GameObject* second = NewGameObjectWithTransform("second");
    TestBehaviour* a = AddBehaviour(*first, "a");
    AddBehaviour(*second, "b");
    AddBehaviour(*second, "early", -100);
    EXPECT_THAT(UpdatePass(), ElementsAre("early update", "a update", "b update"));

    CallLog().clear();
    first->Deactivate(kDeactivateNormal);
    EXPECT_THAT(CallLog(), ElementsAre("a removed"));
    EXPECT_FALSE(a->IsAddedToManager());
    EXPECT_THAT(UpdatePass(), ElementsAre("early update", "b update"));

    CallLog().clear();
    first->Activate();
    EXPECT_THAT(CallLog(), ElementsAre("a added"));
    // a was registered before b at first, but rejoining puts it behind b. The order of -100 still
    // runs first.
    EXPECT_THAT(UpdatePass(), ElementsAre("early update", "b update", "a update"));
}

TEST_F(BehaviourTest, ABehaviourDestroyedWhileRegisteredLeavesNothingBehindInTheLists)
{
    TestBehaviour* doomed = Produce<TestBehaviour>();
    doomed->label = "doomed";
    // Registered by hand, since there is no game object whose activation would do it and no
    // deactivation that would undo it before the destruction.
    doomed->UpdateManagerMembership(true);
    TestBehaviour* survivor = Produce<TestBehaviour>();
    survivor->label = "survivor";
    survivor->UpdateManagerMembership(true);
    // This pass also moves both nodes from the pending list to the active one, so the destruction
    // is tested against the list a pass walks.
    EXPECT_THAT(UpdatePass(), ElementsAre("doomed update", "survivor update"));

    DestroyObjectInternal(doomed);

    EXPECT_THAT(UpdatePass(), ElementsAre("survivor update"));
}
} // namespace
