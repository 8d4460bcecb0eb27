#include "game/screens/DialogScreen.h"

#include "Platform/script_runtime/Registration.h"
#include "game/screens/DialogReward.h"
#include "script_api/time/Time.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

bool DialogScreen::IsActive()
{
    return get_gameObject()->get_activeInHierarchy();
}

void DialogScreen::Steer(bool reverse, float x, float y)
{
    const float scale = (reverse ? -1.0f : 1.0f) * api::Time::get_deltaTime();
    aim = {aim.x + x * scale, aim.y + y * scale};
    if (aim.get_sqrMagnitude() > aimLimit)
        ApplyAim();
}

void DialogScreen::Commit()
{
    aim = aim.get_normalized();
    RunAction();
}

void RegisterDialogScreen(script_runtime::ImageBuilder& image)
{
    image.Class<DialogScreen, api::MonoBehaviour>("", "DialogScreen")
        .Field<&DialogScreen::aim>("aim")
        .Field<&DialogScreen::aimLimit>("aimLimit")
        .StaticField("InputEnabled", &DialogScreen::InputEnabled)
        .VirtualMethod<&DialogScreen::IsActive>("IsActive")
        .Method<&DialogScreen::Steer>("Steer")
        .Method<&DialogScreen::Commit>("Commit")
        .VirtualMethod<&DialogScreen::ApplyAim>("ApplyAim")
        .VirtualMethod<&DialogScreen::RunAction>("RunAction")
        .VirtualMethod<&DialogScreen::Credit>("Credit")
        .VirtualMethod<&DialogScreen::FlaggedCredit>("FlaggedCredit")
        .VirtualMethod<&DialogScreen::SecondReward>("SecondReward");
    image.Class<DialogReward, api::MonoBehaviour>("", "DialogReward")
        .Field<&DialogReward::flag>("flag")
        .Field<&DialogReward::kind>("kind");
    DialogScreen::InitializeStatics();
}
} // namespace Morrowcart
