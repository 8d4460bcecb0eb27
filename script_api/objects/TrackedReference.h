#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A script object referring to a native object it does not own, by the native pointer alone.
struct TrackedReference : ScriptingObject
{
    intptr_t m_Ptr;

    // Both null; one null and the other's pointer 0; or both pointers equal.
    static bool op_Equality(TrackedReference* x, TrackedReference* y);
    // op_Equality with the other object when it is a tracked reference, else with null.
    bool Equals(ScriptingObject* o);
    // The pointer as a 32-bit integer.
    int32_t GetHashCode();

    // The native form of a reference is its pointer alone: copied out (0 for a null reference), copied back
    // in; a marshalled reference holds nothing to clean up.
    static intptr_t ToNative(const TrackedReference* reference)
    {
        return reference != nullptr ? reference->m_Ptr : 0;
    }
    void FromNative(intptr_t pointer) { m_Ptr = pointer; }
};

void RegisterTrackedReference(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
