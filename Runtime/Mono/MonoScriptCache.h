#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <atomic>
#include <cstdint>

class Object;
struct ScriptFieldCommandCache;

// The fixed method slots of a script class's method table; one slot per engine message follows them, in
// message-index order.
enum ScriptMethodSlot : int32_t
{
    kSlotUpdate = 0,
    kSlotLateUpdate = 1,
    kSlotFixedUpdate = 2,
    kSlotAwake = 3,
    kSlotStart = 4,
    kSlotMain = 5,
    kSlotOnRenderObject = 6,
    kSlotOnEnable = 7,
    kSlotOnDisable = 8,
    kSlotOnDisableInternal = 9,
    kSlotCoroutineStart = 10,
    kSlotCoroutineMain = 11,
    kSlotOnRenderImage = 12,
    kSlotOnDrawGizmos = 13,
    kSlotOnGUI = 14,
    kSlotOnValidate = 15,
    kSlotOnSerializeNetworkView = 16,
    kSlotOnNetworkInstantiate = 17,
    kSlotOnDestroy = 18,
    kSlotOnAudioFilterRead = 19,
    kSlotOnDidApplyAnimationProperties = 20,
    kSlotOnStateEnter = 21,
    kSlotOnStateMachineExit = 27,
    kFixedMethodSlotCount = 28,
};

// What a script class is to the engine.
enum ScriptType : int32_t
{
    kScriptTypeMonoBehaviour = 0,
    kScriptTypeScriptableObject = 1,
    kScriptTypeAcceptedAsValid = 2,
    kScriptTypeNotInitialized = -1,
    kScriptTypeNotDerived = -2,
    kScriptTypeClassNotFound = -3,
    kScriptTypeAbstract = -4,
    kScriptTypeInterface = -5,
    kScriptTypeGeneric = -6,
    kScriptTypeMissing = -7,
};

// The methods the engine may call on one script class, found and checked once and shared by every script
// asset and script behaviour of the class (of the same key text). Counted: 1 at creation for the registry,
// one more per holder; never changed after it is built.
struct MonoScriptCache
{
    std::atomic<int32_t> referenceCount{1};
    // Set once the reference kept for the registry is given up, as no registry took the cache.
    std::atomic<bool> registryReferenceDropped{false};
    ScriptingClass* scriptClass = nullptr;
    // 28 fixed slots, then one per engine message; empty for classes that are no valid script.
    dynamic_array<ScriptingMethod> methods{kMemScriptManager};
    int32_t scriptType = kScriptTypeNotInitialized;
    uint32_t keyHash = 0;
    bool isStateMachineBehaviour = false;
    bool sharedBetweenAnimators = false;
    // The compiled script field lists of the class; installed once, from null, by the field transfers.
    std::atomic<ScriptFieldCommandCache*> fieldCommandCache{nullptr};
    EngineString keyText;

    // Destroys the field command lists with the record.
    ~MonoScriptCache();

    // The registered cache of the class's key, else a new unregistered one (count 1). The object only
    // gives the instance ID the build's reports carry; the editor flag is not used.
    static MonoScriptCache* Build(ScriptingClass* scriptClass, bool isEditorScript, Object* reportObject);
    // Adds a holder, then registers the cache under its key (an existing entry stays). A cache no registry
    // takes (there is no script manager, or another cache of its key was registered first) gives up the
    // reference kept for the registry, so that its last holder's release frees it.
    static void Retain(MonoScriptCache* cache);
    // Drops a holder; the registry's own reference goes when only it remains; freed at zero.
    static void Release(MonoScriptCache* cache);
    // Whether the method takes exactly the expected parameter classes (each may also be System.Object or a
    // base of the expected one); a mismatch is reported.
    static bool CheckMethodParameters(ScriptingMethod method, ScriptingClass* scriptClass,
                                      ScriptingClass* const* expected, int32_t count, Object* reportObject);
    // The message that explains a script type which is no valid script ("Unknown" for an empty name).
    static EngineString GetScriptTypeWarning(int32_t scriptType, const char* className);
    // "Image:Namespace:Outer+Inner", or "ClassNotFound" for null.
    static EngineString GetScriptClassKey(ScriptingClass* scriptClass);

    ScriptingMethod GetMethod(int32_t slot) const
    {
        return static_cast<size_t>(slot) < methods.size() ? methods[static_cast<size_t>(slot)] : nullptr;
    }
    // The method of an engine message, by its index.
    ScriptingMethod GetMessageMethod(int32_t messageIndex) const
    {
        return GetMethod(kFixedMethodSlotCount + messageIndex);
    }
};

// Drops one reference without asking the registry; the cache is freed when none is left.
void ReleaseMonoScriptCache(MonoScriptCache* cache);
