/*
 * Lists installed fonts through fontconfig, by family or by the PostScript names within one
 * family. Both functions build a pattern, hand it to one shared helper and destroy it afterwards.
 * A failed allocation gives an empty list, the same as no match.
 */
#include "Platform/CoreText/FontCollection.h"

#include <fontconfig/fontconfig.h>

#include <set>

namespace
{
// The first value of the object of every installed font that matches the pattern.
std::vector<std::string> ListFirstValues(FcPattern* pattern, const char* object)
{
    // The set does the sorting and drops repeats: three files of one family give one name.
    std::set<std::string> values;
    FcObjectSet* objects = FcObjectSetBuild(object, nullptr);
    FcFontSet* fonts =
        pattern != nullptr && objects != nullptr ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (fonts != nullptr)
    {
        for (int index = 0; index < fonts->nfont; ++index)
        {
            FcChar8* value = nullptr;
            // The text belongs to the font set, so it is copied before the set is destroyed.
            if (FcPatternGetString(fonts->fonts[index], object, 0, &value) == FcResultMatch &&
                value != nullptr)
                values.insert(reinterpret_cast<const char*>(value));
        }
        FcFontSetDestroy(fonts);
    }
    if (objects != nullptr)
        FcObjectSetDestroy(objects);
    return std::vector<std::string>(values.begin(), values.end());
}
} // namespace

std::vector<std::string> FontFamilyNames()
{
    // A pattern without any property matches every font.
    FcPattern* all = FcPatternCreate();
    std::vector<std::string> families = ListFirstValues(all, FC_FAMILY);
    if (all != nullptr)
        FcPatternDestroy(all);
    return families;
}

std::vector<std::string> FontNamesForFamilyName(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return {};
    std::vector<std::string> names;
    if (FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())))
        names = ListFirstValues(pattern, FC_POSTSCRIPT_NAME);
    FcPatternDestroy(pattern);
    return names;
}
