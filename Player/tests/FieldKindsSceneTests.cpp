#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/AimingActor.h"
#include "game/field/BossBody.h"
#include "game/field/CatchableCreature.h"
#include "game/field/ChaseRunner.h"
#include "game/field/ClimbRace.h"
#include "game/field/CrossingWalker.h"
#include "game/field/DriftObstacle.h"
#include "game/field/DropSpawner.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldZones.h"
#include "game/field/HazardZone.h"
#include "game/field/Kind19Set.h"
#include "game/field/KindSets.h"
#include "game/field/LivesHud.h"
#include "game/field/LurkingSpawner.h"
#include "game/field/MemberLossHandler.h"
#include "game/field/RunnerVariants.h"
#include "game/field/SideCharger.h"
#include "game/field/SlideInMover.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/field/SpriteBlinker.h"
#include "game/field/StageDecor.h"
#include "game/field/ThreeStageTarget.h"
#include "game/field/ToughBody.h"
#include "game/field/WalkerBody.h"
#include "game/field/WanderingTarget.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/objects/HandleCasts.h"
#include "support/BossShots.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/InjectedKeys.h"
#include "support/LabelFaults.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPixels.h"
#include "support/ScriptedFieldFixture.h"
#include "support/SheetPictureReadBack.h"
#include "tools/datafolder/FieldKindPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using Morrowcart::DirectionalActor;
using Morrowcart::FieldController;

// The player on the game's scenes with the field's view and fingers, a party of five, every draw seeded,
// played by the scripted fields' fingers and keys.
class FieldKindsSceneTest : public ScriptedFieldPlay<SeededFieldScene<21>>
{
protected:
    // The field of a record of the kind (goal 3, scenery 5, level 2, terrain 1, of the seconds, no event),
    // handed on by the run's end as the run flow does, loaded and started (another than the field before, if
    // any).
    FieldController* StartField(int32_t kind, const FieldController* before = nullptr, float seconds = 20.0f)
    {
        // Between fields the run's scene stands, as the result panel's continue leaves it.
        Morrowcart::SceneController::set_CurrentLevelName(Morrowcart::NewString("Run"));
        Store::EndRun(Morrowcart::ValueRecord::Make(kind, 3, 5, 2, 1, Morrowcart::NewString("Kind test"),
                                                    seconds, 2.0f, 0.0f, 6.0f, 7.0f, 1.5f),
                      1);
        FieldController* field = nullptr;
        for (int frame = 0; frame < 40 && (field == nullptr || field == before || field->startTime == 0.0f);
             ++frame)
        {
            RunFrame();
            field = FieldController::get_Instance();
        }
        return field;
    }

    // The field's clock set past its event's delay, and a frame: the kinds of a fixed event fire it.
    static void PassTheEventDelay(const FieldController& field)
    {
        Morrowcart::SceneController::GameTime = field.startTime + field.eventDelay + 0.5f;
        RunFrame();
    }

    // The nearest runner of the field to player one's actor that is still to be caught, or none.
    static Morrowcart::ChaseRunner* NearestRunner(const FieldController& field)
    {
        const api::Vector3 from = field.player->get_transform()->get_position();
        Morrowcart::ChaseRunner* nearest = nullptr;
        float nearestDistance = 0.0f;
        for (int32_t index = 0; index < field.fieldObjects->GetCount(); ++index)
        {
            auto* runner = api::AsInstanceOf<Morrowcart::ChaseRunner>((*field.fieldObjects)[index]);
            if (runner == nullptr || runner->defeated || !runner->get_isActiveAndEnabled())
                continue;
            const float distance = api::Vector3::Distance(from, runner->get_transform()->get_position());
            if (nearest == nullptr || distance < nearestDistance)
            {
                nearest = runner;
                nearestDistance = distance;
            }
        }
        return nearest;
    }

