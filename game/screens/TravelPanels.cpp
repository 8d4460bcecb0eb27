/*
 * Drives four small panels of the travel view: spending medkits, offering and confirming a stop,
 * choosing the pace and showing the party's sprites. They read the static game store and the flags
 * on SceneController, and write the player's choices back there. MedkitPanel polls in Update
 * because kits and health change while it is open; the others act on start, on enabling or on a
 * button. MemberOrNone and TakesAKit give a single answer to who may be treated, shared by
 * drawing, polling and spending.
 */
#include "game/screens/TravelPanels.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/StopTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UIRadioButton.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr int32_t kMedkitAchievement = 12;
constexpr int32_t kMemberSlots = 5;

// The member in the slot, or none for a missing party or an empty slot.
MemberRecord* MemberOrNone(int32_t slot)
{
    // The range is tested before the cast, because a negative slot would turn into a huge index.
    // With a length of 5, slot 4 gives its entry, which may be null, and slot 5 gives null.
    ScriptingArrayOf<MemberRecord*>* members = Store::Members;
    if (members == nullptr || slot < 0 || static_cast<uint64_t>(slot) >= members->length)
        return nullptr;
    return (*members)[static_cast<uint64_t>(slot)];
}

// A kit is left and the member in the slot lives below full health.
bool TakesAKit(int32_t slot)
{
    // Only the dead are refused by status, so a down member can pass, and Use relies on that for
    // its own branch. Health is compared with exactly 100: 99 takes a kit, 100 does not.
    const MemberRecord* member = MemberOrNone(slot);
    return member != nullptr && member->Status != MemberRecord::kDead && member->Health != 100 &&
           Store::Supply3 != 0;
}
} // namespace

void MedkitPanel::Construct()
{
    healAmount = 30;
}

void MedkitPanel::Update()
{
    // Compared before the staying phase is tested, so a trade at the stop still updates the count
    // line.
    if (Store::Supply3 != shownKits)
        ShowCount();
    // While the party stays, the stop panel holds these buttons out of reach and hands them back as it
    // leaves.
    if (Store::TurnState == Store::kStayingPhase)
        return;
    ScriptingArrayOf<SpriteUI::SpriteControlBase*>& buttons = *Required(memberButtons);
    // The first button whose state differs from TakesAKit redraws the whole row and ends the scan.
    // When kits go from 1 to 0, the first enabled button differs and one ShowButtons call disables
    // them all.
    for (uint64_t i = 0; i < buttons.length && i < kMemberSlots; ++i)
        if (Required(buttons[i])->get_InputEnabled() != TakesAKit(static_cast<int32_t>(i)))
        {
            ShowButtons();
            return;
        }
}

void MedkitPanel::Refresh()
{
    ShowCount();
    ShowButtons();
}

void MedkitPanel::ShowCount()
{
    // Stored before the text is built, so the line and the value that Update compares stay equal.
    shownKits = Store::Supply3;
    Required(countText)->set_Text(NewString(std::string(StopTexts::kMedkitLead) + std::to_string(shownKits) +
                                            std::string(StopTexts::kMedkitJoin) +
                                            std::string(shownKits >= 1 ? StopTexts::kMedkitTail : "")));
}

void MedkitPanel::ShowButtons()
{
    ScriptingArrayOf<SpriteUI::SpriteControlBase*>& buttons = *Required(memberButtons);
    for (uint64_t i = 0; i < buttons.length && i < kMemberSlots; ++i)
    {
        SpriteUI::SpriteControlBase* button = Required(buttons[i]);
        // An empty slot has no name and takes no kit.
        MemberRecord* member = MemberOrNone(static_cast<int32_t>(i));
        button->set_Text(member != nullptr ? member->Name : NewString(""));
        button->set_InputEnabled(TakesAKit(static_cast<int32_t>(i)));
    }
}

void MedkitPanel::Use(int32_t slot)
{
    // Passing this test also proves that the slot is in range and holds a member, so the member
    // below is used without a null check.
    if (!TakesAKit(slot))
    {
        Refresh();
        return;
    }
    MemberRecord* member = Store::MemberInSlot(static_cast<uint64_t>(slot));
    // Taken before the branch on status, so a down member costs a kit as well.
    Store::Supply3 -= 1;
    if (member->Status == MemberRecord::kDown)
    {
        // The selection must stand before EndRun is called with the kind-14 record. This path
        // returns without healing, refreshing or advancing the achievement.
        SceneController::set_SelectedMember(member);
        Store::EndRun(ValueRecord::MakeKind14(), 0);
        return;
    }
    // With healAmount 30, health is changed by 30 and the second meter by -30, both before the
    // refreshes that display them.
    member->ChangeHealth(healAmount);
    member->ChangeSecondMeter(-healAmount);
    Required(statusPanel)->Refresh();
    Refresh();
    // Without the life-cycle object its getter logs and nothing advances.
    if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
        lifecycle->AdvanceAchievement(kMedkitAchievement);
}

