#pragma once
#include "sprite_ui/input/PointerInfo.h"

#include <cstdint>

namespace SpriteUI
{
struct IDragDropObject;

// The steps of a drag: the input manager raises Begin, Dragged and Dropped, the control's drag helper the
// others.
enum class DragDropEvent : int32_t
{
    Begin = 0,
    Dragged = 1,
    Enter = 2,
    Exit = 3,
    Cancelled = 4,
    CancelDone = 5,
    Dropped = 6,
};

// One drag-and-drop event: its kind, the object being dragged and a copy of the pointer that drives it.
struct KitDragDropParams
{
    DragDropEvent evt;
    IDragDropObject* dragObj;
    POINTER_INFO ptr;
};

void RegisterKitDragDropParams(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
