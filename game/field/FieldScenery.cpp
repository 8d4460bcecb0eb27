// The objects the field places inside itself: the free-spot search, the scenery by terrain, the drop timer
// over the weighted table and the small spawn operations other parts of the game call.
//
// Every draw goes through the engine's one random generator, in this order:
// - a free-spot candidate: x, then y;
// - a scenery piece: get_value() for the terrain tag, then the indices; the alternative pass draws its index
//   before its free spot;
// - a due drop: the weighted draw, the drop's free spot, then get_value() for the bonus and the bonus's spot.
#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"

#include <vector>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The most candidates of a free spot and the most draws of a scenery piece.
constexpr int32_t kMostFreeSpotCandidates = 1000;
constexpr int32_t kMostSceneryDraws = 1000;
// The scenery piece that only some kinds of an ordinary field may take.
constexpr int32_t kRestrictedSceneryIndex = 40;
// Drops, bonus objects and weighted drops stand at this depth.
constexpr float kDropDepth = 20.0f;
// A due drop brings a bonus object too on a draw below this.
constexpr float kBonusDraw = 0.08f;

// The margins of the free spots: from the field's ends, its bottom and its top (kind 1: a larger top).
constexpr float kSideMargin = 50.0f;
constexpr float kBottomMargin = 110.0f;
constexpr float kTopMargin = 50.0f;
constexpr float kKind1TopMargin = 140.0f;

bool AllowsRestrictedScenery(int32_t kind)
{
    switch (kind)
    {
    case 0:
    case 1:
    case 4:
    case 6:
    case 7:
    case 15:
    case 18:
        return true;
    default:
        return false;
    }
}
} // namespace

api::Vector3 FieldController::RandomFieldPoint()
{
    const float w = HalfFieldWidth();
    const float h = HalfFieldHeight();
    const float x = api::Random::Range(kSideMargin - w, FieldLength() - w - kSideMargin);
    const float y = api::Random::Range(kBottomMargin - h, h - kTopMargin);
    return api::Vector3{x, y, 0.0f};
}

api::Vector3 FieldController::FindFreeSpot(float radius)
{
    const float w = HalfFieldWidth();
    const float h = HalfFieldHeight();
    // The listed objects do not move during the search: their world points and reaches are read once, and
    // each candidate takes IsSpotTaken's test against them, in list order.
    struct Listed
    {
        api::Vector3 position;
        float reach;
    };
    std::vector<Listed> listed;
    ScriptingList<FieldObject*>* objects = Required(fieldObjects);
    listed.reserve(static_cast<size_t>(objects->GetCount()));
    for (int32_t index = 0; index < objects->GetCount(); ++index)
    {
        FieldObject* object = Required((*objects)[index]);
        listed.push_back({object->get_transform()->get_position(), object->GetRadius() + radius});
    }
    const auto taken = [&listed](api::Vector3 point)
    {
        for (const Listed& entry : listed)
            if (FieldObject::IsWithin(entry.position, entry.reach, point))
                return true;
        return false;
    };
    api::Vector3 candidate{};
    for (int32_t attempt = 0; attempt < kMostFreeSpotCandidates; ++attempt)
    {
        if (areaKind == 1)
        {
            const float x = api::Random::Range(kSideMargin, FieldLength() - w - kSideMargin);
            const float y = api::Random::Range(kBottomMargin - h, h - kKind1TopMargin);
            candidate = api::Vector3{x, y, 0.0f};
        }
        else
            candidate = RandomFieldPoint();
        if (!taken(candidate))
            break;
    }
    return candidate;
}

int32_t FieldController::PickSceneryIndex()
{
    const bool restrictedAllowed = !GameStateStore::ScriptedRun && AllowsRestrictedScenery(areaKind);
    const bool matchTagA = api::Random::get_value() <= primaryTerrainChance;
    ScriptingList<api::GameObject*>* pieces = Required(sceneryPrefabs);
    for (int32_t draw = 0; draw < kMostSceneryDraws; ++draw)
    {
        const int32_t index = api::Random::RandomRangeInt(0, pieces->GetCount());
        if (index == kRestrictedSceneryIndex && !restrictedAllowed)
            continue;
        auto* piece = Required(Required((*pieces)[index])->GetComponent<FieldObstacle>());
        if ((matchTagA ? piece->terrainTagA : piece->terrainTagB) == terrainKind)
            return index;
    }
    LogErrorLine(FieldTexts::kSceneryDrawError);
    return 0;
}

