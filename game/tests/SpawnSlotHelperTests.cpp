/*
 * Builds spawn slot helpers and checks how they hang throwers in free slots, stop at a full list
 * or a full set of slots, turn the remaining throwers to a new target and drop their references.
 * The fixture puts a helper, its slots, its picture and a thrower prefab together on one inactive
 * object and activates it last. Begin comes first in each test, because it makes the list that the
 * later spawn and retarget calls work on. Whether a slot is taken shows in the scene itself: a
 * spawned thrower has its slot as parent, and the tests go from thrower to slot that way.
 */
#include "game/field/CreatureTexts.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/field/Thrower.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/CreatureFixture.h"

#include <set>

namespace
{
using creature_test::CreatureTest;
namespace api = OxlenEngine;

// A slot helper of the slots given, a picture of five animations and a thrower prefab (a thrower on a box
// trigger with its idle look) below the inactive prefabs' holder.
class SpawnSlotHelperTest : public CreatureTest
{
protected:
    // The set object stays inactive until the slots, the picture and the prefab are in place, so
    // nothing on it wakes half filled.
    Morrowcart::SpawnSlotHelper* NewSlotHelper(int32_t slots)
    {
        GameObject* setObject = NewGameObject("Kind 11 Set", false);
        auto* helper = GameBehaviour<Morrowcart::SpawnSlotHelper>(setObject, "SpawnSlotHelper");
        helper->slotSprite = NewSprite(setObject, 5, 1);
        helper->spawnSlots = Morrowcart::NewArray<api::GameObject*>(slots);
        for (int32_t slot = 0; slot < slots; ++slot)
        {
            // Slots stand 20 units apart from x = -150, so slot 0 is at -150 and slot 11 at 70. No
            // two share a place, which lets a position check tell them apart.
            GameObject* slotObject = NewGameObject(("Slot " + std::to_string(slot)).c_str(), false);
            slotObject->GetTransformComponent()->SetLocalPosition(
                Vector3f(-150.0f + 20.0f * slot, 80.0f, 0.0f));
            slotObject->GetTransformComponent()->SetParent(setObject->GetTransformComponent(), true);
            slotObject->Activate();
            (*helper->spawnSlots)[slot] = Handle<api::GameObject>(slotObject);
        }
        GameObject* prefab = NewPrefabObject("Thrower");
        auto* box = Produce<BoxCollider>();
        box->Reset();
        box->SetIsTrigger(true);
        prefab->AddComponentInternal(box);
        (*NewSprite(prefab, 1, 1)->states)[0]->name =
            Morrowcart::NewString(Morrowcart::CreatureTexts::kThrowerIdleAnim);
        GameBehaviour<Morrowcart::Thrower>(prefab, "Thrower");
        prefab->Activate();
        helper->throwerPrefab = Handle<api::GameObject>(prefab);
        setObject->Activate();
        return helper;
    }
    // Works for an entry whose object still exists. The retarget test reads entries 0 and 2 but
    // not 1, which it has destroyed.
    static Morrowcart::Thrower* ThrowerAt(Morrowcart::SpawnSlotHelper* helper, int32_t index)
    {
        return (*helper->throwers)[index]->GetComponent<Morrowcart::Thrower>();
    }
};

TEST_F(SpawnSlotHelperTest, BeginShowsAPictureMakesTheListAndSpawnsThrowersInFreeSlotsAimedAtTheTarget)
{
    Morrowcart::SpawnSlotHelper* empty = NewSlotHelper(4);
    // Asking for no throwers still makes the list: it is empty, not null.
    empty->Begin(0, player);
    ASSERT_NE(empty->throwers, nullptr);
    EXPECT_EQ(empty->throwers->GetCount(), 0);
    auto* picture = empty->slotSprite;
    ASSERT_NE(picture->GetCurAnim(), nullptr);
    // The index is held to the range 0 to 4 and not to one value, so whichever of the five
    // pictures is chosen passes.
    EXPECT_GE(picture->GetCurAnim()->listIndex, 0);
    EXPECT_LT(picture->GetCurAnim()->listIndex, 5);

    // Twelve slots leave two free even with ten throwers listed, so it is the limit on the list,
    // not a lack of slots, that ends the later spawns.
    Morrowcart::SpawnSlotHelper* helper = NewSlotHelper(12);
    helper->Begin(6, player);
    ASSERT_EQ(helper->throwers->GetCount(), 6);
    std::set<api::Transform*> slotsUsed;
    for (int32_t i = 0; i < 6; ++i)
    {
        Morrowcart::Thrower* thrower = ThrowerAt(helper, i);
        EXPECT_EQ(thrower->targetActor, player);
        api::Transform* slot = thrower->get_transform()->get_parent();
        // The set drops duplicates, so two throwers below one slot would leave fewer than six
        // entries.
        slotsUsed.insert(slot);
        EXPECT_NEAR(thrower->get_transform()->get_position().x, slot->get_position().x, 1e-4f);
        EXPECT_NEAR(thrower->get_transform()->get_position().y, slot->get_position().y, 1e-4f);
        EXPECT_FALSE(Morrowcart::SpawnSlotHelper::IsSlotFree(slot->get_gameObject()));
    }
    EXPECT_EQ(slotsUsed.size(), 6u) << "one thrower a slot";

    // Ten listed at most: a call for six more adds four, and a further one none.
    helper->SpawnThrowers(6, player);
    EXPECT_EQ(helper->throwers->GetCount(), 10);
    helper->SpawnThrowers(1, player);
    EXPECT_EQ(helper->throwers->GetCount(), 10);
}

TEST_F(SpawnSlotHelperTest, WithEverySlotTakenTheSpawnCallEndsAfterItsDrawsWithOneError)
{
    // Three throwers fill the three slots while the list is still far from ten, so only the lack
    // of a slot can stop the next call. Four more are asked for and a single error is expected,
    // not one for each thrower.
    Morrowcart::SpawnSlotHelper* helper = NewSlotHelper(3);
    helper->Begin(3, player);
    ASSERT_EQ(helper->throwers->GetCount(), 3);
    // Capturing starts after Begin, so the reports counted are those of the second call.
    ReportCapture reports;
    helper->SpawnThrowers(4, player);
    EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::CreatureTexts::kNoFreeSlotError)}));
    EXPECT_EQ(helper->throwers->GetCount(), 3);
}

