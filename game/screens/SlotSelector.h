#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A selectable list item of a scene: it carries the slot number the selector exchanges.
struct SlotItem : OxlenEngine::MonoBehaviour
{
    int32_t slot;
};

// Selecting an item of its list after another exchanges the two items' slot numbers.
struct SlotSelector : OxlenEngine::MonoBehaviour
{
    ScriptingList<SlotItem*>* items;
    SlotItem* current;

    // None, the current item or one not in the list changes nothing; the first selection only records it.
    void Select(SlotItem* item);
};

void RegisterSlotSelector(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
