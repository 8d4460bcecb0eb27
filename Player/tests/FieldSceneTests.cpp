#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldSetTexts.h"
#include "game/field/FieldShot.h"
#include "game/field/FieldTexts.h"
#include "game/field/HudTexts.h"
#include "game/field/KindSets.h"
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
#include "script_api/format/NumberFormatting.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/InjectedKeys.h"
#include "support/PresentedFrame.h"
#include "support/PropPictureReadBack.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;

// The player on the game's scenes, audio mixed into the capture output only as far as a test pulls it.
class FieldSceneTest : public FullScreenFrames<GameScenesTest>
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
        return StartField(Morrowcart::ValueRecord::MakeKind0(3, 5, 4, 2, Morrowcart::NewString("Road test"),
                                                             20.0f, 2.0f, 0.5f, 6.0f, 7.0f, 1.5f));
    }
    // The field of the record, loaded and started (another than the field before, if any); its timed waves
    // held.
    Morrowcart::FieldController* StartField(Morrowcart::ValueRecord* record,
                                            const Morrowcart::FieldController* before = nullptr)
    {
        Store::EndRun(record, 1);
        Morrowcart::FieldController* field = nullptr;
        for (int frame = 0; frame < 40 && (field == nullptr || field == before || field->startTime == 0.0f);
             ++frame)
        {
            RunFrame();
            field = Morrowcart::FieldController::get_Instance();
        }
        if (field != nullptr)
            HoldFieldWaves(*field);
        return field;
    }
    // Whether the frame shows the goal's flag, of the goal's picture and the sheet's plain cells, around the
    // goal's point.
    static bool ShowsTheGoalFlag(const PresentedFrame& frame, const OxlenEngine::Vector3& at)
    {
        std::vector<KitSheetArea> looks = SheetCells(4,
                                                     [](int32_t cell) {
                                                         return KitSheetTexel{cell * kKitSheetCellSide, 0};
                                                     });
        looks.push_back(KitCellArea(KitScenePictureCorner(ScenePicture::GoalFlag)));
        const auto shownAt = [&](float u, float v) {
            return PixelOverRunView(frame, at.x + (u - 0.5f) * kFieldGoalSide,
                                    at.y + (0.5f - v) * kFieldGoalSide);
        };
        return ClosestSheetPicture(looks, shownAt) == 4;
    }
    // The player's actor stood beside the goal, then a tap on the goal walks it in; the frames run until the
    // goal's object is hidden or the field ends.
    void WalkActorOntoGoal(Morrowcart::FieldController& field)
    {
        WalkActorOnto(field, *field.goalMarker->get_gameObject());
    }
    // The same onto any object of the field: until the object is hidden or the field ends.
    void WalkActorOnto(Morrowcart::FieldController& field, OxlenEngine::GameObject& place)
    {
        OxlenEngine::GameObject* goal = &place;
        const OxlenEngine::Vector3 at = goal->get_transform()->get_position();
        OxlenEngine::Transform* actor = field.player->get_transform();
        actor->set_position({at.x - 120.0f, at.y, actor->get_position().z});
        field.player->target = actor->get_localPosition();
        TouchDispatcher fingers;
        const CGPoint over = RunViewPoints().Over(at.x, at.y);
        fingers.ContactBegan(1, over, Now());
        RunFrame();
        fingers.ContactEnded(1, over, Now());
        for (int frame = 0; frame < 60 && goal->get_activeSelf() && field.get_gameObject()->get_activeSelf();
             ++frame)
            RunFrame();
    }
};

