#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "sprite_ui/input/InterfaceCalls.h"

#include <cstdint>

namespace OxlenEngine
{
struct GameObject;
struct Transform;
} // namespace OxlenEngine

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct KitTransitionList;

// The radio buttons' states; Over and Pressed are looks of the sprite radio button's layers only.
enum class RadioState : int32_t
{
    On = 0,
    Off = 1,
    Disabled = 2,
    Over = 3,
    Pressed = 4,
};
inline constexpr int32_t kRadioStateCount = 3;
inline constexpr int32_t kRadioLayerStateCount = 5;

// What a group reads and writes of its members, whatever their kind: a group may hold sprite and 3D radio
// buttons alike, and turning the others off goes through this interface.
struct IRadioButton : script_runtime::ScriptInterface
{
};

#define OXLEN_RADIO_BUTTON_CALLS(X) X(get_Value, get_Value, bool()) X(set_Value, set_Value, void(bool))

struct RadioButtonCalls
{
    OXLEN_RADIO_BUTTON_CALLS(OXLEN_INTERFACE_CALL_ENTRY)
};

template <typename T>
inline constexpr RadioButtonCalls kRadioButtonCallsOf = {OXLEN_RADIO_BUTTON_CALLS(OXLEN_INTERFACE_CALL_OF)};

template <typename T> void RegisterRadioButtonCalls()
{
    script_runtime::FileInterfaceCalls(script_runtime::ClassOf<T>(), script_runtime::ClassOf<IRadioButton>(),
                                       &kRadioButtonCallsOf<T>);
}

inline const RadioButtonCalls* RadioButtonCallsOf(ScriptingObject* button)
{
    return script_runtime::InterfaceCallsOf<IRadioButton, RadioButtonCalls>(button);
}

// The radio buttons sharing one id. Every group ever made stays in the process-wide list, in the order made;
// lookups are linear, the first match wins.
struct UIRadioButtonGroup : ScriptingObject
{
    static ScriptingList<UIRadioButtonGroup*>* groups;
    int32_t groupId;
    ScriptingList<ScriptingObject*>* members;

    // An empty member list and the id; the group joins the list of groups.
    void Construct(int32_t id);
    // The first group of the id; a new one when there is none.
    static UIRadioButtonGroup* GetGroup(int32_t id);
    // The first member of the id's group whose value is true, in member order; null when none.
    static IRadioButton* GetSelected(int32_t id);
    static IRadioButton* GetSelectedOf(OxlenEngine::GameObject* gameObject);
};

// What both radio button kinds share.
// The three transition lists (On, Off, Disabled), each with a transition from each of the other two states in
// ascending order.
ScriptingArrayOf<KitTransitionList*>* NewRadioTransitionLists();
// The state of a button: On or Off by its value while its input is enabled, else Disabled.
int32_t RadioStateFor(bool inputEnabled, bool value);
// The index, in the list of the new state, of the transition from the previous one: 0 for the lower of the
// two other states, 1 for the higher.
int32_t RadioTransitionIndex(int32_t newState, int32_t previousState);
// Every other member of the group gets the value false, in member order.
void TurnOffOthersInGroup(UIRadioButtonGroup* group, ScriptingObject* self);
// The button leaves its group (when in one) and joins the id's group at its end; the id and group are stored.
void JoinRadioGroup(ScriptingObject* self, UIRadioButtonGroup*& group, int32_t& groupId, int32_t id);
// The button leaves its group, which is cleared.
void LeaveRadioGroup(ScriptingObject* self, UIRadioButtonGroup*& group);
// The id a button joins at its start: its parent's hash code when grouped by parent and there is one, else
// its own id.
int32_t StartGroupId(OxlenEngine::Transform* transform, bool groupByParent, int32_t groupId);

// Registers IRadioButton and the group (the group list starts empty with a new runtime).
void RegisterRadioGroups(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
