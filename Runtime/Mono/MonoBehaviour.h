#pragma once
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/behaviours/UpdateList.h"
#include "Runtime/objects/registry/PPtr.h"

// The native half of every script component and scriptable object: points at a script asset, owns one
// instance of its class (its wrapper) and borrows the method table of the class's cache. The engine calls
// the script's fixed methods through it: Awake, OnEnable, Main and Start, the per-frame updates, OnDisable
// and OnDestroy, and the hooks of the rendering, GUI and audio subsystems.
//
// Stored form: the behaviour's part, "m_Script" ("PPtr<MonoScript>") and "m_Name" ("string", meta 1,
// aligned).
class MonoBehaviour;
// A behaviour's place in the immediate-mode GUI's list of behaviours with OnGUI.
using GUIBehaviourListNode = IntrusiveListNode<MonoBehaviour>;

class MonoBehaviour : public Behaviour
{
    OXLEN_CLASS(MonoBehaviour, Behaviour)
    static constexpr uint32_t kNameMetaFlags = 0x1;

public:
    MonoBehaviour(MemoryLabel label, ObjectCreationMode mode);
    ~MonoBehaviour() override;

    // Unlinks from every list, drops the audio filter, releases the cache.
    void CleanupBeforeDestroy() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Nothing: the world is always playing in the player.
    void ResetOnAdd() override {}
    // The game object's name when attached, else m_Name.
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsScriptBehaviour() const override { return true; }

    OXLEN_DECLARE_TRANSFER

    // The message bits of the message methods the class has; 0 without an instance.
    int32_t GetSupportedMessages() override;
    // The destroy callbacks: OnDisable of a scriptable object, then OnDestroy.
    void WillDestroyComponent() override;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Stops every coroutine before the behaviour's own deactivation.
    void Deactivate(DeactivateOperation operation) override;

    // Runs OnGUI through the GUI module; 0 without an instance or OnGUI.
    virtual int32_t DoGUI(int32_t layoutMode, int32_t skinMode);
    // The behaviour's GUI state, made by the GUI module on first use; null without the module.
    void* GetOrCreateGUIState();
    GUIBehaviourListNode& GetGUIListNode() { return m_GUIListNode; }
    // The render loop's OnRenderObject.
    void RenderObject();
    // A camera's OnRenderImage between two render textures.
    void RenderImageFilter(Object* source, Object* destination);
    // The sound-processing unit of the behaviour's custom audio filter, made when the class has
    // OnAudioFilterRead and the game object is active; null without the audio module.
    void* GetOrCreateAudioFilter();
    // The unit of the filter when one exists.
    void* GetAudioFilter();
    // Before the behaviour is unloaded as unused: OnDisable of a scriptable object. Whether the behaviour
    // still exists afterwards.
    bool WillUnload();
    // The unused-asset collection's name for WillUnload; the answer is not needed there.
    void NotifyUnloading() { WillUnload(); }

    // Binds the script of the ID (a script whose class is missing leaves the behaviour without instance).
    // A read on the loading thread says so, and the script is then found the way that thread may look.
    void SetScript(int32_t scriptInstanceID, ScriptingObject* instance = nullptr,
                   bool fromLoadingThread = false);
    // Binds the class, through its script asset when one exists.
    void SetScriptClass(ScriptingClass* scriptClass, ScriptingObject* instance = nullptr);
    // Binds the other behaviour's script, or its class when it has no script asset.
    void CopyScriptFrom(const MonoBehaviour& other);
    // Cloning's name for CopyScriptFrom: a freshly produced copy takes its source's script before the
    // source's data is copied into it.
    void SetupClone(const MonoBehaviour& source) { CopyScriptFrom(source); }
    // Binds the class (through the script asset when one is given) with the instance, or a new one, before
    // the behaviour's fields are read; the behaviour's script reference becomes the script (none without).
    void BindScript(ScriptingClass* scriptClass, ScriptingObject* instance, MonoScript* script);
    // Leaves the update lists while a new instance is made, then joins them again.
    void RebuildInstance(ScriptingClass* scriptClass, ScriptingObject* instance, MonoScript* script);
    // Reset, ResetOnAdd and the run-time awake (mode 4) of a new behaviour.
    void ResetAndAwake();

    ScriptingClass* GetScriptClass() const
    {
        return m_ScriptCache != nullptr ? m_ScriptCache->scriptClass : nullptr;
    }
    int32_t GetScriptType() const { return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : -1; }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    ScriptingObject* GetInstance() const { return GetCachedScriptObject(); }
    int32_t GetScriptInstanceID() const { return m_Script.GetInstanceID(); }
    // "Namespace.Class" of the script, else of the cache's class; empty without either.
    EngineString GetScriptDisplayName() const;
    // The method of a fixed slot or of an engine message slot; null without a valid script.
    ScriptingMethod GetMethod(int32_t slot) const;

