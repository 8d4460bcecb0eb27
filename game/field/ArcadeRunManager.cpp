/*
 * Runs a timed survival trip for a party: a reserve drains, members fall ill or are hurt, and
 * enough deaths end the run. Start must come first, as it builds the status timers and the segment
 * table that the other methods index. After that, event methods change the reserve, health, labels
 * and timers, and Update plays out the results frame by frame: first the reserve, then the message
 * line, then the members. A member's death is kept as the text of the status label, not as a flag,
 * so code that writes a label must first consider whether the member is dead. One message line and
 * one blink interval are shared by all events.
 */
#include "game/field/ArcadeRunManager.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ArcadeTexts.h"
#include "game/field/ArcadeTriggers.h"
#include "game/field/ChaserSpawner.h"
#include "game/field/SteeringBody.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/cameras/Camera.h"
#include "script_api/debug/Debug.h"
#include "script_api/input/Input.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Rect.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Polled by Update in debug builds only.
constexpr int32_t kBonusModeKey = 117;
// The input camera's place in the kit's input manager.
constexpr int32_t kInputCameraIndex = 1;
// The window reaches three segments back and two ahead of its index (ahead exclusive).
constexpr int32_t kWindowBack = 3;
// With index 5 the loop visits 2 to 7, shows 3 to 6 and hides 2 and 7.
constexpr int32_t kWindowAhead = 3;

constexpr float kMessageSeconds = 4.0f;
constexpr float kDeathMessageSeconds = 3.0f;
constexpr float kRunLostMessageSeconds = 10.0f;
constexpr float kSicknessSeconds = 10.0f;
constexpr float kAilmentSeconds = 5.0f;
constexpr int32_t kInjury = 20;
constexpr int32_t kHeal = 30;
constexpr int32_t kFullHealth = 100;
// The run has ended once the count is this (the fifth death ends it and counts one more).
constexpr int32_t kEndedCount = 6;
// Must differ from kEndedCount, because TickMember tests for exactly this count and EndRun moves
// the count past it.
constexpr int32_t kDeathsToLose = 5;
// The goal's unlock entry.
constexpr int32_t kGoalUnlockEntry = 8;
// Bonus reserves: a draw from 10 to 20, times 10 for a pickup, times 20 for bonus mode.
constexpr int32_t kBonusDrawMin = 10;
// The draw excludes its upper bound, so 21 lets 20 come up.
constexpr int32_t kBonusDrawEnd = 21;
constexpr int32_t kPickupBonusStep = 10;
constexpr int32_t kBonusModeStep = 20;
constexpr float kHiddenReserveX = 100.0f;

std::string TextOf(ScriptingString* text)
{
    // Null text reads as empty, so messages and the dead-marker test can use it without a check of
    // their own.
    return text == nullptr ? std::string() : Utf8(text);
}

void SetLabel(SpriteUI::SpriteText* label, std::string_view text)
{
    Required(label)->set_Text(NewString(text));
}

// Counts down while positive; true when the timer is then at 0 or below.
bool CountDown(float& timer, float deltaTime)
{
    // A timer that has run out is left alone and keeps returning true, so a caller that wants a
    // repeating beat must set it again. From 0.01 with a step of 0.02 it stops at -0.01, and the
    // overshoot is not carried into the next beat.
    if (timer > 0.0f)
        timer -= deltaTime;
    return timer <= 0.0f;
}

std::string NumberText(int32_t value)
{
    return std::to_string(value);
}
} // namespace

void ArcadeRunManager::Construct()
{
    // Paces health loss as well as blinking: an affliction and an empty reserve both take one
    // point per beat. Halving it doubles the damage rate.
    blinkInterval = 0.25f;
}

