#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/platform_ios/InternetReachability.h"

#include <cstdint>
#include <vector>

class AsyncOperation;

// The natives of OxlenEngine.Application, Resources, TextAsset, AsyncOperation and Behaviour.
namespace application_natives
{
// A new script AsyncOperation (made without its constructor) owning the operation's reference; null for
// null.
ScriptingObject* NewAsyncOperationHandle(AsyncOperation* operation);

// The scene load of the name (index -1) or build index; an unresolved scene is reported by the resolution
// and answers null.
ScriptingObject* LoadLevelAsync(BindingString levelName, int32_t index, bool additive,
                                bool mustCompleteNextFrame);
// Sets the input manager's quit flag.
void Quit();
ScriptingString* GetLoadedLevelName();
bool GetIsPlaying();
bool GetIsEditor();
int32_t GetPlatform();
// The documents folder (made with its parents); "" when there is none.
ScriptingString* GetPersistentDataPath();
ScriptingString* GetOxlenVersion();
// Handed to the checked URL opener, which refuses anything but an absolute URL.
void OpenURL(BindingString url);
void SetTargetFrameRate(int32_t frameRate);
// 0 not reachable, 1 through the carrier's network, 2 through a local area network, from the interfaces
// the lister gives.
int32_t GetInternetReachability();
using NetworkInterfaceLister = bool (*)(std::vector<NetworkInterfaceState>& interfaces);
// Tests hand their own interfaces; null restores the system's list.
void SetNetworkInterfaceListerForTests(NetworkInterfaceLister lister);

// Releases the operation once; without one raises System.NullReferenceException "GetRef".
void AsyncOperationInternalDestroy(ScriptingObject* self);
ScriptingObject* ResourcesLoad(BindingString path, ScriptingObject* type);
// The unload of unused assets, scripts included.
ScriptingObject* UnloadUnusedAssets();
// The text up to its first zero byte.
ScriptingString* TextAssetGetText(ScriptingObject* self);

bool BehaviourGetEnabled(ScriptingObject* self);
void BehaviourSetEnabled(ScriptingObject* self, bool enabled);
bool BehaviourGetIsActiveAndEnabled(ScriptingObject* self);
} // namespace application_natives
