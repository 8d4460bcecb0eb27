#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/AimingActor.h"
#include "game/field/BossBody.h"
#include "game/field/BossTexts.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldShot.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "support/FieldBodyFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::BossState;

// A player actor that counts its defeats.
struct DefeatCountingBossTarget : Morrowcart::AimingActor
{
    int32_t defeats;

    void Defeat() override { defeats += 1; }
};

void RegisterBossTestImage(script_runtime::ImageBuilder& image)
{
    chase_runner_test::RegisterChaseRunnerTestImage(image);
    image.Class<DefeatCountingBossTarget, Morrowcart::AimingActor>("Tests", "DefeatCountingBossTarget")
        .Field<&DefeatCountingBossTarget::defeats>("defeats")
        .VirtualMethod<&DefeatCountingBossTarget::Defeat>("Defeat");
}

const std::vector<std::string>& BossAnimations()
{
    static const std::vector<std::string> names = {"Up",
                                                   "Side",
                                                   "Down",
                                                   std::string(Morrowcart::BossTexts::kAttackAnim),
                                                   std::string(Morrowcart::BossTexts::kAttackEndAnim),
                                                   std::string(Morrowcart::BossTexts::kStunnedUpAnim),
                                                   std::string(Morrowcart::BossTexts::kStunnedDownAnim),
                                                   std::string(Morrowcart::BossTexts::kStunnedSideAnim)};
    return names;
}

// A boss on a field three screens long, on the scene clock the test sets: it roams for 1 s, attacks for
// 5 s and recovers for 2 s; its waves' sprite, its projectile prefab (a sprite of one animation) and its hit
// flash; two hit points.
class BossBodyTest : public field_body_test::FieldBodyTest
{
protected:
    BossBodyTest() : FieldBodyTest(&RegisterBossTestImage) {}

    void SetUp() override
    {
        FieldBodyTest::SetUp();
        field->lengthFactor = 3.0f;
        boss = NewBody<Morrowcart::BossBody>("BossBody", {0.0f, 0.0f, 0.0f}, BossAnimations());
        boss->roamTime = 1.0f;
        boss->attackTime = 5.0f;
        boss->recoverTime = 2.0f;
        boss->hitPoints = 2;
        boss->projectiles = script_runtime::New<ScriptingList<api::GameObject*>>();
        GameObject* waveObject = NewGameObject("Wave", false);
        NewSprite(waveObject, 2, 1);
        waveObject->Activate();
        boss->waveSprite = Handle<api::GameObject>(waveObject)->GetComponent<SpriteUI::StateSpriteBase>();
        GameObject* projectile = NewPrefabObject("Projectile");
        NewSprite(projectile, 2, 1);
        projectile->Activate();
        boss->projectilePrefab = Handle<api::GameObject>(projectile);
        flash = NewGameObject("Hit Flash", false);
        boss->hitFlash = Handle<api::GameObject>(flash);
        RunFrame();
    }

    // The clock moved to the time and one frame run.
    void FrameAt(float clock)
    {
        Morrowcart::SceneController::GameTime = clock;
        RunFrame();
    }
    // The attack begun at the clock (after the roam time), the rest of the list dropped first.
    void AttackAt(float clock)
    {
        boss->roamStart = clock - 1.5f;
        FrameAt(clock);
        ASSERT_EQ(boss->state, BossState::Attack);
    }
    std::string PlayingOnSprite(SpriteUI::StateSpriteBase* sprite)
    {
        return sprite->GetCurAnim() != nullptr ? Morrowcart::Utf8(sprite->GetCurAnim()->name) : "";
    }

    Morrowcart::BossBody* boss = nullptr;
    GameObject* flash = nullptr;
};

