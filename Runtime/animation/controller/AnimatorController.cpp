/*
 * Holds an animator controller's data, checks it when it is read and hands it out to the users
 * playing it. Transfer fills the constant blob in m_Allocator and the vectors of references, and
 * drops the lot if a check fails. AwakeFromLoad then derives the clip bindings and override pairs
 * from them, so the getters for those have nothing current to give before an awake. Resetting
 * m_Allocator ends the life of the whole blob, so m_Controller is cleared or replaced beside each
 * reset. Bindings come from a second allocator and are released on their own, through
 * ReleaseClipSet.
 */
#include "Runtime/animation/controller/AnimatorController.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/animation/animator/ClipSetBindings.h"
#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/controller/ControllerConstantChecks.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <type_traits>

namespace
{
// A stored blob size is a hint for one first block; a damaged one must not ask for more than this.
constexpr uint32_t kLargestReservedControllerSize = 64u << 20;
// SetControllerConstant must use the same alignment for measuring and for copying, or the stored
// size would not describe the copy.
constexpr size_t kControllerAlignment = 8;

// Each parameter driven by a curve of the Animator's own values (a float binding of the Animator class
// whose attribute is the parameter's ID) maps to that value's position; every other parameter to -1.
void BindCurveDrivenParameters(ClipSetBindings& set, const vantor::ValueArrayConstant& parameters,
                               vantor::memory::Allocator& allocator)
{
    vantor::ClipBindingSet& clips = *set.m_AnimationSet;
    // A set that already has value bindings keeps them, so a repeated call allocates nothing.
    // Without parameters the array stays null and the count untouched.
    if (parameters.m_Count == 0 || clips.m_ValueBindings != nullptr)
        return;
    void* memory = allocator.Allocate(sizeof(int32_t) * parameters.m_Count, alignof(int32_t));
    if (memory == nullptr)
        return;
    clips.m_ValueBindings = static_cast<int32_t*>(memory);
    clips.m_ValueCount = parameters.m_Count;
    for (uint32_t i = 0; i < parameters.m_Count; ++i)
    {
        clips.m_ValueBindings[i] = -1;
        // The search does not stop at a match, so the last one wins: if bindings 0 and 2 both
        // qualify with attribute 7, the parameter with ID 7 maps to 2.
        for (uint64_t j = 0; j < set.m_FloatCount; ++j)
        {
            const CurveBinding& binding = set.m_FloatBindings[j];
            if (binding.classID == ClassID::Animator && binding.customType == 0 &&
                binding.attribute == parameters.m_ValueArray[i].m_ID)
                clips.m_ValueBindings[i] = static_cast<int32_t>(j);
        }
    }
}

void SendControllerMessage(void* owner, void* message)
{
    // The owner arrives as a bare pointer and must really point to an Object. Users that are not
    // components are skipped.
    Component* user = DynamicCast<Component>(static_cast<Object*>(owner));
    if (user == nullptr)
        return;
    MessageData data;
    SendMessageToComponent(user, *static_cast<const EngineMessage*>(message), data);
}
} // namespace

AnimatorController::AnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode)
{
}

AnimatorController::~AnimatorController()
{
    // Has to happen in the body, while m_BindingAllocator, a member, still exists.
    ReleaseClipSet();
}

vantor::ControllerConstant* AnimatorController::MakeRoot()
{
    // Relies on m_ControllerSize having been read first. A stored size of 10,000 reserves 10,000
    // bytes, while one of 4,000,000,000 reserves only 67,108,864.
    m_Allocator.Reserve(std::min(m_ControllerSize, kLargestReservedControllerSize));
    return vantor::AllocateBlobElements<vantor::ControllerConstant>(&m_Allocator, 1);
}

template <typename TransferFunction> void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    vantor::memory::ScopedTransferAllocator scope(&m_Allocator);
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    // The controller constant holds no object references: the reference visit passes it by.
    if constexpr (!std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
    {
        if constexpr (TransferFunction::IsReading())
        {
            // The reset invalidates the blob of an earlier read, so the root is replaced at once
            // and m_Controller never points into released memory.
            m_Allocator.Reset();
            m_Controller = MakeRoot();
        }
        if (m_Controller != nullptr)
            transfer.Transfer(*m_Controller, "m_Controller");
        else
        {
            // Without a constant, an empty one still passes through the transfer, so the fields
            // after it keep their place in the data. When reading, this happens if the root could
            // not be made, and the checks below then refuse the result.
            vantor::ControllerConstant standIn;
            transfer.Transfer(standIn, "m_Controller");
        }
    }
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Transfer(m_ClipOverrides, "m_ClipOverrides");
    transfer.Transfer(m_StateMachineBehaviours, "m_StateMachineBehaviours");
    transfer.Transfer(m_StateMachineBehaviourKeys, "m_StateMachineBehaviourKeys");
    if constexpr (TransferFunction::IsReading())
    {
        // The order matters: data cut short is ruled out before its contents are judged, and the
        // null check comes before the dereference. The behaviour keys are looked at last, and only
        // if the constant has no fault.
        const char* fault = nullptr;
        if (transfer.GetCachedReader().HasFailed())
            fault = "the data ends before the controller does";
        else if (m_Controller == nullptr)
            fault = "its constant could not be made";
        else if ((fault = vantor::FindControllerConstantFault(*m_Controller)) == nullptr)
            fault = FindBehaviourKeyFault();
        if (fault != nullptr)
            RefuseReadData(fault);
    }
}

OXLEN_DEFINE_TRANSFER(AnimatorController)

