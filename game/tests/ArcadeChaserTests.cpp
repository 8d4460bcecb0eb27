#include "script_api/math/Quaternion.h"
#include "support/ArcadeFixture.h"

#include <cmath>

namespace
{
using arcade_test::ArcadeTest;
namespace api = OxlenEngine;
using Morrowcart::Chaser;

// The arcade fixture with a pool of chasers (two unless a test asks for one), its manager started; the
// vehicle floats without gravity.
class ChaserTest : public ArcadeTest
{
protected:
    void SetUp() override
    {
        ArcadeTest::SetUp();
        spawner->maxActive = poolSize;
        EngineBody().SetUseGravity(false);
        manager->reserve = 1.0e6f;
        StartManager();
    }

    int32_t ActiveCount() { return spawner->active->GetCount(); }
    int32_t PooledCount() { return spawner->pool->GetCount(); }
    Chaser* FirstActive() { return (*spawner->active)[0]; }
    // Frames until a chaser is placed; the placed one.
    Chaser* RunUntilPlaced()
    {
        const int32_t before = ActiveCount();
        for (int frame = 0; frame < 4 && ActiveCount() == before; ++frame)
            RunFrame();
        return ActiveCount() > before ? (*spawner->active)[ActiveCount() - 1] : nullptr;
    }
    // The chaser's body without gravity.
    static void Float(Chaser* chaser)
    {
        static_cast<Rigidbody*>(chaser->GetComponent<api::Rigidbody>()->GetCachedPtr())->SetUseGravity(false);
    }
    static api::Vector3 At(Chaser* chaser) { return chaser->get_transform()->get_position(); }
    static bool InArea(api::Vector3 at, float centreX)
    {
        return at.x >= centreX - 20.0f && at.x <= centreX + 20.0f && at.y >= 11.0f && at.y <= 13.0f &&
               at.z == 0.0f;
    }
    api::Collider* VehicleCollider() { return vehicle->GetComponent<api::Collider>(); }
    // The splats left, found by their copies' name.
    static std::vector<api::GameObject*> Splats()
    {
        auto* objects = static_cast<ScriptingArrayOf<api::GameObject*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<api::GameObject>()));
        std::vector<api::GameObject*> found;
        for (uint64_t i = 0; i < objects->length; ++i)
            if (Morrowcart::Utf8((*objects)[i]->get_name()) == "Splat(Clone)")
                found.push_back((*objects)[i]);
        return found;
    }

    int32_t poolSize = 2;
};

class OneChaserTest : public ChaserTest
{
protected:
    OneChaserTest() { poolSize = 1; }
};

TEST_F(ChaserTest, TheSpawnerPlacesChasersInTheAreaOfItsModeUntilThePoolIsInPlayAndRefillsAFreedSlotAtOnce)
{
    EXPECT_EQ(Morrowcart::ChaserSpawner::get_Instance(), spawner);
    EXPECT_EQ(PooledCount(), 2);
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_FALSE((*spawner->pool)[0]->get_gameObject()->get_activeSelf());

    // A full interval from the start (the first frame ran half of it): the first chaser comes on the second
    // frame, in the normal area, upright, with its crash trigger.
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_EQ(spawner->spawnTimer, 0.125f);
    RunFrame();
    ASSERT_EQ(ActiveCount(), 1);
    Chaser* first = FirstActive();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(InArea(At(first), -100.0f)) << At(first).x << ", " << At(first).y;
    EXPECT_EQ(first->get_transform()->get_rotation().w, 1.0f);
    EXPECT_TRUE(first->get_gameObject()->get_activeInHierarchy());
    EXPECT_TRUE(first->get_transform()->GetChild(0)->get_gameObject()->get_activeInHierarchy());
    EXPECT_FALSE(first->bonusAtSpawn);
    Chaser* second = RunUntilPlaced();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PooledCount(), 0);

    // Every slot taken: nothing is placed and the timer stays run down.
    for (int frame = 0; frame < 6; ++frame)
        RunFrame();
    EXPECT_EQ(ActiveCount(), 2);
    EXPECT_LE(spawner->spawnTimer, 0.0f);

    // Bonus mode: a freed slot fills in the very next frame, from the bonus area; the chaser still in play
    // keeps the side it was placed with.
    manager->StartBonusMode();
    spawner->Recycle(first);
    EXPECT_FALSE(first->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(first->get_transform()->GetChild(0)->get_gameObject()->get_activeSelf());
    EXPECT_EQ(PooledCount(), 1);
    RunFrame();
    ASSERT_EQ(ActiveCount(), 2);
    Chaser* again = (*spawner->active)[1];
    EXPECT_EQ(again, first) << "the pool never grows: the recycled chaser is placed again";
    EXPECT_TRUE(InArea(At(again), 100.0f)) << At(again).x;
    EXPECT_TRUE(again->bonusAtSpawn);
    EXPECT_FALSE(second->bonusAtSpawn);
    EXPECT_EQ(spawner->spawnTimer, 0.25f);
}