TEST_F(BossBodyTest, WavesFallTwoSecondsIntoAnAttackEveryHalfSecondUntilThreeAndAHalfThenItRoamsAgain)
{
    EXPECT_FLOAT_EQ(boss->hitCooldown, 0.25f);
    EXPECT_FLOAT_EQ(boss->roamStart, 100.0f) << "roaming from the start";
    FrameAt(100.875f);
    EXPECT_EQ(boss->state, BossState::Roam);
    EXPECT_FLOAT_EQ(boss->target.x, 150.0f) << "it makes for the chasers' point";
    // An earlier attack's projectile is forgotten when the attack starts.
    boss->projectiles->Add(Handle<api::GameObject>(NewGameObject("Old Projectile")));
    FrameAt(101.125f);
    ASSERT_EQ(boss->state, BossState::Attack);
    EXPECT_FLOAT_EQ(boss->attackStart, 101.125f);
    EXPECT_EQ(boss->projectiles->GetCount(), 0);
    EXPECT_EQ(PlayingOn(boss), Morrowcart::BossTexts::kAttackAnim);
    const api::Vector3 stood = boss->get_transform()->get_localPosition();
    EXPECT_FLOAT_EQ(boss->target.x, stood.x);

    // In steps of 1/8 s: a wave at the first step past 2.0, 2.5 and 3.0 s, none after 3.5 s.
    std::vector<int32_t> wavesAt;
    for (int32_t step = 1; step <= 41; ++step)
    {
        const int32_t before = boss->waveCount;
        FrameAt(101.125f + 0.125f * static_cast<float>(step));
        if (boss->waveCount > before)
            wavesAt.push_back(step);
        if (step == 29)
        {
            EXPECT_EQ(PlayingOn(boss), Morrowcart::BossTexts::kAttackEndAnim);
        }
        if (step == 18)
        {
            EXPECT_EQ(PlayingOnSprite(boss->waveSprite), "A0") << "the wave sprite's animation 0";
            EXPECT_EQ(boss->projectiles->GetCount(), 0) << "the projectiles come half a second later";
        }
        if (step == 23)
        {
            EXPECT_EQ(boss->projectiles->GetCount(), 3);
        }
    }
    EXPECT_EQ(wavesAt, (std::vector<int32_t>{17, 21, 25}));
    EXPECT_FLOAT_EQ(boss->get_transform()->get_localPosition().x, stood.x) << "standing while it attacks";
    // Past the attack time: roaming from now, the waves counted from 0 again; no roam step that frame.
    EXPECT_EQ(boss->state, BossState::Roam);
    EXPECT_EQ(boss->waveCount, 0);
    EXPECT_FLOAT_EQ(boss->roamStart, 101.125f + 0.125f * 41.0f);
    EXPECT_FLOAT_EQ(boss->target.x, stood.x);

    // Nine projectiles under the field (its inactive controller shows none of their animations), 5 along
    // their forward axis, each drawn at least 90 from the ones before it (the point drawn lies 5 behind the
    // projectile).
    ASSERT_EQ(boss->projectiles->GetCount(), 9);
    for (int32_t i = 0; i < 9; ++i)
    {
        api::Transform* placed = (*boss->projectiles)[i]->get_transform();
        EXPECT_EQ(placed->get_parent(), field->get_transform());
        EXPECT_FLOAT_EQ(placed->get_position().z, 5.0f);
        api::Vector3 drawn = placed->get_position();
        drawn.z = 0.0f;
        for (int32_t earlier = 0; earlier < i; ++earlier)
            EXPECT_GE(
                api::Vector3::Distance(drawn, (*boss->projectiles)[earlier]->get_transform()->get_position()),
                90.0f);
    }
}

TEST_F(BossBodyTest, ShotsOutsideAnAttackOnlyStunItAndInAnAttackWoundOncePerCooldownTheLastWinsTheField)
{
    // Roaming: a shot stuns it; a second one restarts the recover time; hit points stay.
    boss->roamTime = 100.0f;
    boss->facing = 4;
    boss->TakeShot(0);
    EXPECT_EQ(boss->state, BossState::Recover);
    EXPECT_FLOAT_EQ(boss->recoverStart, 100.0f);
    FrameAt(101.0f);
    EXPECT_EQ(PlayingOn(boss), Morrowcart::BossTexts::kStunnedDownAnim) << "stunned by its facing";
    boss->TakeShot(0);
    EXPECT_FLOAT_EQ(boss->recoverStart, 101.0f);
    EXPECT_EQ(boss->hitPoints, 2);
    const struct
    {
        int32_t facing;
        std::string_view look;
    } looks[] = {{0, Morrowcart::BossTexts::kStunnedUpAnim},
                 {2, Morrowcart::BossTexts::kStunnedSideAnim},
                 {6, Morrowcart::BossTexts::kStunnedSideAnim}};
    for (const auto& look : looks)
    {
        boss->facing = look.facing;
        FrameAt(102.0f);
        EXPECT_EQ(PlayingOn(boss), look.look);
    }
    // The recover time over, it roams in the same frame.
    FrameAt(103.125f);
    EXPECT_EQ(boss->state, BossState::Roam);
    EXPECT_FLOAT_EQ(boss->target.x, 150.0f);

    boss->roamTime = 1.0f;
    AttackAt(110.0f);
    boss->TakeShot(0);
    EXPECT_EQ(boss->hitPoints, 1);
    EXPECT_TRUE(Handle<api::GameObject>(flash)->get_activeSelf());
    EXPECT_EQ(boss->state, BossState::Attack) << "wounded, not stunned";
    Morrowcart::SceneController::GameTime = 110.2f;
    boss->TakeShot(0);
    EXPECT_EQ(boss->hitPoints, 1) << "within the cooldown";
    RunFrame();
    RunFrame();
    EXPECT_FALSE(Handle<api::GameObject>(flash)->get_activeSelf()) << "the flash is hidden 0.1 s later";

    // The last wound ends the field as a success.
    Morrowcart::GameStateStore::ScriptedRun = true;
    GameObject* hudHolder = NewGameObject("Hud Holder", false);
    GameObject* hudObject = NewGameObject("Hud", false);
    hudObject->GetTransformComponent()->SetParent(hudHolder->GetTransformComponent(), false);
    field->hud = GameBehaviour<Morrowcart::FieldHud>(hudObject, "FieldHud");
    Morrowcart::SceneController::GameTime = 110.3f;
    boss->TakeShot(0);
    EXPECT_EQ(boss->hitPoints, 0);
    EXPECT_TRUE(Handle<api::GameObject>(hudObject)->get_activeSelf())
        << "the field ended: its result panels show";
    Morrowcart::GameStateStore::ScriptedRun = false;
}

