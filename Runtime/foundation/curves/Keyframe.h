#pragma once
#include "Runtime/foundation/curves/CurveValueTraits.h"

#include <type_traits>

// One key of a curve: the value at a time with the slopes arriving at it and leaving it. An outSlope or
// inSlope of +infinity makes the segment hold the left key's value.
template <class T> struct KeyframeTpl
{
    float time = 0.0f;
    T value = CurveValueTraits<T>::Zero();
    T inSlope = CurveValueTraits<T>::Zero();
    T outSlope = CurveValueTraits<T>::Zero();

    KeyframeTpl() = default;
    KeyframeTpl(float inTime, const T& inValue) : time(inTime), value(inValue) {}
    KeyframeTpl(float inTime, const T& inValue, const T& inInSlope, const T& inOutSlope)
        : time(inTime), value(inValue), inSlope(inInSlope), outSlope(inOutSlope)
    {
    }

    // Only the float curve's keys are serialized.
    static const char* GetTypeString() requires std::is_same_v<T, float> { return "Keyframe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) requires std::is_same_v<T, float>
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

using Keyframe = KeyframeTpl<float>;
