/*
 * Builds what an Animator needs before a frame can be evaluated, and takes it apart again. Rebind
 * works in a fixed order: Clear, the avatar records, the curve bindings with the evaluation
 * constant, then the playable and its graph memory, because each stage reads what an earlier one
 * made. The setters for avatar, controller and hierarchy only call Clear, as do the asset
 * messages; IsInitialized then answers false and the next EnsureBound or GetAvatarConstant binds
 * again. Clear waits on m_JobFence before it releases records that an evaluation job may still
 * read. Renderer events keep m_Visible current for culling, and a change from hidden to visible
 * runs the frame's passes at once.
 */
#include "Runtime/animation/animator/Animator.h"

#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/AnimatorFrameUpdate.h"
#include "Runtime/animation/animator/AnimatorSkeletonBinding.h"
#include "Runtime/animation/animator/AvatarRootSearch.h"
#include "Runtime/animation/animator/ClipSetBindings.h"
#include "Runtime/animation/animator/HumanNameLists.h"
#include "Runtime/animation/animator/StoreIfChanged.h"
#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/clips/GenericBindingNames.h"
#include "Runtime/animation/vantor/memory/RecordAllocation.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/renderer/RendererAnimationBinding.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace
{
// The stored bools' meta flags.
constexpr TransferMetaFlags kAnimatorBoolFlags = 0x800000;

// The Director phases of the two passes: beside the physics step, or before and after the playables'
// animation hooks.
constexpr uint32_t kPhaseEvaluatePhysics = 0;
constexpr uint32_t kPhaseWritePhysics = 1;
constexpr uint32_t kPhaseEvaluate = 3;
constexpr uint32_t kPhaseWrite = 4;

// The parameter results that have a text, and their texts.
constexpr int32_t kParameterTypeMismatch = 2;
constexpr int32_t kParameterMissing = 4;
constexpr int32_t kParameterDrivenByCurve = 16;

// The development warning of a failed parameter call: this system builds the text and shows it nowhere.
void HandDevelopmentWarning(const EngineString& text)
{
    (void)text;
}

// A result without a text, such as 8 or kNoControllerPlayable (64), leaves the format null, so no
// string is built for it.
void WarnAboutParameter(int32_t result, const char* name)
{
    const char* format = nullptr;
    if (result == kParameterDrivenByCurve)
        format = "Parameter '%s' is controlled by a curve.";
    else if (result == kParameterMissing)
        format = "Parameter '%s' does not exist.";
    else if (result == kParameterTypeMismatch)
        format = "Parameter type '%s' does not match.";
    if (format != nullptr)
        HandDevelopmentWarning(Format(format, name));
}

// One callback for the four asset messages. It does not bind again itself, so several changes in a
// row cost one Rebind at the next query.
void ClearAnimator(Component* component, int32_t, MessageData&)
{
    static_cast<Animator*>(component)->Clear();
}

// Only a renderer can change the set that culling follows, so other components skip the walk over
// the hierarchy. SetUpCulling unregisters everything first, which keeps renderers already known
// from being registered twice.
void OnAnimatorComponentAdded(Component* component, int32_t, MessageData& data)
{
    const Component* added = data.GetData<Component*>();
    if (added != nullptr && IsDerivedFrom(added->GetClassID(), ClassID::Renderer))
        static_cast<Animator*>(component)->SetUpCulling();
}

// The caller picks the fourth component: CopyRootTransformToAvatar passes 0 for a position and 1
// for a scale.
vantor::float4 ToFloat4(const Vector3f& v, float w)
{
    return {v.x, v.y, v.z, w};
}
} // namespace

// Passed to the class registration as the initializer. It is a friend of Animator because the
// transform callback below calls the private CopyRootTransformToAvatar.
void InitializeAnimatorClass()
{
    for (const EngineMessage* message :
         {&Messages::OnDidModifyAnimatorController, &Messages::OnDidModifyMotion,
          &Messages::OnDidDeleteMotion, &Messages::OnDidModifyAvatar})
        RegisterMessageCallback(Animator::kClassID, *message, &ClearAnimator, kMessageParameterNone);
    // The message carries its change bits as a signed integer; they are converted to unsigned
    // before the mask tests.
    RegisterMessageCallback(
        Animator::kClassID, Messages::OnTransformChanged,
        [](Component* component, int32_t, MessageData& data)
        {
            static_cast<Animator*>(component)->CopyRootTransformToAvatar(
                static_cast<uint32_t>(data.GetData<int32_t>()));
        },
        kMessageParameterInt);
    RegisterMessageCallback(Animator::kClassID, Messages::OnDidAddComponent, &OnAnimatorComponentAdded,
                            Component::kClassID);
    vantor::BuildGenericBindingNames();
    BuildHumanNameLists();
}

