/*
 * Keeps one current item and, when another listed item is selected, swaps the two slot numbers
 * before making that item the current one. The items keep their places in the list; only their
 * numbers move.
 */
#include "game/screens/SlotSelector.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void SlotSelector::Select(SlotItem* item)
{
    if (!api::Object::op_Implicit(item) || api::Object::op_Equality(item, current))
        return;
    bool listed = false;
    for (int32_t i = 0; i < Required(items)->GetCount() && !listed; ++i)
        listed = (*items)[i] == item;
    if (!listed)
        return;
    // With current at slot 2 and item at slot 5, item ends with 2 and current with 5. So the newly
    // selected item takes over the number the selection had before.
    if (api::Object::op_Implicit(current))
    {
        const int32_t slot = item->slot;
        item->slot = current->slot;
        current->slot = slot;
    }
    current = item;
}

void RegisterSlotSelector(script_runtime::ImageBuilder& image)
{
    image.Class<SlotItem, api::MonoBehaviour>("", "SlotItem").Field<&SlotItem::slot>("slot");
    image.Class<SlotSelector, api::MonoBehaviour>("", "SlotSelector")
        .Field<&SlotSelector::items>("items")
        .Field<&SlotSelector::current>("current")
        .Method<&SlotSelector::Select>("Select");
}
} // namespace Morrowcart