void ArcadeRunManager::Start()
{
    Instance = this;
    // The layer's number itself is the mask, not the bit it names.
    const int32_t mask = api::LayerMask::NameToLayer(NewString(ArcadeTexts::kInputLayerName));
    Required(SpriteUI::UIManager::get_Instance())
        ->AddCamera(camera, mask, std::numeric_limits<float>::infinity(), kInputCameraIndex);
    // Kept as the fixed base for the zoom. Update divides this value, not the camera's current
    // size, which would shrink or grow further with each frame.
    cameraSize = Required(camera)->get_orthographicSize();
    statusTimers = NewArray<float>(kMembers);
    for (int32_t member = 0; member < kMembers; ++member)
        SetLabel((*Required(statusLabels))[member], "");
    Required(endPanel)->SetActive(false);
    // Gathers the separately bound segment fields into one table, so that the window code can
    // address them by number.
    segments = NewArray<ScriptingArrayOf<api::GameObject*>*>(kSegments);
    ScriptingArrayOf<api::GameObject*>* const fields[kSegments] = {
        segment0,  segment1,  segment2,  segment3,  segment4,  segment5,  segment6,
        segment7,  segment8,  segment9,  segment10, segment11, segment12, segment13,
        segment14, segment15, segment16, segment17, segment18, segment19};
    for (int32_t segment = 0; segment < kSegments; ++segment)
        (*segments)[segment] = fields[segment];
    // All go off first because ShowSegmentsAround touches just the segments near its index and
    // would leave the rest as the scene had them.
    for (int32_t segment = 0; segment < kSegments; ++segment)
        SetSegmentActive(segment, false);
    // At index 0 the window is cut to 0, 1 and 2: the first two are shown and 2 stays hidden.
    ShowSegmentsAround(0);
}

// Takes back the camera that Start added, under the same index. It is also bound as OnDestroy,
// when the input manager may already be gone, hence the null test.
void ArcadeRunManager::ReleaseInputCamera()
{
    if (SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance())
        manager->RemoveCamera(kInputCameraIndex);
}

// A segment with no object list is skipped. The index must lie within the table, and Start must
// have built it.
void ArcadeRunManager::SetSegmentActive(int32_t segment, bool active)
{
    ScriptingArrayOf<api::GameObject*>* objects = (*segments)[segment];
    if (objects == nullptr)
        return;
    for (uint64_t i = 0; i < objects->length; ++i)
        Required((*objects)[i])->SetActive(active);
}

// Switches segments as the party advances. One step forward, from 5 to 6, hides 3 and shows 7.
// Segments outside the visited range keep their state, so the hiding relies on the index moving by
// single steps: a jump from 5 to 9 visits 6 to 11 and leaves 3, 4 and 5 shown.
void ArcadeRunManager::ShowSegmentsAround(int32_t index)
{
    std::string log = std::string(ArcadeTexts::kWindowLogPrefix) + NumberText(index) +
                      std::string(ArcadeTexts::kWindowLogMiddle);
    const int32_t end = std::min(kSegments, index + kWindowAhead);
    for (int32_t i = std::max(0, index - kWindowBack); i < end; ++i)
    {
        const bool on = i >= index - 2 && i <= index + 1;
        SetSegmentActive(i, on);
        log += NumberText(i) + std::string(ArcadeTexts::kWindowLogSeparator) +
               std::string(on ? ArcadeTexts::kWindowLogOn : ArcadeTexts::kWindowLogOff);
    }
    LogLine(log);
}

// The label text is the sole record of death here, so a blank label or an affliction's label both
// count as living. Overwriting the dead marker would bring the member back into the draws and let
// the death be counted again.
bool ArcadeRunManager::IsLiving(int32_t member)
{
    return TextOf(Required((*Required(statusLabels))[member])->get_Text()) != ArcadeTexts::kDeadMarker;
}

// Returns a living member with equal chance for each, or -1 when none is left. The scan comes
// first because the draw below repeats until it hits a living member and would never end without
// one.
int32_t ArcadeRunManager::PickLivingMember()
{
    bool anyLiving = false;
    for (int32_t member = 0; member < kMembers && !anyLiving; ++member)
        anyLiving = IsLiving(member);
    if (!anyLiving)
        return -1;
    for (;;)
    {
        const int32_t member = api::Random::RandomRangeInt(0, kMembers);
        if (IsLiving(member))
            return member;
    }
}

// There is a single message slot: a new message replaces the old one and its remaining time, and
// the blink starts a fresh interval.
void ArcadeRunManager::ShowMessage(ScriptingString* message, float seconds)
{
    Required(messageText)->set_Text(message);
    messageTimer = seconds;
    messageBlinkTimer = blinkInterval;
}

void ArcadeRunManager::ShowHealth(int32_t member)
{
    // Both numbers are made floats before dividing; in integers, 80 / 100 would give 0 instead of
    // 0.8.
    Required((*Required(healthBars))[member])
        ->TruncateRight(static_cast<float>((*health)[member]) / static_cast<float>(kFullHealth));
}

void ArcadeRunManager::PlayEffect(api::AudioClip* clip)
{
    Required(effectsSource)->PlayOneShot(clip);
}

