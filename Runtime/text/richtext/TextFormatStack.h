#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/text/richtext/RichTextTags.h"

#include <cstdint>

// The format of the characters at a point of the text: style bits (1 bold, 2 italic), colour, size and
// material index.
struct TextFormat
{
    int32_t style = 0;
    ColorRGBA32 color{0xFF, 0xFF, 0xFF, 0xFF};
    int32_t size = 0;
    int32_t material = 0;
};

// The formats in effect, the text's base format at the bottom. An opening tag pushes a copy of the top with
// what the tag sets; a closing tag pops the top. The base format is never popped.
class TextFormatStack
{
public:
    explicit TextFormatStack(const TextFormat& base);

    void Apply(const RichTextTag& tag);
    const TextFormat& Top() const { return m_Formats.back(); }
    size_t Depth() const { return m_Formats.size(); }

private:
    dynamic_array<TextFormat> m_Formats;
};
