#pragma once
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// The temporary native copy of a script array's elements that the array routines transfer exactly as an
// engine array of that element type. Storage comes from the thread's temporary memory (TempAlloc), 16-byte
// aligned; it lives for one array field.

// A fixed-size element: scalars, enums and the value types, bit for bit as the managed array stores them.
template <size_t Size> struct ScriptRawValue
{
    uint8_t bytes[Size];
};

// An object reference element: the instance ID.
struct ScriptReferenceSlot
{
    int32_t instanceID;
};

template <typename Element> class ScriptElementBuffer
{
public:
    static constexpr size_t kMaximumCount = 0x7fffffff;

    ScriptElementBuffer() = default;
    ScriptElementBuffer(const ScriptElementBuffer&) = delete;
    ScriptElementBuffer& operator=(const ScriptElementBuffer&) = delete;
    ~ScriptElementBuffer()
    {
        DestroyRange(0, m_Size);
        OXLEN_FREE(kMemTempAlloc, m_Data);
    }

    Element* data() { return m_Data; }
    Element* begin() { return m_Data; }
    Element* end() { return m_Data + m_Size; }
    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity; }
    Element& operator[](size_t index) { return m_Data[index]; }

    // Grows by doubling (the larger of twice the capacity and the count); cut elements are destroyed, new
    // ones are zero or empty.
    void resize(size_t count) { ResizeTo(count, std::max(m_Capacity * 2, count)); }
    // The capacity becomes exactly the count when it must change.
    void resize_exactly(size_t count) { ResizeTo(count, count); }

private:
    void ResizeTo(size_t count, size_t grownCapacity)
    {
        if (count > m_Capacity)
            Reallocate(std::min(grownCapacity, kMaximumCount));
        if (count < m_Size)
            DestroyRange(count, m_Size);
        else
            for (size_t index = m_Size; index < count; ++index)
                new (m_Data + index) Element();
        m_Size = count;
    }

    void Reallocate(size_t capacity)
    {
        auto* grown =
            static_cast<Element*>(OXLEN_MALLOC_ALIGNED(kMemTempAlloc, capacity * sizeof(Element), 16));
        for (size_t index = 0; index < m_Size; ++index)
        {
            new (grown + index) Element(std::move(m_Data[index]));
            m_Data[index].~Element();
        }
        OXLEN_FREE(kMemTempAlloc, m_Data);
        m_Data = grown;
        m_Capacity = capacity;
    }

    void DestroyRange(size_t from, size_t to)
    {
        if constexpr (!std::is_trivially_destructible_v<Element>)
            for (size_t index = from; index < to; ++index)
                m_Data[index].~Element();
    }

    Element* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

// Managed array to buffer: the buffer takes the record's count (0 without an array) and the elements are
// copied in. Value elements bit for bit; strings as UTF-8 cut at the first NUL (null gives ""); references
// as instance IDs (null gives 0).
template <size_t Size>
void CopyScriptArrayToBuffer(ScriptElementBuffer<ScriptRawValue<Size>>& buffer,
                             const ScriptArrayRecord& record)
{
    const size_t count = record.array != nullptr && record.count > 0 ? static_cast<size_t>(record.count) : 0;
    buffer.resize(count);
    if (count != 0)
        std::memcpy(buffer.data(), ScriptingArrayElementAddress(record.array, 0, Size), count * Size);
}
void CopyScriptArrayToBuffer(ScriptElementBuffer<EngineTempString>& buffer, const ScriptArrayRecord& record);
void CopyScriptArrayToBuffer(ScriptElementBuffer<ScriptReferenceSlot>& buffer,
                             const ScriptArrayRecord& record);

// Buffer to managed array: the record's array is kept when its count equals the buffer's, else a new array of
// the element class of exactly that length replaces it; every element below that count is overwritten.
template <size_t Size>
void CopyBufferToScriptArray(ScriptElementBuffer<ScriptRawValue<Size>>& buffer, ScriptArrayRecord& record,
                             ScriptingClass* elementClass)
{
    const int32_t count = static_cast<int32_t>(buffer.size());
    ResizeScriptArrayRecord(record, elementClass, count);
    if (record.array != nullptr && count != 0)
        std::memcpy(ScriptingArrayElementAddress(record.array, 0, Size), buffer.data(),
                    static_cast<size_t>(count) * Size);
}
void CopyBufferToScriptArray(ScriptElementBuffer<EngineTempString>& buffer, ScriptArrayRecord& record,
                             ScriptingClass* elementClass);
// Each element receives the script object of its ID (looked up with the transfer's options) when that
// object's class is the element class or derives from it, else null.
void CopyBufferToScriptArray(ScriptElementBuffer<ScriptReferenceSlot>& buffer, ScriptArrayRecord& record,
                             ScriptingClass* elementClass, uint32_t transferOptions);

// A new managed string of the text up to its first NUL.
ScriptingString* NewScriptStringCutAtNul(const char* text, size_t byteCount);
// The UTF-8 text of a managed string up to its first NUL; null gives "".
void ScriptStringToUtf8CutAtNul(ScriptingString* text, EngineTempString& out);
