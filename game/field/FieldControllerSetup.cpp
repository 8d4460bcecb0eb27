// The field's set-up in Start: the area record, the player, the set-up by area kind, banners and music.
#include "Platform/script_runtime/Registration.h"
#include "game/field/ClimbRace.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
#include "game/field/Kind19Set.h"
#include "game/field/KindSets.h"
#include "game/field/LivesHud.h"
#include "game/field/SlideInMover.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/field/ThrowerBody.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/audio/Audio.h"
#include "script_api/cameras/Camera.h"
#include "script_api/math/Quaternion.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Morrowcart
{
namespace
{
// Both practice steps in Start write this into the store's supply, replacing the count that was
// there.
constexpr int32_t kSetupPracticeSupply = 999;
constexpr int32_t kSetupSearchStep = 1;
constexpr int32_t kSetupGuideStep = 81;
// The player's speed in the kinds whose player is the pointer-steered actor of a set.
constexpr float kSetupSetPlayerSpeed = 150.0f;
// The kind-19 camera clears nothing: the scene behind stays.
constexpr int32_t kSetupNoClear = 4;

void SetupDeactivate(OxlenEngine::Component* component)
{
    Required(component)->get_gameObject()->SetActive(false);
}

void SetupClearText(SpriteUI::SpriteText* text)
{
    Required(text)->set_Text(NewString(""));
}

void SetupMovePlayer(DirectionalActor* actor, OxlenEngine::Vector3 position)
{
    Required(actor)->get_transform()->set_localPosition(position);
}
// The player moves to the start point; its move target stays.
void SetupMovePlayerTo(DirectionalActor* actor, OxlenEngine::GameObject* startPoint)
{
    // World positions are used because the player and the start point need not share a parent.
    Required(actor)->get_transform()->set_position(Required(startPoint)->get_transform()->get_position());
}
// The player stands at the start point with its move target there.
void SetupPutPlayerAt(DirectionalActor* actor, OxlenEngine::GameObject* startPoint)
{
    OxlenEngine::Transform* placed = Required(actor)->get_transform();
    placed->set_position(Required(startPoint)->get_transform()->get_position());
    // The target is in local coordinates while the placing is in world ones, so it is read back
    // from the transform, after the move. Read earlier, it would be the old spot and the player
    // would have a way to walk.
    actor->target = placed->get_localPosition();
}
} // namespace

// Picks the index into the time-of-day texts. The tests run in order, so a later one relies on the
// hours already taken: "hour <= 10" there means 8 to 10. Hour 2 gives 0, hour 5 gives 1, hour 9
// gives 2 and hour 12 gives 3.
int32_t FieldController::TimeOfDayIndex(int32_t hour)
{
    if (hour < 4 || hour > 22)
        return 0;
    if (hour <= 7 || (hour >= 19 && hour <= 21))
        return 1;
    if (hour <= 10 || hour == 16 || hour == 17)
        return 2;
    return 3;
}

// Scales by 0.5 plus the distance from noon over 12, then truncates. A count of 10 gives 5 at hour
// 12, 7 at hour 9 (7.5 cut), 10 at hour 6 and 15 at hour 0. A count of 1 at noon becomes 0, so
// callers must cope with zero.
int32_t FieldController::ScaleByHour(int32_t count)
{
    const float hour = static_cast<float>(GameStateStore::get_StoreIntC());
    const float amount = static_cast<float>(count);
    return static_cast<int32_t>(amount + amount * (std::fabs(hour - 12.0f) / 12.0f - 0.5f));
}

int32_t FieldController::RollDropCount(int32_t count)
{
    const int32_t roll = OxlenEngine::Random::RandomRangeInt(0, 2);
    const int32_t levelNumber = GameStateStore::EffectiveStartOption();
    // At level number 1 the count stays or grows by one. A count of 5 at level number 3 gives 3 or
    // 4, and a count of 1 at level number 4 would give -2 or -1 and is lifted to 1.
    return std::max(1, count + roll - levelNumber + 1);
}

// Sets the field up in a fixed order: the store's record first, since the kind and duration decide
// the rest, then the player, then what the kind needs, then banner and music. The player-B kinds
// are handled in SetUpPlayerBKind and the others in SetUpByKind; no kind has a case in both.
void FieldController::Start()
{
    // Read once, so that the start time and the end time are counted from the same moment.
    const float clock = SceneController::GameTime;
    // The position has to be remembered before StartMusic at the end of this method can change the
    // track.
    if (Utf8(OxlenEngine::Application::get_loadedLevelName()) == FieldTexts::kMusicKeepingScene)
        Required(RunController::get_Instance())->RememberMusicPosition();
    // The hour's text goes in first because the set-up of many kinds, and a scripted run, clears
    // it again further down. Written later, it would reappear in those fields.
    ScriptingString* timeText =
        NewString(FieldTexts::kTimeOfDayTexts[TimeOfDayIndex(GameStateStore::StoreIntC)]);
    Required(statusText)->set_Text(timeText);
    SetupDeactivate(practiceHintC);

    // The two practice steps put their own record in the store, so both tests must precede
    // ApplyAreaRecord. A step can match only one of them, and each test that fails hides its own
    // hint; in an ordinary field both are hidden.
    if (GameStateStore::ScriptedStep == kSetupSearchStep)
    {
        GameStateStore::Supply8 = kSetupPracticeSupply;
        GameStateStore::OutcomeRecord = ValueRecord::MakeKind9(
            0, 0, 0, 0, NewString(FieldTexts::kPracticeRecordText), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    }
    else
        SetupDeactivate(practiceHintA);
    if (GameStateStore::ScriptedStep == kSetupGuideStep)
    {
        GameStateStore::Supply8 = kSetupPracticeSupply;
        GameStateStore::OutcomeRecord =
            ValueRecord::MakeKind7(0, 12, 0, 1, NewString(FieldTexts::kPracticeGuideRecordText), 0.0f, 0.0f,
                                   0.0f, 5.0f, 35.0f, 1.5f);
    }
    else
        SetupDeactivate(practiceGuide);

    if (GameStateStore::OutcomeRecord != nullptr)
        ApplyAreaRecord(GameStateStore::OutcomeRecord);
    // Uses the duration as it stands after the record is applied: clock 12 and duration 60 give
    // 72. Kinds 19 and 20 set the duration to 0 later and leave this value unused by the time-up
    // test.
    endTime = clock + duration;
    SetupDeactivate(bannerA);
    SetupDeactivate(bannerB);
    // Helper and partner start switched off; HandleActionButton is what brings them in during
    // play.
    Required(helperObject)->SetActive(false);
    Required(partnerObject)->SetActive(false);

    if (!UsesPlayerB())
        SetUpPlayerA();
    else
    {
        Required(playerObjectA)->SetActive(false);
        player = Required(playerObjectB)->GetComponent<DirectionalActor>();
        SetUpPlayerBKind();
    }
    // TickEvents counts the event's delay from this time.
    startTime = clock;
    // The total is the upper end of the weighted draw, so it must match the list. It is summed
    // before SetUpByKind because kind 1 already places its owed drops there.
    totalWeight = 0.0f;
    for (int32_t index = 0; index < Required(weightedPrefabs)->GetCount(); ++index)
        totalWeight += Required((*weightedPrefabs)[index])->weight;
    SetUpByKind();
    ChooseBanner();
    StartMusic();
}

// Prepares the fields played with player A. It must run before SetUpByKind, which uses the player
// and adds to the list made here.
void FieldController::SetUpPlayerA()
{
    OxlenEngine::Transform* own = get_transform();
    OxlenEngine::Vector3 position = own->get_localPosition();
    // Moves the controller left by half a field width, so that its local x of 0 lies at the view's
    // left edge: from 0 with a half width of 480 it goes to -480. The shift is relative, so a
    // second run would move it again.
    position.x -= HalfFieldWidth();
    own->set_localPosition(position);
    Required(playerObjectB)->SetActive(false);
    player = Required(playerObjectA)->GetComponent<DirectionalActor>();
    fieldObjects = script_runtime::New<ScriptingList<FieldObject*>>();
    // The flags are static and outlive a controller, so each player-A field sets them anew. Both
    // start as full, the state FillBars otherwise reaches by filling.
    BarAFull = true;
    BarBFull = true;
    if (GameStateStore::ScriptedRun)
    {
        SetupClearText(supplyText);
        SetupClearText(statusText);
    }
    else
    {
        const std::string supply =
            std::string(FieldTexts::kSupplyLabel) + std::to_string(GameStateStore::Supply8);
        Required(supplyText)->set_Text(NewString(supply));
    }
}

// Makes the display on the first request and hands out the same one afterwards. It works on the
// live controller, so one must exist.
LivesHud* FieldController::GetLivesHud()
{
    FieldController* field = Required(Instance);
    if (!OxlenEngine::Object::op_Implicit(field->livesHud))
    {
        OxlenEngine::GameObject* copy = OxlenEngine::Object::Instantiate(Required(field->livesHudPrefab));
        field->livesHud = copy->GetComponent<LivesHud>();
        copy->get_transform()->SetParent(field->get_transform());
    }
    return field->livesHud;
}

OxlenEngine::GameObject* FieldController::PlaceSet(OxlenEngine::GameObject* prefab)
{
    auto* copy = OxlenEngine::Object::Instantiate(Required(prefab));
    OxlenEngine::Transform* transform = copy->get_transform();
    // The prefab's own depth is saved before the parent changes and written back with x and y at
    // 0. A prefab at (30, 40, -5) ends at (0, 0, -5) under the controller.
    const float depth = transform->get_localPosition().z;
    transform->SetParent(get_transform(), false);
    transform->set_localPosition(OxlenEngine::Vector3{0.0f, 0.0f, depth});
    return copy;
}

// Needs the player at its start position and the goal marker set, so kind 7 calls it last.
void FieldController::PlacePracticeFinish()
{
    // The offset is taken in world space: a player at (-480, 0) puts the finish at (-380, 100).
    const OxlenEngine::Vector3 at = Required(player)->get_transform()->get_position();
    auto* finish = OxlenEngine::CastTo<OxlenEngine::GameObject>(OxlenEngine::Object::InstantiatePlaced(
        Required(finishPrefab), OxlenEngine::Vector3{at.x + 100.0f, at.y + 100.0f, 0.0f},
        OxlenEngine::Quaternion::get_identity()));
    auto* thrower = Required(finish->GetComponent<ThrowerBody>());
    // The speed is copied once; a later change of the player's speed does not reach the finish.
    thrower->speed = player->speed;
    thrower->FollowObject(Required(goalMarker));
    Required(finish->GetComponent<OxlenEngine::Collider>())->set_enabled(true);
    finish->get_transform()->SetParent(get_transform());
}

// Gives the player as many targets as there are drops owed, with the first drop due at once. The
// goal count must be final before the call. Kind 13 and the kinds with rolled drops set these
// fields themselves because their two numbers differ or are zero.
void FieldController::HandOverGoal()
{
    Required(player)->remainingTargets = goalCount;
    pendingDrops = goalCount;
    nextDropTime = SceneController::GameTime;
}

void FieldController::SetUpPlayerBKind()
{
    const float clock = SceneController::GameTime;
    // The added one keeps level 0 from dividing by zero. An amount of 40 gives 40 seconds at level
    // 0 and 8 at level 4.
    const auto byLevel = [this](float amount) { return amount / static_cast<float>(level + 1); };
    switch (areaKind)
    {
    case 5:
        kind5Set = Required(PlaceSet(kind5SetPrefab)->GetComponent<SlideInSet>());
        SetupPutPlayerAt(player, kind5Set->startPoint);
        // Spreads one wave per level evenly over the field's time: duration 60 at level 6 gives
        // one every 10 seconds.
        spawnInterval = duration / static_cast<float>(level);
        spawnBudget = level;
        nextSpawnTime = clock + 5.0f;
        HandOverGoal();
        SetupClearText(statusText);
        break;
    case 12:
        kind12Set = Required(PlaceSet(kind12SetPrefab)->GetComponent<ClearableLink>());
        // This set has no separate start point; the player stands on its link object.
        SetupPutPlayerAt(player, OxlenEngine::CastTo<OxlenEngine::GameObject>(Required(kind12Set->link)));
        spawnInterval = byLevel(40.0f);
        Required(player)->collectGoal = level;
        spawnBudget = level;
        nextSpawnTime = clock + 1.0f;
        HandOverGoal();
        player->speed = kSetupSetPlayerSpeed;
        SetupClearText(statusText);
        break;
    case 13:
        kind13Set = Required(PlaceSet(kind13SetPrefab)->GetComponent<CountdownText>());
        SetupPutPlayerAt(player, kind13Set->startPoint);
        spawnInterval = byLevel(10.0f);
        Required(player)->collectGoal = level;
        spawnBudget = 999;
        nextSpawnTime = clock + 1.0f;
        score = 0;
        // The goal is kept aside here while the player's targets and the owed drops are set to 0,
        // so this kind starts with no drops due.
        startGoalCount = goalCount;
        player->remainingTargets = 0;
        pendingDrops = 0;
        nextDropTime = clock;
        player->speed = kSetupSetPlayerSpeed;
        SetupClearText(statusText);
        break;
    case 16:
    {
        const int32_t levelNumber = GameStateStore::EffectiveStartOption();
        // The level number chosen for the run sets the amount, and the field's own level then
        // divides it. Level number 2 at field level 5 gives 30 / 6 = 5 seconds between waves. Any
        // number other than 1, 2 or 3 uses 20.
        const float perLevel = levelNumber == 1   ? 35.0f
                               : levelNumber == 2 ? 30.0f
                               : levelNumber == 3 ? 25.0f
                                                  : 20.0f;
        kind16Set = Required(PlaceSet(kind16SetPrefab)->GetComponent<SlideInMover>());
        SetupPutPlayerAt(player, kind16Set->startPoint);
        spawnInterval = byLevel(perLevel);
        Required(player)->collectGoal = level;
        spawnBudget = level * 100;
        nextSpawnTime = clock + 1.0f;
        HandOverGoal();
        player->speed = kSetupSetPlayerSpeed;
        SetupClearText(statusText);
        break;
    }
    case 19:
    {
        OxlenEngine::Transform* mirrored = playerObjectB->get_transform();
        OxlenEngine::Vector3 scale = mirrored->get_localScale();
        // Mirrors player B by flipping the sign of its x scale. Running this twice on the same
        // object would turn it back.
        scale.x = -scale.x;
        mirrored->set_localScale(scale);
        Required(Required(SceneController::get_MainObject())->GetComponent<OxlenEngine::Camera>())
            ->set_clearFlags(static_cast<OxlenEngine::CameraClearFlags>(kSetupNoClear));
        kind19Set = Required(PlaceSet(kind19SetPrefab)->GetComponent<Kind19Set>());
        SetupPutPlayerAt(player, kind19Set->startPoint);
        Required(player)->collectGoal = level;
        spawnBudget = level * 100;
        nextSpawnTime = clock + 1.0f;
        HandOverGoal();
        player->speed = kSetupSetPlayerSpeed;
        // The end time is already computed, but a field without a duration does not end by time,
        // so this switches the time limit off.
        duration = 0.0f;
        SetupClearText(statusText);
        SetupDeactivate(conditionBar);
        break;
    }
    default:
        break;
    }
}

void FieldController::SetUpByKind()
{
    const float clock = SceneController::GameTime;
    const auto byLevel = [this](float amount) { return amount / static_cast<float>(level + 1); };
    const OxlenEngine::Vector3 origin{0.0f, 0.0f, 0.0f};
    switch (areaKind)
    {
    case 0:
    case 4:
    case 6:
    case 17:
        // The level is scaled first because interval and budget come from it. Level 10 at midday
        // becomes 5, so a duration of 60 gives a wave every 10 seconds and a budget of 5.
        level = ScaleByHour(level);
        spawnInterval = byLevel(duration);
        spawnBudget = level;
        goalCount = RollDropCount(goalCount);
        // The player gets one target more than the drops owed: a rolled goal of 4 gives 5 targets
        // and 4 drops. HandOverGoal would make them equal.
        Required(player)->remainingTargets = goalCount + 1;
        pendingDrops = goalCount;
        nextDropTime = clock;
        SetupMovePlayer(player, origin);
        eventAHappened = eventBHappened = eventCHappened = eventDHappened = false;
        PlaceScenery();
        break;
    case 1:
        spawnInterval = 5.0f;
        spawnBudget = level;
        // With the loss flag set, the player goes on from the saved count, while the owed drops
        // are still the full goal.
        Required(player)->remainingTargets =
            SceneController::FieldLossFlag ? SceneController::ResumeCount : goalCount;
        pendingDrops = goalCount;
        player->mode = 0;
        // The display must exist before its respawn marker is read below.
        livesHud = GetLivesHud();
        // The player stands at the respawn marker (its target there too, whenever its own start ran).
        player->get_transform()->set_position(
            Required(livesHud->respawnMarker)->get_transform()->get_position());
        player->target = player->get_transform()->get_localPosition();
        SetupClearText(statusText);
        RefreshCarryDisplay(0);
        PlaceScenery();
        // Places all owed drops now instead of one by one, so the owed count has to be set above.
        SpawnPendingDrops();
        SpawnBonus(3);
        break;
    case 7:
    {
        level = ScaleByHour(level);
        spawnInterval = byLevel(40.0f);
        spawnBudget = level;
        Required(player)->mode = 0;
        SetupMovePlayer(player, origin);
        OxlenEngine::GameObject* setPrefab =
            GameStateStore::ScriptedRun ? kind7PracticeSetPrefab : kind7SetPrefab;
        // The field starts half a width left of the world's origin, so this is 200 before its
        // right end. With length 3000 and half width 480 the end is at 2520 and the set at 2320.
        // PlaceSet would put it at the controller's origin instead.
        const OxlenEngine::Vector3 place{FieldLength() - HalfFieldWidth() - 200.0f, 0.0f, 0.0f};
        auto* set = OxlenEngine::CastTo<OxlenEngine::GameObject>(OxlenEngine::Object::InstantiatePlaced(
            Required(setPrefab), place, OxlenEngine::Quaternion::get_identity()));
        goalMarker = Required(set->GetComponent<FieldObject>());
        set->get_transform()->SetParent(get_transform());
        // Listed before the copies and the scenery are placed, so that the search for free spots
        // keeps them off the goal.
        Required(fieldObjects)->Add(goalMarker);
        kind7Extra = OxlenEngine::Object::Instantiate(Required(kind7ExtraPrefab));
        SetupClearText(statusText);
        if (GameStateStore::ScriptedRun)
        {
            SpawnCopies(5, practicePrefabA);
            SpawnCopies(1, practicePrefabB);
        }
        PlaceScenery();
        if (GameStateStore::ScriptedRun)
            PlacePracticeFinish();
        break;
    }
    case 8:
    case 9:
    {
        spawnInterval = byLevel(40.0f);
        Required(player)->collectGoal = level;
        spawnBudget = level;
        player->mode = 2;
        // One branch serves both kinds: the kind picks the prefab and also which of the two
        // members receives the set. The other member is left as it was.
        RefPairSet* set =
            Required(PlaceSet(areaKind == 8 ? kind8SetPrefab : kind9SetPrefab)->GetComponent<RefPairSet>());
        (areaKind == 8 ? kind8Set : kind9Set) = set;
        SetupMovePlayerTo(player, set->playerStart);
        // Kind 8 keeps the time-of-day text that Start wrote.
        if (areaKind == 9)
            SetupClearText(statusText);
        break;
    }
    case 11:
        Required(player)->mode = 1;
        kind11Set = Required(PlaceSet(kind11SetPrefab)->GetComponent<SpawnSlotHelper>());
        SetupPutPlayerAt(player, kind11Set->playerStart);
        // The upper bound is exclusive, so the number asked for is the level, one less or one
        // more: level 4 gives 3, 4 or 5.
        kind11Set->Begin(OxlenEngine::Random::RandomRangeInt(level - 1, level + 2), player);
        // Read after Begin, so the goal is the number of throwers in the set's list and not the
        // number asked for.
        player->collectGoal = Required(kind11Set->throwers)->GetCount();
        SetupClearText(statusText);
        break;
    case 15:
        // A zero budget leaves this kind without timed waves.
        level = 0;
        spawnInterval = 0.0f;
        spawnBudget = 0;
        {
            OxlenEngine::GameObject* set = PlaceSet(kind15SetPrefab);
            kind15Set = Required(set->GetComponent<VariantSet>());
            // Here the field object sits below the set's root, so the children are searched; in
            // kind 7 it is on the root itself.
            goalMarker = set->GetComponentInChildren<FieldObject>();
            Required(player)->mode = 0;
            SetupPutPlayerAt(player, kind15Set->chosenA);
            SetupClearText(statusText);
            break;
        }
    case 18:
        level = 999;
        spawnInterval = 4.0f;
        spawnBudget = 999;
        // No goal and no owed drops: this kind plays on its waves alone.
        goalCount = 0;
        Required(player)->remainingTargets = 0;
        pendingDrops = 0;
        nextDropTime = clock;
        SetupMovePlayer(player, origin);
        eventDHappened = false;
        PlaceScenery();
        break;
    case 20:
    {
        kind20Runner = Required(PlaceSet(kind20SetPrefab)->GetComponent<ClimbRace>());
        // The race stands in the field's middle: a player-one field's origin is the view's left edge.
        OxlenEngine::Transform* race = kind20Runner->get_transform();
        OxlenEngine::Vector3 middle = race->get_localPosition();
        // Cancels the shift made in SetUpPlayerA: a controller at -480 plus a local x of 480 puts
        // the race at world x 0.
        middle.x = HalfFieldWidth();
        race->set_localPosition(middle);
        // As in kind 19, a zero duration takes away the end by time.
        duration = 0.0f;
        Required(marker)->SetActive(false);
        spawnInterval = 0.0f;
        spawnBudget = 0;
        pendingDrops = goalCount;
        Required(player)->mode = 0;
        SetupMovePlayer(player, origin);
        // Only the object is switched off. The player pointer stays set, so methods that require a
        // player still find one.
        player->get_gameObject()->SetActive(false);
        break;
    }
    default:
        break;
    }
}

// Shows the supply displays or the condition bar, not both, by which player the kind uses. The
// banner is only chosen here; Start has hidden both, and the chosen one is what BlinkBanner
// switches.
void FieldController::ChooseBanner()
{
    if (!UsesPlayerB())
    {
        activeBanner = bannerA;
        SetupDeactivate(conditionBar);
    }
    else
    {
        activeBanner = bannerB;
        SetupDeactivate(barA);
        SetupDeactivate(barB);
        SetupDeactivate(supplyText);
    }
    // Kind 13 is a player-B kind and would otherwise keep the condition bar. Kind 19 has already
    // hidden it in its own set-up.
    if (areaKind == 13)
        SetupDeactivate(conditionBar);
}

// Picks one clip by kind and starts it. Each early return leaves whatever is playing untouched, as
// does a missing sound player.
void FieldController::StartMusic()
{
    if (!OxlenEngine::Object::op_Implicit(SoundPlayer::instance))
        return;
    OxlenEngine::AudioClip* clip = nullptr;
    if (GameStateStore::ScriptedRun)
    {
        // In a scripted run only the first practice step starts music; later steps let it play on.
        if (GameStateStore::ScriptedStep != kSetupSearchStep)
            return;
        clip = practiceClip;
    }
    else if (areaKind == 1)
        clip = startClipKind1;
    else if (areaKind == 11 || areaKind == 12 || areaKind == 16)
        clip = startClipSets;
    else if (areaKind == 20)
        clip = startClipKind20;
    else
    {
        // An empty list must leave here, before the draw, because there would be no valid index to
        // pick.
        if (startClips == nullptr || startClips->length == 0)
            return;
        // The upper bound is exclusive, so three clips give an index of 0, 1 or 2.
        const auto pick = OxlenEngine::Random::RandomRangeInt(0, static_cast<int32_t>(startClips->length));
        clip = (*startClips)[static_cast<size_t>(pick)];
    }
    SoundPlayer::instance->PlayMusicNow(clip, 0);
}
} // namespace Morrowcart
