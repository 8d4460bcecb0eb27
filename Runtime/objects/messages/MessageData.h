#pragma once
#include "Runtime/objects/messages/EngineMessage.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

struct ScriptingObject;

// What a sender passes with a message: the parameter kind, a 64-bit value (an integer, a boolean held as
// an integer, a float or a pointer) and, for kind 100003, a script object.
struct MessageData
{
    int32_t parameterKind = kMessageParameterNone;
    uint64_t value = 0;
    ScriptingObject* scriptObject = nullptr;

    MessageData() = default;

    // Stores the value's bytes with the kind.
    template <typename T> MessageData(T data, int32_t kind) : parameterKind(kind)
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(value));
        std::memcpy(&value, &data, sizeof(T));
    }

    template <typename T> T GetData() const
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(value));
        T data;
        std::memcpy(&data, &value, sizeof(T));
        return data;
    }
};
