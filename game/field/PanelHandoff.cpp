/*
 * Switches two objects over in a fixed order and fetches the input hub on each update.
 */
#include "game/field/PanelHandoff.h"

#include "Platform/script_runtime/Registration.h"
#include "game/input/InputHub.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
void PanelHandoff::Handoff()
{
    // The target comes first: if it is null, the error is raised here and the own object stays on.
    Required(target)->SetActive(true);
    get_gameObject()->SetActive(false);
}

void PanelHandoff::Update()
{
    InputHub::get_Instance();
}

void RegisterPanelHandoff(script_runtime::ImageBuilder& image)
{
    image.Class<PanelHandoff, OxlenEngine::MonoBehaviour>("", "PanelHandoff")
        .Field<&PanelHandoff::target>("target")
        .Method<&PanelHandoff::Handoff>("Handoff")
        .Method<&PanelHandoff::Update>("Update");
}
} // namespace Morrowcart
