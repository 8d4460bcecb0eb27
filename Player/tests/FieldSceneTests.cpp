#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/audio/Audio.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"

#include <cstdlib>

namespace
{
using Store = Morrowcart::GameStateStore;

// The player on the game's scenes, audio mixed into the capture output only as far as a test pulls it.
class FieldSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        setenv("OXLEN_AUDIO_OUTPUT", "capture", 1);
        GameScenesTest::SetUp();
    }

    // A kind-0 outcome's field, loaded and started.
    Morrowcart::FieldController* StartField()
    {
        Store::EndRun(Morrowcart::ValueRecord::MakeKind0(3, 5, 4, 2, Morrowcart::NewString("Road test"),
                                                         20.0f, 2.0f, 0.5f, 6.0f, 7.0f, 1.5f),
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
};

TEST_F(FieldSceneTest, AKind0OutcomeLoadsTheFieldWhichTakesTheRecordPlaysItsMusicAndEndsWhenItsTimeIsUp)
{
    Store::StoreIntC = 12;
    Store::StartOption = 3;
    // Goal 3, scenery 5, level 4, terrain 2, a field of 20 s, base weight 2, chance 0.5, delay 6, extra 7,
    // length 1.5.
    Store::EndRun(Morrowcart::ValueRecord::MakeKind0(3, 5, 4, 2, Morrowcart::NewString("Road test"), 20.0f,
                                                     2.0f, 0.5f, 6.0f, 7.0f, 1.5f),
                  1);
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
              Morrowcart::LookupTexts::kLevelL3);
    Morrowcart::FieldController* field = nullptr;
    for (int frame = 0; frame < 40 && (field == nullptr || field->startTime == 0.0f); ++frame)
    {
        RunFrame();
        field = Morrowcart::FieldController::get_Instance();
    }
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->areaKind, 0);
    EXPECT_EQ(field->sceneryCount, 5);
    EXPECT_EQ(field->terrainKind, 3);
    EXPECT_FLOAT_EQ(field->weightA, 2.0f);
    EXPECT_FLOAT_EQ(field->lengthFactor, 1.5f);
    EXPECT_FLOAT_EQ(field->duration, 20.0f);
    EXPECT_EQ(field->level, 2) << "the record's level halved at midday";
    EXPECT_FALSE(Morrowcart::FieldController::AimInputOpen);
    ASSERT_NE(field->player, nullptr);
    EXPECT_EQ(field->player->remainingTargets, field->goalCount + 1);
    ASSERT_NE(Morrowcart::SoundPlayer::instance, nullptr);
    OxlenEngine::AudioSource* music = Morrowcart::SoundPlayer::instance->musicSource;
    ASSERT_NE(field->startClips, nullptr);
    EXPECT_EQ(music->get_clip(), (*field->startClips)[0]);
    EXPECT_TRUE(music->get_isPlaying());

    // The frames run the field until its clock passes the end: a success shows the result panels' object.
    for (int frame = 0; frame < 10; ++frame)
        RunFrame();
    EXPECT_TRUE(field->get_gameObject()->get_activeSelf());
    Morrowcart::SceneController::GameTime = field->endTime + 1.0f;
    RunFrame();
    EXPECT_FALSE(field->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(field->hud->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(music->get_isPlaying());
}

TEST_F(FieldSceneTest, TheFieldsPoolsHandOutItsShotsWhichFlyOffTheScreenBackIntoThePoolAndItsDrops)
{
    ASSERT_NE(StartField(), nullptr);
    Morrowcart::ShotPool* shots = Morrowcart::ShotPool::Instance;
    ASSERT_NE(shots, nullptr);
    ScriptingList<OxlenEngine::GameObject*>* free = (*shots->pools)[0];
    EXPECT_EQ(free->GetCount(), 15);
    OxlenEngine::GameObject* shotObject =
        Morrowcart::ShotPool::Spawn(0, {0.0f, 0.0f, 0.0f}, OxlenEngine::Quaternion::get_identity());
    ASSERT_NE(shotObject, nullptr);
    EXPECT_EQ(free->GetCount(), 14);
    auto* shot = shotObject->GetComponent<Morrowcart::FieldShot>();
    ASSERT_NE(shot, nullptr);
    shot->Launch(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(shot->direction.x, 1.0f) << "nothing on the field to aim at";
    const float edge = 0.5f * Morrowcart::SceneController::get_ScreenExtent().x + 32.0f;
    float farthest = 0.0f;
    for (int frame = 0; frame < 400 && shotObject->get_activeSelf(); ++frame)
    {
        RunFrame();
        farthest = shotObject->get_transform()->get_position().x;
    }
    EXPECT_FALSE(shotObject->get_activeSelf());
    EXPECT_GT(farthest, edge);
    EXPECT_EQ(free->GetCount(), 15);

    Morrowcart::DropPool* drops = Morrowcart::DropPool::Instance;
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(drops->free->GetCount(), 80);
    OxlenEngine::GameObject* drop =
        Morrowcart::DropPool::Spawn({10.0f, 20.0f, 0.0f}, OxlenEngine::Quaternion::get_identity());
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(drop->get_activeSelf());
    EXPECT_EQ(drops->active->GetCount(), 1);
}
} // namespace