    // Player one's actor shoots at the field's runners until the check holds or the field ends (at most the
    // shots): each time bar A is full and no runner holds the actor a finger lands on the actor, drags 48
    // units in four steps toward the nearest runner where it stands at each step, and lifts; the shot flies
    // through the field's colliders.
    void ShootTheRunnersUntil(FieldController& field, const std::function<bool()>& done, int shots = 24)
    {
        api::GameObject& fieldObject = *field.get_gameObject();
        auto& actor = *api::AsInstanceOf<Morrowcart::AimingActor>(field.player);
        for (int shot = 0; shot < shots && fieldObject.get_activeSelf() && !done(); ++shot)
        {
            RunFramesUntil(
                [&] { return (FieldController::BarAFull && !actor.frozen) || !fieldObject.get_activeSelf(); },
                400);
            Morrowcart::ChaseRunner* runner = NearestRunner(field);
            if (!fieldObject.get_activeSelf() || runner == nullptr)
                break;
            const api::Vector3 from = actor.get_transform()->get_position();
            CGPoint at = view->Over(from.x, from.y);
            fingers.ContactBegan(2, at, Now());
            RunFrame();
            for (int step = 1; step <= 4; ++step)
            {
                // Toward where the runner stands now: the drag's sum, from the actor, is the last step's.
                const api::Vector3 to = runner->get_transform()->get_position();
                const float along = 12.0f * static_cast<float>(step) /
                                    std::max(std::hypot(to.x - from.x, to.y - from.y), 1.0f);
                at = view->Over(from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along);
                fingers.ContactMoved(2, at, Now());
                RunFrame();
            }
            fingers.ContactEnded(2, at, Now());
            RunFramesUntil([&] { return runner->defeated || !fieldObject.get_activeSelf(); }, 30);
        }
    }
};

// The shown panel of the result screen, or none.
api::GameObject* ShownPanel(const Morrowcart::FieldHud& hud)
{
    for (api::GameObject* panel :
         {hud.practicePanel, hud.haulPanel, hud.failedHaulPanel, hud.kind11WonPanel, hud.kind11LostPanel,
          hud.wonPanelA, hud.lostPanelB, hud.kind8LostPanel, hud.kind5LostPanel, hud.kind7WonPanel,
          hud.kind15WonPanel, hud.kind19WonPanel, hud.kind20WonPanel, hud.kind20NextPanel, hud.routeWonPanel,
          hud.lossesPanel, hud.kind13Panel, hud.lostPanelC})
        if (panel != nullptr && panel->get_activeSelf())
            return panel;
    return nullptr;
}

// The texts a player reads on the panel's own labels.
std::string ShownPanelWords(api::GameObject& panel)
{
    std::string words;
    for (const ShownLabel& shown : ShownLabels())
        if (shown.label->get_transform()->get_parent() == panel.get_transform())
            words += shown.text;
    return words;
}

// How a kind's field is brought to its end.
enum class FieldEnd
{
    // Its clock: past its event's delay (the kinds of a fixed event fire it, which may move the end), then
    // past its end.
    Clock,
    // Kind 17's event gives the player a goal of four catches, and takes the clock away: player one's
    // actor shoots the runners down.
    EventCatches,
    // Kind 18's event sends the boss, and takes the clock away: player one's actor shoots it in its attacks,
    // and its last wound wins the field, which goes on to the run's event.
    BossDefeat,
    // The kind-19 sequence has no clock: player B's strokes turn the rotor and player two's partner shoots
    // the targets down in each of its three rounds.
    Rounds,
    // The climb race has no clock: taps on its control climb to the top, and the closing ends the field.
    ClimbTaps,
};

// The first awake behaviour of the class below the field: in the sets it placed or on its players.
using PlacedPiece = api::MonoBehaviour* (*)(FieldController&);
template <typename Behaviour> api::MonoBehaviour* InField(FieldController& field)
{
    return field.GetComponentInChildren<Behaviour>();
}

// The kind's own piece (the behaviour its set-up placed or took as the field's player), its end and the
// further pieces its set holds.
struct KindPiece
{
    int32_t kind;
    std::function<api::MonoBehaviour*(const FieldController&)> piece;
    FieldEnd end;
    std::vector<PlacedPiece> placed = {};
};

// The field's boss, once event D has sent it.
Morrowcart::BossBody* FieldBoss(const FieldController& field)
{
    for (int32_t index = 0; index < field.fieldObjects->GetCount(); ++index)
        if (auto* boss = api::AsInstanceOf<Morrowcart::BossBody>((*field.fieldObjects)[index]))
            return boss;
    return nullptr;
}

