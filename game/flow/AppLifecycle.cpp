/*
 * Brings the game's services and saved state up in order, then serves the rest of the game as the
 * one lasting access point for pausing, achievements and saves. Awake publishes the instance and
 * starts StartRoutine, which initialises the services, loads the saved text, runs the setup and,
 * with sync on, merges the remote copy before ready is set. CanPause depends on ready, so pausing
 * has no effect on time until that chain has ended. Service results come back through callbacks
 * bound by method name, and achievement calls run through Guarded, which turns a script exception
 * into a log line.
 */
#include "game/flow/AppLifecycle.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "game/field/FieldBehaviours.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/RemoteLoadAnswer.h"
#include "game/flow/RemoteValueTable.h"
#include "game/flow/SceneController.h"
#include "game/screens/PauseMenuOpener.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/PlatformCallbacks.h"
#include "game/services/PlatformServices.h"
#include "game/services/RemoteSaveMerge.h"
#include "game/services/RemoteSaveMerger.h"
#include "game/services/ServiceTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/audio/Audio.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitMethods.h"

#include <optional>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
bool IsLevel(ScriptingString* level, std::string_view scene)
{
    // A missing level name matches no scene, so callers need no null test of their own.
    return level != nullptr && Utf8(level) == scene;
}

// The store's remote-sync-off option.
bool RemoteSyncOff()
{
    return GameStateStore::OptionFlagB;
}

// The remote copy is used: the service offers it and the player has not turned sync off.
bool RemoteSyncOn()
{
    return PlatformServices::RemoteSaveEnabled() && !RemoteSyncOff();
}

template <typename Callback> Callback* CallbackTo(AppLifecycle* target, std::string_view method)
{
    // The method is found by its name, so the text must match a name registered in
    // RegisterAppLifecycle; renaming a callback means changing both.
    return SpriteUI::NewDelegateTo<Callback, AppLifecycle>(target, method);
}

std::string ExceptionText(const script_runtime::ScriptExceptionCarrier& carrier)
{
    auto* exception = static_cast<ScriptingException*>(carrier.GetException());
    // An exception object without a message still gives a log text, the fixed one.
    if (exception == nullptr || exception->message == nullptr)
        return std::string(SceneTexts::kGuardNoErrorText);
    return Utf8(exception->message);
}

// Takes the pointer by reference, so that a table made here is also stored in the caller's field.
RemoteValueTable*& EnsureTable(RemoteValueTable*& table)
{
    if (table == nullptr)
        table = RemoteValueTable::New();
    return table;
}

ScriptingString* EncodedTable(RemoteValueTable* table)
{
    return NewString(PersistenceStore::EncodeDictionary(ToStoredValues(table)));
}

// The slot saves' two callbacks, made on their first use.
ActionCallback* ReadDone()
{
    // Bound without a target object, so one delegate serves every slot save, whichever lifecycle
    // object is current.
    if (AppLifecycle::readDoneCallback == nullptr)
        AppLifecycle::readDoneCallback = CallbackTo<ActionCallback>(nullptr, "OnReadDone");
    return AppLifecycle::readDoneCallback;
}

TextCallback* ReadFailed()
{
    if (AppLifecycle::readFailedCallback == nullptr)
        AppLifecycle::readFailedCallback = CallbackTo<TextCallback>(nullptr, "OnReadFailed");
    return AppLifecycle::readFailedCallback;
}

bool IsGlobalKey(std::string_view key)
{
    for (const std::string& globalKey : RemoteGlobalKeys())
        if (key == globalKey)
            return true;
    return false;
}

RemoteValueTable* Take(RemoteValueTable*& stored)
{
    // Copied before the clear, so the caller owns the values and the stored table starts empty
    // again: a second take without a new set returns an empty table, as does a take when nothing
    // was ever set.
    RemoteValueTable* copy = EnsureTable(stored)->Copy();
    stored->Clear();
    return copy;
}
} // namespace

void AppLifecycle::CompletionCallback::Invoke()
{
    InvokeWithArguments(nullptr);
}

void AppLifecycle::Construct()
{
    // Normal speed, so that a Resume with no Pause before it does not set the time scale to zero.
    savedTimeScale = 1.0f;
}

void AppLifecycle::InitializeStatics()
{
    Instance = nullptr;
    linkPrefix = NewString(SceneTexts::kLinkPrefix);
    readDoneCallback = nullptr;
    readFailedCallback = nullptr;
}

