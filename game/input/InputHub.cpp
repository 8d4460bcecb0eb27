/*
 * Polls two keyboard maps and two pad maps, one of each per player, and raises their button and
 * axis events. Awake builds the maps, and Update clears their used flags, lets them raise events
 * and then works out which device was used last. The remaining methods answer questions about a
 * player by combining that player's pad and keyboard maps. Two control modes kept in
 * GameStateStore redirect those answers, for instance when both players share the first pad.
 */
#include "game/input/InputHub.h"

#include "Runtime/player/input/KeyNames.h"
#include "game/input/InputTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/input/Input.h"
#include "script_api/objects/HandleCasts.h"
#include "sprite_ui/controls/SpriteControlBase.h"

#include <initializer_list>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Held means above this length and released means at or below it, so the two stick answers are
// exact opposites.
constexpr float kFireThreshold = 0.1f;

// This mode belongs to player 0 and the next one to player 1, except that SharedPad is looked for
// here and changes the answers for both players.
int32_t Mode1()
{
    return GameStateStore::InputSchemeA;
}
int32_t Mode2()
{
    return GameStateStore::InputSchemeB;
}
bool Is(int32_t mode, ControlMode wanted)
{
    return mode == static_cast<int32_t>(wanted);
}

// The pad map's vector only when strictly longer than the keyboard map's.
api::Vector2 Larger(api::Vector2 pad, api::Vector2 keyboard)
{
    // Squared lengths order the same way as lengths and save the square root. A tie, such as two
    // idle maps, gives the keyboard's vector.
    return pad.get_sqrMagnitude() > keyboard.get_sqrMagnitude() ? pad : keyboard;
}

// One question to a map about an action.
using MapQuestion = bool (PlayerKeyMap::*)(ButtonAction);
// The action is a plain number so that the button lists below stay short; FirstTrue casts it back
// to the enum.
struct Asked
{
    PlayerKeyMap* map;
    int32_t action;
};

// The first true answer of the list; later entries are not asked.
bool FirstTrue(MapQuestion question, std::initializer_list<Asked> list)
{
    for (const Asked& asked : list)
        if ((asked.map->*question)(static_cast<ButtonAction>(asked.action)))
            return true;
    return false;
}
} // namespace

InputHub* InputHub::get_Instance()
{
    if (api::Object::op_Equality(instance, nullptr))
    {
        // The object is built from a list of component types, here with the hub as its one entry,
        // so the component can be fetched right after.
        auto* types = NewArray<ScriptingObject*>(1);
        (*types)[0] = api::SystemTypeOf<InputHub>();
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithComponents(NewString(InputTexts::kHubObjectName), types);
        LogWarningLine(InputTexts::kHubMadeOnDemand);
        instance = gameObject->GetComponent<InputHub>();
        api::Object::DontDestroyOnLoad(gameObject);
    }
    return instance;
}

void InputHub::Awake()
{
    if (DestroyedAsSecond(*this, instance, InputTexts::kSecondInstance))
        return;
    // The index is the player number in both arrays, and for pads also the joystick number. Update
    // does nothing until both arrays exist.
    keyMaps = NewArray<PlayerKeyMap*>(2);
    (*keyMaps)[0] = PlayerKeyMap::New();
    (*keyMaps)[1] = PlayerKeyMap::New();
    (*keyMaps)[0]->LoadProfile(InputProfiles::get_KeyboardProfile1());
    (*keyMaps)[1]->LoadProfile(InputProfiles::get_KeyboardProfile2());
    padMaps = NewArray<PlayerKeyMap*>(2);
    (*padMaps)[0] = PlayerKeyMap::New();
    (*padMaps)[1] = PlayerKeyMap::New();
    (*padMaps)[0]->SetJoystick(InputProfiles::get_DefaultJoystickName(), 0);
    (*padMaps)[1]->SetJoystick(InputProfiles::get_DefaultJoystickName(), 1);
}

void InputHub::Update()
{
    // While a text field has the focus the whole frame is skipped, so typing raises no events from
    // the maps. The used flags and the last device keep their values meanwhile.
    if (TextFieldHasFocus() || keyMaps == nullptr || padMaps == nullptr)
        return;
    // The flags have to be cleared before the maps are polled and read by DetectDevice after it;
    // in another order the device would be judged by an earlier frame.
    ResetUsedFlags();
    // Buttons of all four maps go first and axes second, so handlers see a frame's button events
    // before its axis events.
    for (ScriptingArrayOf<PlayerKeyMap*>* maps : {keyMaps, padMaps})
        for (size_t i = 0; i < 2; ++i)
            (*maps)[i]->UpdateButtons(buttonEvent);
    for (ScriptingArrayOf<PlayerKeyMap*>* maps : {keyMaps, padMaps})
        for (size_t i = 0; i < 2; ++i)
            (*maps)[i]->UpdateAxes(axisEvent);
    DetectDevice();
    SpriteUI::SpriteControlBase::reportEnableTimes = false;
}

