/*
 * Tests a lurker that waits at a spot on the field and, by its drawn mode, stays idle, only
 * animates, or reveals itself and turns into a runner. The mode comes from the global random
 * state, so the tests search for a seed that gives the mode they want and set it just before the
 * frame in which the lurker starts. They then move the player or the clock and run frames. The
 * order of the draws here must match the lurker's, or the seeds choose other modes.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/FieldSetTexts.h"
#include "game/field/FieldTexts.h"
#include "game/field/LurkingSpawner.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ChaseRunnerFixture.h"
#include "support/ToggleListFill.h"

#include <string>

namespace
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;

// Lurkers on the runners' field: player one is the test's player at (150, 0), the common runner a prefab of
// speed 40 below the inactive holder, spawned under its own parent. A lurker lurks at (60, 0) with a trigger
// distance drawn from 50 to 80 and a delay from 2 to 4 seconds; its sprite's lurk and reveal animations have
// three frames at eight frames a second, the reveal playing once.
class LurkingSpawnerTest : public ChaseRunnerTest
{
protected:
    void SetUp() override
    {
        ChaseRunnerTest::SetUp();
        field->playerObjectA = player->get_gameObject();
        field->spawnParent = Handle<api::GameObject>(NewGameObject("Spawned"));
        GameObject* prefab = NewPrefabObject("Common");
        auto* runnerPrefab = GameBehaviour<Morrowcart::ChaseRunner>(prefab, "ChaseRunner");
        runnerPrefab->speed = 40.0f;
        prefab->Activate();
        field->commonPrefab = Handle<api::GameObject>(prefab);
        Morrowcart::NamedToggleList::Instance =
            FillToggleList(script_runtime::New<Morrowcart::NamedToggleList>(),
                           {{std::string(Morrowcart::FieldTexts::kSlowRunnersToggle).c_str(), false}});
    }

    // The first seed whose draws, in the lurker's order, choose the mode (and for mode 1 the trigger by
    // nearness or not).
    static uint64_t SeedFor(int32_t mode, bool near)
    {
        // The loop has no upper limit: it ends at the first seed that fits. The draws move the
        // global state on, so a caller seeds again with the result before using it.
        for (uint64_t seed = 1;; ++seed)
        {
            SeedGlobalRandomState(seed);
            api::Random::Range(50.0f, 80.0f);
            api::Random::Range(2.0f, 4.0f);
            if (api::Random::RandomRangeInt(0, 4) != mode)
                continue;
            if (mode != 1 || (api::Random::get_value() > 0.5f) == near)
                return seed;
        }
    }
    // A lurker whose start runs in the next frame on the seed of the mode.
    Morrowcart::LurkingSpawner* NewLurker(int32_t mode, bool near = false)
    {
        // Made inactive, so the sprite and the limits are all in place before the lurker starts.
        GameObject* lurkerObject = NewGameObject("Lurker", false);
        lurkerObject->GetTransformComponent()->SetLocalPosition(Vector3f(60.0f, 0.0f, 0.0f));
        SpriteUI::StateSprite* sprite = NewSprite(lurkerObject, 2, 3);
        const std::string names[2] = {std::string(Morrowcart::FieldSetTexts::kLurkAnim),
                                      std::string(Morrowcart::FieldSetTexts::kRevealAnim)};
        for (int32_t i = 0; i < 2; ++i)
        {
            (*sprite->states)[i]->name = Morrowcart::NewString(names[i]);
            (*sprite->states)[i]->framesPerSecond = 8.0f;
            (*sprite->states)[i]->loopCount = 0;
        }
        auto* lurker = GameBehaviour<Morrowcart::LurkingSpawner>(lurkerObject, "LurkingSpawner");
        lurker->sprite = sprite;
        lurker->distanceMin = 50.0f;
        lurker->distanceMax = 80.0f;
        lurker->delayMin = 2.0f;
        lurker->delayMax = 4.0f;
        lurkerObject->Activate();
        // Seeded after everything is made and right before the frame, so that no draw during the
        // making shifts the lurker's own.
        SeedGlobalRandomState(SeedFor(mode, near));
        RunFrame();
        return lurker;
    }
    void PlaceActor(float x) { player->get_transform()->set_position({x, 0.0f, 0.0f}); }
    int32_t Spawned() { return field->spawnParent->get_transform()->get_childCount(); }
    // Empty both when there is no current animation and when it has stopped, so a finished reveal
    // does not count as playing.
    static std::string Playing(Morrowcart::LurkingSpawner* lurker)
    {
        SpriteUI::UVAnimation* anim = lurker->sprite->GetCurAnim();
        return anim != nullptr && lurker->sprite->get_IsAnimating() ? Morrowcart::Utf8(anim->name) : "";
    }
};

TEST_F(LurkingSpawnerTest, ALurkerDrawsItsDistanceAndDelayThenItsModeAndItsTriggers)
{
    struct Case
    {
        int32_t mode;
        bool nearDraw;
        bool idle;
        bool animateOnly;
        bool near;
        bool byTime;
    };
    // Mode 0 is idle, 2 waits for nearness and 3 for time. Mode 1 only animates, and its extra
    // draw, above 0.5 or not, picks nearness or time, so it has two cases; nearDraw has no effect
    // elsewhere.
    for (const Case& c : {Case{0, false, true, false, false, false}, Case{1, true, false, true, true, false},
                          Case{1, false, false, true, false, true}, Case{2, false, false, false, true, false},
                          Case{3, false, false, false, false, true}})
    {
        // The same seed gives the test the same first two numbers the lurker will draw, so exact
        // equality is right. NewLurker seeds again, which undoes the draws made here.
        SeedGlobalRandomState(SeedFor(c.mode, c.nearDraw));
        const float distance = api::Random::Range(50.0f, 80.0f);
        const float delay = api::Random::Range(2.0f, 4.0f);
        Morrowcart::LurkingSpawner* lurker = NewLurker(c.mode, c.nearDraw);
        EXPECT_EQ(lurker->triggerDistance, distance) << c.mode;
        EXPECT_EQ(lurker->delay, delay) << c.mode;
        EXPECT_EQ(lurker->startTime, 100.0f) << c.mode;
        EXPECT_EQ(lurker->idleMode, c.idle) << c.mode;
        EXPECT_EQ(lurker->animateOnly, c.animateOnly) << c.mode;
        EXPECT_EQ(lurker->nearTrigger, c.near) << c.mode;
        EXPECT_EQ(lurker->timeTrigger, c.byTime) << c.mode;
        api::Object::DestroyNow(lurker->get_gameObject());
    }
}

TEST_F(LurkingSpawnerTest, AnIdleLurkerNeverTriggersHoweverNearOrLate)
{
    Morrowcart::LurkingSpawner* lurker = NewLurker(0);
    // One unit away, and below a time far past the 4 second limit: both triggers would be met.
    PlaceActor(61.0f);
    Morrowcart::SceneController::GameTime = 1000.0f;
    for (int i = 0; i < 10; ++i)
        RunFrame();
    EXPECT_FALSE(lurker->triggered);
    EXPECT_EQ(Playing(lurker), "");
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(LurkingSpawnerTest, ALurkerByTimeRevealsItselfAndTurnsIntoARunnerWhereItLurkedOnceTheRevealIsOver)
{
    Morrowcart::LurkingSpawner* lurker = NewLurker(3);
    // The player, at 150, is 90 away and beyond the largest distance of 80, so it is the clock
    // alone that triggers here.
    Morrowcart::SceneController::GameTime = 100.0f + lurker->delay;
    RunFrame();
    EXPECT_FALSE(lurker->triggered) << "not before the clock is past the delay";
    Morrowcart::SceneController::GameTime += 0.01f;
    RunFrame();
    EXPECT_TRUE(lurker->triggered);
    EXPECT_EQ(Playing(lurker), Morrowcart::FieldSetTexts::kRevealAnim);
    EXPECT_EQ(Spawned(), 0) << "the runner comes once the reveal is over";
    // Three frames at eight a second last 0.375 seconds; the loop ends early once the lurker is
    // gone and gives up after eight frames.
    for (int i = 0; i < 8 && Alive(lurker); ++i)
        RunFrame();
    ASSERT_FALSE(Alive(lurker));
    ASSERT_EQ(Spawned(), 1);
    auto* runner = field->spawnParent->get_transform()->GetChild(0)->GetComponent<Morrowcart::ChaseRunner>();
    ASSERT_TRUE(Alive(runner));
    const api::Vector3 at = runner->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 60.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_EQ(runner->linkedActor, player);
    EXPECT_TRUE(Listed(field->fieldObjects, runner));
}

TEST_F(LurkingSpawnerTest, ALurkerByNearnessWaitsForPlayerOneWithinItsDistanceAndAnAnimatingOneOnlyAnimates)
{
    Morrowcart::LurkingSpawner* lurker = NewLurker(1, true);
    // With a drawn distance of 60, say, the player first stands at 121, 61 away, and then at 119,
    // 59 away.
    PlaceActor(60.0f + lurker->triggerDistance + 1.0f);
    Morrowcart::SceneController::GameTime = 1000.0f;
    RunFrame();
    RunFrame();
    EXPECT_FALSE(lurker->triggered) << "time does not trigger a lurker by nearness";
    PlaceActor(60.0f + lurker->triggerDistance - 1.0f);
    RunFrame();
    EXPECT_TRUE(lurker->triggered);
    EXPECT_EQ(Playing(lurker), Morrowcart::FieldSetTexts::kLurkAnim);
    // As many frames as the reveal test allows, by which a lurker that reveals itself is gone and
    // has spawned its runner.
    for (int i = 0; i < 8; ++i)
        RunFrame();
    EXPECT_TRUE(Alive(lurker));
    EXPECT_EQ(Spawned(), 0);
}
} // namespace
