#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/ScriptInterface.h"

#include <cstdint>
#include <cstring>

// The C++ types of the core library's classes that script code and the engine use directly.

// System.ValueType and System.Enum: the bases of value types and enumerations (never instantiated).
struct ScriptingValueTypeBase : ScriptingObject
{
};
struct ScriptingEnumBase : ScriptingValueTypeBase
{
};

// System.Delegate and System.MulticastDelegate; their operations come with the script API.
struct ScriptingDelegate : ScriptingObject
{
};
struct ScriptingMulticastDelegate : ScriptingDelegate
{
};

// Markers of the core interfaces in signatures.
struct ScriptingEnumeratorInterface : script_runtime::ScriptInterface
{
};
struct ScriptingDisposableInterface : script_runtime::ScriptInterface
{
};
struct ScriptingListInterface : script_runtime::ScriptInterface
{
};
struct ScriptingDictionaryInterface : script_runtime::ScriptInterface
{
};

// System.Collections.Hashtable and ArrayList; their members come when scripts need them.
struct ScriptingHashtable : ScriptingObject
{
};
struct ScriptingArrayList : ScriptingObject
{
};

// System.DateTime: a count of 100-nanosecond ticks.
struct ScriptingDateTime
{
    int64_t ticks;
};

// System.Collections.Generic.List`1: the item array, the element count and a version, after one
// static field (so the item array is the second declared field).
template <typename Element> struct ScriptingList : ScriptingObject
{
    ScriptingArrayOf<Element>* items;
    int32_t size;
    int32_t version;

    void Construct() {}
    int32_t GetCount() const { return size; }
    Element& operator[](int32_t index)
    {
        if (index < 0 || index >= size)
            script_runtime::RaiseCoreException("System", "ArgumentOutOfRangeException", "index");
        return Slots()[index];
    }
    void Add(const Element& value)
    {
        const uint64_t capacity = Capacity();
        if (static_cast<uint64_t>(size) == capacity)
            Grow(capacity == 0 ? 4 : capacity * 2);
        Slots()[size] = value;
        ++size;
        ++version;
    }
    // Removes the element at the index and closes the gap.
    void RemoveAt(int32_t index)
    {
        if (index < 0 || index >= size)
            script_runtime::RaiseCoreException("System", "ArgumentOutOfRangeException", "index");
        Element* elements = Slots();
        std::memmove(elements + index, elements + index + 1,
                     static_cast<size_t>(size - index - 1) * sizeof(Element));
        --size;
        std::memset(static_cast<void*>(elements + size), 0, sizeof(Element));
        ++version;
    }
    // Removes the first element equal to the value; false when there is none.
    bool Remove(const Element& value)
    {
        for (int32_t i = 0; i < size; ++i)
            if (Slots()[i] == value)
            {
                RemoveAt(i);
                return true;
            }
        return false;
    }
    void Clear()
    {
        if (items != nullptr)
            std::memset(static_cast<void*>(Slots()), 0, Capacity() * sizeof(Element));
        size = 0;
        ++version;
    }

private:
    // The item array as a plain array: one the engine made for a list it fills is of the runtime's class for
    // the element type, not of this C++ type.
    ScriptingArray* PlainItems() const { return reinterpret_cast<ScriptingArray*>(items); }
    Element* Slots() const { return reinterpret_cast<Element*>(PlainItems()->Data()); }
    uint64_t Capacity() const { return items != nullptr ? PlainItems()->length : 0; }

    void Grow(uint64_t capacity)
    {
        auto* grown = static_cast<ScriptingArrayOf<Element>*>(
            script_runtime::AllocateArray(script_runtime::ClassOfSignatureType<Element>(), capacity));
        if (items != nullptr)
            std::memcpy(grown->Data(), PlainItems()->Data(), static_cast<size_t>(size) * sizeof(Element));
        items = grown;
    }
};
static_assert(sizeof(ScriptingList<ScriptingObject*>) == 32);

namespace script_runtime
{
// A new instance of a registered C++ script class (zeroed, no constructor run).
template <typename T> T* New()
{
    return static_cast<T*>(AllocateObject(ClassOf<T>()));
}

// The boxed value when the object's class is exactly the value's class; InvalidCastException otherwise.
template <typename T> T Unbox(ScriptingObject* boxed)
{
    ScriptingClass* valueClass = ClassOf<T>();
    if (boxed == nullptr)
        RaiseCoreException("System", "NullReferenceException", nullptr);
    if (boxed->GetClass() != valueClass)
        RaiseCoreException("System", "InvalidCastException", "Specified cast is not valid.");
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(boxed) + kScriptingObjectHeaderSize, sizeof(T));
    return value;
}

template <typename T> ScriptingObject* BoxValue(const T& value)
{
    return Box(ClassOf<T>(), &value);
}
} // namespace script_runtime
