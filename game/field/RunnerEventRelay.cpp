/*
 * Looks up the parent's runner once at start and forwards each event to it through a virtual call,
 * so the kind of runner decides the response.
 */
#include "game/field/RunnerEventRelay.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ChaseRunner.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void RunnerEventRelay::Start()
{
    // Only the direct parent is searched, so the relay must sit exactly one level below the
    // runner.
    runner = Required(get_transform()->get_parent())->GetComponent<ChaseRunner>();
}

void RunnerEventRelay::Relay(ScriptingObject* argument)
{
    Required(runner)->ReceiveRelayed(argument);
}

void RegisterRunnerEventRelay(script_runtime::ImageBuilder& image)
{
    image.Class<RunnerEventRelay, api::MonoBehaviour>("", "RunnerEventRelay")
        .Field<&RunnerEventRelay::runner>("runner")
        .Method<&RunnerEventRelay::Start>("Start")
        .Method<&RunnerEventRelay::Relay>("Relay")
        .Method<&RunnerEventRelay::OnDestroy>("OnDestroy");
}
} // namespace Morrowcart
