#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// The engine's growable array: {data, memory label, size, capacity}. The top bit of the capacity word marks
// storage the array does not own (assign_external): it is used in place, never freed by the array, and
// copied into storage of the array's own the first time the array must grow.
//
// Appending to a full array doubles its capacity (1 when it was 0). Clearing destroys the elements and frees
// owned storage. A failed allocation (already reported by the memory manager) leaves the array unchanged.
template <typename T> class dynamic_array
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    dynamic_array() noexcept = default;
    explicit dynamic_array(MemoryLabel label) noexcept : m_Label(label) {}
    dynamic_array(size_t count, const T& value, MemoryLabel label = kMemDynamicArray) : m_Label(label)
    {
        resize(count, value);
    }
    dynamic_array(std::initializer_list<T> values, MemoryLabel label = kMemDynamicArray) : m_Label(label)
    {
        assign(values.begin(), values.end());
    }
    // For elements a label converts to (numbers), braces around a label alone would pick the list
    // constructor and make the label the array's one element; this closer match refuses to compile instead:
    // such an array takes its label in parentheses.
    dynamic_array(std::initializer_list<MemoryLabelIdentifier> labels) requires(
        std::is_convertible_v<MemoryLabelIdentifier, T> &&
        !std::is_same_v<T, MemoryLabelIdentifier>) = delete;
    dynamic_array(const dynamic_array& other) : m_Label(other.m_Label) { assign(other.begin(), other.end()); }
    dynamic_array(dynamic_array&& other) noexcept { TakeStorage(other); }
    ~dynamic_array() { clear(); }

    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            TakeStorage(other);
        }
        return *this;
    }

    T* data() noexcept { return m_Data; }
    const T* data() const noexcept { return m_Data; }
    size_t size() const noexcept { return m_Size; }
    size_t capacity() const noexcept { return m_Capacity & ~kNotOwnedBit; }
    bool empty() const noexcept { return m_Size == 0; }
    bool owns_data() const noexcept { return (m_Capacity & kNotOwnedBit) == 0; }

    MemoryLabel get_memory_label() const noexcept { return m_Label; }

    // Owned storage moves to the new label, so that it is always released with the label it came from.
    void set_memory_label(MemoryLabel label)
    {
        if (label == m_Label)
            return;
        if (m_Data != nullptr && owns_data() && !MoveToNewStorage(capacity(), label))
            return;
        m_Label = label;
    }

    iterator begin() noexcept { return m_Data; }
    iterator end() noexcept { return m_Data + m_Size; }
    const_iterator begin() const noexcept { return m_Data; }
    const_iterator end() const noexcept { return m_Data + m_Size; }
    const_iterator cbegin() const noexcept { return m_Data; }
    const_iterator cend() const noexcept { return m_Data + m_Size; }

    T& operator[](size_t index) noexcept { return m_Data[index]; }
    const T& operator[](size_t index) const noexcept { return m_Data[index]; }
    T& front() noexcept { return m_Data[0]; }
    const T& front() const noexcept { return m_Data[0]; }
    T& back() noexcept { return m_Data[m_Size - 1]; }
    const T& back() const noexcept { return m_Data[m_Size - 1]; }

    // Makes room for at least the count; returns false when the storage could not be had.
    bool reserve(size_t count)
    {
        if (count <= capacity())
            return true;
        return Grow(count);
    }

    // Releases owned room beyond the size; storage that is not owned is left as it is.
    void shrink_to_fit()
    {
        if (!owns_data() || capacity() == m_Size)
            return;
        if (m_Size == 0)
        {
            FreeLabelled(m_Data, m_Label);
            m_Data = nullptr;
            m_Capacity = 0;
            return;
        }
        MoveToNewStorage(m_Size, m_Label);
    }

    // New elements are value-initialised; the storage grows to exactly the new size when it must grow.
    void resize(size_t newSize)
    {
        if (newSize > capacity() && !Grow(newSize))
            return;
        if (newSize > m_Size)
            std::uninitialized_value_construct(m_Data + m_Size, m_Data + newSize);
        else
            std::destroy(m_Data + newSize, m_Data + m_Size);
        m_Size = newSize;
    }

    // New elements take the fill value. When the storage must grow it grows to exactly the new size, or, with
    // the grow flag, to the larger of the new size and twice the capacity. A smaller size keeps the storage.
    void resize(size_t newSize, const T& fill, bool doubleOnGrow = false)
    {
        if (newSize > capacity())
        {
            const T value(fill);
            size_t wanted = doubleOnGrow ? std::max(newSize, capacity() * 2) : newSize;
            if (!Grow(wanted))
                return;
            std::uninitialized_fill(m_Data + m_Size, m_Data + newSize, value);
        }
        else if (newSize > m_Size)
            std::uninitialized_fill(m_Data + m_Size, m_Data + newSize, fill);
        else
            std::destroy(m_Data + newSize, m_Data + m_Size);
        m_Size = newSize;
    }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    template <typename... Args> void emplace_back(Args&&... args)
    {
        if (m_Size < capacity())
        {
            new (m_Data + m_Size) T(std::forward<Args>(args)...);
            ++m_Size;
            return;
        }
        // The arguments may refer to an element of this array: build the value before the storage moves.
        T value(std::forward<Args>(args)...);
        if (!Grow(NextCapacity()))
            return;
        new (m_Data + m_Size) T(std::move(value));
        ++m_Size;
    }

    void pop_back()
    {
        --m_Size;
        std::destroy_at(m_Data + m_Size);
    }

    iterator insert(const_iterator position, const T& value) { return insert(position, &value, &value + 1); }

    iterator insert(const_iterator position, T&& value)
    {
        size_t index = position - m_Data;
        size_t oldSize = m_Size;
        emplace_back(std::move(value));
        if (m_Size == oldSize)
            return m_Data + index;
        std::rotate(m_Data + index, m_Data + oldSize, m_Data + m_Size);
        return m_Data + index;
    }

    // Inserts the range before the position; the range may lie inside this array.
    template <typename InputIterator>
    iterator insert(const_iterator position, InputIterator first, InputIterator last)
    {
        size_t index = position - m_Data;
        if (Overlaps(first, last))
        {
            dynamic_array copy(m_Label);
            if (!copy.AppendRange(first, last))
                return m_Data + index;
            return insert(position, copy.begin(), copy.end());
        }
        size_t oldSize = m_Size;
        if (!AppendRange(first, last))
            return m_Data + index;
        std::rotate(m_Data + index, m_Data + oldSize, m_Data + m_Size);
        return m_Data + index;
    }

    iterator erase(const_iterator position) { return erase(position, position + 1); }

    iterator erase(const_iterator first, const_iterator last)
    {
        T* from = m_Data + (first - m_Data);
        T* to = m_Data + (last - m_Data);
        if (from == to)
            return from;
        T* newEnd = std::move(to, end(), from);
        std::destroy(newEnd, end());
        m_Size = newEnd - m_Data;
        return from;
    }

    // Replaces the elements with those of the range, in storage of the array's own (storage that is not owned
    // is let go, never overwritten); the range may lie inside this array.
    template <typename InputIterator> void assign(InputIterator first, InputIterator last)
    {
        if (Overlaps(first, last))
        {
            dynamic_array copy(m_Label);
            if (copy.AppendRange(first, last))
                *this = std::move(copy);
            return;
        }
        if (!owns_data())
            clear();
        std::destroy(begin(), end());
        m_Size = 0;
        AppendRange(first, last);
    }

    // Uses the caller's elements in place without owning them (the array never frees them). Any storage the
    // array owned is released first.
    void assign_external(T* first, T* last) requires std::is_trivially_copyable_v<T>
    {
        clear();
        m_Data = first;
        m_Size = last - first;
        m_Capacity = m_Size | kNotOwnedBit;
    }

    // Destroys the elements, frees owned storage, and leaves size and capacity at 0.
    void clear()
    {
        if (owns_data())
        {
            std::destroy(begin(), end());
            if (m_Data != nullptr)
                FreeLabelled(m_Data, m_Label);
        }
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

private:
    static constexpr size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);

    size_t NextCapacity() const { return capacity() == 0 ? 1 : capacity() * 2; }

    // Whether a range starts inside this array's elements (only pointers into it can).
    template <typename InputIterator>
    bool Overlaps([[maybe_unused]] InputIterator first, [[maybe_unused]] InputIterator last) const
    {
        if constexpr (std::is_pointer_v<InputIterator> &&
                      std::is_same_v<std::remove_cv_t<std::remove_pointer_t<InputIterator>>, T>)
        {
            auto lower = std::less<const T*>();
            return first != last && !lower(first, m_Data) && lower(first, m_Data + m_Size);
        }
        else
            return false;
    }

    template <typename InputIterator> bool AppendRange(InputIterator first, InputIterator last)
    {
        if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                        typename std::iterator_traits<InputIterator>::iterator_category>)
        {
            size_t count = std::distance(first, last);
            if (m_Size + count > capacity() && !Grow(std::max(m_Size + count, capacity() * 2)))
                return false;
            std::uninitialized_copy(first, last, m_Data + m_Size);
            m_Size += count;
            return true;
        }
        else
        {
            size_t oldSize = m_Size;
            for (; first != last; ++first)
            {
                emplace_back(*first);
                if (m_Size == oldSize)
                    return false;
                oldSize = m_Size;
            }
            return true;
        }
    }

    // Owned storage of a trivially copyable type is reallocated in place; anything else is moved into fresh
    // storage, which the array owns from then on.
    bool Grow(size_t newCapacity)
    {
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            if (m_Data != nullptr && owns_data())
            {
                void* block = OXLEN_REALLOC_ALIGNED(m_Label, m_Data, newCapacity * sizeof(T), alignof(T));
                if (block == nullptr)
                    return false;
                m_Data = static_cast<T*>(block);
                m_Capacity = newCapacity;
                return true;
            }
        }
        return MoveToNewStorage(newCapacity, m_Label);
    }

    bool MoveToNewStorage(size_t newCapacity, MemoryLabel label)
    {
        void* block = OXLEN_MALLOC_ALIGNED(label, newCapacity * sizeof(T), alignof(T));
        if (block == nullptr)
            return false;
        T* storage = static_cast<T*>(block);
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            if (m_Size != 0)
                std::memcpy(static_cast<void*>(storage), m_Data, m_Size * sizeof(T));
        }
        else
        {
            std::uninitialized_move(begin(), end(), storage);
            std::destroy(begin(), end());
        }
        if (m_Data != nullptr && owns_data())
            FreeLabelled(m_Data, m_Label);
        m_Data = storage;
        m_Capacity = newCapacity;
        return true;
    }

    void TakeStorage(dynamic_array& other) noexcept
    {
        m_Data = std::exchange(other.m_Data, nullptr);
        m_Label = other.m_Label;
        m_Size = std::exchange(other.m_Size, 0);
        m_Capacity = std::exchange(other.m_Capacity, 0);
    }

    T* m_Data = nullptr;
    MemoryLabel m_Label = kMemDynamicArray;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
