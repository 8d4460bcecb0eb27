/*
 * Builds the default transition lists and texts of the kit's buttons and decides which state,
 * click and transition a pointer event leads to. A state number is the shared key: it picks a
 * list, and the state a button comes from picks the transition inside it. Two constant tables hold
 * that scheme, one for building the lists and one for looking up the index, so they must change
 * together. The functions keep no state of their own; they work on the arrays and values the
 * caller passes in.
 */
#include "sprite_ui/controls/ButtonSupport.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// These numbers index the rows of both tables below and the state lists; Disabled is 3. An entry
// of kTransitionIndices is the position of the previous state in the new state's kFromStates row.
// Into Pressed from Over, the row {0, 1, -1} holds 1 at position 1, so the index is 1. Pairs with
// no transition of their own, such as Disabled to Over, fall back to 0.
constexpr int32_t kNormal = 0;
constexpr int32_t kOver = 1;
constexpr int32_t kPressed = 2;

// The transitions into each state, named by the states the button can come from.
constexpr int32_t kFromStates[kButtonStateCount][3] = {
    {1, 2, 3},
    {0, 2, -1},
    {0, 1, -1},
    {0, 1, 2},
};

// Rows: the new state; columns: the previous state (Normal, Over, Pressed, Disabled, then -1).
constexpr int32_t kTransitionIndices[kButtonStateCount][5] = {
    {0, 0, 1, 2, 0},
    {0, 0, 1, 0, 0},
    {0, 1, 0, 0, 0},
    {0, 1, 2, 0, 0},
};

KitTransitionList* NewSingleTransitionList(const char* name)
{
    ScriptingArrayOf<KitTransition*>* transitions = NewKitArray<KitTransition*>(1);
    (*transitions)[0] = KitTransition::Make(ScriptingStringNew(name));
    auto* list = script_runtime::New<KitTransitionList>();
    list->ConstructWith(transitions);
    return list;
}
} // namespace

ScriptingArrayOf<KitTransitionList*>* NewButtonTransitionLists()
{
    ScriptingArrayOf<KitTransitionList*>* lists = NewKitArray<KitTransitionList*>(kButtonStateCount);
    for (int32_t state = 0; state < kButtonStateCount; ++state)
    {
        int32_t count = 0;
        // A -1 ends a short row, and the bound of 3 ends a full one: {0, 2, -1} gives two
        // transitions, {1, 2, 3} gives three.
        while (count < 3 && kFromStates[state][count] != -1)
            ++count;
        ScriptingArrayOf<KitTransition*>* transitions =
            NewKitArray<KitTransition*>(static_cast<uint64_t>(count));
        for (int32_t i = 0; i < count; ++i)
            (*transitions)[static_cast<size_t>(i)] =
                KitTransition::Make(ScriptingStringNew(ControlTexts::kFromStateNames[kFromStates[state][i]]));
        auto* list = script_runtime::New<KitTransitionList>();
        list->ConstructWith(transitions);
        (*lists)[static_cast<size_t>(state)] = list;
    }
    return lists;
}

ScriptingArrayOf<KitTransitionList*>* NewToggleTransitionLists()
{
    ScriptingArrayOf<KitTransitionList*>* lists = NewKitArray<KitTransitionList*>(2);
    (*lists)[0] = NewSingleTransitionList(ControlTexts::kToggleTransitionName);
    (*lists)[1] = NewSingleTransitionList(ControlTexts::kToggleDisabledTransitionName);
    return lists;
}

// The count must not be negative, since it is cast to an unsigned length.
ScriptingArrayOf<ScriptingString*>* NewKeepTexts(int32_t count)
{
    ScriptingArrayOf<ScriptingString*>* texts = NewKitArray<ScriptingString*>(static_cast<uint64_t>(count));
    for (int32_t i = 0; i < count; ++i)
        (*texts)[static_cast<size_t>(i)] = ScriptingStringNew(ControlTexts::kKeepTextMarker);
    return texts;
}

