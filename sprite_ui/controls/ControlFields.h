#pragma once
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitInterfaces.h"

#include <cstdint>

namespace SpriteUI
{
struct DragDropHelper;
struct SpriteText;
} // namespace SpriteUI

// The fields both control bases hold alike, written into each class at the same place of its layout; their
// stored order is the one RegisterControlTextFields and RegisterControlInputFields give.

// The label: its text, the text child showing it and how a new child is placed.
#define SPRITE_UI_CONTROL_TEXT_FIELDS                                                                        \
    ScriptingString* text;                                                                                   \
    SpriteText* textChild;                                                                                   \
    float textDepthOffset;                                                                                   \
    bool textInCollider;                                                                                     \
    int32_t textAnchor;                                                                                      \
    int32_t textAlignment;

// The enabled flag, the container, the handler lists, the drag helper and the drag settings.
#define SPRITE_UI_CONTROL_INPUT_FIELDS                                                                       \
    bool inputEnabled;                                                                                       \
    IUIContainer* container;                                                                                 \
    PointerInputDelegate* inputHandler;                                                                      \
    ControlDelegate* valueChangedHandler;                                                                    \
    DragDropHelper* dragHelper;                                                                              \
    bool draggable;                                                                                          \
    int32_t dropMask;                                                                                        \
    float dragOffset;                                                                                        \
    int32_t dragEasing;                                                                                      \
    float dragEasingDuration;