void CleanupAnimatorClass()
{
    FreeHumanNameLists();
}

Animator::Animator(MemoryLabel label, ObjectCreationMode mode)
    : DirectorPlayer(label, mode), m_AvatarLink(this), m_ControllerLink(this)
{
}

// Frees none of the records behind the raw pointers: CleanupBeforeDestroy has to run first, while
// the allocators and the playable still exist.
Animator::~Animator() = default;

// The order of the calls is the stored layout, so moving a field or an Align changes how existing
// data is read.
template <typename TransferFunction> void Animator::Transfer(TransferFunction& transfer)
{
    // The player stores the behaviour's fields and nothing of its own.
    Behaviour::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kAnimatorBoolFlags);
    transfer.Transfer(m_LinearVelocityBlending, "m_LinearVelocityBlending", kAnimatorBoolFlags);
    // Only the read through the stored type tree meets older versions.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeReadTransfer>)
    {
        // Version 2 knew only a bool. A stored true becomes kUpdateAnimatePhysics (1) and a stored
        // false kUpdateNormal (0); if the old field is absent, the update mode keeps the value it
        // has.
        if (transfer.IsVersionSmallerOrEqual(2))
        {
            bool animatePhysics = false;
            transfer.Transfer(animatePhysics, "m_AnimatePhysics", kAnimatorBoolFlags);
            if (transfer.WasLastFieldRead())
                m_UpdateMode = animatePhysics ? kUpdateAnimatePhysics : kUpdateNormal;
        }
    }
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kAnimatorBoolFlags);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization",
                      kAnimatorBoolFlags);
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER(Animator)

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = kCullingAlwaysAnimate;
    m_UpdateMode = kUpdateNormal;
    m_ApplyRootMotion = false;
    m_HasTransformHierarchy = true;
}

void Animator::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Forgotten before Rebind, so an object without a controller is not bound to the clips of a
    // playable handed in earlier: BindController returns when both are null.
    m_CurrentPlayable = nullptr;
    m_AnimationEvents.clear();
    m_PlayableList.clear();
    Rebind();
    SetUpCulling();
}

// Clear comes before the playable is destroyed because it still releases that playable's graph
// memory and behaviours. The renderers are left as well, since their event registrations hold this
// object as user data.
void Animator::CleanupBeforeDestroy()
{
    m_AvatarLink.Detach();
    m_ControllerLink.Detach();
    Clear();
    ReleaseControllerPlayable();
    UnregisterRenderers();
    Super::CleanupBeforeDestroy();
}

void Animator::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    for (const PPtr<Renderer>& animated : m_AnimatedRenderers)
    {
        // The list holds PPtr references, so a renderer that no longer resolves is skipped.
        if (Renderer* renderer = animated)
            renderer->ClearAnimatedValues();
    }
    m_AnimatedRenderers.clear();
    Clear();
    UnregisterRenderers();
}

// Restarts only the owned controller playable, and only while it is the current one; a playable
// handed in through SetCurrentPlayable is not started from here.
void Animator::AddToManager()
{
    Super::AddToManager();
    if (IsAddedToManager() && m_ControllerPlayable != nullptr && m_ControllerPlayable == m_CurrentPlayable)
        Play(m_ControllerPlayable, nullptr);
}

void Animator::RemoveFromManager()
{
    Super::RemoveFromManager();
    // The base class decides whether the component has really left; the graph stops only in that
    // case.
    if (!IsAddedToManager())
        Stop();
}

// The phases follow the update mode at the moment of the call. SetUpdateMode merely stores the
// mode, so a new one shows here when the requests are collected again.
void Animator::GetPhaseCallbacks(dynamic_array<PhaseCallbackRequest>& requests)
{
    Super::GetPhaseCallbacks(requests);
    const bool physics = m_UpdateMode == kUpdateAnimatePhysics;
    requests.push_back({&RunAnimatorEvaluationPhase, physics ? kPhaseEvaluatePhysics : kPhaseEvaluate});
    requests.push_back({&RunAnimatorWritePhase, physics ? kPhaseWritePhysics : kPhaseWrite});
}

// Animating with physics changes the phases, not the clock: that mode runs on scaled time like the
// normal one.
int32_t Animator::GetTimeUpdateMode() const
{
    return m_UpdateMode == kUpdateUnscaledTime ? kGraphTimeRealTime : kGraphTimeScaledByPlayer;
}

