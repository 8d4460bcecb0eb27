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
};

void RegisterTrackedReference(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
