#pragma once
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/textures/TextureTestFixture.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Texture2D.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// DejaVu Sans of fonts-dejavu-core, the test fonts.
inline const char* const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

inline std::vector<char> ReadFontFile(const std::string& fileName)
{
    std::ifstream file(kDejaVuFolder + fileName, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The texture fixture with 2D textures and fonts (their class set-up starts FreeType, their clean-up stops
// it, so every test begins without installed-font registry and fallback list).
class FontTest : public TextureTest
{
protected:
    void RegisterClasses() override
    {
        TextureTest::RegisterClasses();
        RegisterTexture2DClass();
        RegisterFontClass();
    }

    // A reset font awoken as after a plain load.
    Font* MakeFont()
    {
        Font* font = Produce<Font>();
        font->Reset();
        font->AwakeFromLoad(kAwakePlain);
        return font;
    }

    // A dynamic font of the data at the size, set up, with the family names given before the set-up.
    Font* MakeDynamicFont(const std::vector<char>& data, int32_t size, const FontNames& names = {})
    {
        Font* font = Produce<Font>();
        font->Reset();
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontNames(names);
        font->SetFontSize(size);
        font->SetFontData(data.data(), data.size());
        font->SetupDynamicFont();
        return font;
    }
};
