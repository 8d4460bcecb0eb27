/*
 * Spawns a time skip panel from the prefab, fills in its hours and kind, and only then raises
 * TimeSkipOpen, which is not lowered here.
 */
#include "game/flow/SceneController.h"

#include "game/screens/TimeSkipPanel.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

api::GameObject* SceneController::OpenTimeSkip(int32_t hours, int32_t kind)
{
    auto* panelObject = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(TimeSkipPrefab)));
    TimeSkipPanel* panel = Required(Required(panelObject)->GetComponent<TimeSkipPanel>());
    panel->hoursLeft = hours;
    panel->turnEventKind = kind;
    TimeSkipOpen = true;
    return panelObject;
}
} // namespace Morrowcart
