/*
 * Steps the players' control modes and one on/off option through their values, with GameStateStore
 * as the only place they are kept. Start paints the labels from the store; each cycle writes the
 * store first and then repaints what changed. The option is saved at every toggle, whereas the
 * modes are saved together in Close.
 */
#include "game/flow/OptionToggles.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/OptionTexts.h"
#include "game/flow/SceneController.h"
#include "game/input/InputTypes.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/support/KitObjects.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kSharedPad = static_cast<int32_t>(ControlMode::SharedPad);

// The mode indexes the text table unchecked, so callers must pass 0 to 3; each of them checks or
// limits it first.
void ShowModeText(SpriteUI::SpriteControlBase* label, int32_t mode)
{
    Required(label)->set_Text(NewString(OptionTexts::kModeTexts[mode]));
}

void SetActive(api::GameObject* gameObject, bool on)
{
    if (SpriteUI::Exists(gameObject))
        gameObject->SetActive(on);
}
} // namespace

void OptionToggles::ShowSharedPad(bool on)
{
    Required(playerTwoLabel)->get_gameObject()->SetActive(!on);
    SetActive(sharedPadObject, on);
}

void OptionToggles::Start()
{
    SetActive(startHiddenObject, false);
    const int32_t modeOne = GameStateStore::InputSchemeA;
    // A stored mode outside 0 to 3 leaves the label's text as it was.
    if (modeOne >= 0 && modeOne <= kSharedPad)
        ShowModeText(playerOneLabel, modeOne);
    if (modeOne == kSharedPad)
    {
        ShowSharedPad(true);
        return;
    }
    const int32_t modeTwo = GameStateStore::InputSchemeB;
    // Any stored value other than 0 or 1 is shown as mode 2; the store itself is not corrected
    // here.
    ShowModeText(playerTwoLabel, modeTwo == 0 || modeTwo == 1 ? modeTwo : 2);
}

void OptionToggles::CycleModeOne()
{
    // Runs 0, 1, 2, 3 and back to 0; a stored value out of range, such as -1 or 7, also restarts
    // at 0.
    const int32_t next = GameStateStore::InputSchemeA >= 0 && GameStateStore::InputSchemeA < kSharedPad
                             ? GameStateStore::InputSchemeA + 1
                             : 0;
    GameStateStore::InputSchemeA = next;
    ShowModeText(playerOneLabel, next);
    // Only entering mode 3 or wrapping to 0 changes what is visible, since modes 1 and 2 are
    // reached from modes without the shared pad.
    if (next == kSharedPad)
        ShowSharedPad(true);
    else if (next == 0)
        ShowSharedPad(false);
}

void OptionToggles::CycleModeTwo()
{
    // Runs 0, 1, 2 and back to 0, so player 2 can never reach the shared pad mode from here.
    const int32_t next = GameStateStore::InputSchemeB == 0 || GameStateStore::InputSchemeB == 1
                             ? GameStateStore::InputSchemeB + 1
                             : 0;
    GameStateStore::InputSchemeB = next;
    ShowModeText(playerTwoLabel, next);
}

void OptionToggles::ToggleFlag()
{
    GameStateStore::ToggleOption = !GameStateStore::ToggleOption;
    Required(flagLabel)->set_Text(
        NewString(GameStateStore::ToggleOption ? OptionTexts::kFlagSet : OptionTexts::kFlagClear));
    GameStateStore::SaveToggleOption();
}

void OptionToggles::Close()
{
    SceneController* controller = Required(SceneController::Instance);
    SetActive(controller->menuPanel2, false);
    SetActive(controller->menuPanel1, true);
    GameStateStore::SaveInputSchemes();
}

void RegisterOptionToggles(script_runtime::ImageBuilder& image)
{
    image.Class<OptionToggles, api::MonoBehaviour>("", "OptionToggles")
        .Field<&OptionToggles::playerOneLabel>("playerOneLabel")
        .Field<&OptionToggles::playerTwoLabel>("playerTwoLabel")
        .Field<&OptionToggles::sharedPadObject>("sharedPadObject")
        .Field<&OptionToggles::startHiddenObject>("startHiddenObject")
        .Field<&OptionToggles::flagLabel>("flagLabel")
        .Method<&OptionToggles::Start>("Start")
        .Method<&OptionToggles::CycleModeOne>("CycleModeOne")
        .Method<&OptionToggles::CycleModeTwo>("CycleModeTwo")
        .Method<&OptionToggles::ToggleFlag>("ToggleFlag")
        .Method<&OptionToggles::Close>("Close");
}
} // namespace Morrowcart
