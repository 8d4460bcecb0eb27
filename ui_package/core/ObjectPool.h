#pragma once
#include "Platform/script_runtime/CoreTypes.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// A stack of reusable objects of one class with optional hooks on taking and giving back. The elements
// pooled here are all references (lists, rebuilders), so one class serves every element type,
// "ObjectPool`1<System.Object>"; the element's class makes new ones (its constructor without arguments).
struct ObjectPool : ScriptingObject
{
    using Hook = void (*)(ScriptingObject* element);
    using Factory = ScriptingObject* (*)();

    // The elements given back and not yet taken again; the top is the last entry.
    ScriptingList<ScriptingObject*>* m_Stack;
    int32_t countAll;
    // Not script fields: C++ functions, no references the collector must see.
    Factory m_Create;
    Hook m_ActionOnGet;
    Hook m_ActionOnRelease;

    // A new pool making elements with the factory; either hook may be null.
    static ObjectPool* Make(Factory create, Hook actionOnGet, Hook actionOnRelease);

    // Pops the top element, or makes a new one (counted) when the stack is empty; then the get hook.
    ScriptingObject* Get();
    // The release hook, then the element goes on the stack. The element on top already (given back last)
    // is logged and not pushed again, so that two later gets never hand out the same element.
    void Release(ScriptingObject* element);
    int32_t get_countAll() { return countAll; }

    template <typename T> T* GetAs() { return static_cast<T*>(Get()); }
};

void RegisterObjectPool(script_runtime::ImageBuilder& image);
} // namespace UIPackage
