#pragma once
#include <string_view>

namespace Morrowcart
{
// The input layer's fixed texts by role: names of profiles, devices and objects, the joystick family
// markers, the renumbering markers and the log lines.
struct InputTexts
{
    static constexpr std::string_view kKeyboardProfile1 = "Keyboard 1";
    static constexpr std::string_view kKeyboardProfile2 = "Keyboard 2";
    static constexpr std::string_view kDefaultJoystick = "Joystick";

    // Joystick names compare in lower case: the first two markers give the first family, the third the
    // fourth name.
    static constexpr std::string_view kFamilyMarkerA = "xbox";
    static constexpr std::string_view kFamilyMarkerB = "xinput";
    static constexpr std::string_view kFamilyMarkerC = "playstation";
    static constexpr std::string_view kFamilyC = "dualshock";

    // A key name with the joystick marker takes the joystick's number at character 8; an axis name with the
    // axis marker at character 3.
    static constexpr std::string_view kJoystickKeyMarker = "joystick button";
    static constexpr std::string_view kJoystickAxisMarker = "Joy";

    static constexpr std::string_view kBindJoystickPrefix = "Binding joystick ";
    static constexpr std::string_view kBindJoystickInfix = " at index ";
    static constexpr std::string_view kNoJoystickProfile = "No joystick profile for the joystick at index ";
    static constexpr std::string_view kJoystickProfilePrefix = "Joystick profile ";
    static constexpr std::string_view kJoystickProfileInfix = " for the joystick at index ";

    static constexpr std::string_view kHubObjectName = "InputHub";
    static constexpr std::string_view kHubMadeOnDemand = "No input hub in the scene: one was made on demand";
    static constexpr std::string_view kSecondInstance =
        "A second input source was destroyed: one is already there";

    static constexpr std::string_view kNamedSourceDevice = "Named input";
    static constexpr std::string_view kNoNamedSource = "No named input source in the scene";
    static constexpr std::string_view kPadSourceDevice = "Console pad";
    static constexpr std::string_view kNoPadSource = "No console pad source in the scene";
    static constexpr std::string_view kSecondPadSource = "A second console pad source was destroyed";
    // The console pad's axes 0 to 5.
    static constexpr std::string_view kPadAxisNames[] = {"Left Stick X",  "Left Stick Y", "Right Stick X",
                                                         "Right Stick Y", "Left Trigger", "Right Trigger"};
    // The pad codes with a name and their names.
    struct PadKeyName
    {
        int keyCode;
        std::string_view name;
    };
    static constexpr PadKeyName kPadKeyNames[] = {
        {19, "Pad Up"},         {20, "Pad Down"},       {21, "Pad Left"},        {22, "Pad Right"},
        {23, "Pad Centre"},     {96, "Button A"},       {97, "Button B"},        {99, "Button X"},
        {100, "Button Y"},      {102, "Left Shoulder"}, {103, "Right Shoulder"}, {104, "Left Trigger"},
        {105, "Right Trigger"}, {106, "Left Stick"},    {107, "Right Stick"},    {108, "Start"}};
    static constexpr std::string_view kUnknownPadAxis = "Unknown console pad axis ";
    static constexpr std::string_view kNoDirectionPadState = "No direction pad state for the pad code ";

    static constexpr std::string_view kNoSceneName = "The key sequence's scene name is empty";
    static constexpr std::string_view kNoMessageTarget = "The key sequence's message has no target";
    static constexpr std::string_view kNoMessageName = "The key sequence's message name is empty";

    static constexpr std::string_view kNothingToDrive =
        "An input listener has nothing to drive: it stays idle";
    // Followed by the new smoothing.
    static constexpr std::string_view kAimSmoothingUp = "Aim smoothing up: ";
    static constexpr std::string_view kAimSmoothingDown = "Aim smoothing down: ";
};
} // namespace Morrowcart
