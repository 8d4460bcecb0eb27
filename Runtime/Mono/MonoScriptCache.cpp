/*
 * Builds, for a script class, the table of methods that the engine calls on it, and shares that
 * table between the scripts that name the class. Build makes a key from the class, returns the
 * cache registered under it or creates one, sorts the class into a script type and, for usable
 * types, fills the table: fixed slots first, then one entry per engine message. A method with the
 * wrong signature is left out, mostly with a report. Retain registers a cache with the scripting
 * manager and Release gives a reference back; a caller of Build has to call Retain itself.
 */
#include "Runtime/Mono/MonoScriptCache.h"

#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"
#include "Runtime/foundation/hash/MurmurHash2.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"

#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace
{
constexpr uint32_t kKeyHashSeed = 0xd00dd00d;
constexpr const char* kScriptCacheReportFile = "Runtime/Mono/MonoScriptCache";

ScriptingManager* FindScriptingManager()
{
    return static_cast<ScriptingManager*>(FindManagerInTable(kMonoManagerSlot));
}

// The build's reports: its source name and the object's instance ID.
void ReportScriptError(const char* text, Object* reportObject)
{
    // The line number is taken here, so reports from different checks carry the same source
    // position and are told apart by their text. Without an object the instance ID is 0.
    ReportStringFromSource(text, kReportScriptCacheError,
                           reportObject != nullptr ? reportObject->GetInstanceID() : 0,
                           kScriptCacheReportFile, __LINE__);
}

ScriptingClass* ParameterClass(ScriptingMethod method, int32_t index)
{
    ScriptingType* type = ScriptingMethodGetParameterType(method, index);
    return type != nullptr ? ScriptingClassFromType(type) : nullptr;
}

bool ReturnsEnumerator(ScriptingMethod method, const CommonScriptingClasses& common)
{
    // The declared type has to be IEnumerator itself. The null test on the common class keeps a
    // return type without a class from matching a common class that was not found.
    ScriptingType* type = ScriptingMethodGetReturnType(method);
    return type != nullptr && common.systemIEnumerator != nullptr &&
           ScriptingClassFromType(type) == common.systemIEnumerator;
}

// How a fixed slot checks its method.
enum class SlotRule
{
    // A coroutine is reported and left out, because a slot of this kind has nothing that would run
    // the enumerator.
    kNoParameters,
    // A coroutine stays out of the slot without a report.
    kNoParametersCoroutineLeftOut,
    // Takes plain methods as well as coroutines.
    kNoParametersCoroutineAllowed,
    // The parameter types are listed by slot in CheckParameterSlot.
    kParameters,
    // The method is looked up again below StateMachineBehaviour, and its parameter count picks the
    // list it is checked against.
    kStateMachine,
};

struct FixedSlot
{
    const char* name;
    SlotRule rule;
};

// The position is the slot number and the index into the cache's methods, so the order has to
// agree with the kSlot constants. Start and Main appear twice: void Start() fills slots 4 and 10,
// while IEnumerator Start() leaves slot 4 null and fills only slot 10, which tells a caller
// whether there is an enumerator to run.
constexpr FixedSlot kFixedSlots[kFixedMethodSlotCount] = {
    {"Update", SlotRule::kNoParameters},
    {"LateUpdate", SlotRule::kNoParameters},
    {"FixedUpdate", SlotRule::kNoParameters},
    {"Awake", SlotRule::kNoParameters},
    {"Start", SlotRule::kNoParametersCoroutineLeftOut},
    {"Main", SlotRule::kNoParametersCoroutineLeftOut},
    {"OnRenderObject", SlotRule::kNoParameters},
    {"OnEnable", SlotRule::kNoParameters},
    {"OnDisable", SlotRule::kNoParameters},
    {"OnDisableINTERNAL", SlotRule::kNoParameters},
    {"Start", SlotRule::kNoParametersCoroutineAllowed},
    {"Main", SlotRule::kNoParametersCoroutineAllowed},
    {"OnRenderImage", SlotRule::kParameters},
    {"OnDrawGizmos", SlotRule::kNoParameters},
    {"OnGUI", SlotRule::kNoParameters},
    {"OnValidate", SlotRule::kNoParameters},
    {"OnSerializeNetworkView", SlotRule::kParameters},
    {"OnNetworkInstantiate", SlotRule::kParameters},
    {"OnDestroy", SlotRule::kNoParameters},
    {"OnAudioFilterRead", SlotRule::kParameters},
    {"OnDidApplyAnimationProperties", SlotRule::kNoParameters},
    {"OnStateEnter", SlotRule::kStateMachine},
    {"OnStateExit", SlotRule::kStateMachine},
    {"OnStateUpdate", SlotRule::kStateMachine},
    {"OnStateMove", SlotRule::kStateMachine},
    {"OnStateIK", SlotRule::kStateMachine},
    {"OnStateMachineEnter", SlotRule::kStateMachine},
    {"OnStateMachineExit", SlotRule::kStateMachine},
};

// Instance methods of the class and its bases up to OxlenEngine.Object by name: the most derived class's,
// and within one class the first declared.
using MethodMap = std::map<std::string_view, ScriptingMethod>;

// Walks from the script class towards its bases and stops after engineObject. If engineObject is
// null or not among the bases, the walk ends at the top of the hierarchy.
MethodMap CollectMethods(ScriptingClass* scriptClass, ScriptingClass* engineObject)
{
    std::vector<ScriptingMethod> collected;
    for (ScriptingClass* current = scriptClass; current != nullptr;
         current = ScriptingClassGetParent(current))
    {
        ScriptingClassGetMethods(current, collected);
        if (current == engineObject)
            break;
    }
    MethodMap map;
    // emplace keeps the entry that is already there, so the order of collection decides: a derived
    // class's Update(int) hides its base's Update(), and the slot is then reported and left null.
    // Static methods are skipped before that and hide nothing. The keys are views of the names
    // held by the runtime, not copies.
    for (ScriptingMethod method : collected)
        if (ScriptingMethodIsInstance(method))
            map.emplace(ScriptingMethodGetName(method), method);
    return map;
}

ScriptingMethod FindInMap(const MethodMap& map, const char* name)
{
    auto found = map.find(name);
    return found != map.end() ? found->second : nullptr;
}

// A method of a slot without parameters: kept, left out, or reported and left out.
ScriptingMethod CheckParameterlessSlot(ScriptingMethod method, SlotRule rule, ScriptingClass* scriptClass,
                                       const CommonScriptingClasses& common, Object* reportObject)
{
    const char* className = ScriptingClassGetName(scriptClass);
    // Parameters are checked before the return type, so a coroutine with parameters is reported
    // even for the slots that would leave a coroutine out silently.
    if (ScriptingMethodGetParameterCount(method) != 0)
    {
        ReportScriptError(Format("Script error (%s): %s() can not take parameters.", className,
                                 ScriptingMethodGetName(method))
                              .c_str(),
                          reportObject);
        return nullptr;
    }
    if (!ReturnsEnumerator(method, common))
        return method;
    if (rule == SlotRule::kNoParametersCoroutineAllowed)
        return method;
    if (rule == SlotRule::kNoParametersCoroutineLeftOut)
        return nullptr;
    ReportScriptError(
        Format("Script error (%s): %s() can not be a coroutine.", className, ScriptingMethodGetName(method))
            .c_str(),
        reportObject);
    return nullptr;
}

ScriptingMethod CheckParameterSlot(int32_t slot, ScriptingMethod method, ScriptingClass* scriptClass,
                                   const CommonScriptingClasses& common, Object* reportObject)
{
    const int32_t count = ScriptingMethodGetParameterCount(method);
    // Captures method by reference, so the state machine branch can replace it and have the
    // replacement both checked and returned.
    auto check = [&](std::initializer_list<ScriptingClass*> expected)
    {
        return MonoScriptCache::CheckMethodParameters(method, scriptClass, expected.begin(),
                                                      static_cast<int32_t>(expected.size()), reportObject)
                   ? method
                   : nullptr;
    };
    switch (slot)
    {
    case kSlotOnRenderImage:
        return check({common.renderTexture, common.renderTexture});
    case kSlotOnSerializeNetworkView:
        // The second parameter may be left out. A method with another count, such as 3, is checked
        // against the longer list, so its report asks for two parameters.
        return count == 1 ? check({common.bitStream}) : check({common.bitStream, common.networkMessageInfo});
    case kSlotOnNetworkInstantiate:
        return check({common.networkMessageInfo});
    case kSlotOnAudioFilterRead:
        return check({common.floatArray, common.systemInt32});
    default:
        break;
    }
    // The state machine callbacks: declared below StateMachineBehaviour, with one of two parameter lists;
    // any other count leaves the slot empty without a report.
    ScriptingMethod declared =
        ScriptingFindMethodBelow(kFixedSlots[slot].name, scriptClass, common.stateMachineBehaviour);
    // The map also finds the callbacks that StateMachineBehaviour itself declares. A class that
    // overrides none of them ends here with an empty slot, so the engine can skip the call.
    if (declared == nullptr)
        return nullptr;
    method = declared;
    const int32_t declaredCount = ScriptingMethodGetParameterCount(declared);
    // Splits the callbacks by slot number: those before OnStateMachineEnter, slots 21 to 25 in the
    // table above, take the state info as second parameter, while the two machine callbacks, 26
    // and 27, take an int there. This relies on these two being the last slots and next to each
    // other.
    if (slot < kSlotOnStateMachineExit - 1)
    {
        if (declaredCount == 4)
            return check({common.animator, common.animatorStateInfo, common.systemInt32,
                          common.animatorControllerPlayable});
        if (declaredCount == 3)
            return check({common.animator, common.animatorStateInfo, common.systemInt32});
        return nullptr;
    }
    if (declaredCount == 3)
        return check({common.animator, common.systemInt32, common.animatorControllerPlayable});
    if (declaredCount == 2)
        return check({common.animator, common.systemInt32});
    return nullptr;
}

// The name a message's parameter must have, for the report.
EngineString ExpectedMessageParameterName(const EngineMessage& message)
{
    if (message.scriptParameterTypeName != nullptr)
        return message.scriptParameterTypeName;
    if (message.parameterKind == kMessageParameterCollision2D)
        return "Collision2D";
    if (message.parameterKind == kMessageParameterCollision)
        return "Collision";
    // Positive kinds below kMessageParameterInt are engine class IDs. For the kinds that are left
    // the name is empty.
    if (message.parameterKind > 0 && message.parameterKind < kMessageParameterInt)
        return GetClassNameFromID(message.parameterKind);
    return "";
}

bool AcceptsMessageParameter(const EngineMessage& message, ScriptingClass* parameter,
                             const CommonScriptingClasses& common)
{
    const int32_t kind = message.parameterKind;
    if (message.scriptParameterTypeName != nullptr && common.engineImage != nullptr &&
        parameter ==
            ScriptingClassFromName(common.engineImage, "OxlenEngine", message.scriptParameterTypeName))
        return true;
    // A parameter of type System.Object is accepted whatever the message carries, once the message
    // has a parameter at all.
    if (parameter == common.systemObject)
        return true;
    if ((kind == kMessageParameterCollision2D && parameter == common.collision2D) ||
        (kind == kMessageParameterCollision && parameter == common.collision))
        return true;
    // The method may name a class derived from the one the message is declared with. A negative ID
    // means that the parameter is no engine class; it can still pass by the tests below.
    if (kind >= 0 && kind < kMessageParameterInt)
    {
        const int32_t parameterClassID = FindEngineClassIDForScriptClass(parameter);
        if (parameterClassID >= 0 && IsDerivedFrom(parameterClassID, kind))
            return true;
    }
    // Accepts the method whatever its parameter type is, so the type is not checked here for such
    // messages.
    if (kind == kMessageParameterScriptObject)
        return true;
    return (parameter == common.systemBoolean && kind == kMessageParameterBool) ||
           (parameter == common.systemInt32 && kind == kMessageParameterInt) ||
           (parameter == common.systemSingle && kind == kMessageParameterFloat);
}

ScriptingMethod CheckMessageMethod(const EngineMessage& message, ScriptingMethod method,
                                   const CommonScriptingClasses& common, Object* reportObject)
{
    const int32_t count = ScriptingMethodGetParameterCount(method);
    EngineString reason;
    // The order of the tests decides which reason is given. A method without parameters is
    // accepted even when the message carries a value, while two or more are refused before their
    // types are looked at.
    if (count >= 2)
        reason = "The message must have 0 or 1 parameters.\n";
    else if (count == 0)
        return method;
    else if (message.parameterKind == kMessageParameterNone)
        reason = "The message may not have any parameters.\n";
    else if (AcceptsMessageParameter(message, ParameterClass(method, 0), common))
        return method;
    else
        reason = "This message parameter has to be of type: " + ExpectedMessageParameterName(message) + "\n";
    ReportScriptError(("Script error: " + EngineString(ScriptingMethodGetName(method)) + "\n" + reason +
                       "The message will be ignored.")
                          .c_str(),
                      reportObject);
    return nullptr;
}

// The first test that fits decides: an abstract class derived from MonoBehaviour counts as
// abstract, and a generic one as generic. The null test has to come first because the others read
// the class.
int32_t Classify(ScriptingClass* scriptClass, const CommonScriptingClasses& common)
{
    if (scriptClass == nullptr)
        return kScriptTypeMissing;
    if (ScriptingClassIsAbstract(scriptClass))
        return kScriptTypeAbstract;
    if (ScriptingClassIsGeneric(scriptClass))
        return kScriptTypeGeneric;
    if (ScriptingClassIsSubclassOf(scriptClass, common.monoBehaviour))
        return kScriptTypeMonoBehaviour;
    if (ScriptingClassIsSubclassOf(scriptClass, common.scriptableObject))
        return kScriptTypeScriptableObject;
    return kScriptTypeNotDerived;
}

void FillMethodTable(MonoScriptCache& cache, const CommonScriptingClasses& common, Object* reportObject)
{
    const int32_t messageCount = GetMessageCount();
    // Entries start as null, which stands for no method to call. Message number n lies at
    // kFixedMethodSlotCount + n, and the table is sized once, so a message added after the build
    // has no entry in it.
    cache.methods.resize(static_cast<size_t>(kFixedMethodSlotCount + messageCount), nullptr);
    const MethodMap map = CollectMethods(cache.scriptClass, common.object);

    for (int32_t slot = 0; slot < kFixedMethodSlotCount; ++slot)
    {
        ScriptingMethod method = FindInMap(map, kFixedSlots[slot].name);
        if (method == nullptr)
            continue;
        const SlotRule rule = kFixedSlots[slot].rule;
        // The checks return null for a method they refuse, so what is stored is either null or a
        // method with a fitting signature.
        cache.methods[static_cast<size_t>(slot)] =
            rule == SlotRule::kParameters || rule == SlotRule::kStateMachine
                ? CheckParameterSlot(slot, method, cache.scriptClass, common, reportObject)
                : CheckParameterlessSlot(method, rule, cache.scriptClass, common, reportObject);
    }

    for (int32_t index = 0; index < messageCount; ++index)
    {
        const EngineMessage* message = GetMessageByIndex(index);
        // A message that is not sent to scripts keeps its place with a null entry; closing the gap
        // would shift the index of the messages after it.
        if (message == nullptr || (message->options & kSendToScripts) == 0)
            continue;
        ScriptingMethod method = FindInMap(map, message->name);
        if (method != nullptr)
            cache.methods[static_cast<size_t>(kFixedMethodSlotCount + index)] =
                CheckMessageMethod(*message, method, common, reportObject);
    }
}
} // namespace