TEST_F(FieldKindsSceneTest, EveryAreaKindOfAFieldStartsItsPiecesAwakeAndReachesItsEndOnItsResultPanel)
{
    const auto player = [](const FieldController& field) -> api::MonoBehaviour* { return field.player; };
    const FieldEnd clock = FieldEnd::Clock;
    const KindPiece kinds[] = {
        {0, player, clock},
        {1, [](const FieldController& field) -> api::MonoBehaviour* { return field.livesHud; }, clock},
        {4, player, clock},
        {5, [](const FieldController& field) -> api::MonoBehaviour* { return field.kind5Set; }, clock},
        {6, player, clock},
        {7,
         [](const FieldController& field) -> api::MonoBehaviour* { return field.goalMarker; },
         clock,
         {&InField<Morrowcart::HazardZone>, &InField<Morrowcart::HazardArea>,
          &InField<Morrowcart::FieldMarkerA>, &InField<Morrowcart::StartleZone>,
          &InField<Morrowcart::DefeatZone>, &InField<Morrowcart::SpriteBlinker>,
          &InField<Morrowcart::SpriteResetTarget>, &InField<Morrowcart::StageDecor>}},
        {8, [](const FieldController& field) -> api::MonoBehaviour* { return field.kind8Set; }, clock},
        {9, [](const FieldController& field) -> api::MonoBehaviour* { return field.kind9Set; }, clock},
        {11, [](const FieldController& field) -> api::MonoBehaviour* { return field.kind11Set; }, clock},
        {12,
         [](const FieldController& field) -> api::MonoBehaviour* { return field.kind12Set; },
         clock,
         {&InField<Morrowcart::WalkerBody>, &InField<Morrowcart::MemberLossHandler>,
          &InField<Morrowcart::LurkingSpawner>}},
        {13, [](const FieldController& field) -> api::MonoBehaviour* { return field.kind13Set; }, clock},
        {15, [](const FieldController& field) -> api::MonoBehaviour* { return field.kind15Set; }, clock},
        {16, [](const FieldController& field) -> api::MonoBehaviour* { return field.kind16Set; }, clock},
        {17, player, FieldEnd::EventCatches},
        {18, player, FieldEnd::BossDefeat},
        {19, [](const FieldController& field) -> api::MonoBehaviour* { return field.kind19Set; },
         FieldEnd::Rounds},
        {20, [](const FieldController& field) -> api::MonoBehaviour* { return field.kind20Runner; },
         FieldEnd::ClimbTaps},
    };
    // The shots of kind 17's catches and of the kind-19 rounds spend the store's ammunition.
    Store::set_Supply8(60);
    const FieldController* before = nullptr;
    for (const KindPiece& row : kinds)
    {
        SCOPED_TRACE(row.kind);
        FieldController* field = StartField(row.kind, before);
        ASSERT_NE(field, nullptr) << console->All();
        ASSERT_NE(field, before) << "a field of its own";
        before = field;
        ASSERT_EQ(field->areaKind, row.kind);
        api::MonoBehaviour* piece = row.piece(*field);
        ASSERT_NE(piece, nullptr) << console->All();
        EXPECT_TRUE(piece->get_isActiveAndEnabled());
        for (size_t index = 0; index < row.placed.size(); ++index)
        {
            api::MonoBehaviour* placed = row.placed[index](*field);
            ASSERT_NE(placed, nullptr) << "placed piece " << index;
            EXPECT_TRUE(placed->get_isActiveAndEnabled()) << "placed piece " << index;
        }
        for (int frame = 0; frame < 5; ++frame)
            RunFrame();
        EXPECT_TRUE(field->get_gameObject()->get_activeSelf()) << console->All();
        EXPECT_EQ(LabelFaultsShownNow(), "") << "the field's texts read as they should";
        switch (row.end)
        {
        case FieldEnd::Rounds:
            EXPECT_EQ(field->duration, 0.0f);
            EXPECT_TRUE(WinTheKind19Field(*field)) << console->All();
            EXPECT_EQ(field->kind19Set->knockDowns, 3);
            break;
        case FieldEnd::ClimbTaps:
            EXPECT_EQ(field->duration, 0.0f);
            ASSERT_TRUE(TapTheClimbToTheTop(*field->kind20Runner)) << console->All();
            RunFramesUntil([&] { return !field->get_gameObject()->get_activeSelf(); }, 400);
            EXPECT_TRUE(field->hud->kind20WonPanel->get_activeSelf()) << console->All();
            break;
        case FieldEnd::EventCatches:
            PassTheEventDelay(*field);
            ASSERT_TRUE(field->eventCHappened);
            ShootTheRunnersUntil(*field, [] { return false; });
            EXPECT_EQ(field->player->collectCount, field->player->collectGoal) << console->All();
            break;
        case FieldEnd::BossDefeat:
        {
            PassTheEventDelay(*field);
            ASSERT_TRUE(field->eventDHappened);
            Morrowcart::BossBody* boss = FieldBoss(*field);
            ASSERT_NE(boss, nullptr);
            auto* actor = api::AsInstanceOf<Morrowcart::AimingActor>(field->player);
            ASSERT_NE(actor, nullptr);
            // The runners leave, so that none holds the actor; in each attack the boss comes to on its own
            // clock the actor's shot wounds it, until it falls.
            HoldFieldWaves(*field);
            const auto ended = [&] { return !field->get_gameObject()->get_activeSelf(); };
            for (int wound = 0; wound < 4 && !ended(); ++wound)
            {
                ASSERT_TRUE(RunFramesUntil([&] { return boss->state == Morrowcart::BossState::Attack; }, 200))
                    << "wound " << wound << console->All();
                const int32_t hitPoints = boss->hitPoints;
                ShootTheBossFromTheLeft(*view, fingers, actor, boss, &RunFrame, &Now);
                ASSERT_TRUE(RunFramesUntil([&] { return ended() || boss->hitPoints < hitPoints; }, 12))
                    << "wound " << wound << console->All();
                RunFramesUntil([&] { return ended() || boss->state != Morrowcart::BossState::Attack; }, 200);
            }
            break;
        }
        case FieldEnd::Clock:
            PassTheEventDelay(*field);
            Morrowcart::SceneController::GameTime = field->endTime + 1.0f;
            RunFrame();
            break;
        }
        EXPECT_FALSE(field->get_gameObject()->get_activeSelf()) << "the field ended";
        if (row.end == FieldEnd::BossDefeat)
        {
            ASSERT_NE(Store::OutcomeRecord, nullptr);
            EXPECT_EQ(Store::OutcomeRecord->Kind, 2)
                << "a won boss field goes on to the run's event, no panel";
            EXPECT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::LookupTexts::kLevelL1; }))
                << "the event's level loads";
            continue;
        }
        ASSERT_NE(field->hud, nullptr);
        EXPECT_TRUE(field->hud->get_gameObject()->get_activeSelf());
        api::GameObject* panel = ShownPanel(*field->hud);
        ASSERT_NE(panel, nullptr) << console->All();
        RunFrame();
        EXPECT_FALSE(ShownPanelWords(*panel).empty()) << "the panel says how the field ended";
        // An achievement's popup may be flying in over the field's texts: the panel's own texts are checked.
        EXPECT_EQ(LabelFaultsShownNow().find("Field Hud/"), std::string::npos)
            << "the panel's texts read as they should: " << LabelFaultsShownNow();
    }
}

