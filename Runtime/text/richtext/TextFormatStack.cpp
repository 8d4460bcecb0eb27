/*
 * Tracks the text format while tags are applied in text order, a closing tag bringing back the
 * format from before its opening tag.
 */
#include "Runtime/text/richtext/TextFormatStack.h"

TextFormatStack::TextFormatStack(const TextFormat& base) : m_Formats(kMemFont)
{
    m_Formats.push_back(base);
}

void TextFormatStack::Apply(const RichTextTag& tag)
{
    if (tag.IsClosing())
    {
        // Keeps the base format in place, so Top() has an element to return even after surplus
        // closing tags.
        if (m_Formats.size() > 1)
            m_Formats.pop_back();
        return;
    }
    TextFormat format = m_Formats.back();
    if ((tag.flags & kRichTextBold) != 0)
        format.style |= 1;
    if ((tag.flags & kRichTextItalic) != 0)
        format.style |= 2;
    if ((tag.flags & kRichTextColor) != 0)
        format.color = tag.color;
    if ((tag.flags & kRichTextSize) != 0)
        format.size = tag.size;
    if ((tag.flags & kRichTextMaterial) != 0)
        format.material = tag.material;
    m_Formats.push_back(format);
}