EngineString MonoScriptCache::GetScriptClassKey(ScriptingClass* scriptClass)
{
    // Missing classes share this one key, so they also share one registered cache, whichever names
    // the scripts hold.
    if (scriptClass == nullptr)
        return "ClassNotFound";
    EngineString name = ScriptingClassGetName(scriptClass);
    // Puts the enclosing classes in front, from the inside out: for C inside B inside A the name
    // goes from "C" to "B+C" to "A+B+C". Nested classes of the same name in different outer
    // classes thus get different keys.
    for (ScriptingClass* outer = ScriptingClassGetDeclaringClass(scriptClass); outer != nullptr;
         outer = ScriptingClassGetDeclaringClass(outer))
        name = EngineString(ScriptingClassGetName(outer)) + "+" + name;
    return Format("%s:%s:%s", ScriptingClassGetImage(scriptClass)->name.c_str(),
                  ScriptingClassGetNamespace(scriptClass), name.c_str());
}

MonoScriptCache* MonoScriptCache::Build(ScriptingClass* scriptClass, bool, Object* reportObject)
{
    EngineString key = GetScriptClassKey(scriptClass);
    ScriptingManager* manager = FindScriptingManager();
    // A registered cache is returned as it is, without another check of the methods, so signature
    // errors are reported only when the cache is first built.
    if (manager != nullptr)
        if (MonoScriptCache* registered = manager->FindScriptCache(key))
            return registered;

    auto* cache = OXLEN_NEW(MonoScriptCache, kMemScriptManager);
    cache->scriptClass = scriptClass;
    // Hashed before the move in the next statement, which leaves key without its text.
    cache->keyHash = MurmurHash2(key.data(), key.size(), kKeyHashSeed);
    cache->keyText = std::move(key);

    // Stands in for the common classes while there is no manager, so the code below needs no
    // separate path.
    static const CommonScriptingClasses kNoClasses;
    const CommonScriptingClasses& common = manager != nullptr ? manager->GetCommonClasses() : kNoClasses;
    cache->scriptType = Classify(scriptClass, common);
    // Negative types cannot be used as scripts. Such a cache keeps an empty method table, so
    // scriptType has to be checked before methods is indexed. This also keeps a null class, of
    // type -7, away from the code below.
    if (cache->scriptType < 0)
        return cache;

    FillMethodTable(*cache, common, reportObject);
    cache->isStateMachineBehaviour = ScriptingClassIsSubclassOf(scriptClass, common.stateMachineBehaviour);
    // The attribute class is tested first because it may not have been found; the flag is then
    // false.
    cache->sharedBetweenAnimators =
        common.sharedBetweenAnimatorsAttribute != nullptr &&
        ScriptingClassHasAttribute(scriptClass, common.sharedBetweenAnimatorsAttribute);
    return cache;
}

