#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "sprite_ui/input/PointerInfo.h"

#include <cstdint>

namespace OxlenEngine
{
struct GameObject;
}

namespace SpriteUI
{
struct KitTransition;
struct KitTransitionList;

// What the sprite button and the 3D button share: their four states, their transition lists and the pointer
// rules.
inline constexpr int32_t kButtonStateCount = 4;
inline constexpr int32_t kNoStateChange = -2;

// The transition list of each state, one transition per state the button can come from, named by it.
ScriptingArrayOf<KitTransitionList*>* NewButtonTransitionLists();
// The keep marker as the text of every state.
ScriptingArrayOf<ScriptingString*>* NewKeepTexts(int32_t count);
// A release or tap lights a button up: a pointer that is no finger whose ray hit the button's own collider.
bool ReleasedOverOwnCollider(const POINTER_INFO& ptr, OxlenEngine::GameObject* button);
// The state a pointer event asks for (kNoStateChange for none); a move over a button not yet Over sets
// playOverSound.
int32_t ButtonStateForEvent(const POINTER_INFO& ptr, int32_t currentState, OxlenEngine::GameObject* button,
                            bool& playOverSound);
// Whether the event clicks (and sounds): with repeatWhilePressed every event in Pressed clicks, sounding only at
// the click event; without it only the click event clicks and sounds.
bool IsClick(PointerEvent evt, PointerEvent invokeOnEvent, bool repeatWhilePressed, int32_t state, bool& withSound);
// The index of the transition into the new state in its list, by the previous state.
int32_t ButtonTransitionIndex(int32_t newState, int32_t previousState);
// The transition at the index of the state's list; null when either is missing.
KitTransition* ButtonTransitionOf(ScriptingArrayOf<KitTransitionList*>* lists, int32_t state, int32_t index);
// The running transition is one of the transitions into Pressed and still runs.
bool IsPressTransitionRunning(ScriptingArrayOf<KitTransitionList*>* lists, KitTransition* running);
// Calls fn with the state and every transition of every state list.
template <typename Fn> void ForEachButtonTransition(ScriptingArrayOf<KitTransitionList*>* lists, Fn fn);
} // namespace SpriteUI

#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
template <typename Fn> void ForEachButtonTransition(ScriptingArrayOf<KitTransitionList*>* lists, Fn fn)
{
    if (lists == nullptr)
        return;
    for (uint64_t state = 0; state < lists->length; ++state)
    {
        KitTransitionList* list = (*lists)[state];
        if (list == nullptr || list->list == nullptr)
            continue;
        for (uint64_t i = 0; i < list->list->length; ++i)
            if (KitTransition* transition = (*list->list)[i])
                fn(static_cast<int32_t>(state), transition);
    }
}
} // namespace SpriteUI
