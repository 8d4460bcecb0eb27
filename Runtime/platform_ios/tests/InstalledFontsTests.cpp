/*
 * Runs the font lookup, the font list and the fallback name table against the fonts of the
 * machine. The lookup is compared field by field with known DejaVu records, and the list is
 * searched for the same two PostScript-style names, so both have to describe a font alike. The
 * fallback table is compared as a whole, order included.
 */
#include "Runtime/platform_ios/InstalledFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// These tests rely on the DejaVu fonts (Debian's fonts-dejavu-core), which the test script installs.

TEST(InstalledFonts, FindsTheFontOfTheFamilyInTheAskedStyle)
{
    const InstalledFontInfo bold = FindInstalledFont("DejaVu Sans", true, false);
    EXPECT_EQ(bold.familyName, "DejaVu Sans");
    EXPECT_EQ(bold.name, "DejaVuSans-Bold");
    EXPECT_EQ(bold.styleName, "Bold");
    EXPECT_TRUE(bold.bold);
    EXPECT_FALSE(bold.italic);
    EXPECT_NE(bold.filePath.find("DejaVuSans-Bold.ttf"), EngineString::npos) << bold.filePath;

    // The family is asked for in lower case and still has to be found.
    const InstalledFontInfo regular = FindInstalledFont("dejavu sans", false, false);
    EXPECT_EQ(regular.name, "DejaVuSans");
    EXPECT_FALSE(regular.bold);
}

TEST(InstalledFonts, AFamilyThatIsNotInstalledGivesAnEmptyRecord)
{
    for (const char* family : {"No Such Family Oxlen", ""})
    {
        // Bold and italic are asked for, so the false flags below show that the request does not
        // leak into the empty record.
        const InstalledFontInfo info = FindInstalledFont(family, true, true);
        EXPECT_EQ(info.name, "") << family;
        EXPECT_EQ(info.familyName, "");
        EXPECT_EQ(info.styleName, "");
        EXPECT_EQ(info.filePath, "");
        EXPECT_FALSE(info.bold);
        EXPECT_FALSE(info.italic);
    }
    EXPECT_EQ(FindInstalledFont(nullptr, false, false).name, "");
}

TEST(InstalledFonts, TheListHoldsEveryFontGroupedByFamily)
{
    const dynamic_array<InstalledFontInfo> fonts = ListInstalledFonts();
    bool foundRegular = false;
    bool foundBold = false;
    for (const InstalledFontInfo& font : fonts)
    {
        EXPECT_FALSE(font.name.empty());
        // The flag is assigned rather than accumulated, so if a name were listed twice, its last
        // entry would decide.
        if (font.name == "DejaVuSans")
            foundRegular = font.familyName == "DejaVu Sans" && font.styleName == "Book" && !font.bold;
        if (font.name == "DejaVuSans-Bold")
            foundBold = font.bold && !font.filePath.empty();
    }
    EXPECT_TRUE(foundRegular);
    EXPECT_TRUE(foundBold);
}

TEST(InstalledFonts, FallbackNamesEndWithANullPointer)
{
    std::vector<std::string> names;
    // The table has no length, so the null pointer is the one thing that ends this walk.
    for (const char* const* name = GetFallbackFontNames(); *name != nullptr; ++name)
        names.push_back(*name);
    EXPECT_EQ(names, (std::vector<std::string>{"Hiragino Kaku Gothic ProN", "Heiti TC", "Heiti SC",
                                               "AppleSDGothic Neo", ".Sukhumvit Set UI", "AppleGothic",
                                               "Noto Sans Yi", "Helvetica", ".LastResort"}));
}
