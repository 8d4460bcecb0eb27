/*
 * Implements the two launch screens that end in a result panel, on top of the shot handling of
 * LaunchScreen. Each starts only if the run's outcome record has its kind and otherwise
 * deactivates itself. A hit arrives in SetOutcome, which stores the animation and sets
 * outcomeDecided; the base's tick then calls the resolve method, which sets finished, and after
 * finishDelay calls Finish to fill the panel. Continue or LeaveScreen saves and loads the exit
 * scene. The selected member must stay set until the last text naming it is built, because
 * LaunchSelectedMember requires one.
 */
#include "game/screens/LaunchResultScreens.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/screens/LaunchTexts.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr float kLaunchTauntCooldown = 0.4f;
constexpr float kLaunchHintDelay = 10.0f;
// Measured on hintTimer, so it counts both from the start of waiting and from each HideHints.
constexpr float kLaunchAimHold = 0.2f;
constexpr int32_t kLaunchCompareDistance = 229;
// The second shooter's panel moves aside for the selected member; the mirrored character moves by one of
// these.
constexpr api::Vector3 kLaunchJoinPanelShift{344.0f, 0.0f, 0.0f};
constexpr api::Vector3 kLaunchMirrorShiftSpecial{108.0f, 0.0f, 0.0f};
// Moves the character along after its x scale is negated in ResolveShot; a character of the
// special name uses the smaller shift above.
constexpr api::Vector3 kLaunchMirrorShift{280.0f, 0.0f, 0.0f};

// Whether the run's outcome record is of the kind; without a record (the launch level opened on its own) no
// kind's screen is shown.
bool LaunchRecordKindIs(int32_t kind)
{
    return Store::OutcomeRecord != nullptr && Store::OutcomeRecord->Kind == kind;
}

std::string LaunchMemberName(const MemberRecord* member)
{
    return Utf8(Required(member)->Name);
}

MemberRecord* LaunchSelectedMember()
{
    return Required(SceneController::get_SelectedMember());
}

// The result text with the suffix escaped after the link prefix, handed to the browser.
void OpenLaunchResultLink(ScriptingString* resultText)
{
    // Only the result text and suffix are escaped. The prefix is already a link, and escaping it
    // too would break its separators.
    api::Application::OpenURL(
        NewString(Utf8(AppLifecycle::linkPrefix) +
                  EscapeDataText(Utf8(resultText) + std::string(LaunchTexts::kShareSuffix))));
}

bool LaunchSharingShown()
{
    // Both the platform and the player's option must agree, or Finish hides the share button.
    return PlatformServices::WebLinksFlag() && Store::OptionFlagA;
}

// A notice for the run's travel screen; the launch scene holds no run controller, so there it is not kept.
void QueueLaunchNotice(ScriptingString* text)
{
    if (RunController* run = RunController::get_Instance())
        run->QueueNotice(text);
}

void SetLaunchObjectActive(api::GameObject* object, bool active)
{
    Required(object)->SetActive(active);
}
} // namespace

void LaunchScreenKind10::Construct()
{
    // The base sets both shot timers to kNoShot; without that the first tick would treat a shot as
    // in flight.
    LaunchScreen::Construct();
    tauntAllowed = true;
}

void LaunchScreenKind10::StartScreen()
{
    // The base's start runs before the kind is checked, so exitScene and the boosts are set even
    // on a screen that is then deactivated.
    LaunchScreen::StartScreen();
    if (LaunchRecordKindIs(10))
    {
        // Replaces the 3 seconds set by the base's Construct. The time counts from the launch, not
        // from the hit: a hit after 0.5 s leaves about 1.5 s until Finish.
        finishDelay = 2.0f;
        Required(ammoLabel)->get_gameObject()->SetActive(false);
    }
    else
        get_gameObject()->SetActive(false);
}

void LaunchScreenKind10::ResetShooters()
{
    LaunchScreen::ResetShooters();
    SetLaunchObjectActive(resultPanel, false);
}

