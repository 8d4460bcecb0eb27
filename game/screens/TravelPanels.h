#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
struct SpriteText;
struct StateSpriteBase;
struct UIRadioButton;
} // namespace SpriteUI

namespace Morrowcart
{
struct PartyStatusPanel;
struct ScreenSwitcher;

// Spends a medkit (supply 3) on a member: a lost member is chosen for the kind-14 record that takes over the
// run; anyone else is healed by healAmount, which tires them as much. One button per member slot 0 to 4.
struct MedkitPanel : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* countText;
    PartyStatusPanel* statusPanel;
    ScriptingArrayOf<SpriteUI::SpriteControlBase*>* memberButtons;
    int32_t healAmount;
    // The count the line shows, set by Refresh.
    int32_t shownKits;

    // healAmount 30.
    void Construct();
    void Start() { Refresh(); }
    // Turns, trades and events change kits and health while the panel stays up: the count line follows the
    // store's count, and the buttons follow who takes a kit except while the party stays at a stop.
    void Update();
    // The count line; each button named after its member, usable while kits are left for a living member
    // below full health.
    void Refresh();
    // A button that went stale (no kit left, or its member no longer takes one) spends nothing and refreshes
    // the panel.
    void Use(int32_t member);
    void UseOnMember0() { Use(0); }
    void UseOnMember1() { Use(1); }
    void UseOnMember2() { Use(2); }
    void UseOnMember3() { Use(3); }
    void UseOnMember4() { Use(4); }

private:
    void ShowCount();
    void ShowButtons();
};

// The travel panel's buttons: whether the stop is offered as the panel opens, going on (the confirm popup
// once the party can travel), stopping and the way back to the main panel.
struct TravelControls : OxlenEngine::MonoBehaviour
{
    ScreenSwitcher* menuSwitcher;
    OxlenEngine::GameObject* menuPanel;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* travelPanel;
    OxlenEngine::GameObject* stopPanel;
    OxlenEngine::GameObject* returnPanel;
    OxlenEngine::GameObject* stopButton;
    SpriteUI::SpriteText* stopLabel;
    OxlenEngine::GameObject* confirmPopup;
    // Shown only in the endless mode.
    OxlenEngine::GameObject* endlessOnly;

    // The stop is offered at an entry (arrived, standing there or leaving) once the run has gone some way:
    // the stop panel opens when the player came from the arrival presentation. Elsewhere the travel panel.
    void OnEnable();
    void Go();
    // Whether the party may set off: with food or the pick that travels without it, a condition above 0 and
    // its three supply flags set. Else the notice that says why is shown.
    static bool PartyMayGo();
    static void OpenMainPanel();
    void Stop();
    void CloseConfirm();
};

// Chooses one of the three paces (the store's TravelLevel) by radio buttons, and writes the day's distance of
// each into its label.
struct PacePanel : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<SpriteUI::UIRadioButton*>* paceButtons;
    SpriteUI::SpriteText* paceLabel;

    // The stored pace's button checked (none for a pace outside 0 to 2), then the label.
    void Start();
    // The pace stored and saved with the hand-off.
    static void SetPace0() { SetPace(0); }
    static void SetPace1() { SetPace(1); }
    static void SetPace2() { SetPace(2); }
    void WriteLabel();

private:
    static void SetPace(int32_t pace);
};

// The party's sprites one frame after the start: the leader's cart in its look, the wheel, and the four
// companions by their status.
struct PartyPortraits : OxlenEngine::MonoBehaviour
{
    SpriteUI::StateSpriteBase* leaderSprite;
    SpriteUI::StateSpriteBase* wheelSprite;
    // The members 1 to 4.
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* memberSprites;

    void Start();
    script_runtime::ScriptIterator MakeStartRoutine();
};

void RegisterTravelPanels(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