// Marks the member and starts the timer but takes no health itself; TickMember does that while the
// timer runs. A member struck again gets the new label and time in place of the old, not added to
// it. The animations set here are put back by TickMember when the timer runs out.
void ArcadeRunManager::Afflict(int32_t member, std::string_view label, ScriptingString* message,
                               float seconds)
{
    SetLabel((*statusLabels)[member], label);
    ShowMessage(message, kMessageSeconds);
    statusBlinkTimer = blinkInterval;
    (*statusTimers)[member] = seconds;
    ShowHealth(member);
    ScriptingString* afflicted = NewString(ArcadeTexts::kAfflictedAnimation);
    (*healthBars)[member]->PlayAnimName(afflicted);
    Required((*Required(portraits))[member])->PlayAnimName(afflicted);
    PlayEffect(badClip);
}

// Does nothing when nobody is living, as do the other strikes. With one member afflicted and beats
// of 0.25 s, its 10 seconds cost at most about 40 points, the ailment's 5 seconds about 20.
void ArcadeRunManager::StrikeSickness()
{
    const int32_t member = PickLivingMember();
    if (member < 0)
        return;
    Afflict(member, ArcadeTexts::kSicknessLabel,
            NewString(TextOf((*memberNames)[member]) + std::string(ArcadeTexts::kSicknessSuffix)),
            kSicknessSeconds);
}

void ArcadeRunManager::StrikeAilment()
{
    const int32_t member = PickLivingMember();
    if (member < 0)
        return;
    Afflict(member, ArcadeTexts::kAilmentLabel,
            NewString(std::string(ArcadeTexts::kAilmentPrefix) + TextOf((*memberNames)[member]) +
                      std::string(ArcadeTexts::kAilmentSuffix)),
            kAilmentSeconds);
}

// Takes 20 points at once and starts no timer, so TickMessage clears the label once the message
// runs out, unless an earlier affliction is still running. Health may drop below 0, from 15 to -5
// for instance; the death itself is left to the next TickMember.
void ArcadeRunManager::InjureRandomMember()
{
    const int32_t member = PickLivingMember();
    if (member < 0)
        return;
    SetLabel((*statusLabels)[member], ArcadeTexts::kInjuryLabel);
    ShowMessage(NewString(TextOf((*memberNames)[member]) + std::string(ArcadeTexts::kInjurySuffix)),
                kMessageSeconds);
    (*health)[member] -= kInjury;
    ShowHealth(member);
}

// The amount is a multiple of 10 from 100 to 200: a draw of 13 gives 130. It is added to what is
// left of the reserve.
void ArcadeRunManager::AddBonusReserve()
{
    const int32_t amount = api::Random::RandomRangeInt(kBonusDrawMin, kBonusDrawEnd) * kPickupBonusStep;
    ShowMessage(NewString(std::string(ArcadeTexts::kBonusPrefix) + NumberText(amount) +
                          std::string(ArcadeTexts::kBonusSuffix)),
                kMessageSeconds);
    reserve += static_cast<float>(amount);
    PlayEffect(goodClip);
}

// Adds 30 up to the cap, so 40 becomes 70 and 85 becomes 100. The dead are passed over, which
// keeps their bars empty. Clearing the timer stops an affliction's health loss, and TickMessage
// blanks the label when the message ends. A member at or below 0 whose death TickMember has not
// yet declared can still be saved here.
void ArcadeRunManager::HealAll()
{
    ShowMessage(NewString(ArcadeTexts::kHealText), kMessageSeconds);
    for (int32_t member = 0; member < kMembers; ++member)
    {
        if (!IsLiving(member))
            continue;
        (*health)[member] = std::min((*health)[member] + kHeal, kFullHealth);
        (*statusTimers)[member] = 0.0f;
        ShowHealth(member);
    }
    PlayEffect(goodClip);
}

void ArcadeRunManager::RandomGoodEvent()
{
    // The upper bound is excluded, so the draw is 0 or 1 and both outcomes are equally likely.
    if (api::Random::RandomRangeInt(0, 2) == 0)
        AddBonusReserve();
    else
        HealAll();
}

void ArcadeRunManager::RandomMixedEvent()
{
    if (api::Random::RandomRangeInt(0, 2) == 0)
        AddBonusReserve();
    else
        StrikeAilment();
}

