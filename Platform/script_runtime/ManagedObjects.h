#pragma once
#include <cstddef>
#include <cstdint>

class ScriptingClass;

// Every managed object starts with this 16-byte header: the C++ virtual table pointer, then its class.
// The first field of a script class therefore lies at offset 16. Script classes derive from it (single
// inheritance only, so the header stays at offset 0) and may use C++ virtual functions.
struct ScriptingObject
{
    virtual ~ScriptingObject() = default;

    ScriptingClass* GetClass() const { return m_Class; }
    void SetClass(ScriptingClass* scriptClass) { m_Class = scriptClass; }

private:
    ScriptingClass* m_Class;
};

constexpr int32_t kScriptingObjectHeaderSize = 16;
static_assert(sizeof(ScriptingObject) == kScriptingObjectHeaderSize);

// System.String: its length in UTF-16 units, then the units (with a terminating zero unit that is not
// counted).
struct ScriptingString : ScriptingObject
{
    int32_t length;

    const char16_t* Characters() const
    {
        return reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(this) + kCharactersOffset);
    }
    char16_t* Characters()
    {
        return reinterpret_cast<char16_t*>(reinterpret_cast<char*>(this) + kCharactersOffset);
    }

    static constexpr size_t kCharactersOffset = 20;
};

// A one-dimensional array: its element count, then the elements, contiguous, from offset 24.
struct ScriptingArray : ScriptingObject
{
    uint64_t length;

    uint8_t* Data() { return reinterpret_cast<uint8_t*>(this) + kDataOffset; }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(this) + kDataOffset; }

    static constexpr size_t kDataOffset = 24;
};
static_assert(sizeof(ScriptingArray) == ScriptingArray::kDataOffset);

// An array whose element type is known to C++ (T[] in a script signature); the same object as
// ScriptingArray.
template <typename Element> struct ScriptingArrayOf : ScriptingArray
{
    Element* Elements() { return reinterpret_cast<Element*>(Data()); }
    Element& operator[](size_t index) { return Elements()[index]; }
};

// System.Type: one per class, standing for it.
struct ScriptingTypeObject : ScriptingObject
{
    ScriptingClass* representedClass;
    // A value the embedding engine keeps with the type (the runtime never reads it); zero on a new object.
    // Shared between threads: access it through std::atomic_ref.
    uint64_t hostData;
};
