#pragma once
#include <cstdint>

class Animator;
class AnimatorControllerPlayable;

// What the state machines and the message sending ask of a controller playable while they run: whether it
// still holds its controller memory (it is valid only then), whether it has behaviours, their instance IDs
// and the controller's lookup of the behaviours listed for a state or sub-state-machine.
class IStateMachineBehaviourSender
{
public:
    virtual bool HasControllerMemory() const = 0;
    virtual bool HasBehaviours() const = 0;
    virtual const int32_t* GetBehaviourInstanceIDs(uint32_t& count) const = 0;
    // The behaviour indices listed for the key (a state's third ID or a sub-state-machine's ID, and the
    // layer); null and a count of 0 for an unknown key.
    virtual const uint32_t* FindBehaviourIndices(uint32_t id, int32_t layerIndex, uint32_t& count) const = 0;

protected:
    ~IStateMachineBehaviourSender() = default;
};

// The Animator that bound a controller playable, the playable and its sender part.
struct StateMachineBehaviourSender
{
    Animator* animator = nullptr;
    AnimatorControllerPlayable* playable = nullptr;
    IStateMachineBehaviourSender* sender = nullptr;
};

// Whether the controller playable still holds its controller memory.
inline bool IsSenderValid(const StateMachineBehaviourSender& sender)
{
    return sender.sender != nullptr && sender.sender->HasControllerMemory();
}
