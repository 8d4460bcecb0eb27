/*
 * Releases pooled drops at random intervals for as long as the source runner is undefeated. Each
 * drop stamps lastDrop and draws the next delay, and the two together set when the following one
 * is due.
 */
#include "game/field/DropSpawner.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ChaseRunner.h"
#include "game/field/FieldController.h"
#include "game/field/FieldPools.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The drop falls this far below the spawner and this far behind it.
constexpr float kDropBelow = 26.0f;
// A larger z lies farther from the viewer.
constexpr float kDropBehind = 0.5f;
} // namespace

void DropSpawner::Start()
{
    delay = api::Random::Range(minDelay, maxDelay);
}

void DropSpawner::Update()
{
    // Checked before the clock, so a defeated runner releases nothing even when a drop is already
    // due.
    if (Required(source)->defeated)
        return;
    const float now = SceneController::get_GameTime();
    // After a drop at 10 with a delay of 3, the next comes on the first frame past 13.
    if (!(now > delay + lastDrop))
        return;
    // Stamped whether or not the pool yields an object, so a failed spawn waits a whole new delay
    // instead of retrying every frame.
    lastDrop = now;
    const api::Vector3 at = get_transform()->get_position();
    api::GameObject* drop = DropPool::Spawn(api::Vector3{at.x, at.y - kDropBelow, at.z + kDropBehind},
                                            api::Quaternion::get_identity());
    // Parented to the field controller, so the drop does not move along with the spawner.
    if (drop != nullptr)
        drop->get_transform()->set_parent(Required(FieldController::get_Instance())->get_transform());
    delay = api::Random::Range(minDelay, maxDelay);
}

void RegisterDropSpawner(script_runtime::ImageBuilder& image)
{
    image.Class<DropSpawner, api::MonoBehaviour>("", "DropSpawner")
        .Field<&DropSpawner::source>("source")
        .Field<&DropSpawner::spareReference>("spareReference")
        .Field<&DropSpawner::minDelay>("minDelay")
        .Field<&DropSpawner::maxDelay>("maxDelay")
        .Field<&DropSpawner::delay>("delay")
        .Field<&DropSpawner::lastDrop>("lastDrop")
        .Method<&DropSpawner::Start>("Start")
        .Method<&DropSpawner::Update>("Update");
}
} // namespace Morrowcart
