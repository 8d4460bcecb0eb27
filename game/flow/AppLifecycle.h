#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Coroutine;
}

namespace Morrowcart
{
struct AchievementRecord;
struct AchievementRegistry;
struct ActionCallback;
struct RemoteSaveMerger;
struct RemoteValueTable;
struct TextCallback;

// The game's persistent service object, held by the boot scene and kept across loads: it starts the platform
// services in a fixed sequence of coroutines, owns the achievement registry behind guards that turn its
// failures into log lines, pauses and resumes time and audio when the app leaves and re-enters the
// foreground, and runs the remote save flows.
struct AppLifecycle : OxlenEngine::MonoBehaviour
{
    using Iterator = script_runtime::ScriptIterator;

    // A one-shot callback without arguments (a multicast list).
    struct CompletionCallback : OxlenEngine::Delegate
    {
        void Invoke();
    };

    ScriptingArrayOf<OxlenEngine::GameObject*>* childPrefabs;
    OxlenEngine::GameObject* remoteStateIndicator;
    AchievementRegistry* achievements;
    // The remote save merger, made by Awake.
    RemoteSaveMerger* remoteSave;
    RemoteValueTable* remoteValuesA;
    RemoteValueTable* remoteValuesB;
    float savedTimeScale;
    CompletionCallback* pendingCallback;
    OxlenEngine::Coroutine* pendingRequest;
    bool servicesReady;
    bool ready;

    static inline AppLifecycle* Instance;
    static inline ScriptingString* linkPrefix;
    // The callbacks of a slot read, made on its first use.
    static inline ActionCallback* readDoneCallback;
    static inline TextCallback* readFailedCallback;

    // savedTimeScale 1.
    void Construct();
    // The static initialisation: no instance or callbacks, the link prefix.
    static void InitializeStatics();

    // The instance; none, after a log line, when there is none.
    static AppLifecycle* get_Instance();
    bool get_ServicesReady() { return servicesReady; }
    void set_ServicesReady(bool value) { servicesReady = value; }
    bool get_Ready() { return ready; }
    void set_Ready(bool value) { ready = value; }

    // Flags cleared, kept across loads, the platform service object made, the start routine started.
    void Awake();
    // Initialisation, fetch, set-up, the remote load when the service offers it and sync is on, then ready.
    Iterator StartRoutine();
    // The children one frame ahead of the store's load and the achievements; the store's start step one
    // frame later, not waited for.
    Iterator SetupRoutine();
    Iterator StoreStartRoutine();
    void Cleanup();
    // The engine's focus message: losing it pauses time and audio, regaining it resumes them.
    void OnApplicationPause(bool paused);

    static bool IsArcadeScene();
    bool CanPause();
    void Pause();
    void Resume();
    void PauseAudio();
    void ResumeAudio();
    static void OpenPauseMenus();

    // The registry's operations, each behind a guard: a raised error becomes one error line and the failure
    // value.
    void AdvanceAchievement(int32_t key);
    void ResetAchievementCount(int32_t key, bool force);
    AchievementRecord* GetAchievementRecord(int32_t key);
    int32_t GetStatValue(int32_t key);
    void ReportAchievementById(ScriptingString* identifier, float progress);

    // The remote flows. A newer fetch replaces the pending callback.
    void FetchRemoteData(CompletionCallback* callback);
    void OnFetchSucceeded(ScriptingString* data);
    void OnFetchFailed(ScriptingString* reason);
    // The pending slot requests stopped, then the merger's load of the slot (kind) with its decision callback
    // (argument) as the new pending request.
    void StartServiceRequest(int32_t kind, ScriptingObject* argument);
    void UploadSave(ScriptingString* saveText, ActionCallback* onDone, TextCallback* onError, bool readBack);
    // Logs the slot; the slot's values go out through the facade's slot save.
    void ReadRemoteSlot(int32_t slot);
    // The remote whole save loaded; when it holds values, merged with the local ones and the merged values
    // written; the result (the local values for an empty remote save) saved remotely as slot -1.
    Iterator RemoteLoadRoutine();
    // The slot saves' callbacks: log lines only.
    static void OnReadDone();
    static void OnReadFailed(ScriptingString* message);
    static void set_RemoteValuesA(RemoteValueTable* table);
    static void set_RemoteValuesB(RemoteValueTable* table);
    // A copy of the stored table; the stored one is emptied.
    static RemoteValueTable* TakeRemoteValuesA();
    static RemoteValueTable* TakeRemoteValuesB();

    // Writes a remote value into the save when the key is one the local save covers for the slot (the
    // slot-numbered keys and the device key) or one of the remote save merger's global keys, and the value is
    // at most 64 KiB; otherwise a warning and false.
    static bool WriteRemoteValue(ScriptingString* key, ScriptingString* value, int32_t slot);

private:
    // The guard: fn run, a raised error logged as one line (operation, key, separator, error text).
    template <typename Fn> bool Guarded(std::string_view operation, std::string_view key, Fn fn);
};

void RegisterAppLifecycle(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
