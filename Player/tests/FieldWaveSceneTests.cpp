#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/ChaseRunner.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/field/LivesHud.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/PresentedFrame.h"
#include "support/PropPictureReadBack.h"
#include "support/RunViewPixels.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// The player on the game's field scene "Road" as the data folder writes it (kind 0, its wave table of runner
// prefabs), its camera 768 world units high and centred on the origin, every draw from a seeded generator.
class FieldWaveSceneTest : public FullScreenFrames<GameScenesTest>
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SeedGlobalRandomState(7);
    }

    // A kind-1 field of goal 3 and level 2 for a party of five, all well, started; null when it does not
    // start.
    Morrowcart::FieldController* StartLivesFieldOfFive()
    {
        Morrowcart::GameStateStore::EnsureMembers();
        for (uint64_t index = 0; index < 5; ++index)
            (*Morrowcart::GameStateStore::Members)[index]->Status = Morrowcart::MemberRecord::kWell;
        Morrowcart::GameStateStore::OutcomeRecord = Morrowcart::ValueRecord::Make(
            1, 3, 0, 2, 1, Morrowcart::NewString("Lives"), 40.0f, 1.0f, 0.0f, 0.0f, 0.0f, 2.0f);
        return StartField();
    }

    Morrowcart::FieldController* StartField()
    {
        api::Application::LoadLevel(Morrowcart::NewString(Morrowcart::LookupTexts::kLevelL3));
        Morrowcart::FieldController* field = nullptr;
        for (int frame = 0; frame < 40 && (field == nullptr || field->startTime == 0.0f); ++frame)
        {
            RunFrame();
            field = Morrowcart::FieldController::get_Instance();
        }
        return field;
    }

    // The entry point one common draw of the scene's kind 0 takes for a runner of the radius, replayed from
    // the seed: the bucket draw, the rare draw, then u and the side's or the edge's two draws.
    static api::Vector3 ReplayedEntry(uint64_t seed, float total, float r)
    {
        SeedGlobalRandomState(seed);
        api::Random::Range(0.0f, total);
        api::Random::get_value();
        const float w = Morrowcart::FieldController::HalfFieldWidth();
        const float h = Morrowcart::FieldController::HalfFieldHeight();
        const float length = Morrowcart::FieldController::FieldLength();
        const float u = api::Random::Range(-w - h, w + h);
        if (u < -w || u > length - w)
        {
            const float y = api::Random::Range(-h, h);
            return {api::Random::RandomRangeInt(0, 10) < 6 ? length - w + r : -w - r, y, 0.0f};
        }
        const float x = api::Random::Range(-w - r, length - w + r);
        return {x, api::Random::RandomRangeInt(0, 10) < 6 ? h + r : -h - r, 0.0f};
    }
};