void Animator::Rebind()
{
    GameObject* gameObject = GetGameObject();
    // This return comes before Clear, so an inactive object keeps whatever binding it has.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    Clear();
    // Without an avatar the constant stays null after Clear, which makes BuildAvatarData create a
    // default one. With an avatar the constant is borrowed, and the link puts this Animator among
    // the avatar's users.
    if (Avatar* avatar = m_Avatar)
    {
        m_AvatarConstant = avatar->GetAvatarConstant();
        avatar->GetUsers().Attach(m_AvatarLink);
    }
    // A failed stage is not reported; the later ones test for it. BindController returns unless
    // the avatar data is built, and CollectAnimatedRenderers finds nothing without curve bindings.
    BuildAvatarData();
    BindController();
    CreateControllerPlayable();
    CollectAnimatedRenderers();
}

// The current playable itself survives, as does the owned one; they lose only what depended on the
// binding. That lets Rebind reuse them.
void Animator::Clear()
{
    // Sent while the records still exist, so listeners can let go of them before they are freed.
    InvokeEvent(kBindingLostEvent);
    // Must precede every release below: a running evaluation reads and writes these records.
    WaitForJobGroup(m_JobFence);
    ReleaseAvatarData();
    ReleaseControllerData();
    if (m_CurrentPlayable != nullptr)
    {
        ReleaseGraphMemory(*m_CurrentPlayable);
        m_CurrentPlayable->DestroyBehaviours();
    }
    if (m_ControllerPlayable != nullptr)
        m_ControllerPlayable->SetAnimatorController(nullptr);
    // While the component is still in its manager the graph keeps running, ready for the next
    // binding.
    if (!IsAddedToManager())
        Stop();
    m_ControllerLink.Detach();
    m_AvatarLink.Detach();
}

// Avatar data alone is not enough. With neither a controller nor a current playable no curve
// bindings are made, so this stays false and each EnsureBound tries Rebind again.
bool Animator::IsInitialized() const
{
    return m_AvatarDataBuilt && m_CurveBindings != nullptr;
}

bool Animator::EnsureBound()
{
    if (!IsInitialized())
        Rebind();
    return IsInitialized();
}

// Can return a constant even when IsInitialized is still false: the avatar data is built before
// the controller is bound, so an Animator without a controller has one too.
const vantor::AvatarConstant* Animator::GetAvatarConstant()
{
    if (!IsInitialized())
        Rebind();
    return m_AvatarConstant;
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const
{
    return m_Controller;
}

// There is no test for an equal value: setting the controller already in use also drops the
// binding.
void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    m_Controller = controller;
    Clear();
}

void Animator::SetHasTransformHierarchy(bool hasHierarchy)
{
    m_HasTransformHierarchy = hasHierarchy;
    Clear();
}

void Animator::SetAvatar(Avatar* avatar)
{
    m_Avatar = avatar;
    Clear();
}

// All or nothing: either the four records exist and m_AvatarDataBuilt is set, or everything made
// so far is released again.
void Animator::BuildAvatarData()
{
    // The default constant belongs to this Animator and is kept in its own pointer, so
    // ReleaseAvatarData can free it without touching a constant borrowed from an avatar.
    if (m_AvatarConstant == nullptr)
    {
        m_DefaultAvatarConstant = vantor::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                               -1, vantor::xform(), m_AvatarAllocator);
        m_AvatarConstant = m_DefaultAvatarConstant;
    }
    if (m_AvatarConstant == nullptr)
        return;
    const vantor::AvatarConstant& constant = *m_AvatarConstant;
    m_AvatarMemory = vantor::CreateAvatarMemory(constant, m_AvatarAllocator);
    m_AvatarInput = vantor::CreateAvatarInput(constant, m_AvatarAllocator);
    m_AvatarWorkspace = vantor::CreateAvatarWorkspace(constant, m_AvatarAllocator);
    m_AvatarOutput =
        vantor::CreateAvatarOutput(constant, m_HasTransformHierarchy, m_ApplyRootMotion, m_AvatarAllocator);
    if (m_AvatarMemory == nullptr || m_AvatarInput == nullptr || m_AvatarWorkspace == nullptr ||
        m_AvatarOutput == nullptr)
    {
        ReleaseAvatarData();
        return;
    }
    // Copied once per binding; a different m_LinearVelocityBlending reaches the input with the
    // next one.
    m_AvatarInput->m_LinearVelocityBlending = m_LinearVelocityBlending;
    GameObject* gameObject = GetGameObject();
    Transform* ownTransform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    m_AvatarRoot =
        ownTransform != nullptr ? &FindAvatarRoot(*ownTransform, constant, m_HasTransformHierarchy) : nullptr;
    // With a transform hierarchy the skeleton is bound to the transforms below the avatar root;
    // without one only the exposed transforms are bound.
    if (m_AvatarRoot != nullptr && !constant.m_AvatarSkeleton.IsNull())
        m_SkeletonBinding = m_HasTransformHierarchy
                                ? BindSkeletonTransforms(*m_AvatarRoot, constant, m_AvatarAllocator)
                                : BindExposedTransforms(*m_AvatarRoot, constant);
    // Fills the new avatar memory with the whole root transform. Changes before this point were
    // dropped for lack of memory, and later ones arrive by message.
    CopyRootTransformToAvatar(kPositionChanged | kRotationChanged | kScaleChanged);
    m_AvatarDataBuilt = true;
}

