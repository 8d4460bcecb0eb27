#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/AimingActor.h"
#include "game/field/BossBody.h"
#include "game/field/FieldController.h"
#include "game/field/FieldTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/BossShots.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/RunViewPoints.h"

#include <optional>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using Morrowcart::BossState;

// The player on the game's field scene "Road" with a kind-18 record, every draw from a seeded generator: the
// field's event brings in its boss, and player one's actor aims by a finger through the road's real camera
// (768 world units high, centred on the origin) and shoots it.
class FieldBossSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
        Store::Supply8 = 10;
        Morrowcart::SceneController::ShotMode = 0;
        SeedGlobalRandomState(5);
    }

    // The boss field loaded and started, its timed waves held: its event brings the boss in two seconds
    // later.
    Morrowcart::FieldController* StartBossField()
    {
        Store::EndRun(Morrowcart::ValueRecord::Make(18, 0, 0, 2, 1, Morrowcart::NewString("Boss test"), 0.0f,
                                                    1.0f, 0.0f, 2.0f, 0.0f, 1.0f),
                      1);
        Morrowcart::FieldController* field = nullptr;
        for (int frame = 0; frame < 40 && (field == nullptr || field->startTime == 0.0f); ++frame)
        {
            RunFrame();
            field = Morrowcart::FieldController::get_Instance();
        }
        if (field != nullptr)
            HoldFieldWaves(*field);
        return field;
    }
    static Morrowcart::BossBody* ListedBoss(Morrowcart::FieldController& field)
    {
        for (int32_t index = 0; index < field.fieldObjects->GetCount(); ++index)
            if (auto* boss = api::AsInstanceOf<Morrowcart::BossBody>((*field.fieldObjects)[index]))
                return boss;
        return nullptr;
    }
    // Frames until the boss is in the state, at most the frames.
    void RunUntilState(Morrowcart::BossBody* boss, BossState state, int frames)
    {
        for (int frame = 0; frame < frames && boss->state != state; ++frame)
            RunFrame();
    }
    void ShootRight(Morrowcart::AimingActor* actor, Morrowcart::BossBody* boss)
    {
        ShootTheBossFromTheLeft(*view, fingers, actor, boss, &RunFrame, &Now);
    }

    std::optional<RunViewPoints> view;
    TouchDispatcher fingers;
};

TEST_F(FieldBossSceneTest,
       TheBossRoamsAttacksIsWoundedByThePlayersShotsAndItsDefeatBringsANewMemberAndTheRunsEvent)
{
    Store::SavedMemberName = Morrowcart::NewString("Ada");
    Morrowcart::FieldController* field = StartBossField();
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_EQ(field->areaKind, 18);
    auto* actor = api::AsInstanceOf<Morrowcart::AimingActor>(field->player);
    ASSERT_NE(actor, nullptr);
    // The actor starts at the field's left edge, where the boss may enter: a click walks it to the middle of
    // the view before the boss comes.
    fingers.ContactBegan(1, view->Over(0.0f, 0.0f), Now());
    RunFrame();
    fingers.ContactEnded(1, view->Over(0.0f, 0.0f), Now());
    RunFrame();

    Morrowcart::BossBody* boss = nullptr;
    for (int frame = 0; frame < 24 && boss == nullptr; ++frame)
    {
        RunFrame();
        boss = ListedBoss(*field);
    }
    ASSERT_NE(boss, nullptr) << "the field's event D brings its boss in";
    EXPECT_FLOAT_EQ(field->duration, 0.0f) << "the field no longer ends by time";
    // The boss stands in view, level with the actor and 300 to its right, and roams toward it at its speed
    // (30 units a second), so that its roams stay short of the actor.
    const api::Vector3 actorAt = actor->get_transform()->get_position();
    boss->get_transform()->set_position({actorAt.x + 300.0f, actorAt.y, 0.0f});
    RunFrame();
    const float placed = boss->get_transform()->get_position().x;
    for (int frame = 0; frame < 8; ++frame)
        RunFrame();
    ASSERT_EQ(boss->state, BossState::Roam) << console->All();
    EXPECT_LT(boss->get_transform()->get_position().x, placed - 10.0f) << "roaming toward the actor";

    // It attacks: its waves of projectiles fall about the field.
    RunUntilState(boss, BossState::Attack, 40);
    ASSERT_EQ(boss->state, BossState::Attack) << console->All();
    for (int frame = 0; frame < 32; ++frame)
        RunFrame();
    EXPECT_EQ(boss->waveCount, 3);
    EXPECT_EQ(boss->projectiles->GetCount(), 9);

    // The actor's shot wounds it while it attacks.
    ShootRight(actor, boss);
    for (int frame = 0; frame < 12 && boss->hitPoints == 2; ++frame)
        RunFrame();
    ASSERT_EQ(boss->hitPoints, 1) << console->All();

    // It roams again and attacks again; the second wound wins the field.
    RunUntilState(boss, BossState::Roam, 80);
    ASSERT_EQ(boss->state, BossState::Roam);
    RunUntilState(boss, BossState::Attack, 40);
    ASSERT_EQ(boss->state, BossState::Attack);
    ShootRight(actor, boss);
    for (int frame = 0; frame < 12 && boss->hitPoints == 1; ++frame)
        RunFrame();
    ASSERT_EQ(boss->hitPoints, 0) << console->All();

    // The won boss field brings a new member, named after the saved name, and hands the run its kind-2 event,
    // whose level loads.
    Morrowcart::MemberRecord* joined = Morrowcart::SceneController::SelectedMember;
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(joined->Name),
              "Ada" + std::string(Morrowcart::FieldTexts::kNewMemberNameSuffix));
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 2);
    for (int frame = 0; frame < 80 && Morrowcart::Utf8(api::Application::get_loadedLevelName()) !=
                                          Morrowcart::LookupTexts::kLevelL1;
         ++frame)
        RunFrame();
    EXPECT_EQ(Morrowcart::Utf8(api::Application::get_loadedLevelName()), Morrowcart::LookupTexts::kLevelL1)
        << console->All();
}
} // namespace