AppLifecycle* AppLifecycle::get_Instance()
{
    // The instance is tested by the engine's object conversion and not by a plain null comparison.
    // A caller that may run without a lifecycle object must handle the null, and each such call
    // writes a log line.
    if (!api::Object::op_Implicit(Instance))
    {
        LogLine(StateTexts::kNoLifecycleLog);
        return nullptr;
    }
    return Instance;
}

void AppLifecycle::Awake()
{
    servicesReady = false;
    ready = false;
    // The object outlives scene changes, and the children that SetupRoutine parents to it stay
    // with it.
    api::Object::DontDestroyOnLoad(get_gameObject());
    Instance = this;
    PlatformServices::Create();
    // Made before the start routine, because RemoteLoadRoutine requires it.
    remoteSave = script_runtime::New<RemoteSaveMerger>();
    StartCoroutine(api::EnumeratorOf(StartRoutine()));
}

// Each yielded coroutine is waited for before the next begins, so the order here is the start-up
// order. A failed load does not stop it: OnFetchFailed loads the store from no text, and the setup
// goes on from there.
AppLifecycle::Iterator AppLifecycle::StartRoutine()
{
    co_yield StartCoroutine(api::EnumeratorOf(PlatformServices::Initialise(nullptr)));
    co_yield StartCoroutine(
        api::EnumeratorOf(PlatformServices::LoadAll(CallbackTo<TextCallback>(this, "OnFetchSucceeded"),
                                                    CallbackTo<TextCallback>(this, "OnFetchFailed"))));
    servicesReady = true;
    co_yield StartCoroutine(api::EnumeratorOf(SetupRoutine()));
    // Merged after the setup, when the local values are loaded and can be compared with the remote
    // ones; with sync off, ready follows the setup directly.
    if (RemoteSyncOn())
        co_yield StartCoroutine(api::EnumeratorOf(RemoteLoadRoutine()));
    ready = true;
}

AppLifecycle::Iterator AppLifecycle::SetupRoutine()
{
    if (childPrefabs != nullptr)
        for (uint64_t i = 0; i < childPrefabs->length; ++i)
        {
            auto* child = api::CastTo<api::GameObject>(api::Object::Instantiate((*childPrefabs)[i]));
            Required(child)->get_transform()->set_parent(get_transform());
        }
    // Gives the new children one frame before the store's progress marks are read.
    co_yield nullptr;
    GameStateStore::LoadProgressMarks();
    achievements = script_runtime::New<AchievementRegistry>();
    achievements->Construct();
    // The migration check comes before the achievements are loaded, and they are loaded before the
    // platform services receive them.
    PersistenceStore::CheckMigration();
    achievements->Load(false);
    PlatformServices::RegisterAchievements(achievements);
    // Started but not yielded, so ready does not wait for the store's start step, which runs a
    // frame later.
    StartCoroutine(api::EnumeratorOf(StoreStartRoutine()));
}

AppLifecycle::Iterator AppLifecycle::StoreStartRoutine()
{
    co_yield nullptr;
    GameStateStore::StartStep();
}

void AppLifecycle::Cleanup()
{
    // A restart destroys the old object while the boot scene loads: once the new one has awoken, the old
    // one's end must not take the instance from it.
    if (Instance == this)
        Instance = nullptr;
    childPrefabs = nullptr;
}

// The two halves differ: the time scale changes only where CanPause allows it, while the sound
// stops and returns in any scene. On return the time comes first, so that Resume cannot overwrite
// a time scale that opening the pause menus might set.
void AppLifecycle::OnApplicationPause(bool paused)
{
    if (paused)
    {
        Pause();
        PauseAudio();
        return;
    }
    Resume();
    ResumeAudio();
}

bool AppLifecycle::IsArcadeScene()
{
    return IsLevel(SceneController::get_LoadedLevelName(), SceneTexts::kArcadeScene);
}

// Registered to scripts under three names (CanPause, CanSaveHere and IsInGameScene), so a change
// to this rule changes all three answers.
bool AppLifecycle::CanPause()
{
    if (!ready)
        return false;
    ScriptingString* level = SceneController::get_LoadedLevelName();
    // The menu scene counts as pausable only during a scripted run; the boot, arcade and intro
    // scenes below are excluded in either case.
    if (IsLevel(level, SceneTexts::kMenuScene) && !GameStateStore::ScriptedRun)
        return false;
    return !IsLevel(level, SceneTexts::kBootScene) && !IsLevel(level, SceneTexts::kArcadeScene) &&
           !IsLevel(level, SceneTexts::kIntroScene);
}

