#pragma once
#include <cstring>
#include <type_traits>

// A value at any byte address of a vertex block: a stream's stride need not be a multiple of 4 (a colour of
// three bytes beside a position), so a channel's elements may lie at any address.
template <typename T> T LoadUnaligned(const void* address)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, address, sizeof(T));
    return value;
}

template <typename T> void StoreUnaligned(void* address, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(address, &value, sizeof(T));
}
