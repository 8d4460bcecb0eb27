#pragma once
#include "Runtime/animation/playables/AnimationClipEventEntry.h"
#include "Runtime/animation/vantor/avatar/EvaluationRecords.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/director/graph/Playable.h"
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>
#include <new>
#include <utility>

class AnimationClip;
class Object;
class Animator;
class AnimatorControllerPlayable;
class AnimationClipPlayable;
class UserList;

// The base of every playable that produces animation. Its operations bind, evaluate and inspect a graph of
// animation playables; by default each one recurses into the connected inputs (in input order), so that a
// plain animation playable passes everything through. Animation playables always run their prepare step on
// the main thread (the controller playable steps its state machines there).
class AnimationPlayable : public Playable
{
public:
    AnimationPlayable();

    // Never: a graph holding animation playables is prepared on the main thread.
    bool RunsWithoutScript() const override;
    // Releases the evaluation memory (ReleaseMemory), then the script handle.
    void ReleaseScriptHandle() final;
    // The Playable connection, then the connections-changed flag is set.
    bool SetInputConnection(Playable* input, int32_t port) override;

    // Makes the playable's evaluation memory for the Animator's binding; sets the memory-allocated flag.
    virtual void AllocateMemory(const vantor::AnimationPlayableEvaluationConstant& constant);
    // Frees what AllocateMemory made and clears the memory-allocated flag.
    virtual void ReleaseMemory();
    // Every connected input, in input order, into the same output (a later input overwrites what it writes).
    virtual void Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                          const vantor::AnimationPlayableEvaluationInput& input,
                          vantor::AnimationPlayableEvaluationOutput& output);
    virtual void CollectAnimationClips(dynamic_array<AnimationClip*>& clips);
    // Clears the connections-changed flag and recurses; output is null at the graph's root.
    virtual void CapturePoses(const vantor::AnimationPlayableEvaluationConstant& constant,
                              vantor::AnimationPlayableEvaluationOutput* output);
    // Recurses with each input's weight times the weight: a clip collects the product along its path.
    virtual void CollectAnimationEvents(dynamic_array<AnimationClipEventEntry>& events, float weight);
    virtual void CollectControllerPlayables(dynamic_array<AnimatorControllerPlayable*>& playables);
    virtual void CreateBehaviours(Animator& animator);
    virtual void DestroyBehaviours();
    // The own flag ORed with every connected input's answer.
    virtual bool HasConnectionsChanged() const;
    virtual void InvalidateBindings();
    virtual void RegisterUsers(UserList& users);

    // Parameter access, forwarded to every connected input: 1 ORed with each input's result code.
    virtual int32_t SetFloat(int32_t id, const float* value);
    virtual int32_t GetFloat(int32_t id, float* value);
    virtual int32_t SetInteger(int32_t id, int32_t value);
    virtual int32_t GetInteger(int32_t id, int32_t* value);
    virtual int32_t SetBool(int32_t id, const bool* value);
    virtual int32_t GetBool(int32_t id, bool* value);
    virtual int32_t ResetTrigger(int32_t id);
    virtual int32_t SetTrigger(int32_t id);

    // Null; the clip playable answers its clip.
    virtual const Object* GetAsset() const;
    // This playable when it is a clip playable, else null.
    virtual AnimationClipPlayable* AsClipPlayable() { return nullptr; }
    // Nothing; the clip playable keeps the state machine messages due for its state.
    virtual void SetStateMessages(uint32_t messages);

    // The connected inputs' subtrees first, then this playable, each returned to the allocator it came from.
    virtual void DestroySubtree(vantor::memory::Allocator& allocator);
    // Runs the destructor and returns the memory to the allocator.
    virtual void DestroySelf(vantor::memory::Allocator& allocator);

    // The allocator the playable takes its evaluation memory from from now on (by default its own one on the
    // heap); a graph hands its nodes its arena before their memory is made. It must outlive that memory.
    void UseAllocator(vantor::memory::Allocator& allocator) { m_Allocator = &allocator; }

    bool IsMemoryAllocated() const { return m_MemoryAllocated; }
    bool GetConnectionsChanged() const { return m_ConnectionsChanged; }
    // Stores only when set: the evaluation job clears the flags of a graph the main thread steps, and a store
    // of an unchanged value would still take the playable's memory away from the other thread's cache.
    void ClearConnectionsChanged()
    {
        if (m_ConnectionsChanged)
            m_ConnectionsChanged = false;
    }
    bool GetCaptureFlag() const { return m_Capture; }
    void SetCaptureFlag(bool capture) { m_Capture = capture; }

    // The input at the port when it is an animation playable, else null (an empty port, the player output
    // marker or another kind of node).
    AnimationPlayable* GetAnimationInput(size_t port) const;
    // The node as an animation playable; null for any other node.
    static AnimationPlayable* FromPlayable(Playable* playable);
    size_t GetInputCount() const { return GetPorts().inputs.size(); }
    float GetInputWeightAt(size_t port) const { return GetPorts().inputs[port].weight; }

protected:
    vantor::memory::Allocator& GetAllocator() { return *m_Allocator; }

private:
    bool m_ConnectionsChanged = false;
    vantor::memory::VantorAllocator m_OwnAllocator;
    // Where the evaluation memory comes from: the own allocator, or the arena of the graph the node is in.
    vantor::memory::Allocator* m_Allocator = &m_OwnAllocator;
    bool m_MemoryAllocated = false;
    bool m_Capture = false;
};

// A playable of type T made in the allocator's memory; DestroySelf or DestroySubtree with the same allocator
// frees it. Null when the allocator refuses.
template <typename T, typename... Arguments>
T* NewAnimationPlayable(vantor::memory::Allocator& allocator, Arguments&&... arguments)
{
    void* memory = allocator.Allocate(sizeof(T), alignof(T));
    return memory == nullptr ? nullptr : new (memory) T(std::forward<Arguments>(arguments)...);
}

// The Playable connection (destination port -1 appends), then both playables' connections-changed flags are
// cleared.
bool ConnectAnimationPlayables(AnimationPlayable* source, AnimationPlayable* destination, int32_t sourcePort,
                               int32_t destinationPort);
// The Playable disconnection, then the destination's connections-changed flag is cleared.
void DisconnectAnimationInput(AnimationPlayable* destination, int32_t port);