TEST_F(FieldSceneTest, ARunEndedAtTheTitleAfterAFieldWasLeftPlaysInTheFieldOfARecordOutsideAField)
{
    const auto endRun = []
    {
        Store::EndRun(Morrowcart::ValueRecord::MakeKind0(3, 5, 0, 2, Morrowcart::NewString("Road test"),
                                                         20.0f, 2.0f, 0.5f, 6.0f, 7.0f, 1.5f),
                      1);
        return Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName);
    };
    ASSERT_EQ(endRun(), Morrowcart::LookupTexts::kLevelL3);
    for (int frame = 0; frame < 40 && Morrowcart::FieldController::get_Instance() == nullptr; ++frame)
        RunFrame();
    ASSERT_NE(Morrowcart::FieldController::get_Instance(), nullptr);
    ASSERT_TRUE(LoadSceneNamed("Menu"));
    EXPECT_EQ(Morrowcart::FieldController::get_Instance(), nullptr) << "the field went with its level";
    EXPECT_EQ(endRun(), Morrowcart::LookupTexts::kLevelL3);
}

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
    EXPECT_TRUE(Morrowcart::FieldController::AimInputOpen);
    ASSERT_NE(field->player, nullptr);
    EXPECT_EQ(field->player->remainingTargets, field->goalCount + 1);
    ASSERT_NE(Morrowcart::SoundPlayer::instance, nullptr);
    OxlenEngine::AudioSource* music = Morrowcart::SoundPlayer::instance->musicSource;
    ASSERT_NE(field->startClips, nullptr);
    EXPECT_EQ(music->get_clip(), (*field->startClips)[0]);
    EXPECT_TRUE(music->get_isPlaying());

    // The frames run the field until its clock passes the end: a success shows the result panels' object.
    // The event, when the chance gave one, fires once its delay has passed and may move the end.
    for (int frame = 0; frame < 10; ++frame)
        RunFrame();
    EXPECT_TRUE(field->get_gameObject()->get_activeSelf());
    Morrowcart::SceneController::GameTime = field->startTime + field->eventDelay + 0.5f;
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
    // Above the field's placed scenery and items (their free spots keep 50 units from the top).
    const float clear = 0.5f * Morrowcart::SceneController::get_ScreenExtent().y - 25.0f;
    OxlenEngine::GameObject* shotObject =
        Morrowcart::ShotPool::Spawn(0, {0.0f, clear, 0.0f}, OxlenEngine::Quaternion::get_identity());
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
    TapAt(fingers, view.Over(kFieldContinueButton.x, kFieldContinueButton.y));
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