// Adds 200 to 400 to the reserve in steps of 20, without naming the amount in the message. Nothing
// here checks for an earlier start, so another call adds another draw.
void ArcadeRunManager::StartBonusMode()
{
    Required(bonusObject)->SetActive(true);
    const int32_t amount = api::Random::RandomRangeInt(kBonusDrawMin, kBonusDrawEnd) * kBonusModeStep;
    ShowMessage(NewString(ArcadeTexts::kBonusModeText), kMessageSeconds);
    reserve += static_cast<float>(amount);
    Required(preBonusObject)->SetActive(false);
    PlayEffect(goodClip);
    // Clearing the used flags lets pickups already taken count as unused again. A run without a
    // trigger list is allowed.
    if (pickupTriggers != nullptr)
        for (uint64_t i = 0; i < pickupTriggers->length; ++i)
            Required((*pickupTriggers)[i])->used = false;
    Required(ChaserSpawner::get_Instance())->bonusMode = true;
}

// Leaves the death count, timers and reserve alone, so the run's clocks keep going after the goal.
void ArcadeRunManager::ReachGoal()
{
    Required(goalObject)->SetActive(true);
    PlayEffect(goodClip);
    GameStateStore::FindListedEntryAt(kGoalUnlockEntry);
    PersistenceStore::SyncRemote(true);
}

void ArcadeRunManager::EndRun()
{
    // Raised past the losing count before anything else. If it stayed at 5, TickMember would call
    // this again for the next member and in later frames, placing another wreck each time.
    deadCount = kEndedCount;
    SteeringBody& vehicle = *Required(SteeringBody::get_Instance());
    // The wreck takes the vehicle's position, unrotated, and the vehicle is then hidden so that
    // the two do not overlap.
    api::Object::InstantiatePlaced(Required(wreckPrefab), vehicle.get_transform()->get_position(),
                                   api::Quaternion::get_identity());
    // Replaces the death message that TickMember has just shown for the last victim.
    ShowMessage(NewString(ArcadeTexts::kRunLostText), kRunLostMessageSeconds);
    vehicle.get_gameObject()->SetActive(false);
    Required(endPanel)->SetActive(true);
    Required(endPanel2)->SetActive(true);
}

// Moves the text sideways instead of deactivating it, because TickReserve switches the object on
// while there is a reserve and toggles it when there is none, which would undo a deactivation.
void ArcadeRunManager::HideReserveDisplay()
{
    api::Transform* place = Required(reserveDisplay)->get_transform();
    const api::Vector3 at = place->get_localPosition();
    place->set_localPosition({kHiddenReserveX, at.y, at.z});
}

void ArcadeRunManager::Update()
{
    if (api::Debug::get_isDebugBuild() && api::Input::GetKeyDown(kBonusModeKey))
        StartBonusMode();
    Required(camera)->set_orthographicSize(cameraSize / PlatformServices::CameraZoomFactor());
    const float deltaTime = api::Time::get_deltaTime();
    // The reserve goes before the members so that a member starved to 0 is declared dead in the
    // same frame. Messages also go before them, so a death message starts counting down in the
    // next frame.
    TickReserve(deltaTime);
    TickMessage(deltaTime);
    for (int32_t member = 0; member < kMembers; ++member)
        TickMember(member, deltaTime);
}

// While the reserve lasts, it drains by reserveRate per second and the text stays on. Once it is
// empty, the text blinks and hunger takes a point from each member on every beat: at 0.25 s, a
// full 100 lasts about 25 seconds.
void ArcadeRunManager::TickReserve(float deltaTime)
{
    api::GameObject* display = Required(reserveDisplay)->get_gameObject();
    if (reserve > 0.0f)
    {
        // Rounding up keeps the text above 0 while anything is left: 0.3 shows as 1.
        reserve -= deltaTime * reserveRate;
        // Adding 0 writes a reserve just below 0 as "0", not "-0".
        const float shown = std::ceil(reserve) + 0.0f;
        reserveDisplay->set_Text(NewString(std::string(ArcadeTexts::kReservePrefix) +
                                           ValueText(StoredValue{shown}) +
                                           std::string(ArcadeTexts::kReserveSuffix)));
        // The blinking may have left the text hidden, so a refilled reserve must switch it on
        // again.
        display->SetActive(true);
        return;
    }
    if (!CountDown(reserveBlinkTimer, deltaTime))
        return;
    reserveBlinkTimer = blinkInterval;
    display->SetActive(!display->get_activeSelf());
    for (int32_t member = 0; member < kMembers; ++member)
    {
        // Stops the loss at 0 and passes over the dead, whose health is already 0 or less.
        if ((*health)[member] < 1)
            continue;
        (*health)[member] -= 1;
        ShowHealth(member);
    }
}

