#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "ui_package/core/ObjectPool.h"

namespace UIPackage
{
// Forgets the list pools of every element type (their lists belonged to an earlier runtime's heap); the
// image's registration calls it.
void ForgetListPools();
// Notes a pool holder's slot, so that ForgetListPools empties it.
void RememberListPoolSlot(ObjectPool** slot);

// One pool of empty lists per element type, made on the element type's first use: the release hook clears
// each list, so every list handed out is empty.
template <typename Element> struct ListPool
{
    static ScriptingList<Element>* Get() { return Pool()->template GetAs<ScriptingList<Element>>(); }
    static void Release(ScriptingList<Element>* list) { Pool()->Release(list); }

    static ObjectPool* Pool()
    {
        if (s_ListPool == nullptr)
        {
            s_ListPool = ObjectPool::Make(
                []() -> ScriptingObject* { return script_runtime::New<ScriptingList<Element>>(); }, nullptr,
                [](ScriptingObject* list) { static_cast<ScriptingList<Element>*>(list)->Clear(); });
            RememberListPoolSlot(&s_ListPool);
        }
        return s_ListPool;
    }

    // The holder's pool; a static of the program's data, which the collector scans.
    static inline ObjectPool* s_ListPool = nullptr;
};
} // namespace UIPackage