// A kind-0 field from a fixed seed: its two scenery pieces stand at the same free spots on every load of that
// seed and show their terrain's picture there; its drops come one per duration / (goal + 1); its event
// (chance 1) fires in the first frame past start + delay with its music and its banner, which then blinks;
// the field ends by time.
TEST_F(FieldSceneTest, ASeededFieldPlacesItsSceneryDropsOnItsIntervalAndFiresItsEventWhoseBannerBlinks)
{
    // Goal 3, two scenery pieces, level 4, terrain 0, 20 s, base weight 2, chance 1, delay 3 s, extra 30 s,
    // one screen long.
    const auto record = []
    {
        return Morrowcart::ValueRecord::MakeKind0(3, 2, 4, 1, Morrowcart::NewString("Seeded road"), 20.0f,
                                                  2.0f, 1.0f, 3.0f, 30.0f, 1.0f);
    };
    const auto sceneryOf = [](Morrowcart::FieldController& field)
    {
        std::vector<Morrowcart::FieldObstacle*> pieces;
        ScriptingList<Morrowcart::FieldObject*>* listed = field.fieldObjects;
        for (int32_t index = 0; index < listed->GetCount(); ++index)
            if (auto* piece = OxlenEngine::AsInstanceOf<Morrowcart::FieldObstacle>((*listed)[index]))
                pieces.push_back(piece);
        return pieces;
    };
    SeedGlobalRandomState(29);
    Morrowcart::FieldController* first = StartField(record());
    ASSERT_NE(first, nullptr) << console->All();
    std::vector<OxlenEngine::Vector3> drawn;
    for (Morrowcart::FieldObstacle* piece : sceneryOf(*first))
        drawn.push_back(piece->get_transform()->get_position());
    ASSERT_EQ(drawn.size(), 2u);
    // The first field draws nothing more while the second loads.
    first->get_gameObject()->SetActive(false);

    SeedGlobalRandomState(29);
    Morrowcart::FieldController* field = StartField(record(), first);
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_NE(field, first);
    const std::vector<Morrowcart::FieldObstacle*> pieces = sceneryOf(*field);
    ASSERT_EQ(pieces.size(), 2u);
    const float w = Morrowcart::FieldController::HalfFieldWidth();
    const float h = Morrowcart::FieldController::HalfFieldHeight();
    const OxlenEngine::Vector3 actorAt = field->player->get_transform()->get_position();
    for (size_t index = 0; index < pieces.size(); ++index)
    {
        const OxlenEngine::Vector3 at = pieces[index]->get_transform()->get_position();
        EXPECT_FLOAT_EQ(at.x, drawn[index].x) << index;
        EXPECT_FLOAT_EQ(at.y, drawn[index].y) << index;
        EXPECT_GE(at.x, 50.0f - w);
        EXPECT_LE(at.x, w - 50.0f);
        EXPECT_GE(at.y, 110.0f - h);
        EXPECT_LE(at.y, h - 50.0f);
        ASSERT_GT(std::fabs(at.x - actorAt.x) + std::fabs(at.y - actorAt.y), 80.0f)
            << "the seed leaves the actor clear of the scenery";
    }
    const OxlenEngine::Vector3 a = pieces[0]->get_transform()->get_position();
    const OxlenEngine::Vector3 b = pieces[1]->get_transform()->get_position();
    const float reach = pieces[0]->GetRadius() + pieces[1]->GetRadius();
    EXPECT_TRUE(std::fabs(a.x - b.x) > reach || std::fabs(a.y - b.y) > reach) << "the second at a free spot";

    // The frames run on: the first drop comes in the field's first frame, each further one is due one
    // interval after the last; the event fires in the first frame past start + delay.
    const float interval = field->duration / static_cast<float>(field->goalCount + 1);
    const int32_t owed = field->goalCount;
    ASSERT_GE(owed, 2);
    ASSERT_EQ(field->pendingDrops, owed - 1) << "the first drop in the field's first frame";
    std::vector<float> dropTimes{Morrowcart::SceneController::GameTime};
    float firedAt = -1.0f;
    float frameBeforeFiring = -1.0f;
    const auto noteFrame = [&](float before, bool firedBefore)
    {
        const float clock = Morrowcart::SceneController::GameTime;
        const int32_t pending = owed - static_cast<int32_t>(dropTimes.size());
        EXPECT_GE(field->pendingDrops, pending - 1) << "at most one drop a frame";
        if (field->pendingDrops < pending)
            dropTimes.push_back(clock);
        if (!firedBefore && field->eventFired)
        {
            firedAt = clock;
            frameBeforeFiring = before;
        }
    };
    {
        const float before = Morrowcart::SceneController::GameTime;
        const PresentedFrame placed(&RunFrame);
        ASSERT_TRUE(placed.decoded) << console->All();
        noteFrame(before, false);
        const auto fieldCorner = [](int32_t picture)
        { return KitFieldPictureCorner(static_cast<FieldPicture>(picture)); };
        for (Morrowcart::FieldObstacle* piece : pieces)
        {
            const OxlenEngine::Vector3 at = piece->get_transform()->get_position();
            const auto shownAt = [&](float u, float v)
            {
                return PixelOverRunView(placed, at.x + (u - 0.5f) * kFieldScenerySide,
                                        at.y + (0.5f - v) * kFieldScenerySide);
            };
            EXPECT_EQ(ClosestSheetPicture(SheetCells(kKitFieldPictureCount, fieldCorner), shownAt),
                      static_cast<int32_t>(kFieldSceneryPictures[piece->terrainTagA]))
                << at.x << ", " << at.y;
        }
        // The field's own pieces: the delivery point a trading post, the supply pickup a sack of goods, the
        // trap a steel trap, waiting before its delay has passed.
        const struct
        {
            const char* name;
            float side;
            KitSheetArea picture;
        } fieldPieces[] = {
            {"Delivery Point", kFieldSetCellSide,
             KitCellArea(KitPropPictureCorner(PropPicture::DeliveryPost))},
            {"Supply Pickup", kFieldItemSide, KitCellArea(KitPictureCorner(KitPicture::Goods))},
            {"Trap", kFieldItemSide, KitCellArea(KitPropPictureCorner(PropPicture::Trap))},
        };
        std::vector<KitSheetArea> candidates = PropPicturesAndPlainCells();
        candidates.push_back(KitCellArea(KitPictureCorner(KitPicture::Goods)));
        for (const auto& piece : fieldPieces)
        {
            OxlenEngine::GameObject* shown = OxlenEngine::GameObject::Find(Morrowcart::NewString(piece.name));
            ASSERT_NE(shown, nullptr) << piece.name;
            const OxlenEngine::Vector3 at = shown->get_transform()->get_position();
            const int32_t closest = ShownOverRunView(placed, candidates, at.x, at.y, piece.side, piece.side);
            ASSERT_GE(closest, 0) << piece.name;
            EXPECT_EQ(candidates[static_cast<size_t>(closest)].x, piece.picture.x) << piece.name;
            EXPECT_EQ(candidates[static_cast<size_t>(closest)].row, piece.picture.row) << piece.name;
        }
    }
    for (int frame = 0; frame < 400 && (field->pendingDrops > 0 || !field->eventFired); ++frame)
    {
        const float before = Morrowcart::SceneController::GameTime;
        const bool firedBefore = field->eventFired;
        RunFrame();
        ASSERT_TRUE(field->get_gameObject()->get_activeSelf()) << "the field still plays";
        noteFrame(before, firedBefore);
    }
    ASSERT_EQ(static_cast<int32_t>(dropTimes.size()), owed);
    for (size_t index = 1; index < dropTimes.size(); ++index)
    {
        const float gap = dropTimes[index] - dropTimes[index - 1];
        EXPECT_GT(gap, interval) << index;
        EXPECT_LE(gap, interval + 0.125f + 1e-3f) << index;
    }
    ASSERT_GT(firedAt, 0.0f);
    EXPECT_GT(firedAt, field->startTime + field->eventDelay);
    EXPECT_LE(frameBeforeFiring, field->startTime + field->eventDelay);
    EXPECT_TRUE(field->eventAHappened != field->eventBHappened) << "event A or B";
    OxlenEngine::AudioSource* music = Morrowcart::SoundPlayer::instance->musicSource;
    EXPECT_EQ(music->get_clip(), field->eventClip);
    EXPECT_FALSE(field->statusText->get_gameObject()->get_activeSelf());
    ASSERT_EQ(field->activeBanner, field->bannerA);

    // The banner blinks every blink interval: shown, its yellow strip drawn, then hidden, then shown again.
    HoldFieldWaves(*field);
    OxlenEngine::GameObject* banner = field->bannerA->get_gameObject();
    const OxlenEngine::Vector3 bannerAt = banner->get_transform()->get_position();
    std::vector<float> switches;
    int32_t shownFrames = 0;
    int32_t hiddenFrames = 0;
    bool shown = banner->get_activeSelf();
    for (int frame = 0; frame < 40; ++frame)
    {
        const PresentedFrame presented(&RunFrame);
        ASSERT_TRUE(presented.decoded);
        const bool drawn =
            Near(PixelOverRunView(presented, bannerAt.x, bannerAt.y), KitCellColour(kFieldBannerCell));
        EXPECT_EQ(drawn, banner->get_activeSelf()) << frame;
        (banner->get_activeSelf() ? shownFrames : hiddenFrames) += 1;
        if (banner->get_activeSelf() != shown)
        {
            shown = banner->get_activeSelf();
            switches.push_back(Morrowcart::SceneController::GameTime);
        }
    }
    ASSERT_GE(switches.size(), 3u);
    for (size_t index = 1; index < switches.size(); ++index)
        EXPECT_NEAR(switches[index] - switches[index - 1], field->blinkInterval + 0.125f, 0.126f) << index;
    EXPECT_GT(shownFrames, 0);
    EXPECT_GT(hiddenFrames, 0);

    // The end by time shows the haul.
    Morrowcart::SceneController::GameTime = field->endTime + 0.5f;
    RunFrame();
    EXPECT_FALSE(field->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(field->hud->haulPanel->get_activeSelf());
}

// The menu key (Escape) pauses the road through its pause hook: its bars go, its clock and music stop and the
// pause menu shows; the menu's resume button, tapped, plays the field on.
TEST_F(FieldSceneTest, TheMenuKeyPausesTheRoadAndThePauseMenusResumeButtonPlaysItOn)
{
    Morrowcart::FieldController* field = StartField();
    ASSERT_NE(field, nullptr) << console->All();
    Morrowcart::FieldPauseHook* hook = Morrowcart::FieldPauseHook::get_Instance();
    ASSERT_NE(hook, nullptr);
    OxlenEngine::GameObject* bars = hook->fieldUi;
    ASSERT_TRUE(bars->get_activeSelf());
    OxlenEngine::AudioSource* music = Morrowcart::SoundPlayer::instance->musicSource;
    ASSERT_TRUE(music->get_isPlaying());

    InjectKey(SDL_KEYDOWN, SDLK_ESCAPE);
    RunFrame();
    InjectKey(SDL_KEYUP, SDLK_ESCAPE);
    RunFrame();
    EXPECT_FALSE(bars->get_activeSelf());
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::get_RateFactor(), 0.0f);
    OxlenEngine::GameObject* menu = Morrowcart::SceneController::get_UiRoot();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->get_activeSelf());
    EXPECT_FALSE(music->get_isPlaying());
    const float paused = Morrowcart::SceneController::GameTime;
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::GameTime, paused) << "the field's clock stands still";
    EXPECT_TRUE(field->get_gameObject()->get_activeSelf());

    TouchDispatcher fingers;
    const CGPoint button = RunViewPoints().Over(kPauseResumeButton.x, kPauseResumeButton.y);
    fingers.ContactBegan(1, button, Now());
    RunFrame();
    fingers.ContactEnded(1, button, Now());
    RunFrame();
    EXPECT_TRUE(bars->get_activeSelf());
    EXPECT_FALSE(menu->get_activeSelf());
    EXPECT_FLOAT_EQ(Morrowcart::SceneController::get_RateFactor(), 1.0f);
    EXPECT_TRUE(music->get_isPlaying());
    RunFrame();
    EXPECT_GT(Morrowcart::SceneController::GameTime, paused);
}
TEST_F(FieldSceneTest, AKind13FieldCountsDownItsSecondsOverTheViewFromTheSetItPutsPlayerBAt)
{
    // Goal 3, level 4, a field of 20 s.
    Morrowcart::FieldController* field = StartField(Morrowcart::ValueRecord::Make(
        13, 3, 0, 4, 2, Morrowcart::NewString("Road test"), 20.0f, 2.0f, 0.0f, 6.0f, 7.0f, 1.0f));
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_EQ(field->areaKind, 13);
    Morrowcart::CountdownText* countdown = field->kind13Set;
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->get_transform()->get_parent(), field->get_transform());
    const OxlenEngine::Vector3 start = countdown->startPoint->get_transform()->get_position();
    const OxlenEngine::Vector3 player = field->player->get_transform()->get_position();
    EXPECT_NEAR(player.x, start.x, 1.0f);
    EXPECT_NEAR(player.y, start.y, 1.0f);

    // White pixels along the countdown's line.
    const auto whitePixels = [&](const PresentedFrame& frame)
    {
        const float pixelsPerUnit = static_cast<float>(frame.height) / kRunViewHeight;
        const auto column = [&](float x)
        { return static_cast<int32_t>(static_cast<float>(frame.width) * 0.5f + x * pixelsPerUnit); };
        const auto row = [&](float y)
        { return static_cast<int32_t>(static_cast<float>(frame.height) * 0.5f - y * pixelsPerUnit); };
        int32_t white = 0;
        for (int32_t y = row(kFieldCountdownPosition.y); y < row(kFieldCountdownPosition.y - 24.0f); ++y)
            for (int32_t x = column(kFieldCountdownPosition.x);
                 x < column(kFieldCountdownPosition.x + 300.0f); ++x)
            {
                const Rgb pixel = frame.At(x, y);
                white += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
            }
        return white;
    };
    const auto shown = [&]
    {
        return std::string(Morrowcart::FieldSetTexts::kCountdownPrefix) +
               OxlenEngine::FormatSingle(field->endTime - Morrowcart::SceneController::GameTime,
                                         Morrowcart::FieldSetTexts::kCountdownFormat);
    };
    const PresentedFrame counting(&RunFrame);
    ASSERT_TRUE(counting.decoded) << console->All();
    EXPECT_EQ(Morrowcart::Utf8(countdown->text->get_Text()), shown());
    EXPECT_EQ(Morrowcart::Utf8(countdown->text->get_Text()),
              std::string(Morrowcart::FieldSetTexts::kCountdownPrefix) + "20");

    Morrowcart::SceneController::GameTime = field->endTime - 7.2f;
    RunFrame();
    EXPECT_EQ(Morrowcart::Utf8(countdown->text->get_Text()),
              std::string(Morrowcart::FieldSetTexts::kCountdownPrefix) + "7");
    countdown->text->get_gameObject()->SetActive(false);
    const PresentedFrame hidden(&RunFrame);
    ASSERT_TRUE(hidden.decoded);
    EXPECT_GT(whitePixels(counting), 100) << "the countdown's text drawn";
    EXPECT_LT(whitePixels(hidden), whitePixels(counting) / 10) << "the white is the countdown's";
}

