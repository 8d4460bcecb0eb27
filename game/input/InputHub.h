#pragma once
#include "game/input/InputTypes.h"
#include "game/input/PlayerKeyMap.h"
#include "script_api/math/Vector3.h"

#include <cstdint>

namespace Morrowcart
{
// The game's one source of mapped keyboard and joystick input: the keyboard maps of players 1 and 2 and
// the joystick maps of joysticks 0 and 1. Each frame the maps raise their button events, then their axis
// events (keyboard before pad, player 1 before 2); the hub works out the device used last and answers the
// per-player queries by the players' control modes (the store's InputSchemeA and InputSchemeB). Made on
// first use and kept across scene loads; a hub placed in a scene builds its maps but is not the instance.
struct InputHub : EventListSource<InputHub>
{
    int32_t lastDevice;
    // Set when a keyboard or pad map was used in an update; cleared after every frame (LateUpdate).
    bool keyInputSeen;
    ButtonEventHandler* buttonEvent;
    AxisEventHandler* axisEvent;
    ScriptingArrayOf<PlayerKeyMap*>* keyMaps;
    ScriptingArrayOf<PlayerKeyMap*>* padMaps;
    OxlenEngine::Vector3 lastMousePosition;

    static inline InputHub* instance;

    static void InitializeStatics() { instance = nullptr; }

    // The instance; without one a game object carrying a new hub is made (a warning) and kept across loads.
    static InputHub* get_Instance();
    // A second hub logs the error and destroys its game object; otherwise the four maps are built.
    void Awake();
    // Nothing while a text field has the kit's focus; otherwise the maps' events, the device check and the
    // kit's navigation flag cleared.
    void Update();
    // Clears keyInputSeen once every handler of the frame's update has seen it.
    void LateUpdate() { ClearKeyInputSeen(); }

    // The device kind the screens adapt to: always 0 (None), whatever is stored.
    int32_t get_ActiveDevice() { return static_cast<int32_t>(InputDevice::None); }
    void set_ActiveDevice(int32_t value) { lastDevice = value; }
    void ClearKeyInputSeen() { keyInputSeen = false; }
    // Logs the name of every key code that went down this frame.
    void LogPressedKeys();

    void add_ButtonEvent(ButtonEventHandler* handler) { AddButtonHandler(handler); }
    void remove_ButtonEvent(ButtonEventHandler* handler) { RemoveButtonHandler(handler); }
    void add_AxisEvent(AxisEventHandler* handler) { AddAxisHandler(handler); }
    void remove_AxisEvent(AxisEventHandler* handler) { RemoveAxisHandler(handler); }

    // Per player (0 or 1): the pad map asked first, the keyboard map only when the pad map said no.
    bool GetActionDown(int32_t player, ButtonAction action);
    bool GetAction(int32_t player, ButtonAction action);
    bool GetActionUp(int32_t player, ButtonAction action);
    OxlenEngine::Vector2 GetPrimaryVector(int32_t player);
    OxlenEngine::Vector2 GetSecondaryVector(int32_t player);
    bool FirePressed(int32_t player);
    bool FireHeld(int32_t player);
    bool FireReleased(int32_t player);
    bool ButtonFirePressed(int32_t player);
    bool ButtonFireHeld(int32_t player);
    bool ButtonFireReleased(int32_t player);
    bool AnyButtonPressed(int32_t player);
    // The aiming actor's stick: where the player aims with a stick (the stick's fire mode), the move vector
    // is active beyond 0.1 and released within it, and the pad map's stick press asks for an anchor;
    // elsewhere the fire buttons are held, come up and go down.
    bool IsMoveActive(int32_t player);
    bool IsMoveReleased(int32_t player);
    bool GetAnchorRequest(int32_t player);

    void ResetUsedFlags();
    void DetectDevice();

private:
    bool FiresWithButtons(int32_t player) const;
    PlayerKeyMap* Map(ScriptingArrayOf<PlayerKeyMap*>* maps, int32_t player);
};

void RegisterInputHub(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