// While a message runs, it blinks together with the living members' labels. Once it has run out,
// the text and any leftover labels are blanked on each frame until the next message.
void ArcadeRunManager::TickMessage(float deltaTime)
{
    if (CountDown(messageTimer, deltaTime))
    {
        Required(messageText)->set_Text(NewString(""));
        // A running affliction keeps its label until TickMember ends it, and the dead keep their
        // marker, on which IsLiving depends.
        for (int32_t member = 0; member < kMembers; ++member)
            if ((*statusTimers)[member] <= 0.0f && IsLiving(member))
                SetLabel((*statusLabels)[member], "");
        return;
    }
    if (!CountDown(messageBlinkTimer, deltaTime))
        return;
    messageBlinkTimer = blinkInterval;
    api::GameObject* line = Required(messageText)->get_gameObject();
    // The labels copy the line's new state instead of toggling their own, so they fall into step
    // with it even if TickMember has switched one separately.
    const bool shown = !line->get_activeInHierarchy();
    line->SetActive(shown);
    for (int32_t member = 0; member < kMembers; ++member)
        if (IsLiving(member))
            (*statusLabels)[member]->get_gameObject()->SetActive(shown);
}

// Works in three steps whose order matters: the affliction's beat and end, then death, then the
// end of the run. A member whose last point goes on this beat therefore dies in the same frame,
// and the fifth death ends the run at once.
void ArcadeRunManager::TickMember(int32_t member, float deltaTime)
{
    SpriteUI::SpriteText* label = (*Required(statusLabels))[member];
    if ((*statusTimers)[member] > 0.0f)
    {
        (*statusTimers)[member] -= deltaTime;
        // One beat both toggles the label and costs a point, so the blinking shows the pace of the
        // loss.
        if (CountDown(statusBlinkTimer, deltaTime))
        {
            statusBlinkTimer = blinkInterval;
            api::GameObject* labelObject = Required(label)->get_gameObject();
            labelObject->SetActive(!labelObject->get_activeSelf());
            (*health)[member] -= 1;
            ShowHealth(member);
        }
        if ((*statusTimers)[member] <= 0.0f)
        {
            // The last beat may have left the label hidden; without this, the next text written to
            // it could go unseen.
            label->get_gameObject()->SetActive(true);
            SetLabel(label, "");
            ScriptingString* normal = NewString(ArcadeTexts::kNormalAnimation);
            Required((*healthBars)[member])->PlayAnimName(normal);
            Required((*Required(portraits))[member])->PlayAnimName(normal);
        }
    }
    // Writing the dead marker makes IsLiving false, so this block runs once per death although
    // health stays at or below 0. The timer is cleared so that an affliction cannot end later and
    // blank the marker.
    if ((*health)[member] <= 0 && IsLiving(member))
    {
        (*statusTimers)[member] = 0.0f;
        label->get_gameObject()->SetActive(true);
        SetLabel(label, ArcadeTexts::kDeadMarker);
        ShowMessage(NewString(TextOf((*memberNames)[member]) + std::string(ArcadeTexts::kDeathSuffix)),
                    kDeathMessageSeconds);
        // Set to 0 directly, since an injury can leave health negative.
        Required((*healthBars)[member])->TruncateRight(0.0f);
        PlayEffect(badClip);
        Required((*portraits)[member])->PlayAnimName(NewString(ArcadeTexts::kDeadAnimation));
        deadCount += 1;
    }
    if (deadCount == kDeathsToLose)
        EndRun();
}