// A kind-7 field places its set, which is its goal, toward the far end (one screen long: in view), lists it
// among the field's objects and shows it in the run's stage look, beside its extra object; the actor walked
// onto the goal ends the field as won, or, under the parcel offer's area text, hides the goal and tells so.
TEST_F(FieldSceneTest, AKind7FieldsGoalShowsInTheStagesLookAndTheActorReachingItEndsTheFieldOrRevealsIt)
{
    struct GoalCase
    {
        std::string_view areaText;
        bool ends;
    };
    const GoalCase cases[] = {{"Road test", true}, {Morrowcart::FieldTexts::kGoalRevealAreaText, false}};
    constexpr int32_t kStage = 2;
    const Morrowcart::FieldController* before = nullptr;
    for (const GoalCase& goalCase : cases)
    {
        SCOPED_TRACE(std::string(goalCase.areaText));
        Store::StageIndex = kStage;
        // Level 0, terrain 1, 40 s, no events, one screen long.
        Morrowcart::FieldController* field =
            StartField(Morrowcart::ValueRecord::Make(7, 0, 0, 0, 1,
                                                     Morrowcart::NewString(std::string(goalCase.areaText)),
                                                     40.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.0f),
                       before);
        ASSERT_NE(field, nullptr) << console->All();
        ASSERT_EQ(field->areaKind, 7);
        before = field;
        Morrowcart::FieldObject* goal = field->goalMarker;
        ASSERT_NE(goal, nullptr) << console->All();
        EXPECT_EQ(goal->get_transform()->get_parent(), field->get_transform());
        bool listed = false;
        for (int32_t index = 0; index < field->fieldObjects->GetCount(); ++index)
            listed = listed || (*field->fieldObjects)[index] == goal;
        EXPECT_TRUE(listed);
        ASSERT_NE(field->kind7Extra, nullptr);
        EXPECT_TRUE(field->kind7Extra->get_activeSelf());

        const OxlenEngine::Vector3 at = goal->get_transform()->get_position();
        const PresentedFrame shown(&RunFrame);
        ASSERT_TRUE(shown.decoded);
        EXPECT_TRUE(ShowsTheGoalFlag(shown, at)) << "the stage's look";
        EXPECT_EQ(ShownProp(shown, kFieldKind7ExtraPosition.x, kFieldKind7ExtraPosition.y, kFieldSetCellSide),
                  PropIndex(PropPicture::CourseSign))
            << "the extra object, a signpost along the course";

        WalkActorOntoGoal(*field);
        if (goalCase.ends)
        {
            EXPECT_FALSE(field->get_gameObject()->get_activeSelf()) << console->All();
            EXPECT_TRUE(field->hud->kind7WonPanel->get_activeSelf());
            continue;
        }
        ASSERT_TRUE(field->get_gameObject()->get_activeSelf()) << console->All();
        EXPECT_FALSE(goal->get_gameObject()->get_activeSelf());
        EXPECT_EQ(Morrowcart::Utf8(field->statusText->get_Text()), Morrowcart::FieldTexts::kGoalReachedText);
        const PresentedFrame revealed(&RunFrame);
        ASSERT_TRUE(revealed.decoded);
        EXPECT_FALSE(ShowsTheGoalFlag(revealed, at)) << "the goal gone";
        field->get_gameObject()->SetActive(false);
    }
}

