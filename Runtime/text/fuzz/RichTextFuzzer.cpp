// Takes arbitrary bytes as UTF-16 text (two bytes a code unit) through the rich text tags: parsing, the
// nesting check, the colour values and the format stack. Whatever the text, the records must lie in it (a
// quad cut off by the end reaches one past it), a kept list must nest, and the stack must end at its base.
#include "Runtime/foundation/math/HtmlColor.h"
#include "Runtime/text/richtext/RichTextTags.h"
#include "Runtime/text/richtext/TextFormatStack.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char16_t> text(size / 2);
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    const int32_t length = static_cast<int32_t>(text.size());

    RichTextTags tags;
    ParseRichTextTags(text.data(), length, tags);
    Check(tags.empty() || AreRichTextTagsBalanced(tags));
    TextFormatStack stack(TextFormat{});
    for (const RichTextTag& tag : tags)
    {
        Check(tag.start >= 0 && tag.start < length && tag.length >= 0 &&
              tag.start + tag.length <= length + 1);
        Check(tag.length > 0 || (tag.flags & kRichTextQuad) != 0);
        stack.Apply(tag);
    }
    Check(stack.Depth() == 1);

    ColorRGBA32 color;
    ParseHtmlColor(std::string_view(reinterpret_cast<const char*>(data), size), color);
    return 0;
}
