/*
 * Registers the list item interface on top of IUIObject, taking its abstract entries from the
 * macro that also lays out the call table, so both share one order.
 */
#include "sprite_ui/controls/IUIListObject.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/text/SpriteText.h"

namespace SpriteUI
{
void RegisterIUIListObject(script_runtime::ImageBuilder& image)
{
    image.Interface<IUIListObject>("", "IUIListObject")
        .Implements(script_runtime::ClassOf<IUIObject>())
            OXLEN_UI_LIST_OBJECT_CALLS(OXLEN_INTERFACE_ABSTRACT_ENTRY);
}
} // namespace SpriteUI