// Binds the class to the script side by name. Start, Update and OnDestroy are names the engine
// itself calls, so those strings must stay as they are. The tick and strike helpers are left
// unbound because they are called from within the class alone.
void RegisterArcadeRunManager(script_runtime::ImageBuilder& image)
{
    image.Class<ArcadeRunManager, api::MonoBehaviour>("", "ArcadeRunManager")
        .Constructor<&ArcadeRunManager::Construct>()
        .Field<&ArcadeRunManager::portraits>("portraits")
        .Field<&ArcadeRunManager::healthBars>("healthBars")
        .Field<&ArcadeRunManager::statusLabels>("statusLabels")
        .Field<&ArcadeRunManager::memberNames>("memberNames")
        .Field<&ArcadeRunManager::health>("health")
        .Field<&ArcadeRunManager::statusTimers>("statusTimers")
        .Field<&ArcadeRunManager::messageText>("messageText")
        .Field<&ArcadeRunManager::messageTimer>("messageTimer")
        .Field<&ArcadeRunManager::messageBlinkTimer>("messageBlinkTimer")
        .Field<&ArcadeRunManager::statusBlinkTimer>("statusBlinkTimer")
        .Field<&ArcadeRunManager::reserveBlinkTimer>("reserveBlinkTimer")
        .Field<&ArcadeRunManager::blinkInterval>("blinkInterval")
        .Field<&ArcadeRunManager::bonusObject>("bonusObject")
        .Field<&ArcadeRunManager::preBonusObject>("preBonusObject")
        .Field<&ArcadeRunManager::goalObject>("goalObject")
        .Field<&ArcadeRunManager::endPanel>("endPanel")
        .Field<&ArcadeRunManager::endPanel2>("endPanel2")
        .Field<&ArcadeRunManager::deadCount>("deadCount")
        .Field<&ArcadeRunManager::wreckPrefab>("wreckPrefab")
        .Field<&ArcadeRunManager::reserveDisplay>("reserveDisplay")
        .Field<&ArcadeRunManager::reserve>("reserve")
        .Field<&ArcadeRunManager::reserveRate>("reserveRate")
        .Field<&ArcadeRunManager::goodClip>("goodClip")
        .Field<&ArcadeRunManager::badClip>("badClip")
        .Field<&ArcadeRunManager::effectsSource>("effectsSource")
        .Field<&ArcadeRunManager::pickupTriggers>("pickupTriggers")
        .Field<&ArcadeRunManager::segments>("segments")
        .Field<&ArcadeRunManager::camera>("camera")
        .Field<&ArcadeRunManager::cameraSize>("cameraSize")
        .Field<&ArcadeRunManager::segment0>("segment0")
        .Field<&ArcadeRunManager::segment1>("segment1")
        .Field<&ArcadeRunManager::segment2>("segment2")
        .Field<&ArcadeRunManager::segment3>("segment3")
        .Field<&ArcadeRunManager::segment4>("segment4")
        .Field<&ArcadeRunManager::segment5>("segment5")
        .Field<&ArcadeRunManager::segment6>("segment6")
        .Field<&ArcadeRunManager::segment7>("segment7")
        .Field<&ArcadeRunManager::segment8>("segment8")
        .Field<&ArcadeRunManager::segment9>("segment9")
        .Field<&ArcadeRunManager::segment10>("segment10")
        .Field<&ArcadeRunManager::segment11>("segment11")
        .Field<&ArcadeRunManager::segment12>("segment12")
        .Field<&ArcadeRunManager::segment13>("segment13")
        .Field<&ArcadeRunManager::segment14>("segment14")
        .Field<&ArcadeRunManager::segment15>("segment15")
        .Field<&ArcadeRunManager::segment16>("segment16")
        .Field<&ArcadeRunManager::segment17>("segment17")
        .Field<&ArcadeRunManager::segment18>("segment18")
        .Field<&ArcadeRunManager::segment19>("segment19")
        .StaticField("Instance", &ArcadeRunManager::Instance)
        .Method<&ArcadeRunManager::get_Instance>("get_Instance")
        .Method<&ArcadeRunManager::Start>("Start")
        .Method<&ArcadeRunManager::Update>("Update")
        .Method<&ArcadeRunManager::ReleaseInputCamera>("ReleaseInputCamera")
        .Method<&ArcadeRunManager::ReleaseInputCamera>("OnDestroy")
        .Method<&ArcadeRunManager::ShowSegmentsAround>("ShowSegmentsAround")
        .Method<&ArcadeRunManager::StrikeSickness>("StrikeSickness")
        .Method<&ArcadeRunManager::StrikeAilment>("StrikeAilment")
        .Method<&ArcadeRunManager::InjureRandomMember>("InjureRandomMember")
        .Method<&ArcadeRunManager::AddBonusReserve>("AddBonusReserve")
        .Method<&ArcadeRunManager::HealAll>("HealAll")
        .Method<&ArcadeRunManager::RandomGoodEvent>("RandomGoodEvent")
        .Method<&ArcadeRunManager::RandomMixedEvent>("RandomMixedEvent")
        .Method<&ArcadeRunManager::StartBonusMode>("StartBonusMode")
        .Method<&ArcadeRunManager::ReachGoal>("ReachGoal")
        .Method<&ArcadeRunManager::EndRun>("EndRun")
        .Method<&ArcadeRunManager::HideReserveDisplay>("HideReserveDisplay");
    ArcadeRunManager::InitializeStatics();
}
} // namespace Morrowcart
