/*
 * Turns the text system's font descriptors into plain records. The single lookup builds a request
 * from family and style and asks for the best match, while the listing walks the families and the
 * font names in each. Both end in the same conversion, so an absent attribute or trait is treated
 * alike in either.
 */
#include "Runtime/platform_ios/InstalledFonts.h"

#include "Platform/CoreText/FontCollection.h"
#include "Platform/CoreText/FontDescriptor.h"

#include <memory>

namespace
{
// A file-system path must fit, with its terminating zero, in a buffer of this size.
constexpr size_t kFilePathBufferSize = 256;

// Callers get only a pointer, so the closing null is their one end mark; new names belong before
// it.
const char* const kFallbackFontNames[] = {
    "Hiragino Kaku Gothic ProN",
    "Heiti TC",
    "Heiti SC",
    "AppleSDGothic Neo",
    ".Sukhumvit Set UI",
    "AppleGothic",
    "Noto Sans Yi",
    "Helvetica",
    ".LastResort",
    nullptr,
};

EngineString TextAttribute(const FontDescriptor& descriptor, FontAttribute attribute)
{
    const std::optional<std::string> value = descriptor.CopyAttribute(attribute);
    return value ? EngineString(value->c_str()) : EngineString();
}

InstalledFontInfo Describe(const FontDescriptor& descriptor)
{
    InstalledFontInfo info;
    info.name = TextAttribute(descriptor, kFontNameAttribute);
    info.familyName = TextAttribute(descriptor, kFontFamilyNameAttribute);
    info.styleName = TextAttribute(descriptor, kFontStyleNameAttribute);
    const EngineString file = TextAttribute(descriptor, kFontURLAttribute);
    // The size leaves out the terminating zero, so 255 characters still fit. A longer path is left
    // empty, not cut to a wrong one.
    if (file.size() < kFilePathBufferSize)
        info.filePath = file;
    // A font without readable traits counts as neither bold nor italic.
    const uint32_t traits = descriptor.CopySymbolicTraits().value_or(0);
    info.bold = (traits & kFontBoldTrait) != 0;
    info.italic = (traits & kFontItalicTrait) != 0;
    return info;
}
} // namespace

InstalledFontInfo FindInstalledFont(const char* familyName, bool bold, bool italic)
{
    if (familyName == nullptr)
        return InstalledFontInfo();
    FontDescriptorAttributes attributes;
    attributes.familyName = familyName;
    attributes.symbolicTraits = (italic ? kFontItalicTrait : 0u) | (bold ? kFontBoldTrait : 0u);
    std::unique_ptr<FontDescriptor> request = FontDescriptor::CreateWithAttributes(attributes);
    if (request == nullptr)
        return InstalledFontInfo();
    // Naming the family as a mandatory attribute keeps the text system from substituting a font of
    // another family; the style is only a preference.
    std::unique_ptr<FontDescriptor> match = request->CreateMatchingFontDescriptor({kFontFamilyNameAttribute});
    return match != nullptr ? Describe(*match) : InstalledFontInfo();
}

dynamic_array<InstalledFontInfo> ListInstalledFonts()
{
    dynamic_array<InstalledFontInfo> fonts;
    for (const std::string& family : FontFamilyNames())
    {
        for (const std::string& name : FontNamesForFamilyName(family))
        {
            // A name for which no descriptor can be made is skipped, so the list can be shorter
            // than the names.
            if (std::unique_ptr<FontDescriptor> descriptor = FontDescriptor::CreateWithNameAndSize(name, 0.0))
                fonts.push_back(Describe(*descriptor));
        }
    }
    return fonts;
}

const char* const* GetFallbackFontNames()
{
    return kFallbackFontNames;
}
