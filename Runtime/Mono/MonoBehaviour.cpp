/*
 * Ties a native behaviour to an instance of a script class and forwards engine events to the
 * script's methods. SetScript, SetScriptClass and BindScript lead to RebuildInstance, which
 * replaces the instance, the shared script cache and the method table looked up by slot.
 * AddToManager and RemoveFromManager then enter the behaviour in, or take it out of, the lists for
 * which the script has a method, and run Awake, OnEnable and OnDisable around that. Script code
 * may destroy the behaviour during a call, so callers keep the instance pointer beforehand and
 * test it with NativeExists before they touch members again.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/serialization/ScriptFieldTransfers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/behaviours/BehaviourManagers.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <cstring>
#include <type_traits>

namespace
{
constexpr const char* kMissingScriptMessage = "The referenced script on this Behaviour is missing!";
// The run-time awake of a new object.
constexpr AwakeFromLoadMode kAwakeMadeAtRunTime = AwakeFromLoadMode(4);
// The awake after animation applied properties to the object.
constexpr int32_t kAwakeAnimationApplied = 16;
// The delayed start: any pass whose mask shares a bit with 7, before anything else due then.
constexpr uint32_t kCallStartMode = 7;
constexpr float kCallStartDelay = -10.0f;
constexpr int32_t kBehaviourBindingType = 24;

// The behaviour's instance still points at a native object (script calls may destroy it).
bool NativeExists(ScriptingObject* instance)
{
    // Works from the managed object alone and reads no member of the behaviour, which may be gone
    // already.
    return instance != nullptr && ScriptingObjectGetCachedPtr(instance) != nullptr;
}

void CallStartCallback(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->CallStart();
}

void RenderImageFilterCallback(MonoBehaviour* behaviour, Object* source, Object* destination)
{
    behaviour->RenderImageFilter(source, destination);
}

DelayedCallManager* FindDelayedCallManager()
{
    return static_cast<DelayedCallManager*>(FindManagerInTable(kDelayedCallManagerSlot));
}

// The message bits a script behaviour asks its game object to track, by message method name.
struct MessageBit
{
    const char* name;
    int32_t bit;
};
// Names may share a bit, and the bits of all methods found are joined: a script with
// OnCollisionEnter and OnTriggerStay gives 2 | 512 = 514.
constexpr MessageBit kMessageBits[] = {
    {"OnCollisionStay", 1},      {"OnCollisionEnter", 2},    {"OnCollisionExit", 2},
    {"OnWillRenderObject", 16},  {"OnAnimatorMove", 64},     {"OnAnimatorIK", 128},
    {"OnCollisionEnter2D", 256}, {"OnCollisionExit2D", 256}, {"OnCollisionStay2D", 256},
    {"OnTriggerStay", 512},
};

// "m_Enabled" of a script behaviour for the animation module, a boolean value of float curves: 1.0 or 0.0; a
// value outside [-0.001, 0.001] enables.
class MonoBehaviourPropertyBinding final : public IAnimationBinding
{
public:
    float GetFloatValue(const CurveTarget& target) const override
    {
        return static_cast<MonoBehaviour*>(target.target)->GetEnabled() ? 1.0f : 0.0f;
    }
    void SetFloatValue(const CurveTarget& target, float value) const override
    {
        // So 0.0005 disables, while 1.0 and -1.0 both enable.
        static_cast<MonoBehaviour*>(target.target)->SetEnabled(value > 0.001f || value < -0.001f);
    }
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    bool GenerateBinding(const char* attributePath, bool isObjectCurve, CurveBinding& binding) const override
    {
        // Accepts a float curve on exactly this property; false leaves any other path, and object
        // curves, unbound here.
        if (isObjectCurve || attributePath == nullptr || std::strcmp(attributePath, "m_Enabled") != 0)
            return false;
        binding.attribute = 0;
        return true;
    }
    int32_t BindTarget(Object&, const CurveBinding& binding, CurveTarget&) const override
    {
        return binding.isObjectCurve != 0 ? kCurveNotBound : kCurveBoundToBool;
    }
};

MonoBehaviourPropertyBinding* g_PropertyBinding = nullptr;

void HandleScriptMessage(Component* component, int32_t messageIndex, MessageData& data)
{
    static_cast<MonoBehaviour*>(component)->HandleEngineMessage(messageIndex, data);
}

bool CanHandleScriptMessage(Component* component, int32_t messageIndex, MessageData&)
{
    return static_cast<MonoBehaviour*>(component)->CanHandleEngineMessage(messageIndex);
}

void InitializeMonoBehaviourClass()
{
    RegisterGenericMessageHandler(MonoBehaviour::kClassID, &HandleScriptMessage, &CanHandleScriptMessage);
    DeclareFieldRenaming("GUISkin", "customStyles", "m_CustomStyles");
    DeclareFieldRenaming("MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    // The binding is made only when the animation module is present; a null pointer tells the
    // clean-up that there is nothing to undo.
    if (IAnimation* animation = GetVantorAnimation())
    {
        g_PropertyBinding = OXLEN_NEW(MonoBehaviourPropertyBinding, kMemScriptManager);
        animation->RegisterBinding(MonoBehaviour::kClassID, kBehaviourBindingType, g_PropertyBinding);
    }
}

void CleanupMonoBehaviourClass()
{
    if (g_PropertyBinding == nullptr)
        return;
    // Unregistered before it is deleted, so the module keeps no pointer to a freed binding. The
    // module may be absent by now, and the binding is freed all the same.
    if (IAnimation* animation = GetVantorAnimation())
        animation->UnregisterBinding(MonoBehaviour::kClassID, kBehaviourBindingType);
    OXLEN_DELETE(g_PropertyBinding, kMemScriptManager);
    g_PropertyBinding = nullptr;
}
} // namespace

MonoBehaviour::MonoBehaviour(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this),
      m_GUIListNode(this)
{
}

MonoBehaviour::~MonoBehaviour()
{
    // The state was made by the GUI module and goes back to it. It is kept until here, so a change
    // of script does not lose it.
    if (m_GUIState != nullptr)
        if (ImmediateModeGUIModule* gui = ServiceSlot<ImmediateModeGUIModule>::Get())
            gui->DestroyGUIState(m_GUIState);
}

template <typename TransferFunction> void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Remembered because the next transfer may overwrite the ID.
    const int32_t boundScript = m_Script.GetInstanceID();
    transfer.Transfer(m_Script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", kNameMetaFlags);
    if constexpr (TransferFunction::IsReading() || std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
    {
        // The stored (or remapped) script is bound through SetScript, which compares it with the bound one.
        const int32_t storedScript = m_Script.GetInstanceID();
        // Without putting the old ID back, SetScript would compare the new ID with itself and
        // return before building an instance. With 0 bound and 40 stored, the field goes back to
        // 0, and SetScript(40) sees a change.
        m_Script.SetInstanceID(boundScript);
        // A read calls SetScript even for an unchanged ID, which then warns if the script is
        // missing; a remap calls it only when the ID changed.
        if (TransferFunction::IsReading() || storedScript != boundScript)
            SetScript(storedScript, nullptr, (transfer.GetOptions() & kTransferLoadingPath) != 0);
    }
    // The guided read looks renamed script fields up under the script class's name.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeReadTransfer>)
        if (ScriptingObject* instance = GetInstance())
        {
            transfer.SetCurrentTypeName(ScriptingClassGetName(GetScriptClass()));
            TransferScriptFields(transfer, instance, GetScriptClass(), m_ScriptCache);
        }
    // The tree of the script fields lies inside the root node, after the native fields.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeBuildTransfer>)
        if (ScriptingObject* instance = GetInstance())
        {
            transfer.SetScriptDataRange(instance,
                                        static_cast<size_t>(ScriptingClassGetInstanceSize(GetScriptClass())));
            TransferScriptFields(transfer, instance, GetScriptClass(), m_ScriptCache);
        }
}

template <typename TransferFunction> void MonoBehaviour::TransferWithScriptFields(TransferFunction& transfer)
{
    // Has to come first: on a read it binds the script and so creates the instance whose fields
    // are transferred next.
    Transfer(transfer);
    if (ScriptingObject* instance = GetInstance())
        TransferScriptFields(transfer, instance, GetScriptClass(), m_ScriptCache);
}

OXLEN_DEFINE_TRANSFER_WITH(MonoBehaviour, TransferWithScriptFields, TransferWithScriptFields)

const char* MonoBehaviour::GetName() const
{
    // On a game object the name is the game object's; m_Name counts only for a behaviour without
    // one. SetName follows the same split.
    return GetGameObject() != nullptr ? GetGameObject()->GetName() : m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GetGameObject() != nullptr)
        GetGameObject()->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

ScriptingMethod MonoBehaviour::GetMethod(int32_t slot) const
{
    // The cast turns a negative slot into a huge number, so this one test refuses slots below and
    // above the table.
    if (m_Methods == nullptr || static_cast<size_t>(slot) >= m_Methods->size())
        return nullptr;
    return (*m_Methods)[static_cast<size_t>(slot)];
}

// False in a single case: a state machine behaviour that is persistent and not shared between
// animators. Without a script cache the answer is true, so callers test the instance as well.
bool MonoBehaviour::MayRunScripts() const
{
    if (m_ScriptCache == nullptr)
        return true;
    return !(m_ScriptCache->isStateMachineBehaviour && !m_ScriptCache->sharedBetweenAnimators &&
             IsPersistent());
}

// Tells whether Awake and OnEnable run without an active game object. A state machine behaviour
// qualifies when it is shared or not persistent; a persistent, unshared one gets false here and
// from MayRunScripts.
bool MonoBehaviour::BehavesAsScriptableObject() const
{
    if (m_ScriptCache == nullptr)
        return false;
    if (m_ScriptCache->isStateMachineBehaviour)
        return m_ScriptCache->sharedBetweenAnimators || !IsPersistent();
    return m_ScriptCache->scriptType == kScriptTypeScriptableObject ||
           m_ScriptCache->scriptType == kScriptTypeAcceptedAsValid;
}

bool MonoBehaviour::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

bool MonoBehaviour::HasStartMethod() const
{
    return GetMethod(kSlotCoroutineStart) != nullptr || GetMethod(kSlotCoroutineMain) != nullptr;
}

int32_t MonoBehaviour::GetExecutionOrder() const
{
    MonoScript* script = DereferencePPtr<MonoScript>(m_Script.GetInstanceID());
    // A script that cannot be resolved counts as order 0.
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

EngineString MonoBehaviour::GetScriptDisplayName() const
{
    return DisplayNameOf(DereferencePPtr<MonoScript>(m_Script.GetInstanceID()), GetScriptClass());
}

// Takes the script and class as arguments so that it can be used before or without a stored
// script. The class Door in the namespace Game gives "Game.Door", without a namespace "Door"; with
// neither script nor class the name is empty.
EngineString MonoBehaviour::DisplayNameOf(MonoScript* script, ScriptingClass* scriptClass)
{
    if (script != nullptr)
        return script->GetScriptFullClassName();
    if (scriptClass == nullptr)
        return "";
    const char* namespaceName = ScriptingClassGetNamespace(scriptClass);
    if (namespaceName[0] == '\0')
        return ScriptingClassGetName(scriptClass);
    return EngineString(namespaceName) + "." + ScriptingClassGetName(scriptClass);
}

// The slot must hold a method and the instance must exist; callers test both first.
void MonoBehaviour::CallMethodPlain(int32_t slot)
{
    // The invocation without its record: this runs for every behaviour every frame.
    ScriptingObject* exception = nullptr;
    ScriptingMethodInvoke(GetMethod(slot), GetInstance(), nullptr, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, GetInstanceID(), "");
}

// Answers false when the method threw, which CallAwake uses to disable the behaviour.
bool MonoBehaviour::CallMethodChecked(int32_t slot)
{
    ScriptingInvocation invocation(GetMethod(slot));
    invocation.target = GetInstance();
    // Set before the call; nothing after the call reads the behaviour, which the method may have
    // destroyed.
    invocation.logObjectID = ScriptingObjectGetInstanceID(GetInstance());
    ScriptingInvocation::InvokeChecked(invocation);
    return invocation.exception == nullptr;
}

void MonoBehaviour::CallStart()
{
    if (m_StartCalled)
        return;
    // Set before any script code runs. The delayed call, the update methods, rendering and the GUI
    // all come through here, so a nested or later call returns at once.
    m_StartCalled = true;
    ScriptingObject* instance = GetInstance();
    if (GetMethod(kSlotCoroutineMain) != nullptr)
    {
        CallMethodAndStartCoroutine(GetMethod(kSlotCoroutineMain), nullptr);
        // Main may have destroyed the behaviour, and looking up Start would then read a dead
        // object.
        if (!NativeExists(instance))
            return;
    }
    if (GetMethod(kSlotCoroutineStart) != nullptr)
        CallMethodAndStartCoroutine(GetMethod(kSlotCoroutineStart), nullptr);
}

void MonoBehaviour::CallAwake()
{
    // Set even when the script has no Awake, since the flag also decides whether OnDisable and
    // OnDestroy may run later.
    m_AwakeCalled = true;
    if (GetMethod(kSlotAwake) == nullptr)
        return;
    ScriptingObject* instance = GetInstance();
    // An Awake that throws disables the behaviour, but only if it still exists. AddToManager tests
    // GetEnabled afterwards for this reason.
    if (!CallMethodChecked(kSlotAwake) && NativeExists(instance))
        SetEnabled(false);
}

// Decides whether Awake has to be called here or is left to AddToManager, and ends in the base
// class's awake unless a script call destroyed the object.
void MonoBehaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->UpdateSupportedMessages();
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr)
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    const bool mayRun = MayRunScripts();
    const bool active = IsGameObjectActive();
    // A mode of 4 has no bit in common with 16 and skips this; a mode with bit 16 set reaches the
    // callback, on an active game object only.
    if ((mode & kAwakeAnimationApplied) != 0 && active && mayRun &&
        GetMethod(kSlotOnDidApplyAnimationProperties) != nullptr)
    {
        CallMethodPlain(kSlotOnDidApplyAnimationProperties);
        if (!NativeExists(instance))
            return;
    }
    // Awake is not called here for an enabled behaviour on an active game object: AddToManager
    // does it after entering the lists.
    if (mayRun && GetEnabled() && active)
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    // A disabled behaviour on an active game object still gets its Awake, once, but no OnEnable.
    // An object that behaves as a scriptable object needs no game object and gets both.
    const bool awakeOnActiveGameObject = mayRun && !m_AwakeCalled && active;
    const bool awakeAsScriptableObject = !m_AwakeCalled && BehavesAsScriptableObject();
    if (!awakeOnActiveGameObject && !awakeAsScriptableObject)
    {
        Behaviour::AwakeFromLoad(mode);
        return;
    }
    CallAwake();
    // Awake may have destroyed the object; the base class must not be called on it then.
    if (!NativeExists(instance))
        return;
    if (awakeAsScriptableObject && GetMethod(kSlotOnEnable) != nullptr)
    {
        CallMethodChecked(kSlotOnEnable);
        if (!NativeExists(instance))
            return;
    }
    Behaviour::AwakeFromLoad(mode);
}

// The order matters: the start call is queued and the lists are joined first, then come Awake and
// OnEnable, and the image effect and audio filter follow only if the behaviour is still alive and
// enabled.
void MonoBehaviour::AddToManager()
{
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || !MayRunScripts())
        return;
    // Queued even before Awake has run. Should an update come before the delayed call,
    // CallUpdateMethod makes the start call itself and the queued one does nothing.
    if (HasStartMethod())
        if (DelayedCallManager* delayedCalls = FindDelayedCallManager())
            delayedCalls->ScheduleCall(&CallStartCallback, GetInstanceID(), nullptr, nullptr, kCallStartMode,
                                       kCallStartDelay, 0.0f);

    const int32_t executionOrder = GetExecutionOrder();
    // A script without the method does not enter the list, so it costs nothing in that pass.
    if (GetMethod(kSlotUpdate) != nullptr)
        GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
    if (GetMethod(kSlotFixedUpdate) != nullptr)
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, executionOrder);
    if (GetMethod(kSlotLateUpdate) != nullptr)
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, executionOrder);
    if (GetMethod(kSlotOnRenderObject) != nullptr)
        if (RenderObjectBehaviourList* renderList = ServiceSlot<RenderObjectBehaviourList>::Get())
        {
            renderList->AddToFront(*this);
            // Remembers the membership, so that UnlinkFromLists asks the list to remove only a
            // behaviour that was added.
            m_InRenderObjectList = true;
        }
    if (GetMethod(kSlotOnGUI) != nullptr)
        if (ImmediateModeGUIModule* gui = ServiceSlot<ImmediateModeGUIModule>::Get())
            gui->AddGUIBehaviour(*this);

    if (!m_AwakeCalled)
    {
        CallAwake();
        // Awake may have destroyed the object or, by throwing, disabled it; OnEnable must not
        // follow in either case.
        if (!NativeExists(instance) || !GetEnabled())
            return;
    }
    // The game object is tested again because Awake may have deactivated it.
    if (GetMethod(kSlotOnEnable) != nullptr && IsGameObjectActive())
        CallMethodPlain(kSlotOnEnable);
    if (!NativeExists(instance) || !GetEnabled())
        return;
    AddImageEffect();
    SetAudioFilterBypass(false);
}

void MonoBehaviour::RemoveFromManager()
{
    // Done first, and also for a behaviour without an instance, so that OnDisable runs when the
    // behaviour is already out of the lists.
    UnlinkFromLists();
    ScriptingObject* instance = GetInstance();
    if (instance != nullptr && GetMethod(kSlotOnRenderImage) != nullptr)
        RemoveImageEffect();
    if (!MayRunScripts() || instance == nullptr)
        return;
    // OnDisable answers an earlier Awake: a behaviour that never woke is not told of its removal.
    if (m_AwakeCalled)
    {
        if (GetMethod(kSlotOnDisable) != nullptr)
            CallMethodChecked(kSlotOnDisable);
        if (NativeExists(instance) && GetMethod(kSlotOnDisableInternal) != nullptr)
            CallMethodChecked(kSlotOnDisableInternal);
    }
    if (!NativeExists(instance))
        return;
    // A start call still waiting is withdrawn. AddToManager queues a new one when the behaviour
    // comes back.
    if (HasStartMethod())
        if (DelayedCallManager* delayedCalls = FindDelayedCallManager())
            delayedCalls->CancelCalls(GetInstanceID(), &CallStartCallback, nullptr, nullptr);
    SetAudioFilterBypass(true);
}

void MonoBehaviour::Deactivate(DeactivateOperation operation)
{
    // Coroutines end with the deactivation, before the base class acts. RemoveFromManager does not
    // stop them.
    StopAllCoroutines();
    Behaviour::Deactivate(operation);
}

// Called on removal from the managers and again before destruction, so it has to work for a
// behaviour that is in none of the lists.
void MonoBehaviour::UnlinkFromLists()
{
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    if (m_InRenderObjectList)
    {
        m_InRenderObjectList = false;
        if (RenderObjectBehaviourList* renderList = ServiceSlot<RenderObjectBehaviourList>::Get())
            renderList->Remove(*this);
    }
    m_GUIListNode.Unlink();
}

void MonoBehaviour::WillDestroyComponent()
{
    // OnDisable or OnDestroy may ask for the same object's destruction again. The flag stops that
    // nested call, which would otherwise run the callbacks twice.
    if (m_Destroying)
    {
        ErrorString("DestroyImmediate should not be called on the same game object when destroying a "
                    "MonoBehaviour");
        return;
    }
    m_Destroying = true;
    ScriptingObject* instance = GetInstance();
    // A script that was never woken gets no OnDestroy either.
    if (instance == nullptr || !m_AwakeCalled)
        return;
    const int32_t scriptType = GetScriptType();
    // Scriptable objects get their OnDisable here; for other script types it comes from
    // RemoveFromManager.
    if (scriptType == kScriptTypeScriptableObject || scriptType == kScriptTypeAcceptedAsValid)
    {
        if (GetMethod(kSlotOnDisable) != nullptr)
            CallMethodChecked(kSlotOnDisable);
        if (NativeExists(instance) && GetMethod(kSlotOnDisableInternal) != nullptr)
            CallMethodChecked(kSlotOnDisableInternal);
    }
    if (NativeExists(instance) && GetMethod(kSlotOnDestroy) != nullptr)
        CallMethodChecked(kSlotOnDestroy);
}

// Runs OnDisable, but not OnDestroy, for objects that behave as scriptable objects. False means
// that a callback destroyed the object; when there is nothing to call the answer is true.
bool MonoBehaviour::WillUnload()
{
    ScriptingObject* instance = GetInstance();
    if (DereferencePPtr<MonoScript>(m_Script.GetInstanceID()) == nullptr || instance == nullptr ||
        !BehavesAsScriptableObject())
        return true;
    if (GetMethod(kSlotOnDisable) != nullptr)
        CallMethodChecked(kSlotOnDisable);
    if (NativeExists(instance) && GetMethod(kSlotOnDisableInternal) != nullptr)
        CallMethodChecked(kSlotOnDisableInternal);
    return NativeExists(instance);
}

void MonoBehaviour::CallUpdateMethod(int32_t slot)
{
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || !MayRunScripts())
        return;
    // Makes sure that the start methods come before the first update, whichever pass arrives
    // first.
    if (!m_StartCalled)
    {
        CallStart();
        if (!NativeExists(instance))
            return;
    }
    // Start may have deactivated the game object, so this is tested after it.
    if (GetMethod(slot) != nullptr && IsGameObjectActive())
        CallMethodPlain(slot);
}

void MonoBehaviour::Update()
{
    CallUpdateMethod(kSlotUpdate);
}

void MonoBehaviour::FixedUpdate()
{
    CallUpdateMethod(kSlotFixedUpdate);
}

void MonoBehaviour::LateUpdate()
{
    CallUpdateMethod(kSlotLateUpdate);
}

void MonoBehaviour::RenderObject()
{
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    CallStart();
    if (NativeExists(instance) && GetMethod(kSlotOnRenderObject) != nullptr && IsGameObjectActive())
        CallMethodPlain(kSlotOnRenderObject);
}

int32_t MonoBehaviour::DoGUI(int32_t layoutMode, int32_t skinMode)
{
    ScriptingObject* instance = GetInstance();
    ImmediateModeGUIModule* gui = ServiceSlot<ImmediateModeGUIModule>::Get();
    // Zero is the answer whenever the script's OnGUI does not get to run, including when the start
    // call destroyed the behaviour.
    if (instance == nullptr || GetMethod(kSlotOnGUI) == nullptr || gui == nullptr)
        return 0;
    CallStart();
    if (!NativeExists(instance))
        return 0;
    return gui->DoOnGUI(GetOrCreateGUIState(), layoutMode, skinMode, GetMethod(kSlotOnGUI), instance,
                        GetInstanceID());
}

void* MonoBehaviour::GetOrCreateGUIState()
{
    // Created on first use and then kept; stays null while there is no GUI module.
    if (m_GUIState == nullptr)
        if (ImmediateModeGUIModule* gui = ServiceSlot<ImmediateModeGUIModule>::Get())
            m_GUIState = gui->CreateGUIState();
    return m_GUIState;
}

void MonoBehaviour::RenderImageFilter(Object* source, Object* destination)
{
    ScriptingObject* instance = GetInstance();
    if (!MayRunScripts() || instance == nullptr)
        return;
    // A camera may render before the first update, so the start methods are brought forward here
    // too.
    CallStart();
    if (!NativeExists(instance) || GetMethod(kSlotOnRenderImage) == nullptr)
        return;
    ScriptingInvocation invocation(GetMethod(kSlotOnRenderImage));
    invocation.target = instance;
    invocation.logObjectID = GetInstanceID();
    invocation.Arguments().AddObject(GetOrCreateScriptingWrapper(source));
    invocation.Arguments().AddObject(GetOrCreateScriptingWrapper(destination));
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

void MonoBehaviour::AddImageEffect()
{
    CameraImageFilters* filters = ServiceSlot<CameraImageFilters>::Get();
    ScriptingMethod method = GetMethod(kSlotOnRenderImage);
    GameObject* gameObject = GetGameObject();
    if (filters == nullptr || method == nullptr || gameObject == nullptr)
        return;
    // Image effects need a camera on the same game object; without one the script's OnRenderImage
    // is not registered.
    Component* camera = gameObject->FindComponentExact(ClassID::Camera);
    if (camera == nullptr)
        return;
    ScriptingManager& manager = GetScriptingManager();
    const CommonScriptingClasses& common = manager.GetCommonClasses();
    // An attribute class that was not found counts as an attribute the method does not have.
    ScriptImageFilter filter{this, &RenderImageFilterCallback,
                             common.imageEffectTransformsToLDR != nullptr &&
                                 ScriptingMethodHasAttribute(method, common.imageEffectTransformsToLDR),
                             common.imageEffectOpaque != nullptr &&
                                 ScriptingMethodHasAttribute(method, common.imageEffectOpaque)};
    filters->AddImageFilter(*camera, filter);
}

void MonoBehaviour::RemoveImageEffect()
{
    CameraImageFilters* filters = ServiceSlot<CameraImageFilters>::Get();
    GameObject* gameObject = GetGameObject();
    if (filters == nullptr || gameObject == nullptr)
        return;
    if (Component* camera = gameObject->FindComponentExact(ClassID::Camera))
        filters->RemoveImageFilter(*camera, *this);
}

void* MonoBehaviour::GetOrCreateAudioFilter()
{
    ScriptAudioFilterModule* audio = ServiceSlot<ScriptAudioFilterModule>::Get();
    if (audio == nullptr)
        return nullptr;
    if (m_AudioFilter == nullptr)
    {
        // These conditions hold for creation only: a filter that exists already is returned even
        // when the game object is inactive.
        if (GetMethod(kSlotOnAudioFilterRead) == nullptr || !IsGameObjectActive())
            return nullptr;
        m_AudioFilter = audio->CreateCustomFilter(*this);
        if (m_AudioFilter == nullptr)
            return nullptr;
    }
    return audio->GetFilterUnit(m_AudioFilter);
}

// Unlike GetOrCreateAudioFilter this creates nothing; null means that there is no module or no
// filter yet.
void* MonoBehaviour::GetAudioFilter()
{
    ScriptAudioFilterModule* audio = ServiceSlot<ScriptAudioFilterModule>::Get();
    if (audio == nullptr || m_AudioFilter == nullptr)
        return nullptr;
    return audio->GetFilterUnit(m_AudioFilter);
}

void MonoBehaviour::SetAudioFilterBypass(bool bypass)
{
    ScriptAudioFilterModule* audio = ServiceSlot<ScriptAudioFilterModule>::Get();
    if (audio == nullptr)
        return;
    if (void* unit = GetOrCreateAudioFilter())
        audio->SetBypass(unit, bypass);
}

int32_t MonoBehaviour::GetSupportedMessages()
{
    if (GetInstance() == nullptr || m_Methods == nullptr)
        return 0;
    int32_t mask = 0;
    const int32_t messageCount = GetMessageCount();
    for (int32_t index = 0; index < messageCount; ++index)
    {
        // Message methods follow the fixed ones in the table, so message 3 sits in slot
        // kFixedMethodSlotCount + 3.
        if (GetMethod(kFixedMethodSlotCount + index) == nullptr)
            continue;
        for (const MessageBit& entry : kMessageBits)
            if (std::strcmp(entry.name, GetMessageName(index)) == 0)
                mask |= entry.bit;
    }
    return mask;
}

void MonoBehaviour::CleanupBeforeDestroy()
{
    // Coroutines still listed would reach the freed behaviour when their resumption is cleaned up.
    StopAllCoroutines();
    UnlinkFromLists();
    if (m_AudioFilter != nullptr)
    {
        if (ScriptAudioFilterModule* audio = ServiceSlot<ScriptAudioFilterModule>::Get())
            audio->ReleaseCustomFilter(*this, m_AudioFilter);
        m_AudioFilter = nullptr;
    }
    // The table lies inside the script cache, so the pointer is cleared before the cache is
    // released, which may free it.
    m_Methods = nullptr;
    MonoScriptCache::Release(m_ScriptCache);
    m_ScriptCache = nullptr;
    Behaviour::CleanupBeforeDestroy();
}

// Binds a script by its instance ID. For the ID already bound it rebuilds nothing and ignores a
// given instance; it only warns when the script class is missing.
void MonoBehaviour::SetScript(int32_t scriptInstanceID, ScriptingObject* instance, bool fromLoadingThread)
{
    if (scriptInstanceID == m_Script.GetInstanceID())
    {
        if (m_ScriptCache == nullptr || m_ScriptCache->scriptClass == nullptr)
            ReportStringObject(kMissingScriptMessage, kReportWarning, GetInstanceID());
        return;
    }
    // The ID is stored before it is resolved and stays even if no script is found, so the
    // reference is not lost when the object is written again.
    m_Script.SetInstanceID(scriptInstanceID);
    MonoScript* script = DynamicCast<MonoScript>(ResolveInstanceID(scriptInstanceID, fromLoadingThread));
    RebuildInstance(script != nullptr ? script->GetScriptClass() : nullptr, instance, script);
}

// Prefers the script registered for the class and goes through SetScript then. In all other cases,
// after a report or for a class without a script, the instance is rebuilt from the class alone and
// m_Script stays as it was.
void MonoBehaviour::SetScriptClass(ScriptingClass* scriptClass, ScriptingObject* instance)
{
    if (scriptClass == nullptr)
        ReportStringObject(kMissingScriptMessage, kReportWarning, GetInstanceID());
    else if (MonoScript* script = GetScriptingManager().FindScriptByClass(scriptClass))
    {
        const int32_t scriptType = script->GetScriptType();
        if (scriptType != kScriptTypeMonoBehaviour && scriptType != kScriptTypeScriptableObject &&
            scriptType != kScriptTypeAcceptedAsValid)
            ErrorString(
                Format("Instance of %s couldn't be created. The the script class needs to derive from "
                       "ScriptableObject.",
                       ScriptingClassGetName(scriptClass))
                    .c_str());
        else if (script->GetScriptClass() != nullptr)
        {
            SetScript(script->GetInstanceID(), instance);
            return;
        }
        else
            ErrorString(
                Format("Instance of %s couldn't be created. All script needs to successfully compile first!",
                       ScriptingClassGetName(scriptClass))
                    .c_str());
    }
    RebuildInstance(scriptClass, instance, nullptr);
}

void MonoBehaviour::CopyScriptFrom(const MonoBehaviour& other)
{
    // The script reference is copied when it resolves; otherwise the class alone, which covers a
    // behaviour that was bound without a script.
    if (DereferencePPtr<MonoScript>(other.m_Script.GetInstanceID()) != nullptr)
        SetScript(other.m_Script.GetInstanceID());
    else
        SetScriptClass(other.GetScriptClass());
}

// Unlike SetScript this does not compare with the bound script, so it rebuilds the instance even
// for the same one.
void MonoBehaviour::BindScript(ScriptingClass* scriptClass, ScriptingObject* instance, MonoScript* script)
{
    m_Script.SetInstanceID(script != nullptr ? script->GetInstanceID() : 0);
    RebuildInstance(scriptClass, instance, script);
}

void MonoBehaviour::RebuildInstance(ScriptingClass* scriptClass, ScriptingObject* instance,
                                    MonoScript* script)
{
    // Removal has to run while the old instance and method table are in place, since it calls the
    // old script's OnDisable; the behaviour is then added back with the new methods.
    const bool added = IsAddedToManager();
    if (added)
        RemoveFromManager();
    CreateInstance(scriptClass, instance, script);
    if (added)
        AddToManager();
}

void MonoBehaviour::DropInstance()
{
    if (GetCachedScriptObject() != nullptr)
        SetCachedScriptObject(nullptr);
    m_Methods = nullptr;
    MonoScriptCache::Release(m_ScriptCache);
    m_ScriptCache = nullptr;
}

void MonoBehaviour::CreateInstance(ScriptingClass* scriptClass, ScriptingObject* instance, MonoScript* script)
{
    DropInstance();
    // The script's own class wins over the one passed in. The cache is retained for this
    // behaviour, and DropInstance or CleanupBeforeDestroy releases it.
    m_ScriptCache =
        MonoScriptCache::Build(script != nullptr ? script->GetScriptClass() : scriptClass, false, this);
    MonoScriptCache::Retain(m_ScriptCache);
    const int32_t scriptType = m_ScriptCache->scriptType;
    if (scriptType != kScriptTypeMonoBehaviour && scriptType != kScriptTypeScriptableObject &&
        scriptType != kScriptTypeAcceptedAsValid)
    {
        // The name from the script and class at hand: on the loading thread the stored script must not be
        // dereferenced (that would load it from within the read of another file).
        const EngineString name =
            DisplayNameOf(script, script != nullptr ? script->GetScriptClass() : scriptClass);
        ReportStringObject(MonoScriptCache::GetScriptTypeWarning(scriptType, name.c_str()).c_str(),
                           kReportWarning, GetInstanceID());
        return;
    }
    // Set only for the accepted script types. After the early return above it stays null,
    // GetMethod answers null for each slot, and no script method is called.
    m_Methods = &m_ScriptCache->methods;
    // An instance handed in is only bound; its constructor is not run here.
    if (instance != nullptr)
    {
        BindScriptingWrapper(instance, this);
        return;
    }
    ScriptingObject* created = ScriptingObjectNew(m_ScriptCache->scriptClass);
    if (created == nullptr)
    {
        ReportStringObject(Format("The script behaviour '%s' could not be instantiated!",
                                  DisplayNameOf(script, m_ScriptCache->scriptClass).c_str())
                               .c_str(),
                           kReportWarning, GetInstanceID());
        return;
    }
    // Bound before the constructor runs, so that script code in the constructor can already reach
    // the native object.
    BindScriptingWrapper(created, this);
    ScriptingObject* exception = nullptr;
    ScriptingObjectRunDefaultConstructor(created, &exception);
    // A constructor that throws is logged, and the instance stays bound.
    if (exception != nullptr)
        LogScriptingException(exception, ScriptingObjectGetInstanceID(created), "");
}

void MonoBehaviour::ResetAndAwake()
{
    Reset();
    ResetOnAdd();
    AwakeFromLoad(kAwakeMadeAtRunTime);
}

ScriptingObject* InstanceIDToScriptingObject(int32_t instanceID, uint32_t transferOptions)
{
    if (instanceID == 0)
        return nullptr;
    // Outside the loading path the ID is dereferenced in the usual way; the rest is for loading,
    // where an object already registered is preferred to resolving it.
    if ((transferOptions & kTransferLoadingPath) == 0)
        return GetOrCreateScriptingWrapper(DereferencePPtr(instanceID));
    Object* object = nullptr;
    {
        // The lock covers the lookup only. It is released before ResolveInstanceID and the
        // creation of the wrapper, which therefore run without it.
        ObjectRegistryLock lock;
        InstanceIDMap& map = GetInstanceIDMap();
        auto found = map.find(instanceID);
        if (found != map.end())
            object = found->second;
    }
    if (object == nullptr)
        object = ResolveInstanceID(instanceID, true);
    return GetOrCreateScriptingWrapper(object);
}

void RegisterMonoBehaviourClass()
{
    RegisterClassOf<MonoBehaviour>(&InitializeMonoBehaviourClass, nullptr, &CleanupMonoBehaviourClass);
}
