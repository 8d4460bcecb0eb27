/*
 * Carries SDL's keyboard events along two paths. ForwardKeyboardEvent is the entry: a key change
 * goes through EngineKeyName to the installed handler, and a key down then goes on to the first
 * responder as well, while typed text goes to the responder alone. The handler is a single global
 * pointer, and key changes are dropped while it is null.
 */
#include "Platform/UIKit/KeyForwarding.h"
#include "Platform/UIKit/UITextInput.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace
{
KeyStateHandler g_Handler = nullptr;

// SDL's names (in lower case) that the engine spells otherwise.
struct NameChange
{
    std::string_view sdl;
    std::string_view engine;
};
// Lookups use names already in lower case, so an entry with a capital in its first column would
// never match.
constexpr NameChange kNameChanges[] = {
    {"keypad 0", "[0]"},           {"keypad 1", "[1]"},
    {"keypad 2", "[2]"},           {"keypad 3", "[3]"},
    {"keypad 4", "[4]"},           {"keypad 5", "[5]"},
    {"keypad 6", "[6]"},           {"keypad 7", "[7]"},
    {"keypad 8", "[8]"},           {"keypad 9", "[9]"},
    {"keypad .", "[.]"},           {"keypad /", "[/]"},
    {"keypad *", "[*]"},           {"keypad -", "[-]"},
    {"keypad +", "[+]"},           {"keypad enter", "enter"},
    {"keypad =", "equals"},        {"pageup", "page up"},
    {"pagedown", "page down"},     {"capslock", "caps lock"},
    {"scrolllock", "scroll lock"}, {"printscreen", "print screen"},
    {"sysreq", "sys req"},         {"left gui", "left super"},
    {"right gui", "right super"},  {"modeswitch", "alt gr"},
    {"application", "menu"},
};

// Names of SDL that the engine has no key for (the engine's names are lower case and short).
constexpr std::string_view kUnnamed[] = {"", "unknown"};
} // namespace

void SetKeyStateHandler(KeyStateHandler handler)
{
    g_Handler = handler;
}

std::string EngineKeyName(SDL_Keycode key)
{
    // SDL may reuse the returned buffer on its next call, so the name is copied at once.
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "Keypad 7" is lowered to "keypad 7" and leaves here as "[7]". "Space" matches no entry and
    // is returned below as "space".
    for (const NameChange& change : kNameChanges)
        if (name == change.sdl)
            return std::string(change.engine);
    for (std::string_view unnamed : kUnnamed)
        if (name == unnamed)
            return std::string();
    return name;
}

void ForwardKeyEvent(const SDL_KeyboardEvent& event)
{
    if (g_Handler == nullptr || event.repeat != 0 || (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP))
        return;
    const std::string name = EngineKeyName(event.keysym.sym);
    // The pointer is valid during the call alone; a handler that keeps the name has to copy it.
    if (!name.empty())
        g_Handler(name.c_str(), event.type == SDL_KEYDOWN);
}

namespace
{
void ForwardTextEditing(const SDL_Event& event)
{
    UITextInputView* responder = UITextInputView::FirstResponder();
    if (responder == nullptr)
        return;
    // Characters arrive as SDL_TEXTINPUT, so the key branches deal just with keys that produce no
    // text. They read event.key, which means the caller may pass nothing but text input or key
    // events.
    if (event.type == SDL_TEXTINPUT)
        responder->InsertText(event.text.text);
    else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
        responder->ReturnKey();
    else if (event.key.keysym.sym == SDLK_BACKSPACE)
        responder->DeleteBackward();
}
} // namespace

void ForwardKeyboardEvent(const SDL_Event& event)
{
    if (event.type == SDL_TEXTINPUT)
    {
        ForwardTextEditing(event);
        return;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
        return;
    ForwardKeyEvent(event.key);
    // Repeats are not filtered on this path, unlike in ForwardKeyEvent, so a held Backspace goes
    // on deleting. Key up is left out, or each press would edit twice.
    if (event.type == SDL_KEYDOWN)
        ForwardTextEditing(event);
}
