// The field's mid-field event: its choice in the first frame, its firing after the delay, the four events,
// the timing of the kind waves of area kinds 5, 12, 13 and 16, and the banners with their blinking.
//
// The choice draws, in this order: get_value() for a special entry (only when it is one and the chance is
// above 0), then get_value() against the chance and, when it falls within, RandomRangeInt(0, 2) for the
// event. A kind wave draws after the helper test: kind 5 the count, kind 16 get_value() for its second
// spawn (only with the helper out), kind 13 the interval's factor after its spawn.
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/RouteEntry.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The route entry kind (its id) of the special entries, and the look index that makes one fire event C.
constexpr int32_t kSpecialEntryKind = 38;
constexpr int32_t kSpecialLookIndex = 13;
// A special entry fires event C on a draw above this.
constexpr float kSpecialEntryDraw = 0.99f;
// Event A leaves this share of the budget and stretches the interval by its inverse.
constexpr float kEventAShare = 0.3f;
// The counts of the events' copies.
constexpr int32_t kEventBCopies = 2;
constexpr int32_t kEventCCopies = 3;
// Event C makes the player collect this many.
constexpr int32_t kEventCGoal = 4;
// A kind-5 wave holds from this many (two with the helper out) up to, not including, the end.
constexpr int32_t kKind5WaveEnd = 5;
// The kind-13 interval's factor is drawn between these.
constexpr float kKind13IntervalLow = 0.8f;
constexpr float kKind13IntervalHigh = 1.2f;

void SetShown(api::Component* component, bool shown)
{
    Required(component)->get_gameObject()->SetActive(shown);
}
} // namespace

bool FieldController::IsSpecialEntry()
{
    return Required(GameStateStore::GetCurrentEntry())->id == kSpecialEntryKind ||
           GameStateStore::LastHistoryEntry() == kSpecialEntryKind;
}

bool FieldController::IsHelperOut()
{
    if (Required(helperObject)->get_activeSelf() || Required(partnerObject)->get_activeSelf())
        return true;
    return Required(partnerObject->GetComponent<DirectionalActor>())->captured;
}

void FieldController::ChooseEvent()
{
    switch (areaKind)
    {
    case 4:
        eventKind = FieldEventKind::EventA;
        break;
    case 6:
        eventKind = FieldEventKind::EventB;
        break;
    case 17:
        eventKind = FieldEventKind::EventC;
        break;
    case 18:
        eventKind = FieldEventKind::EventD;
        break;
    case 19:
        eventKind = FieldEventKind::Kind19Event;
        break;
    default:
    {
        RunController* run = RunController::get_Instance();
        if (run != nullptr && Required(run->GetActiveEntry())->id == kSpecialEntryKind &&
            GameStateStore::get_StoreIntA() == kSpecialLookIndex && eventChance > 0.0f)
            eventKind = FieldEventKind::EventC;
        else if (IsSpecialEntry() && eventChance > 0.0f && api::Random::get_value() > kSpecialEntryDraw)
            eventKind = FieldEventKind::EventC;
        else if (api::Random::get_value() <= eventChance)
            eventKind =
                api::Random::RandomRangeInt(0, 2) == 1 ? FieldEventKind::EventB : FieldEventKind::EventA;
        break;
    }
    }
    eventChosen = true;
}

