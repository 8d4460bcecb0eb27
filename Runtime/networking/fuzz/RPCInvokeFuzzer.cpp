// Arbitrary bytes as the arguments of an arriving remote procedure call: the first byte picks a method of a
// script behaviour (one of every parameter kind, arrays of every element kind, several kinds together, and
// one that returns an enumerator), the rest is the call's stream. Whatever the stream holds, the method is
// called only with arguments it can take, and nothing is made from a count the stream cannot hold.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/player/PlayerStartup.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/script_api/ScriptApiBindings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "script_api/networking/Network.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/startup/ScriptApiStartup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rpc_fuzz
{
using OxlenEngine::NetworkMessageInfo;
using OxlenEngine::NetworkPlayer;
using OxlenEngine::NetworkViewID;
using OxlenEngine::Quaternion;
using OxlenEngine::Vector3;
using script_runtime::ScriptIterator;

// Reads the first byte of every element, so a length larger than the array's storage shows up as a
// bad read under a memory checker. An empty array is fine, a null one is not.
template <typename Element> size_t Touch(ScriptingArrayOf<Element>* array)
{
    FuzzCheck(array != nullptr);
    size_t sum = 0;
    for (size_t index = 0; index < array->length; ++index)
        sum += reinterpret_cast<const uint8_t*>(&(*array)[index])[0];
    return sum;
}

// Every method reads all it receives; a null string or array never arrives.
struct CallTarget : OxlenEngine::MonoBehaviour
{
    void TakeBool(bool value) { FuzzCheck(value == true || value == false); }
    void TakeInt(int32_t) {}
    void TakeFloat(float) {}
    // The conversion walks the whole string, and its UTF-8 form has to stay below 4096 bytes.
    void TakeString(ScriptingString* text) { FuzzCheck(script_runtime::StringToUtf8(text).size() < 4096); }
    void TakePlayer(NetworkPlayer) {}
    void TakeViewID(NetworkViewID) {}
    void TakeVector3(Vector3) {}
    void TakeQuaternion(Quaternion) {}
    // The info comes from what the fuzz entry point passes to InvokeRPC, not from the stream: the
    // unassigned address must arrive as index -1 and Allocated(9) as ID 9. Change that call and
    // these numbers together.
    void TakeInfo(NetworkMessageInfo info) { FuzzCheck(info.sender.index == -1 && info.viewID.id == 9); }
    // A double is a parameter the invoker has to refuse, so reaching this body is a failure in
    // itself.
    void TakeDouble(double) { FuzzCheck(false); }
    void TakeArrays(ScriptingArrayOf<bool>* flags, ScriptingArrayOf<uint8_t>* bytes,
                    ScriptingArrayOf<int32_t>* ints, ScriptingArrayOf<float>* floats,
                    ScriptingArrayOf<ScriptingString*>* texts, ScriptingArrayOf<NetworkPlayer>* players,
                    ScriptingArrayOf<NetworkViewID>* views, ScriptingArrayOf<Vector3>* places,
                    ScriptingArrayOf<Quaternion>* turns)
    {
        Touch(flags);
        Touch(bytes);
        Touch(ints);
        Touch(floats);
        // The elements here are references, so each one is checked for null; touching their bytes
        // would not tell.
        FuzzCheck(texts != nullptr);
        for (size_t index = 0; index < texts->length; ++index)
            FuzzCheck((*texts)[index] != nullptr);
        Touch(players);
        Touch(views);
        Touch(places);
        Touch(turns);
    }
    // The info stands before the last parameter, so the bool tests that arguments go on correctly
    // after it.
    void TakeMixed(int32_t, ScriptingString* text, Vector3, ScriptingArrayOf<int32_t>* ints,
                   NetworkMessageInfo, bool)
    {
        FuzzCheck(text != nullptr);
        Touch(ints);
    }
    // The co_return makes this a coroutine, which covers the path for methods that return an
    // enumerator.
    ScriptIterator TakeAndWait(ScriptingString* text)
    {
        FuzzCheck(text != nullptr);
        co_return;
    }
};

// The order matters: the first input byte picks a method by its index here, and the entry point
// knows TakeDouble as index 9. With 13 names, byte 35 picks 35 % 13 = 9. Adding a name changes the
// divisor, so stored inputs may then pick other methods.
const char* const kMethods[] = {"TakeBool",   "TakeInt",     "TakeFloat",      "TakeString", "TakePlayer",
                                "TakeViewID", "TakeVector3", "TakeQuaternion", "TakeInfo",   "TakeDouble",
                                "TakeArrays", "TakeMixed",   "TakeAndWait"};

// Each name in kMethods must be registered here, or the lookup at startup fails its check. The
// namespace and class name are repeated where the script is initialised.
void RegisterRPCFuzzScripts(script_runtime::ImageBuilder& image)
{
    image.Class<CallTarget, OxlenEngine::MonoBehaviour>("Fuzz", "CallTarget")
        .Method<&CallTarget::TakeBool>("TakeBool")
        .Method<&CallTarget::TakeInt>("TakeInt")
        .Method<&CallTarget::TakeFloat>("TakeFloat")
        .Method<&CallTarget::TakeString>("TakeString")
        .Method<&CallTarget::TakePlayer>("TakePlayer")
        .Method<&CallTarget::TakeViewID>("TakeViewID")
        .Method<&CallTarget::TakeVector3>("TakeVector3")
        .Method<&CallTarget::TakeQuaternion>("TakeQuaternion")
        .Method<&CallTarget::TakeInfo>("TakeInfo")
        .Method<&CallTarget::TakeDouble>("TakeDouble")
        .Method<&CallTarget::TakeArrays>("TakeArrays")
        .Method<&CallTarget::TakeMixed>("TakeMixed")
        .Method<&CallTarget::TakeAndWait>("TakeAndWait");
}
} // namespace rpc_fuzz