// Copies only the parts whose bits are set: with kPositionChanged alone, rotation and scale keep
// their earlier values. While unbound it does nothing, which loses nothing because BuildAvatarData
// copies all three parts.
void Animator::CopyRootTransformToAvatar(uint32_t changeMask)
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (m_AvatarMemory == nullptr || transform == nullptr)
        return;
    vantor::xform& root = m_AvatarMemory->m_AvatarX;
    if ((changeMask & kPositionChanged) != 0)
        root.t = ToFloat4(transform->GetPosition(), 0.0f);
    if ((changeMask & kRotationChanged) != 0)
    {
        const Quaternionf q = transform->GetRotation();
        root.q = {q.x, q.y, q.z, q.w};
    }
    if ((changeMask & kScaleChanged) != 0)
        root.s = ToFloat4(transform->GetLossyScale(), 1.0f);
}

void Animator::RelistControllerPlayables(AnimationPlayable& current)
{
    m_CollectedPlayables.resize(0);
    current.CollectControllerPlayables(m_CollectedPlayables);
    // Compared in a loop: the list is a pointer or two, too short for a library call.
    bool same = m_CollectedPlayables.size() == m_PlayableList.size();
    // The equal-size test goes first and ends the loop at once when it fails, so the shorter list
    // is not indexed past its end. Order counts: A, B against B, A replaces the list.
    for (size_t i = 0; same && i < m_PlayableList.size(); ++i)
        same = m_CollectedPlayables[i] == m_PlayableList[i];
    if (!same)
        m_PlayableList = m_CollectedPlayables;
    // Asked again even when the list is unchanged, because the playables' behaviours can differ
    // from last time. An empty list gives false.
    StoreIfChanged(m_ListedBehaviours, std::any_of(m_PlayableList.begin(), m_PlayableList.end(),
                                                   [](const AnimatorControllerPlayable* playable)
                                                   { return playable->HasBehaviours(); }));
}

// Also runs on partly built data, so each pointer may be null here.
void Animator::ReleaseAvatarData()
{
    DestroySkeletonBinding(m_SkeletonBinding, m_AvatarAllocator);
    m_SkeletonBinding = nullptr;
    m_AvatarRoot = nullptr;
    vantor::DestroyAvatarOutput(m_AvatarOutput, m_AvatarAllocator);
    vantor::DestroyAvatarWorkspace(m_AvatarWorkspace, m_AvatarAllocator);
    vantor::DestroyAvatarInput(m_AvatarInput, m_AvatarAllocator);
    // After PlaybackStep the memory lives in a block from m_PlayableAllocator and must go back
    // there; before that it came from m_AvatarAllocator. Resetting the block record below sends
    // the next binding's memory down the ordinary path again.
    if (m_AvatarMemoryBlock.start != nullptr)
        m_PlayableAllocator.Deallocate(m_AvatarMemoryBlock.start);
    else
        vantor::DestroyAvatarMemory(m_AvatarMemory, m_AvatarAllocator);
    m_AvatarMemoryBlock = vantor::BlobCopyStorage();
    vantor::DestroyAvatarConstant(m_DefaultAvatarConstant, m_AvatarAllocator);
    m_AvatarOutput = nullptr;
    m_AvatarWorkspace = nullptr;
    m_AvatarInput = nullptr;
    m_AvatarMemory = nullptr;
    m_DefaultAvatarConstant = nullptr;
    m_AvatarConstant = nullptr;
    m_AvatarDataBuilt = false;
}

