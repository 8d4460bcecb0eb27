#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/utility/UserList.h"
#include "Runtime/objects/NamedObject.h"

#include <cstdint>
#include <utility>

struct ClipSetBindings;

namespace vantor
{
struct ClipBindingSet;
struct ControllerConstant;
} // namespace vantor

// The asset an Animator plays (class 93): what its controller consists of, for a concrete controller class
// to answer. The base is abstract and is never produced; it keeps the users' list that Animators join while
// bound to it, so that the controller's change messages reach them. Its class initialisation declares the
// former field names of the controller constant's stored form.
class RuntimeAnimatorController : public NamedObject
{
    OXLEN_ABSTRACT_CLASS(RuntimeAnimatorController, NamedObject)

public:
    RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode)
        : NamedObject(label, mode), m_Users(this)
    {
    }

    // The controller constant blob, or null.
    virtual const vantor::ControllerConstant* GetControllerConstant() const = 0;
    // The bindings of the controller's clips to values, or null; an Animator binds nothing while it is null.
    virtual const vantor::ClipBindingSet* GetAnimationSetBindings() const = 0;
    // The instance IDs of the controller's animation clips.
    virtual dynamic_array<int32_t> GetAnimationClips() const = 0;
    // The value lists the animation set bindings were built with, which an Animator binds to its hierarchy;
    // null here.
    virtual const ClipSetBindings* GetClipSetBindings() const { return nullptr; }
    // The clips played in place of others, as (replaced clip, replacement clip) instance IDs; none here.
    virtual const std::pair<int32_t, int32_t>* GetAnimationClipOverrides(uint32_t& count) const
    {
        count = 0;
        return nullptr;
    }
    // The instance IDs of the controller's state machine behaviours; none here.
    virtual dynamic_array<int32_t> GetStateMachineBehaviourIDs() const
    {
        return dynamic_array<int32_t>(kMemAnimation);
    }
    // The behaviour indices (into those IDs) listed for a state's third ID or a sub-state-machine's ID on a
    // layer; none here.
    virtual const uint32_t* FindStateMachineBehaviourIndices(uint32_t id, int32_t layerIndex,
                                                             uint32_t& count) const
    {
        (void)id;
        (void)layerIndex;
        count = 0;
        return nullptr;
    }

    UserList& GetUsers() { return m_Users; }

private:
    UserList m_Users;
};

void RegisterRuntimeAnimatorControllerClass();