void InputHub::ResetUsedFlags()
{
    for (ScriptingArrayOf<PlayerKeyMap*>* maps : {keyMaps, padMaps})
        for (size_t i = 0; i < 2; ++i)
            (*maps)[i]->ClearUsed();
}

// Keys win over pads and pads over the mouse, so moving the mouse while pressing a pad button
// still reports the joystick. A frame without any input sets the device to None, but keyInputSeen
// stays set, as nothing in this method clears it.
void InputHub::DetectDevice()
{
    const api::Vector3 mouse = api::Input::get_mousePosition();
    const bool mouseUsed =
        api::Vector3::op_Inequality(mouse, lastMousePosition) || api::Input::GetMouseButtonDown(0);
    if ((*keyMaps)[0]->usedThisFrame)
    {
        lastDevice = static_cast<int32_t>(InputDevice::Keyboard);
        keyInputSeen = true;
    }
    else if ((*padMaps)[0]->usedThisFrame || (*padMaps)[1]->usedThisFrame)
    {
        lastDevice = static_cast<int32_t>(InputDevice::Joystick);
        keyInputSeen = true;
    }
    else
        lastDevice = static_cast<int32_t>(mouseUsed ? InputDevice::Mouse : InputDevice::None);
    // Stored whichever device won, so the next comparison covers one polled frame and old movement
    // is not counted later.
    lastMousePosition = mouse;
}

void InputHub::LogPressedKeys()
{
    for (int32_t code = 0; code < kKeyCodeCount; ++code)
    {
        const std::string_view name = KeyCodeToName(code);
        // Codes without a name are dropped before the input system is asked about them.
        if (!name.empty() && api::Input::GetKeyDownInt(code))
            LogLine(name);
    }
}

// The one place where player numbers are checked: 0 and 1 pass, anything else raises the runtime's
// index exception. Arrays that do not exist yet raise the same exception, so the questions below
// need Awake to have run.
PlayerKeyMap* InputHub::Map(ScriptingArrayOf<PlayerKeyMap*>* maps, int32_t player)
{
    if (maps == nullptr || player < 0 || static_cast<uint64_t>(player) >= maps->length)
        script_runtime::RaiseCoreException("System", "IndexOutOfRangeException",
                                           "Index was outside the bounds of the array.");
    return (*maps)[static_cast<size_t>(player)];
}

bool InputHub::GetActionDown(int32_t player, ButtonAction action)
{
    // The pad is asked first, and a true answer there means the keyboard map is not asked.
    return Map(padMaps, player)->GetActionDown(action) || Map(keyMaps, player)->GetActionDown(action);
}

bool InputHub::GetAction(int32_t player, ButtonAction action)
{
    return Map(padMaps, player)->GetAction(action) || Map(keyMaps, player)->GetAction(action);
}

bool InputHub::GetActionUp(int32_t player, ButtonAction action)
{
    return Map(padMaps, player)->GetActionUp(action) || Map(keyMaps, player)->GetActionUp(action);
}

// With SecondaryStick a player's primary vector comes from GetSecondaryVector, which can in turn
// call back here. That ends after one hop, because it redirects only for PrimaryStick and
// SharedPad, and one mode cannot hold two values at once.
api::Vector2 InputHub::GetPrimaryVector(int32_t player)
{
    // Tested first so that sharing overrides player 1's own mode: player 1 then uses the aim
    // vector of the first maps for both questions.
    if (player == 1 && Is(Mode1(), ControlMode::SharedPad))
        return Larger(Map(padMaps, 0)->aimVector, Map(keyMaps, 0)->aimVector);
    if (player == 0 && Is(Mode1(), ControlMode::SecondaryStick))
        return GetSecondaryVector(0);
    if (player == 1 && Is(Mode2(), ControlMode::SecondaryStick))
        return GetSecondaryVector(1);
    return Larger(Map(padMaps, player)->moveVector, Map(keyMaps, player)->moveVector);
}

api::Vector2 InputHub::GetSecondaryVector(int32_t player)
{
    if (player == 1 && Is(Mode1(), ControlMode::SharedPad))
        return Larger(Map(padMaps, 0)->aimVector, Map(keyMaps, 0)->aimVector);
    // When the pad is shared its aim side belongs to player 1, so player 0 gets the move vector
    // for both questions.
    if (player == 0 && (Is(Mode1(), ControlMode::PrimaryStick) || Is(Mode1(), ControlMode::SharedPad)))
        return GetPrimaryVector(0);
    if (player == 1 && Is(Mode2(), ControlMode::PrimaryStick))
        return GetPrimaryVector(1);
    return Larger(Map(padMaps, player)->aimVector, Map(keyMaps, player)->aimVector);
}