void LaunchScreenKind10::Tick()
{
    LaunchScreen::Tick();
    // The taunt needs an undecided outcome, a press by the second player, an expired cooldown and
    // a character that is not in the middle of another animation. The sprite is required only once
    // the earlier checks have passed.
    if (outcomeDecided || !InputHub::get_Instance()->AnyButtonPressed(1) || !tauntAllowed ||
        Required(characterSprite)->get_IsAnimating())
        return;
    characterSprite->PlayAnimName(NewString(LaunchTexts::kTauntAnim));
    // Cleared before the coroutine starts, so presses during the wait cannot start a second
    // cooldown.
    tauntAllowed = false;
    StartCoroutine_Auto(api::EnumeratorOf(TauntCooldown()));
}

script_runtime::ScriptIterator LaunchScreenKind10::TauntCooldown()
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(kLaunchTauntCooldown);
    co_yield wait;
    // The outcome may have been decided during the wait, in which case the taunt stays off for
    // good.
    if (!outcomeDecided)
        tauntAllowed = true;
}

void LaunchScreenKind10::Launch(api::Vector3 position)
{
    // One shot at a time: TickShot puts the timer back to kNoShot when a miss leaves the screen,
    // and only then does another launch pass.
    if (firstShotTimer != kNoShot)
        return;
    // Kept as the first shot, so that a shot that misses leaves the screen and the dare can be tried again.
    firstShot = FireShot(position, firstLaunchDirection);
    PlaySound(launchSound);
    firstShotTimer = 0.0f;
    // The meter is not emptied here, so with a full meter RefillMeters sets this flag again on the
    // next tick. What holds back a second shot is firstShotTimer.
    FirstShooterReady = false;
}

void LaunchScreenKind10::SetOutcome(int32_t outcome, bool)
{
    // The outcome indexes the animation table, so the range is checked first. A value outside 0 to
    // 2 leaves the animation and the text as they were but still counts as decided.
    if (outcome >= 0 && outcome <= 2)
        outcomeAnim = NewString(LaunchTexts::kDareOutcomeAnims[outcome]);
    // The only outcome the selected member survives; 1 and 2 both call Kill, and 2 also plays the
    // launch sound once more.
    if (outcome == 0)
    {
        resultText =
            NewString(std::string(LaunchTexts::kDarePrefix0) + LaunchMemberName(LaunchSelectedMember()) +
                      std::string(LaunchTexts::kSentenceEnd));
        Store::AdvanceGoal(6, 1);
    }
    else if (outcome == 1)
    {
        MemberRecord* member = LaunchSelectedMember();
        resultText = NewString(std::string(LaunchTexts::kDarePrefix1) + LaunchMemberName(member) +
                               std::string(LaunchTexts::kSentenceEnd));
        member->Kill();
        Store::AdvanceGoal(21, 1);
    }
    else if (outcome == 2)
    {
        resultText = NewString(LaunchTexts::kDareOutcome2Text);
        PlaySound(launchSound);
        LaunchSelectedMember()->Kill();
    }
    // Set last, since TickShot reacts to it by calling ResolveFirstShot, which plays the animation
    // chosen above.
    outcomeDecided = true;
}

// Called by TickShot while an outcome is decided and the screen is not finished. Setting finished
// ends those calls, so the animation and sound start once, and lets the finish delay run out.
void LaunchScreenKind10::ResolveFirstShot()
{
    Required(characterSprite)->PlayAnimName(outcomeAnim);
    PlaySound(outcomeSound);
    finished = true;
}

void LaunchScreenKind10::Finish()
{
    SetLaunchObjectActive(resultPanel, true);
    Required(firstMeter)->get_gameObject()->SetActive(false);
    if (resultButton != nullptr)
        resultButton->SetActive(LaunchSharingShown());
    FirstShooterReady = false;
    SecondShooterReady = false;
    Required(Required(resultLabel)->GetComponent<SpriteUI::SpriteText>())->set_Text(resultText);
    // The resume text is emptied before saving, so that the save is made without it.
    Store::set_ResumeText(NewString(""));
    Store::Save(true, true);
}

