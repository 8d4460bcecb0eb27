#pragma once
#include "game/input/InputProfiles.h"
#include "game/input/InputTypes.h"
#include "script_api/math/Vector2.h"

#include <cstdint>

namespace Morrowcart
{
// One device of one player: the bindings of a keyboard profile or of a joystick's profile, turned once per
// frame into button and axis events and a move and an aim vector, and asked at any time whether an action
// went down, is held or came up. The two dictionaries by action are arrays over the actions 0 to 17 (an
// action outside them is never filed); an entry without a list or binding is not in the dictionary.
struct PlayerKeyMap : ScriptingObject
{
    ScriptingList<ButtonBinding*>* buttonBindings;
    ScriptingList<AxisBinding*>* axisBindings;
    bool usedThisFrame;
    ScriptingArrayOf<ScriptingList<int32_t>*>* keysByAction;
    ScriptingArrayOf<ButtonBinding*>* axisButtonsByAction;
    ScriptingString* deviceName;
    int32_t joystickIndex;
    bool stickPressed;
    bool stickHeld;
    bool stickReleased;
    OxlenEngine::Vector2 moveVector;
    OxlenEngine::Vector2 aimVector;

    // An empty map.
    static PlayerKeyMap* New();

    // Takes the profile's own binding objects and files its keys by action (a later binding of an action
    // replaces the earlier list).
    void LoadProfile(InputProfile* profile);
    // Binds the map to a joystick through the registry (error-level log first); a family without a profile
    // leaves the map without bindings under the default joystick name.
    void SetJoystick(ScriptingString* joystickName, int32_t index);

    // The button events of the frame (none evaluated without a handler), then the stick flags.
    void UpdateButtons(ButtonEventHandler* handler);
    // The aim vector as a button: pressed on every second update while it stays beyond 0.1, held from the
    // second on, released once when it comes back. Only for the maps the control modes fire with the stick.
    void UpdateStickButton();
    // The axis events of the frame and the two vectors.
    void UpdateAxes(AxisEventHandler* handler);

    bool GetActionDown(ButtonAction action);
    bool GetAction(ButtonAction action);
    bool GetActionUp(ButtonAction action);

    // The axis's value (clamped to the binding's half) and its edge against the binding's last value:
    // pressed, released or none; NaN gives none.
    static ButtonState ReadAxisEdge(ButtonBinding* binding, float& value);

    bool get_UsedThisFrame() const { return usedThisFrame; }
    void ClearUsed() { usedThisFrame = false; }
    ScriptingString* get_DeviceName() { return deviceName; }
    void set_DeviceName(ScriptingString* value) { deviceName = value; }
    int32_t get_JoystickIndex() { return joystickIndex; }
    void set_JoystickIndex(int32_t value) { joystickIndex = value; }
    bool get_StickPressed() { return stickPressed; }
    void set_StickPressed(bool value) { stickPressed = value; }
    bool get_StickHeld() { return stickHeld; }
    void set_StickHeld(bool value) { stickHeld = value; }
    bool get_StickReleased() { return stickReleased; }
    void set_StickReleased(bool value) { stickReleased = value; }
    OxlenEngine::Vector2 get_MoveVector() { return moveVector; }
    void set_MoveVector(OxlenEngine::Vector2 value) { moveVector = value; }
    OxlenEngine::Vector2 get_AimVector() { return aimVector; }
    void set_AimVector(OxlenEngine::Vector2 value) { aimVector = value; }

private:
    ScriptingList<int32_t>* KeysOf(ButtonAction action);
    ButtonBinding* AxisButtonOf(ButtonAction action);
    void FileKeys(const ButtonBinding* binding);
    // The answer of the action's keys or of its axis binding to the three questions.
    template <typename KeyTest, typename AxisTest>
    bool Ask(ButtonAction action, KeyTest keyTest, AxisTest axisTest);
};

void RegisterPlayerKeyMap(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