// The clip table comes from the controller if there is one, else from the clips of the current
// playable. On an early return m_CurveBindings is null, and IsInitialized therefore false.
void Animator::BindController()
{
    RuntimeAnimatorController* controller = m_Controller;
    GameObject* gameObject = GetGameObject();
    Transform* root = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if ((controller == nullptr && m_CurrentPlayable == nullptr) || root == nullptr || !m_AvatarDataBuilt)
        return;
    const ClipSetBindings* set = nullptr;
    if (controller != nullptr)
    {
        // The controller keeps its table. m_PlayableClipBindings stays null in this case, so
        // ReleaseControllerData does not destroy a table it does not own.
        controller->GetUsers().Attach(m_ControllerLink);
        set = controller->GetClipSetBindings();
    }
    else
        set = m_PlayableClipBindings = BuildPlayableClipBindings();
    if (set == nullptr || set->m_AnimationSet == nullptr)
        return;
    m_CurveBindings = CreateAnimatorCurveBindings(
        *set, *root, m_AvatarConstant, m_AllowConstantClipSamplingOptimization, m_ControllerAllocator,
        m_HasTransformHierarchy ? nullptr : m_SkeletonBinding);
    if (m_CurveBindings == nullptr)
        return;
    // The clip caches and the evaluation constant have to agree on where curve counts come from,
    // so both take this one value.
    const bool storedCurveCounts = m_CurveBindings->m_ConstantsMatch;
    m_ClipCaches = vantor::CreateClipCacheSet(*set->m_AnimationSet, storedCurveCounts, m_ControllerAllocator);

    // The avatar output holds the written values, at their defaults.
    m_AvatarOutput->m_Values = vantor::CreateValueArray(*m_CurveBindings->m_ValueConstant, m_AvatarAllocator);
    m_AvatarOutput->m_ValueMask =
        vantor::CreateValueArrayMask(*m_CurveBindings->m_ValueConstant, m_AvatarAllocator);
    if (m_AvatarOutput->m_Values != nullptr)
        vantor::CopyValueArray(*m_CurveBindings->m_DefaultValues, *m_AvatarOutput->m_Values);

    const vantor::ClipBindingSet& clips = *set->m_AnimationSet;
    const bool human = vantor::IsHumanAvatar(*m_AvatarConstant);
    const bool genericRoot = AnimatesGenericRoot(*set);
    // A human avatar gets a motion record but leaves m_HasRootMotion false below, whatever its
    // bone index. A non-human avatar with index 3 gets both; with index -1 and clips that do not
    // animate the root it gets neither.
    ReplaceMotionRecord(human || m_AvatarConstant->m_RootMotionBoneIndex != -1 || genericRoot);
    // Holds borrowed pointers into the curve bindings, the avatar constant and the clip table.
    // ReleaseControllerData resets it so that none outlives its target.
    m_Evaluation = vantor::AnimationPlayableEvaluationConstant();
    m_Evaluation.m_ValuesConstant = m_CurveBindings->m_ValueConstant;
    m_Evaluation.m_DefaultValues = m_CurveBindings->m_DefaultValues;
    m_Evaluation.m_AvatarConstant = m_AvatarConstant;
    // No node values are passed on as a null pointer, not as the data pointer of an empty
    // container.
    m_Evaluation.m_SkeletonBindings =
        m_CurveBindings->m_NodeValues.empty() ? nullptr : m_CurveBindings->m_NodeValues.data();
    m_Evaluation.m_ClipEntries = clips.m_Clips;
    m_Evaluation.m_ClipCount = clips.m_ClipCount;
    m_Evaluation.m_GravityWeightIndex = clips.m_GravityWeightIndex;
    m_Evaluation.m_IntTableStride = clips.m_IntTableStride;
    m_Evaluation.m_UseStoredCurveCounts = storedCurveCounts;
    m_Evaluation.m_HasRootMotion = !human && (m_AvatarConstant->m_RootMotionBoneIndex != -1 || genericRoot);
    m_Evaluation.m_IsHuman = human;
    m_Evaluation.m_SingleHumanPose = m_AvatarInput->m_SingleHumanPose;
}

// Needs a current playable, which BindController has checked. The clip list is temporary; the
// table is made with m_ControllerAllocator, the one ReleaseControllerData destroys it with.
ClipSetBindings* Animator::BuildPlayableClipBindings()
{
    dynamic_array<AnimationClip*> clips(kMemTempAlloc);
    m_CurrentPlayable->CollectAnimationClips(clips);
    return BuildClipSetBindings(clips.data(), static_cast<uint32_t>(clips.size()), m_ControllerAllocator);
}