void FieldController::TickEvents()
{
    if (!eventChosen)
    {
        ChooseEvent();
        return;
    }
    const float clock = SceneController::GameTime;
    if (!eventFired && eventKind != FieldEventKind::None && clock > startTime + eventDelay)
    {
        switch (eventKind)
        {
        case FieldEventKind::EventA:
            RunEventA();
            break;
        case FieldEventKind::EventB:
            RunEventB();
            break;
        case FieldEventKind::EventC:
            RunEventC();
            break;
        case FieldEventKind::EventD:
            RunEventD();
            break;
        default:
            break;
        }
        eventFired = true;
        return;
    }
    if (clock <= nextSpawnTime)
        return;
    switch (areaKind)
    {
    case 5:
    {
        const int32_t low = IsHelperOut() ? 2 : 1;
        SpawnKind5Wave(api::Random::RandomRangeInt(low, kKind5WaveEnd));
        kind5EventHappened = true;
        nextSpawnTime = clock + spawnInterval;
        if (!eventFired)
        {
            eventFired = true;
            SignalEventStart();
        }
        break;
    }
    case 12:
        SpawnKind12Wave(1);
        if (IsHelperOut())
            SpawnKind12Wave(1);
        nextSpawnTime = clock + spawnInterval;
        break;
    case 13:
        SpawnKind13Wave(1);
        nextSpawnTime = clock + spawnInterval * api::Random::Range(kKind13IntervalLow, kKind13IntervalHigh);
        break;
    case 16:
        SpawnKind16Wave(1);
        if (IsHelperOut() && api::Random::get_value() > 0.5f)
            SpawnKind16Wave(1);
        nextSpawnTime = clock + spawnInterval;
        break;
    default:
        break;
    }
}

void FieldController::SignalEventStart()
{
    if (api::Object::op_Implicit(SoundPlayer::instance))
        SoundPlayer::instance->PlayMusicNow(eventClip, 0);
    SetShown(activeBanner, true);
    SetShown(statusText, false);
    lastBlinkTime = SceneController::GameTime;
}

void FieldController::RunEventA()
{
    SpawnKindWaveObject(GameStateStore::get_ToggleOption() ? eventAPrefabAlt : eventAPrefab, false);
    endTime = SceneController::GameTime + eventExtraTime;
    SignalEventStart();
    spawnBudget = static_cast<int32_t>(static_cast<float>(spawnBudget) * kEventAShare);
    spawnInterval /= kEventAShare;
    eventAHappened = true;
}

void FieldController::RunEventB()
{
    for (int32_t copy = 0; copy < kEventBCopies; ++copy)
        SpawnKindWaveObject(eventBPrefab, true);
    endTime = SceneController::GameTime + eventExtraTime;
    SignalEventStart();
    eventBHappened = true;
}

void FieldController::RunEventC()
{
    for (int32_t copy = 0; copy < kEventCCopies; ++copy)
        SpawnKindWaveObject(eventCPrefab, false);
    duration = 0.0f;
    SignalEventStart();
    eventCHappened = true;
    Required(player)->collectGoal = kEventCGoal;
}

void FieldController::RunEventD()
{
    SpawnKindWaveObject(eventDPrefab, false);
    duration = 0.0f;
    SignalEventStart();
    eventDHappened = true;
}

void FieldController::BlinkBanner()
{
    const bool happened = eventAHappened || eventBHappened || kind5EventHappened || eventCHappened ||
                          eventDHappened || specialFound;
    const float clock = SceneController::GameTime;
    if (!happened || clock <= lastBlinkTime + blinkInterval)
        return;
    api::GameObject* banner = Required(activeBanner)->get_gameObject();
    banner->SetActive(!banner->get_activeInHierarchy());
    lastBlinkTime = clock;
}

void FieldController::OnSpecialFound()
{
    if (api::Object::op_Implicit(SoundPlayer::instance))
        SoundPlayer::instance->PlayMusicNow(specialClip, 0);
    specialFound = true;
    lastBlinkTime = SceneController::GameTime;
    ShowBannerB();
}

void FieldController::ShowBannerB()
{
    SetShown(conditionBar, true);
    SetShown(barA, false);
    SetShown(barB, false);
    SetShown(bannerA, false);
    SetShown(bannerB, true);
    activeBanner = bannerB;
}

void FieldController::ShowBannerA()
{
    SetShown(conditionBar, false);
    SetShown(barA, true);
    SetShown(bannerA, true);
    SetShown(bannerB, false);
    activeBanner = bannerA;
}
} // namespace Morrowcart
