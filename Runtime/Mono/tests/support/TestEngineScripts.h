#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingEngineObject.h"

#include <string>
#include <vector>

// A small "OxlenEngine.dll" for the engine-side tests: the script-side engine object, the behaviour
// bases, a script behaviour class with Awake, Start and Update, and a script class calling a native
// through its binding slot.
namespace test_engine
{
struct Component : ScriptingEngineObject
{
};
struct GameObject : ScriptingEngineObject
{
};
struct Behaviour : Component
{
};
struct MonoBehaviour : Behaviour
{
};
struct ScriptableObject : ScriptingEngineObject
{
};
struct StateMachineBehaviour : ScriptableObject
{
};
struct RenderTexture : ScriptingEngineObject
{
};
struct Animator : Behaviour
{
};
struct AnimatorStateInfo : ScriptingObject
{
};
struct AnimatorControllerPlayable : ScriptingObject
{
};
struct Collision : ScriptingObject
{
};

// A component class the engine does not know: it stands for its nearest known base.
struct Gadget : Component
{
};

// Logs its calls; its second Update throws.
struct Spinner : MonoBehaviour
{
    int32_t updates;

    void Awake() { Log().push_back("Awake"); }
    void Start() { Log().push_back("Start"); }
    void Update()
    {
        ++updates;
        Log().push_back("Update " + std::to_string(updates));
        if (updates == 2)
            script_runtime::RaiseCoreException("System", "InvalidCastException", "spun too far");
    }
    void Finalize() { ++FinalizedCount(); }

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static int& FinalizedCount()
    {
        static int count = 0;
        return count;
    }
};

// The native behind "Tests.Natives::GetInstanceID": unwraps the handle.
inline int32_t NativeGetInstanceID(ScriptingObject* handle)
{
    return ScriptingObjectToObject<Object>(handle)->GetInstanceID();
}

// The native behind "Tests.Natives::RequireText": refuses a null string.
inline int32_t NativeRequireText(ScriptingString* text)
{
    RaiseNullReferenceIfFalse(!BindingString::IsNull({text}));
    return text->length;
}

// Script code calling natives through binding slots.
struct NativeCaller : ScriptingObject
{
    static int32_t GetInstanceID(ScriptingObject* handle)
    {
        static BindingSlot<int32_t (*)(ScriptingObject*)> slot;
        return slot.Get("Tests.Natives::GetInstanceID(OxlenEngine.Object)")(handle);
    }
    static int32_t RequireText(ScriptingString* text)
    {
        static BindingSlot<int32_t (*)(ScriptingString*)> slot;
        return slot.Get("Tests.Natives::RequireText(System.String)")(text);
    }
    static void CallMissing()
    {
        static BindingSlot<void (*)()> slot;
        slot.Get("Tests.Natives::Missing()")();
    }
};

// The script side's unhandled-exception handler: counts its registrations.
struct UnhandledExceptionHandler : ScriptingObject
{
    static void RegisterUECatcher() { ++Registrations(); }
    static int& Registrations()
    {
        static int count = 0;
        return count;
    }
};

// The script side's stack-trace helpers, with switches that make them throw.
struct StackTraceUtility : ScriptingObject
{
    struct Switches
    {
        bool extractThrows = false;
        bool extractStringThrows = false;
        bool postprocessThrows = false;
        bool setProjectFolderThrows = false;
        std::vector<std::string> projectFolders;
    };
    static Switches& Settings()
    {
        static Switches switches;
        return switches;
    }