void Animator::ReplaceMotionRecord(bool needed)
{
    vantor::memory::DeleteRecord(m_AvatarOutput->m_Motion, m_AvatarAllocator);
    m_AvatarOutput->m_Motion =
        needed ? vantor::memory::NewRecord<vantor::MotionOutput>(m_AvatarAllocator) : nullptr;
}

void Animator::CollectAnimatedRenderers()
{
    m_AnimatedRenderers.clear();
    if (m_CurveBindings == nullptr)
        return;
    // Only neighbouring entries are compared, and targets of another kind do not end a run:
    // material curves on A, A, B, A list A, B, A.
    const Object* previous = nullptr;
    for (const CurveTarget& target : m_CurveBindings->m_FloatTargets)
    {
        if (target.kind != RendererMaterialAnimationBinding::kBindingType || target.target == previous)
            continue;
        previous = target.target;
        m_AnimatedRenderers.emplace_back(static_cast<Renderer*>(target.target));
    }
}

void Animator::ReleaseControllerData()
{
    // After ReleaseAvatarData the output is already null and this is skipped. If the output is
    // still there it outlives its values, so the pointers are nulled to avoid a second release.
    if (m_AvatarOutput != nullptr)
    {
        vantor::DestroyValueArray(m_AvatarOutput->m_Values, m_AvatarAllocator);
        vantor::DestroyValueArrayMask(m_AvatarOutput->m_ValueMask, m_AvatarAllocator);
        m_AvatarOutput->m_Values = nullptr;
        m_AvatarOutput->m_ValueMask = nullptr;
    }
    vantor::DestroyClipCacheSet(m_ClipCaches, m_ControllerAllocator);
    m_ClipCaches = nullptr;
    DestroyAnimatorCurveBindings(m_CurveBindings, m_ControllerAllocator);
    m_CurveBindings = nullptr;
    DestroyClipSetBindings(m_PlayableClipBindings, m_ControllerAllocator);
    m_PlayableClipBindings = nullptr;
    m_Evaluation = vantor::AnimationPlayableEvaluationConstant();
}

void Animator::CreateControllerPlayable()
{
    if (RuntimeAnimatorController* controller = m_Controller)
    {
        // Made once and kept across bindings: Clear only takes its controller away, and the call
        // below sets it again.
        if (m_ControllerPlayable == nullptr)
            m_ControllerPlayable = NewAnimationPlayable<AnimatorControllerPlayable>(m_PlayableAllocator);
        if (m_ControllerPlayable == nullptr)
            return;
        m_ControllerPlayable->SetAnimatorController(controller);
        if (IsAddedToManager())
            Play(m_ControllerPlayable, nullptr);
        // Set even when the component is not in its manager and nothing was played; AddToManager
        // compares against this pointer to start the playable later.
        m_CurrentPlayable = m_ControllerPlayable;
    }
    // Without a controller, a playable handed in earlier is still current and is prepared again
    // for the new binding.
    if (m_CurrentPlayable == nullptr)
        return;
    m_CurrentPlayable->CreateBehaviours(*this);
    // The playable list has not been rebuilt for these behaviours yet, and a stale false would
    // make the behaviour messages skip them.
    m_ListedBehaviours = true;
    if (IsInitialized())
        AllocateGraphMemory(*m_CurrentPlayable, m_Evaluation);
}

void Animator::SetCurrentPlayable(AnimationPlayable* playable)
{
    // Setting the same playable again keeps its behaviours, memory and collected events.
    if (playable == m_CurrentPlayable)
        return;
    WaitForJobGroup(m_JobFence);
    // A playable handed in for the owned one replaces it and the controller: the Animator binds again, from
    // the clips the new playable plays.
    if (playable != nullptr && m_ControllerPlayable != nullptr && m_CurrentPlayable == m_ControllerPlayable)
    {
        // Dropped first, so the next Rebind takes the clips from the new playable. The owned
        // playable is destroyed only after Clear, which still works on it.
        m_Controller = nullptr;
        Clear();
        DestroyControllerPlayable();
    }
    // After the branch above the pointer is already null and Clear has destroyed the behaviours,
    // so this serves the other replacements.
    if (m_CurrentPlayable != nullptr)
        m_CurrentPlayable->DestroyBehaviours();
    m_AnimationEvents.clear();
    m_PlayableList.clear();
    m_CurrentPlayable = playable;
    if (playable == nullptr)
        return;
    playable->CreateBehaviours(*this);
    m_ListedBehaviours = true;
    // Unbound, as after the branch above, the playable gets its memory from
    // CreateControllerPlayable at the next Rebind.
    if (IsInitialized())
        AllocateGraphMemory(*playable, m_Evaluation);
}