void AppLifecycle::Pause()
{
    if (!CanPause())
        return;
    LogLine(SceneTexts::kPauseLog);
    // Read before the zero is written: a game running at 1.0 saves 1.0, stands at 0 and gets 1.0
    // back from Resume.
    savedTimeScale = api::Time::get_timeScale();
    api::Time::set_timeScale(0.0f);
}

void AppLifecycle::Resume()
{
    // The same test as in Pause, so a scene whose time was never stopped does not have its time
    // scale replaced by a saved one.
    if (!CanPause())
        return;
    LogLine(SceneTexts::kResumeLog);
    api::Time::set_timeScale(savedTimeScale);
}

void AppLifecycle::PauseAudio()
{
    LogLine(SceneTexts::kPauseAudioLog);
    api::AudioListener::set_pause(true);
}

void AppLifecycle::ResumeAudio()
{
    LogLine(SceneTexts::kResumeAudioLog);
    api::AudioListener::set_pause(false);
    // The sound is back by now; what follows is only the resume prompt. It needs sync on, a
    // pausable scene, no scripted run, a living leader and a scene other than game over; if one of
    // these is missing, play simply goes on.
    if (!RemoteSyncOn() || !CanPause() || GameStateStore::ScriptedRun || !GameStateStore::IsLeaderAlive() ||
        IsLevel(api::Application::get_loadedLevelName(), SceneTexts::kGameOverScene))
        return;
    LogLine(SceneTexts::kResumePromptLog);
    OpenPauseMenus();
    Required(Required(SceneController::Instance)->resumePrompt)->SetActive(true);
}

void AppLifecycle::OpenPauseMenus()
{
    // Either opener may be absent in a scene, so each is asked for separately and skipped when
    // null.
    if (FieldPauseHook* field = FieldPauseHook::get_Instance())
        field->Pause();
    if (PauseMenuOpener* opener = PauseMenuOpener::get_Instance())
        opener->Open();
}

// Runs an operation and reports whether it ended without a script exception. Only that exception
// type is caught; another C++ exception passes through to the caller. The log line joins the
// operation, the key, the separator and the message.
template <typename Fn> bool AppLifecycle::Guarded(std::string_view operation, std::string_view key, Fn fn)
{
    try
    {
        fn();
        return true;
    }
    catch (const script_runtime::ScriptExceptionCarrier& carrier)
    {
        LogErrorLine(std::string(operation) + std::string(key) + std::string(SceneTexts::kGuardSeparator) +
                     ExceptionText(carrier));
        return false;
    }
}

void AppLifecycle::AdvanceAchievement(int32_t key)
{
    Guarded(SceneTexts::kGuardAdvance, std::to_string(key), [&] { Required(achievements)->Advance(key); });
}

void AppLifecycle::ResetAchievementCount(int32_t key, bool force)
{
    Guarded(SceneTexts::kGuardReset, std::to_string(key),
            [&] { Required(achievements)->ResetCount(key, force); });
}

AchievementRecord* AppLifecycle::GetAchievementRecord(int32_t key)
{
    AchievementRecord* record = nullptr;
    // After a failure the caller gets a fresh record instead of null, so it can read the fields
    // without a test.
    if (!Guarded(SceneTexts::kGuardRecord, std::to_string(key),
                 [&] { record = Required(achievements)->GetRecord(key); }))
        return script_runtime::New<AchievementRecord>();
    return record;
}

int32_t AppLifecycle::GetStatValue(int32_t key)
{
    int32_t count = 0;
    if (!Guarded(SceneTexts::kGuardCount, std::to_string(key),
                 [&] { count = Required(achievements)->GetCount(key); }))
        return 0;
    // A failed lookup returned 0 above, so the caller cannot tell it from a true count of 0 except
    // by the log.
    return count;
}

void AppLifecycle::ReportAchievementById(ScriptingString* identifier, float progress)
{
    // The key is only for the log line, where a null identifier becomes empty text; SetProgress
    // still receives the identifier as it came.
    Guarded(SceneTexts::kGuardProgress, identifier != nullptr ? Utf8(identifier) : std::string(),
            [&] { Required(achievements)->SetProgress(identifier, progress); });
}

