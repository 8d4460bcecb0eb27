// Takes arbitrary bytes as the data of a dynamic font: sets its faces up, then draws a few characters at the
// sizes 0, 16 and 500 in every rendering mode. Unreadable data must be refused with a report and malformed
// glyphs drawn or skipped, never a fault. The font's only name is a family no installed font has, so that
// the faces come from the data alone (and, for characters the data lacks, from nowhere).
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/fuzz/FontFuzzEngine.h"

#include <cstddef>
#include <cstdint>

namespace
{
const uint32_t kCharacters[] = {'A', 'g', ' ', 0x00E9, 0x4E2D};
const int32_t kSizes[] = {0, 16, 500};
const int32_t kRenderingModes[] = {0, 1, 2, 3};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartFontFuzzEngine();
    Font* font = static_cast<Font*>(ProduceObject(ClassID::Font, 0, kMemBaseObject, kCreateObjectDefault));
    font->Reset();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames({"Oxlen Fuzz Family"});
    font->SetFontSize(16);
    font->SetFontData(reinterpret_cast<const char*>(data), size);
    font->SetupDynamicFont();
    for (int32_t mode : kRenderingModes)
    {
        font->SetFontRenderingMode(mode);
        for (int32_t glyphSize : kSizes)
        {
            for (uint32_t code : kCharacters)
            {
                RenderedGlyph glyph;
                font->RenderGlyph(code, glyphSize, static_cast<int32_t>(code % 4), glyph);
                uint32_t sum = 0;
                for (int32_t row = 0; glyph.bitmap != nullptr && row < glyph.rows; ++row)
                    for (int32_t column = 0; column < glyph.width; ++column)
                        sum += glyph.bitmap[row * glyph.pitch + column];
                (void)sum;
            }
        }
    }
    DestroyObjectByInstanceID(font->GetInstanceID());
    return 0;
}
