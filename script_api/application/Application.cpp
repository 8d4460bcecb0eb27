/*
 * Implements the script side of the application, resource, text asset and behaviour calls, nearly
 * all of them thin forwards to engine functions in one slot table. The scene loads all funnel into
 * LoadLevelAsync and the resource loads into LoadOfType, so each group has a single crossing into
 * the engine. Two pieces of static state are consulted on this side: the log handlers, which
 * receive messages, and a test platform, which can answer in place of the engine. The last
 * function registers the classes and adds methods to the existing Behaviour class.
 */
#include "script_api/application/Application.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/objects/HandleCasts.h"

namespace OxlenEngine
{
namespace
{
// Positions in g_ApplicationBindings, which must list its rows in the same order:
// kTextAssetGetText is 13 and selects the row of TextAsset's get_text. Add or remove an entry in
// both places together.
enum ApplicationBinding
{
    kLoadLevelAsync,
    kQuit,
    kGetLoadedLevelName,
    kGetIsPlaying,
    kGetIsEditor,
    kGetPlatform,
    kGetPersistentDataPath,
    kGetOxlenVersion,
    kOpenURL,
    kSetTargetFrameRate,
    kGetInternetReachability,
    kResourcesLoad,
    kUnloadUnusedAssets,
    kTextAssetGetText,
    kBehaviourGetEnabled,
    kBehaviourSetEnabled,
    kBehaviourGetIsActiveAndEnabled,
};

// The rows cover several script classes, and the signature text includes the parameter types. The
// slots start empty and are filled through the span below.
NamedBindingSlot g_ApplicationBindings[] = {
    {"OxlenEngine.Application::LoadLevelAsync(System.String,System.Int32,System.Boolean,System.Boolean)", {}},
    {"OxlenEngine.Application::Quit()", {}},
    {"OxlenEngine.Application::get_loadedLevelName()", {}},
    {"OxlenEngine.Application::get_isPlaying()", {}},
    {"OxlenEngine.Application::get_isEditor()", {}},
    {"OxlenEngine.Application::get_platform()", {}},
    {"OxlenEngine.Application::get_persistentDataPath()", {}},
    {"OxlenEngine.Application::get_oxlenVersion()", {}},
    {"OxlenEngine.Application::OpenURL(System.String)", {}},
    {"OxlenEngine.Application::set_targetFrameRate(System.Int32)", {}},
    {"OxlenEngine.Application::get_internetReachability()", {}},
    {"OxlenEngine.Resources::Load(System.String,System.Type)", {}},
    {"OxlenEngine.Resources::UnloadUnusedAssets()", {}},
    {"OxlenEngine.TextAsset::get_text()", {}},
    {"OxlenEngine.Behaviour::get_enabled()", {}},
    {"OxlenEngine.Behaviour::set_enabled(System.Boolean)", {}},
    {"OxlenEngine.Behaviour::get_isActiveAndEnabled()", {}},
};

// Reads the slot at the time of the call and casts it to Function. Nothing checks the type against
// the signature in the table, so each caller must name the right return and parameter types.
template <typename Function> Function Binding(ApplicationBinding binding)
{
    return g_ApplicationBindings[binding].Get<Function>();
}

using StringGetter = ScriptingString* (*)();
using StaticFlagGetter = bool (*)();
using HandleFlagGetter = bool (*)(ScriptingObject*);
} // namespace

// A view of the live table, so what is written through it takes effect on the next call.
std::span<NamedBindingSlot> ApplicationBindingSlots()
{
    return g_ApplicationBindings;
}

void Application::CallLogCallback(ScriptingString* logString, ScriptingString* stackTrace, LogType type,
                                  bool invokedOnMainThread)
{
    // The two tests are independent: with both handlers set, a main-thread message goes to both,
    // while one from another thread goes to the second alone. A handler that is not set is
    // skipped.
    if (invokedOnMainThread && s_LogCallbackHandler != nullptr)
        s_LogCallbackHandler->Invoke(logString, stackTrace, type);
    if (s_LogCallbackHandlerThreaded != nullptr)
        s_LogCallbackHandlerThreaded->Invoke(logString, stackTrace, type);
}

AsyncOperation* Application::LoadLevelByIndex(int32_t index)
{
    // A null name leaves the index to choose the scene: index 3 becomes the call (null, 3, false,
    // true).
    return LoadLevelAsync(nullptr, index, false, true);
}

AsyncOperation* Application::LoadLevel(ScriptingString* name)
{
    // The index is -1 whenever a name is given, the counterpart of the null name in the load by
    // index.
    return LoadLevelAsync(name, -1, false, true);
}

AsyncOperation* Application::LoadLevelAdditive(ScriptingString* name)
{
    // Differs from LoadLevel only in the additive flag.
    return LoadLevelAsync(name, -1, true, true);
}

AsyncOperation* Application::LoadLevelAsync(ScriptingString* monoLevelName, int32_t index, bool additive,
                                            bool mustCompleteNextFrame)
{
    // The two flags sit side by side as plain bools, additive first, so swapping them would still
    // compile.
    auto native = Binding<ScriptingObject* (*)(BindingString, int32_t, bool, bool)>(kLoadLevelAsync);
    return static_cast<AsyncOperation*>(
        native(BindingString{monoLevelName}, index, additive, mustCompleteNextFrame));
}

void Application::Quit()
{
    Binding<void (*)()>(kQuit)();
}

ScriptingString* Application::get_loadedLevelName()
{
    return Binding<StringGetter>(kGetLoadedLevelName)();
}

bool Application::get_isPlaying()
{
    return Binding<StaticFlagGetter>(kGetIsPlaying)();
}

bool Application::get_isEditor()
{
    return Binding<StaticFlagGetter>(kGetIsEditor)();
}

RuntimePlatform Application::get_platform()
{
    // Zero already counts as a test platform; only a negative value lets the question through to
    // the engine. With 8 set, the answer is IPhonePlayer and the binding is not called.
    if (s_TestPlatform >= 0)
        return static_cast<RuntimePlatform>(s_TestPlatform);
    // The engine's number is cast without a check, so it may be a value that RuntimePlatform does
    // not name.
    return static_cast<RuntimePlatform>(Binding<int32_t (*)()>(kGetPlatform)());
}

ScriptingString* Application::get_persistentDataPath()
{
    return Binding<StringGetter>(kGetPersistentDataPath)();
}

ScriptingString* Application::get_oxlenVersion()
{
    return Binding<StringGetter>(kGetOxlenVersion)();
}

void Application::OpenURL(ScriptingString* url)
{
    Binding<void (*)(BindingString)>(kOpenURL)(BindingString{url});
}

void Application::set_targetFrameRate(int32_t value)
{
    Binding<void (*)(int32_t)>(kSetTargetFrameRate)(value);
}

NetworkReachability Application::get_internetReachability()
{
    return static_cast<NetworkReachability>(Binding<int32_t (*)()>(kGetInternetReachability)());
}

Object* ResourceRequest::get_asset()
{
    // Nothing is kept from an earlier call: each read of the asset runs the load again with the
    // stored path and type.
    return Resources::LoadOfType(m_Path, m_Type);
}

Object* Resources::Load(ScriptingString* path)
{
    // Asking for the base type Object is what makes this overload accept a resource of any engine
    // type.
    return LoadOfType(path, SystemTypeOf<Object>());
}

Object* Resources::LoadOfType(ScriptingString* path, ScriptingObject* systemTypeInstance)
{
    // The type travels as its System.Type object, unwrapped, while the path is wrapped like other
    // strings.
    auto native = Binding<ScriptingObject* (*)(BindingString, ScriptingObject*)>(kResourcesLoad);
    return static_cast<Object*>(native(BindingString{path}, systemTypeInstance));
}

AsyncOperation* Resources::UnloadUnusedAssets()
{
    // Returns the engine's operation object, so the caller can wait on it.
    return static_cast<AsyncOperation*>(Binding<ScriptingObject* (*)()>(kUnloadUnusedAssets)());
}

ScriptingString* TextAsset::get_text()
{
    return Binding<ScriptingString* (*)(ScriptingObject*)>(kTextAssetGetText)(this);
}

bool Behaviour::get_enabled()
{
    return Binding<HandleFlagGetter>(kBehaviourGetEnabled)(this);
}

void Behaviour::set_enabled(bool value)
{
    Binding<void (*)(ScriptingObject*, bool)>(kBehaviourSetEnabled)(this, value);
}

bool Behaviour::get_isActiveAndEnabled()
{
    // Asks the engine in its own right instead of combining get_enabled with other state here.
    return Binding<HandleFlagGetter>(kBehaviourGetIsActiveAndEnabled)(this);
}

void RegisterApplication(script_runtime::ImageBuilder& image)
{
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Built from field attributes, not method ones, as it describes the two static handler fields.
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    image.Enum<RuntimePlatform>("OxlenEngine", "RuntimePlatform");
    image.Enum<NetworkReachability>("OxlenEngine", "NetworkReachability");
    // Both LoadLevel overloads appear under one script name, separated by an integer or a string
    // parameter. The log handlers are registered as private static fields, while s_TestPlatform is
    // not registered here and stays a C++ matter.
    ScriptingClass* application =
        image.Class<Application, ScriptingObject>("OxlenEngine", "Application", kSealed)
            .StaticField("s_LogCallbackHandler", &Application::s_LogCallbackHandler, kPrivateStatic)
            .StaticField("s_LogCallbackHandlerThreaded", &Application::s_LogCallbackHandlerThreaded,
                         kPrivateStatic)
            .Method<&Application::CallLogCallback>("CallLogCallback", kPrivate)
            .Method<&Application::LoadLevelByIndex>("LoadLevel")
            .Method<&Application::LoadLevel>("LoadLevel")
            .Method<&Application::LoadLevelAdditive>("LoadLevelAdditive")
            .Method<&Application::LoadLevelAsync>("LoadLevelAsync", kPrivate)
            .Method<&Application::Quit>("Quit")
            .Method<&Application::get_loadedLevelName>("get_loadedLevelName")
            .Method<&Application::get_isPlaying>("get_isPlaying")
            .Method<&Application::get_isEditor>("get_isEditor")
            .Method<&Application::get_platform>("get_platform")
            .Method<&Application::get_persistentDataPath>("get_persistentDataPath")
            .Method<&Application::get_oxlenVersion>("get_oxlenVersion")
            .Method<&Application::OpenURL>("OpenURL")
            .Method<&Application::set_targetFrameRate>("set_targetFrameRate")
            .Method<&Application::get_internetReachability>("get_internetReachability")
            .Get();
    // Comes after the class is built because it needs the Application class as an argument.
    RegisterLogCallback(image, application);

    // The path and type are registered as fields of the request, the same two that get_asset
    // reads.
    image.Class<ResourceRequest, AsyncOperation>("OxlenEngine", "ResourceRequest", kSealed)
        .Field<&ResourceRequest::m_Path>("m_Path", kFieldAttributePrivate)
        .Field<&ResourceRequest::m_Type>("m_Type", kFieldAttributePrivate)
        .Constructor<&ResourceRequest::Construct>()
        .Method<&ResourceRequest::get_asset>("get_asset");
    // LoadOfType also goes out as Load, so scripts choose between the two by passing a type or
    // not.
    image.Class<Resources, ScriptingObject>("OxlenEngine", "Resources", kSealed)
        .Method<&Resources::Load>("Load")
        .Method<&Resources::LoadOfType>("Load")
        .Method<&Resources::UnloadUnusedAssets>("UnloadUnusedAssets");
    image.Class<TextAsset, Object>("OxlenEngine", "TextAsset").Method<&TextAsset::get_text>("get_text");

    // Wraps the class that ClassOf already yields instead of creating one through the image, so
    // Behaviour must be registered before this runs. Only its enabled-state methods are added
    // here.
    script_runtime::ClassBuilder<Behaviour>(script_runtime::ClassOf<Behaviour>())
        .Method<&Behaviour::get_enabled>("get_enabled")
        .Method<&Behaviour::set_enabled>("set_enabled")
        .Method<&Behaviour::get_isActiveAndEnabled>("get_isActiveAndEnabled");
}
} // namespace OxlenEngine
