/*
 * Answers where the party stands from the counters in GameStateStore, queues texts for the player,
 * picks the route music and sets the next endless destination. The position queries mostly split
 * on RunMode: an endless run compares StoreIntB with ScheduledAt, while a route run compares
 * StoreIntE with the length of the leg from the last history entry to the current one. Route
 * queries that need this length depend on the history and routeEntries being filled first. The
 * music follows the same queries, so the store must be up to date before PlayRouteMusic is called.
 */
#include "game/flow/RunController.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/TravelScreen.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/RunTexts.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/ScrollingTileRow.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
RouteEntry* NewBlankEntry()
{
    RouteEntry* entry = script_runtime::New<RouteEntry>();
    entry->Construct();
    return entry;
}
} // namespace

void RunController::Construct()
{
    routeLength = 5700;
    turnInterval = 2.0f;
    popupDelay = 3.0f;
    lastTurnTime = -1.0f;
}

void RunController::InitializeStatics()
{
    instance = nullptr;
    popupOpen = false;
    itemNames = nullptr;
}

int32_t RunController::get_PendingMessageCount()
{
    return Required(messages)->GetCount();
}

void RunController::QueueNotice(ScriptingString* text)
{
    // The text is tested before the list, so a null text does nothing even when there is no list
    // yet.
    if (text != nullptr)
        Required(notices)->Add(text);
}

void RunController::QueueMessage(ScriptingString* text)
{
    if (text != nullptr)
        Required(messages)->Add(text);
}

void RunController::QueueMessages(TextStack* texts)
{
    Required(texts);
    // The top of a stack is its last element, hence the walk backwards: a stack of a, b, c is
    // queued as c, b, a. The stack must not be the messages list itself, since the final Clear
    // would empty that too.
    for (int32_t i = texts->GetCount() - 1; i >= 0; --i)
        QueueMessage((*texts)[i]);
    texts->Clear();
}

RouteEntry* RunController::FindEntry(int32_t id)
{
    // A linear search from the front, so when two entries share an id the earlier one wins.
    for (int32_t i = 0; i < Required(routeEntries)->GetCount(); ++i)
    {
        RouteEntry* entry = (*routeEntries)[i];
        if (Required(entry)->id == id)
            return entry;
    }
    // Callers treat the null differently: GetCurrentLegLength passes it to Required, while
    // GetActiveEntry may hand it on to its own caller.
    LogErrorLine(std::string(RunTexts::kNoEntry) + std::to_string(id));
    return nullptr;
}

bool RunController::AtEndlessTarget()
{
    // This is an exact match, not "at or past": whatever advances StoreIntB has to land on
    // ScheduledAt, because a distance beyond it does not count as arrived.
    return Store::StoreIntB == Store::ScheduledAt;
}

int32_t RunController::GetCurrentLegLength()
{
    // The leg is looked up on the entry the party left, by the id of the one it is heading for, so
    // both the history and the current entry must be set.
    RouteEntry* last = Required(FindEntry(Store::LastHistoryEntry()));
    return last->GetLegDistance(Required(Store::GetCurrentEntry())->id);
}

RouteEntry* RunController::GetActiveEntry()
{
    // Tested first because at distance 0 the party is at the start, and the answer then needs
    // neither the history nor a leg length.
    if (Store::StoreIntB == 0)
        return Store::GetCurrentEntry();
    // On a route leg of 120, a StoreIntE of 120 gives the current entry, 45 gives a blank one, and
    // 0 gives the entry last passed.
    const bool atTarget = Store::RunMode ? AtEndlessTarget() : Store::StoreIntE == GetCurrentLegLength();
    if (atTarget)
        return Store::GetCurrentEntry();
    // A new object is made on each call, so two calls on the road return different pointers and
    // changes to one are not seen through the other.
    if (Store::StoreIntE != 0)
        return NewBlankEntry();
    return FindEntry(Store::LastHistoryEntry());
}