// The guided practice (practice step 81) turns any field into its kind-7 field: the practice set with its
// goal, five of the first practice obstacle and one of the second; the actor walked onto the goal ends the
// practice and the run scene loads.
TEST_F(FieldSceneTest, TheGuidedPracticesFieldStandsItsObstaclesAndItsGoalEndsThePractice)
{
    SeatWellParty();
    Store::ScriptedRun = true;
    Store::ScriptedStep = 81;
    Morrowcart::FieldController* field = StartField();
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_EQ(field->areaKind, 7);
    ASSERT_NE(field->goalMarker, nullptr);
    int32_t obstaclesA = 0;
    int32_t obstaclesB = 0;
    OxlenEngine::Transform* parent = field->get_transform();
    for (int32_t index = 0; index < parent->get_childCount(); ++index)
    {
        const std::string name = Morrowcart::Utf8(parent->GetChild(index)->get_gameObject()->get_name());
        obstaclesA += name.starts_with("Practice Obstacle A") ? 1 : 0;
        obstaclesB += name.starts_with("Practice Obstacle B") ? 1 : 0;
    }
    EXPECT_EQ(obstaclesA, 5);
    EXPECT_EQ(obstaclesB, 1);

    // The goal stands beyond the view's right edge: taps near that edge walk the actor on while the field
    // scrolls, until the actor meets the goal, which ends the practice and loads the run scene.
    const auto onTheRun = []
    {
        return Morrowcart::Utf8(OxlenEngine::Application::get_loadedLevelName()) ==
               Morrowcart::RunTexts::kRunScene;
    };
    TouchDispatcher fingers;
    const CGPoint nearTheEdge =
        RunViewPoints().Over(500.0f, field->goalMarker->get_transform()->get_position().y);
    for (int tap = 0; tap < 12 && Store::ScriptedStep == 81; ++tap)
    {
        fingers.ContactBegan(1, nearTheEdge, Now());
        RunFrame();
        fingers.ContactEnded(1, nearTheEdge, Now());
        for (int frame = 0; frame < 20 && Store::ScriptedStep == 81; ++frame)
            RunFrame();
    }
    EXPECT_EQ(Store::ScriptedStep, 9) << console->All();
    for (int frame = 0; frame < 30 && !onTheRun(); ++frame)
        RunFrame();
    EXPECT_TRUE(onTheRun()) << Morrowcart::Utf8(OxlenEngine::Application::get_loadedLevelName());
}

