/*
 * Wraps one fontconfig pattern per descriptor, which is either a request or an installed font. A
 * request is built from family and traits, and matching it yields a second descriptor over the
 * font found; looking up a PostScript name goes straight to an installed font. Each descriptor
 * owns one reference to its pattern and drops it on destruction, so every path that returns
 * without a descriptor must destroy its pattern itself.
 */
#include "Platform/CoreText/FontDescriptor.h"

#include <fontconfig/fontconfig.h>

namespace
{
// Reads the first value only and copies it, so the result outlives the pattern.
std::optional<std::string> StringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value));
}

// The requested family is among the names of the matched font (fontconfig compares families without
// regard to letter case).
bool HasFamily(FcPattern* font, const char* family)
{
    // A font can carry several family names, for example one per language, so each index is tried
    // until fontconfig reports no more.
    FcChar8* value = nullptr;
    for (int index = 0; FcPatternGetString(font, FC_FAMILY, index, &value) == FcResultMatch; ++index)
    {
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family)) == 0)
            return true;
    }
    return false;
}
} // namespace

// Takes over the caller's reference without adding one.
FontDescriptor::FontDescriptor(FcPattern* pattern) : m_Pattern(pattern) {}

FontDescriptor::~FontDescriptor()
{
    FcPatternDestroy(m_Pattern);
}

std::unique_ptr<FontDescriptor>
FontDescriptor::CreateWithAttributes(const FontDescriptorAttributes& attributes)
{
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return nullptr;
    bool added = true;
    if (attributes.familyName)
        added &= FcPatternAddString(pattern, FC_FAMILY,
                                    reinterpret_cast<const FcChar8*>(attributes.familyName->c_str())) != 0;
    if (attributes.symbolicTraits)
    {
        const uint32_t traits = *attributes.symbolicTraits;
        // Once traits are given, weight and slant are both set: traits of 0 ask for a regular
        // upright font, while absent traits leave both open.
        added &= FcPatternAddInteger(pattern, FC_WEIGHT,
                                     (traits & kFontBoldTrait) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) != 0;
        added &= FcPatternAddInteger(pattern, FC_SLANT,
                                     (traits & kFontItalicTrait) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN) != 0;
    }
    if (!added)
    {
        FcPatternDestroy(pattern);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<FontDescriptor>(new FontDescriptor(pattern));
}

std::unique_ptr<FontDescriptor> FontDescriptor::CreateWithNameAndSize(const std::string& name, double)
{
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects =
        FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_STYLE, FC_FILE, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* fonts = nullptr;
    // Listing returns only fonts that carry this name, where matching would offer the nearest
    // substitute.
    if (pattern != nullptr && objects != nullptr &&
        FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(name.c_str())))
        fonts = FcFontList(nullptr, pattern, objects);

    std::unique_ptr<FontDescriptor> descriptor;
    if (fonts != nullptr && fonts->nfont > 0)
    {
        // Several files may carry one name; the first of the list in file order is taken, every time.
        FcPattern* chosen = fonts->fonts[0];
        for (int index = 1; index < fonts->nfont; ++index)
        {
            // A font without a file path gives nullopt, which compares less than any text and so
            // would come first.
            if (StringOf(fonts->fonts[index], FC_FILE) < StringOf(chosen, FC_FILE))
                chosen = fonts->fonts[index];
        }
        // The font set drops its own references when destroyed, so the chosen pattern needs one
        // more to survive.
        FcPatternReference(chosen);
        descriptor.reset(new FontDescriptor(chosen));
    }
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    if (objects != nullptr)
        FcObjectSetDestroy(objects);
    if (pattern != nullptr)
        FcPatternDestroy(pattern);
    return descriptor;
}

std::unique_ptr<FontDescriptor>
FontDescriptor::CreateMatchingFontDescriptor(const std::set<FontAttribute>& mandatory) const
{
    // Substitution edits the pattern it is given, so it works on a duplicate; m_Pattern must keep
    // the family as asked for, which is read again below.
    FcPattern* request = FcPatternDuplicate(m_Pattern);
    if (request == nullptr)
        return nullptr;
    // FcFontMatch expects both substitutions to have been applied first, the configuration's rules
    // and then the defaults.
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    FcPatternDestroy(request);
    if (match == nullptr)
        return nullptr;

    const std::optional<std::string> family = StringOf(m_Pattern, FC_FAMILY);
    // Matching returns the closest font even when the family is not installed, so a mandatory
    // family is checked on the result. A descriptor that names no family has nothing to compare
    // and accepts the match.
    if (mandatory.count(kFontFamilyNameAttribute) != 0 && family && !HasFamily(match, family->c_str()))
    {
        FcPatternDestroy(match);
        return nullptr;
    }
    return std::unique_ptr<FontDescriptor>(new FontDescriptor(match));
}

std::optional<std::string> FontDescriptor::CopyAttribute(FontAttribute attribute) const
{
    switch (attribute)
    {
    case kFontNameAttribute:
        return StringOf(m_Pattern, FC_POSTSCRIPT_NAME);
    case kFontFamilyNameAttribute:
        return StringOf(m_Pattern, FC_FAMILY);
    case kFontStyleNameAttribute:
        return StringOf(m_Pattern, FC_STYLE);
    case kFontURLAttribute:
        return StringOf(m_Pattern, FC_FILE);
    // Symbolic traits are no text and end here; CopySymbolicTraits reads them.
    default:
        return std::nullopt;
    }
}

std::optional<uint32_t> FontDescriptor::CopySymbolicTraits() const
{
    int weight = 0;
    int slant = 0;
    const bool hasWeight = FcPatternGetInteger(m_Pattern, FC_WEIGHT, 0, &weight) == FcResultMatch;
    const bool hasSlant = FcPatternGetInteger(m_Pattern, FC_SLANT, 0, &slant) == FcResultMatch;
    if (!hasWeight && !hasSlant)
        return std::nullopt;
    uint32_t traits = 0;
    // Semibold (180) lies below FC_WEIGHT_BOLD (200) and gets no bold bit, while black (210) does.
    if (hasWeight && weight >= FC_WEIGHT_BOLD)
        traits |= kFontBoldTrait;
    // Oblique counts as italic too.
    if (hasSlant && slant != FC_SLANT_ROMAN)
        traits |= kFontItalicTrait;
    return traits;
}
