/*
 * Describes KeyboardRequest to the script runtime as a value type, tying each script field name to
 * its C++ member; a member added to the struct needs its own entry here.
 */
#include "sprite_ui/input/KeyboardRequest.h"

#include "Platform/script_runtime/Registration.h"

namespace SpriteUI
{
void RegisterKeyboardRequest(script_runtime::ImageBuilder& image)
{
    image.ValueType<KeyboardRequest>("", "KeyboardRequest")
        .Field<&KeyboardRequest::keyboardType>("keyboardType")
        .Field<&KeyboardRequest::autoCorrect>("autoCorrect")
        .Field<&KeyboardRequest::multiLine>("multiLine")
        .Field<&KeyboardRequest::secure>("secure")
        .Field<&KeyboardRequest::alert>("alert")
        .Field<&KeyboardRequest::hideInput>("hideInput")
        .Field<&KeyboardRequest::caretPos>("caretPos");
}
} // namespace SpriteUI
