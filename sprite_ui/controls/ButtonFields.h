#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/PointerInfo.h"

#include <cstdint>

namespace SpriteUI
{
struct UIRadioButtonGroup;
} // namespace SpriteUI

// The fields the kit's buttons hold alike, written into each class at the same place of its layout; their
// stored order is the one RegisterClickFields and RegisterRadioValueFields give.

// The click target: the behaviour whose method a click invokes, the method, the event that clicks and the
// delay.
#define SPRITE_UI_CLICK_FIELDS                                                                               \
    OxlenEngine::MonoBehaviour* invokeTarget;                                                                \
    ScriptingString* invokeMethod;                                                                           \
    PointerEvent invokeOnEvent;                                                                              \
    float invokeDelay;

// A radio button's value, its group settings (grouped by its parent, or by the id) and whether a state change
// waits for its object to be active.
#define SPRITE_UI_RADIO_VALUE_FIELDS                                                                         \
    bool value;                                                                                              \
    bool groupByParent;                                                                                      \
    int32_t groupId;                                                                                         \
    UIRadioButtonGroup* group;                                                                               \
    bool defaultValue;                                                                                       \
    bool stateChangePending;
