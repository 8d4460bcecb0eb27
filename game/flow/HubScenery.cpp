#include "game/flow/HubScenery.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/TradingTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The travelled distances between which a plain stop may show its second plain object.
constexpr int32_t kPlainExtraFrom = 1673;
constexpr int32_t kPlainExtraTo = 4253;
constexpr int32_t kFirstGroupBase = 5;
constexpr int32_t kSecondGroupBase = 17;

// The stop's entry flag. The run controller answers while the run's scene is loaded below the hub; a hub
// reached through another scene (the crossing, the fishing pond) has no route loaded (the controller left
// behind is gone with its scene), and the stop's flag is then the store's: the destination's offer kind in
// the endless mode, a plain stop on a route.
bool StopEntryFlagged()
{
    RunController* run = RunController::get_Instance();
    if (api::Object::op_Implicit(run))
        return run->IsActiveEntryFlagged();
    return GameStateStore::RunMode && GameStateStore::ScheduledFlag;
}
} // namespace

void HubScenery::Awake()
{
    placement = NewArray<bool>(kObjectCount);
    Required(root)->SetActive(false);
}

void HubScenery::OnEnable()
{
    refreshPending = true;
    Required(root)->SetActive(false);
    if (!SceneController::ArrivalFlag)
        return;
    const bool flagged = StopEntryFlagged();
    Required(plainObject)->SetActive(!flagged);
    Required(entryObject)->SetActive(flagged);
}

void HubScenery::Update()
{
    if (!refreshPending)
        return;
    refreshPending = false;
    if (!SceneController::ArrivalFlag)
    {
        LogErrorLine(TradingTexts::kNotAtStopError);
        return;
    }
    const int32_t pathLength = RunController::GetPathLength();
    if (lastPathLength == pathLength)
    {
        ApplyPlacement();
        return;
    }
    RollPlacement();
    lastPathLength = pathLength;
}

void HubScenery::ApplyPlacement()
{
    Required(root)->SetActive(true);
    ScriptingArrayOf<api::GameObject*>* objects = Required(sceneryObjects);
    // A scene with fewer objects shows the ones it has.
    for (uint64_t i = 0; i < kObjectCount && i < objects->length; ++i)
        Required((*objects)[i])->SetActive((*Required(placement))[i]);
}

void HubScenery::Place(int32_t index, bool shown)
{
    (*placement)[index] = shown;
}

void HubScenery::RollPlacement()
{
    placement = NewArray<bool>(kObjectCount);
    int32_t firstCount = 0;
    int32_t secondCount = 0;
    if (StopEntryFlagged())
    {
        Place(0, true);
        Place(1, false);
        Place(2, false);
        firstCount = api::Random::RandomRangeInt(6, 11);
        secondCount = api::Random::RandomRangeInt(4, 7);
    }
    else
    {
        Place(0, false);
        const int32_t distance = GameStateStore::get_StoreIntB();
        if (distance > kPlainExtraFrom && distance < kPlainExtraTo)
            Place(2, api::Random::get_value() < 0.3f);
        else
            Place(1, false);
        firstCount = api::Random::RandomRangeInt(2, 7);
        secondCount = api::Random::RandomRangeInt(1, 4);
    }
    for (int32_t index : {3, 4, 5})
        Place(index, true);
    for (int32_t n = 0; n < firstCount; ++n)
    {
        int32_t r = 0;
        do
            r = api::Random::RandomRangeInt(1, 11);
        while ((*placement)[r + kFirstGroupBase]);
        Place(r + kFirstGroupBase, true);
        if (r == 3)
            Place(16, api::Random::get_value() <= 0.5f);
        else if (r == 7)
            Place(17, api::Random::get_value() <= 0.5f);
    }
    for (int32_t n = 0; n < secondCount; ++n)
    {
        int32_t r = 0;
        do
            r = api::Random::RandomRangeInt(1, 7);
        while ((*placement)[r + kSecondGroupBase]);
        Place(r + kSecondGroupBase, true);
        if (r == 4)
            Place(14, true);
        else if (r == 5)
            Place(11, true);
    }
    // Applied whole, so that the objects of an earlier roll that this one leaves out are hidden.
    ApplyPlacement();
}

void RegisterHubScenery(script_runtime::ImageBuilder& image)
{
    image.Class<HubScenery, api::MonoBehaviour>("", "HubScenery")
        .Field<&HubScenery::lastPathLength>("lastPathLength")
        .Field<&HubScenery::placement>("placement")
        .Field<&HubScenery::root>("root")
        .Field<&HubScenery::entryObject>("entryObject")
        .Field<&HubScenery::plainObject>("plainObject")
        .Field<&HubScenery::refreshPending>("refreshPending")
        .Field<&HubScenery::sceneryObjects>("sceneryObjects")
        .Method<&HubScenery::Awake>("Awake")
        .Method<&HubScenery::OnEnable>("OnEnable")
        .Method<&HubScenery::Update>("Update")
        .Method<&HubScenery::ApplyPlacement>("ApplyPlacement")
        .Method<&HubScenery::RollPlacement>("RollPlacement");
}
} // namespace Morrowcart
