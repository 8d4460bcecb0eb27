/*
 * Checks the objects a field reuses or times: the shot pool, the drop pool, the hazard zone and
 * the drop spawner. The pools hand out copies through static calls that go to the current
 * Instance, but they run dry differently: the shot pool makes an extra copy, while the drop pool
 * takes back its oldest active one. The spawner feeds on the drop pool, so its test makes one
 * first. Time is moved by setting GameTime and running a frame, and visibility by calling the
 * renderer directly.
 */
#include "game/field/ChaseRunner.h"
#include "game/field/DropSpawner.h"
#include "game/field/HazardZone.h"
#include "game/field/ShotTexts.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "support/FieldShotFixture.h"

#include <set>
#include <string>

namespace
{
using field_shot_test::FieldShotTest;
namespace api = OxlenEngine;

// The shot pool of the fixture (15 copies of the shot) and a drop pool of the copies of a plain prefab.
class FieldPoolTest : public FieldShotTest
{
protected:
    Morrowcart::DropPool* NewDropPool(int32_t copies)
    {
        // The pool object stays inactive until the number of copies and the prefab are set,
        // because activation and the frame after it build the copies from them. Activated earlier,
        // it would start from its default of 80.
        GameObject* poolObject = NewGameObject("Drop Pool", false);
        auto* pool = GameBehaviour<Morrowcart::DropPool>(poolObject, "DropPool");
        EXPECT_EQ(pool->copies, 80);
        pool->copies = copies;
        GameObject* drop = NewPrefabObject("Drop");
        drop->Activate();
        pool->prefab = Handle<api::GameObject>(drop);
        poolObject->Activate();
        RunFrame();
        return pool;
    }
    static api::GameObject* SpawnDrop(float x)
    {
        return Morrowcart::DropPool::Spawn({x, 0.0f, 0.0f}, api::Quaternion::get_identity());
    }
};

// The 16th spawn finds the free list empty and gets a new copy outside the pool's transform.
// Despawning adopts that copy, so both the free list and the child count end at 16, one more than
// the pool began with.
TEST_F(FieldPoolTest, ShotsBeyondTheCopiesAreMadeUntrackedAndEveryDespawnedOneIsListedOnce)
{
    EXPECT_EQ(shotPool->copiesPerKind, 15);
    EXPECT_EQ(FreeShots()->GetCount(), 15);
    EXPECT_EQ(shotPool->get_transform()->get_childCount(), 15);
    std::set<api::GameObject*> spawned;
    for (int32_t i = 0; i < 16; ++i)
    {
        api::GameObject* shot = Morrowcart::ShotPool::Spawn(0, {static_cast<float>(i), 5.0f, 0.0f},
                                                            api::Quaternion::get_identity());
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->get_activeSelf());
        EXPECT_FLOAT_EQ(shot->get_transform()->get_position().x, static_cast<float>(i));
        spawned.insert(shot);
    }
    EXPECT_EQ(spawned.size(), 16u);
    EXPECT_EQ(FreeShots()->GetCount(), 0);
    EXPECT_EQ(shotPool->get_transform()->get_childCount(), 15) << "the extra copy stands outside the pool";

    for (api::GameObject* shot : spawned)
        Morrowcart::ShotPool::Despawn(0, shot);
    EXPECT_EQ(FreeShots()->GetCount(), 16);
    EXPECT_EQ(shotPool->get_transform()->get_childCount(), 16);
    for (api::GameObject* shot : spawned)
        EXPECT_FALSE(shot->get_activeSelf());

    // A double despawn lists the shot once.
    api::GameObject* shot = Morrowcart::ShotPool::Spawn(0, {}, api::Quaternion::get_identity());
    Morrowcart::ShotPool::Despawn(0, shot);
    // The free count is 15 while the shot is out and 16 after the first despawn. A second entry
    // would let two later spawns hand out the same object.
    Morrowcart::ShotPool::Despawn(0, shot);
    EXPECT_EQ(FreeShots()->GetCount(), 16);