// Whether the object carries the behaviour.
template <typename Behaviour> bool Carries(api::GameObject& sent)
{
    return sent.GetComponent<Behaviour>() != nullptr;
}

// The pointer kinds' waves send in their own creatures, each of them awake: kind 12 watched runners after
// player B, kind 13 wandering targets, kind 16 every prefab of its pool (drift obstacles, catchable
// creatures, tough bodies and crossing walkers).
TEST_F(FieldKindsSceneTest, ThePointerKindsWavesSendTheirCreaturesOntoTheField)
{
    using Sent = bool (*)(api::GameObject&);
    const struct
    {
        int32_t kind;
        std::vector<Sent> creatures;
    } kinds[] = {
        {12, {&Carries<Morrowcart::WatchedRunner>}},
        {13, {&Carries<Morrowcart::WanderingTarget>}},
        {16,
         {&Carries<Morrowcart::DriftObstacle>, &Carries<Morrowcart::CatchableCreature>,
          &Carries<Morrowcart::ToughBody>, &Carries<Morrowcart::CrossingWalker>}},
    };
    const FieldController* before = nullptr;
    for (const auto& row : kinds)
    {
        SCOPED_TRACE(row.kind);
        // A long field: the waves come one interval apart.
        FieldController* field = StartField(row.kind, before, 1000.0f);
        ASSERT_NE(field, nullptr) << console->All();
        before = field;
        std::vector<bool> seen(row.creatures.size(), false);
        for (int wave = 0; wave < 30 && std::count(seen.begin(), seen.end(), true) < std::ssize(seen); ++wave)
        {
            Morrowcart::SceneController::GameTime = field->nextSpawnTime + 0.1f;
            RunFrame();
            RunFrame();
            for (int32_t index = 0; index < field->fieldObjects->GetCount(); ++index)
            {
                Morrowcart::FieldObject* listed = (*field->fieldObjects)[index];
                if (listed == nullptr || !listed->get_isActiveAndEnabled())
                    continue;
                for (size_t creature = 0; creature < row.creatures.size(); ++creature)
                    if (row.creatures[creature](*listed->get_gameObject()))
                        seen[creature] = true;
            }
        }
        for (size_t creature = 0; creature < seen.size(); ++creature)
            EXPECT_TRUE(seen[creature]) << "creature " << creature << console->All();
        EXPECT_TRUE(field->get_gameObject()->get_activeSelf()) << console->All();
    }
}
// The kind-12 walker strides after player B, and once it reaches player B's catch zone the field is lost on
// its result panel.
TEST_F(FieldKindsSceneTest, AKind12WalkerThatReachesPlayerBLosesTheField)
{
    FieldController* field = StartField(12, nullptr, 1000.0f);
    ASSERT_NE(field, nullptr) << console->All();
    auto* walker = field->GetComponentInChildren<Morrowcart::WalkerBody>();
    ASSERT_NE(walker, nullptr);
    api::Transform* walkerPlace = walker->get_transform();
    api::Transform* playerPlace = field->playerObjectB->get_transform();
    const auto distance = [&]
    { return api::Vector3::Distance(walkerPlace->get_position(), playerPlace->get_position()); };
    const float before = distance();
    for (int frame = 0; frame < 40; ++frame)
        RunFrame();
    ASSERT_TRUE(field->get_gameObject()->get_activeSelf()) << console->All();
    EXPECT_LT(distance(), before) << "the walker strides toward player B";

    walkerPlace->set_position(playerPlace->get_position());
    for (int frame = 0; frame < 3 && field->get_gameObject()->get_activeSelf(); ++frame)
        RunFrame();
    EXPECT_FALSE(field->get_gameObject()->get_activeSelf()) << "the field ended";
    EXPECT_NE(ShownPanel(*field->hud), nullptr) << console->All();
}