void LaunchScreenKind10::Continue()
{
    // Saved once more on leaving, then on to the scene that the base's StartScreen chose.
    Store::Save(true, true);
    SceneController::LoadLevelSimple(exitScene);
}

void LaunchScreenKind10::OpenShareLink()
{
    OpenLaunchResultLink(resultText);
}

SpriteUI::SpriteText* LaunchScreenKind2::NameLabel()
{
    // Both the panel and its text component must be there; callers use the result without
    // checking.
    return Required(Required(namePanel)->GetComponent<SpriteUI::SpriteText>());
}

void LaunchScreenKind2::StartScreen()
{
    LaunchScreen::StartScreen();
    if (!LaunchRecordKindIs(2))
        get_gameObject()->SetActive(false);
}

void LaunchScreenKind2::ResetShooters()
{
    LaunchScreen::ResetShooters();
    MemberRecord* member = LaunchSelectedMember();
    // Taken before the name can be cut below, so the search for the special name sees the full
    // one.
    const std::string name = LaunchMemberName(member);
    specialName = name.find(LaunchTexts::kSpecialName) != std::string::npos;
    // A field loss takes precedence over the special name's line and leaves the name uncut, but
    // specialName stays set and still picks the character below.
    if (SceneController::FieldLossFlag)
    {
        SetLaunchObjectActive(namePanel, true);
        NameLabel()->set_Text(NewString(std::string(LaunchTexts::kNameLineLead) + name +
                                        std::string(LaunchTexts::kNameLineEnd)));
    }
    else if (specialName)
    {
        SetLaunchObjectActive(namePanel, true);
        // The name loses its last twelve characters, the special name's length; a shorter name becomes
        // empty.
        const int32_t cut = static_cast<int32_t>(LaunchTexts::kSpecialName.size());
        // A name of 15 characters keeps its first 3; one of 12 or fewer keeps none.
        const int32_t kept = member->Name->length > cut ? member->Name->length - cut : 0;
        // The record itself is renamed. Later steps therefore go by the specialName field, as the
        // shortened name need not hold the special name any more.
        member->Name = script_runtime::AllocateString(member->Name->Characters(), kept);
        NameLabel()->set_Text(NewString(std::string(LaunchTexts::kLeaderLineLead) +
                                        LaunchMemberName(Store::MemberInSlot(0)) +
                                        std::string(LaunchTexts::kSentenceEnd)));
    }
    else
        SetLaunchObjectActive(namePanel, false);
    // Everything is switched off first, so that exactly one of the four characters is active after
    // the choice below.
    for (api::GameObject* object :
         {firstHint, secondHint, resultPanel, characterA, characterB, characterC, characterD})
        SetLaunchObjectActive(object, false);
    // The first match wins: special name, scripted run, downed member outside an event, then the
    // default. A downed member in a scripted run thus gets characterA.
    api::GameObject* character = characterB;
    if (specialName)
        character = characterD;
    else if (Store::ScriptedRun)
        character = characterA;
    else if (member->Status == MemberRecord::kDown && !EventPending())
        character = characterC;
    SetLaunchObjectActive(character, true);
    // The base and the methods below work on characterSprite, so it has to follow the character
    // chosen here.
    characterSprite = character->GetComponent<SpriteUI::StateSpriteBase>();
    // In these two cases a launch goes ahead even at a supply of zero, so the count is hidden.
    if (Store::ScriptedRun || EventPending())
        Required(ammoLabel)->get_gameObject()->SetActive(false);
}

void LaunchScreenKind2::Tick()
{
    LaunchScreen::Tick();
    TickHints();
    // Asked for on every tick while the first shooter pulls, and ended by finished so that it does
    // not replace the outcome's animation.
    if (specialName && firstPullActive && !finished)
        Required(Required(characterD)->GetComponent<SpriteUI::StateSpriteBase>())
            ->PlayAnimName(NewString(LaunchTexts::kSpecialAnim));
}