void TravelControls::OnEnable()
{
    if (!Store::RunMode)
        Required(endlessOnly)->SetActive(false);
    if (RunController::get_Instance() == nullptr)
        return;
    // One of the three is enough, but StoreIntB must be non-zero too: at an entry with StoreIntB 0
    // the stop is withdrawn.
    const bool offered = SceneController::ArrivalFlag || RunController::IsAtEntry() ||
                         Store::TurnState == Store::kLeavingPhase;
    if (offered && Store::StoreIntB != 0)
    {
        // StopEntered works once: it opens the stop panel and is cleared, so the next enabling
        // does not force that panel open again. On that later call the button is hidden if
        // ArrivalFlag is clear and keeps its state if it is set.
        if (SceneController::StopEntered)
        {
            LogLine(std::string(StopTexts::kStopOfferedLog) +
                    (SceneController::ArrivalFlag ? "True" : "False"));
            SceneController::StopEntered = false;
            Required(stopButton)->SetActive(true);
            Required(switcher)->ShowPanel(stopPanel);
            Required(stopLabel)->set_Text(NewString(StopTexts::kStopLabel));
        }
        else if (!SceneController::ArrivalFlag)
        {
            LogLine(StopTexts::kStopNotOfferedLog);
            Required(stopButton)->SetActive(false);
        }
        return;
    }
    if (api::Object::op_Equality(Required(switcher)->currentPanel, stopPanel))
        switcher->ShowPanel(travelPanel);
    LogLine(StopTexts::kStopWithdrawnLog);
    Required(stopButton)->SetActive(false);
    Required(stopLabel)->set_Text(NewString(StopTexts::kTravelLabel));
}

void TravelControls::Go()
{
    // The stop button doubles as the mode: while it is hidden, also through an inactive parent,
    // going on opens the menu panel instead of the confirm popup.
    if (!Required(stopButton)->get_activeInHierarchy())
    {
        Required(menuSwitcher)->ShowPanel(menuPanel);
        return;
    }
    if (PartyMayGo())
        Required(confirmPopup)->SetActive(true);
}

bool TravelControls::PartyMayGo()
{
    // Supply 1 is compared with exactly zero, so 0.5 is enough. The first failing test shows the
    // only notice: with no supply, no key and Condition 0, the water notice appears alone. Go and
    // TravelScreen::StartTravel leave explaining a refusal to this call.
    const bool ready = Store::Supply1 != 0.0f || Store::PickHasKey(1, RunTexts::kTravelKey);
    if (!ready)
        SceneController::ShowNotice(NewString(StopTexts::kNoWaterNotice));
    else if (Store::Condition == 0 || Store::AnySupplyFlagCleared())
        SceneController::ShowNotice(NewString(StopTexts::kCannotGoNotice));
    else
        return true;
    return false;
}

void TravelControls::OpenMainPanel()
{
    Required(SceneController::get_InterfaceRoot())->SetActive(true);
}

void TravelControls::Stop()
{
    Required(confirmPopup)->SetActive(false);
    // With the flag cleared, the next OnEnable offers the stop only at an entry or in the leaving
    // phase.
    SceneController::ArrivalFlag = false;
    Required(switcher)->ShowPanel(returnPanel);
}

void TravelControls::CloseConfirm()
{
    Required(confirmPopup)->SetActive(false);
}

void PacePanel::Start()
{
    const int32_t pace = Store::TravelLevel;
    // Guards the index below: a stored 3 or -1 checks no button, and the label is still written.
    if (pace >= 0 && pace <= 2)
        Required((*Required(paceButtons))[static_cast<uint64_t>(pace)])->set_Value(true);
    WriteLabel();
}

void PacePanel::SetPace(int32_t pace)
{
    // Stored before Save so that the new pace is in place when saving starts. There is no range
    // check here; the wrappers pass 0, 1 and 2.
    Store::TravelLevel = pace;
    Store::Save(true, true);
}

void PacePanel::WriteLabel()
{
    Required(paceLabel)->set_Text(
        NewString(std::string(StopTexts::kPaceSlowLead) + std::to_string(Store::AdvanceForLevel(0)) +
                  std::string(StopTexts::kPaceSteadyLead) + std::to_string(Store::AdvanceForLevel(1)) +
                  std::string(StopTexts::kPaceFastLead) + std::to_string(Store::AdvanceForLevel(2)) +
                  std::string(StopTexts::kPaceClose)));
}

void PartyPortraits::Start()
{
    StartCoroutine_Auto(api::EnumeratorOf(MakeStartRoutine()));
}

