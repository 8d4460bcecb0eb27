#pragma once
#include "Runtime/objects/modules/AnimationInterface.h"

// The animation module's interface object: its custom bindings go to the binding cache; the skeleton
// indices, the job fence and the skin matrices of a skinned mesh come from the optimised `Animator` above it
// (OptimizedSkinning.h).
class VantorAnimation final : public IAnimation
{
public:
    bool GetSkeletonIndices(Component& animator, const uint32_t* nameHashes, size_t count,
                            uint16_t* indices) override;
    void RegisterBinding(int32_t classID, int32_t customType, IAnimationBinding* binding) override;
    JobWaitHandle& GetAnimatorJobFence(Component& animator) override;
    void CalculateSkinMatrices(const AnimatorSkinJobData& data) override;
    void UnregisterBinding(int32_t classID, int32_t customType) override;

private:
    JobWaitHandle m_NoFence;
};

// The module's registration in the engine's module lists: its creation, its destruction, and no work before
// the modules are created.
void RegisterAnimationModule();
// The reverse: the module's functions leave the lists.
void UnregisterAnimationModule();
// Makes the binding cache, then the interface object, and makes it current (SetVantorAnimation): the classes
// initialise after the modules are created, so their bindings find both.
void CreateAnimationModule();
// Frees the interface object, clears the current one and frees the binding cache (the classes have been
// cleaned up by then).
void DestroyAnimationModule();
