#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A stack of objects for the GUI's layout groups and scroll views. The runtime has no stack class: this is
// the base library's non-generic stack itself, a backing array of 16 slots at first (doubled when full), the
// top index (-1 when empty), the count, the capacity and a change count.
struct GUIObjectStack : ScriptingObject
{
    static constexpr int32_t kInitialCapacity = 16;

    ScriptingArrayOf<ScriptingObject*>* contents;
    int32_t current;
    int32_t count;
    int32_t capacity;
    int32_t modCount;

    void Construct();
    int32_t get_Count() { return count; }
    void Push(ScriptingObject* value);
    // The top object, removed; System.InvalidOperationException when empty.
    ScriptingObject* Pop();
    // The top object, kept; System.InvalidOperationException when empty.
    ScriptingObject* Peek();
    void Clear();
};

void RegisterGUIObjectStack(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
