#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

typedef struct _FcPattern FcPattern;

// The attributes a font descriptor can be asked for.
enum FontAttribute
{
    kFontNameAttribute, // the font's PostScript name
    kFontFamilyNameAttribute,
    kFontStyleNameAttribute,
    kFontURLAttribute, // the path of the font's file
    kFontSymbolicTraitAttribute,
};

// Symbolic trait bits.
constexpr uint32_t kFontItalicTrait = 1u << 0;
constexpr uint32_t kFontBoldTrait = 1u << 1;

// What a descriptor is made from: a family and traits, each optional.
struct FontDescriptorAttributes
{
    std::optional<std::string> familyName;
    std::optional<uint32_t> symbolicTraits;
};

// A description of a font, either as asked for or of an installed font, over the system's font
// database (fontconfig).
class FontDescriptor
{
public:
    ~FontDescriptor();
    FontDescriptor(const FontDescriptor&) = delete;
    FontDescriptor& operator=(const FontDescriptor&) = delete;

    // A descriptor of the attributes as asked for; null when they cannot be expressed.
    static std::unique_ptr<FontDescriptor> CreateWithAttributes(const FontDescriptorAttributes& attributes);
    // The installed font with that PostScript name; null when there is none. The size is not kept (fonts
    // of any size share one file).
    static std::unique_ptr<FontDescriptor> CreateWithNameAndSize(const std::string& name, double size);

    // The installed font that best matches this descriptor, or null when there is none or it differs from
    // the descriptor in a mandatory attribute (only the family name can be mandatory).
    std::unique_ptr<FontDescriptor>
    CreateMatchingFontDescriptor(const std::set<FontAttribute>& mandatory) const;

    // The attribute's text; nothing when the descriptor does not have it.
    std::optional<std::string> CopyAttribute(FontAttribute attribute) const;
    std::optional<uint32_t> CopySymbolicTraits() const;

private:
    explicit FontDescriptor(FcPattern* pattern);

    FcPattern* m_Pattern;
};