void LaunchScreenKind2::TickHints()
{
    // Runs every tick after the result, so hints that were still showing disappear without a call
    // to HideHints.
    if (finished)
    {
        SetLaunchObjectActive(firstHint, false);
        SetLaunchObjectActive(secondHint, false);
        return;
    }
    // The timer does not move in a scripted run or event, so no hints appear there. CanAim leaves
    // out its 0.2 s hold in the same cases; otherwise aiming would stay blocked for good.
    if (Store::ScriptedRun || EventPending())
        return;
    hintTimer += api::Time::get_deltaTime();
    if (hintTimer > kLaunchHintDelay)
    {
        SetLaunchObjectActive(firstHint, true);
        SetLaunchObjectActive(secondHint, true);
    }
}

// Restarting the timer has two effects: the hints return after another 10 s without a result, and
// CanAim refuses aiming for the next 0.2 s, which keeps the press that closed the hints from
// starting a pull.
void LaunchScreenKind2::HideHints()
{
    hintTimer = 0.0f;
    SetLaunchObjectActive(firstHint, false);
    SetLaunchObjectActive(secondHint, false);
}

bool LaunchScreenKind2::CanAim()
{
    if (Required(firstHint)->get_activeSelf())
        return false;
    if (!EventPending() && !Store::ScriptedRun && hintTimer < kLaunchAimHold)
        return false;
    // The base still has the last word: no first shot in flight and no result yet.
    return LaunchScreen::CanAim();
}

void LaunchScreenKind2::TryJoinSecondShooter()
{
    if (secondShooterPanel == nullptr || IsSecondShooterShown() ||
        !InputHub::get_Instance()->AnyButtonPressed(1) || Store::ScriptedRun)
        return;
    MemberRecord* member = SceneController::get_SelectedMember();
    // With a partner this goes as in the base. The rest of the method covers a selected member who
    // has none.
    if (MemberRecord* partner = Store::FindPartnerMember(member))
    {
        secondShooterPanel->get_gameObject()->SetActive(true);
        joinedThisFrame = true;
        secondShooterName = partner->Name;
        return;
    }
    // Standing in for the partner needs exactly two living members and no field loss; with three
    // living the join is only logged and refused.
    if (Store::CountLivingMembers() != 2 || SceneController::FieldLossFlag)
    {
        LogLine(LaunchTexts::kNoPartnerLog);
        return;
    }
    // The selected member shoots for itself: its figure gives way to the panel, and the badge takes contacts.
    secondShooterPanel->get_gameObject()->SetActive(true);
    // The shift is relative and would add up if repeated; the check for a shown panel at the top
    // prevents that while the panel is up.
    secondShooterPanel->get_transform()->Translate(kLaunchJoinPanelShift);
    // Only the renderer goes off. The object stays active, so its sprite can still be animated and
    // ResolveShot can show it again.
    Required(Required(characterSprite)->GetComponent<api::Renderer>())->set_enabled(false);
    Required(Required(badgeSprite)->GetComponent<api::Collider>())->set_enabled(true);
    joinedThisFrame = true;
    secondShooterName = Required(member)->Name;
}

void LaunchScreenKind2::DisableContacts()
{
    api::Transform* character = Required(characterSprite)->get_transform();
    // Only direct children are visited, and those without a collider are passed over.
    for (int32_t i = 0; i < character->get_childCount(); ++i)
        if (api::Collider* collider = character->GetChild(i)->GetComponent<api::Collider>())
            collider->set_enabled(false);
    Required(Required(badgeSprite)->GetComponent<api::Collider>())->set_enabled(false);
}

void LaunchScreenKind2::SetOutcome(int32_t outcome, bool second)
{
    // Outcomes 0 to 3 have an animation; another value keeps the earlier one but still decides the
    // outcome.
    if (outcome >= 0 && outcome <= 3)
        outcomeAnim = NewString(LaunchTexts::kRescueOutcomeAnims[outcome]);
    outcomeDecided = true;
    // The first shooter is the member in slot 0, the second the name stored on joining. Finish
    // opens its text with this name.
    subjectName = second ? secondShooterName : Store::MemberInSlot(0)->Name;
}

