#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>

// The tag kinds, in the order their names are tried: "b", "i", "color", "size", "material", "quad", then the
// quad's own attributes "x", "y", "width", "height".
enum RichTextTagKind : int32_t
{
    kRichTextTagBold,
    kRichTextTagItalic,
    kRichTextTagColor,
    kRichTextTagSize,
    kRichTextTagMaterial,
    kRichTextTagQuad,
    kRichTextTagX,
    kRichTextTagY,
    kRichTextTagWidth,
    kRichTextTagHeight,
    kRichTextTagKindCount,
};

// The flags of a tag record.
enum RichTextTagFlags : int32_t
{
    kRichTextBold = 0x1,
    kRichTextItalic = 0x2,
    kRichTextColor = 0x4,
    kRichTextSize = 0x8,
    kRichTextMaterial = 0x10,
    kRichTextQuad = 0x20,
    kRichTextClosing = 0x8000,
};

// One tag of a text: where it starts (its "<") and how many code units it spans through its ">" (0 for the
// automatic end of a quad), what it sets and its flags.
struct RichTextTag
{
    int32_t start = 0;
    int32_t length = 0;
    ColorRGBA32 color{0xFF, 0xFF, 0xFF, 0xFF};
    int32_t size = 0;
    int32_t material = 0;
    float quadX = 0.0f;
    float quadY = 0.0f;
    float quadWidth = 1.0f;
    float quadHeight = 1.0f;
    int32_t flags = 0;

    bool IsClosing() const { return (flags & kRichTextClosing) != 0; }
};

using RichTextTags = dynamic_array<RichTextTag>;

// The tags of a UTF-16 text in text order; an opening quad is followed by its automatic end. The list is
// left empty when the tags do not nest (see AreRichTextTagsBalanced): the text then has no tags.
void ParseRichTextTags(const char16_t* text, int32_t length, RichTextTags& tags);

// Whether every closing tag closes the innermost open tag of the same flags and no tag stays open. A tag
// named after a quad attribute, and an explicit closing quad, never balance.
bool AreRichTextTagsBalanced(const RichTextTags& tags);
