#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

// The engine's style bits.
enum FontStyle : int32_t
{
    kFontStyleNormal = 0,
    kFontStyleBold = 1,
    kFontStyleItalic = 2,
};

// A face by family name and style bits. Keys order by name in byte order (a prefix before the longer
// name), then by style.
struct FontFaceKey
{
    EngineString name;
    int32_t style = kFontStyleNormal;

    friend bool operator<(const FontFaceKey& a, const FontFaceKey& b)
    {
        const int order = a.name.compare(b.name);
        return order != 0 ? order < 0 : a.style < b.style;
    }
    friend bool operator==(const FontFaceKey& a, const FontFaceKey& b)
    {
        return a.style == b.style && a.name == b.name;
    }
};

// The engine's style bits of FreeType's style flags, whose bits are the other way round (italic 1, bold 2).
int32_t FontStyleOfFreeTypeFlags(long styleFlags);
