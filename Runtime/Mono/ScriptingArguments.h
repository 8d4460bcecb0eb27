#pragma once
#include "Runtime/Mono/ScriptingApi.h"

#include <cstdint>

// The arguments of one script invocation, at most ten, added in parameter order. By-value kinds are
// stored in the block's value slots and passed as pointers to them; strings, objects, arrays and
// structures are passed as themselves. A block lives on the stack of the call it serves (the collector
// sees the managed objects it holds there); it is never copied, since its pointers address its own slots.
class ScriptingArguments
{
public:
    enum ArgumentKind : int32_t
    {
        kArgumentBoolean = 0,
        kArgumentInt = 1,
        kArgumentFloat = 2,
        kArgumentString = 3,
        kArgumentObject = 4,
        kArgumentStruct = 5,
        kArgumentArray = 6,
        kArgumentEnum = 7,
        kArgumentIntPtr = 9,
    };
    static constexpr int32_t kMaximumArguments = 10;

    ScriptingArguments() = default;
    ScriptingArguments(const ScriptingArguments&) = delete;
    ScriptingArguments& operator=(const ScriptingArguments&) = delete;

    // No bounds check: a caller adds at most ten.
    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    // A new managed string made from the UTF-8 text.
    void AddString(const char* utf8);
    void AddObject(ScriptingObject* value);
    // The address of the value's data (the caller's; it must outlive the call).
    void AddStruct(void* value);
    void AddArray(ScriptingArray* value);
    void AddEnum(int32_t value);
    void AddIntPtr(void* value);

    int32_t GetCount() const { return m_Count; }
    // Lowers the count to the method's parameter count when the method takes fewer.
    void AdjustArgumentCount(ScriptingMethod method);
    bool ArgumentCountMatches(ScriptingMethod method) const;

    void** GetArgumentPointers() { return m_Arguments; }
    int32_t GetKind(int32_t index) const { return m_Kinds[index]; }

private:
    void AddValue(int32_t kind, const void* value, size_t size);
    void AddPointer(int32_t kind, void* pointer);

    uint64_t m_Values[kMaximumArguments] = {};
    void* m_Arguments[kMaximumArguments] = {};
    int32_t m_Kinds[kMaximumArguments] = {};
    int32_t m_Count = 0;
};