const char* AnimatorController::FindBehaviourKeyFault() const
{
    for (const StateMachineBehaviourKey& key : m_StateMachineBehaviourKeys)
    {
        for (uint32_t index : key.behaviourIndices)
        {
            // With two behaviours the indices 0 and 1 pass and 2 is refused. A key with an empty
            // list passes.
            if (index >= m_StateMachineBehaviours.size())
                return "a behaviour key names a behaviour the controller does not have";
        }
    }
    return nullptr;
}

// Leaves the controller as if it held no constant, which AwakeFromLoad copes with by building no
// clip set. The bindings of an earlier awake are not touched here; the next awake replaces them.
void AnimatorController::RefuseReadData(const char* reason)
{
    ErrorStringObject(Format("The controller '%s' could not be read: %s.", GetName(), reason).c_str(),
                      GetInstanceID());
    m_Controller = nullptr;
    m_ControllerSize = 0;
    m_Allocator.Reset();
    m_AnimationClips.clear();
    m_ClipOverrides.clear();
    m_StateMachineBehaviours.clear();
    m_StateMachineBehaviourKeys.clear();
}

// The source must not be this controller's own constant, because the reset comes before the copy.
// Bindings are not rebuilt until the next awake.
void AnimatorController::SetControllerConstant(const vantor::ControllerConstant& constant)
{
    auto& source = const_cast<vantor::ControllerConstant&>(constant);
    m_Allocator.Reset();
    m_ControllerSize = static_cast<uint32_t>(vantor::BlobSize(source, kControllerAlignment));
    m_Controller = vantor::CopyBlob(source, kControllerAlignment, m_Allocator);
}

void AnimatorController::ReleaseClipSet()
{
    DestroyClipSetBindings(m_ClipSet, m_BindingAllocator);
    m_ClipSet = nullptr;
}

void AnimatorController::TellUsers()
{
    GetUsers().SendToAll(&SendControllerMessage, &Messages::OnDidModifyAnimatorController);
}

// May run more than once, so everything derived earlier is thrown away before it is built again.
void AnimatorController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ReleaseClipSet();
    std::vector<AnimationClip*> clips;
    // No entry is left out, so a clip's position here equals its position in m_AnimationClips,
    // which the blend trees use as the clip index.
    clips.reserve(m_AnimationClips.size());
    for (const PPtr<AnimationClip>& clip : m_AnimationClips)
        clips.push_back(static_cast<AnimationClip*>(clip));
    if (m_Controller != nullptr)
        m_ClipSet =
            BuildClipSetBindings(clips.data(), static_cast<uint32_t>(clips.size()), m_BindingAllocator);
    // A clip set exists at this point only if the branch above built it, which needs a constant,
    // so m_Controller is not null here.
    if (m_ClipSet != nullptr && !m_Controller->m_Values.IsNull())
        BindCurveDrivenParameters(*m_ClipSet, *m_Controller->m_Values, m_BindingAllocator);
    m_OverridePairs.clear();
    for (const AnimationClipOverride& entry : m_ClipOverrides)
        m_OverridePairs.emplace_back(entry.originalClip.GetInstanceID(), entry.overrideClip.GetInstanceID());
    // Comes last so that users reacting to the message find the new bindings and override pairs in
    // place.
    TellUsers();
}

// Users are told while the data still exists, then forgotten, and only then are the bindings and
// the blob released.
void AnimatorController::CleanupBeforeDestroy()
{
    TellUsers();
    GetUsers().Clear();
    ReleaseClipSet();
    m_Controller = nullptr;
    m_Allocator.Reset();
    Super::CleanupBeforeDestroy();
}

const vantor::ClipBindingSet* AnimatorController::GetAnimationSetBindings() const
{
    return m_ClipSet != nullptr ? m_ClipSet->m_AnimationSet : nullptr;
}

dynamic_array<int32_t> AnimatorController::GetAnimationClips() const
{
    dynamic_array<int32_t> clips(kMemDynamicArray);
    for (const PPtr<AnimationClip>& clip : m_AnimationClips)
        clips.push_back(clip.GetInstanceID());
    return clips;
}

// The pointer holds until the next awake rebuilds the pairs. With no overrides it may or may not
// be null, so callers must go by the count.
const std::pair<int32_t, int32_t>* AnimatorController::GetAnimationClipOverrides(uint32_t& count) const
{
    count = static_cast<uint32_t>(m_OverridePairs.size());
    return m_OverridePairs.data();
}

dynamic_array<int32_t> AnimatorController::GetStateMachineBehaviourIDs() const
{
    dynamic_array<int32_t> ids(kMemDynamicArray);
    for (const PPtr<MonoBehaviour>& behaviour : m_StateMachineBehaviours)
        ids.push_back(behaviour.GetInstanceID());
    return ids;
}

// The first key matching both ID and layer wins. A match with an empty list gives a count of 0,
// just as no match does, so the count decides whether the pointer may be read.
const uint32_t* AnimatorController::FindStateMachineBehaviourIndices(uint32_t id, int32_t layerIndex,
                                                                     uint32_t& count) const
{
    for (const StateMachineBehaviourKey& key : m_StateMachineBehaviourKeys)
    {
        if (key.id == id && key.layerIndex == layerIndex)
        {
            count = static_cast<uint32_t>(key.behaviourIndices.size());
            return key.behaviourIndices.data();
        }
    }
    count = 0;
    return nullptr;
}

void RegisterAnimatorControllerClass()
{
    RegisterClassOf<AnimatorController>();
}
