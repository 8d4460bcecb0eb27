/*
 * Turns the run's remaining distance into a horizontal position for the marker and picks the
 * sprite state that goes with it. Place computes the position from the store and the run
 * controller, while Update slides the marker during a wait and calls Place again afterwards. The
 * placed flag and the realign counter decide when that happens, so the sliding never has to be
 * exact.
 */
#include "game/flow/DestinationMarker.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/RunController.h"
#include "game/state/GameStateStore.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr int32_t kOfferKindState = 3;
constexpr int32_t kPlainOfferState = 6;
constexpr float kFullSpeedDayDistance = 30.0f;
} // namespace

void DestinationMarker::Construct()
{
    speed = 150.0f;
    divisor = 30.0f;
}

void DestinationMarker::Start()
{
    placedEntryId = Store::EntryIndex;
    // When the controller is not there yet, placed stays unset and Update goes on trying.
    if (api::Object::op_Implicit(RunController::get_Instance()))
        Place();
}

void DestinationMarker::Place()
{
    RunController* run = RunController::get_Instance();
    if (!api::Object::op_Implicit(run))
        return;
    SpriteUI::StateSpriteBase* sprite = GetComponent<SpriteUI::StateSpriteBase>();
    auto showState = [sprite](int32_t state)
    {
        if (api::Object::op_Implicit(sprite))
            sprite->PlayAnimIndex(state);
    };
    int32_t remaining = 0;
    if (Store::RunMode)
    {
        // In run mode the distance is what is left to the scheduled point: scheduled at 40 with
        // StoreIntB at 25 leaves 15.
        remaining = Store::ScheduledAt - Store::StoreIntB;
        showState(Store::ScheduledFlag ? kOfferKindState : kPlainOfferState);
    }
    else if (Store::StoreIntB < 1)
        remaining = -Store::StoreIntB;
    else if (Store::StoreIntE < run->GetDistanceToNext())
    {
        showState(Store::LastHistoryEntry());
        // Negative, so the formula below gives a positive x: the marker of the last history entry
        // lies on the other side of the origin and moves away as StoreIntE grows.
        remaining = -Store::StoreIntE;
    }
    else
    {
        showState(Store::EntryIndex);
        remaining = run->GetDistanceToNext();
    }
    api::Transform* transform = get_transform();
    api::Vector3 position = transform->get_localPosition();
    // With speed 150, divisor 30 and a popup delay of 1, a remaining distance of 10 gives x = -50.
    position.x = -(static_cast<float>(remaining) * speed * run->get_PopupDelay()) / divisor;
    transform->set_localPosition(position);
    placed = true;
}

void DestinationMarker::Update()
{
    RunController* run = RunController::get_Instance();
    if (api::Object::op_Implicit(run) && run->IsWaiting())
    {
        // Makes the first update after the wait place the marker afresh, which removes the drift
        // of the frame-by-frame movement.
        placed = false;
        api::Transform* transform = get_transform();
        api::Vector3 position = transform->get_localPosition();
        // A day distance of 30 moves the marker at the full speed, 150 units a second by default;
        // 15 moves it at half of that.
        position.x += speed * (static_cast<float>(run->get_DayDistance()) / kFullSpeedDayDistance) *
                      api::Time::get_deltaTime();
        transform->set_localPosition(position);
    }
    else if (!placed)
        Place();
    // A request sets 1, the next update makes it 2 and the one after that places the marker, so
    // the placement comes one update later than the first that sees the request.
    if (realignCounter == 1)
        realignCounter = 2;
    else if (realignCounter == 2)
    {
        realignCounter = 0;
        Place();
    }
}

void RegisterDestinationMarker(script_runtime::ImageBuilder& image)
{
    image.Class<DestinationMarker, api::MonoBehaviour>("", "DestinationMarker")
        .Field<&DestinationMarker::speed>("speed")
        .Field<&DestinationMarker::divisor>("divisor")
        .Field<&DestinationMarker::realignCounter>("realignCounter")
        .Field<&DestinationMarker::placedEntryId>("placedEntryId")
        .Field<&DestinationMarker::placed>("placed")
        .Constructor<&DestinationMarker::Construct>()
        .Method<&DestinationMarker::Start>("Start")
        .Method<&DestinationMarker::Place>("Place")
        .Method<&DestinationMarker::Update>("Update")
        .Method<&DestinationMarker::RequestRealign>("RequestRealign");
}
} // namespace Morrowcart
