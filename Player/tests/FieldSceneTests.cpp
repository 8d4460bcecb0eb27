#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/field/HudTexts.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/audio/Audio.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPoints.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// The main road: from the run scene a kind-0 outcome by its name loads "Road", whose 40 s end by time shows
// the haul on the result screen; its continue button, tapped, loads the run scene again. The tracker's three
// haul goals are active in the endless mode.
TEST_F(FieldSceneTest, TheRoadsHaulIsShownBookedAndHeardAndItsContinueButtonLeadsBackToTheRun)
{
    Store::SetMemberName(Morrowcart::NewString("Ada"), 0);
    Store::StartOption = 1;
    Store::ScriptedRun = false;
    Store::EntryIndex = 1;
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::RunTexts::kRunScene), true);
    for (int frame = 0; frame < 40 && Morrowcart::RunController::get_Instance() == nullptr; ++frame)
        RunFrame();
    ASSERT_NE(Morrowcart::RunController::get_Instance(), nullptr) << console->All();

    Store::SetOutcomeByName(Morrowcart::NewString("Wayside"));
    Morrowcart::FieldController* field = nullptr;
    for (int frame = 0; frame < 80 && (field == nullptr || field->startTime == 0.0f); ++frame)
    {
        RunFrame();
        field = Morrowcart::FieldController::get_Instance();
    }
    ASSERT_NE(field, nullptr) << console->All();
    EXPECT_EQ(Morrowcart::Utf8(OxlenEngine::Application::get_loadedLevelName()),
              Morrowcart::LookupTexts::kLevelL3);
    HoldFieldWaves(*field);
    EXPECT_EQ(field->areaKind, 0);
    EXPECT_FLOAT_EQ(field->endTime - field->startTime, 40.0f);
    Morrowcart::FieldHud* hud = field->hud;
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->get_gameObject()->get_activeSelf());

    // The haul goals 34, 36 and 35 active, far from their targets; what the field gathered.
    Morrowcart::ProgressTracker* tracker = Morrowcart::ProgressTracker::get_Instance();
    ASSERT_NE(tracker, nullptr);
    Store::RunMode = true;
    Store::StoreIntB = 0;
    const int32_t goalIds[] = {34, 36, 35};
    for (int32_t slot = 0; slot < 3; ++slot)
    {
        auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
        goal->id = goalIds[slot];
        goal->target = 1000.0f;
        Morrowcart::ProgressEntry* entry = (*tracker->entries)[slot];
        entry->goal = goal;
        entry->id = goal->id;
        entry->count = 0;
    }
    field->tallies = Morrowcart::FieldTallies{60, 2, 3, 1};
    Store::Supply2 = 10;
    Store::Supply9 = 0;
    Store::Supply12 = 0;
    Store::Supply3 = 0;
    OxlenEngine::GameObject* drop =
        Morrowcart::DropPool::Spawn({10.0f, 20.0f, 0.0f}, OxlenEngine::Quaternion::get_identity());
    ASSERT_NE(drop, nullptr);

    // The text's line at kFieldHudTextPosition: the white pixels there before and after the end.
    const RunViewPoints view;
    const auto whitePixels = [&](const PresentedFrame& frame)
    {
        const float pixelsPerUnit = static_cast<float>(frame.height) / kRunViewHeight;
        const auto column = [&](float x)
        { return static_cast<int32_t>(static_cast<float>(frame.width) * 0.5f + x * pixelsPerUnit); };
        const auto row = [&](float y)
        { return static_cast<int32_t>(static_cast<float>(frame.height) * 0.5f - y * pixelsPerUnit); };
        int32_t white = 0;
        for (int32_t y = row(kFieldHudTextPosition.y); y < row(kFieldHudTextPosition.y - 24.0f); ++y)
            for (int32_t x = column(kFieldHudTextPosition.x); x < column(kFieldHudTextPosition.x + 300.0f);
                 ++x)
            {
                const Rgb pixel = frame.At(x, y);
                white += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
            }
        return white;
    };
    const PresentedFrame playing(&RunFrame);
    ASSERT_TRUE(playing.decoded) << console->All();
    Morrowcart::SceneController::GameTime = field->endTime - 0.5f;
    RunFrame();
    EXPECT_TRUE(field->get_gameObject()->get_activeSelf()) << "not yet at 40 s";

    Morrowcart::SceneController::GameTime = field->endTime + 0.5f;
    const PresentedFrame ended(&RunFrame);
    ASSERT_TRUE(ended.decoded);
    EXPECT_FALSE(field->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(hud->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(hud->haulPanel->get_activeSelf());
    EXPECT_EQ(Morrowcart::Utf8(hud->haulText->get_Text()),
              "You gathered 60. Also 3 hides, 2 herbs and 1 trinkets.");
    EXPECT_GT(whitePixels(ended), whitePixels(playing) + 100) << "the haul's text drawn";
    EXPECT_EQ(Store::Supply2, 70);
    EXPECT_EQ(Store::Supply9, 3);
    EXPECT_EQ(Store::Supply12, 2);
    EXPECT_EQ(Store::Supply3, 1);
    const int32_t expectedCounts[] = {60, 3, 2};
    for (int32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ((*tracker->entries)[slot]->count, expectedCounts[slot]) << goalIds[slot];
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString(Morrowcart::ProgressTexts::kGoalsKey),
              std::optional<std::string>("60,3,2,0,0,"));
    // The success clip's tone (C5) is heard alone: the left channel crosses zero about 2 × 523 times a
    // second, where the failure's (D3) or the field's music (A3) would cross it less than half as often.
    std::vector<float> mix(4096 * 2);
    GetAudioManager().GetFMODSystem()->pullOutput(mix.data(), 4096);
    EXPECT_GT(CaptureAudio::Loudest(mix), 0.1f) << "the success clip heard";
    int32_t crossings = 0;
    for (size_t frame = 1; frame < 4096; ++frame)
        crossings += (mix[2 * frame - 2] < 0.0f) != (mix[2 * frame] < 0.0f) ? 1 : 0;
    int rate = 0;
    GetAudioManager().GetFMODSystem()->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_GT(rate, 0);
    const double seconds = 4096.0 / static_cast<double>(rate);
    EXPECT_NEAR(crossings / seconds, 2.0 * 523.25, 100.0);

    // More frames book nothing more.
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_EQ(Store::Supply2, 70);
    EXPECT_EQ((*tracker->entries)[0]->count, 60);

    TouchDispatcher fingers;
    const CGPoint button = view.Over(kFieldContinueButton.x, kFieldContinueButton.y);
    fingers.ContactBegan(1, button, Now());
    RunFrame();
    fingers.ContactEnded(1, button, Now());
    RunFrame();
    EXPECT_FALSE(drop->get_activeSelf()) << "the drop back in its pool";
    bool backOnTheRun = false;
    for (int frame = 0; frame < 120 && !backOnTheRun; ++frame)
    {
        RunFrame();
        backOnTheRun = Morrowcart::Utf8(OxlenEngine::Application::get_loadedLevelName()) ==
                       Morrowcart::RunTexts::kRunScene;
    }
    EXPECT_TRUE(backOnTheRun) << Morrowcart::Utf8(OxlenEngine::Application::get_loadedLevelName());
}
} // namespace
