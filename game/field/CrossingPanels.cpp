/*
 * Lets the player read the conditions of a crossing, wait for better ones and pick a way across.
 * The panels share one CrossingConditions: they show its levels, have it rolled again and write
 * the chosen method into it before the switcher moves on. Choices that cost hours work in two
 * steps: the tap opens the time skip and sets waiting, and Update finishes the job once
 * SceneController::TimeSkipOpen is false. The levels must have been rolled before the panels'
 * Start shows them.
 */
#include "game/field/CrossingPanels.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CrossingConditions.h"
#include "game/field/CrossingTexts.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kWaitHours = 1;
constexpr int32_t kFerryHours = 4;
constexpr int32_t kCrossingTurnEventKind = 2;
constexpr int32_t kFerrySupplyKind = 9;
constexpr int32_t kFerryPrice = 20;
// Supply kind 9 at this or less cannot pay the ferry.
constexpr int32_t kFerryUnaffordableAt = 49;
// Colour channels run from 0 to 1, so the 0 to 255 value is divided, giving about 0.57.
constexpr float kUnaffordableGrey = 145.0f / 255.0f;
constexpr int32_t kMethodCountCap = 4;
constexpr int32_t kMethod1Achievement = 19;
constexpr int32_t kExitRouteStep = 4;

// Lowers a script string byte by byte.
std::string LowerCase(ScriptingString* text)
{
    std::string lowered = Utf8(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}
} // namespace

// Shared by Start and Update, so the texts follow every roll. It also checks conditions, which
// Start relies on when it reads the warning.
void CrossingInfoPanel::ShowLevels()
{
    Required(densityText)->set_Text(CrossingDensityName(Required(conditions)->density));
    Required(speedText)->set_Text(CrossingSpeedName(conditions->speed));
}

void CrossingInfoPanel::Start()
{
    ShowLevels();
    Required(warningObject)->SetActive(conditions->warning);
    // The perk texts are written only for perks the party has; otherwise they keep what they
    // already show.
    if (HasFordPerk())
        Required(perkText0)->set_Text(NewString(CrossingTexts::kPerkLabel0));
    if (HasRaftPerk())
        Required(perkText1)->set_Text(NewString(CrossingTexts::kPerkLabel1));
}

// Polls for the end of the wait. The roll comes after the skip has closed, so the density is taken
// from the hour then stored.
void CrossingInfoPanel::Update()
{
    if (!waiting || SceneController::TimeSkipOpen)
        return;
    // Cleared first, so one wait gives one roll.
    waiting = false;
    Required(conditions)->Roll();
    ShowLevels();
}

void CrossingInfoPanel::Wait()
{
    // The panel's buttons stay tappable under the time-skip panel: a second tap while the hour passes would
    // open a second panel and pass a second hour for one roll.
    if (waiting)
        return;
    // Update treats a closed skip as a finished wait, so this call has to have TimeSkipOpen set by
    // the next Update; otherwise the roll would come at once.
    SceneController::OpenTimeSkip(kWaitHours, kCrossingTurnEventKind);
    waiting = true;
}

void CrossingInfoPanel::ChooseMethod0()
{
    // Written before the switch, so that the next panel can already read it.
    Required(conditions)->method = 0;
    Required(switcher)->ShowPanel(nextPanel);
}

void CrossingInfoPanel::ChooseMethod1()
{
    // The count stops at 4: a stored 3 becomes 4 and reaches the achievement call, and a stored 4
    // stays 4 and reaches it again.
    GameStateStore::StoreIntI = std::min(kMethodCountCap, GameStateStore::StoreIntI + 1);
    if (GameStateStore::StoreIntI == kMethodCountCap)
        if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
            lifecycle->AdvanceAchievement(kMethod1Achievement);
    Required(conditions)->method = 1;
    Required(switcher)->ShowPanel(nextPanel);
}

// Builds the sentence once; a later roll does not change it. The level names are lowered because
// they stand in the middle of the sentence.
void CrossingDescription::Start()
{
    const std::string sentence = std::string(CrossingTexts::kDescriptionStart) +
                                 LowerCase(CrossingDensityName(Required(conditions)->density)) +
                                 std::string(CrossingTexts::kDescriptionMiddle) +
                                 LowerCase(CrossingSpeedName(conditions->speed)) +
                                 std::string(CrossingTexts::kDescriptionEnd);
    Required(label)->set_Text(NewString(sentence));
}

// Drops the pointers without destroying what they point to. Start needs both, so it must not run
// after this.
void CrossingDescription::ClearReferences()
{
    conditions = nullptr;
    label = nullptr;
}

