#pragma once
#include "Platform/UIKit/KeyForwarding.h"

#include <cstring>

// A key event as the player's window system hands it to the UIKit layer: the engine's key state and, for a
// key down, the editing keys of the text control that is first responder.
inline void InjectKey(uint32_t type, SDL_Keycode key)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    ForwardKeyboardEvent(event);
}

// Typed text (shorter than SDL's text event holds) as the window system hands it to the UIKit layer.
inline void InjectTextInput(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    ForwardKeyboardEvent(event);
}