void AppLifecycle::FetchRemoteData(CompletionCallback* callback)
{
    // One callback is held at a time, so a later call replaces one that has not yet been invoked.
    // It is stored before the load starts, because either fetch result reads it.
    pendingCallback = callback;
    StartCoroutine(
        api::EnumeratorOf(PlatformServices::LoadAll(CallbackTo<TextCallback>(this, "OnFetchSucceeded"),
                                                    CallbackTo<TextCallback>(this, "OnFetchFailed"))));
}

void AppLifecycle::OnFetchSucceeded(ScriptingString* data)
{
    Required(remoteStateIndicator)->SetActive(PlatformServices::RemoteLoadMarkerFlag());
    // Owns the text, since LoadFromText gets only a view, which must stay valid through the call.
    // No data becomes nullopt and so stays distinct from empty text.
    const std::optional<std::string> copy =
        data != nullptr ? std::optional<std::string>(Utf8(data)) : std::nullopt;
    PersistenceStore::LoadFromText(copy ? std::optional<std::string_view>(*copy) : std::nullopt);
    if (CompletionCallback* callback = pendingCallback)
    {
        // Cleared before the call: a callback that starts another fetch stores its own callback
        // here, and clearing afterwards would lose it.
        pendingCallback = nullptr;
        callback->Invoke();
    }
}

void AppLifecycle::OnFetchFailed(ScriptingString* reason)
{
    LogWarningLine(std::string(SceneTexts::kFetchFailedLog) + (reason != nullptr ? Utf8(reason) : ""));
    // Called with no text so that the store still goes through its load; the waiting callback then
    // runs just as after a success and is not told of the failure.
    PersistenceStore::LoadFromText(std::nullopt);
    if (CompletionCallback* callback = pendingCallback)
    {
        pendingCallback = nullptr;
        callback->Invoke();
    }
}

void AppLifecycle::StartServiceRequest(int32_t kind, ScriptingObject* argument)
{
    // One request at a time: the service's pending wait and the former coroutine are stopped
    // before the new one starts, so an older request does not go on beside it.
    PlatformServices::StopPendingWait();
    if (pendingRequest != nullptr)
        StopCoroutineHandle(pendingRequest);
    pendingRequest = nullptr;
    auto* onDecided = api::AsInstanceOf<SlotDecisionCallback>(argument);
    pendingRequest = StartCoroutine(api::EnumeratorOf(Required(remoteSave)->LoadSlotRemote(kind, onDecided)));
}

void AppLifecycle::UploadSave(ScriptingString* saveText, ActionCallback* onDone, TextCallback* onError,
                              bool readBack)
{
    // Unscaled time keeps running while Pause holds the time scale at zero, so a save during a
    // pause still gets an advancing time.
    StartCoroutine(api::EnumeratorOf(
        PlatformServices::SaveAll(saveText, onDone, onError, api::Time::get_unscaledTime())));
    // Besides the whole save text, the current slot's values are sent on their own, but only if
    // the caller asks for it and sync is on. Neither save is waited for here.
    if (RemoteSyncOn() && readBack)
        ReadRemoteSlot(GameStateStore::get_StoreIntD());
}

// Despite its name it sends: the slot's values are collected, encoded as text and handed to
// SaveSlot. Scripts also reach it as UploadSlot.
void AppLifecycle::ReadRemoteSlot(int32_t slot)
{
    LogLine(std::string(SceneTexts::kReadSlotLog) + std::to_string(slot));
    if (remoteSave == nullptr)
        return;
    ScriptingString* text = EncodedTable(RemoteSaveMerger::CollectSlotValues(slot));
    StartCoroutine(api::EnumeratorOf(PlatformServices::SaveSlot(text, slot, ReadDone(), ReadFailed())));
}

void AppLifecycle::OnReadDone()
{
    LogLine(SceneTexts::kSlotSentLog);
}

// A failed slot save is only logged; nothing is sent again from here, and a null message leaves
// just the fixed text.
void AppLifecycle::OnReadFailed(ScriptingString* message)
{
    LogLine(std::string(SceneTexts::kSlotSendFailedLog) +
            (message != nullptr ? Utf8(message) : std::string()));
}