void Animator::ReleaseControllerPlayable()
{
    if (m_ControllerPlayable == nullptr)
        return;
    // The graph stops before its playable is destroyed, so it does not go on running with a dead
    // one.
    Stop();
    DestroyControllerPlayable();
}

void Animator::DestroyControllerPlayable()
{
    if (m_ControllerPlayable == nullptr)
        return;
    if (m_CurrentPlayable == m_ControllerPlayable)
        m_CurrentPlayable = nullptr;
    // The playable list holds raw pointers and may contain the playable about to be destroyed.
    m_AnimationEvents.clear();
    m_PlayableList.clear();
    m_ControllerPlayable->DestroySelf(m_PlayableAllocator);
    m_ControllerPlayable = nullptr;
}

void Animator::PlaybackStep(float time, float step)
{
    // With time 2, speed 0.5 and step 0.1 the target is 2.05. If the frame found stands at 2.0,
    // the pending step set at the end is 0.05.
    const float target = time + m_Speed * step;
    float frameTime = 0.0f;
    float nextFrameTime = 0.0f;
    const AvatarPlaybackFrame* frame = m_Recorder.FindFrame(target, frameTime, nextFrameTime);
    if (frame == nullptr)
    {
        m_PendingPlaybackStep = 0.0f;
        return;
    }
    // Runs on the first playback after a binding only, as the block's start is null until then.
    // The original is destroyed after it has been copied.
    if (m_AvatarMemory != nullptr && m_AvatarMemoryBlock.start == nullptr)
    {
        // From now on the memories are overwritten by frame copies: each becomes one block.
        vantor::AvatarMemory* block = vantor::CopyBlob(*m_AvatarMemory, vantor::kAvatarMemoryAlignment,
                                                       m_PlayableAllocator, m_AvatarMemoryBlock);
        vantor::DestroyAvatarMemory(m_AvatarMemory, m_AvatarAllocator);
        m_AvatarMemory = block;
        if (m_ControllerPlayable != nullptr)
            m_ControllerPlayable->WriteMemoryToBlob(m_PlayableAllocator);
    }
    // Stored before the frame's memory is examined, so it moves to the target even if that frame
    // holds no avatar memory.
    m_RecorderPlaybackTime = target;
    m_AvatarMemory = frame->avatarMemory != nullptr
                         ? vantor::CopyBlob(*frame->avatarMemory, vantor::kAvatarMemoryAlignment,
                                            m_PlayableAllocator, m_AvatarMemoryBlock)
                         : nullptr;
    // Reached when the frame has no avatar memory or the copy gave none. The Animator then has no
    // avatar memory, and the controller's memory is left as it was.
    if (m_AvatarMemory == nullptr)
    {
        m_PendingPlaybackStep = 0.0f;
        return;
    }
    m_PendingPlaybackStep = target - frameTime;
    if (m_ControllerPlayable != nullptr && frame->controllerMemory != nullptr)
        m_ControllerPlayable->ReadMemoryFromBlob(*frame->controllerMemory, m_PlayableAllocator);
}

int32_t Animator::SetTrigger(int32_t id)
{
    return m_CurrentPlayable != nullptr ? m_CurrentPlayable->SetTrigger(id) : kNoControllerPlayable;
}

int32_t Animator::ResetTrigger(int32_t id)
{
    return m_CurrentPlayable != nullptr ? m_CurrentPlayable->ResetTrigger(id) : kNoControllerPlayable;
}

void Animator::SetTrigger(const char* name)
{
    const int32_t result = SetTrigger(StringToHash(name));
    if (result != 1)
        WarnAboutParameter(result, name);
}

void Animator::ResetTrigger(const char* name)
{
    const int32_t result = ResetTrigger(StringToHash(name));
    if (result != 1)
        WarnAboutParameter(result, name);
}

// Hashes the bytes before the terminator. The unsigned result keeps its bits in the signed id, so
// 0x80000000 becomes -2147483648 and negative ids are ordinary.
int32_t Animator::StringToHash(const char* text)
{
    if (text == nullptr)
        return 0;
    return static_cast<int32_t>(CRC32Done(CRC32Update(CRC32Begin(), text, std::strlen(text))));
}

void Animator::SetCullingMode(int32_t mode)
{
    m_CullingMode = mode;
    SetUpCulling();
}