FieldObject* FieldController::PlaceInField(api::GameObject* prefab, api::Vector3 at)
{
    auto* copy = api::CastTo<api::GameObject>(
        api::Object::InstantiatePlaced(Required(prefab), at, api::Quaternion::get_identity()));
    copy->get_transform()->SetParent(get_transform());
    auto* object = Required(copy->GetComponent<FieldObject>());
    Required(fieldObjects)->Add(object);
    return object;
}

void FieldController::PlaceScenery()
{
    ScriptingList<api::GameObject*>* pieces = Required(sceneryPrefabs);
    for (int32_t placed = 0; placed < sceneryCount; ++placed)
    {
        api::GameObject* piece = Required((*pieces)[PickSceneryIndex()]);
        PlaceInField(piece, FindFreeSpot(Required(piece->GetComponent<FieldObstacle>())->GetRadius()));
    }
    if (!GameStateStore::IsRunBlocked())
        return;
    ScriptingList<api::GameObject*>* alternatives = Required(sceneryAltPrefabs);
    for (int32_t placed = 0; placed < sceneryCount; ++placed)
    {
        const int32_t index = api::Random::RandomRangeInt(0, alternatives->GetCount());
        // The alternative piece takes the room of the main piece of its index.
        const float radius = Required(Required((*pieces)[index])->GetComponent<FieldObstacle>())->GetRadius();
        PlaceInField((*alternatives)[index], FindFreeSpot(radius));
    }
}

void FieldController::PlaceDrop(api::GameObject* prefab, api::Vector3 at)
{
    at.z = kDropDepth;
    PlaceInField(prefab, at);
}

api::Vector3 FieldController::FreeSpotFor(api::GameObject* prefab)
{
    return FindFreeSpot(Required(Required(prefab)->GetComponent<FieldObject>())->GetRadius());
}

void FieldController::TickDrops()
{
    const float clock = SceneController::GameTime;
    if (clock <= nextDropTime || pendingDrops <= 0)
        return;
    SpawnWeighted(1);
    nextDropTime = clock + duration / static_cast<float>(goalCount + 1);
    if (api::Random::get_value() < kBonusDraw)
        SpawnBonus(1);
}

void FieldController::SpawnWeighted(int32_t count)
{
    for (int32_t pass = 0; pass < count && pendingDrops >= 1; ++pass)
    {
        WeightedPrefab* entry = PickWeightedPrefab();
        if (entry == nullptr)
            continue;
        api::GameObject* prefab = Required(entry->prefab);
        PlaceDrop(prefab, FindFreeSpot(Required(prefab->GetComponent<FieldTarget>())->GetRadius()));
        pendingDrops -= 1;
    }
}

WeightedPrefab* FieldController::PickWeightedPrefab()
{
    const float v = api::Random::Range(0.0f, totalWeight);
    ScriptingList<WeightedPrefab*>* entries = Required(weightedPrefabs);
    float sum = 0.0f;
    for (int32_t index = 0; index < entries->GetCount(); ++index)
    {
        WeightedPrefab* entry = Required((*entries)[index]);
        sum += entry->weight;
        if (v < sum)
            return entry;
    }
    LogErrorLine(FieldTexts::kDropDrawError);
    return nullptr;
}

void FieldController::SpawnPendingDrops()
{
    while (pendingDrops >= 1)
    {
        pendingDrops -= 1;
        PlaceDrop(dropPrefab, FreeSpotFor(dropPrefab));
    }
}

void FieldController::SpawnDropsAt(int32_t count, api::Vector3 point)
{
    for (int32_t placed = 0; placed < count; ++placed)
        PlaceDrop(dropPrefab, point);
}

void FieldController::SpawnBonus(int32_t count)
{
    for (int32_t placed = 0; placed < count; ++placed)
        PlaceDrop(bonusPrefab, FreeSpotFor(bonusPrefab));
}

void FieldController::SpawnCopies(int32_t count, api::GameObject* prefab)
{
    for (int32_t placed = 0; placed < count; ++placed)
        PlaceInField(prefab,
                     FindFreeSpot(Required(Required(prefab)->GetComponent<FieldObstacle>())->GetRadius()));
}
} // namespace Morrowcart
