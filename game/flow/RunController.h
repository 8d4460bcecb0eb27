#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/state/RouteEntry.h"
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct ArrivalPresenter;
struct ScreenSwitcher;
struct TerrainTileStrip;
struct TravelScreen;

// Drives a run turn by turn in the run scene, and answers where the party stands on its route. The party's
// place is kept in the store: travelled distance (StoreIntB), distance since the last entry (StoreIntE),
// the current entry id (EntryIndex), the passed entry ids (EntryHistory) and, in the endless mode, the
// destination's target distance (ScheduledAt). Stacks of texts are lists whose last element is the top.
struct RunController : OxlenEngine::MonoBehaviour
{
    using TextStack = ScriptingList<ScriptingString*>;

    static inline RunController* instance;
    static inline bool popupOpen;
    static inline ScriptingList<ScriptingString*>* itemNames;

    int32_t routeLength;
    ScriptingList<RouteEntry*>* routeEntries;
    ScriptingList<OxlenEngine::AudioClip*>* musicTracks;
    OxlenEngine::GameObject* messagePopupPrefab;
    OxlenEngine::GameObject* choicePopupPrefab;
    TravelScreen* travelView;
    ArrivalPresenter* arrivalPresenter;
    ScreenSwitcher* startSwitcherA;
    OxlenEngine::GameObject* startPanelA;
    ScreenSwitcher* startSwitcherB;
    OxlenEngine::GameObject* startPanelB;
    TerrainTileStrip* terrainStripA;
    TerrainTileStrip* terrainStripB;
    int32_t state;
    int32_t dayDistance;
    float turnInterval;
    float popupDelay;
    float nextPopupTime;
    float lastTurnTime;
    bool exitRequested;
    // The travel screen set the party moving.
    bool moving;
    bool stoppedThisTurn;
    // The presentation of the arrival the party stands at has started: the run phase stays arrived until
    // its content frame, and the travel step waits for that instead of starting it again.
    bool arrivalStarted;
    ScriptingObject* currentEvent;
    TextStack* notices;
    TextStack* messages;
    int32_t musicPosition;

    // routeLength 5700, turnInterval 2, popupDelay 3, lastTurnTime -1.
    void Construct();
    // No instance, no popup open, no item map.
    static void InitializeStatics();

    static RunController* get_Instance() { return instance; }
    static bool get_PopupOpen() { return popupOpen; }
    static void set_PopupOpen(bool value) { popupOpen = value; }
    int32_t get_PendingMessageCount();
    int32_t get_DayDistance() { return dayDistance; }
    void set_DayDistance(int32_t value) { dayDistance = value; }
    float get_TurnInterval() { return turnInterval; }
    float get_PopupDelay() { return popupDelay; }
    float get_NextPopupTime() { return nextPopupTime; }
    void set_NextPopupTime(float value) { nextPopupTime = value; }
    float get_LastTurnTime() { return lastTurnTime; }
    void set_LastTurnTime(float value) { lastTurnTime = value; }
    bool IsWaiting() { return state == 2; }
    bool get_ExitRequested() { return exitRequested; }
    void set_ExitRequested(bool value) { exitRequested = value; }
    void RequestExit() { exitRequested = true; }
    float GetDayDistanceFraction() { return static_cast<float>(dayDistance) / 30.0f; }

    // Registers the instance, locates the party when asked to, and sets the run off: the start panels of a
    // fresh run, the departure notice at the first entry, or the state of the stored run phase.
    void Start();
    // One frame of the turn states 0 to 4; nothing unless the scene's run is active.
    void Step();
    // The turn's updates when state 2 ends: the event resolved, the store's turn texts queued, the hour,
    // distance and supplies advanced, and a save.
    void ApplyTurnUpdates();
    // The message popup with the text under the controller.
    void ShowMessagePopup(ScriptingString* text);
    // The choice popup under the controller, an ending popup given the text and the kind (3 or 4).
    void ShowChoicePopup(ScriptingString* text, int32_t kind);
    void OnPopupClosed();
    void OnChoiceClosed();
    // The engine's time scale to 1 and the pause cleared.
    static void Resume();

    // Null texts are ignored.
    void QueueNotice(ScriptingString* text);
    void QueueMessage(ScriptingString* text);
    // Every text of the stack, top first, onto the messages; then the stack is emptied.
    void QueueMessages(TextStack* texts);

    // Route music: in the endless mode the drawn track from its start; at a destination the entry's arrival
    // music (phases other than 3 and 4) or the leg's music towards the current entry; on the road the
    // current leg's music from the remembered position, which is then forgotten. Nothing without a sound
    // player.
    void PlayRouteMusic();
    void RememberMusicPosition();

    // The endless-mode destination: title, offer kind, distance from here, the shortened flag, then the draws
    // of the countdown, terrain codes and music, the music, the strips and the saves.
    void SetEndlessDestination(ScriptingString* title, bool offerKind, int32_t distance, bool shortened,
                               bool save);

    // The route queries.
    // The first entry of the route with the id; none, after an error line, when no entry has it.
    RouteEntry* FindEntry(int32_t id);
    RouteEntry* GetEntryById(int32_t id) { return FindEntry(id); }
    // Where the party stands: the current entry, the last passed entry, or a new blank entry between them.
    RouteEntry* GetActiveEntry();
    int32_t GetDistanceToNext();
    bool HasArrived();
    static bool IsAtEntry();
    static int32_t GetPathLength();
    // The store's path list, made on first need (a store that never held a run has none).
    static ScriptingList<int32_t>* PathList();
    bool IsActiveEntryFlagged();
    float GetLegProgress();
    static ScriptingString* GetDestinationTitle();
    // The length of the leg from the last passed entry to the current entry.
    int32_t GetCurrentLegLength();

private:
    static bool AtEndlessTarget();
    void StepTurnStart();
    void StepNotices();
    void StepWait();
    void StepMessages();
    void StepTravel();
    // The notice of the way to the next destination.
    void QueueDepartureNotice();
    // The arrival presenter's routine for the endless destination or the active route entry.
    void StartArrivalRoutine();
    // Ends the run by the item's name; a name that is not an item's ends nothing.
    static void EndRunWithItem(ScriptingString* itemName);
};

void RegisterRunController(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
