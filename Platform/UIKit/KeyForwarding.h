#pragma once
#include <SDL2/SDL_events.h>

#include <string>

// The window system's key presses as the engine's key states: SDL's key down and up events (repeats
// skipped) reach the handler the app shell installs, with the engine's name of the key ("space", "escape",
// "up", "right shift", "[0]" ...). A key without an engine name is dropped. Typed text goes its own way, to
// the first responder. Main thread only.
using KeyStateHandler = void (*)(const char* keyName, bool down);

void SetKeyStateHandler(KeyStateHandler handler);
// The engine's key name of an SDL key; empty for a key the engine does not name.
std::string EngineKeyName(SDL_Keycode key);
// Hands a key down or up event to the handler.
void ForwardKeyEvent(const SDL_KeyboardEvent& event);
// The window system's keyboard events as the main run loop hands them on: a key down or up goes to the
// handler, and typed text and the editing keys of a key down (Return, the keypad's Enter, Backspace) to the
// text control that is first responder. Other events are left alone.
void ForwardKeyboardEvent(const SDL_Event& event);
