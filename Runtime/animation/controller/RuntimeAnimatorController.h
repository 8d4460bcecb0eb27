#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/utility/UserList.h"
#include "Runtime/objects/NamedObject.h"

#include <cstdint>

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

    UserList& GetUsers() { return m_Users; }

private:
    UserList m_Users;
};

void RegisterRuntimeAnimatorControllerClass();
