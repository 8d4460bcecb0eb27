#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Color.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cmath>
#include <type_traits>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// The assignment behind the package's property setters: the field takes the new value only when it differs
// from the current one, and the answer says whether it did, so that the caller marks itself dirty only on a
// real change. The generic forms are C++ templates; the class is registered with its colour form.
struct SetPropertyUtility : ScriptingObject
{
    // Plain float comparison of the four channels: a colour with a NaN channel always counts as changed.
    static bool SetColor(OxlenEngine::Color& currentValue, OxlenEngine::Color newValue)
    {
        if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
            currentValue.a == newValue.a)
            return false;
        currentValue = newValue;
        return true;
    }

    // Value types by their Equals: floats equal when both are NaN or compare equal (so +0 and -0 are
    // equal), Booleans, integers, characters and enumerations by value, records by their own operator==.
    template <typename T> static bool SetStruct(T& currentValue, T newValue)
    {
        if (StructEquals(currentValue, newValue))
            return false;
        currentValue = newValue;
        return true;
    }

    // References: both null is no change; a non-null current value compares by its own equality (an engine
    // object's by the engine's object equality); a null current value always takes a non-null one.
    template <typename T> static bool SetClass(T*& currentValue, T* newValue)
    {
        if (currentValue == nullptr && newValue == nullptr)
            return false;
        if (currentValue != nullptr && ClassEquals(currentValue, newValue))
            return false;
        currentValue = newValue;
        return true;
    }

private:
    template <typename T> static bool StructEquals(const T& lhs, const T& rhs)
    {
        if constexpr (std::is_floating_point_v<T>)
            return (std::isnan(lhs) && std::isnan(rhs)) || lhs == rhs;
        else
            return lhs == rhs;
    }

    template <typename T> static bool ClassEquals(T* currentValue, T* newValue)
    {
        if constexpr (std::is_base_of_v<OxlenEngine::Object, T>)
            return currentValue->Equals(newValue);
        else
            return currentValue == newValue;
    }
};

void RegisterSetPropertyUtility(script_runtime::ImageBuilder& image);
} // namespace UIPackage
