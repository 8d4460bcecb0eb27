/*
 * Compares script references by the native pointer they hold and registers their class for
 * scripts. Equality treats a null reference and one whose pointer is 0 as the same, and Equals
 * goes through that same operator so the two agree.
 */
#include "script_api/objects/TrackedReference.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"

namespace OxlenEngine
{
bool TrackedReference::op_Equality(TrackedReference* x, TrackedReference* y)
{
    // Both-null must come first: each later branch can then read the pointer of the side known to
    // be present.
    if (x == nullptr && y == nullptr)
        return true;
    if (x == nullptr)
        return y->m_Ptr == 0;
    if (y == nullptr)
        return x->m_Ptr == 0;
    return x->m_Ptr == y->m_Ptr;
}

bool TrackedReference::Equals(ScriptingObject* o)
{
    // The class check guards the static_cast below. An object of another class is compared as
    // null, so the result then depends on whether this pointer is 0.
    const bool isReference = o != nullptr && script_runtime::IsSubclassOf(
                                                 o->GetClass(), script_runtime::ClassOf<TrackedReference>());
    auto* other = isReference ? static_cast<TrackedReference*>(o) : nullptr;
    return op_Equality(other, this);
}

int32_t TrackedReference::GetHashCode()
{
    // With 64-bit pointers only the low 32 bits remain: 0x100000010 hashes to 16, as does 0x10.
    // Equal pointers give equal hashes, but equal hashes don't prove equal pointers.
    return static_cast<int32_t>(m_Ptr);
}

void RegisterTrackedReference(script_runtime::ImageBuilder& image)
{
    // Family access opens the field to derived script classes. The virtual flag lets calls made
    // through the base object class reach Equals and GetHashCode.
    image.Class<TrackedReference, ScriptingObject>("OxlenEngine", "TrackedReference")
        .Field<&TrackedReference::m_Ptr>("m_Ptr", kFieldAttributeFamily)
        .Method<&TrackedReference::op_Equality>("op_Equality",
                                                kMethodAttributePublic | kMethodAttributeSpecialName)
        .Method<&TrackedReference::Equals>("Equals", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&TrackedReference::GetHashCode>("GetHashCode",
                                                kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace OxlenEngine
