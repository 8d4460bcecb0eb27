/*
 * Connects listeners to the input hub and tells whether the play field should ignore input. Adding
 * handlers goes through GetSources, which makes the hub when there is none; removing them looks at
 * the existing instance directly. The lock check is separate and reads the field controller and
 * the stored outcome record.
 */
#include "game/input/InputSourceRegistry.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldController.h"
#include "game/input/InputHub.h"
#include "game/state/GameStateStore.h"

namespace Morrowcart
{
namespace
{
constexpr int32_t kLockedRecordKind = 12;

// Fetches the list once per call and applies the action in list order.
template <typename Action> void ForEverySource(Action action)
{
    ScriptingList<IInputSource*>* sources = InputSourceRegistry::GetSources();
    for (int32_t i = 0; i < sources->GetCount(); ++i)
        action(*(*sources)[i]);
}
} // namespace

// Callers get a list of their own, so changing it does not register a source.
ScriptingList<IInputSource*>* InputSourceRegistry::GetSources()
{
    auto* sources = script_runtime::New<ScriptingList<IInputSource*>>();
    sources->Add(InputHub::get_Instance());
    return sources;
}

void InputSourceRegistry::SubscribeAll(ButtonEventHandler* buttonHandler, AxisEventHandler* axisHandler)
{
    ForEverySource(
        [&](IInputSource& source)
        {
            source.AddButtonHandler(buttonHandler);
            source.AddAxisHandler(axisHandler);
        });
}

// Names the hub itself instead of walking GetSources. A further source added there would be
// subscribed by SubscribeAll but not released here unless this method is extended too.
void InputSourceRegistry::UnsubscribeAll(ButtonEventHandler* buttonHandler, AxisEventHandler* axisHandler)
{
    // A hub that is gone holds no handler: none is made to remove them from (a listener destroyed at the
    // player's exit, after the hub, would make one while everything shuts down).
    InputHub* hub = InputHub::instance;
    if (!OxlenEngine::Object::op_Implicit(hub))
        return;
    hub->RemoveButtonHandler(buttonHandler);
    hub->RemoveAxisHandler(axisHandler);
}

void InputSourceRegistry::AddButtonHandlerToAll(ButtonEventHandler* handler)
{
    ForEverySource([&](IInputSource& source) { source.AddButtonHandler(handler); });
}

void InputSourceRegistry::AddAxisHandlerToAll(AxisEventHandler* handler)
{
    ForEverySource([&](IInputSource& source) { source.AddAxisHandler(handler); });
}

// Either condition is enough, and the controller is asked first. A missing controller is allowed
// and leaves the decision to the record.
bool InputSourceRegistry::IsFieldControlLocked(FieldController* fieldController)
{
    if (OxlenEngine::Object::op_Implicit(fieldController) && fieldController->LocksPlayerInput())
        return true;
    // No record means not locked: null gives false, kind 12 true, kind 11 false.
    const ValueRecord* record = GameStateStore::OutcomeRecord;
    return record != nullptr && record->Kind == kLockedRecordKind;
}

void RegisterInputSourceRegistry(script_runtime::ImageBuilder& image)
{
    image.Class<InputSourceRegistry, ScriptingObject>("", "InputSourceRegistry")
        .Method<&InputSourceRegistry::GetSources>("GetSources")
        .Method<&InputSourceRegistry::SubscribeAll>("SubscribeAll")
        .Method<&InputSourceRegistry::UnsubscribeAll>("UnsubscribeAll")
        .Method<&InputSourceRegistry::AddButtonHandlerToAll>("AddButtonHandlerToAll")
        .Method<&InputSourceRegistry::AddAxisHandlerToAll>("AddAxisHandlerToAll")
        .Method<&InputSourceRegistry::IsFieldControlLocked>("IsFieldControlLocked");
}
} // namespace Morrowcart