namespace
{
// The number of entries is passed by hand to StartPlayer, so a new image needs that count raised
// too.
const script_runtime::ImageDefinition kFuzzImages[] = {
    {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
    {"RPCFuzz.dll", &rpc_fuzz::RegisterRPCFuzzScripts}};

// Set once at startup and used again for every input; g_Methods has the same order as kMethods.
NetworkManager* g_Manager = nullptr;
MonoBehaviour* g_Behaviour = nullptr;
std::vector<ScriptingMethodInfo*> g_Methods;

// The cast holds because the object is made from T's own class ID. It is called only after the
// object model has started with the classes registered.
template <typename T> T* ProduceFuzzObject()
{
    return static_cast<T*>(ProduceObject(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Handed to StartObjectModel as its callback, which is why it takes an argument it does not use.
// It adds the scripting and network classes whose objects are produced below.
void RegisterFuzzClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterMonoManagerClass();
    RegisterTextAssetClass();
    RegisterMonoScriptClass();
    RegisterMonoBehaviourClass();
    RegisterNetworkManagerClass();
}
} // namespace

// libFuzzer calls this once before the first input. The runtime is started first, then one game
// object with a scripted behaviour is built on it, and all inputs share that object.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The collector is set up before anything that could allocate script objects.
    GC_INIT();
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    InstallQuietConsole();
    StartScriptApi();
    StartSerialization();
    StartPlayer(PlayerTables{nullptr, ScriptRuntimeContent{kScriptApiBindings, kFuzzImages, 2}});
    StartPlayerScriptRuntime("", "", 0, nullptr);
    StartObjectModel(&RegisterFuzzClasses, nullptr);
    PostInitializeAllClasses();
    StartNetworking();

    MonoManager* scripts = ProduceFuzzObject<MonoManager>();
    // Both names must match those in kFuzzImages, and the script below names the second as its
    // assembly.
    scripts->GetAssemblyNames() = {EngineString(OxlenEngine::kOxlenEngineImageName),
                                   EngineString("RPCFuzz.dll")};
    scripts->AwakeFromLoad(kAwakePlain);
    g_Manager = ProduceFuzzObject<NetworkManager>();
    g_Manager->Reset();
    SetManagerInSlot(kNetworkManagerSlot, g_Manager);

    auto* gameObject = ProduceFuzzObject<GameObject>();
    gameObject->Reset();
    auto* transform = ProduceFuzzObject<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    MonoScript* script = ProduceFuzzObject<MonoScript>();
    script->Init("", "CallTarget", "Fuzz", "RPCFuzz.dll", false);
    script->AwakeFromLoad(kAwakePlain);
    g_Behaviour = ProduceFuzzObject<MonoBehaviour>();
    // The behaviour refers to its script by instance ID. It gets the script before it joins the
    // object and the object is activated, so its class is known by then.
    g_Behaviour->SetScript(script->GetInstanceID());
    gameObject->AddComponentInternal(g_Behaviour);
    gameObject->Activate();
    for (const char* name : rpc_fuzz::kMethods)
    {
        // Looking the methods up here keeps the cost out of each input, and a misspelt name stops
        // the target at once instead of leaving a method untested.
        g_Methods.push_back(g_Behaviour->FindMethod(name));
        FuzzCheck(g_Methods.back() != nullptr);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    ScriptingMethodInfo* method = g_Methods[data[0] % g_Methods.size()];
    // The picking byte is not part of the arguments. An input of one byte gives an empty stream,
    // so a method with parameters is then tried with no data.
    RakNet::BitStream stream(data + 1, size - 1);
    // A refused call is a valid outcome, so the result matters only for the method checked next.
    const bool called = g_Manager->InvokeRPC(*g_Behaviour, method, stream, RakNet::UNASSIGNED_SYSTEM_ADDRESS,
                                             NetworkViewID::Allocated(9), 1000, 0);
    // Index 9 is TakeDouble. This backs up the check in its body: InvokeRPC may not even report
    // that method as called.
    FuzzCheck(!called || method != g_Methods[9]);
    // An enumerator started by TakeAndWait must not live on into the next input.
    g_Behaviour->StopAllCoroutines();
    return 0;
}
