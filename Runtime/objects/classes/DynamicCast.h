#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassDerivation.h"

#include <cstddef>
#include <type_traits>

// The object as a T when its class ID (flags bits 21-31) derives from T's; null otherwise and for null. The
// engine casts its objects with it, never with dynamic_cast (docs/decisions.md, "Class IDs").
template <typename T> T* DynamicCast(Object* object)
{
    static_assert(kHasClassID<T>,
                  "a class without a class ID of its own cannot be told from its base's objects");
    if constexpr (std::is_same_v<T, Object>)
        return object;
    else
    {
        if (object == nullptr || !IsDerivedFrom(object->GetClassID(), T::kClassID))
            return nullptr;
        return static_cast<T*>(object);
    }
}

// The const form: the object as a const T, or null.
template <typename T> const T* DynamicCast(const Object* object)
{
    return DynamicCast<T>(const_cast<Object*>(object));
}

// No object: null.
template <typename T> T* DynamicCast(std::nullptr_t)
{
    return nullptr;
}
