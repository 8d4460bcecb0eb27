/*
 * Connects the animation library to the engine through one interface object. Creation and
 * destruction are handed to the engine as module callbacks, and the object exists between them.
 * Its methods forward bindings to the binding cache and skinning requests to the Animator, after
 * checking that the component really is one.
 */
#include "Runtime/animation/module/AnimationModule.h"

#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/binding/AnimationBindingCache.h"
#include "Runtime/animation/module/OptimizedSkinning.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"

namespace
{
VantorAnimation* s_VantorAnimation = nullptr;

// Fills the first of the three callback slots, as this module has nothing to do at that stage.
void NoAnimationWorkBeforeModuleCreation() {}
} // namespace

bool VantorAnimation::GetSkeletonIndices(Component& animator, const uint32_t* nameHashes, size_t count,
                                         uint16_t* indices)
{
    // The class ID check is what makes the downcast below valid; for another component the indices
    // are left unwritten.
    if (animator.GetClassID() != ClassID::Animator)
        return false;
    return GetSkeletonBoneIndices(static_cast<Animator&>(animator), nameHashes, count, indices);
}

void VantorAnimation::RegisterBinding(int32_t classID, int32_t customType, IAnimationBinding* binding)
{
    // The cache exists only between module creation and destruction; outside that time the request
    // is dropped.
    if (AnimationBindingCache* cache = GetAnimationBindingCache())
        cache->RegisterAnimationBinding(classID, customType, binding);
}

JobWaitHandle& VantorAnimation::GetAnimatorJobFence(Component& animator)
{
    if (animator.GetClassID() == ClassID::Animator)
        return static_cast<Animator&>(animator).GetJobFence();
    // A reference must be returned in every case, so components that are not Animators share this
    // one member handle.
    return m_NoFence;
}

void VantorAnimation::CalculateSkinMatrices(const AnimatorSkinJobData& data)
{
    if (data.animator != nullptr && data.animator->GetClassID() == ClassID::Animator)
        ComputeOptimizedSkinMatrices(data);
}

void VantorAnimation::UnregisterBinding(int32_t classID, int32_t customType)
{
    if (AnimationBindingCache* cache = GetAnimationBindingCache())
        cache->UnregisterAnimationBinding(classID, customType);
}

void RegisterAnimationModule()
{
    RegisterEngineModule(
        {&NoAnimationWorkBeforeModuleCreation, &CreateAnimationModule, &DestroyAnimationModule});
}

void UnregisterAnimationModule()
{
    UnregisterEngineModule(
        {&NoAnimationWorkBeforeModuleCreation, &CreateAnimationModule, &DestroyAnimationModule});
}

void CreateAnimationModule()
{
    if (s_VantorAnimation != nullptr)
        return;
    CreateAnimationBindingCache();
    s_VantorAnimation = OXLEN_NEW(VantorAnimation, kMemAnimation);
    SetVantorAnimation(s_VantorAnimation);
}

void DestroyAnimationModule()
{
    // The published pointer is cleared before the object is freed, so nobody can fetch a deleted
    // interface.
    SetVantorAnimation(nullptr);
    OXLEN_DELETE(s_VantorAnimation, kMemAnimation);
    s_VantorAnimation = nullptr;
    DestroyAnimationBindingCache();
}