void LaunchScreenKind2::ResolveShot(bool second)
{
    // Contacts go off before anything else, so that another shot still in flight cannot hit these
    // colliders and change the outcome or the subject.
    DisableContacts();
    MemberRecord* member = LaunchSelectedMember();
    // For a second shooter's hit the character is turned round by negating its x scale (1 becomes
    // -1) and then moved by the matching shift. A downed member's character stays as it is.
    if (second && member->Status != MemberRecord::kDown)
    {
        api::Transform* character = characterSprite->get_transform();
        api::Vector3 scale = character->get_localScale();
        scale.x = -scale.x;
        character->set_localScale(scale);
        character->Translate(specialName ? kLaunchMirrorShiftSpecial : kLaunchMirrorShift);
    }
    if (Store::CountLivingMembers() == 2 && !specialName)
    {
        if (secondShooterPanel != nullptr)
            secondShooterPanel->get_gameObject()->SetActive(false);
        Required(characterSprite->GetComponent<api::Renderer>())->set_enabled(true);
    }
    characterSprite->PlayAnimName(outcomeAnim);
    PlaySound(outcomeSound);
    // Set before the early return, so scripted runs and events finish too. It also stops TickShot
    // from resolving again, so the counting and the Kill below happen once.
    finished = true;
    if (Store::ScriptedRun || EventPending())
        return;
    // Role and status are copied while the member is still alive, because the counting below
    // depends on the state before Kill.
    const bool role = member->RoleFlag;
    const int32_t status = member->Status;
    if (status == MemberRecord::kWell && !role)
        Store::CountLaunch();
    // The counts are independent and can add up: a downed member with the role advances
    // achievement 11 and goals 3 and 4, while a well member without it is only counted as a
    // launch.
    if (role && status == MemberRecord::kDown)
        Store::AdvanceAchievement(11);
    // The name is lowered first, so its capitals do not matter, and a distance of exactly 229
    // still qualifies.
    if (LowerAscii(LaunchMemberName(member)) == LaunchTexts::kComparedName &&
        Store::get_StoreIntB() <= kLaunchCompareDistance)
        Store::AdvanceAchievement(22);
    if (role)
        Store::AdvanceGoal(3, 1);
    if (status == MemberRecord::kDown)
        Store::AdvanceGoal(4, 1);
    // Last, after every check that reads the member.
    member->Kill();
}

void LaunchScreenKind2::Finish()
{
    if (SceneController::FieldLossFlag)
        SceneController::FieldLossResult = true;
    SetLaunchObjectActive(resultPanel, true);
    Required(firstMeter)->get_gameObject()->SetActive(false);
    if (resultButton != nullptr)
        resultButton->SetActive(LaunchSharingShown());
    FirstShooterReady = false;
    SecondShooterReady = false;
    const std::string subject = Utf8(subjectName);
    // Three endings: a field loss, an ordinary run, and an event. An event builds no result text
    // and only clears the special event's key; another key stays set for the event scene chosen as
    // the exit.
    if (SceneController::FieldLossFlag)
    {
        resultText =
            NewString(subject + std::string(LaunchTexts::kFieldLossMiddle) +
                      LaunchMemberName(LaunchSelectedMember()) + std::string(LaunchTexts::kSentenceEnd));
        // The panel needs no activation here, as ResetShooters already showed it for a field loss.
        NameLabel()->set_Text(resultText);
    }
    else if (!EventPending())
    {
        resultText =
            NewString(subject + std::string(LaunchTexts::kResultMiddle) +
                      LaunchMemberName(LaunchSelectedMember()) + std::string(LaunchTexts::kSentenceEnd));
        NameLabel()->set_Text(resultText);
        SetLaunchObjectActive(namePanel, true);
    }
    else if (Utf8(SceneController::PendingEventKey) == LaunchTexts::kSpecialEventKey)
        SceneController::PendingEventKey = NewString("");
    // Cleared only after the texts above, which require a selected member.
    SceneController::set_SelectedMember(nullptr);
}