    // A kind without an entry is reported and answers none; without a pool nothing happens.
    ReportCapture reports;
    EXPECT_EQ(Morrowcart::ShotPool::Spawn(1, {}, api::Quaternion::get_identity()), nullptr);
    Morrowcart::ShotPool::Despawn(1, shot);
    EXPECT_TRUE(reports.ExpectTexts(
        testing::ElementsAre(std::string(Morrowcart::ShotTexts::kUnknownKindError) + "1",
                             std::string(Morrowcart::ShotTexts::kUnknownKindError) + "1")));
    Morrowcart::ShotPool::Instance = nullptr;
    EXPECT_EQ(Morrowcart::ShotPool::Spawn(0, {}, api::Quaternion::get_identity()), nullptr);
    Morrowcart::ShotPool::Despawn(0, shot);
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(FieldPoolTest, TheDropPoolReusesAFreeCopyThenTheOldestActiveOneAndMakesOneOnlyWhenItHasNone)
{
    EXPECT_EQ(Morrowcart::DropPool::Spawn({}, api::Quaternion::get_identity()), nullptr) << "no pool yet";

    // No copies: the first spawn makes one, every later one recycles it.
    Morrowcart::DropPool* empty = NewDropPool(0);
    api::GameObject* only = SpawnDrop(1.0f);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(SpawnDrop(2.0f), only);
    EXPECT_EQ(SpawnDrop(3.0f), only);
    EXPECT_EQ(empty->active->GetCount(), 1);
    EXPECT_FLOAT_EQ(only->get_transform()->get_position().x, 3.0f);

    // Two copies: the third spawn takes the oldest active one and appends it again.
    Morrowcart::DropPool* pool = NewDropPool(2);
    EXPECT_EQ(Morrowcart::DropPool::Instance, pool);
    api::GameObject* first = SpawnDrop(10.0f);
    api::GameObject* second = SpawnDrop(20.0f);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->get_activeSelf());
    EXPECT_EQ(pool->free->GetCount(), 0);
    // The active list runs from oldest to newest. This spawn takes the first entry and puts it at
    // the end, giving second, first; the spawn at 40 then takes second by the same rule.
    EXPECT_EQ(SpawnDrop(30.0f), first);
    ASSERT_EQ(pool->active->GetCount(), 2);
    EXPECT_EQ((*pool->active)[0], second);
    EXPECT_EQ((*pool->active)[1], first);
    EXPECT_FLOAT_EQ(first->get_transform()->get_position().x, 30.0f);
    EXPECT_EQ(SpawnDrop(40.0f), second);

    // A drop collected (destroyed) while handed out is passed over.
    api::Object::DestroyNow(first);
    RunFrame();
    // The destroyed drop is now the oldest entry. The spawn drops it from the list and takes the
    // next one, so one active entry is left and the release logs 1 and 1.
    EXPECT_EQ(SpawnDrop(50.0f), second);
    ASSERT_EQ(pool->active->GetCount(), 1);
    ReportCapture reports;
    Morrowcart::DropPool::ReleaseAll();
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::ShotTexts::kReleaseLog) + "1",
                                                 std::string(Morrowcart::ShotTexts::kReleasedLog) + "1")));
}

TEST_F(FieldPoolTest, ReleasingTakesTheHandedOutDropsBackAndRebuildsTheFreeListFromEveryChild)
{
    Morrowcart::DropPool* pool = NewDropPool(3);
    api::GameObject* taken = SpawnDrop(1.0f);
    // Moved under the field, this copy is no longer a child of the pool. The release must bring it
    // back before rebuilding the free list from the children, or the list would hold 2 instead of
    // 3.
    taken->get_transform()->set_parent(field->get_transform());
    SpawnDrop(2.0f);
    ReportCapture reports;
    Morrowcart::DropPool::ReleaseAll();
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::ShotTexts::kReleaseLog) + "2",
                                                 std::string(Morrowcart::ShotTexts::kReleasedLog) + "3")));
    EXPECT_EQ(pool->active->GetCount(), 0);
    ASSERT_EQ(pool->free->GetCount(), 3);
    EXPECT_EQ(taken->get_transform()->get_parent(), pool->get_transform());
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE((*pool->free)[i]->get_activeSelf());
}

