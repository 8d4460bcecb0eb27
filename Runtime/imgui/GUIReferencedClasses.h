#pragma once
#include "Runtime/objects/classes/ClassIDs.h"

#include <cstdint>

// Fonts lie above the GUI (text library): a style names its font by instance ID through this stand-in, which
// carries only the class's name and ID, so that the reference stores the type name "PPtr<Font>". The GUI asks
// the text library's module (ITextRendering) about the font it names.
struct GUIFontStandIn
{
    static constexpr const char* kClassName = "Font";
    static constexpr int32_t kClassID = ClassID::Font;
};
