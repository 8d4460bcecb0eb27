#pragma once
#include "Runtime/foundation/containers/UTF16String.h"

#include <cstdint>

// What a control shows: a text, a tooltip and an image (the instance ID of a texture, 0 for none).
struct GUIContent
{
    UTF16String text;
    UTF16String tooltip;
    int32_t image = 0;
};
