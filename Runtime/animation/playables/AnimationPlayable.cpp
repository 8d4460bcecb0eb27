/*
 * Gives animation playables their default behaviour, which is to hand an operation on to the
 * connected inputs, and manages their identity, flags and destruction. A family tag tells them
 * apart from other nodes, so that GetAnimationInput can filter the ports and the recursions meet
 * only animation playables. Derived classes override single operations and call back into these
 * versions to keep the flags right and the recursion going. The memory and connection flags are
 * plain state that such overrides rely on.
 */
#include "Runtime/animation/playables/AnimationPlayable.h"

namespace
{
// The animation playables' family tag: its address marks them among a node's inputs.
constexpr char kAnimationPlayableFamily = 0;
} // namespace

AnimationPlayable::AnimationPlayable() : m_OwnAllocator(kMemAnimation)
{
    // FromPlayable recognises the node by this address, so a derived class that set another tag
    // would drop out of the recursions.
    SetFamilyTag(&kAnimationPlayableFamily);
}

bool AnimationPlayable::RunsWithoutScript() const
{
    return false;
}

void AnimationPlayable::ReleaseScriptHandle()
{
    // The call is virtual, so a derived playable frees its own evaluation memory here too.
    ReleaseMemory();
    Playable::ReleaseScriptHandle();
}

bool AnimationPlayable::SetInputConnection(Playable* input, int32_t port)
{
    // A refused connection returns before the flag is raised, so the flag stands for accepted
    // changes only.
    if (!Playable::SetInputConnection(input, port))
        return false;
    m_ConnectionsChanged = true;
    return true;
}

void AnimationPlayable::AllocateMemory(const vantor::AnimationPlayableEvaluationConstant&)
{
    m_MemoryAllocated = true;
}

void AnimationPlayable::ReleaseMemory()
{
    // Overrides test this flag to decide whether they have something to free, so they must call
    // this version after their own work.
    m_MemoryAllocated = false;
}

AnimationPlayable* AnimationPlayable::GetAnimationInput(size_t port) const
{
    // The port is not checked and must lie below the input count.
    Playable* input = GetPorts().inputs[port].input;
    // The marker is sorted out first, because FromPlayable reads the family tag of whatever
    // non-null pointer it gets.
    return IsRealPlayable(input) ? FromPlayable(input) : nullptr;
}

AnimationPlayable* AnimationPlayable::FromPlayable(Playable* playable)
{
    // Addresses are compared, not the characters behind them. The match is what justifies the
    // static_cast, which checks nothing itself.
    return playable != nullptr && playable->GetFamilyTag() == &kAnimationPlayableFamily
               ? static_cast<AnimationPlayable*>(playable)
               : nullptr;
}

namespace
{
// Calls the operation on every connected input, in input order.
template <typename Operation>
void ForEachAnimationInput(const AnimationPlayable& playable, Operation operation)
{
    // The operation receives the real port number, gaps included: with port 0 empty and port 1
    // connected it is called once, with port 1. The input weight can then be looked up by it.
    for (size_t port = 0; port < playable.GetInputCount(); ++port)
        if (AnimationPlayable* input = playable.GetAnimationInput(port))
            operation(*input, port);
}

// 1 ORed with the result code of the operation on every connected input.
template <typename Operation> int32_t ForwardParameter(const AnimationPlayable& playable, Operation operation)
{
    // Starting from 1 means a playable without inputs answers 1. Codes 0 and 2 from two inputs
    // give 1 | 0 | 2 = 3, so a set bit is never lost, but which input set it is.
    int32_t result = 1;
    ForEachAnimationInput(playable, [&](AnimationPlayable& input, size_t) { result |= operation(input); });
    return result;
}
} // namespace

void AnimationPlayable::Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                                 const vantor::AnimationPlayableEvaluationInput& input,
                                 vantor::AnimationPlayableEvaluationOutput& output)
{
    ForEachAnimationInput(*this,
                          [&](AnimationPlayable& node, size_t) { node.Evaluate(constant, input, output); });
}

void AnimationPlayable::CollectAnimationClips(dynamic_array<AnimationClip*>& clips)
{
    ForEachAnimationInput(*this, [&](AnimationPlayable& node, size_t) { node.CollectAnimationClips(clips); });
}

void AnimationPlayable::CapturePoses(const vantor::AnimationPlayableEvaluationConstant& constant,
                                     vantor::AnimationPlayableEvaluationOutput* output)
{
    // Since each node clears its own flag and then recurses, one call at the root resets the
    // connected graph, provided overrides end in this version.
    ClearConnectionsChanged();
    ForEachAnimationInput(*this,
                          [&](AnimationPlayable& node, size_t) { node.CapturePoses(constant, output); });
}

