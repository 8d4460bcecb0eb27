#pragma once
#include "VantorClipTestSupport.h"

#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/controller/RuntimeAnimatorController.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/controller/ControllerConstant.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <cstdint>
#include <utility>
#include <vector>

// A concrete controller for the tests: it hands out the constant, the clip binding set, the clip overrides
// and the state machine behaviours' instance IDs the test gives it. No class of the engine makes a
// controller constant, so none is registered by the player.
class TestAnimatorController : public RuntimeAnimatorController
{
    OXLEN_CLASS_WITH_ID(TestAnimatorController, RuntimeAnimatorController, 316, false)

public:
    TestAnimatorController(MemoryLabel label, ObjectCreationMode mode)
        : RuntimeAnimatorController(label, mode)
    {
    }

    const vantor::ControllerConstant* GetControllerConstant() const override { return m_Constant; }
    const vantor::ClipBindingSet* GetAnimationSetBindings() const override { return m_Bindings; }
    // The instance IDs of the binding set's clips, in entry order.
    dynamic_array<int32_t> GetAnimationClips() const override
    {
        dynamic_array<int32_t> clips(kMemDynamicArray);
        for (uint32_t i = 0; m_Bindings != nullptr && i < m_Bindings->m_ClipCount; ++i)
        {
            if (m_Bindings->m_Clips[i].m_Clip != nullptr)
                clips.push_back(m_Bindings->m_Clips[i].m_Clip->GetInstanceID());
        }
        return clips;
    }

    const std::pair<int32_t, int32_t>* GetAnimationClipOverrides(uint32_t& count) const override
    {
        count = static_cast<uint32_t>(m_ClipOverrides.size());
        return m_ClipOverrides.data();
    }
    dynamic_array<int32_t> GetStateMachineBehaviourIDs() const override
    {
        dynamic_array<int32_t> ids(kMemDynamicArray);
        for (int32_t id : m_BehaviourIDs)
            ids.push_back(id);
        return ids;
    }
    const uint32_t* FindStateMachineBehaviourIndices(uint32_t id, int32_t layerIndex,
                                                     uint32_t& count) const override
    {
        for (const BehaviourKey& key : m_BehaviourKeys)
        {
            if (key.id == id && key.layer == layerIndex)
            {
                count = static_cast<uint32_t>(key.indices.size());
                return key.indices.data();
            }
        }
        count = 0;
        return nullptr;
    }

    void SetControllerConstant(const vantor::ControllerConstant* constant) { m_Constant = constant; }
    void SetAnimationSetBindings(const vantor::ClipBindingSet* bindings) { m_Bindings = bindings; }

    // (replaced clip instance ID, replacement clip instance ID) pairs.
    std::vector<std::pair<int32_t, int32_t>>& GetClipOverrides() { return m_ClipOverrides; }
    std::vector<int32_t>& GetBehaviourInstanceIDs() { return m_BehaviourIDs; }
    // The behaviours (indices into the instance IDs) of a state's third ID or a sub-state-machine's ID.
    struct BehaviourKey
    {
        uint32_t id = 0;
        int32_t layer = 0;
        std::vector<uint32_t> indices;
    };
    std::vector<BehaviourKey>& GetBehaviourKeys() { return m_BehaviourKeys; }

private:
    const vantor::ControllerConstant* m_Constant = nullptr;
    const vantor::ClipBindingSet* m_Bindings = nullptr;
    std::vector<std::pair<int32_t, int32_t>> m_ClipOverrides;
    std::vector<int32_t> m_BehaviourIDs;
    std::vector<BehaviourKey> m_BehaviourKeys;
};

// The controller base and the test controller; the object model's and the clip's classes come from the
// caller's set.
inline void RegisterTestAnimatorControllerClasses()
{
    RegisterRuntimeAnimatorControllerClass();
    RegisterClassOf<TestAnimatorController>();
}

// A clip whose compiled constant spans [start, stop] (one constant curve), read from its stored form as the
// engine reads one.
inline AnimationClip* MakeTimedClip(float start, float stop)
{
    AnimationClip* clip = Produce<AnimationClip>();
    std::vector<uint8_t> bytes = WriteToBytes(*clip);
    vantor::ClipMuscleConstant standIn;
    ClipBindingConstant none;
    bytes.resize(bytes.size() - (4 + WriteToBytes(standIn).size() + WriteToBytes(none).size()));
    bytes.insert(bytes.end(), 4, 0);
    vantor::memory::ChainedAllocator chain(4096);
    TestClipCurves curves;
    curves.constants = {0.0f};
    vantor::ClipMuscleConstant& constant = *MakeClipConstant(curves, {{0.0f, 0.0f}}, {}, chain);
    constant.m_StartTime = start;
    constant.m_StopTime = stop;
    for (const std::vector<uint8_t>& part : {WriteToBytes(constant), WriteToBytes(none)})
        bytes.insert(bytes.end(), part.begin(), part.end());
    ReadFromBytes<StreamReadTransfer>(*clip, bytes);
    return clip;
}
