#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/AimingActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldPools.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/field/Thrower.h"
#include "game/field/ThrownObject.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/InjectedKeys.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPixels.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <cmath>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using Morrowcart::SceneController;

// The player on the game's field scene "Road" opened by a kind-11 record of level 3 (no event, 300 s), its
// random numbers seeded: the set's throwers stand in its slots and throw at player one's actor, whose keys
// aim and fire its shots.
class FieldThrowerSceneTest : public FullScreenFrames<GameScenesTest>
{
protected:
    static constexpr float kShotStep = 75.0f;

    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Store::Supply8 = 10;
        Store::RunMode = false;
        Store::StartOption = 2;
        SceneController::ShotMode = 0;
    }

    Morrowcart::FieldController* StartKind11Field()
    {
        SeedGlobalRandomState(11);
        Store::EndRun(Morrowcart::ValueRecord::Make(11, 0, 0, 3, 2, Morrowcart::NewString("Thrower test"),
                                                    300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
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
    static std::vector<Morrowcart::Thrower*> Throwers(Morrowcart::FieldController& field)
    {
        std::vector<Morrowcart::Thrower*> found;
        ScriptingList<api::GameObject*>* listed = field.kind11Set->throwers;
        for (int32_t index = 0; index < listed->GetCount(); ++index)
            if (api::Object::op_Implicit((*listed)[index]))
                found.push_back((*listed)[index]->GetComponent<Morrowcart::Thrower>());
        return found;
    }
    // The thrown objects in flight: a thrower's throw flies below the thrower's slot until the pool takes it
    // back.
    static std::vector<Morrowcart::ThrownObject*> InFlight(Morrowcart::FieldController& field)
    {
        std::vector<Morrowcart::ThrownObject*> flying;
        ScriptingArrayOf<api::GameObject*>* slots = field.kind11Set->spawnSlots;
        for (uint64_t slot = 0; slot < slots->length; ++slot)
        {
            api::Transform* slotTransform = (*slots)[slot]->get_transform();
            for (int32_t index = 0; index < slotTransform->get_childCount(); ++index)
            {
                api::GameObject* child = slotTransform->GetChild(index)->get_gameObject();
                auto* thrown = child->GetComponent<Morrowcart::ThrownObject>();
                if (api::Object::op_Implicit(thrown) && child->get_activeSelf())
                    flying.push_back(thrown);
            }
        }
        return flying;
    }
    // The actor stands below the thrower, which begins its wind-up (held long, so that it throws nothing);
    // the up arrow aims and Space fires until the shot is on its way.
    void ShootFromBelow(Morrowcart::AimingActor* actor, Morrowcart::Thrower* thrower)
    {
        for (int frame = 0; frame < 600 && !Morrowcart::FieldController::BarAFull; ++frame)
            RunFrame();
        ASSERT_TRUE(Morrowcart::FieldController::BarAFull);
        // The shot flies 75 units a frame (600 a second over the loop's eighth-second frames): from five
        // steps below the thrower one of its steps ends on it.
        const api::Vector3 above = thrower->get_transform()->get_position();
        const api::Vector3 at = actor->get_transform()->get_position();
        actor->get_transform()->set_position({above.x, above.y - 5.0f * kShotStep, at.z});
        actor->target = actor->get_transform()->get_localPosition();
        thrower->windup = 1000.0f;
        thrower->lastThrow = SceneController::GameTime - thrower->delay - 1.0f;
        RunFrame();
        ASSERT_TRUE(thrower->windingUp);
        const int32_t supply = Store::Supply8;
        InjectKey(SDL_KEYDOWN, SDLK_UP);
        RunFrame();
        RunFrame();
        InjectKey(SDL_KEYDOWN, SDLK_SPACE);
        for (int frame = 0; frame < 3 && Store::Supply8 == supply; ++frame)
            RunFrame();
        InjectKey(SDL_KEYUP, SDLK_SPACE);
        InjectKey(SDL_KEYUP, SDLK_UP);
        EXPECT_EQ(Store::Supply8, supply - 1) << "one shot";
    }
};

TEST_F(FieldThrowerSceneTest,
       ThrowersStandInTheSlotsThrowAtTheActorAndEachShotInAWindupCountsUntilTheLastWins)
{
    Morrowcart::FieldController* field = StartKind11Field();
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_EQ(field->areaKind, 11);
    ASSERT_NE(field->kind11Set, nullptr);
    auto* actor = api::AsInstanceOf<Morrowcart::AimingActor>(field->player);
    ASSERT_NE(actor, nullptr);
    std::vector<Morrowcart::Thrower*> throwers = Throwers(*field);
    ASSERT_GE(throwers.size(), 2u);
    ASSERT_LE(throwers.size(), 4u);
    EXPECT_EQ(actor->collectGoal, static_cast<int32_t>(throwers.size()));
    const api::Vector3 start = field->kind11Set->playerStart->get_transform()->get_position();
    EXPECT_NEAR(actor->get_transform()->get_position().x, start.x, 1e-3f);

    // Each in a slot of its own, where it is drawn as the bandit (of the field's pictures and the sheet's
    // plain cells).
    std::vector<KitSheetArea> looks =
        SheetCells(kKitFieldPictureCount,
                   [](int32_t picture) { return KitFieldPictureCorner(static_cast<FieldPicture>(picture)); });
    for (int32_t cell = 0; cell < 4; ++cell)
        looks.push_back(KitCellArea(KitPlainCellCorner(cell)));
    const PresentedFrame standing(&RunFrame);
    ASSERT_TRUE(standing.decoded) << console->All();
    for (Morrowcart::Thrower* thrower : throwers)
    {
        api::Transform* slot = thrower->get_transform()->get_parent();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->get_parent(), field->kind11Set->get_transform());
        const api::Vector3 at = thrower->get_transform()->get_position();
        EXPECT_NEAR(at.x, slot->get_position().x, 1e-3f);
        const auto shownAt = [&](float u, float v)
        {
            return PixelOverRunView(standing, at.x + (u - 0.5f) * kFieldRunnerSide,
                                    at.y + (0.5f - v) * kFieldRunnerSide);
        };
        EXPECT_EQ(ClosestSheetPicture(looks, shownAt), static_cast<int32_t>(FieldPicture::Bandit)) << at.x;
    }

    // Their delay and wind-up past, they throw at the actor.
    SceneController::GameTime += 4.01f;
    RunFrame();
    for (Morrowcart::Thrower* thrower : throwers)
        EXPECT_TRUE(thrower->windingUp);
    SceneController::GameTime += throwers[0]->windup + 0.01f;
    RunFrame();
    std::vector<Morrowcart::ThrownObject*> flying = InFlight(*field);
    ASSERT_EQ(flying.size(), throwers.size()) << "one each";
    const api::Vector3 actorAt = actor->get_transform()->get_position();
    for (Morrowcart::ThrownObject* thrown : flying)
    {
        EXPECT_EQ(thrown->target, actor);
        const api::Vector3 from = thrown->get_transform()->get_position();
        const float dx = actorAt.x - from.x;
        const float dy = actorAt.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        EXPECT_GT((thrown->velocity.x * dx + thrown->velocity.y * dy) / length, 0.99f) << "toward the actor";
    }
    // The actor does not aim: what reaches it misses and goes back to the pool.
    for (int frame = 0; frame < 400 && !InFlight(*field).empty(); ++frame)
        RunFrame();
    EXPECT_TRUE(InFlight(*field).empty());
    EXPECT_TRUE(field->get_gameObject()->get_activeSelf());

    // A shot during each wind-up counts and removes the thrower; the last one wins the field.
    for (size_t index = 0; index < throwers.size(); ++index)
    {
        Morrowcart::Thrower* thrower = throwers[index];
        ShootFromBelow(actor, thrower);
        for (int frame = 0; frame < 40 && !thrower->hit; ++frame)
            RunFrame();
        ASSERT_TRUE(thrower->hit) << index;
        EXPECT_EQ(actor->collectCount, static_cast<int32_t>(index + 1));
        if (index + 1 == throwers.size())
            break;
        SceneController::GameTime += 0.6f;
        RunFrame();
        RunFrame();
        EXPECT_FALSE(api::Object::op_Implicit(thrower)) << "removed after its delay";
    }
    EXPECT_FALSE(field->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(field->hud->kind11WonPanel->get_activeSelf());
}
} // namespace
