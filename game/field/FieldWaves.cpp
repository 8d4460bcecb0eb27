// The field's waves: the timed spawner and the practice steps, the weighted draw over the six buckets, the
// entry spot search at the field's edges and the kind waves of area kinds 5, 12, 13 and 16.
//
// Every draw goes through the engine's one random generator, in this order:
// - a wave pass: e = Range(0, total); for a common draw then get_value() when the kind is not 17 and the
//   event is not C;
// - an entry spot candidate, in the table's reading order: kinds 5, 12, 13 and 16 draw y; kind 9 draws x;
//   kind 1 draws x, then n; the other kinds draw u, then y and n for a side entry, or x and n for a top or
//   bottom one;
// - a kind-16 spawn: the pool index (redrawn while it must), then the entry spot's candidates, then, off
//   the alternate side, get_value() for the half of the height.
#include "Platform/script_runtime/Registration.h"
#include "game/field/CarrierBody.h"
#include "game/field/ChaseRunner.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The most candidates of an entry spot, and of draws of an unflagged pool prefab.
constexpr int32_t kMostCandidates = 1000;
constexpr int32_t kMostPoolDraws = 1000;
// A draw of get_value above it takes the rare common prefab.
constexpr float kRareDraw = 0.9999f;
// The kind-18 prefab spawns only while at most this many wave objects live.
constexpr int32_t kKind18MostActive = 4;
// Kind 1 takes prefab C for a common draw once this many targets are done.
constexpr int32_t kKind1TargetsForC = 6;
// After a flagged alternate-side pick, this many further picks redraw flagged prefabs away.
constexpr int32_t kForcedPicksAfterFlagged = 2;
// The kind-16 avoid rule's offset from the half width.
constexpr float kKind16AvoidOffset = 318.0f;
// 6 draws of 10 take the right side or the top.
constexpr int32_t kFavouredDraws = 6;

api::GameObject* PlaceCopy(api::GameObject* prefab, api::Vector3 at, api::Transform* parent)
{
    auto* copy = api::CastTo<api::GameObject>(
        api::Object::InstantiatePlaced(Required(prefab), at, api::Quaternion::get_identity()));
    copy->get_transform()->SetParent(Required(parent));
    return copy;
}
} // namespace

void FieldController::TickSpawns()
{
    const float clock = SceneController::GameTime;
    if (!eventBHappened && !eventCHappened && clock > nextSpawnTime && !GameStateStore::ScriptedRun &&
        !UsesPlayerB() && activeCount < maxActive)
    {
        SpawnWave(1);
        nextSpawnTime = clock + spawnInterval;
    }
    switch (GameStateStore::ScriptedStep)
    {
    case 1:
        SpawnWave(1);
        GameStateStore::ScriptedStep = 2;
        break;
    case 3:
        SpawnWave(2);
        GameStateStore::ScriptedStep = 4;
        break;
    case 5:
        SpawnWave(6);
        GameStateStore::Supply8 = 1;
        GameStateStore::ScriptedStep = 6;
        break;
    default:
        break;
    }
}

void FieldController::ApplyLastingWeights()
{
    if (SceneController::FieldFlag)
        specialWeight = weightD = weightC = weightB = weightA = 0.0f;
    else if (areaKind == 1)
        specialWeight = 0.0f;
    else if (areaKind == 8 || areaKind == 9)
        weightD = 0.0f;
    if (!GameStateStore::IsRunBlocked())
        weightC = 0.0f;
}

void FieldController::SpawnWave(int32_t count)
{
    for (int32_t pass = 0; pass < count; ++pass)
    {
        if (spawnBudget <= 0 && !GameStateStore::ScriptedRun)
            return;
        ApplyLastingWeights();
        const float total = commonWeight + weightA + weightB + weightC + weightD + specialWeight;
        const float e = api::Random::Range(0.0f, total);
        float s = specialWeight;
        api::GameObject* prefab = nullptr;
        if (e <= s && areaKind == 0)
        {
            SpawnSpecial();
            spawnBudget += 1;
        }
        else if (e <= s + weightA ||
                 Required(NamedToggleList::get_Instance())->IsOn(FieldTexts::kOnlyBucketAToggle))
            prefab = GameStateStore::ToggleOption ? prefabAAlt : prefabA;
        else if (e <= (s += weightA + weightB))
            prefab = prefabB;
        else if (e <= (s += weightC))
            prefab = prefabC;
        else if (e <= (s += weightD))
            prefab = prefabD;
        else if (e <= s + commonWeight)
            prefab = CommonBucketPrefab();
        else
            LogErrorLine(FieldTexts::kWaveDrawError);
        if (prefab != nullptr)
            SpawnFromEdge(prefab);
        spawnBudget -= 1;
    }
}

api::GameObject* FieldController::CommonBucketPrefab()
{
    if (areaKind == 17 || eventKind == FieldEventKind::EventC || api::Random::get_value() > kRareDraw)
        return rareCommonPrefab;
    if (areaKind == 18 || eventKind == FieldEventKind::EventD)
        return activeCount > kKind18MostActive ? nullptr : kind18Prefab;
    if (areaKind == 1 && goalCount - Required(player)->remainingTargets >= kKind1TargetsForC)
        return prefabC;
    return commonPrefab;
}

api::GameObject* FieldController::SpawnFromEdge(api::GameObject* prefab)
{
    return SpawnAt(prefab, NoPosition());
}

void FieldController::SpawnSpecial()
{
    auto* carrier = Required(Required(specialPrefab)->GetComponent<CarrierBody>());
    api::GameObject* copy = PlaceCopy(specialPrefab, FindEntrySpot(carrier->GetRadius()), get_transform());
    auto* body = copy->GetComponent<CarrierBody>();
    body->speed *= LevelSpeedFactor();
    Required(fieldObjects)->Add(body);
}

