/*
 * Decides what the player sees before a field begins and turns button presses into page changes or
 * into the start itself. Start runs the choice: it either starts the field straight away or
 * activates one panel through Show, which also stores it in currentPanel. ShowSupplyPanel depends
 * on that stored panel, so it belongs after a Show. The start paths all end in StartKeepMode,
 * which swaps this object for startObject.
 */
#include "game/field/FieldIntroPanels.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/IntroTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

void FieldIntroPanels::Start()
{
    // Tested before the record is read, so a scripted run neither fades the sound nor shows a
    // panel, whatever OutcomeRecord holds.
    if (GameStateStore::ScriptedRun)
    {
        StartWithMode0();
        return;
    }
    ValueRecord* record = GameStateStore::OutcomeRecord;
    if (record == nullptr)
    {
        Show(defaultPanel);
        return;
    }
    // The fade comes before the kind is looked at, so it also runs when kind 1 starts at once or
    // when the kind has no panel. Without a sound player the panel choice still goes on.
    if (api::Object::op_Implicit(SoundPlayer::instance))
        SoundPlayer::instance->StartFade(0, 1.0f);
    if (record->Kind == 1 && SceneController::FieldLossResult)
    {
        StartWithMode0();
        return;
    }
    api::GameObject* panel = PanelForKind(record->Kind);
    // Null stands only for a kind outside the switch. Kind 15 gives panel7, for instance, while
    // kind 10 falls to the default case, logs the error and leaves currentPanel unchanged.
    if (panel == nullptr)
    {
        LogErrorLine(IntroTexts::kNoPanelError);
        return;
    }
    Show(panel);
}

api::GameObject* FieldIntroPanels::PanelForKind(int32_t kind)
{
    switch (kind)
    {
    case 0:
    case 4:
    case 6:
    case 17:
        return Required(defaultPanel);
    case 1:
        return Required(panel1);
    case 5:
        return Required(panel5);
    case 7:
    case 15:
        return Required(panel7);
    case 8:
        return Required(panel8);
    case 9:
        return Required(panel9);
    case 11:
        return Required(panel11);
    case 12:
        return Required(panel12);
    case 13:
        return Required(panel13);
    case 16:
        return Required(panel16);
    case 18:
        return Required(panel18);
    case 19:
        return Required(panel19);
    case 20:
        return Required(panel20);
    default:
        return nullptr;
    }
}

// Does not hide the panel shown before; a caller that changes pages has to do that first.
void FieldIntroPanels::Show(api::GameObject* panel)
{
    Required(panel)->SetActive(true);
    currentPanel = panel;
}

void FieldIntroPanels::StartWithMode(int32_t mode)
{
    // Stored before startObject is activated, so that whatever runs on activation already finds
    // the new mode.
    SceneController::ShotMode = mode;
    StartKeepMode();
}

void FieldIntroPanels::StartKeepMode()
{
    Required(startObject)->SetActive(true);
    get_gameObject()->SetActive(false);
}

void FieldIntroPanels::ShowSupplyPanel()
{
    // Show must have set currentPanel by now. The supply panel is not recorded there, so the field
    // keeps pointing at the panel hidden here.
    Required(currentPanel)->SetActive(false);
    Required(supplyPanel)->SetActive(true);
    // The count is read once per call and follows the label directly: with 3 in supply the text is
    // the label and then "3". Any space between them has to be part of the label.
    Required(supplyText)
        ->set_Text(
            NewString(std::string(IntroTexts::kSupplyLabel) + std::to_string(GameStateStore::get_Supply8())));
}

void FieldIntroPanels::ShowPanelPairA()
{
    // Names panel18 instead of currentPanel, so this operation fits only the panel of kind 18.
    Required(panel18)->SetActive(false);
    Show(panel18Page2);
}

void FieldIntroPanels::ShowPanelPairB()
{
    Required(panel1)->SetActive(false);
    Show(panel1Page2);
}

void FieldIntroPanels::ShowPanelPairC()
{
    Required(panel12)->SetActive(false);
    Required(panel12Page2)->SetActive(true);
}

void RegisterFieldIntroPanels(script_runtime::ImageBuilder& image)
{
    // Buttons find the operations by these strings, so a string has to stay as it is even when the
    // C++ member is renamed. StartWithMode, PanelForKind and Show are left out because only this
    // class calls them.
    image.Class<FieldIntroPanels, api::MonoBehaviour>("", "FieldIntroPanels")
        .Field<&FieldIntroPanels::startObject>("startObject")
        .Field<&FieldIntroPanels::supplyPanel>("supplyPanel")
        .Field<&FieldIntroPanels::supplyText>("supplyText")
        .Field<&FieldIntroPanels::defaultPanel>("defaultPanel")
        .Field<&FieldIntroPanels::panel11>("panel11")
        .Field<&FieldIntroPanels::panel7>("panel7")
        .Field<&FieldIntroPanels::panel8>("panel8")
        .Field<&FieldIntroPanels::panel9>("panel9")
        .Field<&FieldIntroPanels::panel5>("panel5")
        .Field<&FieldIntroPanels::panel1>("panel1")
        .Field<&FieldIntroPanels::panel1Page2>("panel1Page2")
        .Field<&FieldIntroPanels::panel12>("panel12")
        .Field<&FieldIntroPanels::panel12Page2>("panel12Page2")
        .Field<&FieldIntroPanels::panel13>("panel13")
        .Field<&FieldIntroPanels::panel16>("panel16")
        .Field<&FieldIntroPanels::panel18>("panel18")
        .Field<&FieldIntroPanels::panel18Page2>("panel18Page2")
        .Field<&FieldIntroPanels::panel20>("panel20")
        .Field<&FieldIntroPanels::panel19>("panel19")
        .Field<&FieldIntroPanels::currentPanel>("currentPanel")
        .Method<&FieldIntroPanels::Start>("Start")
        .Method<&FieldIntroPanels::StartWithMode0>("StartWithMode0")
        .Method<&FieldIntroPanels::StartWithMode1>("StartWithMode1")
        .Method<&FieldIntroPanels::StartWithMode2>("StartWithMode2")
        .Method<&FieldIntroPanels::StartKeepMode>("StartKeepMode")
        .Method<&FieldIntroPanels::ShowSupplyPanel>("ShowSupplyPanel")
        .Method<&FieldIntroPanels::ShowPanelPairA>("ShowPanelPairA")
        .Method<&FieldIntroPanels::ShowPanelPairB>("ShowPanelPairB")
        .Method<&FieldIntroPanels::ShowPanelPairC>("ShowPanelPairC");
}
} // namespace Morrowcart