// A runner that touches the kind-7 course's hazard area takes the dropper, which drops a pooled object below
// it under the field.
TEST_F(FieldKindsSceneTest, ARunnerTouchingTheKind7HazardAreaDropsBelowItself)
{
    FieldController* field = StartField(7, nullptr, 1000.0f);
    ASSERT_NE(field, nullptr) << console->All();
    Morrowcart::ChaseRunner* runner = nullptr;
    for (int wave = 0; wave < 10 && runner == nullptr; ++wave)
    {
        Morrowcart::SceneController::GameTime = field->nextSpawnTime + 0.1f;
        RunFrame();
        for (int32_t index = 0; index < field->fieldObjects->GetCount() && runner == nullptr; ++index)
            runner = api::AsInstanceOf<Morrowcart::ChaseRunner>((*field->fieldObjects)[index]);
    }
    ASSERT_NE(runner, nullptr) << "a wave sent a runner" << console->All();
    auto* area = field->GetComponentInChildren<Morrowcart::HazardArea>();
    ASSERT_NE(area, nullptr);
    const int32_t childrenBefore = field->get_transform()->get_childCount();
    runner->get_transform()->set_position(area->get_transform()->get_position());
    RunFrame();
    RunFrame();
    auto* dropper = runner->GetComponentInChildren<Morrowcart::DropSpawner>();
    ASSERT_NE(dropper, nullptr) << console->All();
    EXPECT_TRUE(dropper->get_isActiveAndEnabled());
    EXPECT_EQ(dropper->source, runner);
    Morrowcart::SceneController::GameTime += dropper->maxDelay + 1.0f;
    RunFrame();
    EXPECT_GT(field->get_transform()->get_childCount(), childrenBefore) << "a drop lies below the runner";
}

