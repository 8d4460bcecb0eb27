#pragma once
#include <SDL2/SDL_keycode.h>

#include <cmath>
#include <vector>

// The keys of the eighth of a turn that the direction (dx, dy) falls in, of the four given: beyond
// tan(22.5 degrees) of the other axis, an axis's key is part of the direction.
inline std::vector<SDL_Keycode> EighthTurnKeys(float dx, float dy, SDL_Keycode right, SDL_Keycode left,
                                               SDL_Keycode up, SDL_Keycode down)
{
    const float lean = 0.41421356f;
    std::vector<SDL_Keycode> keys;
    if (std::abs(dx) > lean * std::abs(dy))
        keys.push_back(dx > 0.0f ? right : left);
    if (std::abs(dy) > lean * std::abs(dx))
        keys.push_back(dy > 0.0f ? up : down);
    return keys;
}
