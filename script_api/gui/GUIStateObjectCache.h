#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The process-wide cache of the GUI's per-control state objects, by control ID; entries are replaced, never
// removed. The runtime has no dictionary class: the cache is a pair of arrays (IDs and objects) in insertion
// order with the count in use, made with room for 10 by the class's initialiser and doubled when full.
struct GUIStateObjectCache : ScriptingObject
{
    static constexpr int32_t kInitialCapacity = 10;

    static inline ScriptingArrayOf<int32_t>* s_ControlIDs = nullptr;
    static inline ScriptingArrayOf<ScriptingObject*>* s_StateObjects = nullptr;
    static inline int32_t s_Count = 0;

    static void StaticConstruct();
    // The object of the ID whose class is exactly the given class, else a new one of that class (its
    // parameterless constructor run; System.MissingMethodException without one) stored under the ID.
    static ScriptingObject* GetStateObject(ScriptingClass* stateClass, int32_t controlID);
};

void RegisterGUIStateObjectCache(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