// Event A's freezing runner comes onto the kind-4 field unlinked from its event, as event C's runners do in
// kind 17: shot down by player one's actor, it counts as the actor's catch.
TEST_F(FieldKindsSceneTest, AKind4EventRunnerShotDownCountsForPlayerOnesActor)
{
    FieldController* field = StartField(4, nullptr, 1000.0f);
    ASSERT_NE(field, nullptr) << console->All();
    Store::set_Supply8(20);
    // The waves' runners leave, so that the shots go at the event's runner.
    HoldFieldWaves(*field);
    PassTheEventDelay(*field);
    ASSERT_TRUE(field->eventAHappened);
    ASSERT_NE(NearestRunner(*field), nullptr) << "the event sent its runner";
    DirectionalActor& actor = *field->player;
    ShootTheRunnersUntil(*field, [&] { return actor.collectCount > 0; });
    EXPECT_EQ(actor.collectCount, 1) << console->All();
}
} // namespace

// The tests of FieldKindsSceneTest that read the presented frame: the default screen, multisampled.
using FieldKindsPixelTest = FullScreenFrames<FieldKindsSceneTest>;

// Player two's partner, called by right Shift, rides beside player B in the pointer kinds with its box on,
// overlapping player B's own collider: once player B has stepped to where the pointer left it, it stands
// there.
TEST_F(FieldKindsPixelTest, PlayerTwosPartnerRidingBesidePlayerBLeavesItWhereItStands)
{
    const FieldController* before = nullptr;
    for (const int32_t kind : {12, 16})
    {
        FieldController* field = StartField(kind, before, 1000.0f);
        ASSERT_NE(field, nullptr) << kind << console->All();
        InjectKey(SDL_KEYDOWN, SDLK_RSHIFT);
        RunFrame();
        InjectKey(SDL_KEYUP, SDLK_RSHIFT);
        ASSERT_TRUE(field->partnerObject->get_activeSelf()) << kind;
        ASSERT_EQ(field->partnerObject->get_transform()->get_parent(), field->playerObjectB->get_transform());
        // Player B's own steps to where the pointer left it, until a frame leaves it in place.
        api::Transform* playerB = field->playerObjectB->get_transform();
        for (int frame = 0; frame < 40; ++frame)
        {
            const api::Vector3 was = playerB->get_position();
            RunFrame();
            if (api::Vector3::Distance(playerB->get_position(), was) < 0.01f)
                break;
        }
        const api::Vector3 standing = playerB->get_position();
        for (int frame = 0; frame < 24; ++frame)
        {
            RunFrame();
            EXPECT_LT(api::Vector3::Distance(playerB->get_position(), standing), 0.5f)
                << "kind " << kind << ", frame " << frame;
        }
        before = field;
    }
}

