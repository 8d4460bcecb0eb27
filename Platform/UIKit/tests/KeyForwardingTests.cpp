/*
 * Checks the names given to SDL keys and which keyboard events get through to the handler. The
 * handler writes what it receives to a global list, which the forwarding test empties first and
 * compares at the end.
 */
#include "Platform/UIKit/KeyForwarding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Global because the handler is a plain function, which cannot capture a local list.
std::vector<std::pair<std::string, bool>> g_Forwarded;

void Record(const char* keyName, bool down)
{
    g_Forwarded.emplace_back(keyName, down);
}

SDL_KeyboardEvent KeyEvent(uint32_t type, SDL_Keycode key, uint8_t repeat = 0)
{
    // Fields not set here stay zero, so an event is a first press unless repeat is given.
    SDL_KeyboardEvent event{};
    event.type = type;
    event.keysym.sym = key;
    event.repeat = repeat;
    return event;
}

TEST(KeyForwardingTest, SdlKeysTakeTheEngineKeyNames)
{
    // Names must match to the letter: keypad 0 is "[0]", and keypad Enter is "enter" while the
    // main key is "return". An unknown key has an empty name.
    const std::pair<SDL_Keycode, const char*> cases[] = {{SDLK_d, "d"},
                                                         {SDLK_SPACE, "space"},
                                                         {SDLK_ESCAPE, "escape"},
                                                         {SDLK_UP, "up"},
                                                         {SDLK_RSHIFT, "right shift"},
                                                         {SDLK_RCTRL, "right ctrl"},
                                                         {SDLK_KP_0, "[0]"},
                                                         {SDLK_KP_ENTER, "enter"},
                                                         {SDLK_PAGEDOWN, "page down"},
                                                         {SDLK_F12, "f12"},
                                                         {SDLK_CAPSLOCK, "caps lock"},
                                                         {SDLK_LGUI, "left super"},
                                                         {SDLK_RETURN, "return"},
                                                         {SDLK_1, "1"},
                                                         {SDLK_UNKNOWN, ""}};
    for (const auto& [key, name] : cases)
        EXPECT_EQ(EngineKeyName(key), name) << key;
}

TEST(KeyForwardingTest, DownAndUpReachTheHandlerAndRepeatsDoNot)
{
    g_Forwarded.clear();
    // No handler is set yet, so this press must be dropped and not kept for the handler set next.
    ForwardKeyEvent(KeyEvent(SDL_KEYDOWN, SDLK_d));
    SetKeyStateHandler(&Record);
    ForwardKeyEvent(KeyEvent(SDL_KEYDOWN, SDLK_d));
    // Of the four events sent while the handler is set, this repeat and the unknown key after it
    // must leave no entry.
    ForwardKeyEvent(KeyEvent(SDL_KEYDOWN, SDLK_d, 1));
    ForwardKeyEvent(KeyEvent(SDL_KEYDOWN, SDLK_UNKNOWN));
    ForwardKeyEvent(KeyEvent(SDL_KEYUP, SDLK_d));
    // The handler setting outlasts the test body, so it is cleared for whatever runs next.
    SetKeyStateHandler(nullptr);
    const std::vector<std::pair<std::string, bool>> expected = {{"d", true}, {"d", false}};
    EXPECT_EQ(g_Forwarded, expected);
}
} // namespace