AppLifecycle::Iterator AppLifecycle::RemoteLoadRoutine()
{
    Required(remoteSave);
    RemoteLoadAnswer* answer = NewRemoteLoadAnswer();
    StartCoroutine(api::EnumeratorOf(RemoteSaveMerger::LoadWholeRemote(
        SpriteUI::NewDelegateTo<TableCallback, RemoteLoadAnswer>(answer, "OnLoaded"),
        SpriteUI::NewDelegateTo<TextCallback, RemoteLoadAnswer>(answer, "OnFailed"))));
    // Checked once a frame until one of the two callbacks has marked the answer. There is no time
    // limit here, so LoadWholeRemote must end in one of them or ready is never set.
    while (!answer->answered)
        co_yield nullptr;
    // No table means that the load gave nothing to merge, so the routine ends without writing or
    // sending. An empty table is a different case: the remote copy has no values yet, and the
    // local ones are sent as they are.
    if (answer->table == nullptr)
    {
        LogLine(SceneTexts::kRemoteLoadEndedLog);
        co_return;
    }
    RemoteValueTable* values = RemoteSaveMerger::CollectGlobalValues();
    if (answer->table->get_Count() == 0)
    {
        LogLine(SceneTexts::kRemoteEmptyLog);
    }
    else
    {
        LogLine(SceneTexts::kRemoteMergeLog);
        values = RemoteSaveMerger::MergeTables(values, answer->table);
        // The merged values go into the store one by one through WriteRemoteValue, so each passes
        // its key and length checks for the current slot.
        for (int32_t i = 0; i < values->get_Count(); ++i)
            WriteRemoteValue(values->KeyAt(i), values->ValueAt(i), GameStateStore::get_StoreIntD());
        LogLine(SceneTexts::kRemoteMergedLog);
    }
    // Sent under the whole-save slot, not the player's current one, and yielded, so that
    // StartRoutine sets ready only after this save has ended.
    co_yield StartCoroutine(api::EnumeratorOf(PlatformServices::SaveSlot(
        EncodedTable(values), ServiceTexts::kWholeSaveSlot, ReadDone(), ReadFailed())));
}

void AppLifecycle::set_RemoteValuesA(RemoteValueTable* table)
{
    // The table itself is stored, not a copy. TakeRemoteValuesA clears that same table, so a
    // caller that keeps its pointer sees it emptied.
    Required(Instance)->remoteValuesA = table;
}

void AppLifecycle::set_RemoteValuesB(RemoteValueTable* table)
{
    Required(Instance)->remoteValuesB = table;
}

RemoteValueTable* AppLifecycle::TakeRemoteValuesA()
{
    return Take(Required(Instance)->remoteValuesA);
}

RemoteValueTable* AppLifecycle::TakeRemoteValuesB()
{
    return Take(Required(Instance)->remoteValuesB);
}

bool AppLifecycle::WriteRemoteValue(ScriptingString* key, ScriptingString* value, int32_t slot)
{
    const std::string name = Utf8(Required(key));
    bool covered = IsGlobalKey(name);
    // A slot key is accepted only for the slot passed in: with slot 2, a key built from the same
    // prefix for slot 1 is refused as foreign.
    for (std::string_view prefix : SceneTexts::kSlotKeyPrefixes)
        covered = covered || name == SlotKey(prefix, slot);
    if (!covered)
    {
        LogWarningLine(std::string(SceneTexts::kForeignKeyLog) + name);
        return false;
    }
    // The length is counted in UTF-8 bytes, not characters, and a value exactly at the limit still
    // passes. A null value skips the test and goes on to the store.
    if (value != nullptr && Utf8(value).size() > SceneTexts::kLongestRemoteValue)
    {
        LogWarningLine(std::string(SceneTexts::kLongValueLog) + name);
        return false;
    }
    GameStateStore::SyncString(key, value, true);
    return true;
}

