#pragma once
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/controller/RuntimeAnimatorController.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <utility>
#include <vector>

class MonoBehaviour;
struct ClipSetBindings;

// A clip played in place of another wherever the controller's states name it.
struct AnimationClipOverride
{
    static const char* GetTypeString() { return "AnimationClipOverride"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(originalClip, "m_OriginalClip");
        transfer.Transfer(overrideClip, "m_OverrideClip");
    }

    PPtr<AnimationClip> originalClip;
    PPtr<AnimationClip> overrideClip;
};

// The state machine behaviours of one state (its third ID) or sub-state-machine (its ID) on a layer, as
// indices into the controller's behaviours.
struct StateMachineBehaviourKey
{
    static const char* GetTypeString() { return "StateMachineBehaviourKey"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(id, "m_ID");
        transfer.Transfer(layerIndex, "m_LayerIndex");
        transfer.Transfer(behaviourIndices, "m_BehaviourIndices");
    }

    uint32_t id = 0;
    int32_t layerIndex = 0;
    std::vector<uint32_t> behaviourIndices;
};

// The animator controller asset (class 91): a controller constant blob in a chained allocator of its own,
// the clips its blend trees index, the clip overrides and the state machine behaviours with the lookup of
// the behaviours of a state or sub-state-machine. Awake builds the bindings of its clips to values, which
// every Animator playing it shares, and tells its users that it changed.
//
// Stored form, after the named object's part: "m_ControllerSize" (the blob's byte size), "m_Controller"
// (the controller constant), "m_AnimationClips", "m_ClipOverrides" (each "m_OriginalClip",
// "m_OverrideClip"), "m_StateMachineBehaviours" and "m_StateMachineBehaviourKeys" (each "m_ID",
// "m_LayerIndex", "m_BehaviourIndices"). A read whose data ends early, whose constant would make the runtime
// read outside its records or whose behaviour keys name behaviours the controller does not have is refused
// with an error naming the controller, which then keeps nothing.
class AnimatorController : public RuntimeAnimatorController
{
    OXLEN_CLASS(AnimatorController, RuntimeAnimatorController)

public:
    static constexpr size_t kBlockSize = 4096;

    AnimatorController(MemoryLabel label, ObjectCreationMode mode);
    ~AnimatorController() override;
    OXLEN_DECLARE_TRANSFER

    // Builds the clips' bindings and the override pairs, then tells every user.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CleanupBeforeDestroy() override;

    const vantor::ControllerConstant* GetControllerConstant() const override { return m_Controller; }
    const vantor::ClipBindingSet* GetAnimationSetBindings() const override;
    const ClipSetBindings* GetClipSetBindings() const override { return m_ClipSet; }
    dynamic_array<int32_t> GetAnimationClips() const override;
    const std::pair<int32_t, int32_t>* GetAnimationClipOverrides(uint32_t& count) const override;
    dynamic_array<int32_t> GetStateMachineBehaviourIDs() const override;
    const uint32_t* FindStateMachineBehaviourIndices(uint32_t id, int32_t layerIndex,
                                                     uint32_t& count) const override;

    // What the data folder builder and the tests fill before writing or awaking the controller. The
    // constant is copied into the controller's own allocator.
    void SetControllerConstant(const vantor::ControllerConstant& constant);
    std::vector<PPtr<AnimationClip>>& GetClips() { return m_AnimationClips; }
    std::vector<AnimationClipOverride>& GetClipOverrides() { return m_ClipOverrides; }
    std::vector<PPtr<MonoBehaviour>>& GetBehaviours() { return m_StateMachineBehaviours; }
    std::vector<StateMachineBehaviourKey>& GetBehaviourKeys() { return m_StateMachineBehaviourKeys; }

private:
    vantor::ControllerConstant* MakeRoot();
    void RefuseReadData(const char* reason);
    const char* FindBehaviourKeyFault() const;
    void ReleaseClipSet();
    void TellUsers();

    vantor::memory::ChainedAllocator m_Allocator{kBlockSize};
    vantor::ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    std::vector<PPtr<AnimationClip>> m_AnimationClips;
    std::vector<AnimationClipOverride> m_ClipOverrides;
    std::vector<PPtr<MonoBehaviour>> m_StateMachineBehaviours;
    std::vector<StateMachineBehaviourKey> m_StateMachineBehaviourKeys;

    // Built at awake.
    vantor::memory::VantorAllocator m_BindingAllocator{kMemAnimation};
    ClipSetBindings* m_ClipSet = nullptr;
    std::vector<std::pair<int32_t, int32_t>> m_OverridePairs;
};

void RegisterAnimatorControllerClass();
