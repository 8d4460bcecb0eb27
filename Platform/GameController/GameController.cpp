/*
 * Gathers game controllers into one list: those SDL reports, followed by those added through
 * Attach. Controllers is also the poll, since sticks, buttons and the pause handler are brought up
 * to date only while it runs. LoadFramework must have succeeded before, otherwise only attached
 * controllers are listed. The lists are shared by the whole file without a lock, so calls from
 * several threads need their own ordering.
 */
#include "Platform/GameController/GameController.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>

namespace
{
// Stays false after a failed start, so a later LoadFramework tries again.
bool s_Loaded = false;
std::vector<std::shared_ptr<GCController>> s_Attached;

// An SDL controller with its controller object and the last state of its Start button.
struct SdlPad
{
    // An open SDL handle. Copying the struct copies only the pointer, so it must be closed once,
    // when the pad disappears.
    SDL_GameController* pad = nullptr;
    std::shared_ptr<GCController> controller;
    bool startDown = false;
};
// Keyed by instance ID, which stays with a device while it is connected; device indices shift as
// others come and go.
std::map<SDL_JoystickID, SdlPad> s_SdlPads;

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis)
{
    // The raw range is -32768 to 32767, so the lowest reading gives slightly less than -1 and is
    // clamped.
    return std::clamp(SDL_GameControllerGetAxis(pad, axis) / 32767.0f, -1.0f, 1.0f);
}

float Button(SDL_GameController* pad, SDL_GameControllerButton button)
{
    return SDL_GameControllerGetButton(pad, button) != 0 ? 1.0f : 0.0f;
}

GCGamepadState ReadPad(SDL_GameController* pad)
{
    GCGamepadState state;
    // SDL's y axes grow downwards.
    state.leftThumbstickX = Axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    state.leftThumbstickY = -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    state.rightThumbstickX = Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    state.rightThumbstickY = -Axis(pad, SDL_CONTROLLER_AXIS_RIGHTY);
    state.leftTrigger = std::max(Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f);
    state.rightTrigger = std::max(Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f);
    state.dpadUp = Button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    state.dpadRight = Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    state.dpadDown = Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    state.dpadLeft = Button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    // Opposite directions pressed together cancel out: 1 - 1 gives 0.
    state.dpadX = state.dpadRight - state.dpadLeft;
    state.dpadY = state.dpadUp - state.dpadDown;
    state.leftShoulder = Button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    state.rightShoulder = Button(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    state.buttonY = Button(pad, SDL_CONTROLLER_BUTTON_Y);
    state.buttonB = Button(pad, SDL_CONTROLLER_BUTTON_B);
    state.buttonA = Button(pad, SDL_CONTROLLER_BUTTON_A);
    state.buttonX = Button(pad, SDL_CONTROLLER_BUTTON_X);
    return state;
}

// Opens new SDL controllers, forgets the removed ones and reads the rest.
void RefreshSdlPads(std::vector<std::shared_ptr<GCController>>& list)
{
    SDL_GameControllerUpdate();
    std::map<SDL_JoystickID, SdlPad> current;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
    {
        if (SDL_IsGameController(index) == SDL_FALSE)
            continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        auto known = s_SdlPads.find(id);
        SdlPad entry;
        if (known != s_SdlPads.end())
        {
            entry = known->second;
            // Known pads are taken out of the old map as they are found, so whatever remains after
            // the loop has been removed.
            s_SdlPads.erase(known);
        }
        else
        {
            entry.pad = SDL_GameControllerOpen(index);
            // A pad that fails to open is not recorded, so the next refresh tries it again.
            if (entry.pad == nullptr)
                continue;
            const char* name = SDL_GameControllerName(entry.pad);
            const bool extended =
                SDL_GameControllerHasAxis(entry.pad, SDL_CONTROLLER_AXIS_LEFTX) == SDL_TRUE &&
                SDL_GameControllerHasAxis(entry.pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) == SDL_TRUE;
            entry.controller = std::make_shared<GCController>(name != nullptr ? name : "", extended);
        }
        GCGamepadState state = ReadPad(entry.pad);
        if (!entry.controller->HasExtendedGamepad())
        {
            state.leftThumbstickX = state.leftThumbstickY = state.rightThumbstickX = state.rightThumbstickY =
                0.0f;
            state.leftTrigger = state.rightTrigger = 0.0f;
        }
        // The state is stored before the pause handler runs, so the handler sees current values.
        entry.controller->SetState(state);
        const bool startDown = Button(entry.pad, SDL_CONTROLLER_BUTTON_START) > 0.0f;
        // Fires only on the change from up to down. Start held over three refreshes calls the
        // handler once.
        if (startDown && !entry.startDown)
            entry.controller->PressPauseButton();
        entry.startDown = startDown;
        list.push_back(entry.controller);
        current.emplace(id, entry);
    }
    // Only the SDL handle goes away; a caller that still holds the controller object keeps its
    // last state.
    for (auto& [id, gone] : s_SdlPads)
        SDL_GameControllerClose(gone.pad);
    s_SdlPads = std::move(current);
}
} // namespace

bool GCController::LoadFramework()
{
    if (!s_Loaded)
        s_Loaded = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return s_Loaded;
}

std::vector<std::shared_ptr<GCController>> GCController::Controllers()
{
    std::vector<std::shared_ptr<GCController>> list;
    if (s_Loaded)
        RefreshSdlPads(list);
    list.insert(list.end(), s_Attached.begin(), s_Attached.end());
    return list;
}

void GCController::Attach(std::shared_ptr<GCController> controller)
{
    s_Attached.push_back(std::move(controller));
}

void GCController::Detach(const std::shared_ptr<GCController>& controller)
{
    // Compares pointers and removes every match, so a controller attached twice disappears
    // entirely. An unknown one changes nothing.
    std::erase(s_Attached, controller);
}

GCController::GCController(std::string vendorName, bool extendedGamepad)
    : m_VendorName(std::move(vendorName)), m_Extended(extendedGamepad)
{
}

void GCController::SetState(const GCGamepadState& state)
{
    m_State = state;
}

void GCController::PressPauseButton()
{
    if (m_PausedHandler)
        m_PausedHandler(*this);
}