// The supply is looked at once, here: 50 leaves the option open, 49 greys it out and stops its
// input. A later change in the supply does not alter the button.
void PaidCrossingOption::Start()
{
    if (GameStateStore::get_Supply9() > kFerryUnaffordableAt)
        return;
    Required(button)->set_InputEnabled(false);
    SpriteUI::SpriteText* label = Required(button->GetComponentInChildren<SpriteUI::SpriteText>());
    label->SetColor(api::Color{kUnaffordableGrey, kUnaffordableGrey, kUnaffordableGrey, 1.0f});
    label->set_Text(NewString(CrossingTexts::kUnaffordable));
}

void PaidCrossingOption::Update()
{
    if (!waiting || SceneController::TimeSkipOpen)
        return;
    waiting = false;
    // Unlike the two free methods, the ferry is recorded only after its hours have passed, so the
    // next panel opens with the time already spent.
    Required(conditions)->method = 2;
    Required(switcher)->ShowPanel(nextPanel);
}

void PaidCrossingOption::Choose()
{
    // A second tap while the paid hours pass would pay the ferry again.
    if (waiting)
        return;
    // The price is handed over as a negative change, here -20, and is taken before the hours start
    // to pass.
    OutcomeRoller::ApplySupplyChange(kFerrySupplyKind, true, static_cast<float>(-kFerryPrice));
    SceneController::OpenTimeSkip(kFerryHours, kCrossingTurnEventKind);
    // From here until Update clears it, further taps do nothing.
    waiting = true;
}

void CrossingExitButton::PlayClick()
{
    SoundPlayer::PlayOneShotIfPresent(clip);
}

// Returns to the hub scene and stores the step to go on from.
void CrossingExitButton::Leave()
{
    SceneController::LoadLevelSimple(NewString(SceneTexts::kHubScene));
    // Set before the save, so that the saved game holds the new step and not the one from before
    // the crossing.
    GameStateStore::TurnState = kExitRouteStep;
    GameStateStore::Save(true, true);
}

void CrossingExitButton::ClearClip()
{
    clip = nullptr;
}

void RegisterCrossingPanels(script_runtime::ImageBuilder& image)
{
    // Registers the four components under the names by which their fields and methods are looked
    // up, the button handlers such as Wait and Choose included. A new field or handler needs its
    // line here to be found by name.
    image.Class<CrossingInfoPanel, api::MonoBehaviour>("", "CrossingInfoPanel")
        .Field<&CrossingInfoPanel::conditions>("conditions")
        .Field<&CrossingInfoPanel::densityText>("densityText")
        .Field<&CrossingInfoPanel::speedText>("speedText")
        .Field<&CrossingInfoPanel::warningObject>("warningObject")
        .Field<&CrossingInfoPanel::perkText0>("perkText0")
        .Field<&CrossingInfoPanel::perkText1>("perkText1")
        .Field<&CrossingInfoPanel::waiting>("waiting")
        .Field<&CrossingInfoPanel::switcher>("switcher")
        .Field<&CrossingInfoPanel::nextPanel>("nextPanel")
        .Method<&CrossingInfoPanel::Start>("Start")
        .Method<&CrossingInfoPanel::Update>("Update")
        .Method<&CrossingInfoPanel::Wait>("Wait")
        .Method<&CrossingInfoPanel::ChooseMethod0>("ChooseMethod0")
        .Method<&CrossingInfoPanel::ChooseMethod1>("ChooseMethod1");
    image.Class<CrossingDescription, api::MonoBehaviour>("", "CrossingDescription")
        .Field<&CrossingDescription::conditions>("conditions")
        .Field<&CrossingDescription::label>("label")
        .Method<&CrossingDescription::Start>("Start")
        .Method<&CrossingDescription::ClearReferences>("ClearReferences");
    image.Class<PaidCrossingOption, api::MonoBehaviour>("", "PaidCrossingOption")
        .Field<&PaidCrossingOption::conditions>("conditions")
        .Field<&PaidCrossingOption::switcher>("switcher")
        .Field<&PaidCrossingOption::nextPanel>("nextPanel")
        .Field<&PaidCrossingOption::waiting>("waiting")
        .Field<&PaidCrossingOption::button>("button")
        .Method<&PaidCrossingOption::Start>("Start")
        .Method<&PaidCrossingOption::Update>("Update")
        .Method<&PaidCrossingOption::Choose>("Choose");
    image.Class<CrossingExitButton, api::MonoBehaviour>("", "CrossingExitButton")
        .Field<&CrossingExitButton::clip>("clip")
        .Method<&CrossingExitButton::PlayClick>("PlayClick")
        .Method<&CrossingExitButton::Leave>("Leave")
        .Method<&CrossingExitButton::ClearClip>("ClearClip");
}
} // namespace Morrowcart
