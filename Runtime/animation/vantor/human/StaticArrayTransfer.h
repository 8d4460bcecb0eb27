#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// A fixed array of a record ("staticvector"): written as its full capacity; a read keeps
// min(stored count, capacity) entries, consumes the rest and leaves entries the data lacks as they were.
namespace vantor
{
// The fixed array seen as a container by the read and write kinds: the elements are read into a buffer that
// starts as the array's contents, and the first capacity entries go back when the view ends.
template <typename T, size_t N> class StaticArrayContainer
{
public:
    using value_type = T;

    explicit StaticArrayContainer(T (&array)[N]) : m_Array(array), m_Buffer(array, array + N) {}
    ~StaticArrayContainer() { std::copy_n(m_Buffer.begin(), std::min(m_Buffer.size(), N), m_Array); }
    StaticArrayContainer(const StaticArrayContainer&) = delete;
    StaticArrayContainer& operator=(const StaticArrayContainer&) = delete;

    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Size; }
    T* data() { return m_Buffer.data(); }
    T* begin() { return m_Buffer.data(); }
    T* end() { return m_Buffer.data() + m_Size; }
    void shrink_to_fit() {}
    // The stored count; the buffer never holds fewer than the capacity's entries.
    void resize(size_t count)
    {
        m_Buffer.resize(std::max(count, N));
        m_Size = count;
    }

private:
    T (&m_Array)[N];
    std::vector<T> m_Buffer;
    size_t m_Size = N;
};

template <typename T, size_t N, typename TransferFunction>
void TransferStaticArray(TransferFunction& transfer, T (&array)[N], const char* name)
{
    if constexpr (kIsBlobKind<TransferFunction>)
    {
        for (T& element : array)
            transfer.Transfer(element, "data");
    }
    else
    {
        StaticArrayContainer<T, N> container(array);
        transfer.Transfer(container, name);
    }
}
} // namespace vantor

template <typename T, size_t N> struct SerializeTraits<vantor::StaticArrayContainer<T, N>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("staticvector"); }
    template <typename TransferFunction>
    static void Transfer(vantor::StaticArrayContainer<T, N>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};