// The collider stays off until the zone is first seen, and the seen flag decides what leaving the
// view means: an unseen zone stays, a seen one is destroyed.
TEST_F(FieldPoolTest, AHazardStartsAtAFrameBelow12AndArmsOnceSeenWhichItsLeavingThenDestroys)
{
    const auto newZone = [&](const char* name)
    {
        GameObject* zoneObject = NewBox(name, {0.0f, 0.0f, 0.0f}, 10.0f, 0, false);
        NewSprite(zoneObject, 1, 13);
        // The zone needs a renderer because its visibility calls come from there; the test
        // triggers them by hand further down.
        zoneObject->AddComponentInternal(Produce<MeshRenderer>());
        auto* zone = GameBehaviour<Morrowcart::HazardZone>(zoneObject, "HazardZone");
        zoneObject->Activate();
        RunFrame();
        return zone;
    };
    Morrowcart::HazardZone* zone = newZone("Zone");
    EXPECT_FALSE(zone->zoneCollider->get_enabled());
    EXPECT_FALSE(zone->seen);
    std::set<int32_t> frames;
    // Start is repeated under 400 fixed seeds, so the result is the same on each run. That is
    // enough draws to meet all twelve frames, 0 to 11.
    for (uint64_t seed = 1; seed <= 400; ++seed)
    {
        SeedGlobalRandomState(seed);
        zone->Start();
        frames.insert(zone->sprite->GetCurAnim()->get_CurrentFrame());
    }
    EXPECT_EQ(frames.size(), 12u);
    EXPECT_EQ(*frames.begin(), 0);
    EXPECT_EQ(*frames.rbegin(), 11);
    EXPECT_EQ(Morrowcart::Utf8(zone->sprite->GetCurAnim()->name), "A0");

    // Out of view unseen: the collider stays off and the zone stays.
    auto* renderer = static_cast<Renderer*>(static_cast<GameObject*>(zone->get_gameObject()->GetCachedPtr())
                                                ->FindComponentDerived(ClassID::Renderer));
    // Switched on by hand, so that finding it off afterwards shows that leaving the view turned it
    // off.
    zone->zoneCollider->set_enabled(true);
    renderer->BecameInvisible();
    RunFrame();
    // The engine's own conversion to bool is used because a destroyed object can still have a
    // non-null pointer.
    ASSERT_TRUE(api::Object::op_Implicit(zone));
    EXPECT_FALSE(zone->zoneCollider->get_enabled());

    // Seen: armed once; out of view again: destroyed.
    renderer->BecameVisible();
    EXPECT_TRUE(zone->seen);
    EXPECT_TRUE(zone->zoneCollider->get_enabled());
    zone->zoneCollider->set_enabled(false);
    renderer->BecameVisible();
    EXPECT_FALSE(zone->zoneCollider->get_enabled()) << "only the first sight arms it";
    renderer->BecameInvisible();
    RunFrame();
    EXPECT_FALSE(api::Object::op_Implicit(zone));
}

TEST_F(FieldPoolTest, TheFirstDropOfALateClockIsImmediateBelowTheSpawnerUnderTheFieldThenWaitsItsDelay)
{
    // Four copies leave spare ones throughout, so an unwanted extra drop would raise the active
    // count instead of recycling an old copy.
    NewDropPool(4);
    // The field stands away from the origin, so the drop's expected x of 30 shows that placing it
    // under the field keeps its world position. From the spawner at (30, 50, 2) it appears 26
    // lower and 0.5 further along z.
    field->get_transform()->set_position({-40.0f, 0.0f, 0.0f});
    GameObject* spawnerObject = NewGameObject("Spawner", false);
    spawnerObject->GetTransformComponent()->SetLocalPosition(Vector3f(30.0f, 50.0f, 2.0f));
    auto* spawner = GameBehaviour<Morrowcart::DropSpawner>(spawnerObject, "DropSpawner");
    // Equal bounds leave the random delay a single possible value, 2, which makes the times below
    // exact.
    spawner->minDelay = 2.0f;
    spawner->maxDelay = 2.0f;
    spawner->source = GameBehaviour<Morrowcart::ChaseRunner>(NewGameObject("Runner", false), "ChaseRunner");
    spawnerObject->Activate();
    Morrowcart::SceneController::GameTime = 100.0f;
    RunFrame();
    EXPECT_FLOAT_EQ(spawner->delay, 2.0f);
    EXPECT_FLOAT_EQ(spawner->lastDrop, 100.0f);
    ASSERT_EQ(Morrowcart::DropPool::Instance->active->GetCount(), 1);
    api::GameObject* drop = (*Morrowcart::DropPool::Instance->active)[0];
    const api::Vector3 at = drop->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 30.0f);
    EXPECT_FLOAT_EQ(at.y, 24.0f);
    EXPECT_FLOAT_EQ(at.z, 2.5f);
    EXPECT_EQ(drop->get_transform()->get_parent(), field->get_transform());
    EXPECT_TRUE(drop->get_activeSelf());

    // Exactly the delay later is not yet above it.
    Morrowcart::SceneController::GameTime = 102.0f;
    RunFrame();
    EXPECT_EQ(Morrowcart::DropPool::Instance->active->GetCount(), 1);
    Morrowcart::SceneController::GameTime = 102.5f;
    RunFrame();
    EXPECT_EQ(Morrowcart::DropPool::Instance->active->GetCount(), 2);

    // Once its runner is defeated, nothing more drops.
    spawner->source->defeated = true;
    Morrowcart::SceneController::GameTime = 110.0f;
    RunFrame();
    EXPECT_EQ(Morrowcart::DropPool::Instance->active->GetCount(), 2);
}
} // namespace