int32_t RunController::GetDistanceToNext()
{
    // ScheduledAt is a total counted from the start of the run, so a target of 500 with 420
    // travelled leaves 80.
    if (Store::RunMode)
        return Store::ScheduledAt - Store::StoreIntB;
    // A negative total is distance still to cover before the zero point: -40 gives 40. No leg is
    // looked up in that case.
    if (Store::StoreIntB < 0)
        return -Store::StoreIntB;
    return GetCurrentLegLength() - Store::StoreIntE;
}

bool RunController::HasArrived()
{
    if (Store::RunMode)
        return AtEndlessTarget();
    return Store::StoreIntB == 0 || Store::StoreIntE == GetCurrentLegLength();
}

bool RunController::IsAtEntry()
{
    if (Store::RunMode)
        return AtEndlessTarget() && (Store::TurnState == 1 || Store::TurnState == 2);
    // This is about the beginning of a leg, unlike HasArrived, which looks at its end. A party
    // that has covered a whole leg of 120 has arrived, yet this stays false until StoreIntE is
    // back at 0.
    return Store::StoreIntE == 0;
}

ScriptingList<int32_t>* RunController::PathList()
{
    if (Store::EntryHistory == nullptr)
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    // The store's own list is returned, not a copy, so adding to it changes the saved path.
    return Store::EntryHistory;
}

int32_t RunController::GetPathLength()
{
    return PathList()->GetCount();
}

bool RunController::IsActiveEntryFlagged()
{
    if (Store::RunMode)
        return Store::ScheduledFlag;
    // Between two entries the active entry is a blank one, so the answer there is whatever its
    // Construct leaves in showsCategory.
    return Required(GetActiveEntry())->showsCategory;
}

float RunController::GetLegProgress()
{
    // Both sides are cast because integer division would give 0 until the leg's end; 30 of 120
    // gives 0.25. The leg length must not be 0.
    return static_cast<float>(Store::StoreIntE) / static_cast<float>(GetCurrentLegLength());
}

ScriptingString* RunController::GetDestinationTitle()
{
    if (Store::RunMode)
        return Store::EndlessTitle();
    RouteEntry* entry = Required(Store::GetCurrentEntry());
    // Lowering works on a UTF-8 copy and makes a new string, so the entry keeps its name as
    // written.
    return entry->showsCategory ? entry->name : NewString(LowerAscii(Utf8(entry->name)));
}

void RunController::PlayRouteMusic()
{
    SoundPlayer* sounds = SoundPlayer::instance;
    if (!api::Object::op_Implicit(sounds))
        return;
    if (Store::RunMode)
    {
        const int32_t index = Store::ScheduledRollC;
        // The roll comes from the store and may not fit this list: a roll of 7 with five tracks
        // starts nothing.
        if (musicTracks != nullptr && index >= 0 && index < 8 && index < musicTracks->GetCount())
            sounds->PlayMusic((*musicTracks)[index], false, 0);
        return;
    }
    const int32_t currentId = Required(Store::GetCurrentEntry())->id;
    if (HasArrived())
    {
        if (Store::TurnState != 3 && Store::TurnState != 4)
        {
            RouteEntry* active = Required(GetActiveEntry());
            if (active->arrivalMusic != nullptr)
                sounds->PlayMusic(active->arrivalMusic, false, 0);
            return;
        }
        // At distance 0 GetActiveEntry would return the current entry, which is the destination
        // itself, so the leg is sought from the entry with id 0.
        RouteEntry* active = Store::StoreIntB == 0 ? FindEntry(0) : GetActiveEntry();
        if (RouteLeg* leg = Required(active)->FindLeg(currentId); leg != nullptr && leg->music != nullptr)
            sounds->PlayMusic(leg->music, false, 0);
        return;
    }
    RouteEntry* last = Required(FindEntry(Store::LastHistoryEntry()));
    if (RouteLeg* leg = last->FindLeg(currentId); leg != nullptr)
        sounds->PlayMusicFrom(leg->music, musicPosition);
    // Cleared even if no leg was found, so a position is used at most once and the next leg's
    // music starts from the beginning unless RememberMusicPosition is called again.
    musicPosition = 0;
}

