/*
 * Describes the drag event enum and its parameter record to the script image, giving each field
 * the name under which scripts find it.
 */
#include "sprite_ui/input/KitDragDropParams.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/input/KitInterfaces.h"

namespace SpriteUI
{
void RegisterKitDragDropParams(script_runtime::ImageBuilder& image)
{
    image.Enum<DragDropEvent>("", "DragDropEvent");
    image.ValueType<KitDragDropParams>("", "KitDragDropParams")
        .Field<&KitDragDropParams::evt>("evt")
        .Field<&KitDragDropParams::dragObj>("dragObj")
        .Field<&KitDragDropParams::ptr>("ptr");
}
} // namespace SpriteUI