MonoScriptCache::~MonoScriptCache()
{
    // The pointer is atomic, and the acquire load makes what a releasing thread wrote into the
    // field commands visible here before they are destroyed.
    DestroyScriptFieldCommandCache(fieldCommandCache.load(std::memory_order_acquire));
}

void MonoScriptCache::Retain(MonoScriptCache* cache)
{
    // The caller's reference is added before the cache is offered to the registry, so the
    // subtraction below cannot take away the last one.
    cache->referenceCount.fetch_add(1);
    ScriptingManager* manager = FindScriptingManager();
    const bool registered = manager != nullptr && manager->RegisterScriptCache(cache);
    // A cache that the registry does not take gives up the reference meant for it, and the
    // exchange makes sure that happens only once. From a count of 1, the first Retain goes to 2
    // and back to 1, the caller's own; a second one finds the flag set and leaves 2.
    if (!registered && !cache->registryReferenceDropped.exchange(true))
        cache->referenceCount.fetch_sub(1);
}

void MonoScriptCache::Release(MonoScriptCache* cache)
{
    if (cache == nullptr)
        return;
    // fetch_sub returns the value before the subtraction, so 1 means that this was the last
    // reference. Otherwise the manager is told the key, under which it can look up its entry.
    if (cache->referenceCount.fetch_sub(1) == 1)
    {
        OXLEN_DELETE(cache, kMemScriptManager);
        return;
    }
    if (ScriptingManager* manager = FindScriptingManager())
        manager->ReleaseScriptCache(cache->keyText);
}