void RunController::RememberMusicPosition()
{
    // Has to run while the road music is still the one playing, since the value is later applied
    // to the leg's music. Without a player the old position stays.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        musicPosition = sounds->get_MusicTimeSamples();
}

void RunController::SetEndlessDestination(ScriptingString* title, bool offerKind, int32_t distance,
                                          bool shortened, bool save)
{
    Store::ScheduledObject = title;
    Store::ScheduledFlag = offerKind;
    // Stored as a total, not as a remainder: 80 from a party at 420 gives 500, and
    // GetDistanceToNext then returns 80 again.
    Store::ScheduledAt = distance + Store::StoreIntB;
    Store::ScheduledFlagB = shortened;
    // Terrain and music rolls last for several destinations. After a countdown of 3, the next
    // three calls lower it to 0 and keep the rolls, and the fourth draws new ones.
    if (Store::ScheduledCountdown > 0)
        --Store::ScheduledCountdown;
    else
    {
        Store::ScheduledCountdown = api::Random::RandomRangeInt(3, 6);
        Store::ScheduledRollA = api::Random::RandomRangeInt(0, 10);
        Store::ScheduledRollB = api::Random::RandomRangeInt(0, 10);
        // The bounds go with the index test below 8 in PlayRouteMusic, so the two must be changed
        // together.
        Store::ScheduledRollC = api::Random::RandomRangeInt(0, 8);
    }
    // Comes after the rolls because in an endless run it reads ScheduledRollC; called earlier, it
    // would start the previous destination's track.
    PlayRouteMusic();
    // A missing strip is passed over, so that the saves below still run.
    for (TerrainTileStrip* strip : {terrainStripA, terrainStripB})
        if (api::Object::op_Implicit(strip))
            strip->UpdateLook();
    // Both calls are made whatever save holds; the flag only changes the arguments of the second.
    // They come last so that the new schedule and rolls are already in the store.
    Store::SaveGroupA(false);
    Store::Save(save, save);
}