namespace
{
// The kit sheet's areas a field piece may show: the field kinds' pictures, then the field's bodies and
// things, the sequence's target, the dead member's grave and the sheet's four plain cells, so that a piece
// still drawn as a plain colour reads as none of the pictures.
std::vector<KitSheetArea> FieldPieceCandidates()
{
    std::vector<KitSheetArea> candidates;
    for (int32_t picture = 0; picture < kFieldKindPictureCount; ++picture)
        candidates.push_back(KitCellArea(FieldKindPictureCorner(static_cast<FieldKindPicture>(picture))));
    for (int32_t picture = 0; picture < kKitFieldPictureCount; ++picture)
        candidates.push_back(KitCellArea(KitFieldPictureCorner(static_cast<FieldPicture>(picture))));
    candidates.push_back(KitCellArea(KitPictureCorner(KitPicture::Target)));
    candidates.push_back(KitCellArea(KitPropPictureCorner(PropPicture::MemberDead)));
    for (int32_t cell = 0; cell < 4; ++cell)
        candidates.push_back(KitCellArea(KitPlainCellCorner(cell)));
    return candidates;
}

constexpr int32_t CandidateOf(FieldKindPicture picture)
{
    return static_cast<int32_t>(picture);
}
constexpr int32_t CandidateOf(FieldPicture picture)
{
    return kFieldKindPictureCount + static_cast<int32_t>(picture);
}
constexpr int32_t kTargetCandidate = kFieldKindPictureCount + kKitFieldPictureCount;
constexpr int32_t kMemberDeadCandidate = kTargetCandidate + 1;

// The pictures a piece's looks run over: the first and the count after it.
std::vector<int32_t> CandidatesFrom(FieldKindPicture first, int32_t count)
{
    std::vector<int32_t> indices;
    for (int32_t step = 0; step < count; ++step)
        indices.push_back(CandidateOf(FieldKindPictureAfter(first, step)));
    return indices;
}
} // namespace