TEST_F(BossBodyTest, AShotsHitBoxWoundsTheBossAndTheAimTurnsTowardItAndAnAimingActorThatTouchesItFalls)
{
    api::GameObject* hitBox = boss->get_transform()->GetChild(0)->get_gameObject();
    EXPECT_TRUE(Morrowcart::FieldShot::IsAimTarget(hitBox));
    AttackAt(110.0f);
    // Flying in from the left, the shot meets the hit box (from 7 left of the boss) before its sphere (5).
    const api::Vector3 at = boss->get_transform()->get_position();
    Morrowcart::FieldShot* shot = SpawnShot({at.x - 12.0f, at.y, 0.0f}, {1.0f, 0.0f, 0.0f});
    for (int32_t frame = 0; frame < 4 && boss->hitPoints == 2; ++frame)
        RunFrame();
    EXPECT_EQ(boss->hitPoints, 1) << "the hit box's owner took the shot";
    EXPECT_TRUE(FieldShotTest::Listed(FreeShots(), shot->get_gameObject())) << "used up";

    GameObject* actorObject = NewGameObject("Actor", false);
    auto* sphere = Produce<SphereCollider>();
    sphere->Reset();
    sphere->SetRadius(5.0f);
    actorObject->AddComponentInternal(sphere);
    auto* actor = TestBehaviour<DefeatCountingBossTarget>(actorObject, "DefeatCountingBossTarget");
    auto* obstacle = NewBall("Obstacle", {200.0f, 200.0f, 0.0f}, 4.0f, 14);
    boss->OnTriggerEnter(Handle<api::Collider>(obstacle->FindComponentExact(ClassID::SphereCollider)));
    EXPECT_EQ(boss->obstacle,
              Handle<api::SphereCollider>(obstacle->FindComponentExact(ClassID::SphereCollider)));
    boss->OnTriggerEnter(Handle<api::Collider>(sphere));
    EXPECT_EQ(actor->defeats, 1);
}

TEST_F(BossBodyTest, ACrowdedFieldEndsTheSpawnPointSearchAfterAThousandDrawsWithTheLastOneReported)
{
    boss->projectiles->Add(Handle<api::GameObject>(NewGameObject("Everywhere")));
    SeedGlobalRandomState(11);
    api::Vector3 last{};
    for (int32_t draw = 0; draw < Morrowcart::BossBody::kMostSpawnDraws; ++draw)
        last = Morrowcart::FieldController::RandomFieldPoint();
    const api::Vector3 next = Morrowcart::FieldController::RandomFieldPoint();
    SeedGlobalRandomState(11);
    ReportCapture reports;
    const api::Vector3 found = boss->FindSpawnPoint(1.0e6f);
    EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::BossTexts::kCrowdedFieldError)}));
    EXPECT_FLOAT_EQ(found.x, last.x);
    EXPECT_FLOAT_EQ(found.y, last.y);
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::RandomFieldPoint().x, next.x) << "no draw more";
    // An empty list takes the first point.
    boss->projectiles->Clear();
    SeedGlobalRandomState(11);
    const api::Vector3 first = Morrowcart::FieldController::RandomFieldPoint();
    SeedGlobalRandomState(11);
    EXPECT_FLOAT_EQ(boss->FindSpawnPoint(90.0f).x, first.x);
}
} // namespace
