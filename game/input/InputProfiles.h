#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/input/InputTypes.h"

#include <cstdint>

namespace Morrowcart
{
// A button action made of a key and an alternate key, or of one half of an input axis (key code 0 and an axis
// name). Direction: 0 the positive half counts, 1 the negative half, 2 both. The down and up flags are the
// axis path's edges of the current frame; the last axis value is what the previous update read.
struct ButtonBinding : ScriptingObject
{
    ButtonAction action;
    int32_t keyCode;
    ScriptingString* axisName;
    int32_t direction;
    float lastAxisValue;
    int32_t alternateKeyCode;
    bool down;
    bool up;

    static ButtonBinding* New(ButtonAction action, int32_t keyCode, ScriptingString* axisName,
                              int32_t direction, int32_t alternateKeyCode);
};

// An axis action's value from an input axis (key code 0) or from two keys pushing one way (direction 1 pushes
// -1, any other +1). Direction also says which values are reported: 0 positive, 1 negative, 2 all.
struct AxisBinding : ScriptingObject
{
    AxisAction action;
    ScriptingString* axisName;
    int32_t direction;
    int32_t keyCode;
    int32_t secondKeyCode;
    bool invert;

    static AxisBinding* New(AxisAction action, ScriptingString* axisName, int32_t direction, bool invert,
                            int32_t keyCode, int32_t secondKeyCode);
};

struct InputProfile : ScriptingObject
{
    ScriptingString* name;
    ScriptingArrayOf<ButtonBinding*>* buttonBindings;
    ScriptingArrayOf<AxisBinding*>* axisBindings;

    // Copies of the bindings for joystick n + 1: key codes whose names hold the joystick marker and axis
    // names holding the axis marker get its number; last axis values start at 0.
    ScriptingArrayOf<ButtonBinding*>* BuildButtonBindings(int32_t joystickIndex);
    ScriptingArrayOf<AxisBinding*>* BuildAxisBindings(int32_t joystickIndex);
};

// The built-in keyboard profiles and the joystick profiles by family name (empty: nothing fills it).
struct InputProfiles : ScriptingObject
{
    static inline InputProfile* keyboardProfile1;
    static inline InputProfile* keyboardProfile2;
    // The registry's family names and their profiles, at the same positions.
    static inline ScriptingList<ScriptingString*>* joystickFamilies;
    static inline ScriptingList<InputProfile*>* joystickProfiles;

    // The static initialisation: the two keyboard profiles and an empty registry. It runs on the first use
    // after the image's registration, which forgets a previous runtime's profiles.
    static void InitializeStatics();
    static void ForgetStatics();
    static InputProfile* get_KeyboardProfile1();
    static InputProfile* get_KeyboardProfile2();
    static ScriptingString* get_DefaultJoystickName();
    // The profile filed under the family name (ordinal comparison), none when there is none.
    static InputProfile* FindJoystickProfile(ScriptingString* family);
};

// A key code with the joystick's number n + 1 in its name, when the name holds the joystick marker; 0 when
// the renumbered name is no key.
int32_t RenumberKeyCode(int32_t keyCode, int32_t joystickIndex);
// The axis name with the number n + 1 at character 3, when it holds the axis marker.
ScriptingString* RenumberAxisName(ScriptingString* axisName, int32_t joystickIndex);

void RegisterInputProfiles(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
