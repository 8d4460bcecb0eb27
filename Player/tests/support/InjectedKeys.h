#pragma once
#include "Platform/UIKit/KeyForwarding.h"
#include "support/InputRecorder.h"

#include <cstdint>
#include <cstring>

// A key event as the player's window system hands it to the UIKit layer: the engine's key state and, for a
// key down, the editing keys of the text control that is first responder. Noted in the road's recording when
// one is being written.
inline void InjectKey(uint32_t type, SDL_Keycode key)
{
    input_recording::Event noted;
    noted.kind =
        type == SDL_KEYDOWN ? input_recording::EventKind::KeyDown : input_recording::EventKind::KeyUp;
    noted.key = static_cast<int32_t>(key);
    input_recording::NoteEvent(noted);
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    ForwardKeyboardEvent(event);
}

// Typed text (shorter than SDL's text event holds) as the window system hands it to the UIKit layer; noted
// as the key events are.
inline void InjectTextInput(const char* text)
{
    input_recording::Event noted;
    noted.kind = input_recording::EventKind::Text;
    noted.text = text;
    input_recording::NoteEvent(noted);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    ForwardKeyboardEvent(event);
}