// Ends the run with a newly made kind-1 record in place of loading the exit scene.
void LaunchScreenKind2::ContinueAfterFieldLoss()
{
    Store::EndRun(ValueRecord::MakeKind1(8, 20, 900, 1, NewString(LaunchTexts::kFieldLossRecordText), 0.0f,
                                         0.1f, 0.0f, 0.0f, 0.0f, 2.5f),
                  0);
}

void LaunchScreenKind2::Continue()
{
    // A field loss leaves early: no achievement, no returning member and no exit scene, only the
    // save and the new record.
    if (SceneController::FieldLossFlag)
    {
        SceneController::FieldLossResult = false;
        Store::Save(true, true);
        ContinueAfterFieldLoss();
        return;
    }
    Store::AdvanceAchievement(5);
    if (specialName)
    {
        const std::string marked = Utf8(Store::SavedMemberName);
        ScriptingArrayOf<MemberRecord*>& members = *Required(Store::Members);
        // Looks for the first dead member with the saved name and restores that one alone. Slots
        // can be empty, and a living member of the same name is passed over.
        for (uint64_t slot = 0; slot < members.length; ++slot)
        {
            MemberRecord* candidate = members[slot];
            if (candidate != nullptr && Utf8(candidate->Name) == marked &&
                candidate->Status == MemberRecord::kDead)
            {
                candidate->Restore();
                break;
            }
        }
        QueueLaunchNotice(NewString(marked + std::string(LaunchTexts::kReturnedSuffix)));
        // Emptied once used, so the same name is not carried over to a later launch.
        Store::SavedMemberName = NewString("");
    }
    DisableContacts();
    LeaveScreen();
}

void LaunchScreenKind2::LeaveScreen()
{
    // The scripted run is closed and the party restored before the save below, so that the save
    // follows the restored state. StoreFlagA is saved by a call of its own.
    if (Store::ScriptedRun)
    {
        Store::ScriptedRun = false;
        Store::RestoreScriptedParty();
        SceneController::ArrivalFlag = false;
        Store::StoreFlagA = true;
        Store::SaveStoreFlagA();
    }
    Store::set_ResumeText(NewString(""));
    Store::Save(true, true);
    // Continue handles a field loss before it gets here, so this branch serves callers that use
    // LeaveScreen directly.
    if (SceneController::FieldLossFlag)
        ContinueAfterFieldLoss();
    else
        SceneController::LoadLevelSimple(exitScene);
}

// Leaves without a shot: the member in slot 0 loses 10 health and the selected member is killed,
// with no outcome, result panel or goals.
void LaunchScreenKind2::ResolveWithoutShot()
{
    PlaySound(extraSound);
    FirstShooterReady = false;
    SecondShooterReady = false;
    MemberRecord* leader = Store::MemberInSlot(0);
    leader->ChangeHealth(-10);
    MemberRecord* member = LaunchSelectedMember();
    // Built while the member is still selected, and kept in resultText, which OpenShareLink reads
    // as well.
    resultText = NewString(LaunchMemberName(member) + std::string(LaunchTexts::kNoShotMiddle) +
                           LaunchMemberName(leader) + std::string(LaunchTexts::kNoShotEnd));
    QueueLaunchNotice(resultText);
    member->Kill();
    SceneController::set_SelectedMember(nullptr);
    Store::set_ResumeText(NewString(""));
    Store::Save(true, true);
    SceneController::LoadLevel(exitScene, true);
    DisableContacts();
}

void LaunchScreenKind2::OpenShareLink()
{
    OpenLaunchResultLink(resultText);
}