    // False only for a persistent state machine behaviour that is not shared between animators.
    bool MayRunScripts() const;
    // A scriptable object, or a state machine behaviour that is shared or not persistent.
    bool BehavesAsScriptableObject() const;
    bool IsStartCalled() const { return m_StartCalled; }
    bool IsDestroying() const { return m_Destroying; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }

    // Calls by name and by engine message (MonoBehaviourCalls.cpp).
    // The first instance method of the name in the class or its bases, any parameter count; null without
    // an instance.
    ScriptingMethod FindMethod(const char* name) const;
    // Calls the method with at most the one argument, matched to its single parameter (numbers converted,
    // anything else handed to the script side's SetupCoroutine.InvokeMember); a call whose parameter count
    // cannot take the argument is reported and not made. Exceptions are not logged: they come back through
    // the out parameter.
    ScriptingObject* CallMethodWithArgument(ScriptingMethod method, ScriptingObject* argument,
                                            ScriptingObject** exception);
    // A checked call of the parameterless method of the name (static or instance); false without one.
    bool CallMethodByName(const char* name);
    // The engine message handler of script behaviours: the message's method with the message's argument.
    void HandleEngineMessage(int32_t messageIndex, MessageData& data);
    // An instance exists and the class has a method for the message.
    bool CanHandleEngineMessage(int32_t messageIndex) const;
    // The class name of the script asset when it is in memory, else of the cache's class; empty otherwise.
    EngineString GetScriptClassName() const;

    // Calls the method with the argument; an enumerator from a method declared IEnumerator becomes a
    // coroutine, whose record is answered while it waits. Exceptions are logged.
    Coroutine* CallMethodAndStartCoroutine(ScriptingMethod method, ScriptingObject* argument);

    // Coroutines (Coroutine.h). The record of a new coroutine after its first step, null when that step
    // ended it or the enumerator cannot be stepped.
    Coroutine* CreateCoroutine(ScriptingObject* enumerator, ScriptingMethod method);
    // By method name, on an active game object.
    Coroutine* StartCoroutine(const char* name, ScriptingObject* argument);
    // The managed handle of a coroutine of the enumerator, on an active game object.
    ScriptingObject* StartCoroutineFromEnumerator(ScriptingObject* enumerator);
    void StopCoroutine(ScriptingObject* enumerator);
    void StopCoroutineRecord(Coroutine* record);
    void StopAllCoroutines();
    void UnlinkCoroutine(Coroutine& record);
    bool HasCoroutines() const { return m_Coroutines != nullptr; }
    // The first of the running coroutines' records (linked through next); null when none runs.
    const Coroutine* GetFirstCoroutine() const { return m_Coroutines; }

    // Main, then Start, once.
    void CallStart();
    // Awake (checked); an exception disables the behaviour.
    void CallAwake();

private:
    // The stored fields, then the serialized fields of the script instance (stream and remap transfers).
    template <typename TransferFunction> void TransferWithScriptFields(TransferFunction& transfer);
    // The instance's method of the slot, exceptions logged against the behaviour; the result ignored.
    void CallMethodPlain(int32_t slot);
    // Start when it has not run, then the update method of the slot on an active game object.
    void CallUpdateMethod(int32_t slot);
    // A checked call without arguments; false when it threw.
    bool CallMethodChecked(int32_t slot);
    void StopCoroutineNow(Coroutine& record);
    void CreateInstance(ScriptingClass* scriptClass, ScriptingObject* instance, MonoScript* script);
    // "Namespace.Class" of the script, else of the class; empty without either. Dereferences nothing.
    static EngineString DisplayNameOf(MonoScript* script, ScriptingClass* scriptClass);
    void DropInstance();
    void UnlinkFromLists();
    void AddImageEffect();
    void RemoveImageEffect();
    void SetAudioFilterBypass(bool bypass);
    bool IsGameObjectActive() const;
    bool HasStartMethod() const;
    int32_t GetExecutionOrder() const;

    PPtr<MonoScript> m_Script;
    EngineString m_Name;
    MonoScriptCache* m_ScriptCache = nullptr;
    const dynamic_array<ScriptingMethod>* m_Methods = nullptr;
    UpdateListNode m_UpdateNode;
    UpdateListNode m_FixedUpdateNode;
    UpdateListNode m_LateUpdateNode;
    bool m_InRenderObjectList = false;
    GUIBehaviourListNode m_GUIListNode;
    void* m_GUIState = nullptr;
    bool m_AwakeCalled = false;
    bool m_StartCalled = false;
    bool m_UseGUILayout = true;
    bool m_Destroying = false;
    void* m_AudioFilter = nullptr;
    // The running coroutines, newest first.
    Coroutine* m_Coroutines = nullptr;
};

void RegisterMonoBehaviourClass();

// The script object of an instance ID for the script field transfers: null for 0; under the loading flag
// (0x800000) only what memory or the persistent manager's thread-safe lookup gives, else the full
// dereference (loading when needed).
ScriptingObject* InstanceIDToScriptingObject(int32_t instanceID, uint32_t transferOptions);
