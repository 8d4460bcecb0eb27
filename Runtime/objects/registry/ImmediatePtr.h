#pragma once
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <cstdint>

// A reference to an object of class T held as a pointer: stored like a PPtr, but resolved to the object at
// once when it is read, so that following it needs no lookup (a game object's components, a component's
// game object, a transform's parent and children).
template <typename T> class ImmediatePtr
{
public:
    ImmediatePtr() = default;
    ImmediatePtr(T* object) : m_Object(object) {}

    ImmediatePtr& operator=(T* object)
    {
        m_Object = object;
        return *this;
    }

    T* Get() const { return m_Object; }
    operator T*() const { return m_Object; }
    T* operator->() const { return m_Object; }

    // 0 for no object.
    int32_t GetInstanceID() const { return m_Object != nullptr ? m_Object->GetInstanceID() : 0; }
    // Resolves the ID at once (through the loading thread's find-or-load when read there); null when it
    // gives no object of class T.
    void SetInstanceID(int32_t instanceID, bool fromLoadingThread)
    {
        m_Object = DynamicCast<T>(ResolveInstanceID(instanceID, fromLoadingThread));
    }

private:
    T* m_Object = nullptr;
};