void RegisterLaunchResultScreens(script_runtime::ImageBuilder& image)
{
    // Overrides are registered as virtual methods under the base's names; Continue, OpenShareLink
    // and the coroutine are this class's own.
    image.Class<LaunchScreenKind10, LaunchScreen>("", "LaunchScreenKind10")
        .Field<&LaunchScreenKind10::resultLabel>("resultLabel")
        .Field<&LaunchScreenKind10::outcomeAnim>("outcomeAnim")
        .Field<&LaunchScreenKind10::resultPanel>("resultPanel")
        .Field<&LaunchScreenKind10::resultText>("resultText")
        .Field<&LaunchScreenKind10::tauntAllowed>("tauntAllowed")
        .Constructor<&LaunchScreenKind10::Construct>()
        .VirtualMethod<&LaunchScreenKind10::StartScreen>("StartScreen")
        .VirtualMethod<&LaunchScreenKind10::ResetShooters>("ResetShooters")
        .VirtualMethod<&LaunchScreenKind10::Tick>("Tick")
        .VirtualMethod<&LaunchScreenKind10::Launch>("Launch")
        .VirtualMethod<&LaunchScreenKind10::SetOutcome>("SetOutcome")
        .VirtualMethod<&LaunchScreenKind10::ResolveFirstShot>("ResolveFirstShot")
        .VirtualMethod<&LaunchScreenKind10::Finish>("Finish")
        .Method<&LaunchScreenKind10::Continue>("Continue")
        .Method<&LaunchScreenKind10::OpenShareLink>("OpenShareLink")
        .Method<&LaunchScreenKind10::TauntCooldown>("TauntCooldown");
    // HideHints, ResolveWithoutShot and SetOutcomeFirst are called by no method here; the
    // registration lets them be reached by name. NameLabel and ContinueAfterFieldLoss stay private
    // and are not registered.
    image.Class<LaunchScreenKind2, LaunchScreen>("", "LaunchScreenKind2")
        .Field<&LaunchScreenKind2::characterA>("characterA")
        .Field<&LaunchScreenKind2::characterB>("characterB")
        .Field<&LaunchScreenKind2::characterC>("characterC")
        .Field<&LaunchScreenKind2::characterD>("characterD")
        .Field<&LaunchScreenKind2::firstHint>("firstHint")
        .Field<&LaunchScreenKind2::secondHint>("secondHint")
        .Field<&LaunchScreenKind2::resultPanel>("resultPanel")
        .Field<&LaunchScreenKind2::namePanel>("namePanel")
        .Field<&LaunchScreenKind2::resultText>("resultText")
        .Field<&LaunchScreenKind2::hintTimer>("hintTimer")
        .Field<&LaunchScreenKind2::outcomeAnim>("outcomeAnim")
        .Field<&LaunchScreenKind2::extraSound>("extraSound")
        .Field<&LaunchScreenKind2::subjectName>("subjectName")
        .Field<&LaunchScreenKind2::specialName>("specialName")
        .Constructor<&LaunchScreenKind2::Construct>()
        .VirtualMethod<&LaunchScreenKind2::StartScreen>("StartScreen")
        .VirtualMethod<&LaunchScreenKind2::ResetShooters>("ResetShooters")
        .VirtualMethod<&LaunchScreenKind2::Tick>("Tick")
        .VirtualMethod<&LaunchScreenKind2::TryJoinSecondShooter>("TryJoinSecondShooter")
        .VirtualMethod<&LaunchScreenKind2::CanAim>("CanAim")
        .VirtualMethod<&LaunchScreenKind2::ResolveFirstShot>("ResolveFirstShot")
        .VirtualMethod<&LaunchScreenKind2::ResolveShot>("ResolveShot")
        .VirtualMethod<&LaunchScreenKind2::SetOutcome>("SetOutcome")
        .Method<&LaunchScreenKind2::SetOutcomeFirst>("SetOutcomeFirst")
        .VirtualMethod<&LaunchScreenKind2::Finish>("Finish")
        .Method<&LaunchScreenKind2::HideHints>("HideHints")
        .Method<&LaunchScreenKind2::Continue>("Continue")
        .Method<&LaunchScreenKind2::ResolveWithoutShot>("ResolveWithoutShot")
        .Method<&LaunchScreenKind2::OpenShareLink>("OpenShareLink")
        .Method<&LaunchScreenKind2::TickHints>("TickHints")
        .Method<&LaunchScreenKind2::DisableContacts>("DisableContacts")
        .Method<&LaunchScreenKind2::LeaveScreen>("LeaveScreen");
}
} // namespace Morrowcart