void RegisterRunController(script_runtime::ImageBuilder& image)
{
    // Two methods are bound under a second name: Step also as StepState, and PlayRouteMusic also
    // as RestartRouteMusic. A change to either method therefore reaches callers of both names.
    image.Class<RunController, api::MonoBehaviour>("", "RunController")
        .StaticField("instance", &RunController::instance)
        .StaticField("popupOpen", &RunController::popupOpen)
        .StaticField("itemNames", &RunController::itemNames)
        .Field<&RunController::routeLength>("routeLength")
        .Field<&RunController::routeEntries>("routeEntries")
        .Field<&RunController::musicTracks>("musicTracks")
        .Field<&RunController::messagePopupPrefab>("messagePopupPrefab")
        .Field<&RunController::choicePopupPrefab>("choicePopupPrefab")
        .Field<&RunController::travelView>("travelView")
        .Field<&RunController::arrivalPresenter>("arrivalPresenter")
        .Field<&RunController::startSwitcherA>("startSwitcherA")
        .Field<&RunController::startPanelA>("startPanelA")
        .Field<&RunController::startSwitcherB>("startSwitcherB")
        .Field<&RunController::startPanelB>("startPanelB")
        .Field<&RunController::terrainStripA>("terrainStripA")
        .Field<&RunController::terrainStripB>("terrainStripB")
        .Field<&RunController::state>("state")
        .Field<&RunController::dayDistance>("dayDistance")
        .Field<&RunController::turnInterval>("turnInterval")
        .Field<&RunController::popupDelay>("popupDelay")
        .Field<&RunController::nextPopupTime>("nextPopupTime")
        .Field<&RunController::lastTurnTime>("lastTurnTime")
        .Field<&RunController::exitRequested>("exitRequested")
        .Field<&RunController::moving>("moving")
        .Field<&RunController::stoppedThisTurn>("stoppedThisTurn")
        .Field<&RunController::currentEvent>("currentEvent")
        .Field<&RunController::notices>("notices")
        .Field<&RunController::messages>("messages")
        .Field<&RunController::musicPosition>("musicPosition")
        .Constructor<&RunController::Construct>()
        .Method<&RunController::get_Instance>("get_Instance")
        .Method<&RunController::get_PopupOpen>("get_PopupOpen")
        .Method<&RunController::set_PopupOpen>("set_PopupOpen")
        .Method<&RunController::get_PendingMessageCount>("get_PendingMessageCount")
        .Method<&RunController::get_DayDistance>("get_DayDistance")
        .Method<&RunController::set_DayDistance>("set_DayDistance")
        .Method<&RunController::get_TurnInterval>("get_TurnInterval")
        .Method<&RunController::get_PopupDelay>("get_PopupDelay")
        .Method<&RunController::get_NextPopupTime>("get_NextPopupTime")
        .Method<&RunController::set_NextPopupTime>("set_NextPopupTime")
        .Method<&RunController::get_LastTurnTime>("get_LastTurnTime")
        .Method<&RunController::set_LastTurnTime>("set_LastTurnTime")
        .Method<&RunController::IsWaiting>("IsWaiting")
        .Method<&RunController::get_ExitRequested>("get_ExitRequested")
        .Method<&RunController::set_ExitRequested>("set_ExitRequested")
        .Method<&RunController::RequestExit>("RequestExit")
        .Method<&RunController::GetDayDistanceFraction>("GetDayDistanceFraction")
        .Method<&RunController::Start>("Start")
        .Method<&RunController::Step>("Step")
        .Method<&RunController::Step>("StepState")
        .Method<&RunController::ApplyTurnUpdates>("ApplyTurnUpdates")
        .Method<&RunController::ShowMessagePopup>("ShowMessagePopup")
        .Method<&RunController::ShowChoicePopup>("ShowChoicePopup")
        .Method<&RunController::OnPopupClosed>("OnPopupClosed")
        .Method<&RunController::OnChoiceClosed>("OnChoiceClosed")
        .Method<&RunController::Resume>("Resume")
        .Method<&RunController::QueueNotice>("QueueNotice")
        .Method<&RunController::QueueMessage>("QueueMessage")
        .Method<&RunController::QueueMessages>("QueueMessages")
        .Method<&RunController::PlayRouteMusic>("PlayRouteMusic")
        .Method<&RunController::PlayRouteMusic>("RestartRouteMusic")
        .Method<&RunController::RememberMusicPosition>("RememberMusicPosition")
        .Method<&RunController::SetEndlessDestination>("SetEndlessDestination")
        .Method<&RunController::FindEntry>("FindEntry")
        .Method<&RunController::GetEntryById>("GetEntryById")
        .Method<&RunController::GetActiveEntry>("GetActiveEntry")
        .Method<&RunController::GetDistanceToNext>("GetDistanceToNext")
        .Method<&RunController::HasArrived>("HasArrived")
        .Method<&RunController::IsAtEntry>("IsAtEntry")
        .Method<&RunController::GetPathLength>("GetPathLength")
        .Method<&RunController::IsActiveEntryFlagged>("IsActiveEntryFlagged")
        .Method<&RunController::GetLegProgress>("GetLegProgress")
        .Method<&RunController::GetDestinationTitle>("GetDestinationTitle");
    // Registering also resets the statics, so it has to happen before Start sets the instance;
    // doing it again during a run would drop that instance and the popup flag.
    RunController::InitializeStatics();
}
} // namespace Morrowcart