void RegisterAppLifecycle(script_runtime::ImageBuilder& image)
{
    // Several methods are registered under a second name as well, and Cleanup is known to scripts
    // as OnDestroy. The C++ name alone therefore does not show who calls a method.
    auto lifecycle = image.Class<AppLifecycle, api::MonoBehaviour>("", "AppLifecycle");
    lifecycle.Field<&AppLifecycle::childPrefabs>("childPrefabs")
        .Field<&AppLifecycle::remoteStateIndicator>("remoteStateIndicator")
        .Field<&AppLifecycle::achievements>("achievements")
        .Field<&AppLifecycle::remoteSave>("remoteSave")
        .Field<&AppLifecycle::remoteValuesA>("remoteValuesA")
        .Field<&AppLifecycle::remoteValuesB>("remoteValuesB")
        .Field<&AppLifecycle::savedTimeScale>("savedTimeScale")
        .Field<&AppLifecycle::pendingCallback>("pendingCallback")
        .Field<&AppLifecycle::pendingRequest>("pendingRequest")
        .Field<&AppLifecycle::servicesReady>("servicesReady")
        .Field<&AppLifecycle::ready>("ready")
        .StaticField("Instance", &AppLifecycle::Instance)
        .StaticField("linkPrefix", &AppLifecycle::linkPrefix)
        .StaticField("readDoneCallback", &AppLifecycle::readDoneCallback)
        .StaticField("readFailedCallback", &AppLifecycle::readFailedCallback)
        .Constructor<&AppLifecycle::Construct>()
        .Method<&AppLifecycle::get_Instance>("get_Instance")
        .Method<&AppLifecycle::get_ServicesReady>("get_ServicesReady")
        .Method<&AppLifecycle::set_ServicesReady>("set_ServicesReady")
        .Method<&AppLifecycle::get_Ready>("get_Ready")
        .Method<&AppLifecycle::set_Ready>("set_Ready")
        .Method<&AppLifecycle::Awake>("Awake")
        .Method<&AppLifecycle::StartRoutine>("StartRoutine")
        .Method<&AppLifecycle::SetupRoutine>("SetupRoutine")
        .Method<&AppLifecycle::StoreStartRoutine>("StoreStartRoutine")
        .Method<&AppLifecycle::Cleanup>("OnDestroy")
        .Method<&AppLifecycle::OnApplicationPause>("OnApplicationPause")
        .Method<&AppLifecycle::IsArcadeScene>("IsArcadeScene")
        .Method<&AppLifecycle::CanPause>("CanPause")
        .Method<&AppLifecycle::CanPause>("CanSaveHere")
        .Method<&AppLifecycle::CanPause>("IsInGameScene")
        .Method<&AppLifecycle::Pause>("Pause")
        .Method<&AppLifecycle::Resume>("Resume")
        .Method<&AppLifecycle::PauseAudio>("PauseAudio")
        .Method<&AppLifecycle::ResumeAudio>("ResumeAudio")
        .Method<&AppLifecycle::OpenPauseMenus>("OpenPauseMenus")
        .Method<&AppLifecycle::AdvanceAchievement>("AdvanceAchievement")
        .Method<&AppLifecycle::ResetAchievementCount>("ResetAchievementCount")
        .Method<&AppLifecycle::ResetAchievementCount>("ResetAchievement")
        .Method<&AppLifecycle::GetAchievementRecord>("GetAchievementRecord")
        .Method<&AppLifecycle::GetStatValue>("GetStatValue")
        .Method<&AppLifecycle::ReportAchievementById>("ReportAchievementById")
        .Method<&AppLifecycle::FetchRemoteData>("FetchRemoteData")
        .Method<&AppLifecycle::FetchRemoteData>("LoadText")
        .Method<&AppLifecycle::OnFetchSucceeded>("OnFetchSucceeded")
        .Method<&AppLifecycle::OnFetchFailed>("OnFetchFailed")
        .Method<&AppLifecycle::StartServiceRequest>("StartServiceRequest")
        .Method<&AppLifecycle::UploadSave>("UploadSave")
        .Method<&AppLifecycle::UploadSave>("SaveText")
        .Method<&AppLifecycle::ReadRemoteSlot>("ReadRemoteSlot")
        .Method<&AppLifecycle::ReadRemoteSlot>("UploadSlot")
        .Method<&AppLifecycle::RemoteLoadRoutine>("RemoteLoadRoutine")
        .Method<&AppLifecycle::OnReadDone>("OnReadDone")
        .Method<&AppLifecycle::OnReadFailed>("OnReadFailed")
        .Method<&AppLifecycle::set_RemoteValuesA>("set_RemoteValuesA")
        .Method<&AppLifecycle::set_RemoteValuesB>("set_RemoteValuesB")
        .Method<&AppLifecycle::TakeRemoteValuesA>("TakeRemoteValuesA")
        .Method<&AppLifecycle::TakeRemoteValuesB>("TakeRemoteValuesB");
    // Registered after the class, since the delegate is nested in it and needs its handle.
    api::RegisterDelegateClass<AppLifecycle::CompletionCallback>(image, "", "CompletionCallback")
        .NestedIn(lifecycle.Get());
    AppLifecycle::InitializeStatics();
}
} // namespace Morrowcart