script_runtime::ScriptIterator PartyPortraits::MakeStartRoutine()
{
    // Waits a frame, and only then tests the leader sprite, which may have been destroyed
    // meanwhile. Without it the wheel and companions are not set either.
    co_yield nullptr;
    if (!api::Object::op_Implicit(leaderSprite))
        co_return;
    // ToggleOption wins over ArrivalFlag: with both set, the alternative look plays.
    std::string_view look = RunTexts::kRunScene;
    if (Store::ToggleOption)
        look = StopTexts::kAltLookAnimation;
    else if (SceneController::ArrivalFlag)
        look = StopTexts::kStopLookAnimation;
    leaderSprite->PlayAnimName(NewString(look));
    Required(wheelSprite)->PlayAnimIndex(0);
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>& sprites = *Required(memberSprites);
    for (uint64_t h = 0; h < sprites.length; ++h)
    {
        // Slot 0 has no sprite in this array, so sprite 0 shows member 1 and sprite 3 shows member
        // 4. A slot without a member leaves its sprite untouched.
        MemberRecord* member = MemberOrNone(static_cast<int32_t>(h + 1));
        if (member == nullptr)
            continue;
        std::string_view animation = StopTexts::kMemberWalkAnimation;
        if (member->Status == MemberRecord::kDead)
            animation = StopTexts::kMemberDeadAnimation;
        else if (member->Status == MemberRecord::kDown)
            animation = StopTexts::kMemberLostAnimation;
        Required(sprites[h])->PlayAnimName(NewString(animation));
    }
}

void RegisterTravelPanels(script_runtime::ImageBuilder& image)
{
    image.Class<MedkitPanel, api::MonoBehaviour>("", "MedkitPanel")
        .Field<&MedkitPanel::countText>("countText")
        .Field<&MedkitPanel::statusPanel>("statusPanel")
        .Field<&MedkitPanel::memberButtons>("memberButtons")
        .Field<&MedkitPanel::healAmount>("healAmount")
        .Constructor<&MedkitPanel::Construct>()
        .Method<&MedkitPanel::Start>("Start")
        .Method<&MedkitPanel::Update>("Update")
        .Method<&MedkitPanel::Refresh>("Refresh")
        .Method<&MedkitPanel::Use>("Use")
        .Method<&MedkitPanel::UseOnMember0>("UseOnMember0")
        .Method<&MedkitPanel::UseOnMember1>("UseOnMember1")
        .Method<&MedkitPanel::UseOnMember2>("UseOnMember2")
        .Method<&MedkitPanel::UseOnMember3>("UseOnMember3")
        .Method<&MedkitPanel::UseOnMember4>("UseOnMember4");
    image.Class<TravelControls, api::MonoBehaviour>("", "TravelControls")
        .Field<&TravelControls::menuSwitcher>("menuSwitcher")
        .Field<&TravelControls::menuPanel>("menuPanel")
        .Field<&TravelControls::switcher>("switcher")
        .Field<&TravelControls::travelPanel>("travelPanel")
        .Field<&TravelControls::stopPanel>("stopPanel")
        .Field<&TravelControls::returnPanel>("returnPanel")
        .Field<&TravelControls::stopButton>("stopButton")
        .Field<&TravelControls::stopLabel>("stopLabel")
        .Field<&TravelControls::confirmPopup>("confirmPopup")
        .Field<&TravelControls::endlessOnly>("endlessOnly")
        .Method<&TravelControls::OnEnable>("OnEnable")
        .Method<&TravelControls::Go>("Go")
        .Method<&TravelControls::OpenMainPanel>("OpenMainPanel")
        .Method<&TravelControls::Stop>("Stop")
        .Method<&TravelControls::CloseConfirm>("CloseConfirm");
    image.Class<PacePanel, api::MonoBehaviour>("", "PacePanel")
        .Field<&PacePanel::paceButtons>("paceButtons")
        .Field<&PacePanel::paceLabel>("paceLabel")
        .Method<&PacePanel::Start>("Start")
        .Method<&PacePanel::SetPace0>("SetPace0")
        .Method<&PacePanel::SetPace1>("SetPace1")
        .Method<&PacePanel::SetPace2>("SetPace2")
        .Method<&PacePanel::WriteLabel>("WriteLabel");
    image.Class<PartyPortraits, api::MonoBehaviour>("", "PartyPortraits")
        .Field<&PartyPortraits::leaderSprite>("leaderSprite")
        .Field<&PartyPortraits::wheelSprite>("wheelSprite")
        .Field<&PartyPortraits::memberSprites>("memberSprites")
        .Method<&PartyPortraits::Start>("Start")
        .Method<&PartyPortraits::MakeStartRoutine>("MakeStartRoutine");
}
} // namespace Morrowcart