// Starts from an empty registration each time, so it may be called repeatedly. When the object is
// inactive no renderer is registered and m_Visible keeps its last value.
void Animator::SetUpCulling()
{
    UnregisterRenderers();
    // This mode needs no renderer events: the Animator counts as visible throughout.
    if (m_CullingMode == kCullingAlwaysAnimate)
    {
        m_Visible = true;
        return;
    }
    GameObject* gameObject = GetGameObject();
    Transform* root = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (root == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    // Walks the hierarchy with an explicit stack, so its depth does not use up the call stack.
    std::vector<Transform*> pending{root};
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        if (GameObject* owner = transform->GetGameObject())
        {
            for (size_t i = 0; i < owner->GetComponentCount(); ++i)
            {
                Component& component = owner->GetComponentAtIndex(i);
                if (!IsDerivedFrom(component.GetClassID(), ClassID::Renderer))
                    continue;
                auto& renderer = static_cast<Renderer&>(component);
                m_Renderers.push_back(&renderer);
                renderer.AddEvent(&Animator::OnRendererEvent, this);
            }
        }
        // Pushed last to first because the stack returns the newest entry: children 0, 1, 2 go in
        // as 2, 1, 0 and child 0 is visited next.
        for (size_t i = transform->GetChildCount(); i > 0; --i)
            pending.push_back(&transform->GetChild(i - 1));
    }
    // Without a renderer no event could ever report visibility. If some were found, m_Visible
    // stays as it is until one of them sends an event.
    if (m_Renderers.empty())
        m_Visible = false;
}

void Animator::UnregisterRenderers()
{
    // The function and user data must be the pair given to AddEvent for the registration to be
    // found.
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEvent(&Animator::OnRendererEvent, this);
    m_Renderers.clear();
}

void Animator::OnRendererEvent(void* userData, Object* sender, int32_t eventCode)
{
    auto& animator = *static_cast<Animator*>(userData);
    if (eventCode == kEventRendererBecameVisible)
    {
        // Only the change from hidden to visible catches up; a second renderer coming into view
        // while one is already visible must not run the passes again.
        const bool wasVisible = animator.m_Visible;
        animator.m_Visible = true;
        if (!wasVisible)
            animator.CatchUpOnBecomingVisible();
    }
    else if (eventCode == kEventRendererBecameInvisible)
        animator.RecomputeVisibility();
    else if (eventCode == kEventObjectDestroyed)
    {
        std::vector<Renderer*>& renderers = animator.m_Renderers;
        auto found = std::find(renderers.begin(), renderers.end(), static_cast<Renderer*>(sender));
        // The last entry fills the gap, as the order has no meaning: destroying A in A, B, C
        // leaves C, B. Visibility is recomputed after the removal, so the dying renderer is no
        // longer asked.
        if (found != renderers.end())
        {
            *found = renderers.back();
            renderers.pop_back();
        }
        animator.RecomputeVisibility();
    }
}

void Animator::CatchUpOnBecomingVisible()
{
    if (!IsWorldPlaying() || m_Graph == nullptr || !IsInitialized() || m_AvatarMemory == nullptr)
        return;
    const TimeManager& time = GetTimeManager();
    const float delta =
        m_Graph->DeltaOfMode(time.GetDeltaTime(), static_cast<float>(time.GetUnscaledDeltaTime()));
    // With no time passed, as under a zero time scale in scaled mode, there is nothing to catch up
    // on.
    if (delta == 0.0f)
        return;
    // Transform culling kept evaluating it: only the writes are behind, unless it never evaluated.
    const bool evaluate = m_CullingMode == kCullingCompletelyWhileInvisible || m_AvatarMemory->m_FirstEval;
    // Set only after the line above has read it; the other way round, every catch-up would
    // evaluate.
    m_AvatarMemory->m_FirstEval = true;
    m_Graph->AdvanceGraph(delta);
    // Both passes take a list of Animators, so this one is handed over as a list of one.
    Animator* const self[] = {this};
    if (evaluate)
        PrepareAndEvaluate(self, delta, true);
    WriteAndIK(self, delta, true);
}

// One renderer going out of view does not hide the Animator while another is still visible. An
// empty list gives false.
void Animator::RecomputeVisibility()
{
    bool visible = false;
    for (const Renderer* renderer : m_Renderers)
        visible = visible || renderer->IsVisible();
    m_Visible = visible;
}

void RegisterAnimatorClass()
{
    RegisterClassOf<Animator>(&InitializeAnimatorClass, nullptr, &CleanupAnimatorClass);
}
