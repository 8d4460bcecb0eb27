#pragma once
#include <string>

// A 32-pixel font in a 256 × 128 texture: 'A', 'V' (kerned -2 after 'A') and the space of the example, and
// the lowercase letters, the digits, the other letters of the colour tags, '.', '*', '(' and ')', each 8 × 12
// pixels with an advance of 10; the extra characters (ASCII) are added with the same metrics.
inline std::string TestFontDefinition(const std::string& extraCharacters = "")
{
    std::string glyphs = "char id=65 x=10 y=20 width=8 height=12 xoffset=1 yoffset=3 xadvance=9\n"
                         "char id=86 x=20 y=20 width=9 height=12 xoffset=0 yoffset=3 xadvance=10\n"
                         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5\n";
    std::string generated = "abcdefghijklmnopqrstuvwxyz.*()0123456789BCDEFGR" + extraCharacters;
    for (size_t i = 0; i < generated.size(); ++i)
        glyphs += "char id=" + std::to_string(static_cast<int>(generated[i])) +
                  " x=" + std::to_string(8 * i) + " y=64 width=8 height=12 xoffset=0 yoffset=0 xadvance=10\n";
    return "info face=\"Test\" size=-32\ncommon lineHeight=40 base=30 scaleW=256 scaleH=128 pages=1\nchars "
           "count=" +
           std::to_string(3 + generated.size()) + "\n" + glyphs +
           "kernings count=1\nkerning first=65 second=86 amount=-2\n";
}
