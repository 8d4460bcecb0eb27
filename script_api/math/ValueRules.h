#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

// The rules the script API's value types share: hashes over bit patterns, Equals of boxed values, the
// index error, texts, and the copies that cross to the engine's own records of the same layout.
namespace OxlenEngine
{
// The float's bit pattern as a signed 32-bit integer.
inline int32_t FloatBits(float value)
{
    return std::bit_cast<int32_t>(value);
}

// A wrapping 32-bit left shift and an arithmetic right shift of the signed value.
inline int32_t ShiftLeft(int32_t value, int bits)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value) << bits);
}
inline int32_t ShiftRight(int32_t value, int bits)
{
    return value >> bits;
}

// The hash of up to four components: h0 ^ (h1 << 2) ^ (h2 >> 2) ^ (h3 >> 1).
inline int32_t CombineHashes(int32_t h0, int32_t h1)
{
    return h0 ^ ShiftLeft(h1, 2);
}
inline int32_t CombineHashes(int32_t h0, int32_t h1, int32_t h2)
{
    return CombineHashes(h0, h1) ^ ShiftRight(h2, 2);
}
inline int32_t CombineHashes(int32_t h0, int32_t h1, int32_t h2, int32_t h3)
{
    return CombineHashes(h0, h1, h2) ^ ShiftRight(h3, 1);
}

// Float Equals: == or both NaN.
inline bool FloatEquals(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The boxed value when the object boxes exactly T; false for null or any other class.
template <typename T> bool UnboxExactly(ScriptingObject* boxed, T& value)
{
    if (boxed == nullptr || boxed->GetClass() != script_runtime::ClassOf<T>())
        return false;
    value = script_runtime::Unbox<T>(boxed);
    return true;
}

// Raises System.IndexOutOfRangeException with the message; the caller writes nothing.
[[noreturn]] inline void RaiseIndexOutOfRange(const char* message)
{
    script_runtime::RaiseCoreException("System", "IndexOutOfRangeException", message);
}

inline ScriptingString* NewScriptString(const std::string& text)
{
    return script_runtime::NewStringFromUtf8(text.c_str(), text.size());
}

// Float i of a record made only of floats (its fields in order, four bytes apart).
inline float ReadFloatAt(const void* record, int index)
{
    float value;
    std::memcpy(&value, static_cast<const char*>(record) + index * sizeof(float), sizeof(float));
    return value;
}
inline void WriteFloatAt(void* record, int index, float value)
{
    std::memcpy(static_cast<char*>(record) + index * sizeof(float), &value, sizeof(float));
}

// A copy of a value as the engine's record of the same layout (and back).
template <typename To, typename From> To CopyAs(const From& value)
{
    static_assert(sizeof(To) == sizeof(From), "the two records share one layout");
    return std::bit_cast<To>(value);
}
} // namespace OxlenEngine

namespace OxlenEngine
{
// A vector is normalised only when its length is strictly above this.
inline constexpr float kNormalizeThreshold = 1e-5f;
// Vectors are equal when their squared distance is below this (1e-5 squared in single precision).
inline constexpr float kEqualityTolerance = 9.99999944e-11f;
// Two rotations differ when their dot product is at most this.
inline constexpr float kQuaternionSameness = 0.999999f;
// The script API's own angle factors (the engine's differ in the last place).
inline constexpr float kScriptDeg2Rad = 0.017453292f;
inline constexpr float kScriptRad2Deg = 57.29578f;
} // namespace OxlenEngine

namespace OxlenEngine
{
// The text of four components, shared by Vector4 and Quaternion.
inline constexpr const char* kFourComponentFormat = "({0}, {1}, {2}, {3})";
} // namespace OxlenEngine