TEST_F(SpawnSlotHelperTest, RetargetTurnsTheThrowersStillThereAndKeepsTheShotOnesListedAndResetForgets)
{
    Morrowcart::SpawnSlotHelper* helper = NewSlotHelper(6);
    helper->Begin(3, player);
    ASSERT_EQ(helper->throwers->GetCount(), 3);
    api::GameObject* shot = (*helper->throwers)[1];
    // The slot is fetched while the thrower still exists, since a destroyed thrower can no longer
    // be asked for its parent.
    api::GameObject* shotSlot = shot->get_transform()->get_parent()->get_gameObject();
    api::Object::DestroyNow(shot);
    RunFrame();
    GameObject* otherObject = NewGameObject("Partner", false);
    auto* other = TestBehaviour<DefeatCountingActor>(otherObject, "DefeatCountingActor");
    helper->Retarget(other);
    // The destroyed thrower keeps its entry, so the indices of the others do not shift: 0 and 2
    // still name the first and the third.
    EXPECT_EQ(helper->throwers->GetCount(), 3);
    EXPECT_EQ(ThrowerAt(helper, 0)->targetActor, other);
    EXPECT_EQ(ThrowerAt(helper, 2)->targetActor, other);
    EXPECT_TRUE(Morrowcart::SpawnSlotHelper::IsSlotFree(shotSlot)) << "a shot thrower's slot is free again";

    // The prefab, the slots and the list are gone after Reset, while the picture reference stays.
    helper->Reset();
    EXPECT_EQ(helper->playerStart, nullptr);
    EXPECT_EQ(helper->throwerPrefab, nullptr);
    EXPECT_EQ(helper->spawnSlots, nullptr);
    EXPECT_EQ(helper->throwers, nullptr);
    EXPECT_NE(helper->slotSprite, nullptr);
}
} // namespace
