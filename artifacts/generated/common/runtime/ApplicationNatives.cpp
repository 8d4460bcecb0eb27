#include "artifacts/generated/common/runtime/ApplicationNatives.h"

#include "Platform/Device/ApplicationFolders.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/platform_ios/OpenURL.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/serialization/loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/serialization/resources/ResourceLoading.h"
#include "Runtime/serialization/scenes/LoadSceneOperation.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/serialization/web/WebRequestCreation.h"
#include "script_api/coroutines/YieldInstructions.h"

namespace application_natives
{
namespace
{
constexpr int32_t kIPhonePlayer = 8;

NetworkInterfaceLister g_InterfaceLister = nullptr;

OxlenEngine::AsyncOperation* AsOperationHandle(ScriptingObject* self)
{
    return static_cast<OxlenEngine::AsyncOperation*>(self);
}
} // namespace

ScriptingObject* NewAsyncOperationHandle(AsyncOperation* operation)
{
    if (operation == nullptr)
        return nullptr;
    ScriptingObject* handle = ScriptingObjectNew(script_runtime::ClassOf<OxlenEngine::AsyncOperation>());
    if (handle == nullptr)
    {
        operation->Release();
        return nullptr;
    }
    AsOperationHandle(handle)->m_Ptr = operation;
    return handle;
}

ScriptingObject* LoadLevelAsync(BindingString levelName, int32_t index, bool additive,
                                bool mustCompleteNextFrame)
{
    LoadSceneOperation* operation =
        StartLevelLoad(BindingString::ToUtf8(levelName).c_str(), index, additive, mustCompleteNextFrame);
    return NewAsyncOperationHandle(operation);
}

void Quit()
{
    GetInputManager().RequestQuit();
}

ScriptingString* GetLoadedLevelName()
{
    return ScriptingStringNew(::GetLoadedLevelName().c_str());
}

bool GetIsPlaying()
{
    return true;
}

bool GetIsEditor()
{
    return false;
}

int32_t GetPlatform()
{
    return kIPhonePlayer;
}

ScriptingString* GetPersistentDataPath()
{
    const char* folder = GetDocumentsFolder();
    return ScriptingStringNew(folder != nullptr ? folder : "");
}

ScriptingString* GetOxlenVersion()
{
    return ScriptingStringNew(kWebRequestEngineVersion);
}

void OpenURL(BindingString url)
{
    ::OpenURL(BindingString::ToUtf8(url).c_str());
}

void SetTargetFrameRate(int32_t frameRate)
{
    ::SetTargetFrameRate(frameRate);
}

int32_t GetInternetReachability()
{
    std::vector<NetworkInterfaceState> interfaces;
    const bool listed =
        g_InterfaceLister != nullptr ? g_InterfaceLister(interfaces) : ListNetworkInterfaces(interfaces);
    return ReachabilityFromFlags(listed, listed ? ReachabilityFlagsFromInterfaces(interfaces) : 0);
}

void SetNetworkInterfaceListerForTests(NetworkInterfaceLister lister)
{
    g_InterfaceLister = lister;
}

void AsyncOperationInternalDestroy(ScriptingObject* self)
{
    OxlenEngine::AsyncOperation* handle = AsOperationHandle(self);
    if (handle == nullptr || handle->m_Ptr == nullptr)
        RaiseNullReferenceException("GetRef");
    auto* operation = static_cast<AsyncOperation*>(handle->m_Ptr);
    // Cleared first, so that a second call raises instead of releasing a reference the handle no longer
    // owns.
    handle->m_Ptr = nullptr;
    operation->Release();
}

ScriptingObject* ResourcesLoad(BindingString path, ScriptingObject* type)
{
    RaiseNullReferenceIfNull(type);
    return LoadResourceForScripting(BindingString::ToUtf8(path).c_str(), type);
}

ScriptingObject* UnloadUnusedAssets()
{
    return NewAsyncOperationHandle(CreateUnloadUnusedAssetsOperation(true));
}

ScriptingString* TextAssetGetText(ScriptingObject* self)
{
    return ScriptingStringNew(ScriptingObjectToObject<TextAsset>(self)->GetScript().c_str());
}

bool BehaviourGetEnabled(ScriptingObject* self)
{
    return ScriptingObjectToObject<Behaviour>(self)->GetEnabled();
}

void BehaviourSetEnabled(ScriptingObject* self, bool enabled)
{
    ScriptingObjectToObject<Behaviour>(self)->SetEnabled(enabled);
}

bool BehaviourGetIsActiveAndEnabled(ScriptingObject* self)
{
    return ScriptingObjectToObject<Behaviour>(self)->IsAddedToManager();
}
} // namespace application_natives
