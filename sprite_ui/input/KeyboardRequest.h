#pragma once
#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// The on-screen keyboard's settings, filled by the control that gets the keyboard focus. The zero value is
// layout 0, every flag false, caret 0.
struct KeyboardRequest
{
    // The platform's keyboard layout number.
    int32_t keyboardType;
    bool autoCorrect;
    bool multiLine;
    bool secure;
    bool alert;
    bool hideInput;
    // Where typing starts.
    int32_t caretPos;
};

void RegisterKeyboardRequest(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
