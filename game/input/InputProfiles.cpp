/*
 * Builds button and axis bindings in two ways: as two fixed keyboard profiles, and as copies of a
 * profile's bindings for one joystick. The keyboard profiles start as tables of rows, which
 * NewProfile turns into runtime objects. InitializeStatics makes both of them along with two empty
 * joystick lists. It runs when a getter or FindJoystickProfile finds its static still null, and
 * registration sets the statics back to null. The copying methods put the joystick's number into
 * key and axis names, so one profile can serve several joysticks and stays unchanged itself.
 */
#include "game/input/InputProfiles.h"

#include "Runtime/player/input/KeyNames.h"
#include "game/input/InputTexts.h"
#include "game/state/ScriptValues.h"

#include <initializer_list>
#include <string>

namespace Morrowcart
{
namespace
{
// Key codes of the built-in profiles.
enum Key : int32_t
{
    // Fills the second key position of a row whose action has a single key.
    kNone = 0,
    kEscape = 27,
    kSpace = 32,
    kA = 97,
    kD = 100,
    kI = 105,
    kJ = 106,
    kK = 107,
    kL = 108,
    kS = 115,
    kW = 119,
    kUpArrow = 273,
    kDownArrow = 274,
    kRightArrow = 275,
    kLeftArrow = 276,
    kRightShift = 303,
    kRightControl = 305,
};
// Button rows have no direction column, so NewProfile gives this value to each button binding it
// makes.
constexpr int32_t kBothProfileHalves = 2;
// For a key the direction is also the sign of the push, so an axis needs one row per way: on
// MoveX, D is a kPositive row and gives +1, A is a kNegative row and gives -1.
constexpr int32_t kPositive = 0;
constexpr int32_t kNegative = 1;

// The tables fill the fields by position, and both keys are plain integers: swapping the two
// members would swap main and alternate keys without a compile error.
struct ButtonRow
{
    ButtonAction action;
    int32_t key;
    int32_t alternateKey;
};
// Filled by position like ButtonRow. Here three integers follow the action, so the direction has
// to stay ahead of the keys.
struct AxisRow
{
    AxisAction action;
    int32_t direction;
    int32_t key;
    int32_t secondKey;
};

// Makes one binding per row, in table order, with arrays sized exactly to the tables. Key rows go
// in with an empty axis name and, for axes, without inversion.
InputProfile* NewProfile(std::string_view name, std::initializer_list<ButtonRow> buttons,
                         std::initializer_list<AxisRow> axes)
{
    auto* profile = script_runtime::New<InputProfile>();
    profile->name = NewString(name);
    profile->buttonBindings = NewArray<ButtonBinding*>(buttons.size());
    size_t index = 0;
    for (const ButtonRow& row : buttons)
        (*profile->buttonBindings)[index++] =
            ButtonBinding::New(row.action, row.key, NewString(""), kBothProfileHalves, row.alternateKey);
    profile->axisBindings = NewArray<AxisBinding*>(axes.size());
    // Both loops share the counter. Without this reset the first of profile 1's eight axis rows
    // would land in slot 7, after its seven buttons, and the second would be written past the end.
    index = 0;
    for (const AxisRow& row : axes)
        (*profile->axisBindings)[index++] =
            AxisBinding::New(row.action, NewString(""), row.direction, false, row.key, row.secondKey);
    return profile;
}

// Letters and arrow keys both drive the direction buttons and the AltMove axes, while MoveX and
// MoveY answer to the letters alone. Escape is bound twice, to Back and to Menu. On the Y axes
// down is positive: S gives +1 and W gives -1.
InputProfile* KeyboardProfile1()
{
    using B = ButtonAction;
    using A = AxisAction;
    return NewProfile(InputTexts::kKeyboardProfile1,
                      {{B::Confirm, kSpace, kNone},
                       {B::Back, kEscape, kNone},
                       {B::Up, kW, kUpArrow},
                       {B::Left, kA, kLeftArrow},
                       {B::Down, kS, kDownArrow},
                       {B::Right, kD, kRightArrow},
                       {B::Menu, kEscape, kNone}},
                      {{A::AltMoveX, kNegative, kA, kLeftArrow},
                       {A::AltMoveX, kPositive, kD, kRightArrow},
                       {A::AltMoveY, kPositive, kS, kDownArrow},
                       {A::AltMoveY, kNegative, kW, kUpArrow},
                       {A::MoveX, kPositive, kD, kNone},
                       {A::MoveX, kNegative, kA, kNone},
                       {A::MoveY, kPositive, kS, kNone},
                       {A::MoveY, kNegative, kW, kNone}});
}

// Keeps the sign convention of the first profile (K, down, is +1 on Y) and shares no key with it,
// so both can be used on one keyboard. It has no alternate keys and no Menu row.
InputProfile* KeyboardProfile2()
{
    using B = ButtonAction;
    using A = AxisAction;
    return NewProfile(InputTexts::kKeyboardProfile2,
                      {{B::Confirm, kRightShift, kNone},
                       {B::Back, kRightControl, kNone},
                       {B::Up, kI, kNone},
                       {B::Left, kJ, kNone},
                       {B::Down, kK, kNone},
                       {B::Right, kL, kNone}},
                      {{A::AltMoveX, kNegative, kJ, kNone},
                       {A::AltMoveX, kPositive, kL, kNone},
                       {A::AltMoveY, kPositive, kK, kNone},
                       {A::AltMoveY, kNegative, kI, kNone},
                       {A::MoveX, kPositive, kL, kNone},
                       {A::MoveX, kNegative, kJ, kNone},
                       {A::MoveY, kPositive, kK, kNone},
                       {A::MoveY, kNegative, kI, kNone}});
}

// The engine's key names separate their words by spaces: the number goes in at character 8 with its own
// space, so "joystick button 3" becomes "joystick 1 button 3".
constexpr size_t kJoystickNumberPosition = 8;
// Counted from 0, so the number follows the third character. Unlike in key names, no space is
// added.
constexpr size_t kAxisNumberPosition = 3;
} // namespace

// Sets the five configured fields only; lastAxisValue, down and up are running state and are not
// parameters.
ButtonBinding* ButtonBinding::New(ButtonAction action, int32_t keyCode, ScriptingString* axisName,
                                  int32_t direction, int32_t alternateKeyCode)
{
    auto* binding = script_runtime::New<ButtonBinding>();
    binding->action = action;
    binding->keyCode = keyCode;
    binding->axisName = axisName;
    binding->direction = direction;
    binding->alternateKeyCode = alternateKeyCode;
    return binding;
}

// The invert flag comes before the key codes here, although the struct declares it last. A key
// code passed in its place would convert to bool silently, so check the argument order at each
// call.
AxisBinding* AxisBinding::New(AxisAction action, ScriptingString* axisName, int32_t direction, bool invert,
                              int32_t keyCode, int32_t secondKeyCode)
{
    auto* binding = script_runtime::New<AxisBinding>();
    binding->action = action;
    binding->axisName = axisName;
    binding->direction = direction;
    binding->invert = invert;
    binding->keyCode = keyCode;
    binding->secondKeyCode = secondKeyCode;
    return binding;
}

// Goes from code to name and back, because the joystick's number is part of the key's name. Codes
// whose name lacks the marker, such as keyboard keys, come back unchanged. The index counts from 0
// and the name from 1: index 1 writes " 2".
int32_t RenumberKeyCode(int32_t keyCode, int32_t joystickIndex)
{
    std::string name = KeyCodeToName(keyCode);
    if (name.find(InputTexts::kJoystickKeyMarker) == std::string::npos)
        return keyCode;
    name.insert(kJoystickNumberPosition, " " + std::to_string(joystickIndex + 1));
    return KeyNameToCode(name);
}

// Without the marker the same string object is returned, null included, so a copied binding then
// shares its name with the source. With it a new string is made and the source's name stays as it
// was.
ScriptingString* RenumberAxisName(ScriptingString* axisName, int32_t joystickIndex)
{
    std::string name = axisName != nullptr ? Utf8(axisName) : std::string();
    if (name.find(InputTexts::kJoystickAxisMarker) == std::string::npos)
        return axisName;
    name.insert(kAxisNumberPosition, std::to_string(joystickIndex + 1));
    return NewString(name);
}

// Makes new bindings instead of handing out the profile's own, since a binding also holds
// per-frame state that two joysticks must not share. Both key codes are renumbered. A profile
// without an array gives an empty array, not null; the entries themselves must not be null.
ScriptingArrayOf<ButtonBinding*>* InputProfile::BuildButtonBindings(int32_t joystickIndex)
{
    const uint64_t count = buttonBindings != nullptr ? buttonBindings->length : 0;
    auto* copies = NewArray<ButtonBinding*>(count);
    for (uint64_t i = 0; i < count; ++i)
    {
        const ButtonBinding* source = (*buttonBindings)[i];
        (*copies)[i] =
            ButtonBinding::New(source->action, RenumberKeyCode(source->keyCode, joystickIndex),
                               RenumberAxisName(source->axisName, joystickIndex), source->direction,
                               RenumberKeyCode(source->alternateKeyCode, joystickIndex));
    }
    return copies;
}

// Same scheme as BuildButtonBindings; direction and invert are carried over as they are, and both
// keys are renumbered.
ScriptingArrayOf<AxisBinding*>* InputProfile::BuildAxisBindings(int32_t joystickIndex)
{
    const uint64_t count = axisBindings != nullptr ? axisBindings->length : 0;
    auto* copies = NewArray<AxisBinding*>(count);
    for (uint64_t i = 0; i < count; ++i)
    {
        const AxisBinding* source = (*axisBindings)[i];
        (*copies)[i] = AxisBinding::New(source->action, RenumberAxisName(source->axisName, joystickIndex),
                                        source->direction, source->invert,
                                        RenumberKeyCode(source->keyCode, joystickIndex),
                                        RenumberKeyCode(source->secondKeyCode, joystickIndex));
    }
    return copies;
}

// Replaces all four statics at once, so a null check on one of them is enough for the callers.
// Calling it again would also drop whatever the joystick lists hold.
void InputProfiles::InitializeStatics()
{
    keyboardProfile1 = KeyboardProfile1();
    keyboardProfile2 = KeyboardProfile2();
    joystickFamilies = script_runtime::New<ScriptingList<ScriptingString*>>();
    joystickProfiles = script_runtime::New<ScriptingList<InputProfile*>>();
}

void InputProfiles::ForgetStatics()
{
    keyboardProfile1 = nullptr;
    keyboardProfile2 = nullptr;
    joystickFamilies = nullptr;
    joystickProfiles = nullptr;
}

InputProfile* InputProfiles::get_KeyboardProfile1()
{
    if (keyboardProfile1 == nullptr)
        InitializeStatics();
    return keyboardProfile1;
}

InputProfile* InputProfiles::get_KeyboardProfile2()
{
    if (keyboardProfile2 == nullptr)
        InitializeStatics();
    return keyboardProfile2;
}

ScriptingString* InputProfiles::get_DefaultJoystickName()
{
    return NewString(InputTexts::kDefaultJoystick);
}

// The lists are made before the null check, so even a null family leaves the statics initialised.
// The first match wins if a family is listed twice.
InputProfile* InputProfiles::FindJoystickProfile(ScriptingString* family)
{
    if (joystickFamilies == nullptr)
        InitializeStatics();
    if (family == nullptr)
        return nullptr;
    const std::string wanted = Utf8(family);
    // Bounded by both counts, so a family added without its profile is not looked up past the end
    // of the shorter list.
    for (int32_t i = 0; i < joystickFamilies->GetCount() && i < joystickProfiles->GetCount(); ++i)
        if (Utf8((*joystickFamilies)[i]) == wanted)
            return (*joystickProfiles)[i];
    return nullptr;
}

void RegisterInputProfiles(script_runtime::ImageBuilder& image)
{
    image.Class<ButtonBinding, ScriptingObject>("", "ButtonBinding")
        .Field<&ButtonBinding::action>("action")
        .Field<&ButtonBinding::keyCode>("keyCode")
        .Field<&ButtonBinding::axisName>("axisName")
        .Field<&ButtonBinding::direction>("direction")
        .Field<&ButtonBinding::lastAxisValue>("lastAxisValue")
        .Field<&ButtonBinding::alternateKeyCode>("alternateKeyCode")
        .Field<&ButtonBinding::down>("down")
        .Field<&ButtonBinding::up>("up");
    image.Class<AxisBinding, ScriptingObject>("", "AxisBinding")
        .Field<&AxisBinding::action>("action")
        .Field<&AxisBinding::axisName>("axisName")
        .Field<&AxisBinding::direction>("direction")
        .Field<&AxisBinding::keyCode>("keyCode")
        .Field<&AxisBinding::secondKeyCode>("secondKeyCode")
        .Field<&AxisBinding::invert>("invert");
    image.Class<InputProfile, ScriptingObject>("", "InputProfile")
        .Field<&InputProfile::name>("name")
        .Field<&InputProfile::buttonBindings>("buttonBindings")
        .Field<&InputProfile::axisBindings>("axisBindings")
        .Method<&InputProfile::BuildButtonBindings>("BuildButtonBindings")
        .Method<&InputProfile::BuildAxisBindings>("BuildAxisBindings");
    image.Class<InputProfiles, ScriptingObject>("", "InputProfiles")
        .StaticField("keyboardProfile1", &InputProfiles::keyboardProfile1)
        .StaticField("keyboardProfile2", &InputProfiles::keyboardProfile2)
        .Method<&InputProfiles::get_KeyboardProfile1>("get_KeyboardProfile1")
        .Method<&InputProfiles::get_KeyboardProfile2>("get_KeyboardProfile2")
        .Method<&InputProfiles::get_DefaultJoystickName>("get_DefaultJoystickName");
    // Registration builds no profile; it leaves the statics null, which is what makes the next
    // getter build them anew.
    InputProfiles::ForgetStatics();
}
} // namespace Morrowcart