// A kind-15 field under the parcel offer's area text, which has no clock: the actor walked onto its goal
// hides the goal and shows the drawn variant's red reward, apart from it, and the field plays on; walked on
// to the reward, the field is won on the kind-15 panel.
TEST_F(FieldSceneTest, AKind15FieldsGoalRevealsTheRewardAndTheRewardReachedWinsTheField)
{
    SeedGlobalRandomState(11);
    Morrowcart::FieldController* field = StartField(Morrowcart::ValueRecord::Make(
        15, 0, 0, 0, 1, Morrowcart::NewString(std::string(Morrowcart::FieldTexts::kGoalRevealAreaText)), 0.0f,
        0.0f, 0.0f, 5.0f, 35.0f, 1.0f));
    ASSERT_NE(field, nullptr) << console->All();
    ASSERT_EQ(field->areaKind, 15);
    ASSERT_NE(field->goalMarker, nullptr);
    OxlenEngine::GameObject* reward = field->kind15Set->chosenB;
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->get_activeSelf());
    const OxlenEngine::Vector3 at = reward->get_transform()->get_position();
    const OxlenEngine::Vector3 goalAt = field->goalMarker->get_transform()->get_position();
    EXPECT_GT(OxlenEngine::Vector3::Distance(at, goalAt), kFieldGoalSide) << "the reward stands apart";

    const PresentedFrame covered(&RunFrame);
    ASSERT_TRUE(covered.decoded);
    EXPECT_TRUE(ShowsTheGoalFlag(covered, goalAt)) << "the goal";
    EXPECT_FALSE(Near(PixelOverRunView(covered, at.x, at.y), KitCellColour(kFieldTrapCell)))
        << "no reward yet";

    WalkActorOntoGoal(*field);
    ASSERT_TRUE(field->get_gameObject()->get_activeSelf()) << console->All();
    EXPECT_FALSE(field->goalMarker->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(reward->get_activeSelf());
    const PresentedFrame revealed(&RunFrame);
    ASSERT_TRUE(revealed.decoded);
    EXPECT_TRUE(Near(PixelOverRunView(revealed, at.x, at.y), KitCellColour(kFieldTrapCell)))
        << "the red reward";
    for (int frame = 0; frame < 8; ++frame)
        RunFrame();
    ASSERT_TRUE(field->get_gameObject()->get_activeSelf()) << "the field waits for the reward";

    WalkActorOnto(*field, *reward);
    EXPECT_FALSE(field->get_gameObject()->get_activeSelf()) << console->All();
    EXPECT_TRUE(field->hud->kind15WonPanel->get_activeSelf());
}
} // namespace