bool FieldController::IsSpotTaken(api::Vector3 point, float radius)
{
    ScriptingList<FieldObject*>* objects = Required(fieldObjects);
    for (int32_t index = 0; index < objects->GetCount(); ++index)
        if (Required((*objects)[index])->IsNear(point, radius))
            return true;
    return false;
}

api::Vector3 FieldController::FindEntrySpot(float radius)
{
    api::Vector3 candidate{};
    for (int32_t attempt = 0; attempt < kMostCandidates; ++attempt)
    {
        candidate = EntryCandidate(radius);
        if (!IsSpotTaken(candidate, radius))
            break;
    }
    return candidate;
}

api::Vector3 FieldController::EntryCandidate(float r)
{
    const float w = HalfFieldWidth();
    const float h = HalfFieldHeight();
    const float length = FieldLength();
    const auto favoured = [] { return api::Random::RandomRangeInt(0, 10) < kFavouredDraws; };
    float x = 0.0f;
    float y = 0.0f;
    switch (areaKind)
    {
    case 5:
        x = length - w + r;
        y = api::Random::Range(-h, h);
        break;
    case 9:
        x = api::Random::Range(-w, length - w);
        y = h + r;
        break;
    case 12:
        x = length - w + r;
        y = api::Random::Range(-0.4f * h, 0.5f * h);
        break;
    case 13:
        x = -w - 3.0f * r;
        y = api::Random::Range(-0.4f * h, 0.5f * h);
        break;
    case 16:
        x = -w - 3.0f * r;
        y = api::Random::Range(-0.5f * h, 0.5f * h);
        break;
    case 1:
        x = api::Random::Range(200.0f - w - r, w + r);
        y = favoured() ? h + r : -h - r;
        break;
    default:
    {
        const float u = api::Random::Range(-w - h, w + h);
        if (u < -w || u > length - w)
        {
            y = api::Random::Range(-h, h);
            x = favoured() ? length - w + r : -w - r;
        }
        else
        {
            x = api::Random::Range(-w - r, length - w + r);
            y = favoured() ? h + r : -h - r;
        }
        break;
    }
    }
    return api::Vector3{x, y, 0.0f};
}

void FieldController::SpawnKindWaveObject(api::GameObject* prefab, bool linked)
{
    auto* prefabObject = Required(Required(prefab)->GetComponent<FieldObject>());
    api::GameObject* copy =
        PlaceCopy(prefab, FindEntrySpot(prefabObject->GetRadius()), Required(spawnParent)->get_transform());
    if (linked)
        Required(copy->GetComponent<ChaseRunner>())->linkedActor = player;
    Required(fieldObjects)->Add(copy->GetComponent<FieldObject>());
}

void FieldController::SpawnKind5Wave(int32_t count)
{
    for (int32_t spawned = 0; spawned < count && spawnBudget >= 1; ++spawned)
        SpawnKindWaveObject(kind5Prefab, false);
}

void FieldController::SpawnKind12Wave(int32_t count)
{
    for (int32_t spawned = 0; spawned < count && spawnBudget >= 1; ++spawned)
    {
        SpawnKindWaveObject(kind12Prefab, true);
        spawnBudget -= 1;
    }
}

void FieldController::SpawnKind13Wave(int32_t count)
{
    for (int32_t spawned = 0; spawned < count && spawnBudget >= 1; ++spawned)
    {
        SpawnKindWaveObject(kind13Prefab, false);
        spawnBudget -= 1;
    }
}

void FieldController::SpawnKind16Wave(int32_t count)
{
    for (int32_t spawned = 0; spawned < count && spawnBudget >= 1; ++spawned)
    {
        FieldObject* object = nullptr;
        if (alternateSide)
        {
            const bool forced = forcedPoolPicks > 0;
            const float limit = -0.5f * (HalfFieldWidth() - kKind16AvoidOffset);
            const bool avoid = !forced && Required(playerObjectB)->get_transform()->get_position().x > limit;
            object = TakeFromPool(avoid);
            object->get_transform()->set_position(FindEntrySpot(object->GetRadius()));
            if (forced)
                forcedPoolPicks -= 1;
        }
        else
        {
            object = TakeFromPool(false);
            api::Vector3 spot = FindEntrySpot(object->GetRadius());
            const float half = 0.5f * HalfFieldHeight();
            spot.y = api::Random::get_value() > 0.5f ? -half : half;
            object->get_transform()->set_position(spot);
        }
        object->get_transform()->SetParent(get_transform());
        Required(fieldObjects)->Add(object);
        alternateSide = !alternateSide;
        spawnBudget -= 1;
    }
}

FieldObject* FieldController::TakeFromPool(bool avoidFlagged)
{
    ScriptingList<api::GameObject*>* prefabs = Required(poolPrefabs);
    const auto draw = [prefabs]
    { return Required((*prefabs)[api::Random::RandomRangeInt(0, prefabs->GetCount())]); };
    const auto isFlagged = [](api::GameObject* prefab)
    { return Required(prefab->GetComponent<FieldObject>())->flagged; };
    api::GameObject* prefab = draw();
    if (avoidFlagged)
    {
        if (isFlagged(prefab))
            forcedPoolPicks = kForcedPicksAfterFlagged;
    }
    else
    {
        int32_t draws = 1;
        while (isFlagged(prefab) && draws < kMostPoolDraws)
        {
            prefab = draw();
            ++draws;
        }
        if (isFlagged(prefab))
            LogErrorLine(FieldTexts::kPoolAllFlaggedError);
    }
    return Required(api::Object::Instantiate(prefab)->GetComponent<FieldObject>());
}
} // namespace Morrowcart