// Mode 0 fires with the stick and any other mode with buttons. Player 1 also fires with buttons
// when the pad is shared, even if that player's own mode is 0.
bool InputHub::FiresWithButtons(int32_t player) const
{
    return (player == 0 && Mode1() != 0) ||
           (player == 1 && (Mode2() != 0 || Is(Mode1(), ControlMode::SharedPad)));
}

// The stick answer comes from the pad map's own flag, whereas FireHeld and FireReleased measure
// the vector, which may also come from the keyboard.
bool InputHub::FirePressed(int32_t player)
{
    return FiresWithButtons(player) ? ButtonFirePressed(player) : Map(padMaps, player)->stickPressed;
}

bool InputHub::FireHeld(int32_t player)
{
    return FiresWithButtons(player) ? ButtonFireHeld(player)
                                    : GetSecondaryVector(player).get_magnitude() > kFireThreshold;
}

// With stick firing this is a state rather than a moment: it stays true for as long as the stick
// rests. The button answer comes from GetActionUp instead.
bool InputHub::FireReleased(int32_t player)
{
    return FiresWithButtons(player) ? ButtonFireReleased(player)
                                    : GetSecondaryVector(player).get_magnitude() <= kFireThreshold;
}

namespace
{
// The fire buttons' list by control mode.
bool AskFireButtons(MapQuestion question, int32_t player, PlayerKeyMap* firstPad, PlayerKeyMap* pad,
                    PlayerKeyMap* keyboard)
{
    // On a shared pad the two lists have no button in common, so one player's button does not fire
    // for the other. Player 0 keeps the keyboard's action 7; player 1 has no keyboard entry.
    if (Is(Mode1(), ControlMode::SharedPad) && player == 0)
        return FirstTrue(question, {{firstPad, 9}, {keyboard, 7}});
    if (Is(Mode1(), ControlMode::SharedPad) && player == 1)
        return FirstTrue(question, {{firstPad, 7}, {firstPad, 10}});
    return FirstTrue(question, {{pad, 7}, {pad, 9}, {pad, 10}, {pad, 11}, {pad, 12}, {keyboard, 7}});
}
} // namespace

bool InputHub::ButtonFirePressed(int32_t player)
{
    // The player's own maps are fetched even when the shared lists do not use them, so a wrong
    // player number raises the exception in any mode.
    return AskFireButtons(&PlayerKeyMap::GetActionDown, player, Map(padMaps, 0), Map(padMaps, player),
                          Map(keyMaps, player));
}

bool InputHub::ButtonFireHeld(int32_t player)
{
    return AskFireButtons(&PlayerKeyMap::GetAction, player, Map(padMaps, 0), Map(padMaps, player),
                          Map(keyMaps, player));
}

bool InputHub::ButtonFireReleased(int32_t player)
{
    return AskFireButtons(&PlayerKeyMap::GetActionUp, player, Map(padMaps, 0), Map(padMaps, player),
                          Map(keyMaps, player));
}

bool InputHub::AnyButtonPressed(int32_t player)
{
    PlayerKeyMap* firstPad = Map(padMaps, 0);
    PlayerKeyMap* pad = Map(padMaps, player);
    PlayerKeyMap* keyboard = Map(keyMaps, player);
    const MapQuestion down = &PlayerKeyMap::GetActionDown;
    // The shared pad is split again without overlap: 9, 11 and 15 for player 0, and 5, 6, 7, 8, 10
    // and 12 for player 1. A button added to one list should stay out of the other.
    if (Is(Mode1(), ControlMode::SharedPad) && player == 0)
        return FirstTrue(down, {{firstPad, 11}, {firstPad, 9}, {firstPad, 15}, {keyboard, 7}});
    if (Is(Mode1(), ControlMode::SharedPad) && player == 1)
        return FirstTrue(
            down,
            {{firstPad, 12}, {firstPad, 10}, {firstPad, 7}, {firstPad, 5}, {firstPad, 8}, {firstPad, 6}});
    // The order decides which button is asked first, not the result, since one true answer is
    // enough.
    return FirstTrue(down, {{pad, 7},
                            {pad, 5},
                            {pad, 8},
                            {pad, 6},
                            {pad, 11},
                            {pad, 9},
                            {pad, 12},
                            {pad, 10},
                            {pad, 15},
                            {keyboard, 7}});
}

