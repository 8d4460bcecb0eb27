#pragma once
#include "Platform/UIKit/KeyForwarding.h"

// A key event as the player's window system hands it to the UIKit layer.
inline void InjectKey(uint32_t type, SDL_Keycode key)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    ForwardKeyEvent(event.key);
}