void JoinNewTextChild(bool hadTextChild, SpriteText* textChild, ScriptingArrayOf<KitTransitionList*>* lists)
{
    // A child that was there before is skipped, so changing its text again does not add it a
    // second time.
    if (hadTextChild || !Exists(textChild) || !api::Application::get_isPlaying())
        return;
    api::GameObject* child = textChild->get_gameObject();
    ForEachButtonTransition(lists, [child](int32_t, KitTransition* transition)
                            { transition->AddSubSubject(child); });
}

void AimTransitionsAtButton(ScriptingArrayOf<KitTransitionList*>* lists, api::GameObject* own,
                            SpriteText* textChild)
{
    api::GameObject* child = Exists(textChild) ? textChild->get_gameObject() : nullptr;
    ForEachButtonTransition(lists,
                            [own, child](int32_t, KitTransition* transition)
                            {
                                transition->set_MainSubject(own);
                                if (child != nullptr)
                                    transition->AddSubSubject(child);
                            });
}

bool ReleasedOverOwnCollider(const POINTER_INFO& ptr, api::GameObject* button)
{
    // A finger leaves no pointer hovering after it lifts, so a touch goes back to Normal even when
    // its ray hit the button.
    return ptr.kind != PointerKind::Touch &&
           api::Object::op_Equality(ptr.hit.get_collider(), ColliderOf(button));
}

int32_t ButtonStateForEvent(const POINTER_INFO& ptr, int32_t currentState, api::GameObject* button,
                            bool& playOverSound)
{
    playOverSound = false;
    switch (ptr.evt)
    {
    case PointerEvent::Press:
    case PointerEvent::Drag:
        return kPressed;
    case PointerEvent::Release:
    case PointerEvent::Tap:
        return ReleasedOverOwnCollider(ptr, button) ? kOver : kNormal;
    case PointerEvent::MoveOff:
    case PointerEvent::ReleaseOff:
        return kNormal;
    case PointerEvent::Move:
        // Moves over a button already Over change nothing, which keeps the over sound from
        // repeating with each move.
        if (currentState == kOver)
            return kNoStateChange;
        playOverSound = true;
        return kOver;
    default:
        return kNoStateChange;
    }
}

bool IsClick(PointerEvent evt, PointerEvent invokeOnEvent, bool repeatWhilePressed, int32_t state,
             bool& withSound)
{
    // The sound flag is set apart from the result, so it counts only when the result is true. With
    // repeat on and Tap as the click event, a tap that leaves the button Over sets the flag but
    // does not click.
    withSound = evt == invokeOnEvent;
    return repeatWhilePressed ? state == kPressed : evt == invokeOnEvent;
}

int32_t ButtonTransitionIndex(int32_t newState, int32_t previousState)
{
    if (newState < 0 || newState >= kButtonStateCount)
        return 0;
    // A previous state outside 0 to 3, such as the -1 set when a button is enabled again, uses the
    // last column, which holds 0 for each new state.
    const int32_t column = previousState >= 0 && previousState < kButtonStateCount ? previousState : 4;
    return kTransitionIndices[newState][column];
}

KitTransition* ButtonTransitionOf(ScriptingArrayOf<KitTransitionList*>* lists, int32_t state, int32_t index)
{
    if (lists == nullptr || state < 0 || static_cast<uint64_t>(state) >= lists->length)
        return nullptr;
    KitTransitionList* list = (*lists)[static_cast<size_t>(state)];
    if (list == nullptr || list->list == nullptr || index < 0 ||
        static_cast<uint64_t>(index) >= list->list->length)
        return nullptr;
    return (*list->list)[static_cast<size_t>(index)];
}

bool IsPressTransitionRunning(ScriptingArrayOf<KitTransitionList*>* lists, KitTransition* running)
{
    // The null test must come first: a missing list entry also comes back as null and would
    // otherwise match a null running transition, which is then dereferenced.
    return running != nullptr &&
           (running == ButtonTransitionOf(lists, kPressed, 0) ||
            running == ButtonTransitionOf(lists, kPressed, 1)) &&
           running->IsRunning();
}
} // namespace SpriteUI
