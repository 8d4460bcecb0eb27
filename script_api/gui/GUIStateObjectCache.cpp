/*
 * Keeps one state object per control ID, so a control gets the same object back on later calls.
 * Entries sit in two parallel arrays with s_Count as their common used length; GetStateObject
 * searches them and reuses, replaces or appends, calling Reserve for room. The static constructor
 * allocates the arrays and must run before any lookup.
 */
#include "script_api/gui/GUIStateObjectCache.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/gui/ScriptObjectConstruction.h"

#include <cstring>

namespace OxlenEngine
{
namespace
{
template <typename Element> ScriptingArrayOf<Element>* NewArray(uint64_t length)
{
    return static_cast<ScriptingArrayOf<Element>*>(
        script_runtime::AllocateArray(script_runtime::ClassOfSignatureType<Element>(), length));
}

// Room for one more entry: both arrays doubled when full.
void Reserve()
{
    using Cache = GUIStateObjectCache;
    // Doubling needs a starting capacity above 0. With 8 of 8 places used, both arrays are remade
    // with 16 and the entries keep their indices.
    const uint64_t capacity = Cache::s_ControlIDs->length;
    if (static_cast<uint64_t>(Cache::s_Count) < capacity)
        return;
    auto* ids = NewArray<int32_t>(capacity * 2);
    auto* objects = NewArray<ScriptingObject*>(capacity * 2);
    std::memcpy(ids->Data(), Cache::s_ControlIDs->Data(), capacity * sizeof(int32_t));
    std::memcpy(objects->Data(), Cache::s_StateObjects->Data(), capacity * sizeof(ScriptingObject*));
    Cache::s_ControlIDs = ids;
    Cache::s_StateObjects = objects;
}
} // namespace

void GUIStateObjectCache::StaticConstruct()
{
    s_ControlIDs = NewArray<int32_t>(kInitialCapacity);
    s_StateObjects = NewArray<ScriptingObject*>(kInitialCapacity);
    s_Count = 0;
}

ScriptingObject* GUIStateObjectCache::GetStateObject(ScriptingClass* stateClass, int32_t controlID)
{
    // Makes sure StaticConstruct has run; until then both arrays are null.
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<GUIStateObjectCache>());
    int32_t index = 0;
    while (index < s_Count && (*s_ControlIDs)[static_cast<size_t>(index)] != controlID)
        ++index;
    if (index < s_Count)
    {
        ScriptingObject* cached = (*s_StateObjects)[static_cast<size_t>(index)];
        // The class must match exactly: an object of a derived class is replaced too.
        if (cached != nullptr && cached->GetClass() == stateClass)
            return cached;
    }
    // Created before the entry is written, so a constructor that throws adds no entry for this ID.
    ScriptingObject* created = NewWithParameterlessConstructor(stateClass);
    // No entry has this ID, so one is appended; otherwise only the object at the found index is
    // overwritten.
    if (index == s_Count)
    {
        Reserve();
        (*s_ControlIDs)[static_cast<size_t>(index)] = controlID;
        ++s_Count;
    }
    (*s_StateObjects)[static_cast<size_t>(index)] = created;
    return created;
}

void RegisterGUIStateObjectCache(script_runtime::ImageBuilder& image)
{
    // Back to the state before StaticConstruct, which allocates the arrays anew.
    GUIStateObjectCache::s_ControlIDs = nullptr;
    GUIStateObjectCache::s_StateObjects = nullptr;
    GUIStateObjectCache::s_Count = 0;
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    // Sealed and abstract together mark a static class.
    image
        .Class<GUIStateObjectCache, ScriptingObject>("OxlenEngine", "GUIStateObjectCache",
                                                     kTypeAttributeSealed | kTypeAttributeAbstract)
        .StaticField("s_ControlIDs", &GUIStateObjectCache::s_ControlIDs, kPrivateStatic)
        .StaticField("s_StateObjects", &GUIStateObjectCache::s_StateObjects, kPrivateStatic)
        .StaticField("s_Count", &GUIStateObjectCache::s_Count, kPrivateStatic)
        .StaticConstructor(&GUIStateObjectCache::StaticConstruct)
        .Method<&GUIStateObjectCache::GetStateObject>("GetStateObject", kMethodAttributePublic);
}
} // namespace OxlenEngine