// Gives back one reference like Release but does not call the manager, whose registry is left as
// it is.
void ReleaseMonoScriptCache(MonoScriptCache* cache)
{
    if (cache != nullptr && cache->referenceCount.fetch_sub(1) == 1)
        OXLEN_DELETE(cache, kMemScriptManager);
}

bool MonoScriptCache::CheckMethodParameters(ScriptingMethod method, ScriptingClass* scriptClass,
                                            ScriptingClass* const* expected, int32_t count,
                                            Object* reportObject)
{
    const char* className = ScriptingClassGetName(scriptClass);
    const char* methodName = ScriptingMethodGetName(method);
    // The count is settled first, so the loop below can ask for parameter types by index up to
    // count.
    if (ScriptingMethodGetParameterCount(method) != count)
    {
        ReportScriptError(Format("%sThe function must have exactly %i parameters.\n%s",
                                 Format("Script error (%s): %s.\n", className, methodName).c_str(), count,
                                 "The function will be ignored.")
                              .c_str(),
                          reportObject);
        return false;
    }
    // Stays null without a manager. That matches nothing, because the loop tests the parameter for
    // null first.
    ScriptingClass* systemObject = nullptr;
    if (ScriptingManager* manager = FindScriptingManager())
        systemObject = manager->GetCommonClasses().systemObject;
    for (int32_t index = 0; index < count; ++index)
    {
        ScriptingClass* parameter = ParameterClass(method, index);
        // The expected class is tested against the parameter and not the other way round: the
        // engine passes an object of the expected class, so the method may declare that class or a
        // base of it, but not a narrower one.
        if (parameter != nullptr &&
            (parameter == systemObject || ScriptingClassIsSubclassOf(expected[index], parameter)))
            continue;
        EngineString text = Format("Script error(%s): %s.\n", className, methodName);
        text += "The function parameters have to be of type: ";
        // The report lists the whole expected signature, joined as "A and B", and not just the
        // parameter that failed. The function returns after it, so a method with two wrong
        // parameters is reported once.
        for (int32_t name = 0; name < count; ++name)
        {
            if (name > 0)
                text += " and ";
            text += expected[name] != nullptr ? ScriptingClassGetName(expected[name]) : "";
        }
        text += ".\nThe function will be ignored.";
        ReportScriptError(text.c_str(), reportObject);
        return false;
    }
    return true;
}

EngineString MonoScriptCache::GetScriptTypeWarning(int32_t scriptType, const char* className)
{
    // A null or empty class name is shown as "Unknown".
    const char* name = className != nullptr && className[0] != '\0' ? className : "Unknown";
    switch (scriptType)
    {
    case kScriptTypeNotInitialized:
        return Format("The class named '%s' is not yet initialized!", name);
    case kScriptTypeNotDerived:
        return Format("The class named '%s' is not derived from MonoBehaviour or ScriptableObject!", name);
    case kScriptTypeClassNotFound:
        return Format("The class named '%s' does not exist!", name);
    case kScriptTypeAbstract:
        return Format("The class named '%s' is abstract. The script class can't be abstract!", name);
    case kScriptTypeInterface:
        return Format("The class named '%s' is an interface. The script can't be an interface!", name);
    case kScriptTypeGeneric:
        return Format("The class named '%s' is generic. Generic MonoBehaviours are not supported!", name);
    // The type that Classify gives for a null class. There may be no name to show, so the text has
    // none.
    case kScriptTypeMissing:
        return "The referenced script on this Behaviour is missing!";
    // The types of usable scripts end here, so an empty text means there is nothing to warn about.
    default:
        return "";
    }
}
