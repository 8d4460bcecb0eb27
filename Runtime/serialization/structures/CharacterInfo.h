#pragma once
#include "Runtime/foundation/math/Rect.h"

#include <cstdint>

// One glyph record of a font: the character index, its texture and vertex rectangles, its advance width and
// whether the glyph is stored rotated. Stored with version 2 as "index", "uv", "vert", "width", "flipped" and
// alignment (44 bytes); a record of another stored version takes its width from "vert". A new record (a list
// growing) has index -1 and everything else zero. In memory a record also holds the pixel size it was made
// for (0: the font's own), its style bits and the frame that last found it; they are not stored.
struct CharacterInfo
{
    uint32_t index = 0xFFFFFFFF;
    Rectf uv;
    Rectf vert;
    float width = 0.0f;
    int32_t size = 0;
    int32_t style = 0;
    int32_t lastUsedFrame = 0;
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(index, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
        if (transfer.IsReading() && !transfer.IsCurrentVersion())
            width = vert.width;
    }
};