// Each field kind's own pieces show their pictures, read back from the frame: the piece, woken and stood
// still in a clear place of the view, is compared with the sheet's pictures and its plain cells.
TEST_F(FieldKindsPixelTest, EachKindsOwnPiecesShowTheirPicturesInTheField)
{
    using Morrowcart::Kind19Set;
    struct Piece
    {
        const char* name;
        std::function<api::GameObject*(FieldController&)> find;
        float side;
        std::vector<int32_t> pictures;
    };
    const auto child = [](auto* component)
    { return component != nullptr ? component->get_gameObject() : static_cast<api::GameObject*>(nullptr); };
    const auto sequence = [](FieldController& field) -> Kind19Set& { return *field.kind19Set; };
    const auto pooled = [](FieldController& field, int32_t index)
    { return api::CastTo<api::GameObject>(api::Object::Instantiate((*field.poolPrefabs)[index])); };
    const struct
    {
        int32_t kind;
        std::vector<Piece> pieces;
    } rows[] = {
        {7,
         {{"smouldering fire",
           [&](FieldController& f) { return child(f.GetComponentInChildren<Morrowcart::HazardZone>()); },
           56.0f, CandidatesFrom(FieldKindPicture::Smoulder0, 4)},
          {"thorns",
           [&](FieldController& f) { return child(f.GetComponentInChildren<Morrowcart::HazardArea>()); },
           56.0f,
           {CandidateOf(FieldKindPicture::Thorns)}},
          {"fence",
           [&](FieldController& f) { return child(f.GetComponentInChildren<Morrowcart::FieldMarkerA>()); },
           56.0f,
           {CandidateOf(FieldKindPicture::Fence)}},
          {"nest",
           [&](FieldController& f) { return child(f.GetComponentInChildren<Morrowcart::StartleZone>()); },
           56.0f,
           {CandidateOf(FieldKindPicture::Nest)}},
          {"board",
           [&](FieldController& f)
           { return child(f.GetComponentInChildren<Morrowcart::SpriteResetTarget>()); },
           56.0f, CandidatesFrom(FieldKindPicture::Board0, 4)},
          {"stake",
           [&](FieldController& f) { return child(f.GetComponentInChildren<Morrowcart::StageDecor>()); },
           56.0f, CandidatesFrom(FieldKindPicture::Stake1, 4)}}},
        {12,
         {{"raider",
           [&](FieldController& f) { return child(f.GetComponentInChildren<Morrowcart::WalkerBody>()); },
           48.0f, CandidatesFrom(FieldKindPicture::Raider0, 4)},
          {"lurking bush",
           [&](FieldController& f) { return child(f.GetComponentInChildren<Morrowcart::LurkingSpawner>()); },
           48.0f, CandidatesFrom(FieldKindPicture::Rustle0, 8)}}},
        {19,
         {{"nugget",
           [&](FieldController& f) { return sequence(f).shownObjectA; },
           40.0f,
           {CandidateOf(FieldKindPicture::Nugget)}},
          {"hook",
           [&](FieldController& f) { return sequence(f).attachedObject; },
           40.0f,
           {CandidateOf(FieldKindPicture::Hook)}},
          {"chest",
           [&](FieldController& f) { return sequence(f).finalObject; },
           40.0f,
           {CandidateOf(FieldKindPicture::Chest)}},
          {"crank",
           [&](FieldController& f) { return sequence(f).rotor; },
           40.0f,
           {CandidateOf(FieldKindPicture::Crank)}},
          {"ram",
           [&](FieldController& f) { return child((*sequence(f).hiddenItems)[0]); },
           40.0f,
           {CandidateOf(FieldKindPicture::Ram)}},
          {"bottle",
           [&](FieldController& f) { return child(sequence(f).stageObjectA); },
           80.0f,
           {CandidateOf(FieldKindPicture::Bottle)}},
          {"hit target",
           [&](FieldController& f) { return child(sequence(f).hitTarget); },
           80.0f,
           {kTargetCandidate}},
          {"boulder",
           [&](FieldController& f) { return sequence(f).liftedObject; },
           40.0f,
           {CandidateOf(FieldKindPicture::Boulder)}}}},
        // The pool's creatures, each a copy of its prefab (the pool's second to fourth): the goose, the boar
        // (its puff between puffs the transparent cell) and the raider crossing the field.
        {16,
         {{"goose",
           [&](FieldController& f) { return pooled(f, 1); },
           48.0f,
           {CandidateOf(FieldKindPicture::Goose)}},
          {"boar",
           [&](FieldController& f) { return pooled(f, 2); },
           48.0f,
           {CandidateOf(FieldKindPicture::Boar)}},
          {"crossing raider",
           [&](FieldController& f) { return pooled(f, 3); },
           48.0f,
           {CandidateOf(FieldKindPicture::Raider0)}}}},
        // The climb race once for each piece: its pursuer below soon catches the climber stood low.
        {20,
         {{"climber", [&](FieldController& f) { return f.kind20Runner->climber; }, 48.0f,
           CandidatesFrom(FieldKindPicture::Climber0, 4)}}},
        {20,
         {{"loss marker",
           [&](FieldController& f) { return (*f.kind20Runner->lossMarkers)[0]; },
           32.0f,
           {kMemberDeadCandidate}}}},
    };
    constexpr float kShowX = 0.0f;
    constexpr float kShowY = -200.0f;
    const std::vector<KitSheetArea> candidates = FieldPieceCandidates();
    // The climb race shows a loss marker for each life lost before it.
    Morrowcart::SceneController::LifeLossCount = 4;
    const FieldController* before = nullptr;
    for (const auto& row : rows)
    {
        FieldController* field = StartField(row.kind, before, 1000.0f);
        ASSERT_NE(field, nullptr) << row.kind << console->All();
        before = field;
        HoldFieldWaves(*field);
        for (const Piece& piece : row.pieces)
        {
            api::GameObject* shown = piece.find(*field);
            ASSERT_NE(shown, nullptr) << piece.name;
            // The piece, woken and kept still (a body does not walk), stands at the place; once read back it
            // leaves the view.
            shown->SetActive(true);
            if (auto* body = shown->GetComponent<Morrowcart::FieldBody>())
                body->set_enabled(false);
            shown->get_transform()->set_position({kShowX, kShowY, -2.0f});
            const PresentedFrame frame(&RunFrame);
            ASSERT_TRUE(frame.decoded) << console->All();
            const int32_t seen =
                ClosestSheetPicture(candidates,
                                    [&](float u, float v) {
                                        return PixelOverRunView(frame, kShowX + (u - 0.5f) * piece.side,
                                                                kShowY + (0.5f - v) * piece.side);
                                    });
            EXPECT_NE(std::find(piece.pictures.begin(), piece.pictures.end(), seen), piece.pictures.end())
                << "kind " << row.kind << ", the " << piece.name << " shows candidate " << seen;
            shown->get_transform()->set_position({kShowX, kShowY + 2000.0f, 0.0f});
        }
    }
}