    static ScriptingString* ExtractStackTrace()
    {
        if (Settings().extractThrows)
            script_runtime::RaiseCoreException("System", "NotSupportedException", "no trace");
        return script_runtime::NewStringFromUtf8("Game.Spinner:Update()");
    }
    static void ExtractStringFromExceptionInternal(ScriptingObject* exception, ScriptingString*& message,
                                                   ScriptingString*& stackTrace)
    {
        if (Settings().extractStringThrows)
            script_runtime::RaiseCoreException("System", "IndexOutOfRangeException", "while extracting");
        auto* scriptException = static_cast<ScriptingException*>(exception);
        std::string text =
            exception->GetClass()->name + ": " + script_runtime::StringToUtf8(scriptException->message);
        message = script_runtime::NewStringFromUtf8(text.c_str());
        stackTrace = scriptException->stackTrace;
    }
    static ScriptingString* PostprocessStacktrace(ScriptingString* trace, bool)
    {
        if (Settings().postprocessThrows)
            script_runtime::RaiseCoreException("System", "NotSupportedException", "no postprocessing");
        std::string text = "(stripped) " + script_runtime::StringToUtf8(trace);
        return script_runtime::NewStringFromUtf8(text.c_str());
    }
    static void SetProjectFolder(ScriptingString* folder)
    {
        Settings().projectFolders.push_back(script_runtime::StringToUtf8(folder));
        if (Settings().setProjectFolderThrows)
            script_runtime::RaiseCoreException("System", "InvalidOperationException", "no project folder");
    }
};

// The yield instructions and the handles coroutines wait on.
struct YieldInstruction : ScriptingObject
{
};
struct WaitForSeconds : YieldInstruction
{
    float seconds;
};
struct WaitForFixedUpdate : YieldInstruction
{
};
struct WaitForEndOfFrame : YieldInstruction
{
};
struct CoroutineHandle : YieldInstruction
{
    void* record;
};
struct AsyncOperationHandle : YieldInstruction
{
    void* operation;
};

// The script side's call by name with an argument it decides on: records the call.
struct SetupCoroutine : ScriptingObject
{
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    static ScriptingObject* InvokeMember(ScriptingObject*, ScriptingString* name, ScriptingObject*)
    {
        Calls().push_back("InvokeMember " + script_runtime::StringToUtf8(name));
        return nullptr;
    }
};

// Answers whether its argument is positive (a static method with a boolean result).
struct Checks : ScriptingObject
{
    static bool IsPositive(int32_t value) { return value > 0; }
    static int32_t CountArguments(int32_t, float, ScriptingString*) { return 3; }
};

inline void RegisterTestEngine(script_runtime::ImageBuilder& image)
{
    image.Class<ScriptingEngineObject, ScriptingObject>("OxlenEngine", "Object")
        .Field<&ScriptingEngineObject::instanceID>("m_InstanceID", kFieldAttributePrivate)
        .Field<&ScriptingEngineObject::cachedPtr>("m_CachedPtr", kFieldAttributePrivate);
    image.Class<Component, ScriptingEngineObject>("OxlenEngine", "Component");
    image.Class<Behaviour, Component>("OxlenEngine", "Behaviour");
    image.Class<MonoBehaviour, Behaviour>("OxlenEngine", "MonoBehaviour");
    image.Class<ScriptableObject, ScriptingEngineObject>("OxlenEngine", "ScriptableObject");
    image.Class<Gadget, Component>("Game", "Gadget");
    image.Class<StateMachineBehaviour, ScriptableObject>("OxlenEngine", "StateMachineBehaviour");
    image.Class<RenderTexture, ScriptingEngineObject>("OxlenEngine", "RenderTexture");
    image.Class<Animator, Behaviour>("OxlenEngine", "Animator");
    image.Class<AnimatorStateInfo, ScriptingObject>("OxlenEngine", "AnimatorStateInfo");
    image.Class<AnimatorControllerPlayable, ScriptingObject>("OxlenEngine.Experimental.Director",
                                                             "AnimatorControllerPlayable");
    image.Class<Collision, ScriptingObject>("OxlenEngine", "Collision");
    image.PlainClass("OxlenEngine", "SharedBetweenAnimatorsAttribute",
                     script_runtime::GetCoreLibrary()->FindClass("System", "Attribute"));
    image.Class<Spinner, MonoBehaviour>("Game", "Spinner")
        .Field<&Spinner::updates>("updates")
        .Method<&Spinner::Awake>("Awake")
        .Method<&Spinner::Start>("Start")
        .Method<&Spinner::Update>("Update")
        .Method<&Spinner::Finalize>("Finalize");
    image.Class<GameObject, ScriptingEngineObject>("OxlenEngine", "GameObject");
    image.PlainClass("OxlenEngine", "NamedObject", script_runtime::ClassOf<ScriptingObject>());
    image.PlainClass("OxlenEngine", "OxlenException", script_runtime::ClassOf<ScriptingException>());
    image.Class<UnhandledExceptionHandler, ScriptingObject>("OxlenEngine", "UnhandledExceptionHandler")
        .Method<&UnhandledExceptionHandler::RegisterUECatcher>("RegisterUECatcher");
    image.Class<StackTraceUtility, ScriptingObject>("OxlenEngine", "StackTraceUtility")
        .Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace")
        .Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal")
        .Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace")
        .Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
    image.Class<YieldInstruction, ScriptingObject>("OxlenEngine", "YieldInstruction");
    image.Class<WaitForSeconds, YieldInstruction>("OxlenEngine", "WaitForSeconds")
        .Field<&WaitForSeconds::seconds>("m_Seconds");
    image.Class<WaitForFixedUpdate, YieldInstruction>("OxlenEngine", "WaitForFixedUpdate");
    image.Class<WaitForEndOfFrame, YieldInstruction>("OxlenEngine", "WaitForEndOfFrame");
    image.Class<CoroutineHandle, YieldInstruction>("OxlenEngine", "Coroutine")
        .Field<&CoroutineHandle::record>("m_Ptr", kFieldAttributePrivate);
    image.Class<AsyncOperationHandle, YieldInstruction>("OxlenEngine", "AsyncOperation")
        .Field<&AsyncOperationHandle::operation>("m_Ptr", kFieldAttributePrivate);
    image.Class<SetupCoroutine, ScriptingObject>("OxlenEngine", "SetupCoroutine")
        .Method<&SetupCoroutine::InvokeMember>("InvokeMember");
    image.Class<Checks, ScriptingObject>("Tests", "Checks")
        .Method<&Checks::IsPositive>("IsPositive")
        .Method<&Checks::CountArguments>("CountArguments");
    image.Class<NativeCaller, ScriptingObject>("Tests", "NativeCaller")
        .Method<&NativeCaller::GetInstanceID>("GetInstanceID")
        .Method<&NativeCaller::RequireText>("RequireText")
        .Method<&NativeCaller::CallMissing>("CallMissing");
}

constexpr const char* kImageName = "OxlenEngine.dll";
} // namespace test_engine
