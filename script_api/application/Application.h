#pragma once
#include "script_api/application/LogCallback.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The platform the player runs on; this player is always the phone player.
enum class RuntimePlatform : int32_t
{
    IPhonePlayer = 8,
};

// How the Internet can be reached.
enum class NetworkReachability : int32_t
{
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The application: scene loading, platform queries and commands, and the log handlers.
struct Application : ScriptingObject
{
    // Called only for messages logged on the main thread.
    static inline LogCallback* s_LogCallbackHandler = nullptr;
    // Called for every message.
    static inline LogCallback* s_LogCallbackHandlerThreaded = nullptr;
    // A test's platform code, answered by get_platform in place of the engine's while it is not negative.
    static inline int32_t s_TestPlatform = -1;

    // The main-thread handler when invokedOnMainThread, then the every-message handler; a handler's
    // exception propagates (a throwing first handler skips the second).
    static void CallLogCallback(ScriptingString* logString, ScriptingString* stackTrace, LogType type,
                                bool invokedOnMainThread);

    // Every scene load asks the engine to have the scene in place by the next frame; each answers the
    // binding's operation, null when the scene does not resolve.
    static AsyncOperation* LoadLevelByIndex(int32_t index);
    static AsyncOperation* LoadLevel(ScriptingString* name);
    static AsyncOperation* LoadLevelAdditive(ScriptingString* name);

    // Bindings.
    static AsyncOperation* LoadLevelAsync(ScriptingString* monoLevelName, int32_t index, bool additive,
                                          bool mustCompleteNextFrame);
    static void Quit();
    static ScriptingString* get_loadedLevelName();
    static bool get_isPlaying();
    static bool get_isEditor();
    static RuntimePlatform get_platform();
    static ScriptingString* get_persistentDataPath();
    static ScriptingString* get_oxlenVersion();
    static void OpenURL(ScriptingString* url);
    static void set_targetFrameRate(int32_t value);
    static NetworkReachability get_internetReachability();

    // Whether the platform code (read once) is one of the mobile platforms 8, 11, 21, 22, 23, 26, 30
    // (script_api/system/MobilePlatform.cpp).
    static bool get_isMobilePlatform();
};

// A load of a resource by path and type; its asset is loaded when asked for.
struct ResourceRequest : AsyncOperation
{
    ScriptingString* m_Path;
    ScriptingObject* m_Type;

    void Construct() { AsyncOperation::Construct(); }
    Object* get_asset();
};

// The resources of the player's data, by path.
struct Resources : ScriptingObject
{
    // The object under the path whose class is OxlenEngine.Object or derives from it.
    static Object* Load(ScriptingString* path);
    // The first object under the path of the type, or a game object's component of the type; null when
    // nothing matches. A null type raises System.NullReferenceException "(null)".
    static Object* LoadOfType(ScriptingString* path, ScriptingObject* systemTypeInstance);
    // The unload operation of every asset nothing refers to.
    static AsyncOperation* UnloadUnusedAssets();
};

// A text asset's handle.
struct TextAsset : Object
{
    // The asset's text up to its first zero byte.
    ScriptingString* get_text();
};

// Application, its log callback, the enumerations it answers, resources, text assets and the behaviour's
// enabled state.
void RegisterApplication(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