TEST_F(FieldWaveSceneTest, RunnersEnterAtTheDrawnEdgePointsAreCountedChaseShowTheirCellAndAShotDefeatsOne)
{
    Morrowcart::FieldController* field = StartField();
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_NE(field->commonPrefab, nullptr);
    // The timed waves stop; the test sends its own waves of the common bucket alone.
    field->nextSpawnTime = 1.0e9f;
    field->spawnBudget = 10;
    field->specialWeight = field->weightA = field->weightB = field->weightC = field->weightD = 0.0f;
    ScriptingList<Morrowcart::FieldObject*>* listed = field->fieldObjects;
    const int32_t countBefore = field->activeCount;
    const int32_t listedBefore = listed->GetCount();

    constexpr uint64_t kSeeds[] = {11, 12, 13, 14, 15, 16};
    std::vector<Morrowcart::ChaseRunner*> runners;
    for (const uint64_t seed : kSeeds)
    {
        const api::Vector3 expected = ReplayedEntry(seed, field->commonWeight, kFieldRunnerRadius);
        SeedGlobalRandomState(seed);
        field->SpawnWave(1);
        ASSERT_EQ(listed->GetCount(), listedBefore + static_cast<int32_t>(runners.size()) + 1) << seed;
        auto* runner = api::AsInstanceOf<Morrowcart::ChaseRunner>((*listed)[listed->GetCount() - 1]);
        ASSERT_NE(runner, nullptr) << seed;
        const api::Vector3 at = runner->get_transform()->get_position();
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << seed;
        EXPECT_NEAR(at.y, expected.y, 1e-3f) << seed;
        EXPECT_EQ(runner->linkedActor, field->player);
        runners.push_back(runner);
    }
    EXPECT_EQ(field->activeCount, countBefore + static_cast<int32_t>(std::size(kSeeds)));
    EXPECT_EQ(field->spawnBudget, 10 - static_cast<int32_t>(std::size(kSeeds)));

    // Each runner heads for the actor, each frame by at most its speed over the frame time its step was taken
    // in (positions sampled every frame): a frame's later physics steps carry nothing of the step on.
    const api::Vector3 actorAt = field->player->get_transform()->get_position();
    const auto distance = [&](Morrowcart::ChaseRunner* runner)
    {
        const api::Vector3 at = runner->get_transform()->get_position();
        return std::hypot(at.x - actorAt.x, at.y - actorAt.y);
    };
    std::vector<float> before;
    std::vector<api::Vector3> last;
    for (Morrowcart::ChaseRunner* runner : runners)
    {
        before.push_back(distance(runner));
        last.push_back(runner->get_transform()->get_position());
    }
    float stepTime = api::Time::get_deltaTime();
    for (int frame = 0; frame < 20; ++frame)
    {
        RunFrame();
        for (size_t index = 0; index < runners.size(); ++index)
        {
            const api::Vector3 now = runners[index]->get_transform()->get_position();
            EXPECT_LE(std::hypot(now.x - last[index].x, now.y - last[index].y),
                      runners[index]->speed * stepTime + 0.5f)
                << "runner " << index << ", frame " << frame;
            last[index] = now;
        }
        stepTime = api::Time::get_deltaTime();
    }
    for (size_t index = 0; index < runners.size(); ++index)
        EXPECT_LT(distance(runners[index]), before[index] - 5.0f) << index;

    // One runner put on screen shows the sheet's wolf, of the field's pictures, where it stands and counts as
    // seen.
    Morrowcart::ChaseRunner* runner = runners[0];
    runner->get_transform()->set_position({300.0f, 200.0f, 0.0f});
    RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    const api::Vector3 shown = runner->get_transform()->get_position();
    const auto shownAt = [&](float u, float v)
    {
        return PixelOverRunView(frame, shown.x + (u - 0.5f) * kFieldRunnerSide,
                                shown.y + (0.5f - v) * kFieldRunnerSide);
    };
    const auto fieldCorner = [](int32_t picture)
    { return KitFieldPictureCorner(static_cast<FieldPicture>(picture)); };
    EXPECT_EQ(ClosestSheetPicture(SheetCells(kKitFieldPictureCount, fieldCorner), shownAt),
              static_cast<int32_t>(FieldPicture::Wolf));
    EXPECT_TRUE(runner->seen);

    // A shot fired at it from its left defeats it: the field counts one runner fewer, the runner stays.
    const int32_t countLive = field->activeCount;
    OxlenEngine::GameObject* shotObject = Morrowcart::ShotPool::Spawn(
        0, {shown.x - 120.0f, shown.y, 0.0f}, OxlenEngine::Quaternion::get_identity());
    ASSERT_NE(shotObject, nullptr);
    shotObject->GetComponent<Morrowcart::FieldShot>()->Launch(1.0f, 0.0f);
    for (int step = 0; step < 60 && !runner->defeated; ++step)
        RunFrame();
    ASSERT_TRUE(runner->defeated) << console->All();
    EXPECT_EQ(field->activeCount, countLive - 1);
    EXPECT_FALSE(shotObject->get_activeSelf()) << "the hit uses the shot up";
    const api::Vector3 fell = runner->get_transform()->get_position();
    for (int step = 0; step < 5; ++step)
        RunFrame();
    EXPECT_NEAR(runner->get_transform()->get_position().x, fell.x, 1e-3f);
    EXPECT_NEAR(runner->get_transform()->get_position().y, fell.y, 1e-3f);
    // It shows the downed wolf, apart from the live ones: a player does not shoot on at a runner already
    // down.
    const PresentedFrame downFrame(&RunFrame);
    ASSERT_TRUE(downFrame.decoded) << console->All();
    const auto downAt = [&](float u, float v)
    {
        return PixelOverRunView(downFrame, fell.x + (u - 0.5f) * kFieldRunnerSide,
                                fell.y + (0.5f - v) * kFieldRunnerSide);
    };
    EXPECT_EQ(ClosestSheetPicture(SheetCells(kKitFieldPictureCount, fieldCorner), downAt),
              static_cast<int32_t>(FieldPicture::WolfDown));
}

