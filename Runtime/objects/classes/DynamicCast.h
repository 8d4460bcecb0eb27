#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassDerivation.h"

#include <type_traits>

// The object as a T when its class ID (flags bits 21-31) derives from T's; null otherwise and for null.
template <typename T> T* DynamicCast(Object* object)
{
    if constexpr (std::is_same_v<T, Object>)
        return object;
    else
    {
        if (object == nullptr || !IsDerivedFrom(object->GetClassID(), T::kClassID))
            return nullptr;
        return static_cast<T*>(object);
    }
}
