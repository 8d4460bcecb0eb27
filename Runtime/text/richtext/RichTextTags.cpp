#include "Runtime/text/richtext/RichTextTags.h"

#include "Runtime/foundation/math/HtmlColor.h"
#include "Runtime/foundation/strings/StringConversion.h"

#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr std::string_view kTagNames[kRichTextTagKindCount] = {"b",    "i", "color", "size",  "material",
                                                               "quad", "x", "y",     "width", "height"};

// A code unit as tags read it: its low 8 bits.
char LowByte(char16_t unit)
{
    return static_cast<char>(unit & 0xFF);
}

char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the name's letters stand at the position, compared on the low 8 bits without ASCII case.
bool NameAt(const char16_t* text, int32_t length, int32_t position, std::string_view name)
{
    if (position < 0 || length - position < static_cast<int32_t>(name.size()))
        return false;
    for (size_t i = 0; i < name.size(); ++i)
    {
        if (FoldCase(LowByte(text[position + static_cast<int32_t>(i)])) != name[i])
            return false;
    }
    return true;
}

// The kind of the tag whose "<" is at `start` (not the text's last code unit), the position moved to the code
// unit after its name; -1 with the position unchanged when there is none.
int32_t ReadTag(const char16_t* text, int32_t length, int32_t start, int32_t& position)
{
    const bool closing = text[start + 1] == u'/';
    const int32_t nameStart = closing ? start + 2 : start + 1;
    for (int32_t kind = 0; kind < kRichTextTagKindCount; ++kind)
    {
        if (!NameAt(text, length, nameStart, kTagNames[kind]))
            continue;
        const int32_t after = nameStart + static_cast<int32_t>(kTagNames[kind].size());
        if (after >= length)
            continue;
        const char16_t next = text[after];
        if ((next == u'=' && !closing) || next == u'>' || (kind == kRichTextTagQuad && next == u' '))
        {
            position = after;
            return kind;
        }
    }
    return -1;
}

// The kind of the quad attribute whose name stands at the position followed by "=", else -1.
int32_t ReadAttributeName(const char16_t* text, int32_t length, int32_t position)
{
    for (int32_t kind = 0; kind < kRichTextTagKindCount; ++kind)
    {
        const int32_t after = position + static_cast<int32_t>(kTagNames[kind].size());
        if (NameAt(text, length, position, kTagNames[kind]) && after < length && text[after] == u'=')
            return kind;
    }
    return -1;
}

// The value after an "=" at the position, up to ">" (inside a quad also a space) or the end, in low bytes,
// without the quotes around a value of more than 2 characters; the position is left on the stopping unit.
// Empty, nothing moved, without "=".
std::string ReadValue(const char16_t* text, int32_t length, int32_t& position, bool insideQuad)
{
    std::string value;
    if (position >= length || text[position] != u'=')
        return value;
    for (++position; position < length; ++position)
    {
        const char16_t unit = text[position];
        if (unit == u'>' || (insideQuad && unit == u' '))
            break;
        value.push_back(LowByte(unit));
    }
    if (value.size() > 2 && value.front() == value.back() && (value.front() == '\'' || value.front() == '"'))
        value = value.substr(1, value.size() - 2);
    return value;
}

// Takes the colour, size or material of a value into the tag.
void ReadSetting(int32_t kind, const std::string& value, RichTextTag& tag)
{
    if (kind == kRichTextTagColor)
        ParseHtmlColor(value, tag.color);
    else if (kind == kRichTextTagSize)
        tag.size = StringToInt(value.c_str());
    else
        tag.material = StringToInt(value.c_str());
}

// The attributes of an opening quad, up to its ">" or the end of the text.
void ReadQuadAttributes(const char16_t* text, int32_t length, int32_t& position, RichTextTag& tag)
{
    while (position < length && text[position] != u'>')
    {
        const int32_t kind = ReadAttributeName(text, length, position);
        if (kind < 0)
        {
            ++position;
            continue;
        }
        position += static_cast<int32_t>(kTagNames[kind].size());
        if (kind == kRichTextTagColor || kind == kRichTextTagSize || kind == kRichTextTagMaterial)
        {
            ReadSetting(kind, ReadValue(text, length, position, true), tag);
            tag.flags |= 1 << kind;
        }
        else if (kind >= kRichTextTagX)
        {
            const std::string value = ReadValue(text, length, position, true);
            int32_t count = 0;
            const float number = StringToFloat(value.c_str(), &count);
            if (count == 0)
                continue;
            float* const fields[] = {&tag.quadX, &tag.quadY, &tag.quadWidth, &tag.quadHeight};
            *fields[kind - kRichTextTagX] = number;
        }
    }
}
} // namespace

void ParseRichTextTags(const char16_t* text, int32_t length, RichTextTags& tags)
{
    tags.clear();
    for (int32_t start = 0; start + 1 < length; ++start)
    {
        if (text[start] != u'<')
            continue;
        int32_t position = start;
        const int32_t kind = ReadTag(text, length, start, position);
        if (kind < 0)
            continue;
        const bool closing = text[start + 1] == u'/';
        RichTextTag tag;
        tag.start = start;
        if (kind >= kRichTextTagX)
            tag.flags = kRichTextClosing;
        else
            tag.flags = (1 << kind) | (closing ? kRichTextClosing : 0);
        if (!closing && kind == kRichTextTagQuad)
            ReadQuadAttributes(text, length, position, tag);
        else if (!closing && kind >= kRichTextTagColor && kind <= kRichTextTagMaterial)
            ReadSetting(kind, ReadValue(text, length, position, false), tag);
        tag.length = position - start + 1;
        tags.push_back(tag);
        if (!closing && kind == kRichTextTagQuad)
        {
            RichTextTag end = tag;
            end.length = 0;
            end.flags |= kRichTextClosing;
            tags.push_back(end);
        }
        start = position;
    }
    if (!AreRichTextTagsBalanced(tags))
        tags.clear();
}

bool AreRichTextTagsBalanced(const RichTextTags& tags)
{
    std::vector<int32_t> open;
    for (const RichTextTag& tag : tags)
    {
        if (!tag.IsClosing())
        {
            open.push_back(tag.flags);
            continue;
        }
        if (open.empty() || open.back() != (tag.flags & ~kRichTextClosing))
            return false;
        open.pop_back();
    }
    return open.empty();
}