TEST_F(FieldWaveSceneTest,
       InTheLivesFieldARunnerReachingAnEscapeMarkerCostsALifeAndAMemberAndTheActorRespawns)
{
    Morrowcart::FieldController* field = StartLivesFieldOfFive();
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_EQ(field->areaKind, 1);
    Morrowcart::LivesHud* hud = field->livesHud;
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->lives, 5);
    const api::Vector3 started = field->player->get_transform()->get_position();
    EXPECT_NEAR(started.x, kLivesRespawnPoint.x, 1e-3f);
    EXPECT_NEAR(started.y, kLivesRespawnPoint.y, 1e-3f);
    HoldFieldWaves(*field);

    // The actor stands at (200, 0) and a runner comes down on it from above through an escape marker. Each of
    // the runner's colliders that meets the marker defeats the actor: the runner meets it with its sphere
    // alone, its hit box (the shots' target) switched off.
    api::Transform* actor = field->player->get_transform();
    actor->set_position({200.0f, 0.0f, 0.0f});
    field->player->target = actor->get_localPosition();
    auto* escape = script_runtime::New<api::GameObject>();
    escape->ConstructWithName(Morrowcart::NewString("Escape"));
    escape->get_transform()->set_position({200.0f, 140.0f, 0.0f});
    auto* box = escape->AddComponent<api::BoxCollider>();
    box->set_size({200.0f, 60.0f, 60.0f});
    box->set_isTrigger(true);
    escape->AddComponent<Morrowcart::FieldMarkerB>();
    api::GameObject* runnerObject = field->SpawnAt(field->commonPrefab, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(runnerObject, nullptr);
    runnerObject->get_transform()->set_position({200.0f, 250.0f, 0.0f});
    runnerObject->GetComponentInChildren<api::BoxCollider>()->set_enabled(false);
    for (int frame = 0; frame < 240 && hud->lives == 5; ++frame)
        RunFrame();
    ASSERT_EQ(hud->lives, 4) << console->All();
    EXPECT_TRUE(hud->lifeLost);
    EXPECT_EQ((*Morrowcart::GameStateStore::Members)[4]->Status, Morrowcart::MemberRecord::kDown);
    EXPECT_EQ((*Morrowcart::GameStateStore::Members)[3]->Status, Morrowcart::MemberRecord::kWell);
    EXPECT_TRUE(field->get_gameObject()->get_activeSelf()) << "the field goes on";
    {
        // The display shows the four lives left as red hearts and the lost one as an empty heart.
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        for (uint64_t life = 0; life < 5; ++life)
        {
            SpriteUI::StateSpriteBase* icon = (*hud->lifeIcons)[life];
            const api::Vector3 at = icon->get_transform()->get_position();
            EXPECT_EQ(ShownProp(frame, at.x, at.y, icon->width),
                      PropIndex(life < 4 ? PropPicture::Heart : PropPicture::EmptyHeart))
                << life;
        }
    }
    const api::Vector3 respawned = actor->get_position();
    EXPECT_NEAR(respawned.x, kLivesRespawnPoint.x, 1.0f);
    EXPECT_NEAR(respawned.y, kLivesRespawnPoint.y, 1.0f);
}

// The lives display's icons and texts stay where the view shows them while the actor walks right and the
// field scrolls below them.
TEST_F(FieldWaveSceneTest, TheLivesDisplayStaysOnScreenWhileTheLivesFieldScrolls)
{
    Morrowcart::FieldController* field = StartLivesFieldOfFive();
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_EQ(field->areaKind, 1);
    Morrowcart::LivesHud* hud = field->livesHud;
    ASSERT_NE(hud, nullptr);
    HoldFieldWaves(*field);
    std::vector<api::Transform*> shown;
    for (auto* row : {hud->lifeIcons, hud->memberFigures, hud->shotSprites, hud->carriedIcons})
        for (uint64_t index = 0; index < row->length; ++index)
            shown.push_back((*row)[index]->get_transform());
    shown.push_back(hud->stageSprite->get_transform());
    shown.push_back(hud->goalText->get_transform());
    shown.push_back(hud->nameText->get_transform());
    const auto screenPoints = [&]
    {
        std::vector<api::Vector3> points;
        for (api::Transform* transform : shown)
            points.push_back(transform->get_position());
        return points;
    };
    const std::vector<api::Vector3> still = screenPoints();

    api::Transform* fieldTransform = field->get_transform();
    const float startX = fieldTransform->get_position().x;
    constexpr float kScrolled = 150.0f;
    for (int frame = 0; frame < 240 && startX - fieldTransform->get_position().x < kScrolled; ++frame)
    {
        api::Vector3 ahead = field->player->get_transform()->get_localPosition();
        ahead.x += 200.0f;
        field->player->target = ahead;
        RunFrame();
    }
    ASSERT_GE(startX - fieldTransform->get_position().x, kScrolled) << "the field did not scroll";
    const std::vector<api::Vector3> scrolled = screenPoints();
    for (uint64_t index = 0; index < shown.size(); ++index)
    {
        EXPECT_NEAR(scrolled[index].x, still[index].x, 1e-2f)
            << Morrowcart::Utf8(shown[index]->get_gameObject()->get_name());
        EXPECT_NEAR(scrolled[index].y, still[index].y, 1e-2f)
            << Morrowcart::Utf8(shown[index]->get_gameObject()->get_name());
    }
}
} // namespace