TEST_F(OneChaserTest, AChaserPursuesNearerThan80AndIsRecycledMoreThan150BehindOnTheSideOfItsPlacing)
{
    Chaser* chaser = RunUntilPlaced();
    ASSERT_NE(chaser, nullptr);
    Float(chaser);
    auto* sprite = static_cast<SpriteUI::StateSprite*>(chaser->sprite);
    ASSERT_NE(sprite, nullptr);
    vehicle->get_transform()->set_position({0.0f, 50.0f, 0.0f});
    struct Case
    {
        bool bonus;
        float dx;
        bool pursues;
        bool recycled;
    };
    // dx: the chaser's x less the vehicle's; before bonus mode the vehicle leaves chasers behind on +x.
    const Case cases[] = {
        {false, 79.5f, true, false},   {false, -79.5f, true, false}, {false, 80.0f, false, false},
        {false, 150.0f, false, false}, {false, 150.5f, false, true}, {false, -400.0f, false, false},
        {true, -150.0f, false, false}, {true, -150.5f, false, true}, {true, 400.0f, false, false}};
    for (const Case& c : cases)
    {
        if (!chaser->get_gameObject()->get_activeSelf())
        {
            ASSERT_EQ(RunUntilPlaced(), chaser);
        }
        chaser->bonusAtSpawn = c.bonus;
        chaser->get_transform()->set_position({c.dx, 50.0f, 0.0f});
        chaser->get_transform()->set_localScale({1.0f, 1.0f, 1.0f});
        sprite->StopAnim();
        chaser->Update();
        EXPECT_EQ(sprite->animating, c.pursues) << c.bonus << " " << c.dx;
        if (c.pursues)
        {
            EXPECT_EQ(chaser->get_transform()->get_localScale().x, c.dx > 0.0f ? -1.0f : 1.0f) << c.dx;
        }
        EXPECT_EQ(chaser->get_gameObject()->get_activeSelf(), !c.recycled) << c.bonus << " " << c.dx;
    }
}

TEST_F(OneChaserTest, InPursuitTheChaserRunsAtTheVehicleHeldToItsSpeedAndPulledUpright)
{
    Chaser* chaser = RunUntilPlaced();
    ASSERT_NE(chaser, nullptr);
    auto* body = chaser->GetComponent<api::Rigidbody>();
    Float(chaser);
    vehicle->get_transform()->set_position({0.0f, 50.0f, 0.0f});
    chaser->get_transform()->set_position({40.0f, 50.0f, 0.0f});

    // The speed: x within ±6, rising capped at 6, falling kept, no z.
    struct Case
    {
        api::Vector3 given;
        api::Vector3 kept;
    };
    for (const Case& c : {Case{{30.0f, 30.0f, 4.0f}, {6.0f, 6.0f, 0.0f}},
                          Case{{-30.0f, -30.0f, 0.0f}, {-6.0f, -30.0f, 0.0f}}})
    {
        body->set_velocity(c.given);
        chaser->Update();
        const api::Vector3 v = body->get_velocity();
        EXPECT_EQ(v.x, c.kept.x);
        EXPECT_EQ(v.y, c.kept.y);
        EXPECT_EQ(v.z, 0.0f);
    }

    // Tilted and at rest, it runs toward the vehicle (at -x) and turns back toward upright.
    body->set_velocity({0.0f, 0.0f, 0.0f});
    chaser->get_transform()->set_rotation(api::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    const float tilt = chaser->get_transform()->get_rotation().z;
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    EXPECT_LT(body->get_velocity().x, -0.1f);
    EXPECT_LT(chaser->get_transform()->get_position().x, 40.0f);
    EXPECT_LT(chaser->get_transform()->get_rotation().z, tilt);
}

TEST_F(OneChaserTest, TheVehicleFasterThan20RunsAChaserOverWithASplatAndTheRemovalTagRecyclesItOnce)
{
    Chaser* chaser = RunUntilPlaced();
    ASSERT_NE(chaser, nullptr);
    auto* crash = chaser->get_transform()->GetChild(0)->GetComponent<Morrowcart::CrashHandler>();
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(crash->chaserObject, chaser->get_gameObject()) << "the copy's handler names the copy";
    struct Case
    {
        float speed;
        bool tagged;
        bool recycled;
        size_t splats;
    };
    const Case cases[] = {
        {20.0f, false, false, 0}, {20.5f, false, true, 1}, {0.0f, true, true, 1}, {30.0f, true, true, 2}};
    for (const Case& c : cases)
    {
        if (!chaser->get_gameObject()->get_activeSelf())
        {
            ASSERT_EQ(RunUntilPlaced(), chaser);
        }
        chaser->get_transform()->set_position({30.0f, 40.0f, 0.0f});
        static_cast<GameObject*>(vehicle->get_gameObject()->GetCachedPtr())
            ->SetTag(c.tagged ? kChaserRemovalTag : 0);
        // Along a slope, so that the speed is the velocity's length (20 exactly for 12 and 16).
        vehicle->body->set_velocity({c.speed * 0.6f, c.speed * 0.8f, 0.0f});
        crash->OnTriggerEnter(VehicleCollider());
        EXPECT_EQ(chaser->get_gameObject()->get_activeSelf(), !c.recycled) << c.speed << " " << c.tagged;
        EXPECT_EQ(Splats().size(), c.splats) << c.speed << " " << c.tagged;
        EXPECT_EQ(ActiveCount() + PooledCount(), 1) << "pooled once";
    }
    // The splats are left where the handler was.
    for (api::GameObject* splat : Splats())
        EXPECT_NEAR(splat->get_transform()->get_position().x, 30.0f, 1e-3f);
}

TEST_F(OneChaserTest, TheGroundSensorPassesOverAChasersBodyAndItsCrashTrigger)
{
    Chaser* chaser = RunUntilPlaced();
    ASSERT_NE(chaser, nullptr);
    Morrowcart::GroundSensor& sensor = *vehicle->groundSensor;
    for (api::Component* part : {static_cast<api::Component*>(chaser),
                                 static_cast<api::Component*>(chaser->get_transform()->GetChild(0))})
    {
        sensor.Clear();
        sensor.OnTriggerContact(part->GetComponent<api::Collider>());
        EXPECT_FALSE(sensor.contact) << Morrowcart::Utf8(part->get_gameObject()->get_name());
    }
    sensor.OnTriggerContact(spawner->normalArea);
    EXPECT_TRUE(sensor.contact) << "anything else is ground";
}
} // namespace
