#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <cstdint>

// The typed dereference: the object of the ID when it is a T, else null.
template <typename T> T* DereferencePPtr(int32_t instanceID)
{
    return DynamicCast<T>(DereferencePPtr(instanceID));
}

// A reference to an object of class T, held in memory as its instance ID alone. Dereferencing looks the
// ID up in the registry (loading an object of a serialized file when needed), so a destroyed object is
// never reached through it.
template <typename T> class PPtr
{
public:
    PPtr() = default;
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }

    operator T*() const { return DereferencePPtr<T>(m_InstanceID); }
    T* operator->() const { return DereferencePPtr<T>(m_InstanceID); }

private:
    int32_t m_InstanceID = 0;
};
