/*
 * Moves a target up or down once a frame, with two flags choosing the direction. A push sets one
 * flag and its start time, and the frame update clears that flag when the time is over; the
 * sinking flag is not cleared here, so it outlasts a push. With neither flag set, the target
 * climbs at a speed worked out anew each frame from the distance to the field's player.
 */
#include "game/field/RisingTarget.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"

#include <algorithm>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The player distances between which the rise goes from half to full speed.
constexpr float kRiseNearDistance = 400.0f;
constexpr float kRiseFarDistance = 600.0f;
// Twice the width of the clamped range, so the distance adds at most 200 / 400 = 0.5 to the
// slowest share.
constexpr float kRiseDistanceSpan = 400.0f;
constexpr float kRiseSlowestShare = 0.5f;
} // namespace

void RisingTarget::Start()
{
    // Local height, to match the local height that Update compares with it before removing a
    // sinking target.
    startY = get_transform()->get_localPosition().y;
}

void RisingTarget::Update()
{
    api::Transform* own = get_transform();
    const float frameTime = api::Time::get_deltaTime();
    if (pushed || sinking)
    {
        own->Translate(api::Vector3{0.0f, -sinkSpeed * frameTime, 0.0f});
        if (sinking && own->get_localPosition().y < startY)
            api::Object::DestroyNow(get_gameObject());
        if (SceneController::get_GameTime() > pushStart + pushTime)
            pushed = false;
        return;
    }
    const float speed = RiseSpeed();
    own->Translate(api::Vector3{0.0f, speed * frameTime, 0.0f});
    LogLine(api::FormatSingle(speed));
}

float RisingTarget::RiseSpeed()
{
    DirectionalActor* player = Required(Required(FieldController::get_Instance())->player);
    const float distance =
        api::Vector3::Distance(get_transform()->get_position(), player->get_transform()->get_position());
    const float clamped = std::clamp(distance, kRiseNearDistance, kRiseFarDistance);
    // At distance 500 this is (500 - 400) / 400 + 0.5 = 0.75 of riseSpeed.
    return riseSpeed * ((clamped - kRiseNearDistance) / kRiseDistanceSpan + kRiseSlowestShare);
}

void RisingTarget::Push()
{
    pushed = true;
    // A push during a push moves the start forward, so the descent lasts a full pushTime from the
    // latest one.
    pushStart = SceneController::get_GameTime();
}

void RegisterRisingTarget(script_runtime::ImageBuilder& image)
{
    image.Class<RisingTarget, api::MonoBehaviour>("", "RisingTarget")
        .Field<&RisingTarget::riseSpeed>("riseSpeed")
        .Field<&RisingTarget::sinkSpeed>("sinkSpeed")
        .Field<&RisingTarget::pushTime>("pushTime")
        .Field<&RisingTarget::pushStart>("pushStart")
        .Field<&RisingTarget::pushed>("pushed")
        .Field<&RisingTarget::sinking>("sinking")
        .Field<&RisingTarget::startY>("startY")
        .Method<&RisingTarget::Start>("Start")
        .Method<&RisingTarget::Update>("Update")
        .Method<&RisingTarget::RiseSpeed>("RiseSpeed")
        .Method<&RisingTarget::Push>("Push")
        .Method<&RisingTarget::StartSinking>("StartSinking");
}
} // namespace Morrowcart
