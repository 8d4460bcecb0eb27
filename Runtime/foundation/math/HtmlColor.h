#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"

#include <string_view>

// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal digits of either case) or one of the colour
// names of rich text, ignoring ASCII case. out becomes opaque white first and keeps it on failure.
bool ParseHtmlColor(std::string_view text, ColorRGBA32& out);