void AnimationPlayable::CollectAnimationEvents(dynamic_array<AnimationClipEventEntry>& events, float weight)
{
    // With an incoming weight of 0.5 and an input weight of 0.4, the input receives 0.2. Inputs of
    // weight 0 are visited too.
    ForEachAnimationInput(*this, [&](AnimationPlayable& node, size_t port)
                          { node.CollectAnimationEvents(events, GetInputWeightAt(port) * weight); });
}

void AnimationPlayable::CollectControllerPlayables(dynamic_array<AnimatorControllerPlayable*>& playables)
{
    ForEachAnimationInput(*this, [&](AnimationPlayable& node, size_t)
                          { node.CollectControllerPlayables(playables); });
}

void AnimationPlayable::CreateBehaviours(Animator& animator)
{
    ForEachAnimationInput(*this, [&](AnimationPlayable& node, size_t) { node.CreateBehaviours(animator); });
}

void AnimationPlayable::DestroyBehaviours()
{
    ForEachAnimationInput(*this, [](AnimationPlayable& node, size_t) { node.DestroyBehaviours(); });
}

bool AnimationPlayable::HasConnectionsChanged() const
{
    // The search doesn't stop at the first change found; the connected inputs are all asked.
    bool changed = m_ConnectionsChanged;
    ForEachAnimationInput(*this,
                          [&](AnimationPlayable& node, size_t) { changed |= node.HasConnectionsChanged(); });
    return changed;
}

void AnimationPlayable::InvalidateBindings()
{
    ForEachAnimationInput(*this, [](AnimationPlayable& node, size_t) { node.InvalidateBindings(); });
}

void AnimationPlayable::RegisterUsers(UserList& users)
{
    ForEachAnimationInput(*this, [&](AnimationPlayable& node, size_t) { node.RegisterUsers(users); });
}

int32_t AnimationPlayable::SetFloat(int32_t id, const float* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& node) { return node.SetFloat(id, value); });
}

int32_t AnimationPlayable::GetFloat(int32_t id, float* value)
{
    // The inputs share one result pointer, so if several write to it, the last in input order
    // decides the value.
    return ForwardParameter(*this, [&](AnimationPlayable& node) { return node.GetFloat(id, value); });
}

int32_t AnimationPlayable::SetInteger(int32_t id, int32_t value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& node) { return node.SetInteger(id, value); });
}

int32_t AnimationPlayable::GetInteger(int32_t id, int32_t* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& node) { return node.GetInteger(id, value); });
}

int32_t AnimationPlayable::SetBool(int32_t id, const bool* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& node) { return node.SetBool(id, value); });
}

int32_t AnimationPlayable::GetBool(int32_t id, bool* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& node) { return node.GetBool(id, value); });
}

int32_t AnimationPlayable::ResetTrigger(int32_t id)
{
    return ForwardParameter(*this, [&](AnimationPlayable& node) { return node.ResetTrigger(id); });
}

int32_t AnimationPlayable::SetTrigger(int32_t id)
{
    return ForwardParameter(*this, [&](AnimationPlayable& node) { return node.SetTrigger(id); });
}

const Object* AnimationPlayable::GetAsset() const
{
    return nullptr;
}

void AnimationPlayable::SetStateMessages(uint32_t) {}

void AnimationPlayable::DestroySubtree(vantor::memory::Allocator& allocator)
{
    // The inputs are reached through this playable's ports, so they must go before the playable
    // itself is destroyed.
    ForEachAnimationInput(*this, [&](AnimationPlayable& node, size_t) { node.DestroySubtree(allocator); });
    DestroySelf(allocator);
}

void AnimationPlayable::DestroySelf(vantor::memory::Allocator& allocator)
{
    // The destructor is virtual, so derived parts run first and can still return their memory to
    // the allocator in use. The object's own storage goes back only afterwards, and nothing may
    // touch the playable after that.
    this->~AnimationPlayable();
    allocator.Deallocate(this);
}

bool ConnectAnimationPlayables(AnimationPlayable* source, AnimationPlayable* destination, int32_t sourcePort,
                               int32_t destinationPort)
{
    // The flags are cleared after the attempt, because an accepted SetInputConnection raises the
    // flag and would undo an earlier clearing. They are cleared even when the connection fails.
    const bool connected = Connect(source, destination, sourcePort, destinationPort);
    if (source != nullptr)
        source->ClearConnectionsChanged();
    if (destination != nullptr)
        destination->ClearConnectionsChanged();
    return connected;
}

void DisconnectAnimationInput(AnimationPlayable* destination, int32_t port)
{
    DisconnectInput(destination, port);
    if (destination != nullptr)
        destination->ClearConnectionsChanged();
}