// Differs from FireHeld just in the stick case, where it measures the primary vector; with button
// firing both give the same answer.
bool InputHub::IsMoveActive(int32_t player)
{
    return FiresWithButtons(player) ? ButtonFireHeld(player)
                                    : GetPrimaryVector(player).get_magnitude() > kFireThreshold;
}

bool InputHub::IsMoveReleased(int32_t player)
{
    return FiresWithButtons(player) ? ButtonFireReleased(player)
                                    : GetPrimaryVector(player).get_magnitude() <= kFireThreshold;
}

// Works out the same answer as FirePressed without calling it, so a change to one does not reach
// the other.
bool InputHub::GetAnchorRequest(int32_t player)
{
    return FiresWithButtons(player) ? ButtonFirePressed(player) : Map(padMaps, player)->stickPressed;
}

void RegisterInputHub(script_runtime::ImageBuilder& image)
{
    auto hub = image.Class<InputHub, IInputSource>("", "InputHub");
    // Some methods are registered again under further names, such as GetMoveVector for
    // GetPrimaryVector, or GetFireDown and GetButtonDown for ButtonFirePressed. Changing such a
    // method changes what each of its names does.
    hub.Field<&InputHub::lastDevice>("lastDevice")
        .Field<&InputHub::keyInputSeen>("keyInputSeen")
        .Field<&InputHub::buttonEvent>("ButtonEvent")
        .Field<&InputHub::axisEvent>("AxisEvent")
        .Field<&InputHub::keyMaps>("keyMaps")
        .Field<&InputHub::padMaps>("padMaps")
        .Field<&InputHub::lastMousePosition>("lastMousePosition")
        .StaticField("instance", &InputHub::instance)
        .Method<&InputHub::get_Instance>("get_Instance")
        .Method<&InputHub::Awake>("Awake")
        .Method<&InputHub::Update>("Update")
        .Method<&InputHub::LateUpdate>("LateUpdate")
        .Method<&InputHub::get_ActiveDevice>("get_ActiveDevice")
        .Method<&InputHub::set_ActiveDevice>("set_ActiveDevice")
        .Method<&InputHub::ClearKeyInputSeen>("ClearKeyInputSeen")
        .Method<&InputHub::LogPressedKeys>("LogPressedKeys")
        .Method<&InputHub::add_ButtonEvent>("add_ButtonEvent")
        .Method<&InputHub::remove_ButtonEvent>("remove_ButtonEvent")
        .Method<&InputHub::add_AxisEvent>("add_AxisEvent")
        .Method<&InputHub::remove_AxisEvent>("remove_AxisEvent")
        .Method<&InputHub::GetActionDown>("GetActionDown")
        .Method<&InputHub::GetAction>("GetAction")
        .Method<&InputHub::GetActionUp>("GetActionUp")
        .Method<&InputHub::GetPrimaryVector>("GetPrimaryVector")
        .Method<&InputHub::GetSecondaryVector>("GetSecondaryVector")
        .Method<&InputHub::FirePressed>("FirePressed")
        .Method<&InputHub::FireHeld>("FireHeld")
        .Method<&InputHub::FireReleased>("FireReleased")
        .Method<&InputHub::ButtonFirePressed>("ButtonFirePressed")
        .Method<&InputHub::ButtonFireHeld>("ButtonFireHeld")
        .Method<&InputHub::ButtonFireReleased>("ButtonFireReleased")
        .Method<&InputHub::AnyButtonPressed>("AnyButtonPressed")
        .Method<&InputHub::IsMoveActive>("IsMoveActive")
        .Method<&InputHub::IsMoveReleased>("IsMoveReleased")
        .Method<&InputHub::GetAnchorRequest>("GetAnchorRequest")
        .Method<&InputHub::ResetUsedFlags>("ResetUsedFlags")
        .Method<&InputHub::DetectDevice>("DetectDevice")
        .Method<&InputHub::GetPrimaryVector>("GetMoveVector")
        .Method<&InputHub::ButtonFirePressed>("GetFireDown")
        .Method<&InputHub::AnyButtonPressed>("GetJoinDown")
        .Method<&InputHub::AnyButtonPressed>("GetAnyButtonDown")
        .Method<&InputHub::ButtonFirePressed>("GetButtonDown")
        .Method<&InputHub::ButtonFireReleased>("GetButtonUp")
        .Method<&InputHub::ButtonFireHeld>("GetButtonHeld")
        .Method<&InputHub::GetSecondaryVector>("GetAimVector")
        .Method<&InputHub::get_ActiveDevice>("AlwaysFalse");
    EventListSource<InputHub>::RegisterOperations(hub);
    InputHub::InitializeStatics();
}
} // namespace Morrowcart
